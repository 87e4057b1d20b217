#include "resources/VersionResource.h"

#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "resources/EffectIdentity.h"

namespace tavrelio::version {
namespace {

// The host's release stage; any other stage marks the file as a pre-release.
constexpr std::uint32_t kStageRelease = 3;

// Resource-compiler fixed values: 32-bit Windows (VOS_NT_WINDOWS32), a DLL
// (VFT_DLL), VS_FF_PRERELEASE within the mask of defined flags, and US English
// in Unicode for the string table and its translation entry.
constexpr std::string_view kFileOs = "0x40004";
constexpr std::string_view kFileTypeDll = "0x2";
constexpr std::string_view kFlagsMask = "0x3F";
constexpr std::string_view kFlagPrerelease = "0x2";
constexpr std::string_view kStringTable = "040904B0";
constexpr std::string_view kTranslation = "0x409, 1200";

std::string Joined(std::string_view separator, std::initializer_list<std::uint32_t> numbers) {
  std::string text;
  for (const std::uint32_t n : numbers) {
    if (!text.empty()) text += separator;
    text += std::to_string(n);
  }
  return text;
}

// A quoted resource-compiler string; the texts are short plain ASCII, so any
// other byte is refused rather than guessed at.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c < 0x20 || c > 0x7E) throw std::invalid_argument("version text is not printable ASCII");
    if (c == '"') quoted += '"';  // the resource compiler's own escape
    if (c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string ProductVersionText() {
  return Joined(".", {kVersionMajor, kVersionMinor, kVersionFix}) + "-" +
         std::to_string(kReleaseRevision);
}

VersionResource DescribeVersion(pipl::Build build) {
  const bool x64 = build == pipl::Build::kX64;
  VersionResource resource;
  resource.numbers = {
      static_cast<std::uint16_t>(kVersionMajor), static_cast<std::uint16_t>(kVersionMinor),
      static_cast<std::uint16_t>(kVersionFix), static_cast<std::uint16_t>(kVersionBuild)};
  resource.prerelease = kReleaseStage != kStageRelease;
  resource.file_version = Joined(".", {kVersionMajor, kVersionMinor, kVersionFix, kVersionBuild});
  resource.product_version = ProductVersionText();
  resource.product_name = std::string(kEffectName);
  resource.description = std::string(kFileDescription) + (x64 ? " (64-bit)" : " (32-bit)");
  resource.original_file_name = std::string(x64 ? kAexFileName64 : kAexFileName32);
  return resource;
}

std::string ResourceScript(const VersionResource& resource) {
  const auto& n = resource.numbers;
  const std::string numbers = Joined(",", {n[0], n[1], n[2], n[3]});
  const auto value = [](std::string_view key, std::string_view text) {
    return "      VALUE " + Quoted(key) + ", " + Quoted(text) + "\n";
  };
  std::string script;
  script += "// Written by tavrelio_pipl_generator from resources/EffectIdentity.h.\n";
  script += "1 VERSIONINFO\n";
  script += "FILEVERSION " + numbers + "\n";
  script += "PRODUCTVERSION " + numbers + "\n";
  script += "FILEFLAGSMASK " + std::string(kFlagsMask) + "\n";
  script += "FILEFLAGS " + std::string(resource.prerelease ? kFlagPrerelease : "0x0") + "\n";
  script += "FILEOS " + std::string(kFileOs) + "\n";
  script += "FILETYPE " + std::string(kFileTypeDll) + "\n";
  script += "FILESUBTYPE 0x0\n";
  script += "BEGIN\n";
  script += "  BLOCK \"StringFileInfo\"\n  BEGIN\n";
  script += "    BLOCK " + Quoted(kStringTable) + "\n    BEGIN\n";
  script += value("FileDescription", resource.description);
  script += value("FileVersion", resource.file_version);
  script += value("OriginalFilename", resource.original_file_name);
  script += value("ProductName", resource.product_name);
  script += value("ProductVersion", resource.product_version);
  script += "    END\n  END\n";
  script += "  BLOCK \"VarFileInfo\"\n  BEGIN\n";
  script += "    VALUE \"Translation\", " + std::string(kTranslation) + "\n";
  script += "  END\nEND\n";
  return script;
}

}  // namespace tavrelio::version
