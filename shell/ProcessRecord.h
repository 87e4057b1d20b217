// What the plug-in keeps for the whole process, beyond any one command.
//
// The host's idle-hook contract gives the hook nothing but the refcon it was
// registered with: no in_data, no instance. So the basic suite and plug-in id
// of the live host session, which registration of the hook they belong to,
// and the layers known to hold an instance (as ids, never as references, which
// would not outlast a command) have to live here. Nothing else does.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/HostSuites.h"

namespace tavrelio {

// A layer that holds an instance: ids that outlast commands, saves and loads.
struct LayerKey {
  A_long comp_item_id = 0;
  AEGP_LayerIDVal layer_id = 0;
  friend auto operator<=>(const LayerKey&, const LayerKey&) = default;
};

// What an idle call works with, for a live session.
struct HookSession {
  SPBasicSuite* basic = nullptr;
  AEGP_PluginID plugin_id = 0;
};

// Global setup in a host that renders on a copy. Gives the refcon to register
// the hook with; a setup that comes with another basic suite starts a fresh
// host session, which knows no layer yet.
std::uintptr_t BeginHookSession(SPBasicSuite* basic, AEGP_PluginID plugin_id);
// The host took the hook that BeginHookSession asked for.
void HookRegistered(std::uintptr_t refcon);
// Global set-down: the session ends with its last setup. The host cannot
// unregister a hook, so a hook called after this returns at once.
void EndHookSession();

// The session an idle call with this refcon serves, if it is still live.
std::optional<HookSession> LiveSession(std::uintptr_t refcon);

// Whether the live session's hook is registered: only then is a layer worth
// learning.
bool SessionHasHook();
void RememberLayer(const LayerKey& layer);
void ForgetLayer(const LayerKey& layer);
std::vector<LayerKey> KnownLayers();

// Held while a pass runs on the UI thread, so that a host call that comes
// back into the plug-in does not start another pass inside it.
class UiPassGuard {
 public:
  UiPassGuard();
  ~UiPassGuard();
  UiPassGuard(const UiPassGuard&) = delete;
  UiPassGuard& operator=(const UiPassGuard&) = delete;
  // False when another pass was already running: this one must not run.
  bool Entered() const { return entered_; }

 private:
  bool entered_;
};

}  // namespace tavrelio
