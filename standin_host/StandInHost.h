// The stand-in host: everything the plug-in reaches through its command
// records and the basic suite, with a call log, handle and reference
// accounting and fault injection. The plug-in's callbacks are plain C
// functions without context, so exactly one host is current at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostSuites.h"
#include "standin_host/ArgText.h"
#include "standin_host/CallLog.h"
#include "standin_host/FaultPlan.h"
#include "standin_host/HandleStore.h"
#include "standin_host/HostKind.h"
#include "standin_host/IdleHooks.h"
#include "standin_host/KeyframeWrite.h"
#include "standin_host/Project.h"
#include "standin_host/ProjectRefs.h"
#include "standin_host/StreamWrite.h"
#include "standin_host/SuiteRegistry.h"
#include "standin_host/ThreadModel.h"
#include "standin_host/UndoLedger.h"

namespace standin {

class EffectInstance;

// A parameter's look as the plug-in last handed it to PF_UpdateParamUI.
struct ParamUiUpdate {
  PF_ParamIndex index = 0;
  PF_ParamDef definition{};
};

class StandInHost {
 public:
  StandInHost();
  ~StandInHost();
  StandInHost(const StandInHost&) = delete;
  StandInHost& operator=(const StandInHost&) = delete;

  static StandInHost& Current();

  CallLog& Log() { return log_; }
  FaultPlan& Faults() { return faults_; }
  HandleStore& Handles() { return handles_; }
  SuiteRegistry& Suites() { return suites_; }
  Project& TheProject() { return project_; }
  ProjectRefs& Refs() { return refs_; }
  ThreadModel& Threads() { return threads_; }
  UndoLedger& Undo() { return undo_; }
  IdleHooks& Idle() { return idle_hooks_; }
  std::vector<std::string>& Violations() { return violations_; }
  // Every misuse the host saw: its own and the suite registry's.
  std::vector<std::string> AllViolations();

  SPBasicSuite* BasicSuite() { return &basic_suite_; }
  PF_UtilCallbacks* UtilCallbacks() { return &util_callbacks_; }

  // The old kind (the default) reports 13.7 to the 64-bit variant and 12.14
  // to the 32-bit one; the modern kind 13.28. A given version overrides both.
  void SetKind(HostKind kind, std::optional<PF_SpecVersion> version = std::nullopt) {
    threads_.SetKind(kind, version);
  }
  HostKind Kind() const { return threads_.Kind(); }

  // Every undo group the plug-in closed (or left for the host to close).
  const std::vector<UndoGroup>& UndoGroups() const { return undo_.Completed(); }

  // Calls each registered idle hook once on the UI thread; their results.
  std::vector<A_Err> RunIdleHooks() { return CallIdleHooks(*this); }
  // How often the plug-in asked for the idle hooks to run soon.
  std::size_t IdleWakeRequests() const { return idle_wake_requests_; }
  void RequestIdle() { ++idle_wake_requests_; }

  // What the plug-in gave at registration, handed back to its idle hooks.
  AEGP_GlobalRefcon GlobalRefconOf(AEGP_PluginID id) const {
    const auto found = global_refcons.find(id);
    return found == global_refcons.end() ? nullptr : found->second;
  }
  bool IsPluginId(AEGP_PluginID id) const { return id >= kFirstPluginId && id < next_plugin_id; }

  // Consulted by every host call: logs it and tells the injected fault, if any.
  std::optional<A_long> Gate(std::string_view function) {
    if (during_call) during_call(function);
    return faults_.Next(function);
  }
  // Runs at each host call before it is answered: how a test makes the host
  // do something else in the middle of a call (run its idle hooks, say).
  std::function<void(std::string_view function)> during_call;
  void Record(std::string_view function, std::string args, std::optional<A_long> result) {
    log_.Record(function, std::move(args), result, threads_.Thread());
  }

  // The command records being handed to the plug-in right now; the host's
  // string routines use them to catch writes past the message field.
  PF_OutData* current_out_data = nullptr;

  // Registration with the AEGP layer.
  static constexpr AEGP_PluginID kFirstPluginId = 0x5A11;
  AEGP_PluginID next_plugin_id = kFirstPluginId;
  std::vector<std::string> registered_names;
  std::map<AEGP_PluginID, AEGP_GlobalRefcon> global_refcons;
  // Lines the plug-in reported with AEGP_ReportInfo.
  std::vector<std::string> reported_info;

  // The applied instances of plug-ins, by effect id, so host calls naming an
  // effect can reach the instance (AEGP_EffectCallGeneric).
  std::map<std::uint64_t, EffectInstance*> instances;
  // The match names of the kinds of effect the plug-in asked keys for; an
  // installed key is a position here plus a fixed base.
  std::vector<std::string> installed_effects;
  // The name of the command being sent, or "idle"; empty between them.
  std::string current_command;
  std::vector<ParamUiUpdate> param_ui_updates;

  // Info panel lines shown by the plug-in.
  std::vector<std::pair<std::string, std::string>> info_panel;

  // Every keyframe value the plug-in stored, in order.
  std::vector<KeyframeWrite> keyframe_writes;
  // Every parameter value it stored, in order.
  std::vector<StreamWrite> stream_writes;

  // When set, project edits made while a pre-render runs are refused, as the
  // host does since it renders on a read-only copy of the project.
  bool refuse_edits_during_render = false;
  bool rendering = false;

 private:
  CallLog log_;
  FaultPlan faults_;
  std::vector<std::string> violations_;
  ThreadModel threads_{violations_};
  UndoLedger undo_{violations_};
  IdleHooks idle_hooks_;
  std::size_t idle_wake_requests_ = 0;
  HandleStore handles_{violations_};
  SuiteRegistry suites_;
  Project project_;
  ProjectRefs refs_{violations_};
  SPBasicSuite basic_suite_{};
  PF_UtilCallbacks util_callbacks_{};
};

// Runs one gated host call: an injected fault answers instead of `body`;
// either way the call and its result are logged.
template <class Body>
A_long GatedCall(std::string_view function, std::string args, Body&& body) {
  StandInHost& host = StandInHost::Current();
  if (const auto fault = host.Gate(function)) {
    host.Record(function, std::move(args), *fault);
    return *fault;
  }
  const A_long result = body();
  host.Record(function, std::move(args), result);
  return result;
}

}  // namespace standin
