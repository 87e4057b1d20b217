#include "shell/PinModule.h"

#include "host/Variant.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace tavrelio {

void PinThisModule() {
#if defined(_WIN32)
  // The 32-bit build never registers a hook (no host of its kind renders on
  // a copy), so it need not import the call.
  if constexpr (!kIs32BitVariant) {
    HMODULE module = nullptr;
    // Any address inside the module names it; this function's will do. A
    // failure leaves the module as the host loaded it: nothing better is left.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCWSTR>(&PinThisModule), &module);
  }
#endif
}

}  // namespace tavrelio
