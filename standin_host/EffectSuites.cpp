// The suites that reach effects: "AEGP PF Interface Suite" 1 (from an
// instance to its layer, its effect and the composition's time) and "AEGP
// Effect Suite" 3 (the layer's effects, their installed keys and match names,
// and calling an effect's general command). Every call is logged and can be
// made to fail.
#include <algorithm>

#include "host/HostConstants.h"
#include "standin_host/CompTime.h"
#include "standin_host/EffectInstance.h"
#include "standin_host/SuiteInstallers.h"
#include "standin_host/SuiteSupport.h"

namespace standin {

namespace {

using namespace suites;

// Installed keys are not positions, so a plug-in mixing them up gets caught.
constexpr AEGP_InstalledEffectKey kFirstInstalledKey = 0x4E00;

// Keys are handed out on first sight of a match name: the first name gets 0x4E00, the next 0x4E01,
// and a name already listed gets its old key back. Names are only appended here, so a key once
// handed out keeps its name.
AEGP_InstalledEffectKey KeyOf(const std::string& match_name) {
  auto& installed = Host().installed_effects;
  auto found = std::find(installed.begin(), installed.end(), match_name);
  if (found == installed.end()) found = installed.insert(installed.end(), match_name);
  return kFirstInstalledKey + static_cast<AEGP_InstalledEffectKey>(found - installed.begin());
}

// ---- "AEGP PF Interface Suite" 1 ----

A_Err GetEffectLayer(PF_ProgPtr effect_ref, AEGP_LayerH* layer) {
  return GatedCall("AEGP_GetEffectLayer", ArgText(effect_ref), [&]() -> A_Err {
    // Any known instance maps to the one layer; an unknown effect_ref is a parameter error, not a
    // reported misuse.
    if (KnownInstance(effect_ref) == nullptr || layer == nullptr) return kParameterError;
    *layer = LayerHandle();
    return 0;
  });
}

A_Err GetNewEffectForEffect(AEGP_PluginID id, PF_ProgPtr effect_ref, AEGP_EffectRefH* effect) {
  constexpr const char* kName = "AEGP_GetNewEffectForEffect";
  return GatedCall(kName, ArgText(id, effect_ref), [&]() -> A_Err {
    if (!KnownPluginId(id)) return UnknownPluginId(kName, id);
    EffectInstance* instance = KnownInstance(effect_ref);
    if (instance == nullptr || effect == nullptr) return kParameterError;
    *effect = Refs().NewEffect(instance->EffectId());
    return 0;
  });
}

// The effect's time is layer time in the scale the effect gives.
A_Err ConvertEffectToCompTime(PF_ProgPtr effect_ref, A_long what_time, A_u_long time_scale,
                              A_Time* comp_time) {
  constexpr const char* kName = "AEGP_ConvertEffectToCompTime";
  return GatedCall(kName, ArgText(effect_ref, what_time, time_scale), [&]() -> A_Err {
    if (KnownInstance(effect_ref) == nullptr) return Misuse(kName, "unknown effect_ref");
    if (comp_time == nullptr) return Misuse(kName, "null out-pointer");
    // The effect's time and scale form a layer time, which the layer's offset converts: what_time
    // 30 at scale 30 is 1 s, and with a 1 s offset that gives 2 s of composition time. A zero
    // scale yields kParameterError.
    const auto converted =
        LayerToCompTime(A_Time{what_time, time_scale}, TheProject().layer.offset);
    if (!converted) return kParameterError;
    *comp_time = *converted;
    return 0;
  });
}

// ---- "AEGP Effect Suite" 3 ----

A_Err GetLayerNumEffects(AEGP_LayerH layer, A_long* count) {
  return GatedCall("AEGP_GetLayerNumEffects", ArgText(layer), [&]() -> A_Err {
    if (!IsLayer(layer) || count == nullptr) return kParameterError;
    *count = static_cast<A_long>(TheProject().layer.effects.size());
    return 0;
  });
}

A_Err GetLayerEffectByIndex(AEGP_PluginID id, AEGP_LayerH layer, AEGP_EffectIndex index,
                            AEGP_EffectRefH* effect) {
  constexpr const char* kName = "AEGP_GetLayerEffectByIndex";
  return GatedCall(kName, ArgText(id, index), [&]() -> A_Err {
    if (!KnownPluginId(id)) return UnknownPluginId(kName, id);
    const auto& effects = TheProject().layer.effects;
    // The index must lie in [0, number of effects). The reference names the effect at that
    // position by its id, so reordering the effects later does not change which effect it refers
    // to.
    if (!IsLayer(layer) || effect == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= effects.size()) {
      return kParameterError;
    }
    *effect = Refs().NewEffect(effects[static_cast<std::size_t>(index)].id);
    return 0;
  });
}

A_Err GetInstalledKeyFromLayerEffect(AEGP_EffectRefH effect, AEGP_InstalledEffectKey* key) {
  constexpr const char* kName = "AEGP_GetInstalledKeyFromLayerEffect";
  return GatedCall(kName, ArgText(effect), [&]() -> A_Err {
    const auto id = Refs().EffectOf(effect, kName);
    if (!id) return kParameterError;
    if (key == nullptr) return Misuse(kName, "null out-pointer");
    const Effect* e = TheProject().FindEffect(*id);
    if (e == nullptr) return kParameterError;  // deleted since the reference was taken
    *key = KeyOf(e->match_name);
    return 0;
  });
}

A_Err GetEffectMatchName(AEGP_InstalledEffectKey key, A_char* match_name) {
  constexpr const char* kName = "AEGP_GetEffectMatchName";
  return GatedCall(kName, ArgText(key), [&]() -> A_Err {
    const auto& installed = Host().installed_effects;
    // For a key below the first installed key this subtraction wraps around, which is why the test
    // below also compares the key itself.
    const auto position = static_cast<std::size_t>(key) - kFirstInstalledKey;
    if (key < kFirstInstalledKey || position >= installed.size()) {
      return Misuse(kName, "unknown installed key " + std::to_string(key));
    }
    if (match_name == nullptr) return Misuse(kName, "null buffer");
    const std::string& text = installed[position];
    // Key 0x4E01 reads the second listed name. Longer names are cut to
    // AEGP_MAX_EFFECT_MATCH_NAME_SIZE characters, and a terminator is written after the copy.
    const std::size_t length = std::min<std::size_t>(text.size(), AEGP_MAX_EFFECT_MATCH_NAME_SIZE);
    std::memcpy(match_name, text.data(), length);
    match_name[length] = '\0';
    return 0;
  });
}

A_Err EffectCallGeneric(AEGP_PluginID id, AEGP_EffectRefH effect, const A_Time* time, PF_Cmd cmd,
                        void* extra) {
  constexpr const char* kName = "AEGP_EffectCallGeneric";
  return GatedCall(kName, ArgText(id, cmd), [&]() -> A_Err {
    if (!KnownPluginId(id)) return UnknownPluginId(kName, id);
    const auto effect_id = Refs().EffectOf(effect, kName);
    if (!effect_id) return kParameterError;
    if (time == nullptr) return Misuse(kName, "null time");
    // Only COMPLETELY_GENERAL is accepted; an unknown plugin id, a bad reference or a null time is
    // reported before the command is looked at.
    if (cmd != PF_Cmd_COMPLETELY_GENERAL) {
      return Misuse(kName, "command " + std::to_string(cmd) + " is not COMPLETELY_GENERAL");
    }
    const auto found = Host().instances.find(*effect_id);
    // Only applied plug-in instances answer; the host's own effects do not.
    if (found == Host().instances.end()) return kParameterError;
    // An instance already running one of its commands is refused, so a general command cannot be
    // sent into it from inside that command.
    if (found->second->InCommand()) {
      return Misuse(kName, "the effect is in the middle of a command");
    }
    // The result of CallGeneric goes back to the caller unchanged.
    return found->second->CallGeneric(*time, extra);
  });
}

A_Err DisposeEffect(AEGP_EffectRefH effect) {
  constexpr const char* kName = "AEGP_DisposeEffect";
  return GatedCall(kName, ArgText(effect), [&]() -> A_Err {
    // Disposal is refused off the UI thread; otherwise, a reference the registry does not know
    // gives kParameterError.
    if (const auto refused = Host().Threads().RefuseOffUiThread(kName)) return *refused;
    return Refs().DisposeEffect(effect) ? 0 : kParameterError;
  });
}

// Aggregate initialization fills the three slots in declaration order.
const AEGP_PFInterfaceSuite1 kPFInterfaceSuite{GetEffectLayer, GetNewEffectForEffect,
                                               ConvertEffectToCompTime};

const AEGP_EffectSuite3 kEffectSuite = [] {
  auto suite = Zeroed<AEGP_EffectSuite3>();
  suite.AEGP_GetLayerNumEffects = GetLayerNumEffects;
  suite.AEGP_GetLayerEffectByIndex = GetLayerEffectByIndex;
  suite.AEGP_GetInstalledKeyFromLayerEffect = GetInstalledKeyFromLayerEffect;
  suite.AEGP_EffectCallGeneric = EffectCallGeneric;
  suite.AEGP_DisposeEffect = DisposeEffect;
  suite.AEGP_GetEffectMatchName = GetEffectMatchName;
  return suite;
}();

}  // namespace

void InstallEffectSuites(StandInHost& host) {
  SuiteRegistry& suites = host.Suites();
  suites.Register("AEGP PF Interface Suite", 1, &kPFInterfaceSuite);
  // Only version 3 of the effect suite is registered, while the interface suite is registered as
  // version 1.
  suites.Register("AEGP Effect Suite", 3, &kEffectSuite);
}

}  // namespace standin
