// The values a hostile host or an odd project picks from: whole numbers and
// floating-point values at the edges, effect names around the name limit,
// expression texts of every shape, the host functions and suites that can fail.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "fuzzing/ProgramReader.h"
#include "host/HostTypes.h"
#include "standin_host/Project.h"

namespace fuzzing {

// Negative, zero, small, around 40 (the largest stack), 10000 (the controls'
// limit), the 32-bit extremes, or any 32-bit value.
A_long PickWhole(ProgramReader& in);
// Zero, ordinary values, NaN, the infinities, the largest and smallest
// magnitudes, or any 64-bit pattern.
double PickReal(ProgramReader& in);
// Empty, common names, 30 to 33 characters (the host keeps 31), long ones,
// names that look like a memo, or any bytes.
std::string PickEffectName(ProgramReader& in);
// The memo's form for a picked name, the form spoiled in small ways, empty,
// long, an expression the host evaluates, or any bytes.
std::string PickExpression(ProgramReader& in);
standin::StreamKind PickStreamKind(ProgramReader& in);

// A host function that can be made to fail, by the name the host logs it under.
std::string_view PickHostFunction(ProgramReader& in);
// An error code a host answers with: its own codes and the plug-in codes.
A_long PickErrorCode(ProgramReader& in);
// A suite by name and version, of those the host serves.
std::pair<std::string_view, int> PickSuite(ProgramReader& in);
// A pixel format the host makes: the three the effect copies and one it refuses.
PF_PixelFormat PickPixelFormat(ProgramReader& in);

}  // namespace fuzzing
