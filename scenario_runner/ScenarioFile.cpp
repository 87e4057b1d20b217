/*
 * Reads scenario JSON into a Scenario. ParseDocument checks the top-level keys and reads the
 * optional description, frame rate and host. It then splits "effects" into the other effects and
 * exactly one entry holding the driven effect's controls. Before parsing steps it builds a
 * StackModel of the initial layer, which ParseStep consults and updates step by step. JSON syntax
 * errors become ScenarioError, and LoadScenarioFile turns a ScenarioError into a ScenarioFileError
 * prefixed with the path.
 */
#include "scenario_runner/ScenarioFile.h"

#include <fstream>
#include <sstream>

#include "scenario_runner/JsonNode.h"
#include "scenario_runner/StackModel.h"
#include "scenario_runner/StepParse.h"
#include "scenario_runner/StreamContentParse.h"
#include "scenario_runner/TavrelioControls.h"

namespace scenario {

namespace {

// A plain number means frames per second, giving frame_duration 1 and time_scale equal to that
// number. The object form allows rates such as 30000 over 1001 for about 29.97 frames per second.
FrameRate ParseFrameRate(const JsonNode& node) {
  if (node.IsNumber()) {
    return FrameRate{1, static_cast<A_u_long>(node.IntegerAtLeast(1))};
  }
  if (!node.IsObject()) {
    node.Fail("expected frames per second, or {\"time_scale\": 30000, \"frame_duration\": 1001}");
  }
  node.AllowOnly({"time_scale", "frame_duration"});
  return FrameRate{static_cast<A_long>(node.Member("frame_duration").IntegerAtLeast(1)),
                   static_cast<A_u_long>(node.Member("time_scale").IntegerAtLeast(1))};
}

// "old" (the default), "modern", or {"kind": ..., "version": [13, 9]}.
HostSetup ParseHost(const JsonNode& node) {
  HostSetup host;
  // The host may be a bare string, or an object whose "kind" member holds that string. "version"
  // is only looked for in the object form.
  const JsonNode kind = node.IsObject() ? node.Member("kind") : node;
  if (node.IsObject()) node.AllowOnly({"kind", "version"});
  const std::string name = kind.String();
  if (name == "modern") {
    host.kind = standin::HostKind::Modern;
  } else if (name != "old") {
    kind.Fail("expected \"old\" or \"modern\", not \"" + name + "\"");
  }
  if (const auto version = node.IsObject() ? node.OptionalMember("version") : std::nullopt) {
    if (version->ArraySize() != 2) version->Fail("expected [major, minor], such as [13, 9]");
    // Each part is narrowed to A_short, so it is checked against 0 to 32767 first. A larger value
    // fails on that item.
    constexpr long long kShortMax = 32767;
    const auto part = [&](std::size_t i) {
      const long long value = version->Item(i).IntegerAtLeast(0);
      if (value > kShortMax) version->Item(i).Fail("expected at most 32767");
      return static_cast<A_short>(value);
    };
    host.version = PF_SpecVersion{part(0), part(1)};
  }
  return host;
}

// The entry's index in the effects array becomes the instance's stack position. Every key under
// "tavrelio" must name a known control, and an unknown key fails with the full list of known
// names.
TavrelioSetup ParseTavrelio(const JsonNode& entry, std::size_t position) {
  entry.AllowOnly({"tavrelio", "name"});
  TavrelioSetup setup;
  setup.position = position;
  if (const auto name = entry.OptionalMember("name")) setup.name = name->NonEmptyString();
  const JsonNode controls = entry.Member("tavrelio");
  controls.ExpectObject();
  for (const auto& [key, value] : controls.Raw().items()) {
    const auto control = ControlNamed(key);
    if (!control) {
      std::string known;
      for (const ControlInfo& info : kTavrelioControls) {
        known += (known.empty() ? "\"" : ", \"") + std::string(info.name) + "\"";
      }
      controls.Fail("unknown control \"" + key + "\" (expected one of " + known + ")");
    }
    // Controls are stored in the JSON object's iteration order. Each value is parsed against that
    // control's info, so what is accepted depends on the control.
    setup.controls.push_back(
        ControlSetting{control->index, ParseControlSetting(controls.Member(key), *control)});
  }
  return setup;
}

Scenario ParseDocument(const JsonNode& root) {
  root.ExpectObject();
  root.AllowOnly({"description", "host", "frame_rate", "effects", "steps"});
  Scenario scenario;
  if (const auto description = root.OptionalMember("description")) {
    scenario.description = description->String();
  }
  if (const auto rate = root.OptionalMember("frame_rate"))
    scenario.frame_rate = ParseFrameRate(*rate);
  if (const auto host = root.OptionalMember("host")) scenario.host = ParseHost(*host);

  const JsonNode effects = root.Member("effects");
  bool tavrelio_seen = false;
  for (std::size_t i = 0; i < effects.ArraySize(); ++i) {
    const JsonNode entry = effects.Item(i);
    entry.ExpectObject();
    if (entry.Has("tavrelio")) {
      // A second entry with this key fails rather than replacing the first.
      if (tavrelio_seen) entry.Fail("only one Tavrelio instance is driven; this is a second");
      scenario.tavrelio = ParseTavrelio(entry, i);
      tavrelio_seen = true;
    } else {
      // Other entries may carry only "name" and "params".
      entry.AllowOnly({"name", "params"});
      scenario.effects.push_back(ParseEffectSetup(entry));
    }
  }
  // An effects array without such an entry fails here, including an empty array.
  if (!tavrelio_seen) effects.Fail("expected one entry {\"tavrelio\": {...controls}}");

  // The modern-host flag is set first. The other effects are then added in file order with their
  // index among themselves, and finally the driven effect, so the model matches the initial layer
  // before any step is parsed.
  StackModel stack;
  stack.modern_host = scenario.host.kind == standin::HostKind::Modern;
  for (std::size_t i = 0; i < scenario.effects.size(); ++i) stack.AddEffect(scenario.effects[i], i);
  stack.AddTavrelio(scenario.tavrelio);

  // Steps are optional; without them the scenario is only set up and torn down.
  if (const auto steps = root.OptionalMember("steps")) {
    for (std::size_t i = 0; i < steps->ArraySize(); ++i) {
      scenario.steps.push_back(ParseStep(steps->Item(i), stack));
    }
  }
  return scenario;
}

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string WithoutExceptionTag(const std::string& message) {
  // Text up to and including the first "] " is stripped only when the message starts with the
  // library's tag. Any other message passes through whole.
  const auto end = message.find("] ");
  return message.starts_with("[json.exception") && end != std::string::npos
             ? message.substr(end + 2)
             : message;
}

}  // namespace

Scenario ParseScenarioText(std::string_view text) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::exception& error) {
    // A syntax error, or a number too large for any type (out_of_range).
    throw ScenarioError("", "not valid JSON: " + WithoutExceptionTag(error.what()));
  }
  return ParseDocument(JsonNode(document, "$"));
}

Scenario LoadScenarioFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A missing or unreadable file fails before any parsing.
  if (!file) throw ScenarioFileError(path + ": cannot be read");
  std::ostringstream text;
  // The whole file is read into memory; binary mode keeps its line endings as they are.
  text << file.rdbuf();
  try {
    return ParseScenarioText(text.str());
  } catch (const ScenarioError& error) {
    // Errors thrown with an empty location still gain the path here, so every parse message reads
    // "PATH: ...".
    throw ScenarioFileError(path + ": " + error.what());
  }
}

}  // namespace scenario
