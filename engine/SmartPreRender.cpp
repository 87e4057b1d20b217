// The smart pre-render command: it answers the host's request for the frame
// in the plain way (the input layer over the area asked for). In hosts that
// render on the project itself it also carries the keyframe engine, which
// edits the project while the frame is prepared; hosts that render on a copy
// get the engine on their UI thread instead.
#include <array>
#include <cstring>

#include "engine/PassPhases.h"
#include "engine/PassState.h"
#include "engine/PreRenderRecord.h"
#include "engine/UniteRect.h"
#include "host/HostKind.h"
#include "host/HostRefs.h"
#include "params/ParamIndex.h"
#include "shell/CommandHandlers.h"
#include "shell/GlobalData.h"

namespace tavrelio {

namespace {

// The controls read for the frame, in the order they are asked for.
constexpr std::array kControlParams = {kParamEffect, kParamIndex, kParamKeyNo, kParamType,
                                       kParamOn};

// Checks the controls out at the frame's time, reads their values and checks
// them back in at once: the host wants every checkout balanced, and nothing
// later in the run needs more than the values, which go straight into the
// run's working values.
void ReadControls(const PF_InData& in_data, PassState& state) {
  PassError& error = state.error;
  ParamCheckout effect(in_data), index(in_data), no(in_data), type(in_data), on(in_data);
  const std::array<ParamCheckout*, kControlParams.size()> checkouts = {&effect, &index, &no, &type,
                                                                       &on};
  for (std::size_t i = 0; i < checkouts.size(); ++i) {
    checkouts[i]->Obtain(error, [&](PF_ParamDef* definition) {
      return in_data.inter.checkout_param(in_data.effect_ref, kControlParams[i],
                                          in_data.current_time, in_data.time_step,
                                          in_data.time_scale, definition);
    });
  }
  // Read before the check-in, after which the definitions are no longer valid.
  state.effect = effect.Get().u.sd.value;
  state.index = index.Get().u.sd.value;
  state.no = no.Get().u.sd.value;
  state.type = type.Get().u.pd.value;
  state.on = on.Get().u.bd.value;
  for (auto it = checkouts.rbegin(); it != checkouts.rend(); ++it) (*it)->Release(error);
}

void CheckOutInput(const PF_InData& in_data, const PF_PreRenderExtra& extra,
                   PF_RenderRequest request, PassError& error, PF_CheckoutResult& input) {
  // Keeping the colour of fully transparent pixels is the one thing asked
  // beyond what the host asked of us.
  request.preserve_rgb_of_zero_alpha = 1;
  std::memset(&input, 0, sizeof input);
  error.Chain([&] {
    return extra.cb->checkout_layer(in_data.effect_ref, kParamInputLayer, 0, &request,
                                    in_data.current_time, in_data.time_step, in_data.time_scale,
                                    &input);
  });
}

void FillRecord(const PF_InData& in_data, const PassState& state, PreRenderInfo& record) {
  std::memset(&record, 0, sizeof record);
  record.scale_x = ScaleOf(in_data.downsample_x);
  record.scale_y = ScaleOf(in_data.downsample_y);
  record.effect_index = state.effect;
  record.param_index = state.index;
  record.key_index = state.no;
  record.value_type = state.type;
  record.on = state.on;
}

bool HasPreRenderRecords(const PF_PreRenderExtra* extra) {
  return extra != nullptr && extra->input != nullptr && extra->output != nullptr &&
         extra->cb != nullptr;
}

// Hosts that render on the project itself: the frame's pre-render is where
// the project is edited.
void EditProject(const PF_InData& in_data, PassState& state) {
  state.frame_time = A_Time{in_data.current_time, in_data.time_scale};
  WithOwnEffect(state, [&] { RunPassPhases(state); });
}

// Asks the host to run the idle hooks soon, on the UI thread: the one call
// it allows from any thread. Nothing about it may fail the frame, not even a
// refused suite.
void WakeIdleHook(SuiteCache& suites) {
  try {
    suites.UtilitySuite()->AEGP_CauseIdleRoutinesToBeCalled();
  } catch (const RaisedError&) {
    // The hook still runs at the host's own pace.
  }
}

}  // namespace

PF_Err SmartPreRender(PF_InData* in_data, PF_OutData* /*out_data*/, PF_PreRenderExtra* extra) {
  // Without these records there is nothing to answer with; refuse before
  // any host call rather than crash inside the host.
  const GlobalData* global = GlobalDataOf(in_data->global_data);
  if (!HasPreRenderRecords(extra) || global == nullptr) return PF_Err_BAD_CALLBACK_PARAM;

  const PF_RenderRequest request = extra->input->output_request;
  SuiteCache suites(*in_data);
  PassState state(suites, global->plugin_id, in_data->effect_ref);

  PreRenderInfo* record = MakePreRenderRecord(*in_data, suites, *extra->output);
  if (record == nullptr) return PF_Err_OUT_OF_MEMORY;

  ReadControls(*in_data, state);
  if (!state.error.Ok()) return state.error.Code();

  PF_CheckoutResult input;
  CheckOutInput(*in_data, *extra, request, state.error, input);
  if (!state.error.Ok()) return state.error.Code();

  FillRecord(*in_data, state, *record);

  if (HostRendersOnCopy(*in_data)) {
    // The project here is the host's read-only copy: the transfer belongs to
    // the UI thread, which an armed frame only nudges.
    if (state.Armed()) WakeIdleHook(suites);
  } else {
    EditProject(*in_data, state);
  }

  // The frame covers at least the input, whatever happened to the project.
  UniteRect(input.result_rect, extra->output->result_rect);
  UniteRect(input.max_result_rect, extra->output->max_result_rect);
  return state.error.Code();
}

}  // namespace tavrelio
