// tavrelio_idle_audit: what the work costs in a host that renders on a copy.
// The pre-render of one steady armed frame there, against the old kind's
// steady armed frame and the pass-through baseline; and one idle call with
// nothing to do (1 and 100 armed instances) and with one transfer to make.
// Host calls come from the stand-in host's call log; times are wall-clock
// averages over many calls, stand-in host included. Prints Markdown; exits 1
// when a frame or idle call fails or the host records misuse.
#include <chrono>
#include <cstddef>
#include <iostream>
#include <string>

#include "benchmarks/FrameCounts.h"
#include "benchmarks/IdleScene.h"
#include "benchmarks/PluginPaths.h"
#include "benchmarks/TavrelioBranch.h"
#include "params/ParamIndex.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
  std::size_t host_calls = 0;
  double micros = 0;
  CommandCounts counts;
  bool ok = true;
};

// Runs `call` `times` times, clearing the log after each, and gives the
// average time; the counts are those of the last call.
template <typename Call>
Figures Measure(standin::StandInHost& host, int times, Call&& call) {
  Figures figures;
  host.Log().Clear();
  figures.ok = call();
  figures.counts = CountCommand(host.Log().Calls(), host.Log().CommandCount());
  figures.host_calls = figures.counts.host_calls;
  const auto start = Clock::now();
  for (int i = 0; i < times && figures.ok; ++i) {
    host.Log().Clear();
    figures.ok = call();
  }
  const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
  figures.micros = spent.count() / times;
  figures.ok = figures.ok && host.AllViolations().empty();
  return figures;
}

// One steady armed pre-render in the modern kind: armed by the user, so the
// memo is written and the value carried over before the frames.
Figures ModernFrame(int effects, int frames) {
  FrameScene scene(kTavrelioPluginPath, effects, standin::HostKind::Modern);
  standin::EffectInstance& instance = scene.Instance();
  instance.SetParam(tavrelio::kParamEffect, scene.TargetPosition());
  instance.SetParam(tavrelio::kParamIndex, 1);
  instance.SetParam(tavrelio::kParamType, 1);
  instance.SetParam(tavrelio::kParamSlider, 42);
  if (instance.ChangeParam(tavrelio::kParamOn, 1) != 0) return Figures{0, 0, {}, false};
  return Measure(scene.Host(), frames, [&] {
    instance.DeletePendingRecord();
    return instance.PreRender() == 0;
  });
}

Figures OldFrame(int effects, int frames) {
  FrameScene scene(kTavrelioPluginPath, effects);
  TavrelioBranch branch(scene, Branch::FollowsMemo);
  return Measure(scene.Host(), frames, [&] {
    scene.Instance().DeletePendingRecord();
    return branch.PlayFrame() == 0;
  });
}

Figures BaselineFrame(int effects, int frames) {
  FrameScene scene(kBaselinePluginPath, effects);
  return Measure(scene.Host(), frames, [&] {
    scene.Instance().DeletePendingRecord();
    return scene.Instance().PreRender() == 0;
  });
}

// The idle call's own record ("idle hook") is no host call of the plug-in.
std::size_t PluginCalls(const Figures& figures) {
  return figures.host_calls == 0 ? 0 : figures.host_calls - 1;
}

bool PrintPreRender() {
  constexpr int kFrames = 2000;
  bool fine = true;
  std::cout << "## One steady armed pre-render\n\n"
               "| effects | old kind: host calls | old kind: µs | copy-rendering kind: host "
               "calls | copy-rendering kind: µs | baseline: host calls | baseline: µs |\n"
               "|--:|--:|--:|--:|--:|--:|--:|\n";
  for (const int effects : {1, 10, 100}) {
    const Figures old_frame = OldFrame(effects, kFrames);
    const Figures modern = ModernFrame(effects, kFrames);
    const Figures baseline = BaselineFrame(effects, kFrames);
    fine = fine && old_frame.ok && modern.ok && baseline.ok;
    std::cout << "| " << effects << " | " << old_frame.host_calls << " | " << old_frame.micros
              << " | " << modern.host_calls << (modern.ok ? "" : " (FAILED)") << " | "
              << modern.micros << " | " << baseline.host_calls << " | " << baseline.micros
              << " |\n";
  }
  std::cout << '\n';
  return fine;
}

bool PrintIdle() {
  constexpr int kCalls = 200;
  bool fine = true;
  std::cout << "## One idle call\n\n"
               "| case | armed instances | host calls | µs per call | stored: expression / own "
               "value / keyframe |\n|---|--:|--:|--:|--:|\n";
  for (const int instances : {1, 100}) {
    for (const bool transfer : {false, true}) {
      IdleScene scene(instances);
      const Figures idle = Measure(scene.Host(), kCalls, [&] {
        if (transfer) scene.GiveATransfer();
        return scene.IdleCall();
      });
      const CommandCounts& c = idle.counts;
      // Each call stores exactly what it has to: one keyframe, or nothing.
      const bool stored_right = c.expressions_set == 0 && c.stream_values_set == 0 &&
                                c.keyframes_set == (transfer ? 1u : 0u) &&
                                scene.LastTargetValue() == scene.CurrentValue();
      fine = fine && idle.ok && stored_right;
      std::cout << "| " << (transfer ? "one transfer to make" : "nothing to do")
                << (idle.ok ? "" : " (FAILED)") << " | " << instances << " | " << PluginCalls(idle)
                << " | " << idle.micros << " | " << c.expressions_set << " / "
                << c.stream_values_set << " / " << c.keyframes_set << " |\n";
    }
  }
  std::cout << '\n';
  return fine;
}

}  // namespace

}  // namespace bench

int main() {
  const bool pre_render = bench::PrintPreRender();
  const bool idle = bench::PrintIdle();
  return pre_render && idle ? 0 : 1;
}
