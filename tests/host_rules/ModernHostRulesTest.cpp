// The rules of hosts that render on a read-only copy of the project, broken
// on purpose by the rule-breaking effect: each call the render thread may not
// make answers its code and is reported; the user's change reaches the effect
// with its extra record and the values it marks land; idle hooks are checked
// as commands are.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "standin_host/EffectInstance.h"
#include "standin_host/PluginLibrary.h"
#include "standin_host/StandInHost.h"
#include "tests/host_rules/BrokenRule.h"

namespace {

using host_rules::BrokenRule;
using host_rules::kAmount;
using host_rules::kAmountValue;
using host_rules::kTwice;
using host_rules::RenderCall;
using standin::HostKind;
using standin::HostThread;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ModernHostRulesTest : public ::testing::Test {
 protected:
  ModernHostRulesTest() : effect_(RULE_BREAKING_EFFECT_PATH) {
    select_ = reinterpret_cast<void (*)(int)>(effect_.Symbol("SelectBrokenRule"));
    select_call_ = reinterpret_cast<void (*)(int)>(effect_.Symbol("SelectRenderCall"));
    last_call_result_ = reinterpret_cast<long (*)()>(effect_.Symbol("LastCallResult"));
    select_(static_cast<int>(BrokenRule::kNone));
    instance_ = std::make_unique<standin::EffectInstance>(host_, effect_, "Rule breaker");
    EXPECT_EQ(instance_->Apply(), 0);
  }

  standin::Stream& Param(int index) {
    return instance_->AsEffect().streams.at(static_cast<std::size_t>(index));
  }
  double Value(int index) { return Param(index).PreExpressionValueAt(0)[0]; }

  standin::StandInHost host_;
  standin::PluginLibrary effect_;
  std::unique_ptr<standin::EffectInstance> instance_;
  void (*select_)(int) = nullptr;
  void (*select_call_)(int) = nullptr;
  long (*last_call_result_)() = nullptr;
};

struct RenderCallCase {
  RenderCall call;
  const char* function;
  long code;  // what the modern host's render thread answers
};

// Each call the render thread may not make, made from a pre-render: the
// modern host refuses it with its code, reports it and changes nothing; the
// old host, rendering on the project's own thread, lets every one through.
TEST_F(ModernHostRulesTest, TheRenderThreadRefusesEachCallWithItsCode) {
  const RenderCallCase cases[] = {
      {RenderCall::kSetStreamValue, "AEGP_SetStreamValue", A_Err_CONST_PROJECT_MODIFICATION},
      {RenderCall::kSetKeyframeValue, "AEGP_SetKeyframeValue", A_Err_CONST_PROJECT_MODIFICATION},
      {RenderCall::kSetDynamicStreamFlag, "AEGP_SetDynamicStreamFlag",
       A_Err_CONST_PROJECT_MODIFICATION},
      {RenderCall::kStartUndoGroup, "AEGP_StartUndoGroup", A_Err_WRONG_THREAD},
      {RenderCall::kEndUndoGroup, "AEGP_EndUndoGroup", A_Err_WRONG_THREAD},
      {RenderCall::kGetStreamName, "AEGP_GetStreamName", A_Err_WRONG_THREAD},
      {RenderCall::kSetExpression, "AEGP_SetExpression", A_Err_WRONG_THREAD},
      {RenderCall::kDisposeStream, "AEGP_DisposeStream", A_Err_WRONG_THREAD},
      {RenderCall::kDisposeEffect, "AEGP_DisposeEffect", A_Err_WRONG_THREAD},
  };
  select_(static_cast<int>(BrokenRule::kCallsUiOnlyInPreRender));
  for (const HostKind kind : {HostKind::Modern, HostKind::Old}) {
    host_.SetKind(kind);
    for (const RenderCallCase& c : cases) {
      SCOPED_TRACE(std::string(c.function) + (kind == HostKind::Modern ? " modern" : " old"));
      standin::Stream& amount = Param(kAmount);
      amount = standin::Stream{amount.name,  amount.kind,  true,
                               false,        {},           {{0, {7}}, {1, {9}}},
                               std::nullopt, std::nullopt, amount.registration};
      host_.Violations().clear();
      select_call_(static_cast<int>(c.call));
      instance_->PreRender();
      const auto calls = host_.Log().CallsOf(c.function);
      ASSERT_FALSE(calls.empty());
      if (kind == HostKind::Modern) {
        EXPECT_EQ(last_call_result_(), c.code);
        EXPECT_THAT(host_.AllViolations(), Contains(std::string("render thread: ") + c.function));
        EXPECT_EQ(calls.back().thread, HostThread::Render);
        EXPECT_EQ(amount.keyframes.size(), 2u);
        EXPECT_EQ(amount.PreExpressionValueAt(0)[0], 7);
        EXPECT_FALSE(amount.hidden);
        EXPECT_FALSE(amount.expression.has_value());
      } else {
        EXPECT_EQ(last_call_result_(), 0);
        EXPECT_THAT(host_.AllViolations(), IsEmpty());
        EXPECT_EQ(calls.back().thread, HostThread::Ui);
      }
    }
  }
  EXPECT_THAT(host_.UndoGroups(), ::testing::SizeIs(2));  // both from the old host
  host_.Violations().clear();
}

// USER_CHANGED_PARAM names the changed parameter in its extra record (the
// effect doubles Amount into Twice only for Amount) and the host applies the
// value the effect marked: as the static value, or as a keyframe at the time
// the user looks at, in layer time, in the modern kind.
TEST_F(ModernHostRulesTest, TheUserChangeReachesTheEffectAndMarkedValuesLand) {
  ASSERT_EQ(instance_->ChangeParam(kAmount, 12), 0);
  EXPECT_EQ(Value(kTwice), 24);
  EXPECT_THAT(host_.Log().CommandNames(),
              ::testing::IsSupersetOf({"USER_CHANGED_PARAM", "UPDATE_PARAMS_UI"}));

  host_.SetKind(HostKind::Modern);
  host_.TheProject().comp.current_time = A_Time{60, 24};
  host_.TheProject().layer.offset = A_Time{12, 24};  // layer time 2 s
  Param(kTwice).keyframes = {{0, {1}}, {4, {5}}};
  ASSERT_EQ(instance_->ChangeParam(kAmount, 15), 0);
  EXPECT_EQ(instance_->in_data.current_time, 48);
  EXPECT_EQ(instance_->in_data.time_scale, 24u);
  EXPECT_EQ(Param(kAmount).PreExpressionValueAt(2)[0], 15);
  const auto& keys = Param(kTwice).keyframes;
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[1].time, 2);
  EXPECT_EQ(keys[1].value[0], 30);
  EXPECT_EQ(keys[0].value[0], 1);
  EXPECT_EQ(keys[2].value[0], 5);

  // Twice is not supervised: no USER_CHANGED_PARAM for it.
  const std::size_t commands = host_.Log().CommandCount();
  ASSERT_EQ(instance_->ChangeParam(kTwice, 3), 0);
  EXPECT_THAT(std::vector<std::string>(
                  host_.Log().CommandNames().begin() + static_cast<std::ptrdiff_t>(commands),
                  host_.Log().CommandNames().end()),
              ElementsAre("UPDATE_PARAMS_UI"));
  EXPECT_THAT(host_.AllViolations(), IsEmpty());
}

// The frame's duration goes into the composition's time scale with the time,
// and stays a duration when the scale is finer than it can hold.
TEST_F(ModernHostRulesTest, TheUserChangeGetsTheFrameDurationInTheCompositionsScale) {
  host_.SetKind(HostKind::Modern);
  host_.TheProject().comp.current_time = A_Time{30000, 30000};
  host_.TheProject().layer.offset = A_Time{0, 24};
  instance_->clock = standin::FrameClock{0, 1, 24};
  ASSERT_EQ(instance_->ChangeParam(kAmount, 8), 0);
  EXPECT_EQ(instance_->in_data.current_time, 30000);
  EXPECT_EQ(instance_->in_data.time_step, 1250);
  EXPECT_EQ(instance_->in_data.time_scale, 30000u);
  instance_->clock = standin::FrameClock{0, 2'000'000'000, 24};
  ASSERT_EQ(instance_->ChangeParam(kAmount, 9), 0);
  EXPECT_EQ(instance_->in_data.time_step, std::numeric_limits<A_long>::max());
}

TEST_F(ModernHostRulesTest, AValueMarkedChangedOutsideTheUserChangeIsReportedAndIgnored) {
  select_(static_cast<int>(BrokenRule::kSetsChangedValueInUpdateParamsUi));
  ASSERT_EQ(instance_->ChangeParam(kAmount, 12), 0);
  EXPECT_EQ(Value(kTwice), 24);
  EXPECT_THAT(host_.AllViolations(),
              ElementsAre("UPDATE_PARAMS_UI set CHANGED_VALUE on parameter 2; the host "
                          "ignores it there"));
  host_.Violations().clear();
}

TEST_F(ModernHostRulesTest, AnIdleHookEditsThroughTheProjectInOneUndoGroup) {
  host_.SetKind(HostKind::Modern);
  EXPECT_THAT(host_.RunIdleHooks(), ElementsAre(0));
  EXPECT_EQ(Value(kAmount), kAmountValue + 1);
  ASSERT_EQ(host_.UndoGroups().size(), 1u);
  EXPECT_EQ(host_.UndoGroups()[0].name, host_rules::kHookUndoName);
  EXPECT_EQ(host_.UndoGroups()[0].where, "idle");
  EXPECT_EQ(host_.UndoGroups()[0].edits, 1u);
  EXPECT_THAT(host_.Idle().last_max_sleep, ElementsAre(5));
  const auto hook_calls = host_.Log().CallsOf("idle hook");
  ASSERT_EQ(hook_calls.size(), 1u);
  EXPECT_EQ(hook_calls[0].thread, HostThread::Ui);
  EXPECT_EQ(host_.Refs().Live().Total(), 0u);

  // Once the composition is gone the project lists no item: nothing to edit.
  host_.TheProject().comp.exists = false;
  EXPECT_THAT(host_.RunIdleHooks(), ElementsAre(0));
  EXPECT_EQ(Value(kAmount), kAmountValue + 1);
  EXPECT_EQ(host_.UndoGroups().back().edits, 0u);
  EXPECT_THAT(host_.AllViolations(), IsEmpty());
}

struct IdleCase {
  const char* name;
  BrokenRule rule;
  const char* reported;
};

TEST_F(ModernHostRulesTest, EachBrokenIdleRuleIsReported) {
  host_.SetKind(HostKind::Modern);
  const IdleCase cases[] = {
      {"a group left open", BrokenRule::kHookLeavesUndoGroupOpen,
       "idle returned with undo group \"Rule breaker: one more\" still open"},
      {"nested groups", BrokenRule::kHookNestsUndoGroups,
       "AEGP_StartUndoGroup(\"inner\") in idle: group \"Rule breaker: one more\" is still open"},
      {"an end without a start", BrokenRule::kHookEndsUndoGroupNeverStarted,
       "AEGP_EndUndoGroup in idle: no group is open"},
      {"a group without a name", BrokenRule::kHookNamesNoUndoGroup,
       "AEGP_StartUndoGroup: idle gave no name"},
      {"a stream kept", BrokenRule::kHookKeepsStream,
       "idle hook returned holding 1 stream reference(s)"},
      {"a suite kept", BrokenRule::kHookKeepsSuite,
       "idle hook returned holding suite AEGP Utility Suite 7"},
  };
  for (const IdleCase& c : cases) {
    SCOPED_TRACE(c.name);
    host_.Violations().clear();
    select_(static_cast<int>(c.rule));
    host_.RunIdleHooks();
    EXPECT_THAT(host_.AllViolations(), Contains(HasSubstr(c.reported)));
  }
  host_.Violations().clear();
}

}  // namespace
