// Tavrelio.aex in a host process that has mingw's shared unwinder
// (libgcc_s_dw2-1.dll) loaded before the plug-in. The plug-in's start-up
// then hands its unwind tables to that DLL; a 516 raised inside the plug-in
// must still reach its handler, and the host must live on. i686 Windows
// only, run under Wine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "host/HostConstants.h"
#include "standin_host/EffectInstance.h"
#include "standin_host/PluginLibrary.h"
#include "standin_host/StandInHost.h"

namespace {

using ::testing::IsEmpty;

constexpr PF_Err kBadCallbackParam = 516;

// What _Unwind_Find_FDE fills in besides returning the entry.
struct UnwindBases {
  void* text_base;
  void* data_base;
  void* function;
};
using FindFde = const void* (*)(void* pc, UnwindBases* bases);

// The .aex sits one folder above this program.
std::string PluginPath() {
  char buffer[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  std::string path(buffer, length);
  return path.substr(0, path.find_last_of('\\') + 1) + "..\\" + TAVRELIO_PLUGIN32_NAME;
}

class ForeignUnwinderTest : public ::testing::Test {
 protected:
  // Once for the process, before any test loads the plug-in; never unloaded.
  static void SetUpTestSuite() { foreign_unwinder_ = LoadLibraryA("libgcc_s_dw2-1.dll"); }

  void SetUp() override {
    ASSERT_NE(foreign_unwinder_, nullptr)
        << "libgcc_s_dw2-1.dll did not load (error " << GetLastError() << ")";
    library_ = std::make_unique<standin::PluginLibrary>(PluginPath());
  }
  void TearDown() override { EXPECT_THAT(host_.AllViolations(), IsEmpty()); }

  static HMODULE foreign_unwinder_;
  standin::StandInHost host_;
  std::unique_ptr<standin::PluginLibrary> library_;
};

HMODULE ForeignUnwinderTest::foreign_unwinder_ = nullptr;

// The hazard is in place: the shared unwinder, not the plug-in's own, was
// given the plug-in's tables at start-up.
TEST_F(ForeignUnwinderTest, TheSharedUnwinderHoldsThePluginsTables) {
  const auto find = reinterpret_cast<FindFde>(
      reinterpret_cast<void*>(GetProcAddress(foreign_unwinder_, "_Unwind_Find_FDE")));
  ASSERT_NE(find, nullptr);
  UnwindBases bases{};
  EXPECT_NE(find(reinterpret_cast<void*>(library_->EntryPoint()), &bases), nullptr);
}

// Global setup borrows the utility suite; refused, the plug-in raises 516
// and its dispatch turns that into the command's result. The host goes on:
// a second refusal, then a setup with the suite given, in the same process.
TEST_F(ForeignUnwinderTest, ARefusedSuiteGives516AndTheHostLivesOn) {
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE("refusal " + std::to_string(attempt));
    standin::EffectInstance instance(host_, *library_);
    host_.Suites().Refuse("AEGP Utility Suite", 7);
    EXPECT_EQ(instance.GlobalSetup(), kBadCallbackParam);
    EXPECT_EQ(instance.out_data.global_data, nullptr);
    EXPECT_THAT(host_.Suites().HeldSuites(), IsEmpty());
  }
  host_.Suites().Allow("AEGP Utility Suite", 7);
  standin::EffectInstance instance(host_, *library_);
  EXPECT_EQ(instance.GlobalSetup(), PF_Err_NONE);
  EXPECT_NE(instance.out_data.global_data, nullptr);
}

}  // namespace
