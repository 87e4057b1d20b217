// The callbacks a smart pre-render receives: the input layer's checkout,
// recorded for the tests, answered with what the input offers.
#pragma once

#include "host/HostCallbacks.h"

namespace standin {

PF_PreRenderCallbacks MakePreRenderCallbacks();

}  // namespace standin
