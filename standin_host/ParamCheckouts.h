// The host's ledger of parameter checkouts for one applied effect. The host
// wants every checkout_param balanced by a checkin_param before the command
// returns; a definition is invalid once checked in, so its value fields are
// scribbled over and a late read shows up as a wrong value.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostTypes.h"

namespace standin {

// What the value fields of a checked-in definition hold: no real value
// looks like it (a slider reads 0x5A5A5A5A, far past any range).
constexpr unsigned char kCheckedInScribble = 0x5A;

class ParamCheckouts {
 public:
  explicit ParamCheckouts(std::vector<std::string>& violations) : violations_(violations) {}

  // Records a checkout; one into a definition still checked out is a violation.
  void CheckedOut(const PF_ParamDef* definition, PF_ParamIndex index);
  // Takes a definition back and scribbles over its values. Gives the
  // parameter's index, or nothing (and a violation) when the definition was
  // not checked out or was checked in already.
  std::optional<PF_ParamIndex> CheckIn(PF_ParamDef* definition);
  // Called when a command returns: every checkout still out is a violation.
  void EndCommand(std::string_view command);
  std::size_t Outstanding() const { return outstanding_.size(); }

 private:
  std::vector<std::string>& violations_;
  std::map<const PF_ParamDef*, PF_ParamIndex> outstanding_;
  // Checked in during the current command, to tell a second check-in from a stray one.
  std::set<const PF_ParamDef*> checked_in_;
};

}  // namespace standin
