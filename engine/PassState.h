// The working state of one run of the pass, shared by its phases: a
// pre-render in hosts that render on the project itself, or a run on the UI
// thread in hosts that render on a copy. It lives on the caller's stack;
// nothing of it outlasts the run.
#pragma once

#include "engine/UiThreadEdits.h"
#include "host/PassError.h"
#include "host/SuiteCache.h"

namespace tavrelio {

class EffectNames;

// Which branch of the run a phase works for: only an armed run may switch
// "ON" off or remember its target.
enum class Arming { Armed, Disarmed };

struct PassState {
  PassState(SuiteCache& suite_cache, AEGP_PluginID plugin, PF_ProgPtr effect)
      : suites(suite_cache), plugin_id(plugin), effect_ref(effect) {}

  SuiteCache& suites;
  PassError error;
  AEGP_PluginID plugin_id;
  PF_ProgPtr effect_ref;
  // This effect instance; owned (and given back) by the handler.
  AEGP_EffectRefH own_effect = nullptr;
  A_Time frame_time{};
  // The layer this effect sits on; the host owns it, nothing is given back.
  // Asked for by the branches unless the caller already knows it.
  AEGP_LayerH layer = nullptr;
  // Set on the UI thread of a host that renders on a copy; none in the old
  // hosts' pre-render, which writes every marked value as it stands.
  UiThreadEdits* ui = nullptr;
  // The idle hook's names of the layer's effects, shared by the instances it
  // visits there; none elsewhere, where the search asks the host.
  EffectNames* names = nullptr;

  // Working copies of "Effect", "Index", "No", "Type" and "ON". The checks
  // correct them; the marks say which corrections are to be written back.
  A_long effect = 0;
  A_long index = 0;
  A_long no = 0;
  A_long type = 0;
  A_long on = 0;
  bool effect_changed = false;
  bool index_changed = false;
  bool no_changed = false;
  bool on_changed = false;

  bool Armed() const { return on != 0; }
  bool OnUiThread() const { return ui != nullptr; }
  // Every edit of the project is preceded by this: on the UI thread it opens
  // the run's undo step.
  void BeforeEdit() {
    if (ui != nullptr) ui->undo.OpenBeforeEdit(error);
  }
  bool AnyMark() const { return effect_changed || index_changed || no_changed || on_changed; }
  // The pass only ever disarms; arming is the user's act.
  void SwitchOff() {
    on = 0;
    on_changed = true;
  }
};

}  // namespace tavrelio
