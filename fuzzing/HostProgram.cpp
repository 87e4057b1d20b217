#include "fuzzing/HostProgram.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzzing/Invariants.h"
#include "fuzzing/Palettes.h"
#include "fuzzing/ProgramReader.h"
#include "host/HostConstants.h"
#include "standin_host/EffectInstance.h"
#include "standin_host/EffectWorlds.h"
#include "standin_host/StandInHost.h"

namespace fuzzing {

namespace {

using standin::EffectInstance;
using standin::StreamNumbers;

constexpr std::size_t kMaxOtherEffects = 40;
constexpr std::size_t kMaxExtraStreams = 8;
constexpr std::size_t kMaxKeyframes = 4;
constexpr int kMaxSteps = 200;

// Tavrelio's parameters by index, for setting them.
constexpr PF_ParamIndex kFirstControl = 1;
constexpr PF_ParamIndex kLastControl = 11;

enum class Op : std::uint8_t {
  PreRender,
  Render,
  Frame,
  SetControl,
  ChangeControl,
  UserChangedParam,
  UpdateParamsUI,
  SequenceResetup,
  SequenceSetup,
  SequenceSetdown,
  About,
  General,
  OddCommand,
  EditStack,
  EditStream,
  Fault,
  ReadOnlyRender,
  Clock,
  Rects,
  DamagedCommand,
  Arm,
  Idle,
  Composition,
  kCount
};

// The hosts a program can play in: the old kind with its own versions or 13.8,
// and the modern kind at the first version that renders on a copy, today's,
// and a later one. A modern kind never claims a version before 13.9.
struct HostChoice {
  standin::HostKind kind;
  std::optional<PF_SpecVersion> version;
};
constexpr HostChoice kHostChoices[] = {
    {standin::HostKind::Old, std::nullopt},
    {standin::HostKind::Modern, std::nullopt},
    {standin::HostKind::Modern, PF_SpecVersion{13, 9}},
    {standin::HostKind::Old, PF_SpecVersion{13, 8}},
    {standin::HostKind::Modern, PF_SpecVersion{13, 29}},
};

class HostProgram {
 public:
  HostProgram(const standin::PluginLibrary& plugin, std::span<const std::uint8_t> bytes,
              std::ostream* trace)
      : plugin_(plugin), in_(bytes), trace_(trace) {}

  void Play() {
    BuildLayer();
    if (Apply()) {
      for (int step = 0; step < kMaxSteps && !in_.Done(); ++step) Step();
    }
    Finish();
  }

 private:
  template <class... Parts>
  void Note(const Parts&... parts) {
    if (trace_ == nullptr) return;
    ((*trace_ << parts), ...);
    *trace_ << "\n";
  }

  standin::Project& TheProject() { return host_.TheProject(); }
  std::size_t StackSize() { return TheProject().layer.effects.size(); }
  std::size_t OwnPosition() { return *TheProject().PositionOf(tavrelio_->EffectId()); }

  PF_Err Checked(const char* what, PF_Err result) {
    Note("  -> ", what, " = ", result);
    checks_->AfterCommand(what, result);
    return result;
  }

  // ---- the project ----

  standin::Stream MakeOtherStream(std::size_t number) {
    const standin::StreamKind kind = PickStreamKind(in_);
    const std::uint8_t shape = in_.Byte();
    const bool can_vary = (shape & 1) == 0;
    standin::Stream stream = standin::MakeStream("P" + std::to_string(number), kind, can_vary);
    stream.value = StreamNumbers{PickReal(in_), PickReal(in_)};
    if (can_vary) {
      const std::size_t keys = (shape >> 1) % (kMaxKeyframes + 1);
      double time = 0;
      for (std::size_t k = 0; k < keys; ++k) {
        time += in_.Below(8) * 0.25;
        stream.keyframes.push_back({time, StreamNumbers{PickReal(in_), PickReal(in_)}});
      }
    }
    if ((shape & 0x10) != 0) SetExpression(stream, PickExpression(in_));
    return stream;
  }

  // As in the host, the empty text is no expression.
  static void SetExpression(standin::Stream& stream, std::string text) {
    if (text.empty()) {
      stream.expression.reset();
    } else {
      stream.expression = std::move(text);
    }
  }

  void AddOtherEffect(std::size_t at) {
    standin::Effect& effect = TheProject().AddEffect(PickEffectName(in_), at);
    const std::size_t streams = in_.Below(kMaxExtraStreams + 1);
    for (std::size_t s = 1; s <= streams; ++s) effect.streams.push_back(MakeOtherStream(s));
    Note("add effect '", effect.name, "' with ", effect.streams.size(), " streams at ",
         *TheProject().PositionOf(effect.id));
  }

  void BuildLayer() {
    const std::size_t others = in_.Below(kMaxOtherEffects + 1);
    const std::size_t own_at = in_.Below(static_cast<unsigned>(others + 1));
    const std::string own_name = PickEffectName(in_);
    for (std::size_t i = 0; i < others; ++i) AddOtherEffect(SIZE_MAX);
    tavrelio_ = std::make_unique<EffectInstance>(host_, plugin_, own_name, own_at);
    checks_ = std::make_unique<Invariants>(host_, *tavrelio_);
    Note("Tavrelio '", own_name, "' at ", own_at, " of ", StackSize());
  }

  // Global, parameter and sequence setup in the chosen kind of host, with the
  // host failing as told first.
  bool Apply() {
    HostChoice host = kHostChoices[in_.Below(std::size(kHostChoices))];
    // Every host that renders on a copy is 64-bit: the 32-bit variant meets
    // none, and plays in an old one instead.
    if (plugin_.VariantBits() == 32 && host.kind == standin::HostKind::Modern) {
      host = kHostChoices[0];
    }
    host_.SetKind(host.kind, host.version);
    Note("host ", host.kind == standin::HostKind::Modern ? "modern" : "old", " version ",
         host.version
             ? std::to_string(host.version->major) + "." + std::to_string(host.version->minor)
             : std::string("its own"));
    for (unsigned n = in_.Below(4); n > 0; --n) Fault();
    if (in_.Byte() == 1) {
      tavrelio_->refuse_add_param =
          std::pair{1 + static_cast<int>(in_.Below(12)), PickErrorCode(in_)};
      Note("refuse add_param ", tavrelio_->refuse_add_param->first);
    }
    return Checked("GLOBAL_SETUP", tavrelio_->GlobalSetup()) == PF_Err_NONE &&
           Checked("PARAMS_SETUP", tavrelio_->ParamsSetup()) == PF_Err_NONE &&
           Checked("SEQUENCE_SETUP", tavrelio_->SequenceSetup()) == PF_Err_NONE;
  }

  // The removal, from a host that now refuses nothing.
  void Finish() {
    host_.Faults().Clear();
    for (const auto& [name, version] : refused_suites_) {
      host_.Suites().Allow(std::string(name), version);
    }
    host_.refuse_edits_during_render = false;
    tavrelio_->before_command = nullptr;
    tavrelio_->without_out_data = false;
    Note("remove");
    tavrelio_->Remove();
    checks_->AfterRemoval();
  }

  // ---- the steps ----

  void Step() {
    switch (static_cast<Op>(in_.Below(static_cast<unsigned>(Op::kCount)))) {
      case Op::PreRender:
        PreRender();
        break;
      case Op::Render:
        Render(PickRenderSetup());
        break;
      case Op::Frame: {
        // As the host plays a frame: render only after a pre-render that succeeded.
        const RenderSetup setup = PickRenderSetup();
        if (PreRender() == PF_Err_NONE) Render(setup);
        // The next frame; a clock at the end of its range wraps around.
        tavrelio_->clock.time =
            static_cast<A_long>(static_cast<std::uint32_t>(tavrelio_->clock.time) +
                                static_cast<std::uint32_t>(tavrelio_->clock.step));
        break;
      }
      case Op::SetControl:
        SetControl();
        break;
      case Op::ChangeControl:
        ChangeControl();
        break;
      case Op::UserChangedParam: {
        const A_long index = PickWhole(in_);
        Note("user changed param ", index);
        Checked("USER_CHANGED_PARAM", tavrelio_->UserChangedParam(index));
        break;
      }
      case Op::UpdateParamsUI:
        Checked("UPDATE_PARAMS_UI", tavrelio_->UpdateParamsUI());
        break;
      case Op::SequenceResetup:
        Checked("SEQUENCE_RESETUP", tavrelio_->SequenceResetup());
        break;
      case Op::SequenceSetup:
        Checked("SEQUENCE_SETUP", tavrelio_->SequenceSetup());
        break;
      case Op::SequenceSetdown:
        Checked("SEQUENCE_SETDOWN", tavrelio_->SequenceSetdown());
        break;
      case Op::About:
        Checked("ABOUT", tavrelio_->About());
        break;
      case Op::General:
        General();
        break;
      case Op::OddCommand:
        OddCommand();
        break;
      case Op::EditStack:
        EditStack();
        break;
      case Op::EditStream:
        EditStream();
        break;
      case Op::Fault:
        Fault();
        break;
      case Op::ReadOnlyRender:
        host_.refuse_edits_during_render = in_.Flag();
        Note("read-only render ", host_.refuse_edits_during_render);
        break;
      case Op::Clock:
        Clock();
        break;
      case Op::Rects:
        Rects();
        break;
      case Op::DamagedCommand:
        DamagedCommand();
        break;
      case Op::Arm:
        Arm();
        break;
      case Op::Idle:
        Idle();
        break;
      case Op::Composition:
        Composition();
        break;
      case Op::kCount:
        break;
    }
  }

  // Deletes the record left by the last pre-render, as the host does with a
  // frame it will not render; the plug-in's delete function runs.
  void DeleteRecord() {
    if (tavrelio_->pending.pre_render_data == nullptr) return;
    Note("delete pending record");
    tavrelio_->DeletePendingRecord();
    checks_->AfterCommand("the record's delete", PF_Err_NONE);
  }

  PF_Err PreRender() {
    DeleteRecord();
    Note("pre-render t=", tavrelio_->clock.time);
    const std::size_t keys_before = host_.keyframe_writes.size();
    const PF_Err result = Checked("SMART_PRE_RENDER", tavrelio_->PreRender());
    if (trace_ != nullptr) NoteControls(host_.keyframe_writes.size() - keys_before);
    return result;
  }

  void NoteControls(std::size_t keys_written) {
    const auto& own = tavrelio_->AsEffect().streams;
    const auto& memo = own.at(11).expression;
    Note("     Effect ", own.at(1).value[0], " Index ", own.at(2).value[0], " No ",
         own.at(3).value[0], " Type ", own.at(4).value[0], " ON ", own.at(10).value[0], " memo ",
         memo ? "'" + *memo + "'" : "none", " keyframes written ", keys_written);
  }

  // How the host renders a frame: with the frame's record or without it (the
  // host dropped it first), the input's and the output's pixel format and size.
  struct RenderSetup {
    bool drop_record = false;
    PF_PixelFormat input_format = 0;
    PF_PixelFormat output_format = 0;
    A_long width = 1;
    A_long height = 1;
    A_long padding = 0;
  };

  RenderSetup PickRenderSetup() {
    RenderSetup setup;
    setup.drop_record = in_.Byte() == 1;
    setup.input_format = PickPixelFormat(in_);
    setup.output_format = in_.Byte() == 1 ? PickPixelFormat(in_) : setup.input_format;
    setup.width = 1 + static_cast<A_long>(in_.Below(64));
    setup.height = 1 + static_cast<A_long>(in_.Below(48));
    setup.padding = static_cast<A_long>(in_.Below(4)) * 4;
    return setup;
  }

  void Render(const RenderSetup& setup) {
    // The host renders a frame only after its pre-render succeeded; after a
    // failed one it can only render without the record.
    if (setup.drop_record || tavrelio_->last_pre_render.result != PF_Err_NONE) DeleteRecord();
    tavrelio_->render_input = std::make_unique<standin::HostWorld>(setup.input_format, setup.width,
                                                                   setup.height, setup.padding);
    tavrelio_->render_input->FillPattern(3);
    tavrelio_->render_output =
        std::make_unique<standin::HostWorld>(setup.output_format, setup.width, setup.height);
    Note("render ", setup.width, "x", setup.height, " formats ", setup.input_format, "/",
         setup.output_format);
    Checked("SMART_RENDER", tavrelio_->Render());
  }

  StreamNumbers PickControlValue(PF_ParamIndex index) {
    switch (index) {
      case 5:  // Slider
      case 6:  // Angle
        return {PickReal(in_)};
      case 8:  // Color
        return {PickReal(in_), PickReal(in_), PickReal(in_), PickReal(in_)};
      case 9:  // Point
        return {PickReal(in_), PickReal(in_)};
      default:  // the whole-number controls, "Type", the checkboxes and "Info"
        return {static_cast<double>(PickWhole(in_))};
    }
  }

  // What a user does to start the effect: address an effect on the layer, one
  // of its parameters and a keyframe, pick a type, tick "ON".
  void Arm() {
    const auto effect = static_cast<double>(PickPosition());
    const auto index = static_cast<double>(in_.Below(8));
    const auto no = static_cast<double>(in_.Below(5));
    const auto type = static_cast<double>(1 + in_.Below(5));
    Note("arm: effect ", effect, " index ", index, " no ", no, " type ", type);
    tavrelio_->SetParam(1, effect);
    tavrelio_->SetParam(2, index);
    tavrelio_->SetParam(3, no);
    tavrelio_->SetParam(4, type);
    tavrelio_->SetParam(10, 1.0);
  }

  PF_ParamIndex PickControl() {
    return kFirstControl + static_cast<PF_ParamIndex>(in_.Below(kLastControl - kFirstControl + 1));
  }

  void SetControl() {
    const PF_ParamIndex index = PickControl();
    const StreamNumbers value = PickControlValue(index);
    Note("set control ", index, " = ", value[0]);
    tavrelio_->SetParam(index, value);
  }

  // The user changes a control: the host sets it (at the composition's time in
  // a modern host), then sends what the effect asked for.
  void ChangeControl() {
    const PF_ParamIndex index = PickControl();
    const StreamNumbers value = PickControlValue(index);
    Note("change control ", index, " = ", value[0]);
    tavrelio_->SetUserValue(index, value);
    const auto& registration =
        tavrelio_->AsEffect().streams.at(static_cast<std::size_t>(index)).registration;
    if (registration && (registration->definition.flags & PF_ParamFlag_SUPERVISE) != 0) {
      if (Checked("USER_CHANGED_PARAM", tavrelio_->UserChangedParam(index)) != PF_Err_NONE) return;
    }
    if ((tavrelio_->announced_out_flags & PF_OutFlag_SEND_UPDATE_PARAMS_UI) != 0) {
      Checked("UPDATE_PARAMS_UI", tavrelio_->UpdateParamsUI());
    }
  }

  // The host goes idle and calls the idle hooks; each call is checked as a command is.
  void Idle() {
    Note("idle, ", host_.Idle().All().size(), " hook(s)");
    const std::vector<A_Err> results = host_.RunIdleHooks();
    checks_->AfterIdle(results);
  }

  // A time with a common scale, no scale at all, or any small one.
  A_Time PickTime() {
    constexpr A_u_long kScales[] = {24, 30000, 1, 0};
    const std::uint8_t scale = in_.Byte();
    return A_Time{PickWhole(in_), scale < 4 ? kScales[scale] : static_cast<A_u_long>(scale)};
  }

  // The composition the layer sits in: its current time, the layer's offset in
  // it, the ids the host gives, or the composition deleted or back.
  void Composition() {
    standin::Project& project = TheProject();
    switch (in_.Below(4)) {
      case 0:
        project.comp.current_time = PickTime();
        Note("time ", project.comp.current_time.value, "/", project.comp.current_time.scale);
        break;
      case 1:
        project.layer.offset = PickTime();
        Note("layer offset ", project.layer.offset.value, "/", project.layer.offset.scale);
        break;
      case 2:
        project.comp.item_id = PickWhole(in_);
        project.layer.id = PickWhole(in_);
        Note("ids: item ", project.comp.item_id, " layer ", project.layer.id);
        break;
      default:
        project.comp.exists = !project.comp.exists;
        Note("composition ", project.comp.exists ? "back" : "deleted");
        break;
    }
  }

  void General() {
    if (in_.Byte() == 1) {
      Note("general, no text");
      Checked("COMPLETELY_GENERAL", tavrelio_->Send(PF_Cmd_COMPLETELY_GENERAL, nullptr));
      return;
    }
    std::string text = in_.Byte() == 1 ? std::string(1000, 'g') : in_.Text(255);
    Note("general '", text.size(), " chars'");
    Checked("COMPLETELY_GENERAL", tavrelio_->General(text.c_str()));
  }

  // A selector the effect does not handle, or a handled one without its extra record.
  void OddCommand() {
    constexpr PF_Cmd kWithoutExtra[] = {PF_Cmd_SMART_PRE_RENDER, PF_Cmd_SMART_RENDER,
                                        PF_Cmd_USER_CHANGED_PARAM};
    const std::uint8_t choice = in_.Byte();
    if (choice < 3) {
      Note("command ", kWithoutExtra[choice], " without its extra record");
      Checked("COMMAND_WITHOUT_EXTRA", tavrelio_->Send(kWithoutExtra[choice], nullptr));
      return;
    }
    const PF_Cmd selector = choice == 0xFF ? in_.Int32() : static_cast<PF_Cmd>(choice);
    // The commands the effect handles have steps of their own, sent in the host's order.
    constexpr PF_Cmd kHandled[] = {PF_Cmd_ABOUT,
                                   PF_Cmd_GLOBAL_SETUP,
                                   PF_Cmd_GLOBAL_SETDOWN,
                                   PF_Cmd_PARAMS_SETUP,
                                   PF_Cmd_SEQUENCE_SETUP,
                                   PF_Cmd_SEQUENCE_RESETUP,
                                   PF_Cmd_SEQUENCE_SETDOWN,
                                   PF_Cmd_USER_CHANGED_PARAM,
                                   PF_Cmd_UPDATE_PARAMS_UI,
                                   PF_Cmd_COMPLETELY_GENERAL,
                                   PF_Cmd_SMART_PRE_RENDER,
                                   PF_Cmd_SMART_RENDER};
    if (std::find(std::begin(kHandled), std::end(kHandled), selector) != std::end(kHandled)) {
      return;
    }
    Note("unknown selector ", selector);
    Checked("UNKNOWN_SELECTOR", tavrelio_->Send(selector, nullptr));
  }

  std::size_t PickPosition() {
    return static_cast<std::size_t>(in_.Below(static_cast<unsigned>(StackSize())));
  }

  void EditStack() {
    switch (in_.Below(4)) {
      case 0: {
        const std::size_t from = PickPosition();
        const std::size_t to = PickPosition();
        Note("move effect ", from, " to ", to);
        TheProject().MoveEffect(from, to);
        break;
      }
      case 1: {
        const std::size_t at = PickPosition();
        TheProject().EffectAt(at).name = PickEffectName(in_);
        Note("rename effect ", at, " to '", TheProject().EffectAt(at).name, "'");
        break;
      }
      case 2: {
        const std::size_t at = PickPosition();
        // The effect being driven stays: the host sends nothing to a deleted one.
        if (at == OwnPosition()) return;
        Note("delete effect ", at);
        TheProject().DeleteEffect(at);
        break;
      }
      default:
        if (StackSize() < kMaxOtherEffects + 1) {
          AddOtherEffect(in_.Below(static_cast<unsigned>(StackSize() + 1)));
        }
        break;
    }
  }

  // An edit of one stream of any effect, Tavrelio's own included.
  void EditStream() {
    standin::Effect& effect = TheProject().EffectAt(PickPosition());
    const std::size_t param = in_.Below(static_cast<unsigned>(effect.streams.size()));
    standin::Stream& stream = effect.streams[param];
    switch (in_.Below(5)) {
      case 0: {
        if (!stream.can_vary || stream.keyframes.size() >= 8) return;
        const double time = in_.Below(40) * 0.125;
        const auto at = std::find_if(stream.keyframes.begin(), stream.keyframes.end(),
                                     [&](const standin::Keyframe& key) { return key.time > time; });
        stream.keyframes.insert(at, standin::Keyframe{time, StreamNumbers{PickReal(in_)}});
        Note("add keyframe to '", effect.name, "'/", param, " at ", time);
        break;
      }
      case 1:
        if (stream.keyframes.empty()) return;
        stream.keyframes.erase(stream.keyframes.begin() +
                               in_.Below(static_cast<unsigned>(stream.keyframes.size())));
        Note("delete keyframe of '", effect.name, "'/", param);
        break;
      case 2:
        SetExpression(stream, PickExpression(in_));
        Note("expression on '", effect.name, "'/", param, ": ",
             stream.expression ? stream.expression->size() : 0, " chars");
        break;
      case 3:
        stream.expression.reset();
        Note("no expression on '", effect.name, "'/", param);
        break;
      default:
        if (effect.is_plugin_instance) return;
        stream.can_vary = !stream.can_vary;
        if (!stream.can_vary) stream.keyframes.clear();
        Note("'", effect.name, "'/", param, " can vary: ", stream.can_vary);
        break;
    }
  }

  void Fault() {
    switch (in_.Below(5)) {
      case 0: {
        const std::string_view function = PickHostFunction(in_);
        const A_long code = PickErrorCode(in_);
        const std::size_t occurrence = in_.Below(4);
        Note("fail ", function, " with ", code, " at call ", occurrence);
        host_.Faults().FailFunction(std::string(function), code, occurrence);
        break;
      }
      case 1: {
        const std::size_t n = 1 + in_.Below(255);
        const A_long code = PickErrorCode(in_);
        Note("fail host call ", n, " from now with ", code);
        host_.Faults().FailNthCall(n, code);
        break;
      }
      case 2: {
        const auto [name, version] = PickSuite(in_);
        const auto how = in_.Flag() ? standin::Refusal::ErrorWithTable : standin::Refusal::NoTable;
        Note("refuse ", name, " ", version);
        host_.Suites().Refuse(std::string(name), version, how);
        refused_suites_.emplace_back(name, version);
        break;
      }
      case 3: {
        const auto [name, version] = PickSuite(in_);
        Note("allow ", name, " ", version);
        host_.Suites().Allow(std::string(name), version);
        break;
      }
      default:
        Note("clear faults");
        host_.Faults().Clear();
        break;
    }
  }

  void Clock() {
    standin::FrameClock& clock = tavrelio_->clock;
    clock.time = PickWhole(in_);
    clock.step = in_.Flag() ? 1 : PickWhole(in_);
    constexpr A_u_long kScales[] = {24, 30000, 1, 0};
    const std::uint8_t scale = in_.Byte();
    clock.scale = scale < 4 ? kScales[scale] : static_cast<A_u_long>(PickWhole(in_));
    Note("clock ", clock.time, " step ", clock.step, " scale ", clock.scale);
  }

  PF_LRect PickRect() {
    return PF_LRect{PickWhole(in_), PickWhole(in_), PickWhole(in_), PickWhole(in_)};
  }

  // A request the host makes: within a few hundred pixels of the origin.
  PF_LRect PickRequestRect() {
    const auto coordinate = [&] {
      return static_cast<A_long>(static_cast<std::int8_t>(in_.Byte())) * 4;
    };
    return PF_LRect{coordinate(), coordinate(), coordinate(), coordinate()};
  }

  // What the host asks for, says of the input layer and presets in the answer.
  void Rects() {
    switch (in_.Below(4)) {
      case 3:
        tavrelio_->output_request_rect = PickRequestRect();
        break;
      case 0:
        tavrelio_->input_result_rect = PickRect();
        break;
      case 1:
        tavrelio_->input_max_result_rect = PickRect();
        break;
      default:
        tavrelio_->pre_render_output_preset.result_rect = PickRect();
        tavrelio_->pre_render_output_preset.max_result_rect = PickRect();
        break;
    }
    Note("rects changed");
  }

  // One command whose records lack what the host normally hands over.
  void DamagedCommand() {
    const unsigned damage = in_.Below(4);
    tavrelio_->without_out_data = damage == 3;
    tavrelio_->before_command = [damage](PF_InData& in_data, PF_OutData&) {
      if (damage == 0) in_data.pica_basicP = nullptr;
      if (damage == 1) in_data.utils = nullptr;
      if (damage == 2) in_data.global_data = nullptr;
    };
    Note("damaged records (", damage, ") for the next command");
    switch (in_.Below(5)) {
      case 0:
        PreRender();
        break;
      case 1:
        Render(PickRenderSetup());
        break;
      case 2:
        Checked("UPDATE_PARAMS_UI", tavrelio_->UpdateParamsUI());
        break;
      case 3:
        Checked("SEQUENCE_RESETUP", tavrelio_->SequenceResetup());
        break;
      default:
        Checked("ABOUT", tavrelio_->About());
        break;
    }
    tavrelio_->before_command = nullptr;
    tavrelio_->without_out_data = false;
  }

  const standin::PluginLibrary& plugin_;
  ProgramReader in_;
  std::ostream* trace_;
  standin::StandInHost host_;
  std::unique_ptr<EffectInstance> tavrelio_;
  std::unique_ptr<Invariants> checks_;
  std::vector<std::pair<std::string_view, int>> refused_suites_;
};

}  // namespace

void PlayHostProgram(const standin::PluginLibrary& plugin, std::span<const std::uint8_t> bytes,
                     std::ostream* trace) {
  HostProgram program(plugin, bytes, trace);
  program.Play();
}

}  // namespace fuzzing
