#include "shell/IdleHook.h"

#include <exception>

#include "host/Variant.h"
#include "shell/IdleSweep.h"
#include "shell/PinModule.h"
#include "shell/ProcessRecord.h"

namespace tavrelio {

namespace {

// Called by the host on its UI thread. Whatever happens inside stays inside:
// the hook always answers 0, and the next call simply tries again.
A_Err IdleHook(AEGP_GlobalRefcon /*plugin_refcon*/, AEGP_IdleRefcon refcon,
               A_long* /*max_sleep*/) noexcept {
  const std::optional<HookSession> session = LiveSession(reinterpret_cast<std::uintptr_t>(refcon));
  if (!session) return A_Err_NONE;
  const UiPassGuard guard;
  if (!guard.Entered()) return A_Err_NONE;
  try {
    SweepKnownLayers(*session);
  } catch (const RaisedError&) {
    // A refused suite: nothing was started that the suite cache did not end.
  } catch (const std::exception&) {
    // Out of memory for the list of layers: try again next time.
  }
  return A_Err_NONE;
}

}  // namespace

void StartIdleHook(SuiteCache& suites, SPBasicSuite* basic, AEGP_PluginID plugin_id) {
  const std::uintptr_t refcon = BeginHookSession(basic, plugin_id);
  try {
    // Pinned before the host holds a pointer into the module.
    PinThisModule();
    const A_Err err = suites.RegisterSuite()->AEGP_RegisterIdleHook(
        plugin_id, IdleHook, reinterpret_cast<AEGP_IdleRefcon>(refcon));
    if (err == A_Err_NONE) HookRegistered(refcon);
  } catch (const RaisedError&) {
    // No register suite: the next global setup tries again.
  }
}

void StopIdleHook() {
  // The 32-bit build never starts one, and so carries none of the record's code.
  if constexpr (!kIs32BitVariant) EndHookSession();
}

}  // namespace tavrelio
