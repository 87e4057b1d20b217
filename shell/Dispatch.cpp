/*
 * Routes each host command selector to its handler. An unknown or unhandled selector returns
 * PF_Err_NONE without touching any record. A handled selector first needs an input record, and an
 * output record as well unless it is a set-down or the pre-render. Sequence re-setup runs the same
 * handler as sequence setup.
 */
#include "shell/Dispatch.h"

#include <cstdint>

#include "host/HostConstants.h"
#include "host/Variant.h"
#include "shell/CommandHandlers.h"

namespace tavrelio {

namespace {

// Selectors compared as unsigned, so values that read as negative fall to the default.
enum class Selector : std::uint32_t {
  About = PF_Cmd_ABOUT,
  GlobalSetup = PF_Cmd_GLOBAL_SETUP,
  GlobalSetdown = PF_Cmd_GLOBAL_SETDOWN,
  ParamsSetup = PF_Cmd_PARAMS_SETUP,
  SequenceSetup = PF_Cmd_SEQUENCE_SETUP,
  SequenceResetup = PF_Cmd_SEQUENCE_RESETUP,
  SequenceSetdown = PF_Cmd_SEQUENCE_SETDOWN,
  UserChangedParam = PF_Cmd_USER_CHANGED_PARAM,
  UpdateParamsUI = PF_Cmd_UPDATE_PARAMS_UI,
  CompletelyGeneral = PF_Cmd_COMPLETELY_GENERAL,
  SmartPreRender = PF_Cmd_SMART_PRE_RENDER,
  SmartRender = PF_Cmd_SMART_RENDER,
};

bool IsHandled(Selector selector) {
  switch (selector) {
    case Selector::About:
    case Selector::GlobalSetup:
    case Selector::GlobalSetdown:
    case Selector::ParamsSetup:
    case Selector::SequenceSetup:
    case Selector::SequenceResetup:
    case Selector::SequenceSetdown:
    case Selector::UserChangedParam:
    case Selector::UpdateParamsUI:
    case Selector::SmartPreRender:
    case Selector::SmartRender:
      return true;
    case Selector::CompletelyGeneral:
      // Fixed at compile time by the variant flag. In other builds the general-text command counts
      // as unhandled, so EchoGeneralText is never reached.
      return kIs32BitVariant;
  }
  // Reached by any value that matches no enumerator.
  return false;
}

// The set-downs and the pre-render read only the input record.
bool WritesOutData(Selector selector) {
  switch (selector) {
    case Selector::GlobalSetdown:
    case Selector::SequenceSetdown:
    case Selector::SmartPreRender:
      return false;
    default:
      return true;
  }
}

}  // namespace

PF_Err Dispatch(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                void* extra) {
  const auto selector = static_cast<Selector>(static_cast<std::uint32_t>(cmd));
  // Unhandled commands succeed before any record is checked, so a host may send them with null
  // records.
  if (!IsHandled(selector)) return PF_Err_NONE;
  // A host that hands over no record the handler needs gets an error instead
  // of a crash; a set-down still disposes its record without an output one.
  if (in_data == nullptr || (out_data == nullptr && WritesOutData(selector))) {
    return PF_Err_BAD_CALLBACK_PARAM;
  }

  switch (selector) {
    case Selector::About:
      return About(in_data, out_data);
    case Selector::GlobalSetup:
      return GlobalSetup(in_data, out_data);
    case Selector::GlobalSetdown:
      return GlobalSetdown(in_data);
    case Selector::ParamsSetup:
      return ParamsSetup(in_data, out_data);
    case Selector::SequenceSetup:
    case Selector::SequenceResetup:
      return SequenceSetup(in_data, out_data);
    case Selector::SequenceSetdown:
      return SequenceSetdown(in_data);
    case Selector::UserChangedParam:
      return UserChangedParam(in_data, out_data, params);
    case Selector::UpdateParamsUI:
      return UpdateParamsUI(in_data, out_data, params);
    case Selector::CompletelyGeneral:
      return EchoGeneralText(in_data, out_data, extra);
    case Selector::SmartPreRender:
      // The extra pointer is cast to the record type of the command without any check.
      return SmartPreRender(in_data, out_data, static_cast<PF_PreRenderExtra*>(extra));
    case Selector::SmartRender:
      return SmartRender(in_data, out_data, static_cast<PF_SmartRenderExtra*>(extra));
  }
  // Unreachable for handled selectors once IsHandled has passed; it keeps every path returning a
  // value.
  return PF_Err_NONE;
}

}  // namespace tavrelio
