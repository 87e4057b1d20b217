#include "standin_host/InteractCallbacks.h"

#include <cstring>

#include "host/HostConstants.h"
#include "standin_host/EffectInstance.h"

namespace standin {

namespace {

double FromFixed(PF_Fixed value) { return static_cast<double>(value) / 65536.0; }

StreamKind KindOf(PF_ParamType type) {
  switch (type) {
    case PF_Param_SLIDER:
      return StreamKind::Slider;
    case PF_Param_FLOAT_SLIDER:
      return StreamKind::FloatSlider;
    case PF_Param_ANGLE:
      return StreamKind::Angle;
    case PF_Param_CHECKBOX:
      return StreamKind::Checkbox;
    case PF_Param_COLOR:
      return StreamKind::Color;
    case PF_Param_POINT:
      return StreamKind::Point;
    case PF_Param_POPUP:
      return StreamKind::Popup;
    default:
      return StreamKind::Layer;
  }
}

StreamNumbers DefaultOf(const PF_ParamDef& def) {
  switch (def.param_type) {
    case PF_Param_SLIDER:
      return {static_cast<double>(def.u.sd.dephault)};
    case PF_Param_POPUP:
      return {static_cast<double>(def.u.pd.dephault)};
    case PF_Param_CHECKBOX:
      return {def.u.bd.dephault != 0 ? 1.0 : 0.0};
    case PF_Param_FLOAT_SLIDER:
      return {static_cast<double>(def.u.fs_d.dephault)};
    case PF_Param_ANGLE:
      return {FromFixed(def.u.ad.dephault)};
    case PF_Param_COLOR: {
      const PF_Pixel p = def.u.cd.dephault;
      return {p.alpha / 255.0, p.red / 255.0, p.green / 255.0, p.blue / 255.0};
    }
    case PF_Param_POINT:
      return {FromFixed(def.u.td.x_dephault), FromFixed(def.u.td.y_dephault)};
    default:
      return {};
  }
}

PF_Err AddParam(PF_ProgPtr effect_ref, PF_ParamIndex index, PF_ParamDefPtr def) {
  return GatedCall("add_param", ArgText(effect_ref, index, def != nullptr ? def->name : "null"),
                   [&]() -> PF_Err {
                     EffectInstance* instance = EffectInstance::FromEffectRef(effect_ref);
                     if (instance == nullptr || def == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
                     ++instance->add_param_calls;
                     if (instance->refuse_add_param &&
                         instance->refuse_add_param->first == instance->add_param_calls) {
                       return instance->refuse_add_param->second;
                     }
                     ParamRegistration registration;
                     registration.definition = *def;
                     registration.name.assign(def->name, strnlen(def->name, sizeof def->name));
                     registration.index_argument = index;
                     if (def->param_type == PF_Param_CHECKBOX && def->u.bd.u.nameptr != nullptr) {
                       registration.label = def->u.bd.u.nameptr;
                     }
                     if (def->param_type == PF_Param_POPUP && def->u.pd.u.namesptr != nullptr) {
                       registration.items = def->u.pd.u.namesptr;
                     }
                     Stream stream = MakeStream(registration.name, KindOf(def->param_type),
                                                (def->flags & PF_ParamFlag_CANNOT_TIME_VARY) == 0);
                     stream.value = DefaultOf(*def);
                     stream.registration = std::move(registration);
                     instance->AsEffect().streams.push_back(std::move(stream));
                     return PF_Err_NONE;
                   });
}

PF_Err CheckoutParam(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long what_time, A_long time_step,
                     A_u_long time_scale, PF_ParamDef* param) {
  return GatedCall(
      "checkout_param", ArgText(index, what_time, time_step, time_scale), [&]() -> PF_Err {
        EffectInstance* instance = EffectInstance::FromEffectRef(effect_ref);
        if (instance == nullptr || param == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
        const auto& streams = instance->AsEffect().streams;
        if (index < 0 || static_cast<std::size_t>(index) >= streams.size()) {
          return PF_Err_INVALID_INDEX;
        }
        const double seconds = time_scale == 0 ? 0.0 : static_cast<double>(what_time) / time_scale;
        *param = ParamDefAt(streams[static_cast<std::size_t>(index)], seconds);
        instance->param_checkouts.CheckedOut(param, index);
        return PF_Err_NONE;
      });
}

PF_Err CheckinParam(PF_ProgPtr effect_ref, PF_ParamDef* param) {
  EffectInstance* instance = EffectInstance::FromEffectRef(effect_ref);
  // Taken back before the answer: a check-in the host answers with an error
  // has still handed the definition back, and the effect can do no more.
  std::optional<PF_ParamIndex> index;
  if (instance != nullptr && param != nullptr) index = instance->param_checkouts.CheckIn(param);
  return GatedCall("checkin_param", index ? ArgText(*index) : ArgText("unknown"),
                   [&]() -> PF_Err { return index ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM; });
}

}  // namespace

PF_InteractCallbacks MakeInteractCallbacks() {
  PF_InteractCallbacks callbacks{};
  callbacks.checkout_param = CheckoutParam;
  callbacks.checkin_param = CheckinParam;
  callbacks.add_param = AddParam;
  return callbacks;
}

}  // namespace standin
