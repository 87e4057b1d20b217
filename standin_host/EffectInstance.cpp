/*
 * Drives one applied copy of the plug-in the way the host does. The constructor adds an effect to
 * the project and registers the instance under that effect's id. SendAt builds the in-data,
 * out-data and parameter records for each command, calls the entry point on the command's thread,
 * and then takes the global and sequence handles back from out_data. The effect is looked up by id
 * each time it is used, so commands sent after the user deletes it still run, with no parameters.
 * Apply and Remove chain the setup and set-down commands.
 */
#include "standin_host/EffectInstance.h"

#include "host/HostConstants.h"
#include "resources/EffectIdentity.h"
#include "standin_host/CommandNames.h"
#include "standin_host/InteractCallbacks.h"

namespace standin {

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
  // Effect-suite calls reach this object from an effect id through the host's instance map; the
  // destructor removes the entry.
  host_.instances[effect_id_] = this;
}

EffectInstance::~EffectInstance() { host_.instances.erase(effect_id_); }

// The effect reference handed to the plug-in is this object's address (see EffectRef), so the cast
// gives the instance back.
EffectInstance* EffectInstance::FromEffectRef(PF_ProgPtr effect_ref) {
  return reinterpret_cast<EffectInstance*>(effect_ref);
}

Effect& EffectInstance::AsEffect() {
  Effect* effect = host_.TheProject().FindEffect(effect_id_);
  // Throws instead of handing back a reference to an effect that no longer exists, so callers must
  // expect an exception once the effect has been deleted from the project.
  if (effect == nullptr) throw std::logic_error("the plug-in's effect is no longer in the project");
  return *effect;
}

StreamNumbers EffectInstance::ParamValue(PF_ParamIndex index) const {
  const Effect* effect = host_.TheProject().FindEffect(effect_id_);
  return effect->streams.at(static_cast<std::size_t>(index)).PreExpressionValueAt(clock.Seconds());
}

void EffectInstance::SetParam(PF_ParamIndex index, StreamNumbers value) {
  Stream& stream = AsEffect().streams.at(static_cast<std::size_t>(index));
  // Keyframes are dropped so the value holds at every time, as a static value.
  stream.keyframes.clear();
  stream.value = value;
}

void EffectInstance::FillInData(const FrameClock& at) {
  // Built once and shared by every instance and every command.
  static const PF_InteractCallbacks interact = MakeInteractCallbacks();
  in_data = PF_InData{};
  in_data.inter = interact;
  in_data.utils = host_.UtilCallbacks();
  in_data.effect_ref = EffectRef();
  in_data.version = host_.Threads().VersionFor(plugin_.VariantBits());
  const Effect* effect = host_.TheProject().FindEffect(effect_id_);
  in_data.num_params = effect != nullptr ? static_cast<A_long>(effect->streams.size()) : 0;
  in_data.current_time = at.time;
  in_data.time_step = at.step;
  in_data.time_scale = at.scale;
  // Width and height come from the request rectangle; the default {0, 0, 64, 48} gives 64 by 48.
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
  param_values_.clear();
  param_pointers_.clear();
  // The set-downs of an effect the user deleted come with no parameters.
  const Effect* effect = host_.TheProject().FindEffect(effect_id_);
  if (effect == nullptr) return;
  for (const Stream& stream : effect->streams) {
    // Each value is the stream's value at the command's time in seconds; time 48 at scale 24 reads
    // the value at 2 s.
    param_values_.push_back(ParamDefAt(stream, at.Seconds()));
    // The field held the parameter's id at registration; in a command it
    // carries what the plug-in changed, and starts empty.
    param_values_.back().uu.change_flags = 0;
  }
  // Pointers are taken only after every value has been pushed, because growing the vector can move
  // its elements and leave earlier pointers dangling.
  param_pointers_.clear();
  for (auto& value : param_values_) param_pointers_.push_back(&value);
}

void EffectInstance::TakeHandlesBack(PF_Cmd cmd, PF_Err err) {
  // Global data and out flags are kept only from a global setup (1) that succeeded, and global
  // set-down (3) forgets the handle. For sequence setup (5), resetup (6) and commands 13 and 14,
  // the sequence handle the plug-in left is taken whatever the error; sequence set-down (8) clears
  // it.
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
  // The records are in use from here until the handles are taken back.
  ++commands_running_;
  // A command may be sent from inside another (an effect called from a host
  // call); the outer one goes on afterwards.
  const std::string outer_command = host_.current_command;
  // The outer command's name and log position are saved so a nested command can restore them at
  // its end, and the outer command's later log lines stay filed under it.
  const std::size_t outer_log_command = host_.Log().CurrentCommand();
  const HostThread thread = host_.Threads().ThreadOf(cmd);
  host_.Log().BeginCommand(name, thread);
  host_.current_command = name;
  host_.Undo().BeginActivity(name);
  FillInData(at);
  out_data = PF_OutData{};
  // The host hands the current sequence data in both records.
  out_data.sequence_data = sequence_data;
  FillParams(at);
  // The hook sees the records after the host filled them and before the plug-in reads them, so
  // tests can alter them.
  if (before_command) before_command(in_data, out_data);
  host_.current_out_data = &out_data;
  PF_Err err = PF_Err_NONE;
  {
    // The entry point runs inside the command's thread scope, which ends before the host's own
    // bookkeeping below.
    const ThreadScope on_thread(host_.Threads(), thread);
    err = plugin_.EntryPoint()(cmd, &in_data, without_out_data ? nullptr : &out_data,
                               param_pointers_.data(), nullptr, extra);
  }
  host_.current_out_data = nullptr;
  param_checkouts.EndCommand(name);
  host_.Suites().EndCommand();
  host_.Undo().EndActivity();
  // The host applies value changes only after USER_CHANGED_PARAM, so changes made during any other
  // command are reported as ignored.
  if (cmd != PF_Cmd_USER_CHANGED_PARAM) ReportIgnoredValueChanges(name);
  TakeHandlesBack(cmd, err);
  host_.current_command = outer_command;
  if (!outer_command.empty()) host_.Log().Resume(outer_log_command);
  --commands_running_;
  return err;
}

PF_Err EffectInstance::Apply() {
  PF_Err err = GlobalSetup();
  if (err == PF_Err_NONE) err = ParamsSetup();
  if (err == PF_Err_NONE) err = SequenceSetup();
  return err;
}

PF_Err EffectInstance::Remove() {
  // A pre-render record still pending is deleted before any set-down is sent.
  DeletePendingRecord();
  PF_Err err = PF_Err_NONE;
  // Sequence set-down is sent only while a sequence handle is held. Global set-down is sent even
  // when that fails, and the sequence set-down's error wins in the result.
  if (sequence_data != nullptr) err = SequenceSetdown();
  const PF_Err global = GlobalSetdown();
  return err != PF_Err_NONE ? err : global;
}

}  // namespace standin
