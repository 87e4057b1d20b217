// The host rules the rule-breaking effect can be told to break, one at a time.
#pragma once

namespace host_rules {

enum class BrokenRule : int {
  kNone = 0,
  kLeavesParamCheckedOut,
  kChecksInParamNeverCheckedOut,
  kChecksInParamTwice,
  kChecksOutParamTwice,
  kReadsParamAfterCheckIn,
  kChecksOutPixelsTwice,
  kChecksOutPixelsNotDeclared,
  kChecksOutOutputBeforeInput,
  kResultBeyondRequest,
  kMaxResultFollowsRequest,
  kDisposesOwnPreRenderData,
  kReleasesSuiteTwice,
};

// The value the effect's slider parameter is registered with.
constexpr long kAmountValue = 7;

}  // namespace host_rules
