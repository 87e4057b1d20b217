/*
 * Converts between composition and layer time by adding or subtracting an offset, each a value
 * over a scale; a zero scale or a result the time fields cannot hold gives no value.
 */
#include "standin_host/CompTime.h"

#include <cstdint>
#include <limits>
#include <numeric>

namespace standin {

namespace {

std::optional<A_Time> Add(const A_Time& a, const A_Time& b, std::int64_t sign) {
  if (a.scale == 0 || b.scale == 0) return std::nullopt;
  // Both values are brought to the least common scale: 1/24 plus 1/30 becomes 5/120 plus 4/120,
  // giving 9/120.
  const std::uint64_t scale = std::lcm<std::uint64_t>(a.scale, b.scale);
  if (scale > std::numeric_limits<A_u_long>::max()) return std::nullopt;
  const std::int64_t value =
      static_cast<std::int64_t>(a.value) * static_cast<std::int64_t>(scale / a.scale) +
      sign * static_cast<std::int64_t>(b.value) * static_cast<std::int64_t>(scale / b.scale);
  if (value < std::numeric_limits<A_long>::min() || value > std::numeric_limits<A_long>::max()) {
    return std::nullopt;
  }
  return A_Time{static_cast<A_long>(value), static_cast<A_u_long>(scale)};
}

}  // namespace

std::optional<A_Time> CompToLayerTime(const A_Time& comp_time, const A_Time& offset) {
  return Add(comp_time, offset, -1);
}

std::optional<A_Time> LayerToCompTime(const A_Time& layer_time, const A_Time& offset) {
  return Add(layer_time, offset, 1);
}

}  // namespace standin
