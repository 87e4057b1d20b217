// The plug-in's one idle hook, for hosts that render on a copy: on the UI
// thread it carries each armed instance's value over into its target
// keyframe when the value changed without the user touching the effect (a
// keyframed control, an expression, a move of the current time, a target
// moved or renamed).
#pragma once

#include "host/SuiteCache.h"

namespace tavrelio {

// Global setup: registers the hook unless this host session has one.
// Nothing here fails the setup; without a hook the user's own changes are
// still carried over.
void StartIdleHook(SuiteCache& suites, SPBasicSuite* basic, AEGP_PluginID plugin_id);

// Global set-down: once the session's last setup is set down, the hook
// returns at once whenever the host still calls it.
void StopIdleHook();

}  // namespace tavrelio
