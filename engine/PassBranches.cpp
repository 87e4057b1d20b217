#include "engine/PassBranches.h"

#include "engine/RangeChecks.h"
#include "engine/TargetTracking.h"

namespace tavrelio {

namespace {

// The idle hook knows the layer before the run; a command asks the host.
void ObtainLayer(PassState& state) {
  if (state.layer != nullptr) return;
  state.error.Chain([&] {
    return state.suites.PFInterfaceSuite()->AEGP_GetEffectLayer(state.effect_ref, &state.layer);
  });
}

// With a memo only "Effect" is looked at: it goes where the name now is.
// "Index" and "No" are taken as they stand.
void FollowRememberedTarget(PassState& state, const TargetMemo& memo) {
  if (CheckEffectCount(state, Arming::Armed)) return;
  // A memo that could not be read names no effect: there is nothing to look for.
  const std::optional<A_long> found = memo.readable ? FindTargetByMemo(state, memo) : std::nullopt;
  if (!state.error.Ok()) return;
  if (!found) {
    // The target was renamed or deleted: stop rather than write elsewhere.
    state.SwitchOff();
    ClearTargetMemo(state);
    return;
  }
  if (*found != state.effect) {
    state.effect = *found;
    state.effect_changed = true;
  }
}

void CheckNewTarget(PassState& state) {
  if (CheckEffectCount(state, Arming::Armed)) return;
  CheckTarget(state, Arming::Armed);
}

}  // namespace

void RunArmedBranch(PassState& state) {
  ObtainLayer(state);
  const TargetMemo memo = ReadTargetMemo(state);
  if (!state.error.Ok()) return;
  if (memo.present) {
    FollowRememberedTarget(state, memo);
  } else {
    CheckNewTarget(state);
  }
}

void RunDisarmedBranch(PassState& state) {
  ObtainLayer(state);
  // On the UI thread an absent memo is not cleared again: that would be an
  // edit that changes nothing, yet lands in the user's undo history.
  if (!state.OnUiThread() || ReadTargetMemo(state).present) ClearTargetMemo(state);
  CheckEffectCount(state, Arming::Disarmed);
  CheckTarget(state, Arming::Disarmed);
}

}  // namespace tavrelio
