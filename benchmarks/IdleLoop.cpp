// tavrelio_idle_loop CASE COUNT CALLS: sets a scene up in a host that renders
// on a copy and plays CALLS of one case, for tools/callgrind-idle.sh, which
// runs it at two call counts and keeps the difference. Cases:
//   frame      steady armed pre-renders, COUNT effects besides Tavrelio
//   nothing    idle calls with nothing to do, COUNT armed instances
//   transfer   idle calls with one transfer to make, COUNT armed instances
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "benchmarks/FrameScene.h"
#include "benchmarks/IdleScene.h"
#include "benchmarks/PluginPaths.h"
#include "params/ParamIndex.h"

namespace {

int PlayFrames(int effects, long calls) {
  bench::FrameScene scene(bench::kTavrelioPluginPath, effects, standin::HostKind::Modern);
  standin::EffectInstance& instance = scene.Instance();
  instance.SetParam(tavrelio::kParamEffect, scene.TargetPosition());
  instance.SetParam(tavrelio::kParamIndex, 1);
  instance.SetParam(tavrelio::kParamType, 1);
  instance.SetParam(tavrelio::kParamSlider, 42);
  if (instance.ChangeParam(tavrelio::kParamOn, 1) != 0) return 1;
  for (long call = 0; call < calls; ++call) {
    instance.DeletePendingRecord();
    if (instance.PreRender() != 0) return 1;
    scene.Host().Log().Clear();
  }
  return 0;
}

int PlayIdleCalls(int instances, long calls, bool transfer) {
  bench::IdleScene scene(instances);
  for (long call = 0; call < calls; ++call) {
    if (transfer) scene.GiveATransfer();
    if (!scene.IdleCall()) return 1;
    scene.Host().Log().Clear();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: tavrelio_idle_loop frame|nothing|transfer COUNT CALLS\n";
    return 2;
  }
  const std::string_view which = argv[1];
  const int count = std::atoi(argv[2]);
  const long calls = std::atol(argv[3]);
  if (which == "frame") return PlayFrames(count, calls);
  if (which == "nothing" || which == "transfer") {
    return PlayIdleCalls(count, calls, which == "transfer");
  }
  std::cerr << "unknown case: " << which << "\n";
  return 2;
}
