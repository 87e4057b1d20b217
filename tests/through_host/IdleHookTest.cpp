// The idle hook of a host that renders on a copy: it carries a value over
// when it changed without the user touching the effect, forgets what
// vanished, and keeps every failure of the host to itself.
#include <functional>
#include <string>
#include <vector>

#include "ModernScene.h"

namespace tavrelio_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class IdleHookTest : public ModernEngineTest {
 protected:
  // [Blur, Glow, Tavrelio], armed on Glow's "Radius" keyframe 1 by the user,
  // so the memo is written and the value carried over.
  void ArmOnGlow() {
    blur_ = AddEffect("Blur", {Keyed("Radius", KeysOf({5}))});
    glow_ = AddEffect("Glow", {Keyed("Radius", KeysOf({1, 2}))});
    tavrelio_->SetParam(kSlider, 50);
    SetAddress(1, 1, 1);
    ASSERT_EQ(tavrelio_->ChangeParam(kOn, 1), 0);
    ASSERT_EQ(Memo(), "'Glow';1");
    ASSERT_EQ(KeyValue(glow_, 1, 1)[0], 50);
  }

  std::uint64_t blur_ = 0;
  std::uint64_t glow_ = 0;
};

TEST_P(IdleHookTest, WithNothingToDoAnIdleCallChangesNothing) {
  ArmOnGlow();
  const std::string before = LayerSnapshot();
  const std::size_t groups = host_.UndoGroups().size();
  Idle();
  EXPECT_GT(IdleHostCalls(), 0u);  // it did look
  EXPECT_THAT(Edits(), IsEmpty());
  EXPECT_EQ(host_.UndoGroups().size(), groups);
  EXPECT_EQ(LayerSnapshot(), before);
}

// The controls are read at the composition's current time, in the layer's
// own time: a layer that starts one second into the composition is one
// second behind it.
TEST_P(IdleHookTest, AKeyframedValueFollowsTheCurrentTimeInLayerTime) {
  ArmOnGlow();
  OwnStream(kSlider).keyframes = KeysOf({0, 10, 20, 30});
  host_.TheProject().layer.offset = A_Time{24, 24};
  const double expected_at[] = {10, 20, 0};  // layer seconds 1, 2, and before the start
  const A_long comp_times[] = {48, 72, 0};
  for (std::size_t i = 0; i < std::size(comp_times); ++i) {
    SCOPED_TRACE(comp_times[i]);
    host_.TheProject().comp.current_time = A_Time{comp_times[i], 24};
    const std::size_t groups = host_.UndoGroups().size();
    Idle();
    EXPECT_EQ(KeyValue(glow_, 1, 1)[0], expected_at[i]);
    EXPECT_THAT(Edits(), ElementsAre("AEGP_SetKeyframeValue Glow/1"));
    const auto made = UndoGroupsSince(groups);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].name, kUndoName);
    EXPECT_EQ(made[0].where, "idle");
  }
}

TEST_P(IdleHookTest, FollowsTheTargetThroughChangesOfTheStack) {
  ArmOnGlow();
  struct Step {
    const char* name;
    std::function<void(standin::Project&)> edit;
  };
  const Step steps[] = {
      {"target moved up", [](auto& project) { project.MoveEffect(1, 0); }},
      {"Tavrelio moved above the target", [](auto& project) { project.MoveEffect(2, 0); }},
      {"an effect added above", [](auto& project) { project.AddEffect("Noise", 0); }},
  };
  double value = 100;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.edit(host_.TheProject());
    tavrelio_->SetParam(kSlider, ++value);  // not as the user: no command
    Idle();
    EXPECT_EQ(Own(kEffect), static_cast<A_long>(Position(glow_)));
    EXPECT_EQ(KeyValue(glow_, 1, 1)[0], value);
    EXPECT_EQ(Own(kOn), 1);
  }
  // Renamed: the memo no longer matches, so the transfer stops.
  EffectById(glow_).name = "Glow 2";
  tavrelio_->SetParam(kSlider, 7);
  Idle();
  EXPECT_EQ(Own(kOn), 0);
  EXPECT_FALSE(HasMemo());
  EXPECT_EQ(KeyValue(glow_, 1, 1)[0], value);
  // Disarmed, the hook leaves it alone.
  Idle();
  EXPECT_THAT(Edits(), IsEmpty());
}

// Every armed instance of a layer gets its pass, and one's failure is its own.
TEST_P(IdleHookTest, EachArmedInstanceOfTheLayerFollowsItsOwnTarget) {
  ArmOnGlow();
  auto second = NewInstance("Tavrelio 2");  // [Blur, Glow, Tavrelio, Tavrelio 2]
  ASSERT_EQ(second->Apply(), 0);
  second->SetParam(kSlider, 7);
  second->SetParam(kEffect, 0);
  second->SetParam(kIndex, 1);
  second->SetParam(kNo, 0);
  second->SetParam(kType, kTypeSlider);
  ASSERT_EQ(second->ChangeParam(kOn, 1), 0);
  ASSERT_EQ(KeyValue(blur_, 1, 0)[0], 7);

  host_.TheProject().MoveEffect(0, 1);  // [Glow, Blur, Tavrelio, Tavrelio 2]
  tavrelio_->SetParam(kSlider, 51);
  second->SetParam(kSlider, 8);
  Idle();
  EXPECT_EQ(Own(kEffect), 0);
  EXPECT_EQ(second->ParamValue(kEffect)[0], 1);
  EXPECT_EQ(KeyValue(glow_, 1, 1)[0], 51);
  EXPECT_EQ(KeyValue(blur_, 1, 0)[0], 8);

  // The first instance's keyframe cannot be read this time; the second's can.
  tavrelio_->SetParam(kSlider, 52);
  second->SetParam(kSlider, 9);
  host_.Faults().FailFunction("AEGP_GetNewKeyframeValue", 77, 1);
  Idle();
  host_.Faults().Clear();
  EXPECT_EQ(KeyValue(glow_, 1, 1)[0], 51);
  EXPECT_EQ(KeyValue(blur_, 1, 0)[0], 9);
  Idle();
  EXPECT_EQ(KeyValue(glow_, 1, 1)[0], 52);
  EXPECT_EQ(second->Remove(), 0);
}

// Every global setup registers the hook anew and only the newest one works:
// a host that loads the pinned module again without the set-downs of its
// earlier setups still has a working hook, and never two doing the work.
TEST_P(IdleHookTest, EachGlobalSetupRegistersAnewAndOnlyTheNewestHookWorks) {
  ArmOnGlow();
  const std::size_t hooks = host_.Idle().All().size();
  auto second = NewInstance("Tavrelio 2");
  ASSERT_EQ(second->Apply(), 0);
  ASSERT_EQ(host_.Idle().All().size(), hooks + 1);

  tavrelio_->SetParam(kSlider, 51);
  const std::size_t groups = host_.UndoGroups().size();
  Idle();
  EXPECT_EQ(KeyValue(glow_, 1, 1)[0], 51);
  EXPECT_EQ(host_.UndoGroups().size(), groups + 1);  // one hook did it, once

  host_.Idle().KeepOnlyNewest();
  tavrelio_->SetParam(kSlider, 52);
  Idle();
  EXPECT_EQ(KeyValue(glow_, 1, 1)[0], 52);
  EXPECT_EQ(second->Remove(), 0);
}

// A composition, layer or instance that is gone is dropped without an
// error; later idle calls no longer ask the host about it.
TEST_P(IdleHookTest, WhatVanishedIsForgottenQuietly) {
  struct Vanishing {
    const char* name;
    std::function<void()> remove;
  };
  const Vanishing cases[] = {
      {"the composition was deleted", [this] { host_.TheProject().comp.exists = false; }},
      {"the layer was deleted", [this] { host_.TheProject().layer.id = 99; }},
      {"the instance was deleted",
       [this] { host_.TheProject().DeleteEffect(Position(tavrelio_->EffectId())); }},
  };
  for (const Vanishing& c : cases) {
    SCOPED_TRACE(c.name);
    StartScene();
    host_.TheProject().comp.exists = true;
    host_.TheProject().layer.id = 1;
    ArmOnGlow();
    c.remove();
    Idle();
    EXPECT_GT(IdleHostCalls(), 0u);
    EXPECT_THAT(Edits(), IsEmpty());
    Idle();
    EXPECT_EQ(IdleHostCalls(), 0u);
  }
}

// Each host call of an idle call with a transfer to make fails in turn: the
// hook answers 0, gives back everything the host takes back, leaves no undo
// step open that the host would close, and the next call carries the value
// over as if nothing had happened.
TEST_P(IdleHookTest, EachFailingHostCallEndsOnlyThisCall) {
  ArmOnGlow();
  tavrelio_->SetParam(kSlider, 60);
  Idle();
  std::vector<standin::HostCall> clean = host_.Log().CurrentCommandCalls();
  clean.pop_back();  // the host's own record of the idle call
  ASSERT_EQ(KeyValue(glow_, 1, 1)[0], 60);
  ASSERT_GT(clean.size(), 60u);
  for (std::size_t n = 1; n <= clean.size(); ++n) {
    const std::string& function = clean[n - 1].function;
    SCOPED_TRACE("call " + std::to_string(n) + ": " + function);
    const double value = 100.0 + static_cast<double>(n);
    tavrelio_->SetParam(kSlider, value);
    const std::size_t violations = host_.Violations().size();
    host_.Faults().FailNthCall(n, 77);
    Idle();
    host_.Faults().Clear();
    const auto calls = host_.Log().CurrentCommandCalls();
    ASSERT_GE(calls.size(), n);
    ASSERT_EQ(calls[n - 1].function, function);
    ASSERT_EQ(calls[n - 1].result, 77);
    // Only what the host itself refused to take back is left with it.
    const std::string left = LeftWithTheHost(function);
    const std::vector<std::string> complaints = TakeViolationsSince(violations);
    if (left.empty()) {
      EXPECT_THAT(complaints, IsEmpty());
    } else {
      ASSERT_EQ(complaints.size(), 1u);
      EXPECT_THAT(complaints[0], HasSubstr(left));
    }
    Idle();
    EXPECT_EQ(KeyValue(glow_, 1, 1)[0], value);
    EXPECT_EQ(Own(kOn), 1);
    EXPECT_EQ(Memo(), "'Glow';1");
  }
}

// The host may run its idle hooks from inside a call the plug-in makes (while
// it writes the keyframe, here); the pass already running is not entered
// again, neither by the hook nor by a user's change.
TEST_P(IdleHookTest, APassIsNeverEnteredAgainFromInsideItself) {
  ArmOnGlow();
  std::size_t nested_calls = 0;
  PF_Err nested_change = -1;
  bool inside = false;
  host_.during_call = [&](std::string_view function) {
    if (inside || function != "AEGP_SetKeyframeValue") return;
    inside = true;
    const std::size_t before = host_.Log().Calls().size();
    Idle();
    nested_calls = host_.Log().Calls().size() - before;
    nested_change = tavrelio_->UserChangedParam(kSlider);
    inside = false;
  };
  tavrelio_->SetParam(kSlider, 61);
  Idle();
  host_.during_call = nullptr;
  // The nested idle call logs only itself, and the nested change is answered
  // without a pass of its own.
  EXPECT_EQ(nested_calls, 1u);
  EXPECT_EQ(nested_change, 0);
  EXPECT_EQ(KeyValue(glow_, 1, 1)[0], 61);
}

TEST_P(IdleHookTest, AfterTheLastSetDownTheHookAsksTheHostNothing) {
  ArmOnGlow();
  ASSERT_EQ(tavrelio_->Remove(), 0);
  ASSERT_FALSE(host_.Idle().All().empty());
  Idle();
  EXPECT_EQ(IdleHostCalls(), 0u);
}

// An armed frame asks for the idle calls to come soon; a disarmed one does not.
TEST_P(IdleHookTest, AnArmedFrameWakesTheHook) {
  ArmOnGlow();
  const std::size_t wakes = host_.IdleWakeRequests();
  ASSERT_EQ(PlayFrame(), 0);
  EXPECT_EQ(host_.IdleWakeRequests(), wakes + 1);
  ASSERT_EQ(tavrelio_->ChangeParam(kOn, 0), 0);
  ASSERT_EQ(PlayFrame(), 0);
  EXPECT_EQ(host_.IdleWakeRequests(), wakes + 1);
}

#if defined(TAVRELIO_PLUGIN64_PATH)
INSTANTIATE_TEST_SUITE_P(HostRendersOnCopy, IdleHookTest, ::testing::Values(kVariant64),
                         VariantName);
#endif
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(IdleHookTest);

}  // namespace
}  // namespace tavrelio_test
