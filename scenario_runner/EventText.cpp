/*
 * Renders each timeline Event as one line of text. EventText dispatches on the variant to one Text
 * overload per event type, and each overload builds its sentence from NumberText, ValueText,
 * SecondsText and ErrorText. AddressText sits outside the anonymous namespace, so other code can
 * name a keyframe the same way. It gives both the effect and parameter names and the effect
 * position, stream index and key number.
 */
#include "scenario_runner/EventText.h"

#include "scenario_runner/ErrorNames.h"
#include "scenario_runner/ValueText.h"

namespace scenario {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The target position appears twice: once as where the effect was followed to, and again as the
// right side of the Effect change.
std::string Text(const FollowEvent& event) {
  return "followed " + Quoted(event.target) + " to position " + NumberText(event.to) + ": Effect " +
         NumberText(event.from) + " -> " + NumberText(event.to);
}

std::string Text(const CorrectionEvent& event) {
  return "corrected " + event.control + " " + NumberText(event.from) + " -> " +
         NumberText(event.to) + ": " + event.why;
}

std::string Text(const SwitchOffEvent& event) {
  return "switched \"ON\" off (" + event.reason + "): " + event.detail;
}

std::string Text(const MemoEvent& event) {
  return event.written ? "memo written: " + event.text : "memo cleared (was " + event.text + ")";
}

std::string Text(const InfoPanelEvent& event) {
  return "info panel: " + event.first_line + " / " + event.second_line;
}

std::string Text(const TransferEvent& event) {
  const KeyframeAddress& target = event.target;
  std::string text = "transfer " + event.source + " -> " + AddressText(target) + ": ";
  // When the value did not change it is printed once with ", unchanged" rather than on both sides
  // of the arrow.
  const std::string after = ValueText(event.after, target.form);
  if (event.before == event.after) return text + after + ", unchanged";
  return text + ValueText(event.before, target.form) + " -> " + after;
}

std::string Text(const CommandEvent& event) {
  std::string text =
      event.command +
      (event.result == 0 ? " succeeded" : " returned error " + ErrorText(event.result));
  // Each failed call is appended with a trailing comma, and pop_back then drops the last one. Two
  // failures give "; host calls that failed: A e1, B e2".
  if (!event.failed_calls.empty()) {
    text += "; host calls that failed:";
    for (const FailedHostCall& call : event.failed_calls) {
      text += " " + call.function + " " + ErrorText(call.code) + ",";
    }
    text.pop_back();
  }
  return text;
}

std::string Text(const StackEvent& event) {
  std::string text = "layer now:";
  for (std::size_t i = 0; i < event.names.size(); ++i) {
    // Stack entries are numbered from 0 in stack order. The first is preceded by a space and the
    // rest by ", ".
    text += (i == 0 ? " " : ", ") + std::to_string(i) + " " + Quoted(event.names[i]);
  }
  return text;
}

std::string Names(const std::vector<std::string>& names) {
  std::string text;
  // Quoted makes every added piece non-empty, so the separator test also works for empty names.
  // Only an empty list prints "none".
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + Quoted(name);
  return text.empty() ? "none" : text;
}

std::string Text(const VisibilityEvent& event) {
  return "controls shown: " + Names(event.shown) + "; hidden: " + Names(event.hidden);
}

std::string Text(const ThreadEvent& event) {
  std::string text = event.thread + " thread:";
  for (std::size_t i = 0; i < event.commands.size(); ++i) {
    text += (i == 0 ? " " : ", ") + event.commands[i];
  }
  return text;
}

std::string Text(const UndoGroupEvent& event) {
  return "undo group " + Quoted(event.name) + " in " + event.where + ": " +
         std::to_string(event.edits) + " project edit" + (event.edits == 1 ? "" : "s");
}

std::string Text(const IdleEvent& event) {
  // The number of hooks reported is the size of this list, so an empty list means no hook ran.
  if (event.max_sleep.empty()) return "no idle hook is registered";
  std::string text = std::to_string(event.max_sleep.size()) + " idle hook" +
                     (event.max_sleep.size() == 1 ? "" : "s") + " called; next call asked within";
  for (std::size_t i = 0; i < event.max_sleep.size(); ++i) {
    // Each requested sleep is shown in sixtieths of a second, so 30 prints "30/60 s".
    text += (i == 0 ? " " : ", ") + std::to_string(event.max_sleep[i]) + "/60 s";
  }
  return text;
}

std::string Text(const WakeEvent& event) {
  // A single request adds nothing to the text, and three requests add " (3 times)".
  return "asked the host for idle calls" +
         (event.requests == 1 ? std::string() : " (" + std::to_string(event.requests) + " times)");
}

std::string Text(const UnexpectedEvent& event) { return "UNEXPECTED: " + event.what; }

}  // namespace

std::string AddressText(const KeyframeAddress& address) {
  return "keyframe " + std::to_string(address.key) + " at " + SecondsText(address.time) + " of " +
         Quoted(address.param) + " of " + Quoted(address.effect) + " (Effect " +
         std::to_string(address.position) + ", Index " + std::to_string(address.stream) + ", No " +
         std::to_string(address.key) + ")";
}

std::string EventText(const Event& event) {
  // The generic lambda picks the Text overload for the held type at compile time, so every event
  // type in the variant needs an overload here.
  return std::visit([](const auto& e) { return Text(e); }, event);
}

}  // namespace scenario
