// Which road the plug-in takes is decided by the version the host reports:
// from 13.9 on (the host release 13.5) the host renders on a copy and the
// pre-render must leave the project alone; the 32-bit variant never takes
// that road.
#include <string>
#include <vector>

#include "ModernScene.h"

namespace tavrelio_test {
namespace {

using ::testing::Each;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

struct KindCase {
  const char* name;
  standin::HostKind kind;
  PF_SpecVersion version;
  bool renders_on_copy;
};

const KindCase kKinds[] = {
    {"CS4", standin::HostKind::Old, {12, 14}, false},
    {"CC 2014", standin::HostKind::Old, {13, 7}, false},
    {"the last before the split", standin::HostKind::Old, {13, 8}, false},
    {"CC 2015", standin::HostKind::Modern, {13, 9}, true},
    {"2023", standin::HostKind::Modern, {13, 28}, true},
    {"a later major version", standin::HostKind::Modern, {14, 0}, true},
};

class HostKindTest : public EngineTest {};

TEST_P(HostKindTest, TheReportedVersionDecidesTheRoad) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.name);
    // The 32-bit variant is told the version by a host that lets it write,
    // so that its pre-render can show it took the old road.
    const bool modern = c.renders_on_copy && !Is32();
    host_.SetKind(Is32() ? standin::HostKind::Old : c.kind, c.version);
    const std::size_t hooks_before = host_.Idle().All().size();
    StartScene();

    const auto& streams = tavrelio_->AsEffect().streams;
    for (PF_ParamIndex index = kEffect; index <= kOn; ++index) {
      SCOPED_TRACE(index);
      const PF_ParamFlags flags =
          streams.at(static_cast<std::size_t>(index)).registration->definition.flags;
      EXPECT_EQ((flags & PF_ParamFlag_SUPERVISE) != 0, modern);
    }
    EXPECT_EQ(streams.at(kInfo).registration->definition.flags & PF_ParamFlag_SUPERVISE, 0);
    EXPECT_EQ(host_.Idle().All().size(), hooks_before + (modern ? 1 : 0));

    const auto blur = AddEffect("Blur", {Keyed("Radius", KeysOf({5}))});
    tavrelio_->SetParam(kSlider, 42);
    Arm(0, 1, 0);
    ASSERT_EQ(PlayFrame(), 0);
    EXPECT_EQ(KeyValue(blur, 1, 0)[0], modern ? 5 : 42);
  }
}

// In a host that renders on a copy, a frame in any branch reads its
// controls, answers the request and wakes the idle hook when armed; it asks
// nothing of the project but that wake.
class CopyRenderPreRenderTest : public ModernEngineTest {};

TEST_P(CopyRenderPreRenderTest, NoBranchTouchesTheProject) {
  struct Branch {
    const char* name;
    bool armed;
    A_long effect, index, no;
    std::optional<std::string> memo;
  };
  const Branch branches[] = {
      {"disarmed", false, 0, 1, 0, std::nullopt},
      {"disarmed with a memo", false, 0, 1, 0, "'Blur';1"},
      {"armed without memo", true, 0, 1, 0, std::nullopt},
      {"armed, Index to correct", true, 0, 9, 0, std::nullopt},
      {"armed, memo found", true, 0, 1, 0, "'Blur';1"},
      {"armed, memo names no effect", true, 0, 1, 0, "'Gone';1"},
      {"armed, Effect beyond the stack", true, 7, 1, 0, "'Blur';1"},
  };
  for (const Branch& b : branches) {
    SCOPED_TRACE(b.name);
    StartScene();
    AddEffect("Blur", {Keyed("Radius", KeysOf({5}))});
    tavrelio_->SetParam(kSlider, 42);
    SetAddress(b.effect, b.index, b.no);
    tavrelio_->SetParam(kOn, b.armed ? 1 : 0);
    if (b.memo) OwnStream(kInfo).expression = *b.memo;
    tavrelio_->input_result_rect = PF_LRect{3, 4, 50, 40};
    const std::string before = LayerSnapshot();
    const std::size_t wakes = host_.IdleWakeRequests();

    ASSERT_EQ(PlayFrame(), 0);
    EXPECT_EQ(LayerSnapshot(), before);
    std::vector<std::string> project_calls;
    for (const auto& call : host_.Log().CurrentCommandCalls()) {
      if (call.function.starts_with("AEGP_")) project_calls.push_back(call.function);
    }
    if (b.armed) {
      EXPECT_THAT(project_calls, ::testing::ElementsAre("AEGP_CauseIdleRoutinesToBeCalled"));
    } else {
      EXPECT_THAT(project_calls, IsEmpty());
    }
    EXPECT_EQ(host_.IdleWakeRequests(), wakes + (b.armed ? 1 : 0));
    const PF_LRect& result = tavrelio_->last_pre_render.output.result_rect;
    EXPECT_EQ(result.left, 3);
    EXPECT_EQ(result.bottom, 40);
    // The frame renders after it, passing the pixels through.
    EXPECT_EQ(tavrelio_->Render(), 0);
  }
}

// A refused wake is no reason to fail the frame.
TEST_P(CopyRenderPreRenderTest, ARefusedWakeDoesNotFailTheFrame) {
  AddEffect("Blur", {Keyed("Radius", KeysOf({5}))});
  Arm(0, 1, 0);
  const std::vector<std::pair<const char*, A_long>> refusals = {
      {"AEGP_CauseIdleRoutinesToBeCalled", 5}, {"AcquireSuite", 1}};
  for (const auto& [function, code] : refusals) {
    SCOPED_TRACE(function);
    tavrelio_->DeletePendingRecord();
    host_.Faults().Clear();
    // The frame's second suite is the utility suite, after the handle suite.
    host_.Faults().FailFunction(function, code, std::string(function) == "AcquireSuite" ? 2 : 0);
    EXPECT_EQ(PlayFrame(), 0);
    EXPECT_EQ(host_.Log().CallsOf(function).back().result, code);
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, HostKindTest, kBothVariants, VariantName);
#if defined(TAVRELIO_PLUGIN64_PATH)
INSTANTIATE_TEST_SUITE_P(HostRendersOnCopy, CopyRenderPreRenderTest, ::testing::Values(kVariant64),
                         VariantName);
#endif
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CopyRenderPreRenderTest);

}  // namespace
}  // namespace tavrelio_test
