#include "engine/WriteBackParam.h"

#include "engine/EffectStreams.h"
#include "host/HostConstants.h"
#include "host/HostRefs.h"
#include "params/ParamIndex.h"

namespace tavrelio {

namespace {

// These parameters cannot vary over time, so the value read at the frame's
// time is their one value; only its number is changed before it goes back.
void StoreOwnParam(PassState& state, PF_ParamIndex param, A_long number) {
  StreamRef stream(state.suites);
  ObtainParamStream(state, state.own_effect, param, stream);
  // Before expressions: the stored value itself is what goes back.
  StreamValueRef value(state.suites);
  ObtainValueAtFrame(state, stream, /*pre_expression=*/true, value);
  if (value.Held()) {
    value.Get().val.one_d = static_cast<A_FpLong>(number);
    state.BeforeEdit();
    state.error.Chain([&] {
      return state.suites.StreamSuite()->AEGP_SetStreamValue(state.plugin_id, stream.Get(),
                                                             &value.Get());
    });
  }
  value.Release(state.error);
  stream.Release(state.error);
}

// In USER_CHANGED_PARAM the host takes the effect's own corrections through
// the command's parameters, flagged as changed, and makes them undoable
// itself. A mark is only ever set for a value that differs from the control.
void HandOwnParam(PF_ParamDef& param, PF_ParamIndex index, A_long number) {
  if (index == kParamOn) {
    param.u.bd.value = number;
  } else {
    param.u.sd.value = number;
  }
  param.uu.change_flags |= PF_ChangeFlag_CHANGED_VALUE;
}

void CorrectOwnParam(PassState& state, PF_ParamIndex index, A_long number) {
  if (!state.error.Ok()) return;
  PF_ParamDef** params = state.OnUiThread() ? state.ui->params : nullptr;
  if (params != nullptr && params[index] != nullptr) {
    HandOwnParam(*params[index], index, number);
  } else {
    StoreOwnParam(state, index, number);
  }
}

}  // namespace

void WriteBackParam(PassState& state) {
  if (state.effect_changed) CorrectOwnParam(state, kParamEffect, state.effect);
  if (state.index_changed) CorrectOwnParam(state, kParamIndex, state.index);
  if (state.no_changed) CorrectOwnParam(state, kParamKeyNo, state.no);
  if (state.on_changed) CorrectOwnParam(state, kParamOn, 0);
}

}  // namespace tavrelio
