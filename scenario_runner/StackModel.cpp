/*
 * Keeps an in-memory copy of the layer's effect stack that step parsing reads and edits. Each
 * effect in it holds stream 0 as an input-layer placeholder, followed by one stream per parameter;
 * of each parameter's content only the keyframe times are kept. AddEffect and AddTavrelio insert a
 * built effect at a position. ResolveEffect and ResolveParam turn a JSON name or number into an
 * index, or report the problem through that node. Move and Delete reorder the vector the way a
 * step reorders the real stack. Names match exactly, and the lowest index wins.
 */
#include "scenario_runner/StackModel.h"

#include "scenario_runner/TavrelioControls.h"

namespace scenario {

namespace {

// Stream 0 of every model effect has no value form, cannot vary and has no keyframes, so a
// parameter's stream index is one more than its place in the setup's list.
ModelStream InputLayer() { return ModelStream{"Input", ValueForm::None, false, {}}; }

// Copies keyframe times in the order the content lists them; nothing here sorts them.
std::vector<double> TimesOf(const StreamContent& content) {
  std::vector<double> times;
  for (const KeyframeSetup& key : content.keyframes) times.push_back(key.time);
  return times;
}

}  // namespace

void StackModel::AddEffect(const EffectSetup& setup, std::size_t at) {
  ModelEffect effect{setup.name, false, {InputLayer()}};
  for (const StreamSetup& param : setup.params) {
    effect.streams.push_back(
        ModelStream{param.name, FormOfKind(param.kind), param.can_vary, TimesOf(param.content)});
  }
  // An `at` equal to the size appends; a larger one is past the end of the vector.
  effects_.insert(effects_.begin() + static_cast<std::ptrdiff_t>(at), std::move(effect));
}

void StackModel::AddTavrelio(const TavrelioSetup& setup) {
  ModelEffect effect{setup.name, true, {InputLayer()}};
  // Controls go in the table's order after the input layer, so the control at table entry k
  // becomes stream k+1.
  for (const ControlInfo& control : kTavrelioControls) {
    effect.streams.push_back(
        ModelStream{std::string(control.name), control.form, control.can_vary, {}});
  }
  for (const ControlSetting& setting : setup.controls) {
    // A setting's index is used directly as a stream index, and `at` throws for one past the last
    // control; each setting replaces that control's times with its own content's times.
    effect.streams.at(static_cast<std::size_t>(setting.index)).keyframe_times =
        TimesOf(setting.content);
  }
  effects_.insert(effects_.begin() + static_cast<std::ptrdiff_t>(setup.position),
                  std::move(effect));
}

std::size_t StackModel::ResolveEffect(const JsonNode& reference) const {
  // A name selects the lowest matching position, so with two effects of the same name only the
  // first is reachable by name.
  if (reference.IsString()) {
    const std::string name = reference.String();
    for (std::size_t i = 0; i < effects_.size(); ++i) {
      if (effects_[i].name == name) return i;
    }
    reference.Fail("no effect is named \"" + name + "\" on the layer at this step");
  }
  if (!reference.IsNumber()) reference.Fail("expected an effect's name or position");
  const long long position = reference.IntegerAtLeast(0);
  // A position equal to the size is refused: with 3 effects, only 0 to 2 resolve.
  if (static_cast<std::size_t>(position) >= effects_.size()) {
    reference.Fail("no effect at position " + std::to_string(position) + ": the layer has " +
                   std::to_string(effects_.size()) +
                   (effects_.size() == 1 ? " effect" : " effects") + " at this step");
  }
  return static_cast<std::size_t>(position);
}

std::size_t StackModel::ResolveParam(std::size_t effect, const JsonNode& reference) const {
  const ModelEffect& target = effects_.at(effect);
  if (reference.IsString()) {
    const std::string name = reference.String();
    for (std::size_t i = 0; i < target.streams.size(); ++i) {
      if (target.streams[i].name == name) return i;
    }
    reference.Fail("\"" + target.name + "\" has no parameter named \"" + name + "\"");
  }
  if (!reference.IsNumber()) reference.Fail("expected a parameter's name or stream index");
  const long long index = reference.IntegerAtLeast(0);
  // The index counts the input layer, so an effect with two parameters accepts 0 to 2.
  if (static_cast<std::size_t>(index) >= target.streams.size()) {
    reference.Fail("\"" + target.name + "\" has no stream " + std::to_string(index) + " (it has " +
                   std::to_string(target.streams.size()) + ", counting its input layer)");
  }
  return static_cast<std::size_t>(index);
}

void StackModel::Move(std::size_t from, std::size_t to) {
  // Because erasing comes before inserting, `to` is a position in the shortened vector: with A, B,
  // C, Move(0, 2) gives B, C, A.
  ModelEffect moved = std::move(effects_.at(from));
  effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(from));
  effects_.insert(effects_.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
}

void StackModel::Delete(std::size_t position) {
  effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(position));
}

std::string StackModel::ParamText(std::size_t effect, std::size_t param) const {
  const ModelEffect& target = effects_.at(effect);
  const std::string param_name = "\"" + target.streams.at(param).name + "\"";
  if (target.is_tavrelio) return target.name + "'s " + param_name;
  return param_name + " of \"" + target.name + "\"";
}

// Returns 0 both when no effect is marked as Tavrelio and when it sits at the top.
std::size_t StackModel::TavrelioPosition() const {
  for (std::size_t i = 0; i < effects_.size(); ++i) {
    if (effects_[i].is_tavrelio) return i;
  }
  return 0;
}

}  // namespace scenario
