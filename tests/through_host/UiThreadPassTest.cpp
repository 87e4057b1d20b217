// The pass on the UI thread of a host that renders on a copy gives the
// project exactly what the old hosts' pre-render gives it, for every branch:
// each case is played once as two frames in the old kind of host and once as
// a user's change followed by idle calls in the modern kind, and the layers
// are compared after each run.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ModernScene.h"

namespace tavrelio_test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct PassCase {
  const char* name;
  bool armed;
  A_long effect, index, no;
  A_long type = kTypeSlider;
  // What "Info" holds before the first run; none: no memo.
  std::optional<std::string> memo = std::nullopt;
};

// Over the stack [Levels, Solo, Glow, Tint, Pin, Tavrelio]:
//   Levels: 1 "Gamma" with 3 keyframes, 2 "Clip" cannot vary, 3 "Bias" no keyframes;
//   Solo: nothing but its input layer;
//   Glow: 1 "Radius" with 2 keyframes, 2 "Amount" with 3;
//   Tint: 1 "Colour" (a colour) with 2 keyframes; Pin: 1 "Where" (a point) with 1.
const PassCase kCases[] = {
    // The range checks and write-backs, armed and disarmed.
    {"armed, all in range", true, 0, 1, 2},
    {"armed, Effect beyond the stack", true, 9, 20, 4},
    {"disarmed, Effect beyond the stack", false, 9, 20, 4},
    {"armed, Index at the count", true, 2, 3, 1},
    {"armed, Index beyond onto a stream without keyframes", true, 0, 7, 2},
    {"disarmed, Index beyond", false, 2, 7, 1},
    {"armed, single-stream target, Index 3", true, 1, 3, 0},
    {"armed, single-stream target, Index 1", true, 1, 1, 0},
    {"disarmed, single-stream target, Index 3", false, 1, 3, 0},
    {"armed, stream cannot vary, No 2", true, 0, 2, 2},
    {"armed, stream without keyframes, No 0", true, 0, 3, 0},
    {"disarmed, stream cannot vary, No 2", false, 0, 2, 2},
    {"armed, No at the count", true, 2, 1, 2},
    {"disarmed, No beyond", false, 0, 1, 9},
    {"disarmed, all in range", false, 0, 1, 0},
    // The memo: followed, moved to, lost, kept, cleared.
    {"armed, memo names the effect at Effect", true, 2, 2, 1, kTypeSlider, "'Glow';1"},
    {"armed, memo names an effect elsewhere", true, 0, 1, 1, kTypeSlider, "'Glow';1"},
    {"armed, memo names no effect", true, 2, 1, 0, kTypeSlider, "'Blur';1"},
    {"armed, memo, Effect beyond the stack", true, 9, 1, 0, kTypeSlider, "'Glow';1"},
    {"armed, memo, No beyond the keyframes: the host refuses", true, 2, 1, 5, kTypeSlider,
     "'Glow';1"},
    {"disarmed, memo present", false, 2, 1, 0, kTypeSlider, "'Glow';1"},
    // Each kind of value.
    {"Slider", true, 2, 1, 1, kTypeSlider},
    {"Angle", true, 2, 2, 0, kTypeAngle},
    {"Checkbox", true, 2, 2, 2, kTypeCheckbox},
    {"Color", true, 3, 1, 1, kTypeColor},
    {"Point", true, 4, 1, 0, kTypePoint},
    {"a Type beyond the list", true, 2, 1, 0, 9},
};

// What a run leaves that the user can see. An empty expression on "Info" is
// no memo, whether it was set to "" or never set.
struct Outcome {
  std::string layer;
  std::vector<std::pair<std::string, std::string>> panel;
};

class UiThreadPassTest : public ModernEngineTest {
 protected:
  void BuildScene(const PassCase& c) {
    AddEffect("Levels", {Keyed("Gamma", KeysOf({1, 2, 3})), Still("Clip"), Unkeyed("Bias")});
    AddEffect("Solo", {});
    AddEffect("Glow", {Keyed("Radius", KeysOf({1, 2})), Keyed("Amount", KeysOf({1, 2, 3}))});
    AddEffect("Tint", {Keyed("Colour", {{0, {1, 0, 0, 0}}, {1, {1, 1, 1, 1}}},
                             standin::StreamKind::Color)});
    AddEffect("Pin", {Keyed("Where", {{0, {3, 4, 0, 0}}}, standin::StreamKind::Point)});
    tavrelio_->SetParam(kSlider, 50);
    tavrelio_->SetParam(kAngle, 33.5);
    tavrelio_->SetParam(kCheckbox, 1);
    tavrelio_->SetParam(kColor, standin::StreamNumbers{0.75, 0.5, 0.25, 0.125});
    tavrelio_->SetParam(kPoint, standin::StreamNumbers{12.5, -7, 0, 0});
    SetAddress(c.effect, c.index, c.no, c.type);
    tavrelio_->SetParam(kOn, c.armed ? 1 : 0);
    if (c.memo) OwnStream(kInfo).expression = *c.memo;
  }

  Outcome Seen() {
    std::string layer = LayerSnapshot();
    for (auto at = layer.find("expr''"); at != std::string::npos; at = layer.find("expr''")) {
      layer.erase(at, 6);
    }
    return {layer, host_.info_panel};
  }

  // The old kind: two frames, as the design plays them.
  std::pair<Outcome, Outcome> PlayOld(const PassCase& c, PF_Err& first_error) {
    host_.SetKind(standin::HostKind::Old);
    StartScene();
    BuildScene(c);
    first_error = PlayFrame();
    const Outcome first = Seen();
    PlayFrame();
    return {first, Seen()};
  }
};

TEST_P(UiThreadPassTest, EachBranchLeavesTheProjectAsTheOldHostsPreRenderDoes) {
  for (const PassCase& c : kCases) {
    SCOPED_TRACE(c.name);
    PF_Err old_error = 0;
    const auto [old_first, old_second] = PlayOld(c, old_error);

    host_.SetKind(standin::HostKind::Modern);
    StartScene();
    BuildScene(c);
    // The user's act: ticking or unticking "ON".
    const std::size_t groups_before = host_.UndoGroups().size();
    ASSERT_EQ(tavrelio_->UserChangedParam(kOn), 0);
    const std::vector<std::string> edits = Edits();
    EXPECT_EQ(Seen().layer, old_first.layer);
    EXPECT_EQ(Seen().panel, old_first.panel);
    // A refusal the old pre-render returned reaches the user as a message.
    if (old_error != 0) {
      EXPECT_NE(tavrelio_->out_data.out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE, 0);
      EXPECT_THAT(ReturnMessage(tavrelio_->out_data),
                  HasSubstr("Host error " + std::to_string(old_error)));
    }
    // The project's edits sit in one named undo step, or none when there are none.
    const auto groups = UndoGroupsSince(groups_before);
    if (edits.empty()) {
      EXPECT_THAT(groups, IsEmpty());
    } else {
      ASSERT_EQ(groups.size(), 1u);
      EXPECT_EQ(groups[0].name, kUndoName);
      EXPECT_EQ(groups[0].edits, edits.size());
    }

    // While still armed, the next idle call is the design's next frame. A
    // disarmed instance is the user's to change: the hook leaves it alone.
    const bool still_armed = Own(kOn) != 0;
    const std::string after_change = Seen().layer;
    Idle();
    EXPECT_EQ(Seen().layer, still_armed ? old_second.layer : after_change);
    // After that nothing differs: the idle call edits nothing, so no
    // write makes a frame that asks for the write again.
    const std::string settled = Seen().layer;
    const std::size_t groups_settled = host_.UndoGroups().size();
    Idle();
    EXPECT_THAT(Edits(), IsEmpty());
    EXPECT_EQ(host_.UndoGroups().size(), groups_settled);
    EXPECT_EQ(Seen().layer, settled);
  }
}

// The values land as the value controls hold them, whatever the kind.
TEST_P(UiThreadPassTest, TickingOnCarriesEachKindOfValueOverAtOnce) {
  struct KindCase {
    const char* name;
    A_long type;
    A_long effect;
    standin::StreamNumbers want;
  };
  const KindCase cases[] = {
      {"Slider", kTypeSlider, 2, {50, 0, 0, 0}},
      {"Color", kTypeColor, 3, {0.75, 0.5, 0.25, 0.125}},
      {"Point", kTypePoint, 4, {12.5, -7, 0, 0}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartScene();
    BuildScene({c.name, false, c.effect, 1, 0, c.type});
    const auto target = host_.TheProject().EffectAt(static_cast<std::size_t>(c.effect)).id;
    ASSERT_EQ(tavrelio_->ChangeParam(kOn, 1), 0);
    const standin::StreamNumbers held = KeyValue(target, 1, 0);
    EXPECT_EQ(held[0], c.want[0]);
    EXPECT_EQ(held[1], c.want[1]);
    if (c.type == kTypeColor) {
      EXPECT_EQ(held[2], c.want[2]);
      EXPECT_EQ(held[3], c.want[3]);
    }
  }
}

// Corrections of the effect's own controls go back through the command's
// parameters, which the host applies and can undo, not through its streams.
TEST_P(UiThreadPassTest, OwnCorrectionsGoBackThroughTheCommandsParameters) {
  BuildScene({"", false, 9, 20, 4});
  ASSERT_EQ(tavrelio_->ChangeParam(kOn, 1), 0);
  EXPECT_EQ(Own(kEffect), 5);
  EXPECT_EQ(Own(kOn), 0);
  EXPECT_THAT(host_.Log().CallsOf("AEGP_SetStreamValue"), IsEmpty());
}

TEST_P(UiThreadPassTest, ChangingAValueControlWhileArmedCarriesTheNewValue) {
  BuildScene({"", true, 2, 1, 1});
  ASSERT_EQ(tavrelio_->ChangeParam(kOn, 1), 0);
  const auto glow = host_.TheProject().EffectAt(2).id;
  ASSERT_EQ(KeyValue(glow, 1, 1)[0], 50);
  ASSERT_EQ(tavrelio_->ChangeParam(kSlider, 64.25), 0);
  EXPECT_EQ(KeyValue(glow, 1, 1)[0], 64.25);
  // Unticking clears the memo and leaves the keyframe as it is.
  ASSERT_EQ(tavrelio_->ChangeParam(kOn, 0), 0);
  EXPECT_FALSE(HasMemo());
  EXPECT_EQ(KeyValue(glow, 1, 1)[0], 64.25);
}

// The controls shown still follow "Type", and "Info" stays hidden.
TEST_P(UiThreadPassTest, OnlyTheValueControlOfTheTypeIsShown) {
  BuildScene({"", false, 2, 1, 1});
  for (A_long type = kTypeSlider; type <= kTypePoint; ++type) {
    SCOPED_TRACE(type);
    ASSERT_EQ(tavrelio_->ChangeParam(kType, type), 0);
    for (PF_ParamIndex param = kSlider; param <= kPoint; ++param) {
      EXPECT_EQ(OwnStream(static_cast<OwnParam>(param)).hidden, param != type + 4) << param;
    }
    EXPECT_TRUE(OwnStream(kInfo).hidden);
  }
}

// Each host call of a user's change fails in turn: nothing is left open that
// the host would have to close (a refused end of the undo step aside, which
// the host keeps), and the next idle call completes what the change began.
TEST_P(UiThreadPassTest, EachFailingHostCallOfAChangeIsMadeGoodByTheNextIdleCall) {
  const PassCase armed{"armed on Glow", true, 2, 1, 1};
  BuildScene(armed);
  ASSERT_EQ(tavrelio_->UserChangedParam(kOn), 0);
  const std::vector<standin::HostCall> clean = host_.Log().CurrentCommandCalls();
  ASSERT_GT(clean.size(), 40u);
  const std::string settled = LayerSnapshot();
  for (std::size_t n = 1; n <= clean.size(); ++n) {
    const std::string& function = clean[n - 1].function;
    if (!clean[n - 1].result) continue;  // a call that answers nothing cannot fail
    SCOPED_TRACE("call " + std::to_string(n) + ": " + function);
    StartScene();
    BuildScene(armed);
    const std::size_t violations = host_.Violations().size();
    host_.Faults().FailNthCall(n, 77);
    tavrelio_->UserChangedParam(kOn);
    host_.Faults().Clear();
    ASSERT_EQ(host_.Log().CurrentCommandCalls().at(n - 1).function, function);
    const std::vector<std::string> complaints = TakeViolationsSince(violations);
    if (function == "AEGP_EndUndoGroup") {
      ASSERT_EQ(complaints.size(), 1u);
      EXPECT_THAT(complaints[0], HasSubstr("still open"));
    } else {
      EXPECT_THAT(complaints, IsEmpty());
    }
    Idle();
    EXPECT_EQ(LayerSnapshot(), settled);
  }
}

#if defined(TAVRELIO_PLUGIN64_PATH)
INSTANTIATE_TEST_SUITE_P(HostRendersOnCopy, UiThreadPassTest, ::testing::Values(kVariant64),
                         VariantName);
#endif
// The 32-bit variant never meets such a host.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(UiThreadPassTest);

}  // namespace
}  // namespace tavrelio_test
