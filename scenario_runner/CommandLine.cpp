/*
 * Turns the runner's arguments into Options by starting from the caller's defaults and overriding
 * each option it meets. kUsage is the help text the caller prints. Every problem throws
 * UsageError, which the usage text maps to exit status 2.
 */
#include "scenario_runner/CommandLine.h"

namespace scenario {

const char* const kUsage =
    "usage: tavrelio-run [--plugin PATH] [--variant 32|64] [--json] [SCENARIO.json]\n"
    "Plays a scenario in the stand-in host with a built Tavrelio plug-in and prints\n"
    "what the plug-in did, frame by frame. Without a scenario it plays the demo.\n"
    "  --plugin PATH  the plug-in library to load (default: the native 64-bit build)\n"
    "  --variant BITS which variant the plug-in is, as the host reports its version\n"
    "                 to it (default: the pointer size of this program)\n"
    "  --json         print the timeline as JSON\n"
    "Exit status: 0 played, 2 bad command line, 3 bad scenario file, 4 plug-in not loaded.\n";

// The plug-in path is taken either as "--plugin PATH" or "--plugin=PATH". A later repeat of an
// option overrides an earlier one. Any other argument starting with "-" is rejected, so a lone "-"
// cannot name a scenario. For example, ["--variant", "32", "demo.json"] gives variant_bits 32 and
// scenario_path "demo.json".
Options ParseCommandLine(std::span<const std::string> arguments, const Options& defaults) {
  Options options = defaults;
  bool scenario_given = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--json") {
      options.json = true;
    } else if (argument == "--plugin") {
      // This check runs before ++i, so reading the value can never go past the end of the span.
      if (i + 1 == arguments.size()) throw UsageError("--plugin needs a path");
      options.plugin_path = arguments[++i];
    } else if (argument.starts_with("--plugin=")) {
      options.plugin_path = argument.substr(std::string("--plugin=").size());
    } else if (argument == "--variant") {
      if (i + 1 == arguments.size()) throw UsageError("--variant needs 32 or 64");
      const std::string& bits = arguments[++i];
      if (bits != "32" && bits != "64") throw UsageError("--variant needs 32 or 64, not " + bits);
      // Only "32" or "64" get this far, so stoi cannot throw.
      options.variant_bits = std::stoi(bits);
    } else if (argument.starts_with("-")) {
      throw UsageError("unknown option " + argument);
    } else if (scenario_given) {
      throw UsageError("one scenario at a time, not also " + argument);
    } else {
      options.scenario_path = argument;
      scenario_given = true;
    }
  }
  // An empty path is rejected after the loop, even when --help was given. It may come from the
  // defaults, from "--plugin=" or from an empty argument after "--plugin".
  if (options.plugin_path.empty()) throw UsageError("--plugin needs a path");
  return options;
}

}  // namespace scenario
