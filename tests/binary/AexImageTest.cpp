// What the Windows loader sees of each .aex: its kind, its one export, the
// DLLs it needs, and nothing that differs from one build of it to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "AexTest.h"
#include "SystemDlls.h"
#include "resources/EffectIdentity.h"

namespace tavrelio::aex {
namespace {

class AexImageTest : public AexTest {};

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

TEST_P(AexImageTest, IsADllForTheBuildsProcessor) {
  EXPECT_EQ(Image().Machine(), GetParam().machine);
  EXPECT_EQ(Image().OptionalHeaderMagic(), GetParam().optional_header_magic);
  EXPECT_NE(Image().Characteristics() & pe::kCharacteristicDll, 0);
}

// The host finds the entry point by the plain name the property list gives;
// on i386 a decorated name (_EntryPointFunc) would not be found.
TEST_P(AexImageTest, ExportsOnlyTheEntryPointUndecorated) {
  EXPECT_EQ(Image().ExportedFunctionCount(), 1u);
  EXPECT_EQ(Image().ExportNames(), std::vector<std::string>{std::string(kEntryPointName)});
}

TEST_P(AexImageTest, ImportsOnlySystemDlls) {
  const std::vector<std::string> dlls = Image().ImportedDllNames();
  // Every Windows DLL built with this toolchain needs kernel32; without it the
  // import walk itself has gone wrong and the check below would prove nothing.
  EXPECT_TRUE(std::any_of(dlls.begin(), dlls.end(), [](const std::string& dll) {
    return SameNameIgnoringCase(dll, "kernel32.dll");
  })) << testing::PrintToString(dlls);
  for (const std::string& dll : dlls) EXPECT_TRUE(pe::IsSystemDll(dll)) << dll;
}

// Reproducible files: the linker records no time, and no folder of the
// machine that built the file ends up in it.
TEST_P(AexImageTest, CarriesNoTimeStamp) {
  EXPECT_EQ(Image().HeaderTimeStamp(), 0u);
  EXPECT_EQ(Image().ExportTimeStamp(), 0u);
}

TEST_P(AexImageTest, NamesNoFolderOfTheBuildMachine) {
  std::ifstream in(std::string(GetParam().path), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(bytes.empty());
  for (const std::string_view folder : {kSourceFolder, kBuildFolder, std::string_view("/usr/")}) {
    EXPECT_EQ(bytes.find(folder), std::string::npos) << folder;
  }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, AexImageTest, testing::ValuesIn(kAexBuilds), AexBuildLabel);

}  // namespace
}  // namespace tavrelio::aex
