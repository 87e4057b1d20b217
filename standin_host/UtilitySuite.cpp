// "AEGP Utility Suite" 7: registration with the AEGP layer hands out an id;
// info reports, undo groups, and the request for idle calls.
#include "standin_host/SuiteInstallers.h"
#include "standin_host/SuiteSupport.h"

namespace standin {

namespace {

using namespace suites;

A_Err ReportInfo(AEGP_PluginID id, const A_char* text) {
  constexpr const char* kName = "AEGP_ReportInfo";
  return GatedCall(kName, ArgText(id, text), [&]() -> A_Err {
    if (!KnownPluginId(id)) return UnknownPluginId(kName, id);
    if (text == nullptr) return Misuse(kName, "null text");
    Host().reported_info.emplace_back(text);
    return 0;
  });
}

A_Err StartUndoGroup(const A_char* name) {
  constexpr const char* kName = "AEGP_StartUndoGroup";
  return GatedCall(kName, ArgText(name), [&]() -> A_Err {
    if (const auto refused = Host().Threads().RefuseOffUiThread(kName)) return *refused;
    return Host().Undo().Start(name);
  });
}

A_Err EndUndoGroup() {
  constexpr const char* kName = "AEGP_EndUndoGroup";
  return GatedCall(kName, "", [&]() -> A_Err {
    if (const auto refused = Host().Threads().RefuseOffUiThread(kName)) return *refused;
    return Host().Undo().End();
  });
}

A_Err RegisterWithAEGP(AEGP_GlobalRefcon refcon, const A_char* name, AEGP_PluginID* plugin_id) {
  return GatedCall("AEGP_RegisterWithAEGP", ArgText(refcon, name), [&]() -> A_Err {
    StandInHost& host = Host();
    if (name == nullptr || plugin_id == nullptr) return kParameterError;
    host.registered_names.emplace_back(name);
    host.global_refcons[host.next_plugin_id] = refcon;
    *plugin_id = host.next_plugin_id++;
    return 0;
  });
}

// Allowed from any thread; the hooks run later, on the UI thread.
A_Err CauseIdleRoutinesToBeCalled() {
  return GatedCall("AEGP_CauseIdleRoutinesToBeCalled", "", [&]() -> A_Err {
    Host().RequestIdle();
    return 0;
  });
}

AEGP_UtilitySuite3 MakeUtilitySuite() {
  AEGP_UtilitySuite3 suite{};
  suite.AEGP_ReportInfo = ReportInfo;
  suite.AEGP_StartUndoGroup = StartUndoGroup;
  suite.AEGP_EndUndoGroup = EndUndoGroup;
  suite.AEGP_RegisterWithAEGP = RegisterWithAEGP;
  suite.AEGP_CauseIdleRoutinesToBeCalled = CauseIdleRoutinesToBeCalled;
  return suite;
}

const AEGP_UtilitySuite3 kUtilitySuite = MakeUtilitySuite();

}  // namespace

void InstallUtilitySuite(StandInHost& host) {
  host.Suites().Register("AEGP Utility Suite", 7, &kUtilitySuite);
}

}  // namespace standin
