// The names of a layer's effects, read once for every instance one idle call
// visits on that layer. Nothing the pass does renames, adds or moves an
// effect, so within the call the names stand; each instance's search then
// asks the host nothing and looks its name up instead of walking the
// stack, and the call's cost grows with the number of instances instead of
// with its square.
#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/MemoText.h"
#include "engine/PassState.h"

namespace tavrelio {

class EffectNames {
 public:
  // The position of the first effect, from the top, whose name makes the
  // memo; none when no effect does, or when reading the names failed (the
  // error then stands in `state`, and the next instance reads them afresh).
  std::optional<A_long> Find(PassState& state, const TargetMemo& memo);

 private:
  void Read(PassState& state);

  bool read_ = false;
  std::vector<EffectNameBuffer> names_;
  // Each name at its first position from the top, where a search would stop.
  std::map<std::string_view, A_long> first_position_;
};

}  // namespace tavrelio
