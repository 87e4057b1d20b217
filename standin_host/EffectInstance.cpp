#include "standin_host/EffectInstance.h"

#include <cmath>
#include <cstring>

#include "host/HostConstants.h"
#include "resources/EffectIdentity.h"
#include "standin_host/CompTime.h"
#include "standin_host/Rects.h"
#include "standin_host/RenderCallbacks.h"

namespace standin {

namespace {

const char* CommandName(PF_Cmd cmd) {
  switch (cmd) {
    case 0:
      return "ABOUT";
    case 1:
      return "GLOBAL_SETUP";
    case 3:
      return "GLOBAL_SETDOWN";
    case 4:
      return "PARAMS_SETUP";
    case 5:
      return "SEQUENCE_SETUP";
    case 6:
      return "SEQUENCE_RESETUP";
    case 8:
      return "SEQUENCE_SETDOWN";
    case 11:
      return "RENDER";
    case 13:
      return "USER_CHANGED_PARAM";
    case 14:
      return "UPDATE_PARAMS_UI";
    case 17:
      return "COMPLETELY_GENERAL";
    case 23:
      return "SMART_PRE_RENDER";
    case 24:
      return "SMART_RENDER";
    default:
      return "OTHER";
  }
}

double FromFixed(PF_Fixed value) { return static_cast<double>(value) / 65536.0; }

StreamKind KindOf(PF_ParamType type) {
  switch (type) {
    case PF_Param_SLIDER:
      return StreamKind::Slider;
    case PF_Param_FLOAT_SLIDER:
      return StreamKind::FloatSlider;
    case PF_Param_ANGLE:
      return StreamKind::Angle;
    case PF_Param_CHECKBOX:
      return StreamKind::Checkbox;
    case PF_Param_COLOR:
      return StreamKind::Color;
    case PF_Param_POINT:
      return StreamKind::Point;
    case PF_Param_POPUP:
      return StreamKind::Popup;
    default:
      return StreamKind::Layer;
  }
}

StreamNumbers DefaultOf(const PF_ParamDef& def) {
  switch (def.param_type) {
    case PF_Param_SLIDER:
      return {static_cast<double>(def.u.sd.dephault)};
    case PF_Param_POPUP:
      return {static_cast<double>(def.u.pd.dephault)};
    case PF_Param_CHECKBOX:
      return {def.u.bd.dephault != 0 ? 1.0 : 0.0};
    case PF_Param_FLOAT_SLIDER:
      return {static_cast<double>(def.u.fs_d.dephault)};
    case PF_Param_ANGLE:
      return {FromFixed(def.u.ad.dephault)};
    case PF_Param_COLOR: {
      const PF_Pixel p = def.u.cd.dephault;
      return {p.alpha / 255.0, p.red / 255.0, p.green / 255.0, p.blue / 255.0};
    }
    case PF_Param_POINT:
      return {FromFixed(def.u.td.x_dephault), FromFixed(def.u.td.y_dephault)};
    default:
      return {};
  }
}

// --- PF_InteractCallbacks ---

PF_Err AddParam(PF_ProgPtr effect_ref, PF_ParamIndex index, PF_ParamDefPtr def) {
  return GatedCall("add_param", ArgText(effect_ref, index, def != nullptr ? def->name : "null"),
                   [&]() -> PF_Err {
                     EffectInstance* instance = EffectInstance::FromEffectRef(effect_ref);
                     if (instance == nullptr || def == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
                     ++instance->add_param_calls;
                     if (instance->refuse_add_param &&
                         instance->refuse_add_param->first == instance->add_param_calls) {
                       return instance->refuse_add_param->second;
                     }
                     ParamRegistration registration;
                     registration.definition = *def;
                     registration.name.assign(def->name, strnlen(def->name, sizeof def->name));
                     registration.index_argument = index;
                     if (def->param_type == PF_Param_CHECKBOX && def->u.bd.u.nameptr != nullptr) {
                       registration.label = def->u.bd.u.nameptr;
                     }
                     if (def->param_type == PF_Param_POPUP && def->u.pd.u.namesptr != nullptr) {
                       registration.items = def->u.pd.u.namesptr;
                     }
                     Stream stream = MakeStream(registration.name, KindOf(def->param_type),
                                                (def->flags & PF_ParamFlag_CANNOT_TIME_VARY) == 0);
                     stream.value = DefaultOf(*def);
                     stream.registration = std::move(registration);
                     instance->AsEffect().streams.push_back(std::move(stream));
                     return PF_Err_NONE;
                   });
}

PF_Err CheckoutParam(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long what_time, A_long time_step,
                     A_u_long time_scale, PF_ParamDef* param) {
  return GatedCall(
      "checkout_param", ArgText(index, what_time, time_step, time_scale), [&]() -> PF_Err {
        EffectInstance* instance = EffectInstance::FromEffectRef(effect_ref);
        if (instance == nullptr || param == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
        const auto& streams = instance->AsEffect().streams;
        if (index < 0 || static_cast<std::size_t>(index) >= streams.size()) {
          return PF_Err_INVALID_INDEX;
        }
        const double seconds = time_scale == 0 ? 0.0 : static_cast<double>(what_time) / time_scale;
        *param = ParamDefAt(streams[static_cast<std::size_t>(index)], seconds);
        instance->param_checkouts.CheckedOut(param, index);
        return PF_Err_NONE;
      });
}

PF_Err CheckinParam(PF_ProgPtr effect_ref, PF_ParamDef* param) {
  EffectInstance* instance = EffectInstance::FromEffectRef(effect_ref);
  // Taken back before the answer: a check-in the host answers with an error
  // has still handed the definition back, and the effect can do no more.
  std::optional<PF_ParamIndex> index;
  if (instance != nullptr && param != nullptr) index = instance->param_checkouts.CheckIn(param);
  return GatedCall("checkin_param", index ? ArgText(*index) : ArgText("unknown"),
                   [&]() -> PF_Err { return index ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM; });
}

// --- PF_PreRenderCallbacks ---

PF_Err CheckoutLayer(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long checkout_id,
                     const PF_RenderRequest* req, A_long what_time, A_long time_step,
                     A_u_long time_scale, PF_CheckoutResult* result) {
  return GatedCall("checkout_layer", ArgText(index, checkout_id, what_time, time_step, time_scale),
                   [&]() -> PF_Err {
                     EffectInstance* instance = EffectInstance::FromEffectRef(effect_ref);
                     if (instance == nullptr || req == nullptr || result == nullptr || index != 0) {
                       return PF_Err_BAD_CALLBACK_PARAM;
                     }
                     instance->last_pre_render.layer_requests.push_back(*req);
                     instance->last_pre_render.checkout_ids.push_back(checkout_id);
                     // The input offers what it has within the area asked for.
                     result->result_rect = Intersection(req->rect, instance->input_result_rect);
                     result->max_result_rect = instance->input_max_result_rect;
                     result->par = PF_RationalScale{1, 1};
                     return PF_Err_NONE;
                   });
}

}  // namespace

EffectInstance::EffectInstance(StandInHost& host, const PluginLibrary& plugin, std::string name,
                               std::size_t position)
    : param_checkouts(host.Violations()),
      pre_render_rect_rules(host.Violations()),
      host_(host),
      plugin_(plugin) {
  Effect& effect = host_.TheProject().AddEffect(std::move(name), position);
  effect.is_plugin_instance = true;
  effect.match_name = tavrelio::kEffectMatchName;
  effect_id_ = effect.id;
  host_.instances[effect_id_] = this;
}

EffectInstance::~EffectInstance() { host_.instances.erase(effect_id_); }

EffectInstance* EffectInstance::FromEffectRef(PF_ProgPtr effect_ref) {
  return reinterpret_cast<EffectInstance*>(effect_ref);
}

Effect& EffectInstance::AsEffect() {
  Effect* effect = host_.TheProject().FindEffect(effect_id_);
  if (effect == nullptr) throw std::logic_error("the plug-in's effect is no longer in the project");
  return *effect;
}

StreamNumbers EffectInstance::ParamValue(PF_ParamIndex index) const {
  const Effect* effect = host_.TheProject().FindEffect(effect_id_);
  return effect->streams.at(static_cast<std::size_t>(index)).PreExpressionValueAt(clock.Seconds());
}

void EffectInstance::SetParam(PF_ParamIndex index, StreamNumbers value) {
  Stream& stream = AsEffect().streams.at(static_cast<std::size_t>(index));
  stream.keyframes.clear();
  stream.value = value;
}

void EffectInstance::FillInData(const FrameClock& at) {
  static PF_InteractCallbacks interact = [] {
    PF_InteractCallbacks callbacks{};
    callbacks.checkout_param = CheckoutParam;
    callbacks.checkin_param = CheckinParam;
    callbacks.add_param = AddParam;
    return callbacks;
  }();
  in_data = PF_InData{};
  in_data.inter = interact;
  in_data.utils = host_.UtilCallbacks();
  in_data.effect_ref = EffectRef();
  in_data.version = host_.Threads().VersionFor(plugin_.VariantBits());
  in_data.num_params = static_cast<A_long>(AsEffect().streams.size());
  in_data.current_time = at.time;
  in_data.time_step = at.step;
  in_data.time_scale = at.scale;
  in_data.width = output_request_rect.right - output_request_rect.left;
  in_data.height = output_request_rect.bottom - output_request_rect.top;
  in_data.extent_hint = output_request_rect;
  in_data.downsample_x = PF_RationalScale{1, 1};
  in_data.downsample_y = PF_RationalScale{1, 1};
  in_data.pixel_aspect_ratio = PF_RationalScale{1, 1};
  in_data.global_data = global_data;
  in_data.sequence_data = sequence_data;
  in_data.pica_basicP = host_.BasicSuite();
}

void EffectInstance::FillParams(const FrameClock& at) {
  const auto& streams = AsEffect().streams;
  param_values_.clear();
  for (const Stream& stream : streams) {
    param_values_.push_back(ParamDefAt(stream, at.Seconds()));
    // The field held the parameter's id at registration; in a command it
    // carries what the plug-in changed, and starts empty.
    param_values_.back().uu.change_flags = 0;
  }
  param_pointers_.clear();
  for (auto& value : param_values_) param_pointers_.push_back(&value);
}

void EffectInstance::TakeHandlesBack(PF_Cmd cmd, PF_Err err) {
  switch (cmd) {
    case 1:
      if (err == PF_Err_NONE) {
        global_data = out_data.global_data;
        announced_out_flags = out_data.out_flags;
      }
      break;
    case 3:
      global_data = nullptr;
      break;
    case 5:
    case 6:
    case 13:
    case 14:
      sequence_data = out_data.sequence_data;
      break;
    case 8:
      sequence_data = nullptr;
      break;
    default:
      break;
  }
}

PF_Err EffectInstance::Send(PF_Cmd cmd, void* extra) { return SendAt(cmd, extra, clock); }

PF_Err EffectInstance::SendAt(PF_Cmd cmd, void* extra, const FrameClock& at) {
  const char* name = CommandName(cmd);
  // A command may be sent from inside another (an effect called from a host
  // call); the outer one goes on afterwards.
  const std::string outer_command = host_.current_command;
  const std::size_t outer_log_command = host_.Log().CurrentCommand();
  host_.Log().BeginCommand(name);
  host_.current_command = name;
  host_.Undo().BeginActivity(name);
  FillInData(at);
  out_data = PF_OutData{};
  // The host hands the current sequence data in both records.
  out_data.sequence_data = sequence_data;
  FillParams(at);
  if (before_command) before_command(in_data, out_data);
  host_.current_out_data = &out_data;
  PF_Err err = PF_Err_NONE;
  {
    const ThreadScope thread(host_.Threads(), host_.Threads().ThreadOf(cmd));
    ++commands_running_;
    err = plugin_.EntryPoint()(cmd, &in_data, without_out_data ? nullptr : &out_data,
                               param_pointers_.data(), nullptr, extra);
    --commands_running_;
  }
  host_.current_out_data = nullptr;
  param_checkouts.EndCommand(name);
  host_.Undo().EndActivity();
  if (cmd != PF_Cmd_USER_CHANGED_PARAM) ReportIgnoredValueChanges(name);
  TakeHandlesBack(cmd, err);
  host_.current_command = outer_command;
  if (!outer_command.empty()) host_.Log().Resume(outer_log_command);
  return err;
}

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
  // The frame's duration, in the new scale.
  if (clock.scale != 0 && at.scale != clock.scale) {
    at.step = std::max<A_long>(
        1, static_cast<A_long>(static_cast<double>(clock.step) * at.scale / clock.scale));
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

PF_Err EffectInstance::ChangeParam(PF_ParamIndex index, StreamNumbers value) {
  const FrameClock at = UiClock();
  if (host_.Kind() == HostKind::Modern) {
    // The user changes the value at the time shown: a keyframed control gets
    // a keyframe there.
    SetStreamValueAt(AsEffect().streams.at(static_cast<std::size_t>(index)), at.Seconds(), value);
  } else {
    SetParam(index, value);
  }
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

PF_Err EffectInstance::Apply() {
  PF_Err err = GlobalSetup();
  if (err == PF_Err_NONE) err = ParamsSetup();
  if (err == PF_Err_NONE) err = SequenceSetup();
  return err;
}

void EffectInstance::DeletePendingRecord() {
  // Only the host's call of the delete function may dispose of the record.
  host_.Handles().SetHostOwned(static_cast<PF_Handle>(pending.pre_render_data), false);
  if (pending.delete_func != nullptr) pending.delete_func(pending.pre_render_data);
  pending = PendingRender{};
}

PF_Err EffectInstance::PreRender() {
  // The host deletes a record whose frame was never rendered.
  DeletePendingRecord();
  last_pre_render = PreRenderExchange{};
  PF_PreRenderInput input{};
  input.output_request.rect = output_request_rect;
  input.output_request.channel_mask = 15;
  input.bitdepth = 8;
  PF_PreRenderOutput output = pre_render_output_preset;
  PF_PreRenderCallbacks callbacks{};
  callbacks.checkout_layer = CheckoutLayer;
  PF_PreRenderExtra extra{&input, &output, &callbacks};
  host_.rendering = true;
  const PF_Err err = Send(23, &extra);
  host_.rendering = false;
  last_pre_render.result = err;
  last_pre_render.output = output;
  if (err == PF_Err_NONE) {
    pre_render_rect_rules.Check(input.output_request.rect, pre_render_output_preset,
                                input_max_result_rect, output);
  }
  if (output.pre_render_data != nullptr) {
    pending = PendingRender{output.pre_render_data, output.delete_pre_render_data_func};
    host_.Handles().SetHostOwned(static_cast<PF_Handle>(output.pre_render_data), true);
  }
  return err;
}

void EffectInstance::MakeRenderWorlds() {
  const A_long width = output_request_rect.right - output_request_rect.left;
  const A_long height = output_request_rect.bottom - output_request_rect.top;
  if (render_input == nullptr) {
    render_input = std::make_unique<HostWorld>(PF_PixelFormat_ARGB32, width, height);
    render_input->FillPattern(1);
  }
  if (render_output == nullptr) {
    render_output = std::make_unique<HostWorld>(render_input->Format(), width, height);
  }
}

PF_Err EffectInstance::Render() {
  MakeRenderWorlds();
  pixels_checked_out.clear();
  PF_SmartRenderInput input{};
  input.output_request.rect = output_request_rect;
  input.output_request.channel_mask = 15;
  input.bitdepth = BitDepthOf(render_output->Format());
  input.pre_render_data = pending.pre_render_data;
  PF_SmartRenderCallbacks callbacks = MakeSmartRenderCallbacks();
  PF_SmartRenderExtra extra{&input, &callbacks};
  host_.rendering = true;
  const PF_Err err = Send(24, &extra);
  host_.rendering = false;
  record_locks_after_render =
      host_.Handles().LockCount(static_cast<PF_Handle>(pending.pre_render_data));
  DeletePendingRecord();
  return err;
}

PF_Err EffectInstance::Remove() {
  DeletePendingRecord();
  PF_Err err = PF_Err_NONE;
  if (sequence_data != nullptr) err = SequenceSetdown();
  const PF_Err global = GlobalSetdown();
  return err != PF_Err_NONE ? err : global;
}

}  // namespace standin
