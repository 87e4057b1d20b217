// The host's undo groups. A group must have a real name, may not nest, and
// must be closed before the command or idle call that opened it returns;
// every breach is a violation. Completed groups are kept with where they were
// made and how many project edits they hold.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostTypes.h"

namespace standin {

struct UndoGroup {
  std::string name;
  std::string where;  // the command's name, or "idle"
  std::size_t edits = 0;
};

class UndoLedger {
 public:
  explicit UndoLedger(std::vector<std::string>& violations) : violations_(violations) {}

  // A command or idle call starts or returns (a command may be sent from
  // inside another); a group still open when the call that opened it
  // returns is reported and closed by the host.
  void BeginActivity(std::string_view where);
  void EndActivity();

  A_Err Start(const A_char* name);
  A_Err End();
  // A project edit, counted in the open group if there is one.
  void Edited();

  bool Open() const { return open_.has_value(); }
  const std::vector<UndoGroup>& Completed() const { return completed_; }

 private:
  std::string Where() const { return activities_.empty() ? "no command" : activities_.back(); }

  std::vector<std::string>& violations_;
  std::vector<std::string> activities_;
  std::optional<UndoGroup> open_;
  std::size_t open_depth_ = 0;  // how many activities were running when it opened
  std::vector<UndoGroup> completed_;
};

}  // namespace standin
