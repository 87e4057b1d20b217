#include "benchmarks/IdleScene.h"

#include <stdexcept>
#include <string>

#include "benchmarks/PluginPaths.h"
#include "params/ParamIndex.h"
#include "standin_host/HostKind.h"

namespace bench {

namespace {

using namespace tavrelio;

standin::Stream KeyedStream() {
  standin::Stream stream = standin::MakeStream("Amount", standin::StreamKind::FloatSlider);
  stream.keyframes.push_back(standin::Keyframe{0.0, standin::StreamNumbers{5}});
  return stream;
}

}  // namespace

IdleScene::IdleScene(int instances) : library_(kTavrelioPluginPath) {
  if (instances < 1) throw std::invalid_argument("at least one instance");
  host_.SetKind(standin::HostKind::Modern);
  standin::Project& project = host_.TheProject();
  for (int i = 1; i <= instances; ++i) {
    project.AddEffect("Target " + std::to_string(i)).streams.push_back(KeyedStream());
  }
  for (int i = 1; i <= instances; ++i) {
    auto instance =
        std::make_unique<standin::EffectInstance>(host_, library_, "Tavrelio " + std::to_string(i));
    if (instance->Apply() != 0) throw std::runtime_error("an instance did not apply");
    instance->SetParam(kParamEffect, i - 1);
    instance->SetParam(kParamIndex, 1);
    instance->SetParam(kParamKeyNo, 0);
    instance->SetParam(kParamType, 1);
    instance->SetParam(kParamSlider, value_);
    if (instance->ChangeParam(kParamOn, 1) != 0) throw std::runtime_error("arming failed");
    instances_.push_back(std::move(instance));
  }
  if (LastTargetValue() != value_) throw std::runtime_error("ticking ON carried nothing over");
}

IdleScene::~IdleScene() {
  // Set-downs run while the library is still loaded.
  for (auto& instance : instances_) instance->Remove();
}

bool IdleScene::IdleCall() {
  bool fine = true;
  for (const A_Err result : host_.RunIdleHooks()) fine = fine && result == 0;
  return fine;
}

void IdleScene::GiveATransfer() { instances_.back()->SetParam(kParamSlider, ++value_); }

double IdleScene::LastTargetValue() {
  const auto target = static_cast<std::size_t>(instances_.size() - 1);
  return host_.TheProject().EffectAt(target).streams.at(1).keyframes.at(0).value[0];
}

}  // namespace bench
