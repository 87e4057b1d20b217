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
  // Rules of hosts that render on a read-only copy of the project.
  kCallsUiOnlyInPreRender,  // makes the call chosen with SelectRenderCall
  kSetsChangedValueInUpdateParamsUi,
  kHookLeavesUndoGroupOpen,
  kHookNestsUndoGroups,
  kHookEndsUndoGroupNeverStarted,
  kHookNamesNoUndoGroup,
  kHookKeepsStream,
  kHookKeepsSuite,
};

// The host calls the effect can make in a pre-render, one at a time: every
// one of them is refused on a modern host's render thread.
enum class RenderCall : int {
  kSetStreamValue = 0,
  kSetKeyframeValue,
  kSetDynamicStreamFlag,
  kStartUndoGroup,
  kEndUndoGroup,
  kGetStreamName,
  kSetExpression,
  kDisposeStream,
  kDisposeEffect,
};

// The value the effect's slider parameter is registered with.
constexpr long kAmountValue = 7;
// The effect's parameters: the supervised Amount, and Twice, which follows it
// when the user changes Amount.
constexpr int kAmount = 1;
constexpr int kTwice = 2;
// The undo group the idle hook makes its edit in: it adds one to Amount.
constexpr const char* kHookUndoName = "Rule breaker: one more";

}  // namespace host_rules
