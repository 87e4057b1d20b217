#include "standin_host/ParamDefValues.h"

#include <algorithm>
#include <cmath>

#include "host/HostConstants.h"

namespace standin {

namespace {

PF_Fixed ToFixed(double value) { return static_cast<PF_Fixed>(std::lround(value * 65536.0)); }
double FromFixed(PF_Fixed value) { return static_cast<double>(value) / 65536.0; }
A_u_char ToByte(double unit) {
  return static_cast<A_u_char>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

}  // namespace

PF_ParamDef ParamDefAt(const Stream& stream, double seconds) {
  PF_ParamDef def{};
  if (stream.registration) def = stream.registration->definition;
  const StreamNumbers v = stream.PreExpressionValueAt(seconds);
  switch (def.param_type) {
    case PF_Param_SLIDER:
      def.u.sd.value = static_cast<A_long>(std::lround(v[0]));
      break;
    case PF_Param_POPUP:
      def.u.pd.value = static_cast<A_long>(std::lround(v[0]));
      break;
    case PF_Param_CHECKBOX:
      def.u.bd.value = v[0] != 0 ? 1 : 0;
      break;
    case PF_Param_FLOAT_SLIDER:
      def.u.fs_d.value = v[0];
      break;
    case PF_Param_ANGLE:
      def.u.ad.value = ToFixed(v[0]);
      break;
    case PF_Param_COLOR:
      def.u.cd.value = PF_Pixel{ToByte(v[0]), ToByte(v[1]), ToByte(v[2]), ToByte(v[3])};
      break;
    case PF_Param_POINT:
      def.u.td.x_value = ToFixed(v[0]);
      def.u.td.y_value = ToFixed(v[1]);
      break;
    default:
      break;
  }
  return def;
}

StreamNumbers NumbersOf(const PF_ParamDef& def, StreamNumbers current) {
  switch (def.param_type) {
    case PF_Param_SLIDER:
      current[0] = def.u.sd.value;
      break;
    case PF_Param_POPUP:
      current[0] = def.u.pd.value;
      break;
    case PF_Param_CHECKBOX:
      current[0] = def.u.bd.value != 0 ? 1.0 : 0.0;
      break;
    case PF_Param_FLOAT_SLIDER:
      current[0] = def.u.fs_d.value;
      break;
    case PF_Param_ANGLE:
      current[0] = FromFixed(def.u.ad.value);
      break;
    case PF_Param_COLOR: {
      const PF_Pixel p = def.u.cd.value;
      return {p.alpha / 255.0, p.red / 255.0, p.green / 255.0, p.blue / 255.0};
    }
    case PF_Param_POINT:
      current[0] = FromFixed(def.u.td.x_value);
      current[1] = FromFixed(def.u.td.y_value);
      break;
    default:
      break;
  }
  return current;
}

}  // namespace standin
