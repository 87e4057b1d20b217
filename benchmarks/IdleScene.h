// A host that renders on a copy, with armed Tavrelio instances on one layer,
// each carrying its slider into keyframe 0 of "Amount" of its own target:
// [Target 1 .. Target k, Tavrelio 1 .. Tavrelio k]. The instances are applied
// and armed as a user would (ticking "ON"), which carries every value over,
// so the idle calls that follow have nothing to do.
#pragma once

#include <memory>
#include <vector>

#include "standin_host/EffectInstance.h"
#include "standin_host/PluginLibrary.h"
#include "standin_host/StandInHost.h"

namespace bench {

class IdleScene {
 public:
  // Throws when an instance does not apply or arm.
  explicit IdleScene(int instances);
  ~IdleScene();
  IdleScene(const IdleScene&) = delete;
  IdleScene& operator=(const IdleScene&) = delete;

  standin::StandInHost& Host() { return host_; }
  // One round of the host's idle calls; false when a hook did not answer 0.
  bool IdleCall();
  // Changes the last instance's slider host-side (as a keyframe or an
  // expression would), so the next idle call has one transfer to make.
  void GiveATransfer();
  // The value the last instance's target keyframe holds, and the one its
  // slider holds.
  double LastTargetValue();
  double CurrentValue() const { return value_; }

 private:
  standin::StandInHost host_;
  standin::PluginLibrary library_;
  std::vector<std::unique_ptr<standin::EffectInstance>> instances_;
  double value_ = 42;
};

}  // namespace bench
