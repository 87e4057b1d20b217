// Which kind of host sends a command. From version 13.9 of the effect API on
// (the host release 13.5), the host pre-renders and renders on a thread of its
// own over a read-only copy of the project: the project may then be edited
// only from commands that come on the UI thread.
#pragma once

#include "host/HostCallbacks.h"
#include "host/Variant.h"

namespace tavrelio {

constexpr bool RendersOnCopy(const PF_SpecVersion& version) {
  return version.major > 13 || (version.major == 13 && version.minor >= 9);
}

// No 32-bit host renders on a copy, and the 32-bit build's suite catalogue
// lacks the suites the UI-thread work needs, so that build always takes the
// old road.
inline bool HostRendersOnCopy(const PF_InData& in_data) {
  return !kIs32BitVariant && RendersOnCopy(in_data.version);
}

}  // namespace tavrelio
