// "AEGP Stream Suite" 7: parameter streams of effects, their values and
// expressions. Every call is logged and can be made to fail.
#include <algorithm>
#include <cstring>

#include "host/HostConstants.h"
#include "standin_host/StreamSupport.h"
#include "standin_host/SuiteInstallers.h"
#include "standin_host/SuiteSupport.h"

namespace standin {

namespace {

using namespace suites;

// ---- "AEGP Stream Suite" 7 ----

A_Err CanVaryOverTime(AEGP_StreamRefH stream, A_Boolean* can_vary) {
  return GatedCall("AEGP_CanVaryOverTime", ArgText(stream), [&]() -> A_Err {
    const auto target = Refs().StreamOf(stream, "AEGP_CanVaryOverTime");
    const Stream* s = target ? ParamStream(*target) : nullptr;
    if (s == nullptr || can_vary == nullptr) return kParameterError;
    *can_vary = s->can_vary ? 1 : 0;
    return 0;
  });
}

A_Err GetEffectNumParamStreams(AEGP_EffectRefH effect, A_long* count) {
  return GatedCall("AEGP_GetEffectNumParamStreams", ArgText(effect), [&]() -> A_Err {
    const auto id = Refs().EffectOf(effect, "AEGP_GetEffectNumParamStreams");
    const Effect* e = id ? TheProject().FindEffect(*id) : nullptr;
    if (e == nullptr || count == nullptr) return kParameterError;
    *count = static_cast<A_long>(e->streams.size());
    return 0;
  });
}

A_Err GetNewEffectStreamByIndex(AEGP_PluginID id, AEGP_EffectRefH effect, PF_ParamIndex index,
                                AEGP_StreamRefH* stream) {
  return GatedCall("AEGP_GetNewEffectStreamByIndex", ArgText(id, index), [&]() -> A_Err {
    if (!KnownPluginId(id)) return UnknownPluginId("AEGP_GetNewEffectStreamByIndex", id);
    const auto effect_id = Refs().EffectOf(effect, "AEGP_GetNewEffectStreamByIndex");
    const Effect* e = effect_id ? TheProject().FindEffect(*effect_id) : nullptr;
    if (e == nullptr || stream == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= e->streams.size()) {
      return kParameterError;
    }
    *stream = Refs().NewStream(
        StreamTarget{StreamTarget::Kind::EffectParam, *effect_id, static_cast<std::size_t>(index)});
    return 0;
  });
}

A_Err DisposeStream(AEGP_StreamRefH stream) {
  return GatedCall("AEGP_DisposeStream", ArgText(stream), [&]() -> A_Err {
    if (const auto refused = Host().Threads().RefuseOffUiThread("AEGP_DisposeStream")) {
      return *refused;
    }
    return Refs().DisposeStream(stream) ? 0 : kParameterError;
  });
}

A_Err GetStreamName(AEGP_StreamRefH stream, A_Boolean force_english, A_char* name) {
  return GatedCall("AEGP_GetStreamName", ArgText(stream, force_english), [&]() -> A_Err {
    if (const auto refused = Host().Threads().RefuseOffUiThread("AEGP_GetStreamName")) {
      return *refused;
    }
    const auto target = Refs().StreamOf(stream, "AEGP_GetStreamName");
    if (!target || name == nullptr) return kParameterError;
    std::string text;
    switch (target->kind) {
      case StreamTarget::Kind::LayerRoot:
        text = "Layer";
        break;
      case StreamTarget::Kind::EffectParade:
        text = "Effects";
        break;
      case StreamTarget::Kind::EffectInGroup: {
        const Effect* e = TheProject().FindEffect(target->effect_id);
        if (e == nullptr) return kParameterError;
        text = e->name;
        break;
      }
      case StreamTarget::Kind::EffectParam: {
        const Stream* s = ParamStream(*target);
        if (s == nullptr) return kParameterError;
        text = s->name;
        break;
      }
    }
    // The caller's buffer holds 32 characters with the terminator.
    text.resize(std::min<std::size_t>(text.size(), AEGP_MAX_STREAM_NAME_SIZE - 1));
    std::memcpy(name, text.c_str(), text.size() + 1);
    return 0;
  });
}

A_Err GetNewStreamValue(AEGP_PluginID id, AEGP_StreamRefH stream, AEGP_LTimeMode mode,
                        const A_Time* time, A_Boolean pre_expression, AEGP_StreamValue* value) {
  return GatedCall(
      "AEGP_GetNewStreamValue",
      ArgText(id, stream, mode, time ? time->value : 0, time ? time->scale : 0, pre_expression),
      [&]() -> A_Err {
        if (!KnownPluginId(id)) return UnknownPluginId("AEGP_GetNewStreamValue", id);
        const auto target = Refs().StreamOf(stream, "AEGP_GetNewStreamValue");
        const Stream* s = target ? ParamStream(*target) : nullptr;
        if (s == nullptr || value == nullptr || time == nullptr) return kParameterError;
        value->streamH = stream;
        value->val = Encode(*s, ValueAt(*s, Seconds(time), pre_expression != 0));
        Refs().ValueHandedOut(stream);
        return 0;
      });
}

A_Err DisposeStreamValue(AEGP_StreamValue* value) {
  return GatedCall("AEGP_DisposeStreamValue", ArgText(value ? value->streamH : nullptr),
                   [&]() -> A_Err {
                     if (value == nullptr) return kParameterError;
                     return Refs().ValueDisposed(value->streamH) ? 0 : kParameterError;
                   });
}

A_Err SetStreamValue(AEGP_PluginID id, AEGP_StreamRefH stream, AEGP_StreamValue* value) {
  return GatedCall(
      "AEGP_SetStreamValue", ArgText(id, StreamLabel(stream), value ? value->val.one_d : 0.0),
      [&]() -> A_Err {
        if (!KnownPluginId(id)) return UnknownPluginId("AEGP_SetStreamValue", id);
        const auto target = Refs().StreamOf(stream, "AEGP_SetStreamValue");
        Stream* s = target ? ParamStream(*target) : nullptr;
        if (s == nullptr || value == nullptr) return kParameterError;
        if (const auto refused = EditRefusal("AEGP_SetStreamValue")) return *refused;
        s->value = Decode(*s, value->val, s->value);
        s->keyframes.clear();
        Host().stream_writes.push_back(StreamWrite{target->effect_id, target->param, s->value});
        Host().Undo().Edited();
        return 0;
      });
}

A_Err GetExpression(AEGP_PluginID id, AEGP_StreamRefH stream, AEGP_MemHandle* expression) {
  return GatedCall("AEGP_GetExpression", ArgText(id, stream), [&]() -> A_Err {
    if (!KnownPluginId(id)) return UnknownPluginId("AEGP_GetExpression", id);
    const auto target = Refs().StreamOf(stream, "AEGP_GetExpression");
    const Stream* s = target ? ParamStream(*target) : nullptr;
    if (s == nullptr || expression == nullptr) return kParameterError;
    *expression = s->expression ? Refs().NewMemory(*s->expression) : nullptr;
    return 0;
  });
}

A_Err SetExpression(AEGP_PluginID id, AEGP_StreamRefH stream, const A_char* text) {
  return GatedCall("AEGP_SetExpression", ArgText(id, stream, text), [&]() -> A_Err {
    if (const auto refused = Host().Threads().RefuseOffUiThread("AEGP_SetExpression")) {
      return *refused;
    }
    if (!KnownPluginId(id)) return UnknownPluginId("AEGP_SetExpression", id);
    const auto target = Refs().StreamOf(stream, "AEGP_SetExpression");
    Stream* s = target ? ParamStream(*target) : nullptr;
    if (s == nullptr || text == nullptr) return kParameterError;
    if (Host().refuse_edits_during_render && Host().rendering) {
      return A_Err_CONST_PROJECT_MODIFICATION;
    }
    // Setting the empty text removes the expression.
    if (*text == '\0') {
      s->expression.reset();
    } else {
      s->expression = text;
    }
    Host().Undo().Edited();
    return 0;
  });
}

const AEGP_StreamSuite2 kStreamSuite = [] {
  auto suite = Zeroed<AEGP_StreamSuite2>();
  suite.AEGP_CanVaryOverTime = CanVaryOverTime;
  suite.AEGP_GetEffectNumParamStreams = GetEffectNumParamStreams;
  suite.AEGP_GetNewEffectStreamByIndex = GetNewEffectStreamByIndex;
  suite.AEGP_DisposeStream = DisposeStream;
  suite.AEGP_GetStreamName = GetStreamName;
  suite.AEGP_GetNewStreamValue = GetNewStreamValue;
  suite.AEGP_DisposeStreamValue = DisposeStreamValue;
  suite.AEGP_SetStreamValue = SetStreamValue;
  suite.AEGP_GetExpression = GetExpression;
  suite.AEGP_SetExpression = SetExpression;
  return suite;
}();

}  // namespace

void InstallStreamSuite(StandInHost& host) {
  host.Suites().Register("AEGP Stream Suite", 7, &kStreamSuite);
}

}  // namespace standin
