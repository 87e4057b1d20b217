#include "fuzzing/Invariants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string_view>
#include <utility>

#include "host/HostConstants.h"

namespace fuzzing {

namespace {

// The codes the plug-in returns of its own from any command.
constexpr PF_Err kOwnCodes[] = {PF_Err_NONE, PF_Err_OUT_OF_MEMORY, PF_Err_BAD_CALLBACK_PARAM};

// Tavrelio's parameters the pre-render may store.
constexpr std::size_t kEffectParam = 1;
constexpr std::size_t kIndexParam = 2;
constexpr std::size_t kNoParam = 3;
constexpr std::size_t kOnParam = 10;

bool IsWhole(double value) { return std::isfinite(value) && value == std::trunc(value); }

}  // namespace

void Invariants::Breach(const std::string& what) const {
  std::cerr << "\n*** invariant broken after " << command_ << ": " << what << "\n";
  for (const std::string& violation : host_.AllViolations()) {
    std::cerr << "    host saw: " << violation << "\n";
  }
  std::abort();
}

void Invariants::TakeNewCalls() {
  host_results_.clear();
  suite_refused_in_command_ = false;
  handle_refused_in_command_ = false;
  const auto& calls = host_.Log().Calls();
  for (; calls_read_ < calls.size(); ++calls_read_) {
    const standin::HostCall& call = calls[calls_read_];
    if (!call.result || *call.result == 0) continue;
    host_results_.push_back(*call.result);
    const std::string& f = call.function;
    if (f == "AEGP_DisposeEffect") ++refused_effect_releases_;
    if (f == "AEGP_DisposeStream") ++refused_stream_releases_;
    if (f == "AEGP_DisposeStreamValue") ++refused_value_releases_;
    if (f == "AEGP_FreeMemHandle") ++refused_memory_releases_;
    if (f == "ReleaseSuite") ++refused_suite_releases_;
    if (f == "AcquireSuite") suite_refused_in_command_ = true;
    if (f == "host_new_handle") handle_refused_in_command_ = true;
  }
}

void Invariants::CheckResult(PF_Err result) const {
  if (std::find(std::begin(kOwnCodes), std::end(kOwnCodes), result) != std::end(kOwnCodes)) return;
  if (std::find(host_results_.begin(), host_results_.end(), result) != host_results_.end()) return;
  // The entry point answers 512 for any exception it did not expect, so 512
  // is the plug-in's own only where global setup was refused its handle.
  if (result == PF_Err_INTERNAL_STRUCT_DAMAGED && command_ == "GLOBAL_SETUP" &&
      handle_refused_in_command_) {
    return;
  }
  Breach("result " + std::to_string(result) +
         " is neither one of the plug-in's codes nor one the host gave");
}

void Invariants::CheckReferences() const {
  const standin::LiveReferences live = host_.Refs().Live();
  const auto expect = [&](const char* kind, std::size_t count, std::size_t refused) {
    if (count != refused) {
      Breach(std::to_string(count) + " " + kind + " references live, the host refused " +
             std::to_string(refused) + " releases");
    }
  };
  expect("effect", live.effects, refused_effect_releases_);
  expect("stream", live.streams, refused_stream_releases_);
  expect("stream value", live.values, refused_value_releases_);
  expect("memory", live.memory, refused_memory_releases_);

  std::size_t held = 0;
  for (const auto& [name, version] : host_.Suites().HeldSuites()) {
    held += static_cast<std::size_t>(host_.Suites().Held(name, version));
  }
  // A refused release leaves at most one suite held: the table it gives back
  // may have come with an error code, which holds nothing.
  if (held > refused_suite_releases_) {
    Breach(std::to_string(held) + " suites held, the host refused " +
           std::to_string(refused_suite_releases_) + " releases");
  }
}

void Invariants::CheckHandles() {
  const standin::HandleStore& handles = host_.Handles();
  const std::array<PF_Handle, 3> kept_now{
      instance_.global_data, instance_.sequence_data,
      static_cast<PF_Handle>(instance_.pending.pre_render_data)};
  const auto kept_by_host = [&](PF_Handle handle, const char* what, int locks) {
    if (handle == nullptr) return;
    if (!handles.IsLive(handle)) Breach(std::string("the host keeps a dead handle as ") + what);
    if (handles.LockCount(handle) != locks) {
      Breach(std::string(what) + " is locked " + std::to_string(handles.LockCount(handle)) +
             " times, expected " + std::to_string(locks));
    }
  };
  kept_by_host(kept_now[0], "global data", 0);
  kept_by_host(kept_now[1], "sequence data", 0);
  // The pre-render leaves its one lock on the record until the record's delete.
  kept_by_host(kept_now[2], "pre-render record", 1);

  // Handles the host let go of in this command (a set-down, a deleted record)
  // that are still live: the plug-in could not dispose of them only if the
  // host refused it the handle suite.
  std::size_t let_go = 0;
  for (PF_Handle handle : kept_before_) {
    if (handle == nullptr || !handles.IsLive(handle)) continue;
    if (std::find(kept_now.begin(), kept_now.end(), handle) == kept_now.end()) ++let_go;
  }
  kept_before_ = kept_now;

  const std::size_t kept = static_cast<std::size_t>(std::count_if(
      kept_now.begin(), kept_now.end(), [](PF_Handle handle) { return handle != nullptr; }));
  const std::size_t live = handles.LiveCount();
  if (live < kept + stranded_handles_) Breach("a handle the host keeps was disposed");
  const std::size_t stranded = live - kept - stranded_handles_;
  if (stranded > let_go) {
    Breach(std::to_string(stranded - let_go) + " handle(s) live that the host never had");
  }
  if (stranded > 0 && !suite_refused_in_command_) {
    Breach(std::to_string(stranded) + " handle(s) the host let go of were not disposed");
  }
  stranded_handles_ += stranded;
}

void Invariants::CheckWriteBacks() {
  const auto& writes = host_.stream_writes;
  standin::Project& project = host_.TheProject();
  const standin::Effect* own = project.FindEffect(instance_.EffectId());
  for (; writes_read_ < writes.size(); ++writes_read_) {
    const standin::StreamWrite& write = writes[writes_read_];
    const double value = write.value[0];
    const std::string what =
        "stored " + std::to_string(value) + " in parameter " + std::to_string(write.param);
    if (write.effect_id != instance_.EffectId()) Breach(what + " of another effect");
    if (!IsWhole(value)) Breach(what + ": not a whole number");

    const auto& effects = project.layer.effects;
    const double effect_now = own->streams.at(kEffectParam).value[0];
    const standin::Effect* target =
        effect_now >= 0 && effect_now < static_cast<double>(effects.size())
            ? &effects[static_cast<std::size_t>(effect_now)]
            : nullptr;
    switch (write.param) {
      case kEffectParam:
        if (target == nullptr) Breach(what + ": the layer has " + std::to_string(effects.size()));
        break;
      case kIndexParam: {
        if (target == nullptr) Breach(what + " while \"Effect\" names no effect");
        const double last = std::max(1.0, static_cast<double>(target->streams.size()) - 1);
        if (value < 1 || value > last) {
          Breach(what + ": the target has " + std::to_string(target->streams.size()) + " streams");
        }
        break;
      }
      case kNoParam: {
        if (target == nullptr) Breach(what + " while \"Effect\" names no effect");
        const double index_now = own->streams.at(kIndexParam).value[0];
        std::size_t keys = 0;
        if (index_now >= 0 && index_now < static_cast<double>(target->streams.size())) {
          const standin::Stream& stream = target->streams[static_cast<std::size_t>(index_now)];
          keys = stream.can_vary ? stream.keyframes.size() : 0;
        }
        const double last = keys == 0 ? 0.0 : static_cast<double>(keys - 1);
        if (value < 0 || value > last) {
          Breach(what + ": the target stream has " + std::to_string(keys) + " keyframes");
        }
        break;
      }
      case kOnParam:
        if (value != 0) Breach(what + ": the pass only ever switches \"ON\" off");
        break;
      default:
        Breach(what + ": the pass stores no such parameter");
    }
  }
}

void Invariants::CheckRenderThread() const {
  if (host_.Kind() != standin::HostKind::Modern) return;
  for (const std::string& violation : host_.AllViolations()) {
    if (violation.starts_with("render thread: ")) {
      Breach("a call the render thread may not make: " + violation.substr(15));
    }
  }
}

void Invariants::CheckUndoGroups() const {
  if (host_.Undo().Open()) Breach("an undo group is still open");
  for (const std::string& violation : host_.AllViolations()) {
    if (violation.find("undo group") != std::string::npos ||
        violation.starts_with("AEGP_StartUndoGroup") ||
        violation.starts_with("AEGP_EndUndoGroup")) {
      Breach("undo groups out of balance: " + violation);
    }
  }
}

void Invariants::ExcuseHostRefusals(std::size_t first_new_call) {
  std::map<std::string, std::size_t> refused;
  const auto& calls = host_.Log().Calls();
  for (std::size_t i = first_new_call; i < calls.size(); ++i) {
    if (calls[i].result && *calls[i].result != 0) ++refused[calls[i].function];
  }
  // What each refused call leaves with the host, as the host reports it.
  const std::pair<const char*, const char*> kLeftBy[] = {
      {"AEGP_DisposeEffect", " effect reference(s)"},
      {"AEGP_DisposeStream", " stream reference(s)"},
      {"AEGP_DisposeStreamValue", " stream value(s)"},
      {"AEGP_FreeMemHandle", " memory handle(s)"},
  };
  auto& violations = host_.Violations();
  std::erase_if(violations, [&](const std::string& violation) {
    constexpr std::string_view kHolding = "idle hook returned holding ";
    if (violation.starts_with(kHolding)) {
      if (violation.starts_with(std::string(kHolding) + "suite ")) {
        return refused["ReleaseSuite"] > 0 && refused["ReleaseSuite"]-- > 0;
      }
      for (const auto& [function, what] : kLeftBy) {
        if (!violation.ends_with(what)) continue;
        const std::size_t count = std::stoul(violation.substr(kHolding.size()));
        return refused[function] >= count;
      }
    }
    return violation.find("still open") != std::string::npos && refused["AEGP_EndUndoGroup"] > 0;
  });
}

void Invariants::AfterIdle(const std::vector<A_Err>& results) {
  command_ = "an idle call";
  const std::size_t first_new_call = calls_read_;
  TakeNewCalls();
  ExcuseHostRefusals(first_new_call);
  CheckRenderThread();
  CheckUndoGroups();
  for (const std::string& violation : host_.AllViolations()) {
    if (violation.starts_with("idle hook returned holding")) Breach(violation);
  }
  if (!host_.AllViolations().empty()) Breach("the host saw misuse");
  for (const A_Err result : results) CheckResult(result);
  CheckReferences();
  CheckHandles();
  CheckWriteBacks();
}

void Invariants::AfterCommand(const char* what, PF_Err result) {
  command_ = what;
  const std::size_t first_new_call = calls_read_;
  TakeNewCalls();
  ExcuseHostRefusals(first_new_call);
  CheckRenderThread();
  CheckUndoGroups();
  if (!host_.AllViolations().empty()) Breach("the host saw misuse");
  CheckResult(result);
  CheckReferences();
  CheckHandles();
  CheckWriteBacks();
}

void Invariants::AfterRemoval() {
  command_ = "removal";
  TakeNewCalls();
  if (!host_.AllViolations().empty()) Breach("the host saw misuse");
  CheckReferences();
  if (instance_.global_data != nullptr || instance_.sequence_data != nullptr) {
    Breach("the host still keeps a handle of the removed effect");
  }
  if (host_.Handles().LiveCount() != stranded_handles_) {
    Breach(std::to_string(host_.Handles().LiveCount() - stranded_handles_) +
           " handle(s) live after removal");
  }
}

}  // namespace fuzzing
