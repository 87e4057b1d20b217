/*
 * Plays a parsed Scenario against a host with one loaded plug-in instance and records a Timeline.
 * Player builds the layer, runs the setup commands, then plays each step. Around each action it
 * takes project views before and after and passes the difference to FrameChanges to get events. It
 * also uses a Mark of the host's record counts to add commands by thread, undo groups and idle
 * requests. Finish then records the final values of the keyframes the effect wrote, tears the
 * instance down, lists injected failures that never fired, and copies the leak counts and host
 * violations.
 */
#include "scenario_runner/ScenarioPlayer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <tuple>
#include <type_traits>
#include <variant>

#include "host/HostConstants.h"
#include "scenario_runner/FrameChanges.h"
#include "scenario_runner/TavrelioControls.h"
#include "standin_host/EffectInstance.h"
#include "standin_host/StandInHost.h"

namespace scenario {

namespace {

using standin::EffectInstance;
using KeyframeKey = std::tuple<std::uint64_t, std::size_t, std::size_t>;

// Each part that is present replaces that part of the stream, and absent parts keep what the
// stream had. A value drops all keyframes. Keyframes replace the whole list, so giving both keeps
// the value as the static value alongside the new keyframes. An expression replaces both the
// expression and its stated value.
void ApplyContent(standin::Stream& stream, const StreamContent& content) {
  if (content.value) {
    stream.value = *content.value;
    stream.keyframes.clear();
  }
  if (!content.keyframes.empty()) {
    stream.keyframes.clear();
    for (const KeyframeSetup& key : content.keyframes) {
      stream.keyframes.push_back(standin::Keyframe{key.time, key.value});
    }
  }
  if (content.expression) {
    // The empty text removes an expression, as in the host.
    stream.expression = content.expression->empty() ? std::nullopt : content.expression;
    // The stated value is replaced even when absent, so a new expression given without one clears
    // an older stated value.
    stream.stated_expression_value = content.expression_value;
  }
}

void AddEffectTo(standin::Project& project, const EffectSetup& setup, std::size_t at) {
  standin::Effect& effect = project.AddEffect(setup.name, at);
  for (const StreamSetup& param : setup.params) {
    standin::Stream stream = standin::MakeStream(param.name, param.kind, param.can_vary);
    ApplyContent(stream, param.content);
    effect.streams.push_back(std::move(stream));
  }
}

// The value controls and "Info", whose visibility the UI update manages.
constexpr PF_ParamIndex kManagedControls[] = {5, 6, 7, 8, 9, kControlInfo};

// Every managed control is listed as shown or hidden as it is after the change. An event is
// returned only if at least one of them changed its hidden state. Both views must hold the
// instance's streams at those indices, or at() throws.
std::optional<VisibilityEvent> VisibilityChange(const ProjectView& before,
                                                const ProjectView& after) {
  bool changed = false;
  VisibilityEvent event;
  for (const PF_ParamIndex index : kManagedControls) {
    const auto stream = static_cast<std::size_t>(index);
    const StreamView& now = after.Tavrelio().streams.at(stream);
    changed = changed || now.hidden != before.Tavrelio().streams.at(stream).hidden;
    (now.hidden ? event.hidden : event.shown).push_back(now.name);
  }
  if (!changed) return std::nullopt;
  return event;
}

// A failure the scenario injected, kept to tell whether it ever happened.
struct InjectedFailure {
  // The 1-based number of the step that injected the failure.
  std::size_t step = 0;
  FailStep fail;
  // Length of the host call log at injection; counting calls to the function starts here.
  std::size_t log_from = 0;
  std::optional<std::size_t> log_to;  // set when "stop_failing" took it back
};

// Owns the host, the single effect instance and the timeline being built. written_ and failures_
// collect keyframe writes and injected failures across all steps for the report that Finish
// writes.
class Player {
 public:
  Player(const Scenario& scenario, const standin::PluginLibrary& plugin)
      : scenario_(scenario), plugin_(plugin) {}

  Timeline Play(const std::string& name) {
    timeline_.scenario_name = name;
    timeline_.description = scenario_.description;
    timeline_.frame_rate = scenario_.frame_rate;
    host_.SetKind(scenario_.host.kind, scenario_.host.version);
    // The version is recorded only for a modern host, and depends on whether the plug-in is the
    // 32- or 64-bit variant.
    if (Modern()) timeline_.modern_host = host_.Threads().VersionFor(plugin_.VariantBits());
    BuildLayer();
    SetUp();
    // The view is taken after setup, so the initial layer shows the controls as setup left them.
    timeline_.initial_layer = View();
    // When a setup command failed, no step plays, but Finish still runs so that teardown and leaks
    // are reported.
    if (!timeline_.setup_failed) {
      for (std::size_t i = 0; i < scenario_.steps.size(); ++i) {
        StepRecord record{i + 1, scenario_.steps[i].text, {}, {}};
        // The mark is taken before the step, so HostActivity reports only what this step caused.
        const Mark mark = Here();
        PlayStep(scenario_.steps[i].action, record);
        // A render step tells each frame's host activity with the frame.
        if (!std::holds_alternative<RenderStep>(scenario_.steps[i].action)) {
          HostActivity(mark, record.events);
        }
        timeline_.steps.push_back(std::move(record));
      }
    }
    Finish();
    // The timeline is moved out, so a Player plays only once.
    return std::move(timeline_);
  }

 private:
  bool Modern() const { return host_.Kind() == standin::HostKind::Modern; }

  // Where the host's records stood, to tell what happened since.
  struct Mark {
    std::size_t commands = 0;
    std::size_t undo_groups = 0;
    std::size_t idle_requests = 0;
  };

  // Counts are enough, because HostActivity reads entries from these positions up to the current
  // end.
  Mark Here() {
    return Mark{host_.Log().CommandCount(), host_.UndoGroups().size(), host_.IdleWakeRequests()};
  }

  // Which thread ran which commands (for a modern host), the undo groups the
  // effect closed and its requests for idle calls, since `mark`.
  void HostActivity(const Mark& mark, std::vector<Event>& events) {
    if (Modern()) ThreadEvents(mark.commands, events);
    const auto& groups = host_.UndoGroups();
    for (std::size_t i = mark.undo_groups; i < groups.size(); ++i) {
      events.push_back(UndoGroupEvent{groups[i].name, groups[i].where, groups[i].edits});
    }
    if (host_.IdleWakeRequests() > mark.idle_requests) {
      // Only new requests are counted: a mark of 2 and a current count of 5 give a WakeEvent of 3.
      events.push_back(WakeEvent{host_.IdleWakeRequests() - mark.idle_requests});
    }
  }

  // Consecutive commands on one thread merge into a single ThreadEvent. Commands A and B on thread
  // X followed by C on thread Y give "X thread: A, B" and "Y thread: C".
  void ThreadEvents(std::size_t first_command, std::vector<Event>& events) {
    const standin::CallLog& log = host_.Log();
    for (std::size_t k = first_command; k < log.CommandCount(); ++k) {
      const std::string thread(standin::ThreadName(log.CommandThreads()[k]));
      // Merging looks only at the last event, so after any other kind of event the same thread
      // starts a new entry.
      auto* last = events.empty() ? nullptr : std::get_if<ThreadEvent>(&events.back());
      if (last == nullptr || last->thread != thread) {
        events.push_back(ThreadEvent{thread, {}});
        last = &std::get<ThreadEvent>(events.back());
      }
      last->commands.push_back(log.CommandNames()[k]);
    }
  }

  // What a step the user or the host takes outside a frame did to the
  // project, told as a frame's changes are.
  template <class Act>
  void Observed(std::vector<Event>& events, Act&& act) {
    // The view and the lengths of the keyframe-write and info-panel logs are saved before act
    // runs. Only what act added is then passed to FrameChanges, the same path a rendered frame
    // takes.
    const ProjectView before = View();
    const std::size_t writes_from = host_.keyframe_writes.size();
    const std::size_t info_from = host_.info_panel.size();
    act();
    const ProjectView after = View();
    const std::span writes(host_.keyframe_writes.begin() + static_cast<std::ptrdiff_t>(writes_from),
                           host_.keyframe_writes.end());
    const std::span info(host_.info_panel.begin() + static_cast<std::ptrdiff_t>(info_from),
                         host_.info_panel.end());
    const std::vector<Event> changes = FrameChanges(FrameActivity{before, after, writes, info});
    events.insert(events.end(), changes.begin(), changes.end());
    // Writes made outside frames also count toward the final keyframe report.
    RememberWrites(after, writes);
  }

  // The user changed a control: the value is set where the host sets it, the
  // effect hears of it as for any control change.
  void UserChange(const ChangeStep& change, std::vector<Event>& events) {
    // The value is set before the effect is told, so it sees the new value when it hears of the
    // change.
    instance_->SetUserValue(change.index, change.value);
    ControlChanged(change.index, events);
  }

  void Idle(std::vector<Event>& events) {
    // Taken before the hooks run, because hook i is matched to command first_command + i + 1. With
    // 4 commands already logged, hook 0's calls carry command 5.
    const std::size_t first_command = host_.Log().CommandCount();
    std::vector<A_Err> results;
    Observed(events, [&] { results = host_.RunIdleHooks(); });
    // Pushed even when no hook ran; the empty list then reads as no idle hook being registered.
    events.push_back(IdleEvent{host_.Idle().last_max_sleep});
    for (std::size_t i = 0; i < results.size(); ++i) {
      CommandEvent event{"idle hook", results[i], {}};
      for (const standin::HostCall& call : host_.Log().Calls()) {
        // The hook's own log entry is skipped, so only host calls made from inside the hook are
        // counted.
        if (call.command == first_command + i + 1 && call.function != "idle hook" && call.result &&
            *call.result != 0) {
          event.failed_calls.push_back(FailedHostCall{call.function, *call.result});
        }
      }
      // A hook is reported only when it returned an error or one of its host calls failed.
      if (results[i] != 0 || !event.failed_calls.empty()) events.push_back(std::move(event));
    }
  }

  // The composition's current time moves; the host brings the controls' UI
  // up to date for the new time.
  void TimeMoves(const TimeStep& time, std::vector<Event>& events) {
    // Seconds are rounded into time-scale units: 1.5 s at time_scale 24 gives current_time 36/24.
    const A_u_long scale = scenario_.frame_rate.time_scale;
    host_.TheProject().comp.current_time =
        A_Time{static_cast<A_long>(std::lround(time.seconds * scale)), scale};
    UpdateUi(events);
  }

  // Usable only after BuildLayer, since it goes through instance_.
  ProjectView View() { return ViewOf(host_.TheProject(), instance_->EffectId()); }

  // Reports a command that failed, or during which host calls failed.
  void Report(const char* command, PF_Err result, std::vector<Event>& events) {
    // Only the current command's calls are read, so Report must come right after the command it
    // names.
    CommandEvent event{command, result, {}};
    for (const standin::HostCall& call : host_.Log().CurrentCommandCalls()) {
      if (call.result && *call.result != 0) {
        event.failed_calls.push_back(FailedHostCall{call.function, *call.result});
      }
    }
    if (result != 0 || !event.failed_calls.empty()) events.push_back(std::move(event));
  }

  // Walks positions 0 to N, where N is the number of other effects. The instance goes where the
  // scenario puts it and the other effects fill the remaining positions in file order. With two
  // others and the instance at 1, the layer is other 0, instance, other 1. The position must lie
  // within 0 to N or no instance is made.
  void BuildLayer() {
    std::size_t other = 0;
    const std::size_t total = scenario_.effects.size() + 1;
    for (std::size_t position = 0; position < total; ++position) {
      if (position == scenario_.tavrelio.position) {
        instance_ = std::make_unique<EffectInstance>(host_, plugin_, scenario_.tavrelio.name);
      } else {
        AddEffectTo(host_.TheProject(), scenario_.effects[other++], position);
      }
    }
  }

  // Runs global, params and sequence setup in that order. The first error sets setup_failed and
  // stops. Only after all three succeed are the scenario's control settings applied to the
  // effect's streams.
  void SetUp() {
    auto& events = timeline_.setup_events;
    const Mark mark = Here();
    const auto step = [&](const char* command, PF_Err result) {
      Report(command, result, events);
      if (result != 0) timeline_.setup_failed = true;
      return result == 0;
    };
    // On failure the host activity is still collected, so whatever the failing command caused
    // stays in setup_events.
    const auto failed = [&] {
      HostActivity(mark, events);
      return;
    };
    if (!step("GLOBAL_SETUP", instance_->GlobalSetup())) return failed();
    if (!step("PARAMS_SETUP", instance_->ParamsSetup())) return failed();
    if (!step("SEQUENCE_SETUP", instance_->SequenceSetup())) return failed();
    standin::Effect& own = instance_->AsEffect();
    for (const ControlSetting& setting : scenario_.tavrelio.controls) {
      // Settings go straight into the streams without notifying the effect; the UI update that
      // follows is the one chance to react.
      ApplyContent(own.streams.at(static_cast<std::size_t>(setting.index)), setting.content);
    }
    // The host brings the controls' UI up to date once the effect is applied.
    UpdateUi(events);
    HostActivity(mark, events);
  }

  // The clock starts at frame * frame_duration in time-scale units: frame 10 at 1001/30000 is time
  // 10010.
  void SetClock(A_long frame) {
    const FrameRate& rate = scenario_.frame_rate;
    instance_->clock =
        standin::FrameClock{frame * rate.frame_duration, rate.frame_duration, rate.time_scale};
  }

  // The host tells the effect of a change only for a supervised control, and
  // updates the controls' UI only when the effect asked for it at global setup.
  void ControlChanged(PF_ParamIndex index, std::vector<Event>& events) {
    // heard starts true; only an error reply from the effect sets it false, which skips the UI
    // update.
    bool heard = true;
    Observed(events, [&] { heard = UserChangeHeard(index, events); });
    if (heard) UpdateUi(events);
  }

  // False when the effect answered the change with an error.
  bool UserChangeHeard(PF_ParamIndex index, std::vector<Event>& events) {
    const auto& registration =
        instance_->AsEffect().streams.at(static_cast<std::size_t>(index)).registration;
    // A control that is unregistered or not supervised counts as heard, so the UI still updates.
    if (!registration || (registration->definition.flags & PF_ParamFlag_SUPERVISE) == 0) {
      return true;
    }
    const PF_Err result = instance_->UserChangedParam(index);
    Report("USER_CHANGED_PARAM", result, events);
    return result == 0;
  }

  void UpdateUi(std::vector<Event>& events) {
    if ((instance_->announced_out_flags & PF_OutFlag_SEND_UPDATE_PARAMS_UI) == 0) return;
    // Views are taken before and after, so only visibility the update itself toggled is reported.
    const ProjectView before = View();
    Report("UPDATE_PARAMS_UI", instance_->UpdateParamsUI(), events);
    if (auto visibility = VisibilityChange(before, View())) events.push_back(*visibility);
  }

  // Keeps one entry per effect id, stream and key index, in the order first written. A repeated
  // write only updates the stored address, taken from the view after the write.
  void RememberWrites(const ProjectView& after, std::span<const standin::KeyframeWrite> writes) {
    for (const standin::KeyframeWrite& write : writes) {
      const KeyframeKey key{write.effect_id, write.param, static_cast<std::size_t>(write.key)};
      const auto found = std::find_if(written_.begin(), written_.end(),
                                      [&](const auto& entry) { return entry.first == key; });
      const KeyframeAddress address =
          AddressOf(after, write.effect_id, write.param, static_cast<std::size_t>(write.key));
      if (found == written_.end()) {
        written_.emplace_back(key, address);
      } else {
        found->second = address;
      }
    }
  }

  // Plays frames first to last inclusive, so first greater than last plays none. Each frame sets
  // the clock, pre-renders, renders if pre-render succeeded, then records the changes.
  void Render(const RenderStep& render, StepRecord& record) {
    for (A_long frame = render.first; frame <= render.last; ++frame) {
      const Mark mark = Here();
      SetClock(frame);
      const ProjectView before = View();
      const std::size_t writes_from = host_.keyframe_writes.size();
      const std::size_t info_from = host_.info_panel.size();
      std::vector<Event> commands;
      PF_Err result = instance_->PreRender();
      Report("SMART_PRE_RENDER", result, commands);
      // The host renders only a frame whose pre-render succeeded.
      if (result == 0) {
        result = instance_->Render();
        Report("SMART_RENDER", result, commands);
      }
      const ProjectView after = View();
      const std::span writes(
          host_.keyframe_writes.begin() + static_cast<std::ptrdiff_t>(writes_from),
          host_.keyframe_writes.end());
      const std::span info(host_.info_panel.begin() + static_cast<std::ptrdiff_t>(info_from),
                           host_.info_panel.end());
      FrameRecord frame_record{frame, instance_->clock.Seconds(),
                               FrameChanges(FrameActivity{before, after, writes, info})};
      frame_record.events.insert(frame_record.events.end(), commands.begin(), commands.end());
      HostActivity(mark, frame_record.events);
      RememberWrites(after, writes);
      record.frames.push_back(std::move(frame_record));
    }
  }

  void StackChanged(std::vector<Event>& events) {
    StackEvent stack;
    for (const standin::Effect& effect : host_.TheProject().layer.effects) {
      stack.names.push_back(effect.name);
    }
    // If the instance is not found in the stack, position 0 is reported.
    stack.tavrelio_position = host_.TheProject().PositionOf(instance_->EffectId()).value_or(0);
    events.push_back(std::move(stack));
  }

  standin::Stream& StreamAt(std::size_t effect, std::size_t param) {
    return host_.TheProject().EffectAt(effect).streams.at(param);
  }

  bool IsTavrelio(std::size_t effect) {
    return host_.TheProject().EffectAt(effect).id == instance_->EffectId();
  }

  void PlayStep(const StepAction& action, StepRecord& record) {
    standin::Project& project = host_.TheProject();
    auto& events = record.events;
    std::visit(
        [&](const auto& step) {
          using T = std::decay_t<decltype(step)>;
          if constexpr (std::is_same_v<T, RenderStep>) {
            Render(step, record);
          } else if constexpr (std::is_same_v<T, SetStep>) {
            ApplyContent(StreamAt(step.effect, step.param), step.content);
            // The step's parameter index doubles as the control index when the effect is the
            // instance, so the edit is announced like a user change.
            if (IsTavrelio(step.effect))
              ControlChanged(static_cast<PF_ParamIndex>(step.param), events);
          } else if constexpr (std::is_same_v<T, ArmStep>) {
            // Arming sets the On control directly and then notifies the effect as for any control
            // change.
            instance_->SetParam(kControlOn, step.on ? 1.0 : 0.0);
            ControlChanged(kControlOn, events);
          } else if constexpr (std::is_same_v<T, MoveStep>) {
            project.MoveEffect(step.from, step.to);
            // Each stack edit reports the whole resulting stack, and Play appends the host
            // activity afterwards.
            StackChanged(events);
          } else if constexpr (std::is_same_v<T, AddStep>) {
            AddEffectTo(project, step.effect, step.at);
            StackChanged(events);
          } else if constexpr (std::is_same_v<T, DeleteStep>) {
            project.DeleteEffect(step.effect);
            StackChanged(events);
          } else if constexpr (std::is_same_v<T, RenameStep>) {
            project.EffectAt(step.effect).name = step.to;
            StackChanged(events);
          } else if constexpr (std::is_same_v<T, AddKeyframeStep>) {
            auto& keyframes = StreamAt(step.effect, step.param).keyframes;
            const auto later =
                std::find_if(keyframes.begin(), keyframes.end(),
                             [&](const auto& key) { return key.time > step.keyframe.time; });
            // The new keyframe goes before the first strictly later one, so the list stays in time
            // order and ties go last. Times 0, 1, 2 plus a new 1 give 0, 1, new, 2.
            keyframes.insert(later, standin::Keyframe{step.keyframe.time, step.keyframe.value});
          } else if constexpr (std::is_same_v<T, DeleteKeyframeStep>) {
            auto& keyframes = StreamAt(step.effect, step.param).keyframes;
            // key is a position in the list and must be below the keyframe count.
            keyframes.erase(keyframes.begin() + static_cast<std::ptrdiff_t>(step.key));
          } else if constexpr (std::is_same_v<T, FailStep>) {
            host_.Faults().FailFunction(step.function, step.code, step.occurrence);
            // Only calls logged from now on count toward this failure firing.
            failures_.push_back(
                InjectedFailure{record.number, step, host_.Log().Calls().size(), {}});
          } else if constexpr (std::is_same_v<T, StopFailingStep>) {
            host_.Faults().Clear();
            // Failures that already have log_to keep it; only the open windows close at the
            // current log length.
            for (InjectedFailure& failure : failures_) {
              if (!failure.log_to) failure.log_to = host_.Log().Calls().size();
            }
          } else if constexpr (std::is_same_v<T, ReadOnlyRenderStep>) {
            host_.refuse_edits_during_render = step.on;
          } else if constexpr (std::is_same_v<T, ChangeStep>) {
            UserChange(step, events);
          } else if constexpr (std::is_same_v<T, TimeStep>) {
            TimeMoves(step, events);
          } else if constexpr (std::is_same_v<T, IdleStep>) {
            Idle(events);
          }
        },
        action);
  }

  // The pending record is deleted first. Sequence setdown runs only when sequence data exists.
  // Global setdown is always attempted, even after earlier errors.
  void TearDown() {
    auto& events = timeline_.teardown_events;
    const Mark mark = Here();
    // The host lets go of a record whose frame it never rendered.
    instance_->DeletePendingRecord();
    if (instance_->sequence_data != nullptr) {
      Report("SEQUENCE_SETDOWN", instance_->SequenceSetdown(), events);
    }
    Report("GLOBAL_SETDOWN", instance_->GlobalSetdown(), events);
    HostActivity(mark, events);
  }

  // Keyframes are matched by their index in the stream's current list. If an earlier keyframe was
  // deleted, the index may point at a different keyframe or fall past the end.
  void FinalKeyframes() {
    const ProjectView last = View();
    for (const auto& [key, address] : written_) {
      const auto& [id, stream, index] = key;
      const EffectView* effect = last.Find(id);
      if (effect == nullptr) {
        timeline_.final_keyframes.push_back(FinalKeyframe{address, "its effect was deleted", {}});
      } else if (index >= effect->streams.at(stream).keyframes.size()) {
        timeline_.final_keyframes.push_back(FinalKeyframe{address, "the keyframe was deleted", {}});
      } else {
        timeline_.final_keyframes.push_back(
            FinalKeyframe{AddressOf(last, id, stream, index), std::nullopt,
                          effect->streams[stream].keyframes[index].value});
      }
    }
  }

  // For each failure, counts calls to its function from injection up to the stop, or to the end of
  // the log. At least occurrence calls must have been made, and occurrence 0 (every call) needs
  // one. With occurrence 3 and two calls, the failure is reported as called 2 times.
  void UnfiredFailures() {
    const auto& calls = host_.Log().Calls();
    for (const InjectedFailure& failure : failures_) {
      const std::size_t to = failure.log_to.value_or(calls.size());
      const auto count = static_cast<std::size_t>(std::count_if(
          calls.begin() + static_cast<std::ptrdiff_t>(failure.log_from),
          calls.begin() + static_cast<std::ptrdiff_t>(to),
          [&](const standin::HostCall& call) { return call.function == failure.fail.function; }));
      const std::size_t needed = std::max<std::size_t>(failure.fail.occurrence, 1);
      if (count < needed) {
        timeline_.unfired_failures.push_back(
            "the failure injected at step " + std::to_string(failure.step) +
            " never happened: " + failure.fail.function + " was called " + std::to_string(count) +
            " time" + (count == 1 ? "" : "s") + " after it");
      }
    }
  }

  // Keyframes are read before teardown, so setdown cannot alter them. Leaks are counted after
  // teardown, so they show what remained once setdown ran.
  void Finish() {
    FinalKeyframes();
    TearDown();
    UnfiredFailures();
    LeakReport& leaks = timeline_.leaks;
    leaks.references = host_.Refs().Live();
    leaks.handles = host_.Handles().LiveCount();
    for (const auto& [name, version] : host_.Suites().HeldSuites()) {
      leaks.suites_held.emplace_back(name + " " + std::to_string(version),
                                     host_.Suites().Held(name, version));
    }
    timeline_.host_violations = host_.AllViolations();
  }

  const Scenario& scenario_;
  const standin::PluginLibrary& plugin_;
  standin::StandInHost host_;
  std::unique_ptr<EffectInstance> instance_;
  Timeline timeline_;
  // A vector rather than a map, so the report lists keyframes in the order they were first
  // written.
  std::vector<std::pair<KeyframeKey, KeyframeAddress>> written_;
  std::vector<InjectedFailure> failures_;
};

}  // namespace

// Each call makes a fresh Player, so every scenario plays against a new host.
Timeline PlayScenario(const Scenario& scenario, const std::string& scenario_name,
                      const standin::PluginLibrary& plugin) {
  Player player(scenario, plugin);
  return player.Play(scenario_name);
}

}  // namespace scenario
