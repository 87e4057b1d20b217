// A small smart-render effect that does what every such effect must (one
// slider, its input over the area asked for, a pre-render record with a
// delete function, a render that checks out input then output) and breaks
// one host rule when told to. It shows that the stand-in host catches each
// breach. Test code: the chosen rule and the last value read live in
// file-scope variables, set and read through two extra exports.
#include <cstring>

#include "host/HostCallbacks.h"
#include "host/HostConstants.h"
#include "host/HostSuites.h"
#include "tests/host_rules/BrokenRule.h"

namespace {

using host_rules::BrokenRule;
using host_rules::kAmountValue;

BrokenRule broken = BrokenRule::kNone;
long last_value_read = 0;
// The delete function gets no context; the basic suite of the last pre-render serves it.
SPBasicSuite* basic_suite = nullptr;

constexpr const char* kHandleSuite = "PF Handle Suite";
constexpr int kHandleSuiteVersion = 2;
constexpr PF_ParamIndex kAmount = 1;

const PF_HandleSuite1* AcquireHandles() {
  const void* suite = nullptr;
  if (basic_suite == nullptr ||
      basic_suite->AcquireSuite(kHandleSuite, kHandleSuiteVersion, &suite) != 0) {
    return nullptr;
  }
  return static_cast<const PF_HandleSuite1*>(suite);
}
void ReleaseHandles() { basic_suite->ReleaseSuite(kHandleSuite, kHandleSuiteVersion); }

void DeleteRecord(void* record) {
  if (const PF_HandleSuite1* handles = AcquireHandles()) {
    handles->host_dispose_handle(static_cast<PF_Handle>(record));
    ReleaseHandles();
  }
}

PF_Err ParamsSetup(PF_InData& in_data) {
  PF_ParamDef def{};
  def.param_type = PF_Param_SLIDER;
  std::strcpy(def.name, "Amount");
  def.u.sd.value = def.u.sd.dephault = kAmountValue;
  def.u.sd.valid_max = def.u.sd.slider_max = 100;
  def.uu.id = kAmount;
  return in_data.inter.add_param(in_data.effect_ref, -1, &def);
}

PF_Err ReadAmount(PF_InData& in_data) {
  const auto checkout = [&](PF_ParamDef& def) {
    return in_data.inter.checkout_param(in_data.effect_ref, kAmount, in_data.current_time,
                                        in_data.time_step, in_data.time_scale, &def);
  };
  PF_ParamDef def{};
  switch (broken) {
    case BrokenRule::kLeavesParamCheckedOut:
      return checkout(def);
    case BrokenRule::kChecksInParamNeverCheckedOut:
      return in_data.inter.checkin_param(in_data.effect_ref, &def);
    case BrokenRule::kChecksInParamTwice:
      if (const PF_Err err = checkout(def)) return err;
      in_data.inter.checkin_param(in_data.effect_ref, &def);
      return in_data.inter.checkin_param(in_data.effect_ref, &def);
    case BrokenRule::kChecksOutParamTwice:
      if (const PF_Err err = checkout(def)) return err;
      if (const PF_Err err = checkout(def)) return err;
      return in_data.inter.checkin_param(in_data.effect_ref, &def);
    case BrokenRule::kReadsParamAfterCheckIn: {
      if (const PF_Err err = checkout(def)) return err;
      const PF_Err err = in_data.inter.checkin_param(in_data.effect_ref, &def);
      last_value_read = def.u.sd.value;
      return err;
    }
    default:
      if (const PF_Err err = checkout(def)) return err;
      last_value_read = def.u.sd.value;
      return in_data.inter.checkin_param(in_data.effect_ref, &def);
  }
}

PF_Err PreRender(PF_InData& in_data, PF_PreRenderExtra& extra) {
  basic_suite = in_data.pica_basicP;
  if (const PF_Err err = ReadAmount(in_data)) return err;

  PF_RenderRequest request = extra.input->output_request;
  PF_CheckoutResult input{};
  if (const PF_Err err =
          extra.cb->checkout_layer(in_data.effect_ref, 0, 0, &request, in_data.current_time,
                                   in_data.time_step, in_data.time_scale, &input)) {
    return err;
  }
  extra.output->result_rect = input.result_rect;
  extra.output->max_result_rect = input.max_result_rect;
  if (broken == BrokenRule::kResultBeyondRequest) {
    const PF_LRect& asked = request.rect;
    extra.output->result_rect =
        PF_LRect{asked.left - 10, asked.top - 10, asked.right + 10, asked.bottom + 10};
  }
  if (broken == BrokenRule::kMaxResultFollowsRequest) {
    extra.output->max_result_rect = request.rect;
  }

  const PF_HandleSuite1* handles = AcquireHandles();
  if (handles == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  extra.output->pre_render_data = handles->host_new_handle(sizeof(long));
  extra.output->delete_pre_render_data_func = DeleteRecord;
  ReleaseHandles();
  if (broken == BrokenRule::kReleasesSuiteTwice) ReleaseHandles();
  return PF_Err_NONE;
}

PF_Err Render(PF_InData& in_data, PF_SmartRenderExtra& extra) {
  PF_EffectWorld* input = nullptr;
  PF_EffectWorld* output = nullptr;
  const auto check_out_input = [&](A_long id) {
    return extra.cb->checkout_layer_pixels(in_data.effect_ref, id, &input);
  };
  const auto check_out_output = [&] {
    return extra.cb->checkout_output(in_data.effect_ref, &output);
  };
  switch (broken) {
    case BrokenRule::kChecksOutPixelsTwice:
      check_out_input(0);
      return check_out_input(0);
    case BrokenRule::kChecksOutPixelsNotDeclared:
      return check_out_input(5);
    case BrokenRule::kChecksOutOutputBeforeInput:
      return check_out_output();
    case BrokenRule::kDisposesOwnPreRenderData:
      DeleteRecord(extra.input->pre_render_data);
      break;
    default:
      break;
  }
  if (const PF_Err err = check_out_input(0)) return err;
  return check_out_output();
}

}  // namespace

extern "C" {

void SelectBrokenRule(int rule) { broken = static_cast<BrokenRule>(rule); }
long LastValueRead() { return last_value_read; }

PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* /*out_data*/,
                      PF_ParamDef* /*params*/[], PF_LayerDef* /*output*/, void* extra) {
  switch (cmd) {
    case PF_Cmd_PARAMS_SETUP:
      return ParamsSetup(*in_data);
    case PF_Cmd_SMART_PRE_RENDER:
      return PreRender(*in_data, *static_cast<PF_PreRenderExtra*>(extra));
    case PF_Cmd_SMART_RENDER:
      return Render(*in_data, *static_cast<PF_SmartRenderExtra*>(extra));
    default:
      return PF_Err_NONE;
  }
}

}  // extern "C"
