// What the stream, keyframe and dynamic-stream suites share: how a
// reference leads to a parameter stream, how values travel in the AEGP
// records, and when an edit is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "standin_host/Project.h"
#include "standin_host/ProjectRefs.h"

namespace standin::suites {

// Why a project edit cannot be made now, if it cannot: the old host's
// read-only render mode, kept for the tests and scenarios written for it,
// or the modern host's render thread.
std::optional<A_Err> EditRefusal(std::string_view function);

// The stream a reference stands for, when it is an effect parameter.
Stream* ParamStream(const StreamTarget& target);

// Where an edit lands, for the call log: "<effect name>/<parameter index>".
std::string StreamLabel(AEGP_StreamRefH stream);

double Seconds(const A_Time* time);

AEGP_StreamVal Encode(const Stream& stream, const StreamNumbers& numbers);
StreamNumbers Decode(const Stream& stream, const AEGP_StreamVal& val, StreamNumbers numbers);

// The value at a time, after the expression unless asked for the one before.
StreamNumbers ValueAt(const Stream& stream, double seconds, bool pre_expression);

}  // namespace standin::suites
