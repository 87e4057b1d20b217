// The one undo step of a pass on the UI thread. It opens just before the
// pass's first edit, so a pass that finds nothing to change leaves no empty
// step in the user's history, and it closes when the pass ends, on every
// path: the host wants every start balanced by an end.
#pragma once

#include "host/HostError.h"
#include "host/PassError.h"
#include "host/SuiteCache.h"

namespace tavrelio {

// What the user reads in the Edit menu's undo entry.
inline constexpr const char* kUndoName = "Tavrelio transfer";

class UndoGroup {
 public:
  explicit UndoGroup(SuiteCache& suites) : suites_(suites) {}
  // Catches what an early exit (a raised missing-suite error) left open.
  ~UndoGroup() {
    if (!open_) return;
    try {
      suites_.UtilitySuite()->AEGP_EndUndoGroup();
    } catch (const RaisedError&) {
      // The suite that was there at the start cannot go missing; nothing more to do.
    }
  }
  UndoGroup(const UndoGroup&) = delete;
  UndoGroup& operator=(const UndoGroup&) = delete;

  // Opens the group unless it is open or an error stands; a refused start
  // becomes the pass's error, so the edit it came for is not made.
  void OpenBeforeEdit(PassError& error) {
    if (open_ || !error.Ok()) return;
    error.Chain([&] { return suites_.UtilitySuite()->AEGP_StartUndoGroup(kUndoName); });
    open_ = error.Ok();
  }

  // Ends an open group; its result joins the pass's error.
  void Close(PassError& error) {
    if (!open_) return;
    open_ = false;
    error.Feed(suites_.UtilitySuite()->AEGP_EndUndoGroup());
  }

 private:
  SuiteCache& suites_;
  bool open_ = false;
};

}  // namespace tavrelio
