// How a pass on the UI thread of a host that renders on a copy edits the real
// project: only where a value differs (so a write never causes the re-render
// that would ask for the same write again), inside one undo step, and with the
// effect's own corrections handed to the host through the command's
// parameters when the command has them, as the host asks.
#pragma once

#include "engine/UndoGroup.h"

namespace tavrelio {

struct UiThreadEdits {
  explicit UiThreadEdits(SuiteCache& suites) : undo(suites) {}

  UndoGroup undo;
  // USER_CHANGED_PARAM's parameters; none in the idle hook, which corrects
  // them through their streams.
  PF_ParamDef** params = nullptr;
};

}  // namespace tavrelio
