#include "standin_host/StreamSupport.h"

#include <algorithm>

#include "host/HostConstants.h"
#include "standin_host/ExpressionEvaluator.h"
#include "standin_host/SuiteSupport.h"

namespace standin::suites {

std::optional<A_Err> EditRefusal(std::string_view function) {
  if (Host().refuse_edits_during_render && Host().rendering) {
    return A_Err_CONST_PROJECT_MODIFICATION;
  }
  return Host().Threads().RefuseEdit(function);
}

Stream* ParamStream(const StreamTarget& target) {
  if (target.kind != StreamTarget::Kind::EffectParam) return nullptr;
  Effect* effect = TheProject().FindEffect(target.effect_id);
  if (effect == nullptr || target.param >= effect->streams.size()) return nullptr;
  return &effect->streams[target.param];
}

std::string StreamLabel(AEGP_StreamRefH stream) {
  const auto target = Refs().PeekStream(stream);
  if (!target || target->kind != StreamTarget::Kind::EffectParam) return "?";
  const Effect* effect = TheProject().FindEffect(target->effect_id);
  return (effect != nullptr ? effect->name : "?") + "/" + std::to_string(target->param);
}

double Seconds(const A_Time* time) {
  return time == nullptr || time->scale == 0 ? 0.0 : static_cast<double>(time->value) / time->scale;
}

AEGP_StreamVal Encode(const Stream& stream, const StreamNumbers& numbers) {
  AEGP_StreamVal val{};
  if (stream.kind == StreamKind::Color) {
    val.color = AEGP_ColorVal{numbers[0], numbers[1], numbers[2], numbers[3]};
  } else {
    std::copy(numbers.begin(), numbers.end(), val.four_d);
  }
  return val;
}

StreamNumbers Decode(const Stream& stream, const AEGP_StreamVal& val, StreamNumbers numbers) {
  switch (stream.kind) {
    case StreamKind::Color:
      return {val.color.alphaF, val.color.redF, val.color.greenF, val.color.blueF};
    case StreamKind::Point:
      numbers[0] = val.two_d.x;
      numbers[1] = val.two_d.y;
      return numbers;
    default:
      numbers[0] = val.one_d;
      return numbers;
  }
}

StreamNumbers ValueAt(const Stream& stream, double seconds, bool pre_expression) {
  StreamNumbers value = stream.PreExpressionValueAt(seconds);
  if (pre_expression || !stream.expression) return value;
  if (const auto number = EvaluateExpression(*stream.expression, seconds)) {
    value[0] = *number;
    return value;
  }
  return stream.stated_expression_value.value_or(value);
}

}  // namespace standin::suites
