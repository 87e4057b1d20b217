// The pass on the UI thread of a host that renders on a copy: the same
// branches, corrections and transfer as the old hosts' pre-render, on the
// real project, editing only what differs inside one undo step.
#pragma once

#include "engine/EffectNames.h"
#include "host/SuiteCache.h"

namespace tavrelio {

// USER_CHANGED_PARAM: the controls come from the command's parameters at its
// current time; own corrections go back through them, flagged as changed.
// Gives the pass's error; the command decides how to tell the user.
PF_Err RunUserChangePass(const PF_InData& in_data, PF_ParamDef* params[], SuiteCache& suites,
                         AEGP_PluginID plugin_id);

// The idle hook, for one instance found on a layer: reads "ON" through the
// instance's stream at this layer time and, when it is ticked, the other
// controls, then runs the pass. Gives the pass's error, which the hook keeps
// to itself.
// `names` holds the layer's effect names for every instance of this call.
PF_Err RunIdlePass(SuiteCache& suites, AEGP_PluginID plugin_id, AEGP_LayerH layer,
                   const A_Time& layer_time, AEGP_EffectRefH instance, EffectNames& names);

// Whether USER_CHANGED_PARAM's parameters carry every control the pass reads.
bool CarriesControls(PF_ParamDef* const params[]);

}  // namespace tavrelio
