/*
 * Keeps host calls in one flat list, each tagged with the number of the command current when it
 * was made; queries filter that list by function name or by that number.
 */
#include "standin_host/CallLog.h"

#include <algorithm>

namespace standin {

void CallLog::BeginCommand(std::string_view name, HostThread thread) {
  command_names_.emplace_back(name);
  command_threads_.push_back(thread);
  // The new command's number is the count of names so far: the first command gets 1, leaving 0 for
  // calls logged before any command.
  current_ = command_names_.size();
}

void CallLog::Record(std::string_view function, std::string args, std::optional<A_long> result,
                     HostThread thread) {
  calls_.push_back(HostCall{std::string(function), std::move(args), result, current_, thread});
}

std::vector<HostCall> CallLog::CallsOf(std::string_view function) const {
  std::vector<HostCall> found;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
               [&](const HostCall& call) { return call.function == function; });
  return found;
}

std::size_t CallLog::Count(std::string_view function) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(),
                    [&](const HostCall& call) { return call.function == function; }));
}

std::vector<HostCall> CallLog::CurrentCommandCalls() const {
  std::vector<HostCall> found;
  // Matches by number, so after Resume goes back to an outer command, calls made inside the nested
  // command are left out.
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
               [&](const HostCall& call) { return call.command == current_; });
  return found;
}

std::vector<std::string> CallLog::CurrentCommandFunctions() const {
  std::vector<std::string> names;
  for (const auto& call : CurrentCommandCalls()) names.push_back(call.function);
  return names;
}

void CallLog::Clear() {
  calls_.clear();
  command_names_.clear();
  command_threads_.clear();
  current_ = 0;
}

}  // namespace standin
