// "AEGP Memory Suite" 1: the memory handles other suites hand out (an
// expression's text). Every call is logged and can be made to fail.
#include "standin_host/SuiteInstallers.h"
#include "standin_host/SuiteSupport.h"

namespace standin {

namespace {

using namespace suites;

// ---- "AEGP Memory Suite" 1 ----

A_Err FreeMemHandle(AEGP_MemHandle memory) {
  return GatedCall("AEGP_FreeMemHandle", ArgText(memory),
                   [&]() -> A_Err { return Refs().FreeMemory(memory) ? 0 : kParameterError; });
}

A_Err LockMemHandle(AEGP_MemHandle memory, void** pointer) {
  return GatedCall("AEGP_LockMemHandle", ArgText(memory), [&]() -> A_Err {
    if (pointer == nullptr) return kParameterError;
    *pointer = Refs().LockMemory(memory);
    return *pointer != nullptr ? 0 : kParameterError;
  });
}

const AEGP_MemorySuite1 kMemorySuite = [] {
  auto suite = Zeroed<AEGP_MemorySuite1>();
  suite.AEGP_FreeMemHandle = FreeMemHandle;
  suite.AEGP_LockMemHandle = LockMemHandle;
  return suite;
}();

}  // namespace

void InstallMemorySuite(StandInHost& host) {
  host.Suites().Register("AEGP Memory Suite", 1, &kMemorySuite);
}

}  // namespace standin
