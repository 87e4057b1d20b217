// What must hold after every command, whatever the program did: a result the
// plug-in may give, no host reference, suite or handle outstanding beyond what
// the host itself refused to take back, no host misuse, and write-backs of
// "Effect", "Index", "No" and "ON" inside what the layer and target offer.
// A breach prints what broke and aborts, so libFuzzer keeps the input.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "standin_host/EffectInstance.h"
#include "standin_host/StandInHost.h"

namespace fuzzing {

class Invariants {
 public:
  Invariants(standin::StandInHost& host, const standin::EffectInstance& instance)
      : host_(host), instance_(instance) {}

  // After one command (or a host step that ends with the plug-in's record
  // deleted); `what` names it in a breach report.
  void AfterCommand(const char* what, PF_Err result);
  // After the host called its idle hooks, with what they returned: checked as
  // a command is, and nothing may be left held or open.
  void AfterIdle(const std::vector<A_Err>& results);
  // After the instance is removed from a host that refuses nothing.
  void AfterRemoval();

 private:
  [[noreturn]] void Breach(const std::string& what) const;
  void TakeNewCalls();
  void CheckResult(PF_Err result) const;
  void CheckReferences() const;
  void CheckHandles();
  void CheckWriteBacks();
  // A modern host's render thread refuses every project edit: an effect that
  // tries one breaks the host's rules, whatever the host answered.
  void CheckRenderThread() const;
  // Every undo group closed by the command or idle call that opened it.
  void CheckUndoGroups() const;
  // Takes back the host's reports of what a command or idle call left with
  // it when the host itself refused to take it (an injected failure of the
  // release, or of the undo group's end): no fault of the plug-in.
  void ExcuseHostRefusals(std::size_t first_new_call);

  standin::StandInHost& host_;
  const standin::EffectInstance& instance_;
  std::string command_;

  // How far the call log and the write record have been read.
  std::size_t calls_read_ = 0;
  std::size_t writes_read_ = 0;
  // The nonzero results of the host calls of the latest command.
  std::vector<A_long> host_results_;
  bool suite_refused_in_command_ = false;
  bool handle_refused_in_command_ = false;
  // Releases the host refused: what they were to give back stays live.
  std::size_t refused_effect_releases_ = 0;
  std::size_t refused_stream_releases_ = 0;
  std::size_t refused_value_releases_ = 0;
  std::size_t refused_memory_releases_ = 0;
  std::size_t refused_suite_releases_ = 0;
  // Handles the plug-in could not dispose because the host refused it the
  // handle suite, and the host then forgot.
  std::size_t stranded_handles_ = 0;
  // The global data, sequence data and pre-render record the host kept after
  // the previous command.
  std::array<PF_Handle, 3> kept_before_{};
};

}  // namespace fuzzing
