#include "engine/UiThreadPass.h"

#include <cmath>
#include <limits>

#include "engine/EffectStreams.h"
#include "engine/PassPhases.h"
#include "host/HostRefs.h"
#include "params/ParamIndex.h"

namespace tavrelio {

namespace {

// Runs the phases inside the run's undo step, which closes however they end.
void RunWithUndoStep(PassState& state, UiThreadEdits& edits) {
  state.ui = &edits;
  RunPassPhases(state);
  edits.undo.Close(state.error);
}

// A control's number as the host hands it to a command: these controls hold
// whole numbers, but a stream answers with a float, which an expression may
// have set to anything.
A_long WholeNumber(A_FpLong number) {
  if (std::isnan(number)) return 0;
  constexpr auto kMin = static_cast<A_FpLong>(std::numeric_limits<A_long>::min());
  constexpr auto kMax = static_cast<A_FpLong>(std::numeric_limits<A_long>::max());
  if (number <= kMin) return std::numeric_limits<A_long>::min();
  if (number >= kMax) return std::numeric_limits<A_long>::max();
  return static_cast<A_long>(std::lround(number));
}

// A control of the instance at the run's time, after expressions, as the
// render would see it.
A_long ReadControl(PassState& state, PF_ParamIndex param) {
  StreamRef stream(state.suites);
  ObtainParamStream(state, state.own_effect, param, stream);
  StreamValueRef value(state.suites);
  ObtainValueAtFrame(state, stream, /*pre_expression=*/false, value);
  const A_long number = value.Held() ? WholeNumber(value.Get().val.one_d) : 0;
  value.Release(state.error);
  stream.Release(state.error);
  return number;
}

}  // namespace

bool CarriesControls(PF_ParamDef* const params[]) {
  return params != nullptr && params[kParamEffect] != nullptr && params[kParamIndex] != nullptr &&
         params[kParamKeyNo] != nullptr && params[kParamType] != nullptr &&
         params[kParamOn] != nullptr;
}

PF_Err RunUserChangePass(const PF_InData& in_data, PF_ParamDef* params[], SuiteCache& suites,
                         AEGP_PluginID plugin_id) {
  PassState state(suites, plugin_id, in_data.effect_ref);
  state.effect = params[kParamEffect]->u.sd.value;
  state.index = params[kParamIndex]->u.sd.value;
  state.no = params[kParamKeyNo]->u.sd.value;
  state.type = params[kParamType]->u.pd.value;
  state.on = params[kParamOn]->u.bd.value;
  state.frame_time = A_Time{in_data.current_time, in_data.time_scale};

  UiThreadEdits edits(suites);
  edits.params = params;
  WithOwnEffect(state, [&] { RunWithUndoStep(state, edits); });
  return state.error.Code();
}

PF_Err RunIdlePass(SuiteCache& suites, AEGP_PluginID plugin_id, AEGP_LayerH layer,
                   const A_Time& layer_time, AEGP_EffectRefH instance, EffectNames& names) {
  // No command, so no PF_ProgPtr: the layer and the instance come from the hook.
  PassState state(suites, plugin_id, nullptr);
  state.own_effect = instance;
  state.layer = layer;
  state.frame_time = layer_time;
  state.names = &names;

  state.on = ReadControl(state, kParamOn);
  // A disarmed instance has nothing to carry over; its memo is cleared when
  // the user unticks "ON", which comes as a user change.
  if (!state.error.Ok() || !state.Armed()) return state.error.Code();
  state.effect = ReadControl(state, kParamEffect);
  state.index = ReadControl(state, kParamIndex);
  state.no = ReadControl(state, kParamKeyNo);
  state.type = ReadControl(state, kParamType);

  UiThreadEdits edits(suites);
  RunWithUndoStep(state, edits);
  return state.error.Code();
}

}  // namespace tavrelio
