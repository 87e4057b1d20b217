// USER_CHANGED_PARAM. Where the host renders on a copy this is where a
// user's change of a control reaches the project: the pass runs here, on the
// UI thread, at the time the user is looking at. Then, in every host, the
// value controls are shown or hidden as on any UI update.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "engine/UiThreadPass.h"
#include "host/HostConstants.h"
#include "host/HostKind.h"
#include "shell/CommandHandlers.h"
#include "shell/GlobalData.h"
#include "shell/ProcessRecord.h"

namespace tavrelio {

namespace {

// The pass failed where the design's pre-render would have failed the frame
// with this code: the user hears of it once, at the change, and keeps the
// corrections made before it.
void ReportPassError(PF_OutData& out_data, PF_Err err) {
  constexpr std::string_view kText = "Tavrelio could not carry the value over. Host error ";
  char message[sizeof out_data.return_msg] = {};
  std::memcpy(message, kText.data(), kText.size());
  char* const end = message + sizeof message - 1;
  *std::to_chars(message + kText.size(), end, err).ptr = '\0';
  std::memcpy(out_data.return_msg, message, sizeof message);
  out_data.out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
}

// Gives an error only for records the pass cannot work with.
PF_Err CarryOverUserChange(const PF_InData& in_data, PF_OutData& out_data, PF_ParamDef* params[]) {
  const GlobalData* global = GlobalDataOf(in_data.global_data);
  if (global == nullptr || !CarriesControls(params)) return PF_Err_BAD_CALLBACK_PARAM;
  // A change that comes while a pass is running (a host call that came back
  // into the plug-in) is left to that pass and the idle calls after it.
  const UiPassGuard guard;
  if (!guard.Entered()) return PF_Err_NONE;
  SuiteCache suites(in_data);
  const PF_Err err = RunUserChangePass(in_data, params, suites, global->plugin_id);
  if (err != PF_Err_NONE) ReportPassError(out_data, err);
  return PF_Err_NONE;
}

}  // namespace

PF_Err UserChangedParam(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]) {
  if (HostRendersOnCopy(*in_data)) {
    const PF_Err refused = CarryOverUserChange(*in_data, *out_data, params);
    if (refused != PF_Err_NONE) return refused;
  }
  return UpdateParamsUI(in_data, out_data, params);
}

}  // namespace tavrelio
