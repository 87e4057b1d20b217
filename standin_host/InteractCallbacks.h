// The interaction callbacks handed over in every PF_InData: registering
// parameters (each becomes a stream of the plug-in's effect) and checking
// them out and in at a time, with the host's ledger of checkouts.
#pragma once

#include "host/HostCallbacks.h"

namespace standin {

PF_InteractCallbacks MakeInteractCallbacks();

}  // namespace standin
