// The keyframe engine's layer in a host that renders on a copy: every
// instance is applied after the host's kind is set, and the readings the
// UI-thread stories check (edits made, undo steps, idle calls).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "EngineScene.h"
#include "standin_host/HostKind.h"

namespace tavrelio_test {

inline const std::string kUndoName = "Tavrelio transfer";

// What the user reads when a change could not be carried over.
inline std::string ReturnMessage(const PF_OutData& out_data) {
  return std::string(out_data.return_msg, strnlen(out_data.return_msg, sizeof out_data.return_msg));
}

// What the host reports when it refused to take something back: the call
// that gives it back failed, so it stays with the host. Empty for other calls.
inline std::string LeftWithTheHost(const std::string& function) {
  if (function == "AEGP_DisposeEffect") return "holding 1 effect reference";
  if (function == "AEGP_DisposeStream") return "holding 1 stream reference";
  if (function == "AEGP_DisposeStreamValue") return "holding 1 stream value";
  if (function == "AEGP_FreeMemHandle") return "holding 1 memory handle";
  if (function == "ReleaseSuite") return "holding suite";
  if (function == "AEGP_EndUndoGroup") return "still open";
  return {};
}

class ModernEngineTest : public EngineTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    host_.SetKind(standin::HostKind::Modern);
    StartScene();
  }

  // Project edits the last command or idle call made, as "<function> <place>".
  std::vector<std::string> Edits() {
    std::vector<std::string> edits;
    for (const auto& call : host_.Log().CurrentCommandCalls()) {
      if (call.function == "AEGP_SetExpression" || call.function == "AEGP_SetStreamValue" ||
          call.function == "AEGP_SetKeyframeValue") {
        edits.push_back(call.function + " " + FirstQuoted(call.args));
      }
    }
    return edits;
  }

  // Whether "Info" holds a memo: an empty expression is none.
  bool HasMemo() { return Memo().has_value() && !Memo()->empty(); }

  // Runs every idle hook once; each must answer 0. The plug-in's live hook
  // is the last one registered, so the log's current command is its call.
  void Idle() {
    for (const A_Err result : host_.RunIdleHooks()) EXPECT_EQ(result, 0);
  }

  // Host calls the last idle call made, its own record left out.
  std::size_t IdleHostCalls() { return host_.Log().CurrentCommandCalls().size() - 1; }

  // The host's complaints since it had `before` of them, taken off its list
  // so that the test's end does not count them again.
  std::vector<std::string> TakeViolationsSince(std::size_t before) {
    auto& all = host_.Violations();
    std::vector<std::string> taken(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    all.resize(before);
    return taken;
  }

  // The undo steps made since the host had `before` of them.
  std::vector<standin::UndoGroup> UndoGroupsSince(std::size_t before) {
    const auto& all = host_.UndoGroups();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }
};

}  // namespace tavrelio_test
