#include "standin_host/IdleHooks.h"

#include <algorithm>
#include <string>

#include "standin_host/StandInHost.h"

namespace standin {

namespace {

constexpr const char* kWhere = "idle";

// Releases the host itself refused during the call (an injected failure):
// what they were to give back stays held through no fault of the hook.
struct Refused {
  LiveReferences references;
  std::size_t suites = 0;
};

Refused RefusedReleases(const CallLog& log, std::size_t command) {
  Refused refused;
  for (const HostCall& call : log.Calls()) {
    if (call.command != command || !call.result || *call.result == 0) continue;
    if (call.function == "AEGP_DisposeEffect") ++refused.references.effects;
    if (call.function == "AEGP_DisposeStream") ++refused.references.streams;
    if (call.function == "AEGP_DisposeStreamValue") ++refused.references.values;
    if (call.function == "AEGP_FreeMemHandle") ++refused.references.memory;
    if (call.function == "ReleaseSuite") ++refused.suites;
  }
  return refused;
}

void ReportHeld(StandInHost& host, const LiveReferences& before, const LiveReferences& after,
                const LiveReferences& refused) {
  const auto report = [&](std::size_t was, std::size_t is, std::size_t excused, const char* what) {
    if (is > was + excused) {
      host.Violations().push_back("idle hook returned holding " +
                                  std::to_string(is - was - excused) + " " + what);
    }
  };
  report(before.effects, after.effects, refused.effects, "effect reference(s)");
  report(before.streams, after.streams, refused.streams, "stream reference(s)");
  report(before.values, after.values, refused.values, "stream value(s)");
  report(before.memory, after.memory, refused.memory, "memory handle(s)");
}

void ReportSuitesHeld(StandInHost& host, const std::vector<SuiteKey>& before, std::size_t refused) {
  std::size_t held = 0;
  for (const auto& key : host.Suites().HeldSuites()) {
    if (std::find(before.begin(), before.end(), key) == before.end() && ++held > refused) {
      host.Violations().push_back("idle hook returned holding suite " + key.first + " " +
                                  std::to_string(key.second));
    }
  }
}

}  // namespace

std::vector<A_Err> CallIdleHooks(StandInHost& host) {
  // A hook may register another; that one waits for the next idle call.
  const std::vector<IdleHookEntry> hooks = host.Idle().All();
  std::vector<A_Err> results;
  host.Idle().last_max_sleep.clear();
  for (const IdleHookEntry& entry : hooks) {
    const LiveReferences refs_before = host.Refs().Live();
    const std::vector<SuiteKey> suites_before = host.Suites().HeldSuites();
    host.Log().BeginCommand(kWhere);
    const std::size_t command = host.Log().CurrentCommand();
    host.current_command = kWhere;
    host.Undo().BeginActivity(kWhere);
    A_long max_sleep = kIdleMaxSleepStart;
    const A_Err result = entry.hook(host.GlobalRefconOf(entry.plugin_id), entry.refcon, &max_sleep);
    host.Record("idle hook", ArgText(entry.plugin_id, max_sleep), result);
    host.Undo().EndActivity();
    host.current_command.clear();
    const Refused refused = RefusedReleases(host.Log(), command);
    ReportHeld(host, refs_before, host.Refs().Live(), refused.references);
    ReportSuitesHeld(host, suites_before, refused.suites);
    host.Idle().last_max_sleep.push_back(max_sleep);
    results.push_back(result);
  }
  return results;
}

}  // namespace standin
