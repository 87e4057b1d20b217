#include "shell/IdleSweep.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string_view>

#include "engine/UiThreadPass.h"
#include "host/HostConstants.h"
#include "host/HostRefs.h"
#include "resources/EffectIdentity.h"

namespace tavrelio {

namespace {

// The compositions that hold known layers, found by item id in one walk of
// the project.
struct CompsById {
  std::map<A_long, AEGP_ItemH> items;
  // The walk read every item: an id it did not meet names no composition.
  bool complete = false;
};

CompsById FindComps(SuiteCache& suites, const std::vector<LayerKey>& layers) {
  CompsById found;
  std::set<A_long> wanted;
  for (const LayerKey& layer : layers) wanted.insert(layer.comp_item_id);

  PassError error;
  AEGP_ProjectH project = nullptr;
  error.Chain([&] { return suites.ProjSuite()->AEGP_GetProjectByIndex(0, &project); });
  AEGP_ItemH item = nullptr;
  error.Chain([&] { return suites.ItemSuite()->AEGP_GetFirstProjItem(project, &item); });
  std::size_t left = wanted.size();
  while (error.Ok() && item != nullptr && left > 0) {
    A_long id = 0;
    error.Chain([&] { return suites.ItemSuite()->AEGP_GetItemID(item, &id); });
    // Ids are unique among all items; only a match is asked for its type.
    if (error.Ok() && wanted.contains(id) && !found.items.contains(id)) {
      AEGP_ItemType type = 0;
      error.Chain([&] { return suites.ItemSuite()->AEGP_GetItemType(item, &type); });
      if (error.Ok() && type == AEGP_ItemType_COMP) {
        found.items.emplace(id, item);
        --left;
      }
    }
    AEGP_ItemH next = nullptr;
    if (left > 0) {
      error.Chain([&] { return suites.ItemSuite()->AEGP_GetNextProjItem(project, item, &next); });
    }
    item = next;
  }
  found.complete = error.Ok();
  return found;
}

// Whether a layer id is missing from a composition, asked only after the
// host would not give the layer: every layer is read, so a failing call is
// never taken for a missing layer.
bool LayerIsGone(SuiteCache& suites, AEGP_CompH comp, AEGP_LayerIDVal layer_id) {
  PassError error;
  A_long count = 0;
  error.Chain([&] { return suites.LayerSuite()->AEGP_GetCompNumLayers(comp, &count); });
  for (A_long i = 0; error.Ok() && i < count; ++i) {
    AEGP_LayerH layer = nullptr;
    error.Chain([&] { return suites.LayerSuite()->AEGP_GetCompLayerByIndex(comp, i, &layer); });
    AEGP_LayerIDVal id = 0;
    error.Chain([&] { return suites.LayerSuite()->AEGP_GetLayerID(layer, &id); });
    if (error.Ok() && id == layer_id) return false;
  }
  return error.Ok();
}

// Whether an effect of the layer is an instance of this plug-in.
bool IsInstance(SuiteCache& suites, AEGP_EffectRefH effect, PassError& error) {
  AEGP_InstalledEffectKey key = 0;
  error.Chain(
      [&] { return suites.EffectSuite()->AEGP_GetInstalledKeyFromLayerEffect(effect, &key); });
  std::array<A_char, AEGP_MAX_EFFECT_MATCH_NAME_SIZE + 1> match_name{};
  error.Chain(
      [&] { return suites.EffectSuite()->AEGP_GetEffectMatchName(key, match_name.data()); });
  match_name.back() = '\0';
  return error.Ok() && std::string_view(match_name.data()) == kEffectMatchName;
}

// The layer's instances at the composition's current time; gives whether
// the layer still holds one.
bool SweepInstances(SuiteCache& suites, AEGP_PluginID plugin_id, AEGP_LayerH layer,
                    const A_Time& layer_time, PassError& error) {
  A_long count = 0;
  error.Chain([&] { return suites.EffectSuite()->AEGP_GetLayerNumEffects(layer, &count); });
  bool holds_instance = false;
  EffectNames names;
  for (A_long position = 0; error.Ok() && position < count; ++position) {
    EffectRef effect(suites);
    effect.Obtain(error, [&](AEGP_EffectRefH* received) {
      return suites.EffectSuite()->AEGP_GetLayerEffectByIndex(plugin_id, layer, position, received);
    });
    if (error.Ok() && IsInstance(suites, effect.Get(), error)) {
      holds_instance = true;
      // Its own failure ends only its own pass: the next instance still runs.
      RunIdlePass(suites, plugin_id, layer, layer_time, effect.Get(), names);
    }
    effect.Release(error);
  }
  return holds_instance;
}

void SweepLayer(SuiteCache& suites, AEGP_PluginID plugin_id, AEGP_ItemH item, const LayerKey& key) {
  PassError error;
  AEGP_CompH comp = nullptr;
  error.Chain([&] { return suites.CompSuite()->AEGP_GetCompFromItem(item, &comp); });
  A_Time comp_time{};
  error.Chain([&] { return suites.ItemSuite()->AEGP_GetItemCurrentTime(item, &comp_time); });
  if (!error.Ok()) return;

  AEGP_LayerH layer = nullptr;
  error.Chain(
      [&] { return suites.LayerSuite()->AEGP_GetLayerFromLayerID(comp, key.layer_id, &layer); });
  if (!error.Ok() || layer == nullptr) {
    if (LayerIsGone(suites, comp, key.layer_id)) ForgetLayer(key);
    return;
  }

  // The controls and the target keyframe are read in the layer's own time.
  A_Time layer_time{};
  error.Chain([&] {
    return suites.LayerSuite()->AEGP_ConvertCompToLayerTime(layer, &comp_time, &layer_time);
  });
  const bool holds_instance = SweepInstances(suites, plugin_id, layer, layer_time, error);
  if (error.Ok() && !holds_instance) ForgetLayer(key);
}

}  // namespace

void SweepKnownLayers(const HookSession& session) {
  const std::vector<LayerKey> layers = KnownLayers();
  // Nothing known, nothing to ask the host.
  if (layers.empty()) return;
  SuiteCache suites(session.basic);
  const CompsById comps = FindComps(suites, layers);
  for (const LayerKey& key : layers) {
    const auto comp = comps.items.find(key.comp_item_id);
    if (comp != comps.items.end()) {
      SweepLayer(suites, session.plugin_id, comp->second, key);
    } else if (comps.complete) {
      ForgetLayer(key);
    }
  }
}

}  // namespace tavrelio
