// A parameter value the plug-in stored with AEGP_SetStreamValue, as the host
// took it; kept so tools can check every write, also one that changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "standin_host/Project.h"

namespace standin {

struct StreamWrite {
  std::uint64_t effect_id = 0;
  std::size_t param = 0;
  StreamNumbers value{};
};

}  // namespace standin
