// Reads a fuzz input front to back as a program for the stand-in host. Past
// the end every read gives zeros, so any byte string is a whole program, and
// a program written by hand reads in the order it is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace fuzzing {

class ProgramReader {
 public:
  explicit ProgramReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Done() const { return next_ >= bytes_.size(); }

  std::uint8_t Byte() { return Done() ? 0 : bytes_[next_++]; }
  // One of `count` choices (count from 1 to 256).
  unsigned Below(unsigned count) { return Byte() % count; }
  bool Flag() { return (Byte() & 1) != 0; }

  std::uint32_t Word() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return value;
  }
  std::int32_t Int32() { return static_cast<std::int32_t>(Word()); }
  double Double() {
    std::uint64_t bits = Word();
    bits |= static_cast<std::uint64_t>(Word()) << 32;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  // A length byte (cut to `max_length`), then that many bytes as they are.
  std::string Text(std::size_t max_length) {
    const std::size_t length = Byte() % (max_length + 1);
    std::string text;
    for (std::size_t i = 0; i < length && !Done(); ++i) text.push_back(static_cast<char>(Byte()));
    return text;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
};

}  // namespace fuzzing
