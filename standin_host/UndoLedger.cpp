#include "standin_host/UndoLedger.h"

namespace standin {

namespace {

constexpr A_Err kParameterError = 3;  // A_Err_PARAMETER

}  // namespace

void UndoLedger::BeginActivity(std::string_view where) { activities_.emplace_back(where); }

void UndoLedger::EndActivity() {
  if (open_ && open_depth_ == activities_.size()) {
    violations_.push_back(Where() + " returned with undo group \"" + open_->name + "\" still open");
    completed_.push_back(std::move(*open_));
    open_.reset();
  }
  if (!activities_.empty()) activities_.pop_back();
}

A_Err UndoLedger::Start(const A_char* name) {
  // Hosts from 2025 on crash on a null name; an empty one names nothing for the user.
  if (name == nullptr || *name == '\0') {
    violations_.push_back("AEGP_StartUndoGroup: " + Where() + " gave no name");
    return kParameterError;
  }
  if (open_) {
    violations_.push_back("AEGP_StartUndoGroup(\"" + std::string(name) + "\") in " + Where() +
                          ": group \"" + open_->name + "\" is still open");
    return kParameterError;
  }
  open_ = UndoGroup{name, Where(), 0};
  open_depth_ = activities_.size();
  return 0;
}

A_Err UndoLedger::End() {
  if (!open_) {
    violations_.push_back("AEGP_EndUndoGroup in " + Where() + ": no group is open");
    return kParameterError;
  }
  completed_.push_back(std::move(*open_));
  open_.reset();
  return 0;
}

void UndoLedger::Edited() {
  if (open_) ++open_->edits;
}

}  // namespace standin
