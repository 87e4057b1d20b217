// Reads a Windows version resource (VS_VERSIONINFO) back: the fixed file
// information and the strings of its string tables. Layout faults throw
// std::runtime_error.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace tavrelio::version_reader {

inline constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;

struct VersionInfo {
  // Each as four 16-bit parts, most significant first: 1.0.1.1 is {1, 0, 1, 1}.
  std::array<std::uint16_t, 4> file_version{};
  std::array<std::uint16_t, 4> product_version{};
  std::uint32_t file_flags_mask = 0;
  std::uint32_t file_flags = 0;
  std::uint32_t file_os = 0;
  std::uint32_t file_type = 0;
  // Per string table ("040904B0"), each key's text; texts are read as ASCII.
  std::map<std::string, std::map<std::string, std::string>> string_tables;
  // The "Translation" entries: language in the low half, code page in the high.
  std::vector<std::uint32_t> translations;
};

VersionInfo ReadVersionInfo(std::span<const std::uint8_t> resource);

}  // namespace tavrelio::version_reader
