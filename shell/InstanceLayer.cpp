/*
 * Looks up the layer holding the instance a command came for, through its parent composition's
 * item, and records the pair of ids as a layer for the idle hook to visit.
 */
#include "shell/InstanceLayer.h"

#include <exception>

#include "host/PassError.h"
#include "shell/ProcessRecord.h"

namespace tavrelio {

void RememberInstanceLayer(const PF_InData& in_data, SuiteCache& suites) noexcept {
  // Without a live hook nothing would ever read the key, so no host call is made.
  if (!SessionHasHook()) return;
  try {
    PassError error;
    AEGP_LayerH layer = nullptr;
    error.Chain(
        [&] { return suites.PFInterfaceSuite()->AEGP_GetEffectLayer(in_data.effect_ref, &layer); });
    LayerKey key;
    error.Chain([&] { return suites.LayerSuite()->AEGP_GetLayerID(layer, &key.layer_id); });
    AEGP_CompH comp = nullptr;
    error.Chain([&] { return suites.LayerSuite()->AEGP_GetLayerParentComp(layer, &comp); });
    AEGP_ItemH item = nullptr;
    error.Chain([&] { return suites.CompSuite()->AEGP_GetItemFromComp(comp, &item); });
    error.Chain([&] { return suites.ItemSuite()->AEGP_GetItemID(item, &key.comp_item_id); });
    // The key is stored only when every look-up reported success; a partly filled key is dropped.
    if (error.Ok()) RememberLayer(key);
  } catch (const RaisedError&) {
    // A refused suite: learnt at a later command.
  } catch (const std::exception&) {
    // No memory to remember it: the same.
  }
}

}  // namespace tavrelio
