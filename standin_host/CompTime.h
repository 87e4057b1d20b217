// Times between the composition and its layer: layer time = composition
// time - the layer's offset. Both may have their own scale; the result is in
// the finer common one.
#pragma once

#include <optional>

#include "host/HostTypes.h"

namespace standin {

// Nothing when a scale is 0 or the result does not fit an A_Time.
std::optional<A_Time> CompToLayerTime(const A_Time& comp_time, const A_Time& offset);
std::optional<A_Time> LayerToCompTime(const A_Time& layer_time, const A_Time& offset);

}  // namespace standin
