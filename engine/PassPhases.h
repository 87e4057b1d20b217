// The phases every run of the pass goes through once its controls are read
// and its own effect is known, wherever it runs.
#pragma once

#include "engine/PassState.h"
#include "host/HostRefs.h"

namespace tavrelio {

// The branch chosen by "ON", the write-back of corrected controls, then the
// transfer while still armed and without error.
void RunPassPhases(PassState& state);

// Runs `run` with `state.own_effect` set to this instance, as a command sees
// it, and gives the reference back afterwards, also after an error.
template <class Run>
void WithOwnEffect(PassState& state, Run&& run) {
  EffectRef own_effect(state.suites);
  own_effect.Obtain(state.error, [&](AEGP_EffectRefH* received) {
    return state.suites.PFInterfaceSuite()->AEGP_GetNewEffectForEffect(state.plugin_id,
                                                                       state.effect_ref, received);
  });
  state.own_effect = own_effect.Get();
  run();
  own_effect.Release(state.error);
}

}  // namespace tavrelio
