// The scenario reader: every malformed file is refused with the JSON path of
// the fault, including faults only the stack as earlier steps leave it shows.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "scenario_runner/ScenarioFile.h"

namespace scenario {
namespace {

// A small valid layer: "Levels" with a keyframed "Gamma", then Tavrelio.
std::string WithSteps(const std::string& steps) {
  // Builds a layer with "Levels" at position 0 and Tavrelio at position 1; "Gamma" on Levels has
  // keyframes at 0 s and 1 s. The steps text is spliced in raw, so the caller must pass a valid
  // JSON value.
  return R"({"effects": [
    {"name": "Levels", "params": [{"name": "Gamma", "kind": "float_slider",
      "keyframes": [{"time": 0, "value": 1}, {"time": 1, "value": 2}]}]},
    {"tavrelio": {"Effect": 0, "Index": 1}}
  ], "steps": )" +
         steps + "}";
}

// There is no "steps" key, so only the effects list is under test.
std::string WithEffects(const std::string& effects) { return R"({"effects": )" + effects + "}"; }

// Describes one refused document: a readable label, the JSON text, and the exact message the
// refusal must carry.
struct Malformed {
  // The label also becomes the test name, through CaseName.
  const char* what;
  std::string text;
  // The message is compared whole, so any change to a message's wording must be made here too.
  std::string message;
};

// gtest finds this overload by argument-dependent lookup, so failure output shows only the label
// instead of the whole document.
void PrintTo(const Malformed& malformed, std::ostream* out) { *out << malformed.what; }

class MalformedScenario : public ::testing::TestWithParam<Malformed> {};

// A ScenarioError passes once its message matches. Any other exception type escapes the catch, and
// gtest records it as a failure.
TEST_P(MalformedScenario, IsRefusedWithItsPath) {
  try {
    ParseScenarioText(GetParam().text);
    // FAIL() returns from the test, so an accepted document ends the case here.
    FAIL() << "accepted: " << GetParam().text;
  } catch (const ScenarioError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

// An entry with no controls is enough for a valid Tavrelio; it is reused to build the two-instance
// case.
const std::string kTavrelio = R"({"tavrelio": {}})";

// gtest allows only letters, digits and underscores in parameter names, so every other character
// becomes '_': "no effects" gives "no_effects". Labels in one suite must stay distinct after this
// mapping, or the duplicate name is rejected.
std::string CaseName(const ::testing::TestParamInfo<Malformed>& info) {
  std::string name;
  for (const char c : std::string(info.param.what)) {
    // The cast to unsigned char is needed because isalnum is undefined for negative char values.
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

// Covers faults in the document itself: top-level keys, host, effects, parameters and Tavrelio's
// controls. Each is reported at its JSON path, with "$" for the root.
INSTANTIATE_TEST_SUITE_P(
    Document, MalformedScenario,
    ::testing::Values(
        Malformed{"no effects", "{}", "$: missing \"effects\""},
        Malformed{"an unknown kind of host", R"({"host": "new", "effects": [{"tavrelio": {}}]})",
                  "$.host: expected \"old\" or \"modern\", not \"new\""},
        Malformed{"a host version without its minor",
                  R"({"host": {"kind": "modern", "version": [13]}, "effects": [{"tavrelio": {}}]})",
                  "$.host.version: expected [major, minor], such as [13, 9]"},
        Malformed{"a number too large for any type", R"({"effects": 1e400})",
                  "not valid JSON: number overflow parsing '1e400'"},
        Malformed{
            "misspelt key", R"({"effects": [], "step": []})",
            "$: unknown key \"step\" (expected one of \"description\", \"host\", \"frame_rate\", "
            "\"effects\", \"steps\")"},
        Malformed{"no Tavrelio", WithEffects("[]"),
                  "$.effects: expected one entry {\"tavrelio\": {...controls}}"},
        Malformed{"two Tavrelios", WithEffects("[" + kTavrelio + ", " + kTavrelio + "]"),
                  "$.effects[1]: only one Tavrelio instance is driven; this is a second"},
        Malformed{"keyframe time as text",
                  WithEffects(R"([{"name": "A", "params": [{"name": "P", "kind": "slider",
                      "keyframes": [{"time": "0", "value": 1}]}]}, {"tavrelio": {}}])"),
                  "$.effects[0].params[0].keyframes[0].time: expected a number, found a string"},
        Malformed{"keyframes out of order",
                  WithEffects(R"([{"name": "A", "params": [{"name": "P", "kind": "slider",
                      "keyframes": [{"time": 1, "value": 1}, {"time": 1, "value": 2}]}]},
                      {"tavrelio": {}}])"),
                  "$.effects[0].params[0].keyframes[1].time: expected a time later than the "
                  "keyframe before"},
        Malformed{"unknown kind",
                  WithEffects(R"([{"name": "A", "params": [{"name": "P", "kind": "dial"}]},
                      {"tavrelio": {}}])"),
                  "$.effects[0].params[0].kind: unknown kind \"dial\" (expected one of \"layer\", "
                  "\"slider\", \"float_slider\", \"angle\", \"checkbox\", \"color\", \"point\", "
                  "\"popup\")"},
        Malformed{"colour without blue",
                  WithEffects(R"([{"name": "A", "params": [{"name": "P", "kind": "color",
                      "value": {"alpha": 1, "red": 1, "green": 1}}]}, {"tavrelio": {}}])"),
                  "$.effects[0].params[0].value: missing \"blue\""},
        Malformed{"point of three numbers", WithEffects(R"([{"tavrelio": {"Point": [1, 2, 3]}}])"),
                  "$.effects[0].tavrelio.Point: expected a point [x, y]"},
        Malformed{"unknown control", WithEffects(R"([{"tavrelio": {"Effects": 1}}])"),
                  "$.effects[0].tavrelio: unknown control \"Effects\" (expected one of \"Effect\", "
                  "\"Index\", \"No\", \"Type\", \"Slider\", \"Angle\", \"Checkbox\", \"Color\", "
                  "\"Point\", \"ON\", \"Info\")"},
        Malformed{"unknown Type", WithEffects(R"([{"tavrelio": {"Type": "Colour"}}])"),
                  "$.effects[0].tavrelio.Type: expected one of \"Slider\", \"Angle\", "
                  "\"Checkbox\", \"Color\", \"Point\" or a whole number, found \"Colour\""},
        Malformed{"fractional No", WithEffects(R"([{"tavrelio": {"No": 1.5}}])"),
                  "$.effects[0].tavrelio.No: expected a whole number, found 1.5"},
        Malformed{"Effect beyond what a user can type",
                  WithEffects(R"([{"tavrelio": {"Effect": {"value": 10001}}}])"),
                  "$.effects[0].tavrelio.Effect.value: \"Effect\" takes 0 to 10000, not 10001"},
        Malformed{
            "keyframes on a control that cannot vary",
            WithEffects(R"([{"tavrelio": {"No": {"keyframes": [{"time": 0, "value": 1}]}}}])"),
            "$.effects[0].tavrelio.No.keyframes: this parameter cannot vary over time, so "
            "it has no keyframes"},
        Malformed{"ON as a number", WithEffects(R"([{"tavrelio": {"ON": 1}}])"),
                  "$.effects[0].tavrelio.ON: expected true or false, found an integer"}),
    CaseName);

// Covers faults that only show against the stack as earlier steps leave it. After the rename, the
// name "Levels" is gone. After deleting Levels, only position 0 remains. A second delete of
// Gamma's keyframe 1 finds only one keyframe, and a static "set" leaves none to delete. Adding a
// keyframe at 1 s meets the one already there, and position 1 is Tavrelio, which cannot be
// deleted.
INSTANTIATE_TEST_SUITE_P(
    Steps, MalformedScenario,
    ::testing::Values(
        Malformed{"unknown word", WithSteps(R"(["arm", "fire"])"),
                  "$.steps[1]: unknown step \"fire\" (expected \"arm\", \"disarm\", "
                  "\"stop_failing\", \"idle\" or an object such as {\"render\": [0, 3]})"},
        Malformed{"two actions in one step", WithSteps(R"([{"render": 0, "move": {}}])"),
                  "$.steps[0]: expected one action: \"arm\", \"disarm\", \"stop_failing\", "
                  "\"idle\", or an object with one of \"render\", \"set\", \"move\", \"add\", "
                  "\"delete\", \"rename\", \"add_keyframe\", \"delete_keyframe\", \"fail\", "
                  "\"read_only_render\", \"change\", \"time\""},
        Malformed{"a change of another effect's parameter",
                  WithSteps(R"([{"change": {"param": "Gamma", "value": 2}}])"),
                  "$.steps[0].change.param: expected one of Tavrelio's controls, such as "
                  "\"Slider\""},
        Malformed{"a change beyond the control's range",
                  WithSteps(R"([{"change": {"param": "No", "value": -1}}])"),
                  "$.steps[0].change.value: \"No\" takes 0 to 10000, not -1"},
        Malformed{"a time before 0", WithSteps(R"([{"time": -0.5}])"),
                  "$.steps[0].time: expected a time in seconds, not before 0"},
        Malformed{"frames backwards", WithSteps(R"([{"render": [3, 1]}])"),
                  "$.steps[0].render[1]: expected a frame not before the first"},
        Malformed{"old name after a rename",
                  WithSteps(R"([{"rename": {"effect": "Levels", "to": "Curves"}},
                                {"move": {"effect": "Levels", "to": 1}}])"),
                  "$.steps[1].move.effect: no effect is named \"Levels\" on the layer at this "
                  "step"},
        Malformed{"position beyond a stack that shrank",
                  WithSteps(R"([{"delete": "Levels"}, {"move": {"effect": 0, "to": 1}}])"),
                  "$.steps[1].move.to: expected a position below 1 (the layer has 1 effect)"},
        Malformed{"deleting Tavrelio", WithSteps(R"([{"delete": 1}])"),
                  "$.steps[0].delete: the Tavrelio instance the runner drives cannot be deleted"},
        Malformed{"a keyframe deleted twice", WithSteps(R"([
                {"delete_keyframe": {"effect": "Levels", "param": "Gamma", "index": 1}},
                {"delete_keyframe": {"effect": "Levels", "param": "Gamma", "index": 1}}])"),
                  "$.steps[1].delete_keyframe.index: no keyframe 1: the parameter has 1 at this "
                  "step"},
        Malformed{"keyframes cleared by a static value", WithSteps(R"([
                      {"set": {"effect": "Levels", "param": "Gamma", "value": 3}},
                      {"delete_keyframe": {"effect": "Levels", "param": 1, "index": 0}}])"),
                  "$.steps[1].delete_keyframe.index: no keyframe 0: the parameter has 0 at this "
                  "step"},
        Malformed{"a keyframe where one exists",
                  WithSteps(R"([{"add_keyframe": {"effect": "Levels", "param": "Gamma",
                                                  "time": 1, "value": 5}}])"),
                  "$.steps[0].add_keyframe.time: a keyframe at 1 s exists already"},
        Malformed{"unknown parameter", WithSteps(R"([{"set": {"effect": 0, "param": "Gama",
                                                             "value": 1}}])"),
                  "$.steps[0].set.param: \"Levels\" has no parameter named \"Gama\""},
        Malformed{"a control value of the wrong form",
                  WithSteps(R"([{"set": {"effect": "Tavrelio", "param": "Type", "value": true}}])"),
                  "$.steps[0].set.value: expected one of \"Slider\", \"Angle\", \"Checkbox\", "
                  "\"Color\", \"Point\" or a whole number"},
        Malformed{"a set with nothing to set",
                  WithSteps(R"([{"set": {"effect": "Tavrelio", "param": "No"}}])"),
                  "$.steps[0].set: expected \"value\", \"keyframes\" or \"expression\""},
        Malformed{"a failure at call 0",
                  WithSteps(R"([{"fail": {"function": "AEGP_SetKeyframeValue", "code": 3,
                                          "call": 0}}])"),
                  "$.steps[0].fail.call: expected a whole number of at least 1, found 0"}),
    CaseName);

// JSON syntax errors carry no path, because parsing stopped before any value existed to point at.
TEST(MalformedScenario, BrokenJsonNamesWhereTheParserStopped) {
  try {
    ParseScenarioText("{\"effects\": [\n  {\"name\": }\n]}");
    FAIL() << "accepted broken JSON";
  } catch (const ScenarioError& error) {
    EXPECT_TRUE(error.Where().empty());
    // rfind from position 0 is a prefix test: only the start of the parser's message is pinned,
    // and the rest may change.
    EXPECT_EQ(
        std::string(error.what()).rfind("not valid JSON: parse error at line 2, column 12", 0), 0u)
        << error.what();
  }
}

// Steps name effects as the stack stands at that step; what is played are
// the positions that this resolves to.
TEST(ScenarioSteps, ResolveNamesAgainstTheStackAsEarlierStepsLeaveIt) {
  // Traced from [Levels, Tavrelio]. The add gives [Blur, Levels, Tavrelio], and the move takes
  // Levels from 1 to 2, giving [Blur, Tavrelio, Levels]. The rename gives [Blur, Tavrelio, Blur],
  // and the delete removes position 0, leaving [Tavrelio, Blur]. So the set targets position 1.
  const Scenario scenario = ParseScenarioText(WithSteps(R"([
      {"add": {"name": "Blur", "at": 0}},
      {"move": {"effect": "Levels", "to": 2}},
      {"rename": {"effect": "Levels", "to": "Blur"}},
      {"delete": "Blur"},
      {"set": {"effect": "Blur", "param": "Gamma", "value": 4}}
  ])"));
  // ASSERT stops the test on a wrong count, before the std::get calls index steps that might not
  // exist.
  ASSERT_EQ(scenario.steps.size(), 5u);
  EXPECT_EQ(std::get<AddStep>(scenario.steps[0].action).at, 0u);
  // std::get throws std::bad_variant_access if the step parsed as another action, and gtest
  // reports that as a failure.
  const auto move = std::get<MoveStep>(scenario.steps[1].action);
  EXPECT_EQ(move.from, 1u);
  EXPECT_EQ(move.to, 2u);
  // Two effects are named "Blur" now; the one nearer the top is taken.
  EXPECT_EQ(std::get<DeleteStep>(scenario.steps[3].action).effect, 0u);
  const auto set = std::get<SetStep>(scenario.steps[4].action);
  EXPECT_EQ(set.effect, 1u);
  // Gamma, the first parameter listed, resolves to index 1.
  EXPECT_EQ(set.param, 1u);
  // The step text keeps the names as written, not the positions they resolved to.
  EXPECT_EQ(scenario.steps[4].text, "set \"Gamma\" of \"Blur\" to 4");
}

}  // namespace
}  // namespace scenario
