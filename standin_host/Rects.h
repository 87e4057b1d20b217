// Rectangle arithmetic the host's pre-render rules need.
#pragma once

#include <algorithm>

#include "host/HostTypes.h"

namespace standin {

inline bool IsEmptyRect(const PF_LRect& r) { return r.left >= r.right || r.top >= r.bottom; }

inline bool SameRect(const PF_LRect& a, const PF_LRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether `inner` lies within `outer`; an empty rectangle lies anywhere.
inline bool Contains(const PF_LRect& outer, const PF_LRect& inner) {
  if (IsEmptyRect(inner)) return true;
  return !IsEmptyRect(outer) && inner.left >= outer.left && inner.top >= outer.top &&
         inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// The overlap of two rectangles; all zeros when they do not overlap.
inline PF_LRect Intersection(const PF_LRect& a, const PF_LRect& b) {
  const PF_LRect overlap{std::max(a.left, b.left), std::max(a.top, b.top),
                         std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return IsEmptyRect(overlap) ? PF_LRect{} : overlap;
}

// The smallest rectangle covering both; an empty one adds nothing.
inline PF_LRect Bound(const PF_LRect& a, const PF_LRect& b) {
  if (IsEmptyRect(a)) return b;
  if (IsEmptyRect(b)) return a;
  return PF_LRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom)};
}

}  // namespace standin
