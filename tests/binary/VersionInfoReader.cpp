#include "VersionInfoReader.h"

#include <stdexcept>
#include <string_view>

namespace tavrelio::version_reader {
namespace {

[[noreturn]] void Malformed(const std::string& what) {
  throw std::runtime_error("malformed version resource: " + what);
}

// Every block starts on a 4-byte boundary of the resource, and so do its
// value and its first child.
constexpr std::size_t Aligned(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

constexpr std::uint16_t kTextValue = 1;

struct Block {
  std::string key;
  std::uint16_t type = 0;
  std::span<const std::uint8_t> value;  // bytes; for text, UTF-16 units with the NUL
  std::vector<Block> children;
};

class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The block at offset; end is where its parent ends.
  Block ParseBlock(std::size_t offset, std::size_t end) const {
    const std::size_t length = U16(offset);
    if (length < 6 || offset + length > end) Malformed("block length out of its parent");
    const std::size_t block_end = offset + length;
    const std::uint16_t value_length = U16(offset + 2);
    Block block;
    block.type = U16(offset + 4);
    std::size_t at = offset + 6;
    for (;; at += 2) {
      if (at + 2 > block_end) Malformed("unterminated key");
      const std::uint16_t unit = U16(at);
      if (unit == 0) break;
      block.key.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    at = Aligned(at + 2);
    const std::size_t value_size = block.type == kTextValue ? value_length * 2u : value_length;
    if (at + value_size > block_end) Malformed("value runs past its block");
    block.value = bytes_.subspan(at, value_size);
    for (at = Aligned(at + value_size); at < block_end; at = Aligned(at)) {
      block.children.push_back(ParseBlock(at, block_end));
      at += U16(at);
    }
    return block;
  }

  std::uint16_t U16(std::size_t offset) const {
    if (offset + 2 > bytes_.size()) Malformed("read past the end");
    return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (offset + 4 > bytes.size()) Malformed("fixed information too short");
  return static_cast<std::uint32_t>(bytes[offset] | bytes[offset + 1] << 8 |
                                    bytes[offset + 2] << 16) |
         static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

std::array<std::uint16_t, 4> VersionParts(std::uint32_t most, std::uint32_t least) {
  return {static_cast<std::uint16_t>(most >> 16), static_cast<std::uint16_t>(most),
          static_cast<std::uint16_t>(least >> 16), static_cast<std::uint16_t>(least)};
}

// A text value up to its NUL; the count the resource compiler stores includes it.
std::string Text(const Block& block) {
  if (block.type != kTextValue) Malformed("string entry is not text: " + block.key);
  std::string text;
  for (std::size_t i = 0; i + 1 < block.value.size(); i += 2) {
    const std::uint16_t unit = static_cast<std::uint16_t>(block.value[i] | block.value[i + 1] << 8);
    if (unit == 0) return text;
    text.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  }
  Malformed("unterminated string: " + block.key);
}

}  // namespace

VersionInfo ReadVersionInfo(std::span<const std::uint8_t> resource) {
  const Parser parser(resource);
  const Block root = parser.ParseBlock(0, resource.size());
  if (root.key != "VS_VERSION_INFO") Malformed("root key is " + root.key);
  constexpr std::size_t kFixedInfoSize = 52;
  if (root.value.size() != kFixedInfoSize) Malformed("fixed information of the wrong size");
  if (U32(root.value, 0) != kFixedInfoSignature) Malformed("no fixed information signature");

  VersionInfo info;
  info.file_version = VersionParts(U32(root.value, 8), U32(root.value, 12));
  info.product_version = VersionParts(U32(root.value, 16), U32(root.value, 20));
  info.file_flags_mask = U32(root.value, 24);
  info.file_flags = U32(root.value, 28);
  info.file_os = U32(root.value, 32);
  info.file_type = U32(root.value, 36);
  for (const Block& child : root.children) {
    if (child.key == "StringFileInfo") {
      for (const Block& table : child.children) {
        auto& strings = info.string_tables[table.key];
        for (const Block& entry : table.children) strings[entry.key] = Text(entry);
      }
    } else if (child.key == "VarFileInfo") {
      for (const Block& var : child.children) {
        if (var.key != "Translation" || var.value.size() % 4 != 0) Malformed("bad translation");
        for (std::size_t i = 0; i < var.value.size(); i += 4) {
          info.translations.push_back(U32(var.value, i));
        }
      }
    } else {
      Malformed("unknown block " + child.key);
    }
  }
  return info;
}

}  // namespace tavrelio::version_reader
