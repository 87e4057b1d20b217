#include "standin_host/ParamCheckouts.h"

#include <cstring>

namespace standin {

void ParamCheckouts::CheckedOut(const PF_ParamDef* definition, PF_ParamIndex index) {
  checked_in_.erase(definition);
  const auto [found, fresh] = outstanding_.try_emplace(definition, index);
  if (fresh) return;
  // The host keeps both checkouts; one check-in gives back only the second.
  violations_.push_back("checkout_param: a definition still holding parameter " +
                        std::to_string(found->second) + " checked out again (parameter " +
                        std::to_string(index) + "), leaking the first checkout");
  found->second = index;
}

std::optional<PF_ParamIndex> ParamCheckouts::CheckIn(PF_ParamDef* definition) {
  const auto found = outstanding_.find(definition);
  if (found == outstanding_.end()) {
    violations_.push_back(checked_in_.contains(definition)
                              ? "checkin_param: a definition checked in twice"
                              : "checkin_param: a definition that was not checked out");
    return std::nullopt;
  }
  const PF_ParamIndex index = found->second;
  outstanding_.erase(found);
  checked_in_.insert(definition);
  std::memset(&definition->u, kCheckedInScribble, sizeof definition->u);
  return index;
}

void ParamCheckouts::EndCommand(std::string_view command) {
  for (const auto& [definition, index] : outstanding_) {
    violations_.push_back(std::string(command) + " returned with parameter " +
                          std::to_string(index) + " still checked out");
  }
  outstanding_.clear();
  checked_in_.clear();
}

}  // namespace standin
