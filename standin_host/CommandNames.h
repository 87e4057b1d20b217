// The names the call log, violations and undo groups give the commands.
#pragma once

#include "host/HostTypes.h"

namespace standin {

const char* CommandName(PF_Cmd cmd);

}  // namespace standin
