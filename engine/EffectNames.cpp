#include "engine/EffectNames.h"

#include "engine/EffectStreams.h"
#include "host/HostRefs.h"

namespace tavrelio {

void EffectNames::Read(PassState& state) {
  StreamRef root(state.suites);
  StreamRef group(state.suites);
  ObtainEffectGroup(state, root, group);
  A_long count = 0;
  state.error.Chain([&] {
    return state.suites.DynamicStreamSuite3()->AEGP_GetNumStreamsInGroup(group.Get(), &count);
  });
  std::vector<EffectNameBuffer> names;
  if (state.error.Ok() && count > 0) names.resize(static_cast<std::size_t>(count));
  for (A_long position = 0; state.error.Ok() && position < count; ++position) {
    StreamRef effect_stream(state.suites);
    ObtainEffectAt(state, group, position, effect_stream);
    ReadEffectName(state, effect_stream, names[static_cast<std::size_t>(position)]);
    effect_stream.Release(state.error);
  }
  root.Release(state.error);
  group.Release(state.error);
  if (!state.error.Ok()) return;
  names_ = std::move(names);
  for (std::size_t position = 0; position < names_.size(); ++position) {
    first_position_.emplace(TextIn(names_[position]), static_cast<A_long>(position));
  }
  read_ = true;
}

std::optional<A_long> EffectNames::Find(PassState& state, const TargetMemo& memo) {
  if (!read_) Read(state);
  if (!state.error.Ok()) return std::nullopt;
  // The memo names exactly one name; of effects that share it the upper
  // one wins, as in the search of a pre-render.
  const std::optional<std::string_view> name = memo.NamedEffect();
  if (!name) return std::nullopt;
  const auto found = first_position_.find(*name);
  if (found == first_position_.end()) return std::nullopt;
  return found->second;
}

}  // namespace tavrelio
