// Idle hooks registered through "AEGP Register Suite" 6. The host calls each
// one now and then on its UI thread; here a test or scenario step does, and
// each call is checked as a command is: nothing held, undo groups balanced.
#pragma once

#include <vector>

#include "host/HostSuites.h"

namespace standin {

class StandInHost;

struct IdleHookEntry {
  AEGP_PluginID plugin_id = 0;
  AEGP_IdleHook hook = nullptr;
  AEGP_IdleRefcon refcon = nullptr;
};

// What the host starts a hook's in/out wait at, in 1/60 s.
constexpr A_long kIdleMaxSleepStart = 20;

class IdleHooks {
 public:
  void Add(IdleHookEntry entry) { hooks_.push_back(entry); }
  // Forgets every hook but the newest, as a host that ended an earlier
  // session (without its set-downs) would have: for tests.
  void KeepOnlyNewest() {
    if (hooks_.size() > 1) hooks_.erase(hooks_.begin(), hooks_.end() - 1);
  }
  const std::vector<IdleHookEntry>& All() const { return hooks_; }
  // The wait each hook asked for at its last call, in registration order.
  std::vector<A_long> last_max_sleep;

 private:
  std::vector<IdleHookEntry> hooks_;
};

// Calls every registered hook once, in registration order, and gives their results.
std::vector<A_Err> CallIdleHooks(StandInHost& host);

}  // namespace standin
