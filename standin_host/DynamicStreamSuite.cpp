// "AEGP Dynamic Stream Suite" 2 and 3: the layer's stream groups, down to
// each effect, and hiding a parameter. Every call is logged and can be made
// to fail.
#include <cstring>

#include "host/HostConstants.h"
#include "standin_host/StreamSupport.h"
#include "standin_host/SuiteInstallers.h"
#include "standin_host/SuiteSupport.h"

namespace standin {

namespace {

using namespace suites;

// A layer-root reference leads to the effect group only through this exact match name, and strcmp
// compares it case-sensitively.
constexpr const char* kEffectParadeMatchName = "ADBE Effect Parade";

// ---- "AEGP Dynamic Stream Suite" 2 and 3 ----

A_Err GetNewStreamRefForLayer(AEGP_PluginID id, AEGP_LayerH layer, AEGP_StreamRefH* stream) {
  // Starts the chain of references: the layer root here, then the effect group by match name, then
  // one effect by index. Each step checks the kind of its parent reference.
  return GatedCall("AEGP_GetNewStreamRefForLayer", ArgText(id, layer), [&]() -> A_Err {
    if (!KnownPluginId(id)) return UnknownPluginId("AEGP_GetNewStreamRefForLayer", id);
    if (!IsLayer(layer) || stream == nullptr) return kParameterError;
    *stream = Refs().NewStream(StreamTarget{StreamTarget::Kind::LayerRoot});
    return 0;
  });
}

A_Err GetNumStreamsInGroup(AEGP_StreamRefH group, A_long* count) {
  return GatedCall("AEGP_GetNumStreamsInGroup", ArgText(group), [&]() -> A_Err {
    const auto target = Refs().StreamOf(group, "AEGP_GetNumStreamsInGroup");
    // Only the effect group has countable members here; a layer-root or effect reference is a
    // parameter error.
    if (!target || count == nullptr || target->kind != StreamTarget::Kind::EffectParade) {
      return kParameterError;
    }
    *count = static_cast<A_long>(TheProject().layer.effects.size());
    return 0;
  });
}

A_Err SetDynamicStreamFlag(AEGP_StreamRefH stream, AEGP_DynStreamFlags flag, A_Boolean undoable,
                           A_Boolean set) {
  // The target and its stream are looked up before GatedCall so the log can show the parameter
  // index and stream name. When either lookup fails, the log shows "?" and 0 and the body refuses
  // the call.
  const auto target = Refs().StreamOf(stream, "AEGP_SetDynamicStreamFlag");
  Stream* s = target ? ParamStream(*target) : nullptr;
  const std::string name = s != nullptr ? s->name : "?";
  const std::size_t param = target ? target->param : 0;
  return GatedCall(
      "AEGP_SetDynamicStreamFlag", ArgText(param, name, flag, undoable, set), [&]() -> A_Err {
        // Only the hidden flag is modelled; any other flag is refused.
        if (s == nullptr || flag != AEGP_DynStreamFlag_HIDDEN) return kParameterError;
        // On a thread where edits are refused, the refusal code is returned as it is and nothing
        // changes.
        if (const auto refused = Host().Threads().RefuseEdit("AEGP_SetDynamicStreamFlag")) {
          return *refused;
        }
        // Any nonzero set hides the parameter and zero shows it; the undo history then records the
        // edit.
        s->hidden = set != 0;
        Host().Undo().Edited();
        return 0;
      });
}

A_Err GetNewStreamRefByIndex(AEGP_PluginID id, AEGP_StreamRefH group, A_long index,
                             AEGP_StreamRefH* stream) {
  return GatedCall("AEGP_GetNewStreamRefByIndex", ArgText(id, group, index), [&]() -> A_Err {
    if (!KnownPluginId(id)) return UnknownPluginId("AEGP_GetNewStreamRefByIndex", id);
    const auto target = Refs().StreamOf(group, "AEGP_GetNewStreamRefByIndex");
    const auto& effects = TheProject().layer.effects;
    // The index must lie in [0, number of effects): with three effects, both 3 and -1 are
    // parameter errors. The new reference names the effect by its id, not by its position.
    if (!target || stream == nullptr || target->kind != StreamTarget::Kind::EffectParade ||
        index < 0 || static_cast<std::size_t>(index) >= effects.size()) {
      return kParameterError;
    }
    *stream = Refs().NewStream(StreamTarget{StreamTarget::Kind::EffectInGroup,
                                            effects[static_cast<std::size_t>(index)].id});
    return 0;
  });
}

A_Err GetNewStreamRefByMatchname(AEGP_PluginID id, AEGP_StreamRefH parent, const A_char* match,
                                 AEGP_StreamRefH* stream) {
  return GatedCall("AEGP_GetNewStreamRefByMatchname", ArgText(id, parent, match), [&]() -> A_Err {
    if (!KnownPluginId(id)) return UnknownPluginId("AEGP_GetNewStreamRefByMatchname", id);
    const auto target = Refs().StreamOf(parent, "AEGP_GetNewStreamRefByMatchname");
    if (!target || stream == nullptr || match == nullptr ||
        target->kind != StreamTarget::Kind::LayerRoot ||
        std::strcmp(match, kEffectParadeMatchName) != 0) {
      return kParameterError;
    }
    *stream = Refs().NewStream(StreamTarget{StreamTarget::Kind::EffectParade});
    return 0;
  });
}

const AEGP_DynamicStreamSuite2 kDynamicStreamSuite = [] {
  auto suite = Zeroed<AEGP_DynamicStreamSuite2>();
  suite.AEGP_GetNewStreamRefForLayer = GetNewStreamRefForLayer;
  suite.AEGP_GetNumStreamsInGroup = GetNumStreamsInGroup;
  suite.AEGP_SetDynamicStreamFlag = SetDynamicStreamFlag;
  suite.AEGP_GetNewStreamRefByIndex = GetNewStreamRefByIndex;
  suite.AEGP_GetNewStreamRefByMatchname = GetNewStreamRefByMatchname;
  return suite;
}();

}  // namespace

void InstallDynamicStreamSuite(StandInHost& host) {
  // Versions 2 and 3 share the slots the plug-in uses.
  host.Suites().Register("AEGP Dynamic Stream Suite", 2, &kDynamicStreamSuite);
  host.Suites().Register("AEGP Dynamic Stream Suite", 3, &kDynamicStreamSuite);
}

}  // namespace standin
