// Between a parameter stream's numbers and the definition the plug-in sees:
// the host hands a definition over at a time, and takes back the value of one
// the plug-in changed.
#pragma once

#include "standin_host/Project.h"

namespace standin {

// The plug-in's parameter as the host hands it over at a time.
PF_ParamDef ParamDefAt(const Stream& stream, double seconds);

// The value a definition holds, in the stream's numbers; what the definition
// does not carry (a point's unused numbers) is kept from `current`.
StreamNumbers NumbersOf(const PF_ParamDef& def, StreamNumbers current);

}  // namespace standin
