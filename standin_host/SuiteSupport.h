// What the files serving the AEGP and PF suites share: the current host and
// project, the fixed handles of the model's project, composition item,
// composition and layer, and how a misused call is refused.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "standin_host/EffectInstance.h"
#include "standin_host/StandInHost.h"

namespace standin::suites {

inline constexpr A_Err kParameterError = 3;  // A_Err_PARAMETER

inline StandInHost& Host() { return StandInHost::Current(); }
inline Project& TheProject() { return Host().TheProject(); }
inline ProjectRefs& Refs() { return Host().Refs(); }

// The model has one of each, so each handle is the address of a distinct
// part of the project: fixed for the host's life and never a real pointer
// the plug-in could follow usefully.
inline AEGP_ProjectH ProjectHandle() { return reinterpret_cast<AEGP_ProjectH>(&TheProject()); }
inline AEGP_ItemH ItemHandle() { return reinterpret_cast<AEGP_ItemH>(&TheProject().comp); }
inline AEGP_CompH CompHandle() {
  return reinterpret_cast<AEGP_CompH>(&TheProject().comp.current_time);
}
inline AEGP_LayerH LayerHandle() { return reinterpret_cast<AEGP_LayerH>(&TheProject().layer); }
inline bool IsLayer(AEGP_LayerH layer) { return layer == LayerHandle(); }

// A call the plug-in should never make this way: reported, and answered
// with A_Err_PARAMETER.
inline A_Err Misuse(std::string_view function, std::string_view why) {
  Host().Violations().push_back(std::string(function) + ": " + std::string(why));
  return kParameterError;
}

// The instance an effect_ref names, or null when the host never handed it out.
inline EffectInstance* KnownInstance(PF_ProgPtr effect_ref) {
  for (const auto& [id, instance] : Host().instances) {
    if (instance->EffectRef() == effect_ref) return instance;
  }
  return nullptr;
}

inline bool KnownPluginId(AEGP_PluginID id) { return Host().IsPluginId(id); }
inline A_Err UnknownPluginId(std::string_view function, AEGP_PluginID id) {
  return Misuse(function, "plug-in id " + std::to_string(id) + " was never handed out");
}

template <class Table>
Table Zeroed() {
  Table table;
  std::memset(&table, 0, sizeof table);
  return table;
}

}  // namespace standin::suites
