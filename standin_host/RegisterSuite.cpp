// "AEGP Register Suite" 6: only its idle hook is served.
#include "standin_host/SuiteInstallers.h"
#include "standin_host/SuiteSupport.h"

namespace standin {

namespace {

using namespace suites;

A_Err RegisterIdleHook(AEGP_PluginID id, AEGP_IdleHook hook, AEGP_IdleRefcon refcon) {
  constexpr const char* kName = "AEGP_RegisterIdleHook";
  return GatedCall(kName, ArgText(id), [&]() -> A_Err {
    if (!KnownPluginId(id)) return UnknownPluginId(kName, id);
    if (hook == nullptr) return Misuse(kName, "null hook");
    Host().Idle().Add(IdleHookEntry{id, hook, refcon});
    return 0;
  });
}

const AEGP_RegisterSuite5 kRegisterSuite = [] {
  auto suite = Zeroed<AEGP_RegisterSuite5>();
  suite.AEGP_RegisterIdleHook = RegisterIdleHook;
  return suite;
}();

}  // namespace

void InstallRegisterSuite(StandInHost& host) {
  host.Suites().Register("AEGP Register Suite", 6, &kRegisterSuite);
}

}  // namespace standin
