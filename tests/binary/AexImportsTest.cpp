// Every function each .aex asks the Windows loader for, pinned to one
// allow-list: a new import fails here until it is added below, with the
// reason, on purpose. The plug-in's own code calls no operating-system
// function; what it imports is what the statically linked runtime needs
// (mingw-w64's C runtime start-up, libgcc and libstdc++), in the win32
// thread model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>

#include "AexTest.h"

namespace tavrelio::aex {
namespace {

enum class In { kBoth, kX64, kX86 };

struct AllowedImport {
  std::string_view dll;
  std::string_view function;
  In builds;
};

constexpr std::string_view kKernel32 = "kernel32.dll";
constexpr std::string_view kMsvcrt = "msvcrt.dll";

// Grouped by what brings them in, as the linker's cross-reference shows it.
constexpr AllowedImport kAllowedImports[] = {
    // DLL start-up and its exit-function table (dllcrt2.o, onexit_table.o).
    {kMsvcrt, "_amsg_exit", In::kBoth},
    {kMsvcrt, "_initterm", In::kBoth},
    {kMsvcrt, "_lock", In::kBoth},
    {kMsvcrt, "_unlock", In::kBoth},
    // Heap: operator new, exception objects, the runtime's tables.
    {kMsvcrt, "malloc", In::kBoth},
    {kMsvcrt, "calloc", In::kBoth},
    {kMsvcrt, "realloc", In::kBoth},
    {kMsvcrt, "free", In::kBoth},
    // Relocations fixed up at load (pseudo-reloc.o), section look-up
    // (pesect.o) and the report they print when that fails.
    {kKernel32, "VirtualProtect", In::kBoth},
    {kKernel32, "VirtualQuery", In::kBoth},
    {kMsvcrt, "vfprintf", In::kBoth},
    {kMsvcrt, "fwrite", In::kBoth},
    {kMsvcrt, "abort", In::kBoth},
    {kMsvcrt, "strlen", In::kBoth},
    {kMsvcrt, "strncmp", In::kBoth},
    // The win32 thread model's locks and once-flags (gthr-win32.o), emulated
    // thread-local storage (emutls.o) and the runtime's TLS callbacks
    // (tlsthrd.o): what exception handling and static initialisation guard with.
    {kKernel32, "InitializeCriticalSection", In::kBoth},
    {kKernel32, "EnterCriticalSection", In::kBoth},
    {kKernel32, "LeaveCriticalSection", In::kBoth},
    {kKernel32, "DeleteCriticalSection", In::kBoth},
    {kKernel32, "CreateSemaphoreW", In::kBoth},
    {kKernel32, "ReleaseSemaphore", In::kBoth},
    {kKernel32, "WaitForSingleObject", In::kBoth},
    {kKernel32, "CloseHandle", In::kBoth},
    {kKernel32, "Sleep", In::kBoth},
    {kKernel32, "GetCurrentThreadId", In::kBoth},
    {kKernel32, "TlsAlloc", In::kBoth},
    {kKernel32, "TlsFree", In::kBoth},
    {kKernel32, "TlsGetValue", In::kBoth},
    {kKernel32, "TlsSetValue", In::kBoth},
    {kKernel32, "GetLastError", In::kBoth},
    {kKernel32, "SetLastError", In::kBoth},
    // C++ exceptions on x86-64 unwind through the system's tables (unwind-seh.o).
    {kKernel32, "RaiseException", In::kX64},
    {kKernel32, "RtlCaptureContext", In::kX64},
    {kKernel32, "RtlLookupFunctionEntry", In::kX64},
    {kKernel32, "RtlUnwindEx", In::kX64},
    {kKernel32, "RtlVirtualUnwind", In::kX64},
    // i386 start-up looks for a shared DWARF unwinder DLL to register its
    // unwind tables with (crtbegin.o).
    {kKernel32, "GetModuleHandleA", In::kX86},
    {kKernel32, "LoadLibraryA", In::kX86},
    {kKernel32, "FreeLibrary", In::kX86},
    // The 64-bit plug-in pins itself in memory when it registers its idle
    // hook, which the host keeps until it quits (shell/PinModule.cpp).
    {kKernel32, "GetModuleHandleExW", In::kX64},
    // libstdc++'s random_device, which its object file brings along: rand_s
    // looked up at run time (rand_s.o), a file fallback it never takes here.
    {kKernel32, "GetModuleHandleW", In::kBoth},
    {kKernel32, "LoadLibraryW", In::kBoth},
    {kKernel32, "GetProcAddress", In::kBoth},
    {kMsvcrt, "_read", In::kBoth},
    {kMsvcrt, "_close", In::kBoth},
    {kMsvcrt, "_errno", In::kBoth},
    // Strings: libstdc++'s and the plug-in's own name comparison.
    {kMsvcrt, "memchr", In::kBoth},
    {kMsvcrt, "memcmp", In::kBoth},
    {kMsvcrt, "memcpy", In::kBoth},
    {kMsvcrt, "memmove", In::kBoth},
    {kMsvcrt, "memset", In::kBoth},
    {kMsvcrt, "strcmp", In::kBoth},
    // The message of an unhandled exception (vterminate.o).
    {kMsvcrt, "fputc", In::kBoth},
    {kMsvcrt, "fputs", In::kBoth},
    // mingw-w64's printf family (mingw_pformat.o) and its multibyte conversion
    // (mbrtowc.o, wcrtomb.o, and on i386 the locale look-up lc_locale_func.o).
    {kKernel32, "IsDBCSLeadByteEx", In::kBoth},
    {kKernel32, "MultiByteToWideChar", In::kBoth},
    {kKernel32, "WideCharToMultiByte", In::kBoth},
    {kMsvcrt, "localeconv", In::kBoth},
    {kMsvcrt, "strerror", In::kBoth},
    {kMsvcrt, "wcslen", In::kBoth},
    {kMsvcrt, "___lc_codepage_func", In::kX64},
    {kMsvcrt, "___mb_cur_max_func", In::kX64},
    {kMsvcrt, "__iob_func", In::kX64},
    {kMsvcrt, "__mb_cur_max", In::kX86},
    {kMsvcrt, "_iob", In::kX86},
    {kMsvcrt, "atoi", In::kX86},
    {kMsvcrt, "setlocale", In::kX86},
    {kMsvcrt, "strchr", In::kX86},
};

// What a security scanner flags in a plug-in: thread creation, suspension
// and context, and reaching into other processes. The posix thread model's
// runtime imported several of these.
constexpr std::string_view kFlagged[] = {
    "CreateThread", "CreateRemoteThread", "_beginthreadex",     "SuspendThread",
    "ResumeThread", "GetThreadContext",   "SetThreadContext",   "TerminateThread",
    "OpenProcess",  "DuplicateHandle",    "WriteProcessMemory", "ReadProcessMemory",
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// "dll!function", or "dll!#ordinal" for an import by number.
std::string ImportKey(std::string_view dll, std::string_view function, std::uint16_t ordinal = 0) {
  return Lower(dll) + "!" +
         (function.empty() ? "#" + std::to_string(ordinal) : std::string(function));
}

class AexImportsTest : public AexTest {
 protected:
  std::set<std::string> Imported() const {
    std::set<std::string> keys;
    for (const pe::ImportedFunction& f : Image().ImportedFunctions()) {
      keys.insert(ImportKey(f.dll, f.name, f.ordinal));
    }
    return keys;
  }

  std::set<std::string> Allowed() const {
    const In mine = GetParam().label == "x64" ? In::kX64 : In::kX86;
    std::set<std::string> keys;
    for (const AllowedImport& a : kAllowedImports) {
      if (a.builds == In::kBoth || a.builds == mine) keys.insert(ImportKey(a.dll, a.function));
    }
    return keys;
  }
};

std::set<std::string> Minus(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::set<std::string> rest;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(rest, rest.end()));
  return rest;
}

TEST_P(AexImportsTest, ImportsExactlyTheAllowList) {
  const std::set<std::string> imported = Imported();
  const std::set<std::string> allowed = Allowed();
  EXPECT_EQ(Minus(imported, allowed), std::set<std::string>{})
      << "imported but not allowed: add each to kAllowedImports with what needs it, or drop it";
  EXPECT_EQ(Minus(allowed, imported), std::set<std::string>{})
      << "allowed but no longer imported: take each out of kAllowedImports";
}

TEST_P(AexImportsTest, ImportsNoThreadOrProcessControl) {
  const std::set<std::string> imported = Imported();
  for (const std::string_view function : kFlagged) {
    for (const std::string_view dll : {kKernel32, kMsvcrt}) {
      EXPECT_FALSE(imported.contains(ImportKey(dll, function))) << dll << "!" << function;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, AexImportsTest, testing::ValuesIn(kAexBuilds),
                         AexBuildLabel);

}  // namespace
}  // namespace tavrelio::aex
