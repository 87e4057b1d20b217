// The host's rules for the rectangles a successful pre-render reports:
// result_rect may not exceed the request (beyond what the host itself handed
// over in it), and max_result_rect must not depend on the request.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/HostCallbacks.h"

namespace standin {

class PreRenderRectRules {
 public:
  explicit PreRenderRectRules(std::vector<std::string>& violations) : violations_(violations) {}

  // `handed_over` is the output record as the host gave it, `input_max` the
  // input's max_result_rect, `returned` the output record after the command.
  void Check(const PF_LRect& request, const PF_PreRenderOutput& handed_over,
             const PF_LRect& input_max, const PF_PreRenderOutput& returned);

 private:
  // What the last successful pre-render was asked and answered, to see
  // whether another request alone changes max_result_rect.
  struct Exchange {
    PF_LRect request;
    PF_LRect handed_max;
    PF_LRect input_max;
    PF_LRect max;
  };
  std::vector<std::string>& violations_;
  std::optional<Exchange> last_;
};

}  // namespace standin
