// Each host rule the stand-in host enforces, broken on purpose by a small
// effect: the host must report the breach (or, for a definition read after
// its check-in, hand over a value that cannot be the parameter's).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin_host/EffectInstance.h"
#include "standin_host/PluginLibrary.h"
#include "standin_host/StandInHost.h"
#include "tests/host_rules/BrokenRule.h"

namespace {

using host_rules::BrokenRule;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct Case {
  const char* name;
  BrokenRule rule;
  const char* reported;  // part of the violation the host must record
};

class HostRulesTest : public ::testing::Test {
 protected:
  HostRulesTest() : effect_(RULE_BREAKING_EFFECT_PATH) {
    select_ = reinterpret_cast<void (*)(int)>(effect_.Symbol("SelectBrokenRule"));
    last_value_read_ = reinterpret_cast<long (*)()>(effect_.Symbol("LastValueRead"));
  }

  // A fresh instance that breaks `rule` from its first frame on.
  std::unique_ptr<standin::EffectInstance> Applied(BrokenRule rule) {
    select_(static_cast<int>(rule));
    auto instance = std::make_unique<standin::EffectInstance>(host_, effect_, "Rule breaker");
    EXPECT_EQ(instance->Apply(), 0);
    return instance;
  }

  // One frame, pre-rendered and rendered. A host may refuse a call that
  // breaks its rules, so what matters is the breach reported, not the results.
  static void PlayFrame(standin::EffectInstance& instance) {
    instance.PreRender();
    instance.Render();
  }

  standin::StandInHost host_;
  standin::PluginLibrary effect_;
  void (*select_)(int) = nullptr;
  long (*last_value_read_)() = nullptr;
};

TEST_F(HostRulesTest, AnEffectKeepingEveryRuleLeavesNoViolation) {
  auto instance = Applied(BrokenRule::kNone);
  for (const PF_LRect asked : {PF_LRect{0, 0, 32, 16}, PF_LRect{4, 4, 20, 10}}) {
    instance->output_request_rect = asked;
    EXPECT_EQ(instance->PreRender(), 0);
    EXPECT_EQ(instance->Render(), 0);
  }
  EXPECT_EQ(last_value_read_(), host_rules::kAmountValue);
  EXPECT_EQ(host_.Log().Count("checkin_param"), 2u);
  EXPECT_THAT(host_.AllViolations(), IsEmpty());
}

TEST_F(HostRulesTest, EachBrokenRuleIsReported) {
  const Case cases[] = {
      {"a parameter left checked out", BrokenRule::kLeavesParamCheckedOut,
       "SMART_PRE_RENDER returned with parameter 1 still checked out"},
      {"a check-in of what was never checked out", BrokenRule::kChecksInParamNeverCheckedOut,
       "checkin_param: a definition that was not checked out"},
      {"a second check-in", BrokenRule::kChecksInParamTwice,
       "checkin_param: a definition checked in twice"},
      {"a second checkout into a definition still checked out", BrokenRule::kChecksOutParamTwice,
       "checkout_param: a definition still holding parameter 1 checked out again"},
      {"input pixels checked out twice", BrokenRule::kChecksOutPixelsTwice,
       "checkout_layer_pixels: checkout id 0 checked out twice"},
      {"input pixels the pre-render did not check out", BrokenRule::kChecksOutPixelsNotDeclared,
       "checkout id 5 was not checked out by the frame's pre-render"},
      {"the output before any input", BrokenRule::kChecksOutOutputBeforeInput,
       "checkout_output before any input was checked out"},
      {"a result beyond the request", BrokenRule::kResultBeyondRequest,
       "pre-render result_rect {-10, -10, 74, 58} exceeds the request {0, 0, 64, 48}"},
      {"its own pre-render data disposed", BrokenRule::kDisposesOwnPreRenderData,
       "the host owns this pre_render_data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.Violations().clear();
    auto instance = Applied(c.rule);
    PlayFrame(*instance);
    EXPECT_THAT(host_.AllViolations(), ::testing::Contains(HasSubstr(c.reported)));
  }
  host_.Violations().clear();
}

// A table handed back with an error code may be given back within its
// command; a credit for it must not excuse a double release in a later one.
TEST_F(HostRulesTest, ASuiteLentWithAnErrorEarlierExcusesNoDoubleRelease) {
  auto instance = Applied(BrokenRule::kReleasesSuiteTwice);
  host_.Suites().Refuse("PF Handle Suite", 2, standin::Refusal::ErrorWithTable);
  EXPECT_NE(instance->PreRender(), 0);
  EXPECT_EQ(host_.Suites().Acquires("PF Handle Suite", 2), 1);
  EXPECT_THAT(host_.AllViolations(), IsEmpty());

  host_.Suites().Allow("PF Handle Suite", 2);
  EXPECT_EQ(instance->PreRender(), 0);
  EXPECT_THAT(
      host_.AllViolations(),
      ::testing::ElementsAre(HasSubstr("ReleaseSuite(PF Handle Suite 2): released more often")));
  host_.Suites().Violations().clear();
}

// max_result_rect may not depend on the request: it takes two frames asked
// for different areas to see it.
TEST_F(HostRulesTest, AMaxResultThatFollowsTheRequestIsReported) {
  auto instance = Applied(BrokenRule::kMaxResultFollowsRequest);
  PlayFrame(*instance);
  EXPECT_THAT(host_.AllViolations(), IsEmpty());
  instance->output_request_rect = PF_LRect{8, 8, 40, 30};
  PlayFrame(*instance);
  EXPECT_THAT(host_.AllViolations(),
              ::testing::ElementsAre(HasSubstr("max_result_rect changed with the request")));
  host_.Violations().clear();
}

// A definition is invalid once checked in: the host scribbles over it, so a
// late read gets a value no parameter holds instead of the right one by luck.
TEST_F(HostRulesTest, AParameterReadAfterItsCheckInIsNotItsValue) {
  auto instance = Applied(BrokenRule::kReadsParamAfterCheckIn);
  PlayFrame(*instance);
  EXPECT_NE(last_value_read_(), host_rules::kAmountValue);
  EXPECT_EQ(static_cast<unsigned long>(last_value_read_()) & 0xFFFFFFFFu, 0x5A5A5A5Au);
}

}  // namespace
