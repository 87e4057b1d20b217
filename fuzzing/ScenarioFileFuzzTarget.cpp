// libFuzzer target for the scenario runner's file reader: any bytes are
// either refused with a scenario error (the runner's exit 3) or read into a
// scenario that then plays in the stand-in host. Anything else that escapes
// is a fault and aborts.
#include <cstdint>
#include <string_view>

#include "scenario_runner/ScenarioFile.h"
#include "scenario_runner/ScenarioPlayer.h"
#include "standin_host/PluginLibrary.h"

namespace {

const standin::PluginLibrary& Plugin() {
  static const standin::PluginLibrary plugin(TAVRELIO_FUZZ_PLUGIN);
  return plugin;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  Plugin();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  scenario::Scenario loaded;
  try {
    loaded = scenario::ParseScenarioText(text);
  } catch (const scenario::ScenarioError&) {
    return 0;  // a clear refusal
  }
  scenario::PlayScenario(loaded, "fuzzed.json", Plugin());
  return 0;
}
