// "PF AE Adv App Suite" 2: the info panel's two lines.
#include "standin_host/SuiteInstallers.h"
#include "standin_host/SuiteSupport.h"

namespace standin {

namespace {

using namespace suites;

// ---- "PF AE Adv App Suite" 2 ----

PF_Err InfoDrawText(const A_char* line1, const A_char* line2) {
  return GatedCall("PF_InfoDrawText", ArgText(line1, line2), [&]() -> PF_Err {
    Host().info_panel.emplace_back(line1 != nullptr ? line1 : "", line2 != nullptr ? line2 : "");
    return PF_Err_NONE;
  });
}

const PF_AdvAppSuite2 kAdvAppSuite = [] {
  auto suite = Zeroed<PF_AdvAppSuite2>();
  suite.PF_InfoDrawText = InfoDrawText;
  return suite;
}();

}  // namespace

void InstallAdvAppSuite(StandInHost& host) {
  host.Suites().Register("PF AE Adv App Suite", 2, &kAdvAppSuite);
}

}  // namespace standin
