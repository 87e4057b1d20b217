// Every host call the plug-in makes, in order, with its arguments and result.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostTypes.h"
#include "standin_host/HostKind.h"

namespace standin {

struct HostCall {
  std::string function;
  std::string args;
  // Calls that return nothing (void callbacks) carry no result.
  std::optional<A_long> result;
  std::size_t command;  // which command (counted from 1) the call belongs to
  HostThread thread = HostThread::Ui;
};

class CallLog {
 public:
  void BeginCommand(std::string_view name, HostThread thread = HostThread::Ui);
  void Record(std::string_view function, std::string args, std::optional<A_long> result,
              HostThread thread = HostThread::Ui);

  const std::vector<HostCall>& Calls() const { return calls_; }
  std::vector<HostCall> CallsOf(std::string_view function) const;
  std::size_t Count(std::string_view function) const;
  // Calls made during the most recent command.
  std::vector<HostCall> CurrentCommandCalls() const;
  std::vector<std::string> CurrentCommandFunctions() const;
  // Which command calls are recorded under now (counted from 1; 0 before any).
  std::size_t CurrentCommand() const { return current_; }
  // Back to an outer command once a command sent from inside it returns.
  void Resume(std::size_t command) { current_ = command; }
  std::size_t CommandCount() const { return command_names_.size(); }
  // The names of the commands (and idle calls), in order, and their threads.
  const std::vector<std::string>& CommandNames() const { return command_names_; }
  const std::vector<HostThread>& CommandThreads() const { return command_threads_; }
  void Clear();

 private:
  std::vector<HostCall> calls_;
  std::vector<std::string> command_names_;
  std::vector<HostThread> command_threads_;
  std::size_t current_ = 0;
};

}  // namespace standin
