#include "standin_host/CommandNames.h"

namespace standin {

const char* CommandName(PF_Cmd cmd) {
  switch (cmd) {
    case 0:
      return "ABOUT";
    case 1:
      return "GLOBAL_SETUP";
    case 3:
      return "GLOBAL_SETDOWN";
    case 4:
      return "PARAMS_SETUP";
    case 5:
      return "SEQUENCE_SETUP";
    case 6:
      return "SEQUENCE_RESETUP";
    case 8:
      return "SEQUENCE_SETDOWN";
    case 11:
      return "RENDER";
    case 13:
      return "USER_CHANGED_PARAM";
    case 14:
      return "UPDATE_PARAMS_UI";
    case 17:
      return "COMPLETELY_GENERAL";
    case 23:
      return "SMART_PRE_RENDER";
    case 24:
      return "SMART_RENDER";
    // Every code without its own case logs as OTHER, so such commands cannot be told apart.
    default:
      return "OTHER";
  }
}

double FromFixed(PF_Fixed value) { return static_cast<double>(value) / 65536.0; }

}  // namespace standin
