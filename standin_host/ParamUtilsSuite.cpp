// "PF Param Utils Suite" 1 and 2: the parameter state of an effect, and
// cosmetic updates of a parameter's look. Every call is logged and can be
// made to fail.
#include <cstring>

#include "standin_host/EffectInstance.h"
#include "standin_host/ParamState.h"
#include "standin_host/SuiteInstallers.h"
#include "standin_host/SuiteSupport.h"

namespace standin {

PF_State ParamStateOf(const Effect& effect) {
  std::uint64_t hash = 1469598103934665603ull;
  const auto mix = [&](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  for (const Stream& stream : effect.streams) {
    mix(stream.value.data(), sizeof stream.value);
    for (const Keyframe& key : stream.keyframes) {
      mix(&key.time, sizeof key.time);
      mix(key.value.data(), sizeof key.value);
    }
    if (stream.expression) mix(stream.expression->data(), stream.expression->size());
  }
  PF_State state{};
  std::memcpy(state.reservedAL, &hash, sizeof hash);
  state.reservedAL[2] = static_cast<A_long>(effect.streams.size());
  state.reservedAL[3] = 0x57A7E;  // marks a state this host made
  return state;
}

namespace {

using namespace suites;

PF_Err GetCurrentState(PF_ProgPtr effect_ref, PF_State* state) {
  return GatedCall("PF_GetCurrentState", ArgText(effect_ref), [&]() -> PF_Err {
    EffectInstance* instance = EffectInstance::FromEffectRef(effect_ref);
    if (instance == nullptr || state == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
    *state = ParamStateOf(instance->AsEffect());
    return PF_Err_NONE;
  });
}

// Cosmetic changes only, and only where the host lets an effect change how its
// controls look.
PF_Err UpdateParamUI(PF_ProgPtr effect_ref, PF_ParamIndex index, const PF_ParamDef* def) {
  constexpr const char* kName = "PF_UpdateParamUI";
  return GatedCall(kName, ArgText(effect_ref, index), [&]() -> PF_Err {
    EffectInstance* instance = KnownInstance(effect_ref);
    if (instance == nullptr) return Misuse(kName, "unknown effect_ref");
    if (def == nullptr) return Misuse(kName, "null definition");
    const auto& streams = instance->AsEffect().streams;
    if (index <= 0 || static_cast<std::size_t>(index) >= streams.size()) {
      return Misuse(kName, "no parameter " + std::to_string(index));
    }
    const std::string& command = Host().current_command;
    if (command != "USER_CHANGED_PARAM" && command != "UPDATE_PARAMS_UI") {
      return Misuse(kName, "called in " + (command.empty() ? "no command" : command));
    }
    Host().param_ui_updates.push_back(ParamUiUpdate{index, *def});
    return PF_Err_NONE;
  });
}

PF_Err HasParamChanged(PF_ProgPtr effect_ref, const PF_State* state, PF_ParamIndex index,
                       PF_Boolean* changed) {
  return GatedCall("PF_HasParamChanged", ArgText(effect_ref, index), [&]() -> PF_Err {
    EffectInstance* instance = EffectInstance::FromEffectRef(effect_ref);
    if (instance == nullptr || state == nullptr || changed == nullptr) {
      return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (state->reservedAL[3] != 0x57A7E) {
      Host().Violations().push_back("PF_HasParamChanged: given a state this host never made");
      return PF_Err_BAD_CALLBACK_PARAM;
    }
    const PF_State now = ParamStateOf(instance->AsEffect());
    *changed = std::memcmp(&now, state, sizeof now) != 0 ? 1 : 0;
    return PF_Err_NONE;
  });
}

const PF_ParamUtilsSuite1 kParamUtilsSuite = [] {
  auto suite = Zeroed<PF_ParamUtilsSuite1>();
  suite.PF_UpdateParamUI = UpdateParamUI;
  suite.PF_GetCurrentState = GetCurrentState;
  suite.PF_HasParamChanged = HasParamChanged;
  return suite;
}();

}  // namespace

void InstallParamUtilsSuite(StandInHost& host) {
  host.Suites().Register("PF Param Utils Suite", 1, &kParamUtilsSuite);
  host.Suites().Register("PF Param Utils Suite", 2, &kParamUtilsSuite);
}

}  // namespace standin
