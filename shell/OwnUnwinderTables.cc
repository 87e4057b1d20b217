// Tavrelio.aex only (i386 Windows, DWARF-2 unwinding). The mingw start-up
// code of a DLL hands the DLL's unwind tables to libgcc_s_dw2-1.dll when the
// host process has that DLL loaded, instead of to the unwinder linked into
// the DLL -- the one every raise inside the plug-in goes through. That
// unwinder then finds no handler for a raise and the host is aborted. So,
// when our own unwinder does not know our code, it is given our tables too:
// each unwinder keeps its own list, so holding them in both is harmless, and
// a raise finds its handler whichever unwinder the start-up chose. Runs as a
// static constructor, after the start-up's registration, before any command.
#include <windows.h>

#include <cstdint>

#include "host/HostCallbacks.h"

static_assert(sizeof(void*) == 4, "only the i386 plug-in registers its unwind tables itself");

extern "C" {
// The frame registry of the unwinder linked into this image (libgcc).
void __register_frame(void* begin);
void __deregister_frame(void* begin);
struct UnwindBases {
  void* text_base;
  void* data_base;
  void* function;
};
const void* _Unwind_Find_FDE(void* pc, UnwindBases* bases);
// The linker's name for the start of this image.
extern IMAGE_DOS_HEADER __ImageBase;
// The plug-in's entry point (shell/EntryPoint.cpp).
PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                      PF_LayerDef* output, void* extra);
}

// A label among this image's unwind tables: the linker gathers every .eh_frame
// input, this one included, into one section, which it lets us find.
asm(".section .eh_frame,\"dr\"\n"
    "_tavrelio_eh_frame_anchor:\n"
    ".text\n");
extern "C" const char tavrelio_eh_frame_anchor[];

namespace tavrelio {
namespace {

// The start of the image section holding the anchor: where the tables of
// every object linked into the image begin, one after the other.
void* UnwindTablesOfThisImage() {
  const auto image = reinterpret_cast<std::uintptr_t>(&__ImageBase);
  const auto anchor = reinterpret_cast<std::uintptr_t>(tavrelio_eh_frame_anchor);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image + __ImageBase.e_lfanew);
  const auto* sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
      reinterpret_cast<std::uintptr_t>(&headers->OptionalHeader) +
      headers->FileHeader.SizeOfOptionalHeader);
  for (WORD i = 0; i < headers->FileHeader.NumberOfSections; ++i) {
    const std::uintptr_t begin = image + sections[i].VirtualAddress;
    if (anchor >= begin && anchor < begin + sections[i].Misc.VirtualSize) {
      return reinterpret_cast<void*>(begin);
    }
  }
  return nullptr;
}

// Asked about the entry point: it catches every raise, so it has unwind data
// (with its handler table) whatever the compiler's default table flags, and
// it is the code a raise must find.
bool OwnUnwinderKnowsThisCode() {
  UnwindBases bases{};
  return _Unwind_Find_FDE(reinterpret_cast<void*>(&EntryPointFunc), &bases) != nullptr;
}

// Registers the tables with our own unwinder for the life of the image, and
// only when the start-up code did not.
class OwnUnwinderRegistration {
 public:
  OwnUnwinderRegistration() {
    if (OwnUnwinderKnowsThisCode()) return;
    tables_ = UnwindTablesOfThisImage();
    if (tables_ != nullptr) __register_frame(tables_);
  }
  ~OwnUnwinderRegistration() {
    if (tables_ != nullptr) __deregister_frame(tables_);
  }
  OwnUnwinderRegistration(const OwnUnwinderRegistration&) = delete;
  OwnUnwinderRegistration& operator=(const OwnUnwinderRegistration&) = delete;

 private:
  void* tables_ = nullptr;
};

// Set once while the image loads, undone as it unloads.
const OwnUnwinderRegistration registration;

}  // namespace
}  // namespace tavrelio
