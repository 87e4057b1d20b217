// The phases every run of the pass goes through once its controls are read
// and its own effect is known, wherever it runs.
#pragma once

#include "engine/PassState.h"

namespace tavrelio {

// The branch chosen by "ON", the write-back of corrected controls, then the
// transfer while still armed and without error.
void RunPassPhases(PassState& state);

}  // namespace tavrelio
