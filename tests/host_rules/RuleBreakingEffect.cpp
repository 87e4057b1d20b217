// A small smart-render effect that does what every such effect must (one
// slider, its input over the area asked for, a pre-render record with a
// delete function, a render that checks out input then output) and breaks
// one host rule when told to. It shows that the stand-in host catches each
// breach. It also keeps the rules of hosts that render on a copy: a second
// slider follows the first when the user changes it, and an idle hook adds
// one to the first in an undo group. Test code: the chosen rule, the chosen
// pre-render call and what the effect saw live in file-scope variables, set
// and read through extra exports.
#include <cstring>

#include "host/HostCallbacks.h"
#include "host/HostConstants.h"
#include "host/HostSuites.h"
#include "tests/host_rules/BrokenRule.h"

namespace {

using host_rules::BrokenRule;
using host_rules::kAmount;
using host_rules::kAmountValue;
using host_rules::kTwice;
using host_rules::RenderCall;

// The rule the effect breaks, set through SelectBrokenRule and kept at file scope, so it lasts
// across commands and across tests loaded in the same process until set again. Every broken-rule
// branch below tests this one value.
BrokenRule broken = BrokenRule::kNone;
// Picks which call MakeChosenCall makes; it matters only while the broken rule is
// kCallsUiOnlyInPreRender.
RenderCall render_call = RenderCall::kSetStreamValue;
// What ReadAmount last copied out of the Amount definition, exported through LastValueRead.
// Branches that read nothing leave the previous value in place.
long last_value_read = 0;
// The error code the chosen call answered, exported through LastCallResult so a test can compare
// it with the code the host's render thread should give.
A_Err last_call_result = 0;
// The delete function and the idle hook get no context; the basic suite of
// the last command serves them.
SPBasicSuite* basic_suite = nullptr;
// Stays zero until AEGP_RegisterWithAEGP in GlobalSetup fills it; every AEGP call here passes it,
// the idle hook registration included.
AEGP_PluginID plugin_id = 0;

// AcquireHandles and ReleaseHandles use this one name and version pair, so each acquire is matched
// by a release the host can count.
constexpr const char* kHandleSuite = "PF Handle Suite";
constexpr int kHandleSuiteVersion = 2;

// A suite acquired for a scope, released at its end unless kept on purpose.
template <class Suite>
class Held {
 public:
  // Acquires only once a basic suite has been stored. Without one, or when the host refuses,
  // suite_ stays null and operator bool answers false.
  Held(const char* name, int version) : name_(name), version_(version) {
    const void* table = nullptr;
    if (basic_suite != nullptr && basic_suite->AcquireSuite(name, version, &table) == 0) {
      suite_ = static_cast<const Suite*>(table);
    }
  }
  // Releases only a suite that was acquired, so a refused acquire is never released. Keep skips
  // the release, which is how the idle hook returns still holding a suite.
  ~Held() {
    if (suite_ != nullptr && !kept_) basic_suite->ReleaseSuite(name_, version_);
  }
  // A copy would release the same suite a second time in its own destructor.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  // Does not check suite_; callers test operator bool before the first use.
  const Suite* operator->() const { return suite_; }
  explicit operator bool() const { return suite_ != nullptr; }
  void Keep() { kept_ = true; }

 private:
  const char* name_;
  int version_;
  const Suite* suite_ = nullptr;
  bool kept_ = false;
};

// Declared early because GlobalSetup registers it before its definition.
A_Err IdleHook(AEGP_GlobalRefcon plugin_refcon, AEGP_IdleRefcon refcon, A_long* max_sleep);

// Returns null without touching the host's counts when the acquire fails, so callers release only
// after a non-null result.
const PF_HandleSuite1* AcquireHandles() {
  const void* suite = nullptr;
  if (basic_suite == nullptr ||
      basic_suite->AcquireSuite(kHandleSuite, kHandleSuiteVersion, &suite) != 0) {
    return nullptr;
  }
  return static_cast<const PF_HandleSuite1*>(suite);
}
// Must follow exactly one successful AcquireHandles; PreRender calls it twice on purpose under
// kReleasesSuiteTwice.
void ReleaseHandles() { basic_suite->ReleaseSuite(kHandleSuite, kHandleSuiteVersion); }

// The delete function of the pre-render record. It receives only the record, so it reaches the
// handle suite through the basic suite stored by the last command. If the suite cannot be
// acquired, the handle is not disposed.
void DeleteRecord(void* record) {
  if (const PF_HandleSuite1* handles = AcquireHandles()) {
    handles->host_dispose_handle(static_cast<PF_Handle>(record));
    ReleaseHandles();
  }
}

PF_Err GlobalSetup(PF_InData& in_data, PF_OutData* out_data) {
  // Stored before anything else, because Held and AcquireHandles both read it.
  basic_suite = in_data.pica_basicP;
  // Asks the host for UPDATE_PARAMS_UI commands; a null out_data skips the flag but not the
  // registration.
  if (out_data != nullptr) out_data->out_flags = PF_OutFlag_SEND_UPDATE_PARAMS_UI;
  // Both suites are released by their destructors on every return below.
  Held<AEGP_UtilitySuite3> utility("AEGP Utility Suite", 7);
  Held<AEGP_RegisterSuite5> registry("AEGP Register Suite", 6);
  if (!utility || !registry) return PF_Err_BAD_CALLBACK_PARAM;
  // A registration error is returned as it is, and plugin_id then stays zero.
  if (const A_Err err = utility->AEGP_RegisterWithAEGP(nullptr, "Rule breaker", &plugin_id)) {
    return err;
  }
  // The refcon is null: IdleHook ignores both refcons and works only from file-scope state.
  return registry->AEGP_RegisterIdleHook(plugin_id, IdleHook, nullptr);
}

// Both sliders start and default to kAmountValue with a maximum of 1000. Index -1 appends, so the
// order of the AddSlider calls sets the parameter order.
PF_Err AddSlider(PF_InData& in_data, const char* name, PF_ParamIndex id, PF_ParamFlags flags) {
  PF_ParamDef def{};
  def.param_type = PF_Param_SLIDER;
  std::strcpy(def.name, name);
  def.flags = flags;
  def.u.sd.value = def.u.sd.dephault = kAmountValue;
  def.u.sd.valid_max = def.u.sd.slider_max = 1000;
  def.uu.id = id;
  return in_data.inter.add_param(in_data.effect_ref, -1, &def);
}

PF_Err ParamsSetup(PF_InData& in_data) {
  // Only Amount is supervised, so only a change to Amount brings USER_CHANGED_PARAM; a change to
  // Twice brings UPDATE_PARAMS_UI alone.
  if (const PF_Err err = AddSlider(in_data, "Amount", kAmount, PF_ParamFlag_SUPERVISE)) return err;
  return AddSlider(in_data, "Twice", kTwice, 0);
}

// Twice follows Amount; the host applies what is marked CHANGED_VALUE.
PF_Err UserChangedParam(PF_ParamDef* params[], const PF_UserChangedParamExtra& extra) {
  // kAmount and kTwice serve both as parameter ids and as indexes into params.
  if (extra.param_index != kAmount) return PF_Err_NONE;
  // For example, Amount 12 marks Twice as 24. The host applies the value because of the flag set
  // next.
  params[kTwice]->u.sd.value = params[kAmount]->u.sd.value * 2;
  params[kTwice]->uu.change_flags = PF_ChangeFlag_CHANGED_VALUE;
  return PF_Err_NONE;
}

PF_Err UpdateParamsUi(PF_ParamDef* params[]) {
  // Marks Twice with 99 in a command where the host ignores CHANGED_VALUE, so the host reports it
  // and Twice keeps its doubled value.
  if (broken == BrokenRule::kSetsChangedValueInUpdateParamsUi) {
    params[kTwice]->u.sd.value = 99;
    params[kTwice]->uu.change_flags = PF_ChangeFlag_CHANGED_VALUE;
  }
  return PF_Err_NONE;
}

// The chosen call on the effect's own Amount stream, from the pre-render.
// Its result is kept; the references are then given back.
void MakeChosenCall(PF_InData& in_data) {
  // All six suites are held for the whole call. If any is missing, the function returns before any
  // call and last_call_result keeps its old value.
  Held<AEGP_PFInterfaceSuite1> pf("AEGP PF Interface Suite", 1);
  Held<AEGP_StreamSuite2> streams("AEGP Stream Suite", 7);
  Held<AEGP_EffectSuite3> effects("AEGP Effect Suite", 3);
  Held<AEGP_UtilitySuite3> utility("AEGP Utility Suite", 7);
  Held<AEGP_KeyframeSuite3> keys("AEGP Keyframe Suite", 3);
  Held<AEGP_DynamicStreamSuite2> dynamic("AEGP Dynamic Stream Suite", 2);
  if (!pf || !streams || !effects || !utility || !keys || !dynamic) return;
  AEGP_EffectRefH effect = nullptr;
  AEGP_StreamRefH stream = nullptr;
  if (pf->AEGP_GetNewEffectForEffect(plugin_id, in_data.effect_ref, &effect) != 0) return;
  // The effect reference is given back before returning, so a failed stream lookup leaves nothing
  // held.
  if (streams->AEGP_GetNewEffectStreamByIndex(plugin_id, effect, kAmount, &stream) != 0) {
    effects->AEGP_DisposeEffect(effect);
    return;
  }
  // One above the slider's start value, so a write that got through would show in the stream.
  AEGP_StreamValue value{};
  value.streamH = stream;
  value.val.one_d = kAmountValue + 1;
  A_char name[AEGP_MAX_STREAM_NAME_SIZE] = {};
  // Set only when the chosen call is itself a dispose that succeeded. The cleanup at the end then
  // skips that reference instead of disposing it twice.
  bool stream_given_back = false;
  bool effect_given_back = false;
  switch (render_call) {
    case RenderCall::kSetStreamValue:
      last_call_result = streams->AEGP_SetStreamValue(plugin_id, stream, &value);
      break;
    case RenderCall::kSetKeyframeValue:
      last_call_result = keys->AEGP_SetKeyframeValue(stream, 0, &value);
      break;
    case RenderCall::kSetDynamicStreamFlag:
      last_call_result =
          dynamic->AEGP_SetDynamicStreamFlag(stream, AEGP_DynStreamFlag_HIDDEN, 0, 1);
      break;
    case RenderCall::kStartUndoGroup:
      // Only the start's answer is kept; the end follows so that no group stays open where the
      // start succeeded.
      last_call_result = utility->AEGP_StartUndoGroup("Rule breaker");
      utility->AEGP_EndUndoGroup();
      break;
    case RenderCall::kEndUndoGroup:
      utility->AEGP_StartUndoGroup("Rule breaker");
      // Here the start's answer is dropped and the end's answer is kept.
      last_call_result = utility->AEGP_EndUndoGroup();
      break;
    case RenderCall::kGetStreamName:
      last_call_result = streams->AEGP_GetStreamName(stream, 0, name);
      break;
    case RenderCall::kSetExpression:
      last_call_result = streams->AEGP_SetExpression(plugin_id, stream, "time");
      break;
    case RenderCall::kDisposeStream:
      last_call_result = streams->AEGP_DisposeStream(stream);
      stream_given_back = last_call_result == 0;
      break;
    case RenderCall::kDisposeEffect:
      last_call_result = effects->AEGP_DisposeEffect(effect);
      effect_given_back = last_call_result == 0;
      break;
  }
  // Gives back whatever the chosen call did not give back, refused dispose calls included.
  if (!stream_given_back) streams->AEGP_DisposeStream(stream);
  if (!effect_given_back) effects->AEGP_DisposeEffect(effect);
}

// Finds the effect through the project, as an idle hook must (it has no
// effect_ref), and adds one to its Amount. Nothing to do without a composition.
A_Err AddOneToAmount() {
  // Six suites held for the whole walk and released on every return.
  Held<AEGP_ProjSuite6> projects("AEGP Proj Suite", 8);
  Held<AEGP_ItemSuite9> items("AEGP Item Suite", 13);
  Held<AEGP_CompSuite11> comps("AEGP Comp Suite", 11);
  Held<AEGP_LayerSuite8> layers("AEGP Layer Suite", 11);
  Held<AEGP_EffectSuite3> effects("AEGP Effect Suite", 3);
  Held<AEGP_StreamSuite2> streams("AEGP Stream Suite", 7);
  if (!projects || !items || !comps || !layers || !effects || !streams) {
    return PF_Err_BAD_CALLBACK_PARAM;
  }
  AEGP_ProjectH project = nullptr;
  AEGP_ItemH item = nullptr;
  AEGP_ItemType type = 0;
  AEGP_CompH comp = nullptr;
  AEGP_LayerH first = nullptr;
  AEGP_LayerIDVal layer_id = 0;
  AEGP_LayerH layer = nullptr;
  // Each step runs only while err is still zero. The first failure skips the remaining lookups but
  // still reaches the disposals below.
  A_Err err = projects->AEGP_GetProjectByIndex(0, &project);
  if (!err) err = items->AEGP_GetFirstProjItem(project, &item);
  // With the composition gone the project lists no first item: this returns zero without editing,
  // and the open undo group records no edit.
  if (!err && item == nullptr) return 0;
  if (!err) err = items->AEGP_GetItemType(item, &type);
  // A first item that is not a composition is likewise left alone.
  if (!err && type != AEGP_ItemType_COMP) return 0;
  if (!err) err = comps->AEGP_GetCompFromItem(item, &comp);
  // The first layer is looked up again by its id, taking the path from the project to the layer
  // that an idle hook has to follow.
  if (!err) err = layers->AEGP_GetCompLayerByIndex(comp, 0, &first);
  if (!err) err = layers->AEGP_GetLayerID(first, &layer_id);
  if (!err) err = layers->AEGP_GetLayerFromLayerID(comp, layer_id, &layer);
  AEGP_EffectRefH effect = nullptr;
  if (!err) err = effects->AEGP_GetLayerEffectByIndex(plugin_id, layer, 0, &effect);
  AEGP_StreamRefH stream = nullptr;
  if (!err) err = streams->AEGP_GetNewEffectStreamByIndex(plugin_id, effect, kAmount, &stream);
  AEGP_StreamValue value{};
  // Reads at 0 s in layer time, in a scale of 24.
  const A_Time start{0, 24};
  if (!err) {
    err = streams->AEGP_GetNewStreamValue(plugin_id, stream, AEGP_LTimeMode_LayerTime, &start, 1,
                                          &value);
    if (!err) {
      // Adds one, so a slider at kAmountValue ends at kAmountValue + 1.
      value.val.one_d += 1;
      err = streams->AEGP_SetStreamValue(plugin_id, stream, &value);
      // The read value is disposed whether the write succeeded or not.
      streams->AEGP_DisposeStreamValue(&value);
    }
  }
  // Under kHookKeepsStream the stream reference is kept, so the host finds one reference still
  // held when the hook returns.
  if (stream != nullptr && broken != BrokenRule::kHookKeepsStream) {
    streams->AEGP_DisposeStream(stream);
  }
  if (effect != nullptr) effects->AEGP_DisposeEffect(effect);
  return err;
}

// The steps run in a set order: acquire the utility suite, open the named group, edit, close. Each
// idle rule breaks exactly one of these steps.
A_Err IdleHook(AEGP_GlobalRefcon /*plugin_refcon*/, AEGP_IdleRefcon /*refcon*/, A_long* max_sleep) {
  // Asks to be called sooner than the host's default, to show the wait comes back.
  *max_sleep = 5;
  Held<AEGP_UtilitySuite3> utility("AEGP Utility Suite", 7);
  if (!utility) return PF_Err_BAD_CALLBACK_PARAM;
  if (broken == BrokenRule::kHookKeepsSuite) utility.Keep();
  // Ends a group that was never started and returns that answer without editing.
  if (broken == BrokenRule::kHookEndsUndoGroupNeverStarted) return utility->AEGP_EndUndoGroup();
  const char* name = broken == BrokenRule::kHookNamesNoUndoGroup ? "" : host_rules::kHookUndoName;
  // If the host refuses to open the group, the hook returns without editing.
  if (const A_Err err = utility->AEGP_StartUndoGroup(name)) return err;
  // The answer is ignored, and only one end follows, so the outer group is the one reported.
  if (broken == BrokenRule::kHookNestsUndoGroups) utility->AEGP_StartUndoGroup("inner");
  const A_Err err = AddOneToAmount();
  // Closes the group even when the edit failed, unless the chosen rule leaves it open.
  if (broken != BrokenRule::kHookLeavesUndoGroupOpen) utility->AEGP_EndUndoGroup();
  return err;
}

PF_Err ReadAmount(PF_InData& in_data) {
  // Checks out Amount at the time, step and scale of the current command into the caller's
  // definition.
  const auto checkout = [&](PF_ParamDef& def) {
    return in_data.inter.checkout_param(in_data.effect_ref, kAmount, in_data.current_time,
                                        in_data.time_step, in_data.time_scale, &def);
  };
  PF_ParamDef def{};
  switch (broken) {
    case BrokenRule::kLeavesParamCheckedOut:
      // Returns with the parameter still checked out, for the host to find at the end of
      // SMART_PRE_RENDER.
      return checkout(def);
    case BrokenRule::kChecksInParamNeverCheckedOut:
      // Checks in a zeroed definition that was never checked out.
      return in_data.inter.checkin_param(in_data.effect_ref, &def);
    case BrokenRule::kChecksInParamTwice:
      if (const PF_Err err = checkout(def)) return err;
      in_data.inter.checkin_param(in_data.effect_ref, &def);
      // The answer to the first check-in is dropped; the second one's is returned.
      return in_data.inter.checkin_param(in_data.effect_ref, &def);
    case BrokenRule::kChecksOutParamTwice:
      if (const PF_Err err = checkout(def)) return err;
      // Checks out again into the same definition while it still holds the parameter.
      if (const PF_Err err = checkout(def)) return err;
      return in_data.inter.checkin_param(in_data.effect_ref, &def);
    case BrokenRule::kReadsParamAfterCheckIn: {
      if (const PF_Err err = checkout(def)) return err;
      const PF_Err err = in_data.inter.checkin_param(in_data.effect_ref, &def);
      // Reads after the check-in, when the host has already overwritten the definition, so the
      // value cannot be kAmountValue.
      last_value_read = def.u.sd.value;
      return err;
    }
    default:
      if (const PF_Err err = checkout(def)) return err;
      // Reads before the check-in, the only order that gives the test kAmountValue.
      last_value_read = def.u.sd.value;
      return in_data.inter.checkin_param(in_data.effect_ref, &def);
  }
}

PF_Err PreRender(PF_InData& in_data, PF_PreRenderExtra& extra) {
  // Refreshed on each pre-render for DeleteRecord and for the suites acquired below.
  basic_suite = in_data.pica_basicP;
  // A parameter error ends the pre-render before any input is checked out. A branch that breaks a
  // rule without an error code goes on.
  if (const PF_Err err = ReadAmount(in_data)) return err;
  if (broken == BrokenRule::kCallsUiOnlyInPreRender) MakeChosenCall(in_data);

  // Input checkout id 0 is the only one declared; Render checks it out, so checkout id 5 is one
  // the pre-render never declared.
  PF_RenderRequest request = extra.input->output_request;
  PF_CheckoutResult input{};
  if (const PF_Err err =
          extra.cb->checkout_layer(in_data.effect_ref, 0, 0, &request, in_data.current_time,
                                   in_data.time_step, in_data.time_scale, &input)) {
    return err;
  }
  extra.output->result_rect = input.result_rect;
  extra.output->max_result_rect = input.max_result_rect;
  // Grows the request by 10 on every side, for example {0, 0, 64, 48} to {-10, -10, 74, 58}.
  if (broken == BrokenRule::kResultBeyondRequest) {
    const PF_LRect& asked = request.rect;
    extra.output->result_rect =
        PF_LRect{asked.left - 10, asked.top - 10, asked.right + 10, asked.bottom + 10};
  }
  if (broken == BrokenRule::kMaxResultFollowsRequest) {
    // Makes max_result_rect follow the request, so it changes only when two frames ask for
    // different areas.
    extra.output->max_result_rect = request.rect;
  }

  const PF_HandleSuite1* handles = AcquireHandles();
  if (handles == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  // The record is a host handle the size of a long, freed later by the host through DeleteRecord.
  extra.output->pre_render_data = handles->host_new_handle(sizeof(long));
  extra.output->delete_pre_render_data_func = DeleteRecord;
  ReleaseHandles();
  // A second release of the suite acquired once above.
  if (broken == BrokenRule::kReleasesSuiteTwice) ReleaseHandles();
  return PF_Err_NONE;
}

PF_Err Render(PF_InData& in_data, PF_SmartRenderExtra& extra) {
  PF_EffectWorld* input = nullptr;
  PF_EffectWorld* output = nullptr;
  // Each checkout writes the input or output pointer; the rule branches below keep or drop the
  // answers.
  const auto check_out_input = [&](A_long id) {
    return extra.cb->checkout_layer_pixels(in_data.effect_ref, id, &input);
  };
  const auto check_out_output = [&] {
    return extra.cb->checkout_output(in_data.effect_ref, &output);
  };
  switch (broken) {
    case BrokenRule::kChecksOutPixelsTwice:
      // The first checkout's answer is dropped; the repeated checkout of id 0 is the breach.
      check_out_input(0);
      return check_out_input(0);
    case BrokenRule::kChecksOutPixelsNotDeclared:
      return check_out_input(5);
    case BrokenRule::kChecksOutOutputBeforeInput:
      // Checks out the output and returns before any input is checked out.
      return check_out_output();
    case BrokenRule::kDisposesOwnPreRenderData:
      // Disposes the record the host owns, then goes on with the usual input and then output
      // checkouts.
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

// The int is cast without a range check; tests pass enum values cast to int.
void SelectBrokenRule(int rule) { broken = static_cast<BrokenRule>(rule); }
void SelectRenderCall(int call) { render_call = static_cast<RenderCall>(call); }
long LastValueRead() { return last_value_read; }
long LastCallResult() { return last_call_result; }

// Each command's extra is cast to that command's record; any command not listed gets PF_Err_NONE.
PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                      PF_LayerDef* /*output*/, void* extra) {
  switch (cmd) {
    case PF_Cmd_GLOBAL_SETUP:
      return GlobalSetup(*in_data, out_data);
    case PF_Cmd_PARAMS_SETUP:
      return ParamsSetup(*in_data);
    case PF_Cmd_USER_CHANGED_PARAM:
      return UserChangedParam(params, *static_cast<PF_UserChangedParamExtra*>(extra));
    case PF_Cmd_UPDATE_PARAMS_UI:
      return UpdateParamsUi(params);
    case PF_Cmd_SMART_PRE_RENDER:
      return PreRender(*in_data, *static_cast<PF_PreRenderExtra*>(extra));
    case PF_Cmd_SMART_RENDER:
      return Render(*in_data, *static_cast<PF_SmartRenderExtra*>(extra));
    default:
      return PF_Err_NONE;
  }
}

}  // extern "C"
