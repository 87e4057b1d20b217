/*
 * Renders a played Timeline as plain text on a stream, in a fixed order. The header comes first,
 * then the starting layer stack and the setup events. Each step follows with its own events and
 * one line per rendered frame. The text closes with teardown, the keyframes as they end, notes,
 * host misuse and a leak summary. ContentText formats one stream's static value or keyframes and
 * any expression, and both PrintLayer and PrintTavrelio build on it. Only PrintTimelineText is
 * visible outside this file.
 */
#include "scenario_runner/TimelineText.h"

#include "scenario_runner/EventText.h"
#include "scenario_runner/TavrelioControls.h"
#include "scenario_runner/ValueText.h"

namespace scenario {

namespace {

// Adds the quote marks without escaping, so a quote inside the text shows as it is.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string RateText(const FrameRate& rate) {
  // A duration of 1 prints the scale alone: a scale of 25 gives "25 frames per second".
  if (rate.frame_duration == 1) return std::to_string(rate.time_scale) + " frames per second";
  // Otherwise the rate is scale divided by duration, followed by the exact fraction. A duration of
  // 1001 over a scale of 30000 prints about 29.97 and then "(1001/30000 s each)".
  return NumberText(static_cast<double>(rate.time_scale) / rate.frame_duration) +
         " frames per second (" + std::to_string(rate.frame_duration) + "/" +
         std::to_string(rate.time_scale) + " s each)";
}

std::string ContentText(const StreamView& stream) {
  std::string text;
  // A stream with keyframes lists them instead of its static value. Both cases format values by
  // the stream's form.
  if (stream.keyframes.empty()) {
    text = ValueText(stream.value, stream.form);
  } else {
    text = "keyframes";
    for (std::size_t i = 0; i < stream.keyframes.size(); ++i) {
      // The first pair follows "keyframes" after a space and the rest follow commas, as in
      // "keyframes T0: V0, T1: V1".
      text += (i == 0 ? " " : ", ") + SecondsText(stream.keyframes[i].time) + ": " +
              ValueText(stream.keyframes[i].value, stream.form);
    }
  }
  // The expression is appended whether the value is static or keyframed.
  if (stream.expression) text += ", expression " + Quoted(*stream.expression);
  return text;
}

void PrintTavrelio(const EffectView& effect, const std::string& indent, std::ostream& out) {
  // Controls are looked up by parameter index; at() throws std::out_of_range if the effect has
  // fewer streams than that.
  const auto control = [&](PF_ParamIndex index) -> const StreamView& {
    return effect.streams.at(static_cast<std::size_t>(index));
  };
  out << "Effect " << ContentText(control(kControlEffect)) << ", Index "
      << ContentText(control(kControlIndex)) << ", No " << ContentText(control(kControlNo))
      << ", Type " << ContentText(control(kControlType)) << ", ON "
      << ContentText(control(kControlOn)) << "\n";
  const double type = control(kControlType).value[0];
  // Only a Type from 1 to the number of type names adds a second line; 0 or anything larger prints
  // none.
  if (type >= 1 && type <= static_cast<double>(kTypeNames.size())) {
    // Type is truncated and offset by 4, so a Type of 2 prints stream 6 under the control line.
    const auto source = static_cast<PF_ParamIndex>(type) + 4;
    out << indent << Quoted(control(source).name) << " " << ContentText(control(source)) << "\n";
  }
  // The Info expression is printed unquoted, as a memo, and only when one is set.
  if (control(kControlInfo).expression) {
    out << indent << "memo " << *control(kControlInfo).expression << "\n";
  }
}

void PrintLayer(const ProjectView& layer, std::ostream& out) {
  out << "Layer, top first:\n";
  std::size_t width = 0;
  // Each name counts with its two quote marks, so parameter columns line up across effects.
  for (const EffectView& effect : layer.effects) width = std::max(width, effect.name.size() + 2);
  for (std::size_t i = 0; i < layer.effects.size(); ++i) {
    const EffectView& effect = layer.effects[i];
    std::string head = "  " + std::to_string(i) + "  " + Quoted(effect.name);
    // The head is 4 + digits + name + 2 characters, always at least two short of the indent, so
    // the resize only pads. With "Levels" and "Tavrelio" the width is 10, so row 0 gets an indent
    // of 17 and its 13-character head gets 4 spaces.
    const std::string indent(4 + std::to_string(i).size() + width + 2, ' ');
    head.resize(indent.size(), ' ');
    out << head;
    if (effect.is_tavrelio) {
      PrintTavrelio(effect, indent, out);
      continue;
    }
    // Stream 0 is never listed; an effect with only that stream reports that it has no parameters.
    if (effect.streams.size() == 1) out << "(no parameters)\n";
    for (std::size_t s = 1; s < effect.streams.size(); ++s) {
      // The first parameter continues the head line, and later ones start at the indent column.
      out << (s == 1 ? "" : indent) << "[" << s << "] " << Quoted(effect.streams[s].name) << " "
          << ContentText(effect.streams[s]) << "\n";
    }
  }
}

void PrintEvents(const std::vector<Event>& events, const std::string& indent, std::ostream& out) {
  for (const Event& event : events) out << indent << EventText(event) << "\n";
}

std::string LeakText(const LeakReport& leaks) {
  if (leaks.None()) return "no host references leaked";
  const auto count = [](std::size_t n, const char* what) {
    // Adds an "s" unless the count is 1: "1 effect", but "0 effects".
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
  };
  const standin::LiveReferences& refs = leaks.references;
  std::string text = "host references leaked: " + count(refs.effects, "effect") + ", " +
                     count(refs.streams, "stream") + ", " + count(refs.values, "stream value") +
                     ", " + count(refs.memory, "memory handle") + ", " +
                     count(leaks.handles, "host handle");
  for (const auto& [suite, held] : leaks.suites_held) {
    text +=
        "; suite " + Quoted(suite) + " still held " + count(static_cast<std::size_t>(held), "time");
  }
  return text;
}

}  // namespace

void PrintTimelineText(const Timeline& timeline, std::ostream& out) {
  out << "Scenario " << timeline.scenario_name << "\n";
  if (!timeline.description.empty()) out << timeline.description << "\n";
  if (timeline.modern_host) {
    out << "Modern host, reporting " << timeline.modern_host->major << "."
        << timeline.modern_host->minor
        << ": renders on another thread, over a read-only copy of the project\n";
  }
  out << RateText(timeline.frame_rate) << "\n\n";
  PrintLayer(timeline.initial_layer, out);
  // When setup failed, its events are listed under "Applying failed:" and a closing note follows
  // them.
  out << (timeline.setup_failed ? "Applying failed:\n"
                                : "Applied: global, parameter and sequence setup.\n");
  PrintEvents(timeline.setup_events, "  ", out);
  if (timeline.setup_failed) out << "Setup failed, so no step was played.\n";

  for (const StepRecord& step : timeline.steps) {
    out << "\nStep " << step.number << ": " << step.text << "\n";
    PrintEvents(step.events, "  ", out);
    for (const FrameRecord& frame : step.frames) {
      // A frame with no events still gets a line, marked "nothing changed".
      out << "  frame " << frame.frame << " at " << SecondsText(frame.seconds)
          << (frame.events.empty() ? ": nothing changed" : "") << "\n";
      PrintEvents(frame.events, "    ", out);
    }
  }

  out << "\nRemoved the effect";
  if (timeline.teardown_events.empty()) {
    out << ": sequence and global set-down.\n";
  } else {
    out << ":\n";
    PrintEvents(timeline.teardown_events, "  ", out);
  }
  if (timeline.final_keyframes.empty()) {
    out << "No keyframe was written.\n";
  } else {
    out << "Keyframes written, as they end:\n";
    for (const FinalKeyframe& keyframe : timeline.final_keyframes) {
      out << "  " << AddressText(keyframe.address) << ": "
          << (keyframe.gone ? "gone, " + *keyframe.gone
                            : ValueText(keyframe.value, keyframe.address.form))
          << "\n";
    }
  }
  for (const std::string& note : timeline.unfired_failures) out << "Note: " << note << "\n";
  for (const std::string& misuse : timeline.host_violations)
    out << "HOST MISUSE: " << misuse << "\n";
  // The leak line is printed in every case and ends the text.
  out << LeakText(timeline.leaks) << "\n";
}

}  // namespace scenario
