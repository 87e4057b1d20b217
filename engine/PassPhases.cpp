#include "engine/PassPhases.h"

#include "engine/PassBranches.h"
#include "engine/TransferValue.h"
#include "engine/WriteBackParam.h"

namespace tavrelio {

void RunPassPhases(PassState& state) {
  if (state.error.Ok()) {
    if (state.Armed()) {
      RunArmedBranch(state);
    } else {
      RunDisarmedBranch(state);
    }
  }
  WriteBackParam(state);
  if (state.error.Ok() && state.Armed()) TransferValue(state);
}

}  // namespace tavrelio
