#include "shell/ProcessRecord.h"

#include <set>

#include "shell/SpinLock.h"

namespace tavrelio {

namespace {

struct Record {
  SpinLock lock;
  // The live session: its basic suite (none before the first global setup
  // and after the last set-down), the plug-in id its hook was registered
  // with, and how many global setups it has had without a set-down.
  SPBasicSuite* basic = nullptr;
  AEGP_PluginID plugin_id = 0;
  int setups = 0;
  // The refcon of the session's hook; 0 while it has none. Each registration
  // gets a new one, so a hook left over from an ended session knows it.
  std::uintptr_t live_refcon = 0;
  std::uintptr_t last_refcon = 0;
  std::set<LayerKey> known;
  bool pass_running = false;
};

// See the header for why this one record exists.
Record& TheRecord() {
  static Record record;
  return record;
}

}  // namespace

std::uintptr_t BeginHookSession(SPBasicSuite* basic, AEGP_PluginID plugin_id) {
  Record& record = TheRecord();
  SpinLock::Hold hold(record.lock);
  if (basic != record.basic) {
    // A fresh host session: nothing known from an earlier one applies.
    record.basic = basic;
    record.setups = 0;
    record.live_refcon = 0;
    record.known.clear();
  }
  // The hook registered below calls the host with the id of this setup.
  record.plugin_id = plugin_id;
  ++record.setups;
  // Every global setup registers anew, and the newest registration alone is
  // live: a host that never sent the set-down for an earlier setup (or
  // dropped its hooks with it) still gets one working hook, and a hook left
  // from before answers at once instead of doing the work twice.
  return ++record.last_refcon;
}

void HookRegistered(std::uintptr_t refcon) {
  Record& record = TheRecord();
  SpinLock::Hold hold(record.lock);
  if (refcon == record.last_refcon && record.basic != nullptr) record.live_refcon = refcon;
}

void EndHookSession() {
  Record& record = TheRecord();
  SpinLock::Hold hold(record.lock);
  if (record.setups > 0) --record.setups;
  if (record.setups > 0) return;
  record.basic = nullptr;
  record.plugin_id = 0;
  record.live_refcon = 0;
  record.known.clear();
}

std::optional<HookSession> LiveSession(std::uintptr_t refcon) {
  Record& record = TheRecord();
  SpinLock::Hold hold(record.lock);
  if (record.basic == nullptr || refcon == 0 || refcon != record.live_refcon) return std::nullopt;
  return HookSession{record.basic, record.plugin_id};
}

bool SessionHasHook() {
  Record& record = TheRecord();
  SpinLock::Hold hold(record.lock);
  return record.basic != nullptr && record.live_refcon != 0;
}

void RememberLayer(const LayerKey& layer) {
  Record& record = TheRecord();
  SpinLock::Hold hold(record.lock);
  // Only a session with a hook can ever use what it knows.
  if (record.live_refcon != 0) record.known.insert(layer);
}

void ForgetLayer(const LayerKey& layer) {
  Record& record = TheRecord();
  SpinLock::Hold hold(record.lock);
  record.known.erase(layer);
}

std::vector<LayerKey> KnownLayers() {
  Record& record = TheRecord();
  SpinLock::Hold hold(record.lock);
  return {record.known.begin(), record.known.end()};
}

UiPassGuard::UiPassGuard() {
  Record& record = TheRecord();
  SpinLock::Hold hold(record.lock);
  entered_ = !record.pass_running;
  record.pass_running = true;
}

UiPassGuard::~UiPassGuard() {
  if (!entered_) return;
  Record& record = TheRecord();
  SpinLock::Hold hold(record.lock);
  record.pass_running = false;
}

}  // namespace tavrelio
