// "AEGP Keyframe Suite" 3: reading and setting keyframe values. Every call
// is logged and can be made to fail.
#include "host/HostConstants.h"
#include "standin_host/StreamSupport.h"
#include "standin_host/SuiteInstallers.h"
#include "standin_host/SuiteSupport.h"

namespace standin {

namespace {

using namespace suites;

// ---- "AEGP Keyframe Suite" 3 ----

A_Err GetStreamNumKFs(AEGP_StreamRefH stream, A_long* count) {
  return GatedCall("AEGP_GetStreamNumKFs", ArgText(stream), [&]() -> A_Err {
    const auto target = Refs().StreamOf(stream, "AEGP_GetStreamNumKFs");
    const Stream* s = target ? ParamStream(*target) : nullptr;
    if (s == nullptr || count == nullptr) return kParameterError;
    *count = static_cast<A_long>(s->keyframes.size());
    return 0;
  });
}

A_Err GetNewKeyframeValue(AEGP_PluginID id, AEGP_StreamRefH stream, AEGP_KeyframeIndex key,
                          AEGP_StreamValue* value) {
  return GatedCall("AEGP_GetNewKeyframeValue", ArgText(id, stream, key), [&]() -> A_Err {
    if (!KnownPluginId(id)) return UnknownPluginId("AEGP_GetNewKeyframeValue", id);
    const auto target = Refs().StreamOf(stream, "AEGP_GetNewKeyframeValue");
    const Stream* s = target ? ParamStream(*target) : nullptr;
    if (s == nullptr || value == nullptr || key < 0 ||
        static_cast<std::size_t>(key) >= s->keyframes.size()) {
      return kParameterError;
    }
    value->streamH = stream;
    value->val = Encode(*s, s->keyframes[static_cast<std::size_t>(key)].value);
    Refs().ValueHandedOut(stream);
    return 0;
  });
}

A_Err SetKeyframeValue(AEGP_StreamRefH stream, AEGP_KeyframeIndex key,
                       const AEGP_StreamValue* value) {
  return GatedCall("AEGP_SetKeyframeValue",
                   ArgText(StreamLabel(stream), key, value ? value->val.one_d : 0.0),
                   [&]() -> A_Err {
                     const auto target = Refs().StreamOf(stream, "AEGP_SetKeyframeValue");
                     Stream* s = target ? ParamStream(*target) : nullptr;
                     if (s == nullptr || value == nullptr || key < 0 ||
                         static_cast<std::size_t>(key) >= s->keyframes.size()) {
                       return kParameterError;
                     }
                     if (const auto refused = EditRefusal("AEGP_SetKeyframeValue")) {
                       return *refused;
                     }
                     Keyframe& keyframe = s->keyframes[static_cast<std::size_t>(key)];
                     keyframe.value = Decode(*s, value->val, keyframe.value);
                     Host().keyframe_writes.push_back(
                         KeyframeWrite{target->effect_id, target->param, key, keyframe.value});
                     Host().Undo().Edited();
                     return 0;
                   });
}

const AEGP_KeyframeSuite3 kKeyframeSuite = [] {
  auto suite = Zeroed<AEGP_KeyframeSuite3>();
  suite.AEGP_GetStreamNumKFs = GetStreamNumKFs;
  suite.AEGP_GetNewKeyframeValue = GetNewKeyframeValue;
  suite.AEGP_SetKeyframeValue = SetKeyframeValue;
  return suite;
}();

}  // namespace

void InstallKeyframeSuite(StandInHost& host) {
  host.Suites().Register("AEGP Keyframe Suite", 3, &kKeyframeSuite);
}

}  // namespace standin
