#include "engine/TransferValue.h"

#include <bit>
#include <cstdint>

#include "engine/EffectStreams.h"
#include "host/HostRefs.h"
#include "params/ParamIndex.h"

namespace tavrelio {

namespace {

// The value of the own value parameter, after expressions, at the frame's time.
AEGP_StreamVal ReadSourceValue(PassState& state, PF_ParamIndex source_param) {
  AEGP_StreamVal source{};
  StreamRef stream(state.suites);
  ObtainParamStream(state, state.own_effect, source_param, stream);
  // After expressions: an expression on the source parameter is applied.
  StreamValueRef value(state.suites);
  ObtainValueAtFrame(state, stream, /*pre_expression=*/false, value);
  if (value.Held()) source = value.Get().val;
  value.Release(state.error);
  stream.Release(state.error);
  return source;
}

// Copies one number and tells whether the keyframe held another. Compared
// bit for bit, so a NaN that is already there counts as the same and cannot
// start a loop of writes.
bool CopyNumber(A_FpLong from, A_FpLong& to) {
  const bool differs = std::bit_cast<std::uint64_t>(from) != std::bit_cast<std::uint64_t>(to);
  to = from;
  return differs;
}

// Only the numbers the source parameter's kind carries are overwritten; the
// rest of the keyframe value goes back as the host gave it. The target's own
// kind is not consulted: the numbers go in as they are. Tells whether any
// number differed.
bool CopyNumbers(PF_ParamIndex source_param, const AEGP_StreamVal& from, AEGP_StreamVal& to) {
  switch (source_param) {
    case kParamSlider:
    case kParamAngle:
    case kParamCheckbox:
      return CopyNumber(from.one_d, to.one_d);
    case kParamColor: {
      // Every member is copied: no short cut past the first difference.
      const bool alpha = CopyNumber(from.color.alphaF, to.color.alphaF);
      const bool red = CopyNumber(from.color.redF, to.color.redF);
      const bool green = CopyNumber(from.color.greenF, to.color.greenF);
      const bool blue = CopyNumber(from.color.blueF, to.color.blueF);
      return alpha || red || green || blue;
    }
    case kParamPoint: {
      const bool x = CopyNumber(from.two_d.x, to.two_d.x);
      const bool y = CopyNumber(from.two_d.y, to.two_d.y);
      return x || y;
    }
    default:
      return false;
  }
}

}  // namespace

void TransferValue(PassState& state) {
  if (!IsValueType(state.type)) return;
  const PF_ParamIndex source_param = ValueParamOfType(state.type);
  const AEGP_StreamVal source = ReadSourceValue(state, source_param);

  // The armed branch already asked the host for this effect's layer in this
  // run; it cannot have changed since, so it is not asked for again.
  EffectRef target(state.suites);
  target.Obtain(state.error, [&](AEGP_EffectRefH* received) {
    return state.suites.EffectSuite()->AEGP_GetLayerEffectByIndex(state.plugin_id, state.layer,
                                                                  state.effect, received);
  });
  StreamRef target_stream(state.suites);
  ObtainParamStream(state, target.Get(), state.index, target_stream);

  StreamValueRef keyframe(state.suites);
  keyframe.Obtain(state.error, [&](AEGP_StreamValue* received) {
    return state.suites.KeyframeSuite()->AEGP_GetNewKeyframeValue(
        state.plugin_id, target_stream.Get(), state.no, received);
  });
  // On the UI thread a keyframe that already holds the value is left alone.
  if (keyframe.Held() &&
      (CopyNumbers(source_param, source, keyframe.Get().val) || !state.OnUiThread())) {
    state.BeforeEdit();
    state.error.Chain([&] {
      return state.suites.KeyframeSuite()->AEGP_SetKeyframeValue(target_stream.Get(), state.no,
                                                                 &keyframe.Get());
    });
  }

  keyframe.Release(state.error);
  target_stream.Release(state.error);
  target.Release(state.error);
}

}  // namespace tavrelio
