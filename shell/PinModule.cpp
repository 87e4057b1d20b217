#include "shell/PinModule.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace tavrelio {

void PinThisModule() {
#if defined(_WIN32)
  HMODULE module = nullptr;
  // Any address inside the module names it; this function's will do. A
  // failure leaves the module as the host loaded it: nothing better is left.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                     reinterpret_cast<LPCWSTR>(&PinThisModule), &module);
#endif
}

}  // namespace tavrelio
