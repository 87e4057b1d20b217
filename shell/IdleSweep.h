// One idle call's work: every layer known to hold an instance is found again
// from its ids, and each armed instance on it gets the pass at its
// composition's current time.
#pragma once

#include "shell/ProcessRecord.h"

namespace tavrelio {

// A layer, composition or instance that is gone is forgotten without an
// error; a host call that fails ends that layer's or instance's work for
// this call only. Every reference taken is given back before it returns.
void SweepKnownLayers(const HookSession& session);

}  // namespace tavrelio
