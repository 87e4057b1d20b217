// Tells the idle hook which layer holds the instance a UI-thread command was
// sent for.
#pragma once

#include "host/SuiteCache.h"

namespace tavrelio {

// Only while this host session has a hook. A failing look-up is no error of
// the command: the layer is learnt at the instance's next command.
void RememberInstanceLayer(const PF_InData& in_data, SuiteCache& suites) noexcept;

}  // namespace tavrelio
