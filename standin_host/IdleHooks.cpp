#include "standin_host/IdleHooks.h"

#include <algorithm>
#include <string>

#include "standin_host/StandInHost.h"

namespace standin {

namespace {

constexpr const char* kWhere = "idle";

void ReportHeld(StandInHost& host, const LiveReferences& before, const LiveReferences& after) {
  const auto report = [&](std::size_t was, std::size_t is, const char* what) {
    if (is > was) {
      host.Violations().push_back("idle hook returned holding " + std::to_string(is - was) + " " +
                                  what);
    }
  };
  report(before.effects, after.effects, "effect reference(s)");
  report(before.streams, after.streams, "stream reference(s)");
  report(before.values, after.values, "stream value(s)");
  report(before.memory, after.memory, "memory handle(s)");
}

void ReportSuitesHeld(StandInHost& host, const std::vector<SuiteKey>& before) {
  for (const auto& key : host.Suites().HeldSuites()) {
    if (std::find(before.begin(), before.end(), key) == before.end()) {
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
    host.current_command = kWhere;
    host.Undo().BeginActivity(kWhere);
    A_long max_sleep = kIdleMaxSleepStart;
    const A_Err result = entry.hook(host.GlobalRefconOf(entry.plugin_id), entry.refcon, &max_sleep);
    host.Record("idle hook", ArgText(entry.plugin_id, max_sleep), result);
    host.Undo().EndActivity();
    host.current_command.clear();
    ReportHeld(host, refs_before, host.Refs().Live());
    ReportSuitesHeld(host, suites_before);
    host.Idle().last_max_sleep.push_back(max_sleep);
    results.push_back(result);
  }
  return results;
}

}  // namespace standin
