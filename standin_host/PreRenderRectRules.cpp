#include "standin_host/PreRenderRectRules.h"

#include <sstream>

#include "standin_host/Rects.h"

namespace standin {

namespace {

std::string Text(const PF_LRect& r) {
  std::ostringstream out;
  out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
  return out.str();
}

}  // namespace

void PreRenderRectRules::Check(const PF_LRect& request, const PF_PreRenderOutput& handed_over,
                               const PF_LRect& input_max, const PF_PreRenderOutput& returned) {
  if (!Contains(Bound(request, handed_over.result_rect), returned.result_rect)) {
    violations_.push_back("pre-render result_rect " + Text(returned.result_rect) +
                          " exceeds the request " + Text(request));
  }
  const Exchange now{request, handed_over.max_result_rect, input_max, returned.max_result_rect};
  if (last_ && !SameRect(last_->request, now.request) &&
      SameRect(last_->handed_max, now.handed_max) && SameRect(last_->input_max, now.input_max) &&
      !SameRect(last_->max, now.max)) {
    violations_.push_back(
        "pre-render max_result_rect changed with the request: " + Text(last_->max) + " for " +
        Text(last_->request) + ", " + Text(now.max) + " for " + Text(now.request));
  }
  last_ = now;
}

}  // namespace standin
