// What the user does in the effect controls, and what the host does about
// it: the value set at the time the user looks at, USER_CHANGED_PARAM with
// its extra record, the values the plug-in marked CHANGED_VALUE applied
// afterwards (and reported when marked in any other command), UPDATE_PARAMS_UI.
#include <algorithm>
#include <limits>

#include "host/HostConstants.h"
#include "standin_host/CompTime.h"
#include "standin_host/EffectInstance.h"

namespace standin {

// The host honours value changes only from USER_CHANGED_PARAM (and UI events).
void EffectInstance::ReportIgnoredValueChanges(const char* command) {
  for (std::size_t k = 1; k < param_values_.size(); ++k) {
    if ((param_values_[k].uu.change_flags & PF_ChangeFlag_CHANGED_VALUE) != 0) {
      host_.Violations().push_back(std::string(command) + " set CHANGED_VALUE on parameter " +
                                   std::to_string(k) + "; the host ignores it there");
    }
  }
}

// Each own parameter the plug-in marked CHANGED_VALUE takes the value it left
// in the params array: as the static value, or as the keyframe at the time
// when the stream is keyframed (added there if there is none).
void EffectInstance::ApplyValueChanges(const FrameClock& at) {
  auto& streams = AsEffect().streams;
  for (std::size_t k = 1; k < param_values_.size() && k < streams.size(); ++k) {
    if ((param_values_[k].uu.change_flags & PF_ChangeFlag_CHANGED_VALUE) == 0) continue;
    SetStreamValueAt(streams[k], at.Seconds(),
                     NumbersOf(param_values_[k], streams[k].PreExpressionValueAt(at.Seconds())));
  }
}

void EffectInstance::SetStreamValueAt(Stream& stream, double seconds, StreamNumbers value) {
  if (stream.keyframes.empty()) {
    stream.value = value;
    return;
  }
  const auto at = std::find_if(stream.keyframes.begin(), stream.keyframes.end(),
                               [&](const Keyframe& key) { return key.time >= seconds; });
  if (at != stream.keyframes.end() && at->time == seconds) {
    at->value = value;
  } else {
    stream.keyframes.insert(at, Keyframe{seconds, value});
  }
}

FrameClock EffectInstance::UiClock() const {
  if (host_.Kind() != HostKind::Modern) return clock;
  const Project& project = host_.TheProject();
  const auto layer_time = CompToLayerTime(project.comp.current_time, project.layer.offset);
  if (!layer_time) return clock;
  FrameClock at{layer_time->value, clock.step, layer_time->scale};
  // The frame's duration, in the new scale, kept to what a duration can be.
  if (clock.scale != 0 && at.scale != clock.scale) {
    const double step = static_cast<double>(clock.step) * at.scale / clock.scale;
    at.step = static_cast<A_long>(
        std::clamp(step, 1.0, static_cast<double>(std::numeric_limits<A_long>::max())));
  }
  return at;
}

PF_Err EffectInstance::UserChangedParam(PF_ParamIndex index) {
  return UserChangedParamAt(index, UiClock());
}

PF_Err EffectInstance::UserChangedParamAt(PF_ParamIndex index, const FrameClock& at) {
  PF_UserChangedParamExtra extra{index};
  const PF_Err err = SendAt(PF_Cmd_USER_CHANGED_PARAM, &extra, at);
  if (err == PF_Err_NONE) ApplyValueChanges(at);
  return err;
}

void EffectInstance::SetUserValue(PF_ParamIndex index, StreamNumbers value) {
  if (host_.Kind() == HostKind::Modern) {
    // The user changes the value at the time shown: a keyframed control gets
    // a keyframe there.
    SetStreamValueAt(AsEffect().streams.at(static_cast<std::size_t>(index)), UiClock().Seconds(),
                     value);
  } else {
    SetParam(index, value);
  }
}

PF_Err EffectInstance::ChangeParam(PF_ParamIndex index, StreamNumbers value) {
  const FrameClock at = UiClock();
  SetUserValue(index, value);
  const auto& registration = AsEffect().streams.at(static_cast<std::size_t>(index)).registration;
  PF_Err err = PF_Err_NONE;
  if (registration && (registration->definition.flags & PF_ParamFlag_SUPERVISE) != 0) {
    err = UserChangedParamAt(index, at);
  }
  if (err == PF_Err_NONE && (announced_out_flags & PF_OutFlag_SEND_UPDATE_PARAMS_UI) != 0) {
    err = SendAt(PF_Cmd_UPDATE_PARAMS_UI, nullptr, at);
  }
  return err;
}

PF_Err EffectInstance::CallGeneric(const A_Time& time, void* extra) {
  return SendAt(PF_Cmd_COMPLETELY_GENERAL, extra, FrameClock{time.value, clock.step, time.scale});
}

}  // namespace standin
