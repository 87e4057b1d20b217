// libFuzzer target: each input is a host program played against the plug-in
// variant this binary was built for (the library it loads). With
// TAVRELIO_FUZZ_TRACE set, each step of the program is printed to stderr.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <span>

#include "fuzzing/HostProgram.h"
#include "standin_host/PluginLibrary.h"

namespace {

// Loaded once: its coverage counters must be registered before fuzzing starts.
const standin::PluginLibrary& Plugin() {
  static const standin::PluginLibrary plugin(TAVRELIO_FUZZ_PLUGIN, TAVRELIO_FUZZ_VARIANT_BITS);
  return plugin;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  Plugin();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool trace = std::getenv("TAVRELIO_FUZZ_TRACE") != nullptr;
  fuzzing::PlayHostProgram(Plugin(), std::span(data, size), trace ? &std::cerr : nullptr);
  return 0;
}
