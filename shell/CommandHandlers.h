// Every command handler the entry point dispatches to, one per command.
#pragma once

#include "host/HostCallbacks.h"

namespace tavrelio {

PF_Err About(PF_InData* in_data, PF_OutData* out_data);
// Receives the host's extra pointer untyped, as Dispatch passes it.
PF_Err EchoGeneralText(PF_InData* in_data, PF_OutData* out_data, const void* extra);
PF_Err GlobalSetup(PF_InData* in_data, PF_OutData* out_data);
// The set-downs take no output record, so Dispatch can call them when the host passes none.
PF_Err GlobalSetdown(PF_InData* in_data);
PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data);
PF_Err SequenceSetup(PF_InData* in_data, PF_OutData* out_data);
PF_Err SequenceSetdown(PF_InData* in_data);
// Dispatch forwards params without checking it for null.
PF_Err UserChangedParam(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]);
PF_Err UpdateParamsUI(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]);
// Dispatch casts the extra record from the host's void pointer before the call.
PF_Err SmartPreRender(PF_InData* in_data, PF_OutData* out_data, PF_PreRenderExtra* extra);
PF_Err SmartRender(PF_InData* in_data, PF_OutData* out_data, PF_SmartRenderExtra* extra);

}  // namespace tavrelio
