/*
 * Turns each scenario step, given as a JSON string or as a one-member object, into a Step holding
 * its action and a readable line of text. Parsing also applies each step to the StackModel as it
 * goes. Later steps therefore resolve names, positions, parameters and keyframe indices against
 * the stack that earlier steps leave behind, and steps must be parsed in scenario order. Problems
 * are reported through the JsonNode that caused them, with messages that give the counts at that
 * step. Each piece of step text is built before the model changes, so it names effects and
 * positions as they stood before the step.
 */
#include "scenario_runner/StepParse.h"

#include <algorithm>
#include <array>

#include "scenario_runner/StreamContentParse.h"
#include "scenario_runner/TavrelioControls.h"
#include "scenario_runner/ValueText.h"

namespace scenario {

namespace {

// The names a parameter's "kind" may use; ParseKind also lists them in this order when the name is
// unknown.
constexpr std::array<std::pair<std::string_view, StreamKind>, 8> kKindNames{{
    {"layer", StreamKind::Layer},
    {"slider", StreamKind::Slider},
    {"float_slider", StreamKind::FloatSlider},
    {"angle", StreamKind::Angle},
    {"checkbox", StreamKind::Checkbox},
    {"color", StreamKind::Color},
    {"point", StreamKind::Point},
    {"popup", StreamKind::Popup},
}};

StreamKind ParseKind(const JsonNode& node) {
  const std::string name = node.String();
  for (const auto& [known, kind] : kKindNames) {
    if (known == name) return kind;
  }
  std::string all;
  for (const auto& entry : kKindNames) {
    // Builds the list of names for the error, e.g. "layer", "slider", and so on through "popup".
    all += (all.empty() ? "\"" : ", \"") + std::string(entry.first) + "\"";
  }
  node.Fail("unknown kind \"" + name + "\" (expected one of " + all + ")");
}

StreamSetup ParseStreamSetup(const JsonNode& node) {
  node.ExpectObject();
  node.AllowOnly(
      {"name", "kind", "can_vary", "value", "keyframes", "expression", "expression_value"});
  StreamSetup setup;
  setup.name = node.Member("name").NonEmptyString();
  setup.kind = ParseKind(node.Member("kind"));
  // A layer parameter cannot vary unless "can_vary" says so; every other kind can vary unless it
  // says otherwise.
  setup.can_vary = setup.kind != StreamKind::Layer;
  if (const auto can_vary = node.OptionalMember("can_vary")) setup.can_vary = can_vary->Boolean();
  // The content is parsed after the kind and can_vary are known, because both decide which values
  // and keyframes are accepted.
  setup.content = ParseStreamContent(node, FormOfKind(setup.kind), setup.can_vary);
  return setup;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string EffectCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " effect" : " effects");
}

std::string KeyframesText(const std::vector<KeyframeSetup>& keyframes, ValueForm form) {
  std::string text;
  for (const KeyframeSetup& key : keyframes) {
    text += (text.empty() ? "" : ", ") + SecondsText(key.time) + ": " + ValueText(key.value, form);
  }
  return text;
}

std::string ContentText(const StreamContent& content, ValueForm form) {
  std::string text;
  // When both a value and keyframes are present, the keyframes text replaces the value text. An
  // expression is then appended: value 5 with expression "x" reads as to 5, expression "x".
  if (content.value) text = "to " + ValueText(*content.value, form);
  if (!content.keyframes.empty()) text = "to keyframes " + KeyframesText(content.keyframes, form);
  if (content.expression) {
    // An empty expression string means the expression is removed, and it reads as "no expression".
    text += (text.empty() ? "" : ", ") + (content.expression->empty()
                                              ? std::string("no expression")
                                              : "expression " + Quoted(*content.expression));
  }
  return text;
}

Step ParseRender(const JsonNode& node) {
  RenderStep render;
  // A two-item array gives an inclusive range, so [0, 3] is frames 0 to 3. A single number gives
  // one frame, so first and last are the same.
  if (node.IsArray()) {
    if (node.ArraySize() != 2) node.Fail("expected a frame or [first frame, last frame]");
    render.first = static_cast<A_long>(node.Item(0).IntegerAtLeast(0));
    render.last = static_cast<A_long>(node.Item(1).IntegerAtLeast(0));
    if (render.last < render.first) node.Item(1).Fail("expected a frame not before the first");
  } else {
    render.first = render.last = static_cast<A_long>(node.IntegerAtLeast(0));
  }
  const std::string text =
      render.first == render.last
          ? "render frame " + std::to_string(render.first)
          : "render frames " + std::to_string(render.first) + " to " + std::to_string(render.last);
  return Step{render, text};
}

Step ParseSet(const JsonNode& node, StackModel& stack) {
  node.AllowOnly({"effect", "param", "value", "keyframes", "expression", "expression_value"});
  // The effect is resolved before the parameter, because the parameter is looked up among that
  // effect's streams.
  const std::size_t effect = stack.ResolveEffect(node.Member("effect"));
  const std::size_t param = stack.ResolveParam(effect, node.Member("param"));
  ModelStream& stream = stack.At(effect).streams.at(param);
  // The stream's form and can_vary decide what value or keyframes the content may hold.
  SetStep set{effect, param, ParseStreamContent(node, stream.form, stream.can_vary)};
  const auto control = ControlNamed(stream.name);
  // Range checking applies only to a value set on the Tavrelio effect, and only when the stream's
  // name matches one of its controls.
  if (stack.At(effect).is_tavrelio && control && set.content.value) {
    CheckControlRange(node.Member("value"), *control, *set.content.value);
  }
  if (!set.content.value && set.content.keyframes.empty() && !set.content.expression) {
    node.Fail("expected \"value\", \"keyframes\" or \"expression\"");
  }
  // A plain value leaves the parameter with no keyframes, and new keyframes replace the old times.
  // An expression alone leaves the times as they were.
  if (set.content.value) stream.keyframe_times.clear();
  if (!set.content.keyframes.empty()) {
    stream.keyframe_times.clear();
    for (const KeyframeSetup& key : set.content.keyframes)
      stream.keyframe_times.push_back(key.time);
  }
  const std::string text =
      "set " + stack.ParamText(effect, param) + " " + ContentText(set.content, stream.form);
  return Step{std::move(set), text};
}

Step ParseMove(const JsonNode& node, StackModel& stack) {
  node.AllowOnly({"effect", "to"});
  const std::size_t from = stack.ResolveEffect(node.Member("effect"));
  const JsonNode to_node = node.Member("to");
  const auto to = static_cast<std::size_t>(to_node.IntegerAtLeast(0));
  // The target must be an existing position, because the effect keeps the stack's size: with 3
  // effects, "to" may be 0 to 2.
  if (to >= stack.Size()) {
    to_node.Fail("expected a position below " + std::to_string(stack.Size()) + " (the layer has " +
                 EffectCount(stack.Size()) + ")");
  }
  const std::string text = "move " + Quoted(stack.At(from).name) + " from position " +
                           std::to_string(from) + " to " + std::to_string(to);
  stack.Move(from, to);
  return Step{MoveStep{from, to}, text};
}

Step ParseAdd(const JsonNode& node, StackModel& stack) {
  node.AllowOnly({"name", "params", "at"});
  // Without "at", the new effect goes to the end, at a position equal to the current size.
  AddStep add{ParseEffectSetup(node), stack.Size()};
  if (const auto at = node.OptionalMember("at")) {
    add.at = static_cast<std::size_t>(at->IntegerAtLeast(0));
    // Unlike a move, a position equal to the size is accepted, because adding makes room for one
    // more effect.
    if (add.at > stack.Size()) {
      at->Fail("expected a position up to " + std::to_string(stack.Size()) + " (the end)");
    }
  }
  const std::string text =
      "add effect " + Quoted(add.effect.name) + " at position " + std::to_string(add.at);
  stack.AddEffect(add.effect, add.at);
  return Step{std::move(add), text};
}

Step ParseDelete(const JsonNode& node, StackModel& stack) {
  // The step's body is the effect reference itself, either a name or a position, not an object.
  const std::size_t effect = stack.ResolveEffect(node);
  // The Tavrelio effect must stay in the stack, since later steps and TavrelioPosition look for
  // it.
  if (stack.At(effect).is_tavrelio) {
    node.Fail("the Tavrelio instance the runner drives cannot be deleted");
  }
  const std::string text =
      "delete " + Quoted(stack.At(effect).name) + " (position " + std::to_string(effect) + ")";
  stack.Delete(effect);
  return Step{DeleteStep{effect}, text};
}

Step ParseRename(const JsonNode& node, StackModel& stack) {
  node.AllowOnly({"effect", "to"});
  const std::size_t effect = stack.ResolveEffect(node.Member("effect"));
  RenameStep rename{effect, node.Member("to").NonEmptyString()};
  const std::string text = "rename " + Quoted(stack.At(effect).name) + " (position " +
                           std::to_string(effect) + ") to " + Quoted(rename.to);
  stack.At(effect).name = rename.to;
  return Step{std::move(rename), text};
}

Step ParseAddKeyframe(const JsonNode& node, StackModel& stack) {
  node.AllowOnly({"effect", "param", "time", "value"});
  const std::size_t effect = stack.ResolveEffect(node.Member("effect"));
  const std::size_t param = stack.ResolveParam(effect, node.Member("param"));
  ModelStream& stream = stack.At(effect).streams.at(param);
  // A keyframe is refused on a parameter that cannot vary, before its time or value is read.
  if (!stream.can_vary) node.Member("param").Fail("this parameter cannot vary over time");
  const KeyframeSetup keyframe{node.Member("time").Number(),
                               ParseValue(node.Member("value"), stream.form)};
  auto& times = stream.keyframe_times;
  // Two keyframes may not share a time. Times are compared exactly, so 1.0 and 1.0000001 are
  // different keyframes.
  if (std::find(times.begin(), times.end(), keyframe.time) != times.end()) {
    node.Member("time").Fail("a keyframe at " + SecondsText(keyframe.time) + " exists already");
  }
  // Inserting at upper_bound keeps the times in ascending order if they were already, so that
  // delete_keyframe indices match the host's keyframe order.
  times.insert(std::upper_bound(times.begin(), times.end(), keyframe.time), keyframe.time);
  const std::string text = "add a keyframe to " + stack.ParamText(effect, param) + " at " +
                           SecondsText(keyframe.time) + ": " +
                           ValueText(keyframe.value, stream.form);
  return Step{AddKeyframeStep{effect, param, keyframe}, text};
}

Step ParseDeleteKeyframe(const JsonNode& node, StackModel& stack) {
  node.AllowOnly({"effect", "param", "index"});
  const std::size_t effect = stack.ResolveEffect(node.Member("effect"));
  const std::size_t param = stack.ResolveParam(effect, node.Member("param"));
  auto& times = stack.At(effect).streams.at(param).keyframe_times;
  const JsonNode index_node = node.Member("index");
  // The index counts keyframes from 0 in time order, and only against the times the model holds at
  // this step.
  const auto key = static_cast<std::size_t>(index_node.IntegerAtLeast(0));
  if (key >= times.size()) {
    index_node.Fail("no keyframe " + std::to_string(key) + ": the parameter has " +
                    std::to_string(times.size()) + " at this step");
  }
  const std::string text = "delete keyframe " + std::to_string(key) + " (" +
                           SecondsText(times[key]) + ") of " + stack.ParamText(effect, param);
  times.erase(times.begin() + static_cast<std::ptrdiff_t>(key));
  return Step{DeleteKeyframeStep{effect, param, key}, text};
}

Step ParseFail(const JsonNode& node) {
  node.AllowOnly({"function", "code", "call"});
  FailStep fail;
  fail.function = node.Member("function").NonEmptyString();
  // The error code must be at least 1.
  fail.code = static_cast<A_long>(node.Member("code").IntegerAtLeast(1));
  std::string when = "at its next call";
  if (const auto call = node.OptionalMember("call")) {
    // "every" is stored as occurrence 0. A number n fails the nth call from now, and 1 keeps the
    // text "at its next call". Without "call", the occurrence is left at FailStep's default.
    if (call->IsString() && call->String() == "every") {
      fail.occurrence = 0;
      when = "at every call";
    } else if (call->IsNumber()) {
      fail.occurrence = static_cast<std::size_t>(call->IntegerAtLeast(1));
      if (fail.occurrence > 1) when = "at its " + Ordinal(fail.occurrence) + " call from now";
    } else {
      call->Fail("expected a call number (1 for the next) or \"every\"");
    }
  }
  const std::string text = "make the host's " + fail.function + " fail with error " +
                           std::to_string(fail.code) + " " + when;
  return Step{std::move(fail), text};
}

Step ParseReadOnlyRender(const JsonNode& node) {
  const bool on = node.Boolean();
  return Step{ReadOnlyRenderStep{on},
              on ? "the host refuses project edits during render from now on"
                 : "the host allows project edits during render again"};
}

// The user changes one of Tavrelio's controls. A modern host sets the value
// at the composition's current time (a keyframe there when the control is
// keyframed); an old one replaces the control's keyframes with it.
Step ParseChange(const JsonNode& node, StackModel& stack) {
  // The "param" here is a control's name only, with no effect reference, because this step always
  // acts on the Tavrelio effect.
  node.AllowOnly({"param", "value"});
  const JsonNode param_node = node.Member("param");
  const auto control = ControlNamed(param_node.NonEmptyString());
  if (!control) param_node.Fail("expected one of Tavrelio's controls, such as \"Slider\"");
  const JsonNode value_node = node.Member("value");
  const ChangeStep change{control->index, ParseValue(value_node, control->form)};
  // The value is checked against the control's range before the model is touched, so a refused
  // change leaves the stack as it was.
  CheckControlRange(value_node, *control, change.value);
  auto& times = stack.At(stack.TavrelioPosition())
                    .streams.at(static_cast<std::size_t>(control->index))
                    .keyframe_times;
  // On an old host, a change removes the control's keyframes. On a modern host, a keyed control
  // gains a keyframe at the current time unless one is there already, and an unkeyed one stays
  // unkeyed.
  if (!stack.modern_host) {
    times.clear();
  } else if (!times.empty() &&
             std::find(times.begin(), times.end(), stack.current_time) == times.end()) {
    times.insert(std::upper_bound(times.begin(), times.end(), stack.current_time),
                 stack.current_time);
  }
  const std::string text = "the user changes Tavrelio's \"" + std::string(control->name) +
                           "\" to " + ValueText(change.value, control->form);
  return Step{change, text};
}

Step ParseTime(const JsonNode& node, StackModel& stack) {
  const double seconds = node.Number();
  if (seconds < 0) node.Fail("expected a time in seconds, not before 0");
  // Only later "change" steps use this time, to place the keyframe a modern host adds.
  stack.current_time = seconds;
  return Step{TimeStep{seconds}, "time moves to " + SecondsText(seconds)};
}

Step ParseWord(const JsonNode& node) {
  const std::string word = node.String();
  if (word == "arm") return Step{ArmStep{true}, "arm: tick \"ON\""};
  if (word == "disarm") return Step{ArmStep{false}, "disarm: untick \"ON\""};
  if (word == "stop_failing") return Step{StopFailingStep{}, "stop injecting host failures"};
  if (word == "idle") return Step{IdleStep{}, "the host goes idle"};
  node.Fail("unknown step \"" + word +
            "\" (expected \"arm\", \"disarm\", \"stop_failing\", \"idle\" or an "
            "object such as {\"render\": [0, 3]})");
}

}  // namespace

EffectSetup ParseEffectSetup(const JsonNode& node) {
  EffectSetup setup;
  setup.name = node.Member("name").NonEmptyString();
  if (const auto params = node.OptionalMember("params")) {
    const std::size_t count = params->ArraySize();
    for (std::size_t i = 0; i < count; ++i)
      setup.params.push_back(ParseStreamSetup(params->Item(i)));
  }
  return setup;
}

Step ParseStep(const JsonNode& node, StackModel& stack) {
  // A bare string is one of the four argument-free steps.
  if (node.IsString()) return ParseWord(node);
  // An object must have exactly one member, whose key names the action.
  if (!node.IsObject() || node.Raw().size() != 1) {
    node.Fail(
        "expected one action: \"arm\", \"disarm\", \"stop_failing\", \"idle\", or an object "
        "with one of \"render\", \"set\", \"move\", \"add\", \"delete\", \"rename\", "
        "\"add_keyframe\", \"delete_keyframe\", \"fail\", \"read_only_render\", \"change\", "
        "\"time\"");
  }
  const std::string action = node.Raw().begin().key();
  const JsonNode body = node.Member(action);
  // These four actions take a body that need not be an object: frames, a boolean, a number of
  // seconds, or an effect reference.
  if (action == "render") return ParseRender(body);
  if (action == "read_only_render") return ParseReadOnlyRender(body);
  if (action == "time") return ParseTime(body, stack);
  if (action == "delete") return ParseDelete(body, stack);
  if (action == "fail") {
    body.ExpectObject();
    return ParseFail(body);
  }
  // Every action still left takes an object body, which is checked before it is looked up by name.
  body.ExpectObject();
  if (action == "set") return ParseSet(body, stack);
  if (action == "change") return ParseChange(body, stack);
  if (action == "move") return ParseMove(body, stack);
  if (action == "add") return ParseAdd(body, stack);
  if (action == "rename") return ParseRename(body, stack);
  if (action == "add_keyframe") return ParseAddKeyframe(body, stack);
  if (action == "delete_keyframe") return ParseDeleteKeyframe(body, stack);
  node.Fail("unknown action \"" + action + "\"");
}

}  // namespace scenario
