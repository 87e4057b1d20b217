// Each .aex's version resource, read back from the built file: what the
// file's properties show, equal to the identity constants and to the version
// the same file's property list gives the host.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AexTest.h"
#include "PiplReader.h"
#include "VersionInfoReader.h"
#include "resources/EffectIdentity.h"

namespace tavrelio::aex {
namespace {

namespace vr = version_reader;

constexpr std::uint16_t kVersionId = 1;
constexpr std::uint16_t kEnglishUnitedStates = 1033;
constexpr std::uint32_t kFileOsNtWindows32 = 0x40004;
constexpr std::uint32_t kFileTypeDll = 2;
constexpr std::uint32_t kFlagPrerelease = 0x2;
constexpr std::uint32_t kStageRelease = 3;
// US English (0x0409) in the Unicode code page (1200), the table the strings sit in.
constexpr std::uint32_t kEnglishUnicode = 0x04B00409;
constexpr const char* kStringTable = "040904B0";

std::string Dotted(std::initializer_list<std::uint32_t> parts) {
  std::string text;
  for (const std::uint32_t part : parts) text += (text.empty() ? "" : ".") + std::to_string(part);
  return text;
}

class AexVersionTest : public AexTest {
 protected:
  // The one version resource, read; fails the test unless there is exactly one.
  vr::VersionInfo Version() const {
    const std::vector<pe::Resource> found = ResourcesOfType(pe::kResourceTypeVersion);
    EXPECT_EQ(found.size(), 1u);
    if (found.empty()) return {};
    return vr::ReadVersionInfo(found.front().data);
  }
};

TEST_P(AexVersionTest, IsOneResourceId1InEnglish) {
  const std::vector<pe::Resource> found = ResourcesOfType(pe::kResourceTypeVersion);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, pe::ResourceKey(kVersionId));
  EXPECT_EQ(found[0].language, kEnglishUnitedStates);
}

TEST_P(AexVersionTest, NumbersAreTheEffectsVersion) {
  const vr::VersionInfo version = Version();
  const std::array<std::uint16_t, 4> expected = {
      static_cast<std::uint16_t>(kVersionMajor), static_cast<std::uint16_t>(kVersionMinor),
      static_cast<std::uint16_t>(kVersionFix), static_cast<std::uint16_t>(kVersionBuild)};
  EXPECT_EQ(version.file_version, expected);
  EXPECT_EQ(version.product_version, expected);
  EXPECT_EQ(version.file_flags & kFlagPrerelease,
            kReleaseStage == kStageRelease ? 0u : kFlagPrerelease);
  EXPECT_EQ(version.file_os, kFileOsNtWindows32);
  EXPECT_EQ(version.file_type, kFileTypeDll);
}

// The host reads the version from the property list and global setup reports
// the same packed figure; the file's properties must show that version too.
TEST_P(AexVersionTest, NumbersPackToThePropertyListsVersion) {
  const std::vector<pe::Resource> lists = ResourcesOfType(std::string("PIPL"));
  ASSERT_EQ(lists.size(), 1u);
  std::uint32_t packed = 0;
  for (const auto& property : pipl_reader::ReadPropertyList(lists[0].data).properties) {
    if (property.key == "eVER") packed = pipl_reader::Number32(property.data);
  }
  const std::array<std::uint16_t, 4> v = Version().file_version;
  EXPECT_EQ(PackVersion(v[0], v[1], v[2], kReleaseStage, v[3]), packed);
  EXPECT_EQ(packed, kPackedVersion);
}

TEST_P(AexVersionTest, StringsNameTheProductTheVersionAndThisFile) {
  const vr::VersionInfo version = Version();
  EXPECT_EQ(version.translations, std::vector<std::uint32_t>{kEnglishUnicode});
  ASSERT_EQ(version.string_tables.size(), 1u);
  ASSERT_TRUE(version.string_tables.contains(kStringTable));
  const std::map<std::string, std::string> expected = {
      {"FileDescription",
       std::string(kFileDescription) + std::string(GetParam().description_suffix)},
      {"FileVersion", Dotted({kVersionMajor, kVersionMinor, kVersionFix, kVersionBuild})},
      {"OriginalFilename", std::string(GetParam().file_name)},
      {"ProductName", std::string(kEffectName)},
      // The effect version and the release package's revision, as the zip is named.
      {"ProductVersion", Dotted({kVersionMajor, kVersionMinor, kVersionFix}) + "-" +
                             std::to_string(kReleaseRevision)},
  };
  EXPECT_EQ(version.string_tables.at(kStringTable), expected);
  // The name the build gave the file is the one its properties claim.
  EXPECT_EQ(std::filesystem::path(GetParam().path).filename().string(), GetParam().file_name);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, AexVersionTest, testing::ValuesIn(kAexBuilds),
                         AexBuildLabel);

}  // namespace
}  // namespace tavrelio::aex
