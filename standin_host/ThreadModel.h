// The host kind and the thread a command runs on. In the modern kind the
// render commands see a read-only copy of the project: edits answer
// A_Err_CONST_PROJECT_MODIFICATION, the calls the host names as UI-thread only
// answer A_Err_WRONG_THREAD, and each is a violation, since the plug-in must
// never make them there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostTypes.h"
#include "standin_host/HostKind.h"

namespace standin {

class ThreadModel {
 public:
  explicit ThreadModel(std::vector<std::string>& violations) : violations_(violations) {}

  // The version reported is the kind's own unless one is given.
  void SetKind(HostKind kind, std::optional<PF_SpecVersion> version = std::nullopt);
  HostKind Kind() const { return kind_; }
  // in_data->version for a plug-in variant (32 or 64 bits).
  PF_SpecVersion VersionFor(int variant_bits) const;

  HostThread Thread() const { return thread_; }
  // Where a command runs: the modern kind renders on its render thread; any
  // other command runs where the host is now (a command sent from inside a
  // host call runs on that call's thread).
  HostThread ThreadOf(PF_Cmd cmd) const;
  void Enter(HostThread thread) { thread_ = thread; }

  // A project edit: refused on the render thread's read-only copy.
  std::optional<A_Err> RefuseEdit(std::string_view function);
  // A call the host allows on its UI thread only.
  std::optional<A_Err> RefuseOffUiThread(std::string_view function);

 private:
  std::optional<A_Err> Refuse(std::string_view function, A_Err code);

  std::vector<std::string>& violations_;
  HostKind kind_ = HostKind::Old;
  std::optional<PF_SpecVersion> version_;
  HostThread thread_ = HostThread::Ui;
};

// Runs the plug-in on `thread` until the scope ends, then back where it was.
class ThreadScope {
 public:
  ThreadScope(ThreadModel& model, HostThread thread) : model_(model), outer_(model.Thread()) {
    model_.Enter(thread);
  }
  ~ThreadScope() { model_.Enter(outer_); }
  ThreadScope(const ThreadScope&) = delete;
  ThreadScope& operator=(const ThreadScope&) = delete;

 private:
  ThreadModel& model_;
  HostThread outer_;
};

}  // namespace standin
