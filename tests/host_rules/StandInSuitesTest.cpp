// The stand-in host's own answers where a wrong one would hide a fault in a
// plug-in: the way from the project to the layer, the times between
// composition and layer, installed keys and match names, and the version
// each kind of host reports. The suites are called directly, as a plug-in
// would call them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostSuites.h"
#include "standin_host/EffectInstance.h"
#include "standin_host/PluginLibrary.h"
#include "standin_host/StandInHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each test gets a fresh StandInHost and calls its suites directly, with no effect in between
// unless the test builds one.
class StandInSuitesTest : public ::testing::Test {
 protected:
  template <class Suite>
  const Suite& Acquire(const char* name, int version) {
    const void* table = nullptr;
    // The table is returned as a reference that lives with host_, and the test never releases it.
    EXPECT_EQ(host_.BasicSuite()->AcquireSuite(name, version, &table), 0) << name;
    return *static_cast<const Suite*>(table);
  }

  // The rule-breaking effect remembers its rule across tests in one process.
  static void KeepEveryRule(const standin::PluginLibrary& effect) {
    // Passes 0 to the exported SelectBrokenRule before each test applies an instance.
    reinterpret_cast<void (*)(int)>(effect.Symbol("SelectBrokenRule"))(0);
  }

  standin::StandInHost host_;
};

TEST_F(StandInSuitesTest, TheProjectLeadsToTheCompositionAndItsLayerById) {
  const auto& projects = Acquire<AEGP_ProjSuite6>("AEGP Proj Suite", 8);
  const auto& items = Acquire<AEGP_ItemSuite9>("AEGP Item Suite", 13);
  const auto& comps = Acquire<AEGP_CompSuite11>("AEGP Comp Suite", 11);
  const auto& layers = Acquire<AEGP_LayerSuite8>("AEGP Layer Suite", 11);
  // Values set here come back unchanged through the item, time and layer calls below.
  host_.TheProject().comp.item_id = 41;
  host_.TheProject().comp.current_time = A_Time{30, 24};
  host_.TheProject().layer.id = 9;

  A_long count = 0;
  AEGP_ProjectH project = nullptr;
  ASSERT_EQ(projects.AEGP_GetNumProjects(&count), 0);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(projects.AEGP_GetProjectByIndex(0, &project), 0);
  // The project count is one, so index 1 is refused.
  EXPECT_NE(projects.AEGP_GetProjectByIndex(1, &project), 0);

  AEGP_ItemH item = nullptr;
  // Starts non-null so that the null written by AEGP_GetNextProjItem shows that only one item
  // exists.
  AEGP_ItemH next = reinterpret_cast<AEGP_ItemH>(1);
  AEGP_ItemH active = nullptr;
  ASSERT_EQ(items.AEGP_GetFirstProjItem(project, &item), 0);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(items.AEGP_GetNextProjItem(project, item, &next), 0);
  EXPECT_EQ(next, nullptr);
  // The active item is the same handle as the first project item.
  ASSERT_EQ(items.AEGP_GetActiveItem(&active), 0);
  EXPECT_EQ(active, item);
  AEGP_ItemType type = 0;
  A_long item_id = 0;
  A_Time now{};
  ASSERT_EQ(items.AEGP_GetItemType(item, &type), 0);
  EXPECT_EQ(type, AEGP_ItemType_COMP);
  ASSERT_EQ(items.AEGP_GetItemID(item, &item_id), 0);
  EXPECT_EQ(item_id, 41);
  ASSERT_EQ(items.AEGP_GetItemCurrentTime(item, &now), 0);
  EXPECT_EQ(now.value, 30);
  // The composition's time comes back in its own scale: 30 at 24 stays 30 at 24.
  EXPECT_EQ(now.scale, 24u);

  AEGP_CompH comp = nullptr;
  AEGP_ItemH back = nullptr;
  ASSERT_EQ(comps.AEGP_GetCompFromItem(item, &comp), 0);
  ASSERT_EQ(comps.AEGP_GetItemFromComp(comp, &back), 0);
  // The composition and its item lead back to each other.
  EXPECT_EQ(back, item);
  AEGP_LayerH first = nullptr;
  AEGP_LayerH by_id = nullptr;
  AEGP_CompH parent = nullptr;
  AEGP_LayerIDVal layer_id = 0;
  ASSERT_EQ(layers.AEGP_GetCompNumLayers(comp, &count), 0);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(layers.AEGP_GetCompLayerByIndex(comp, 0, &first), 0);
  // One layer, so index 1 is refused.
  EXPECT_NE(layers.AEGP_GetCompLayerByIndex(comp, 1, &by_id), 0);
  ASSERT_EQ(layers.AEGP_GetLayerID(first, &layer_id), 0);
  EXPECT_EQ(layer_id, 9);
  ASSERT_EQ(layers.AEGP_GetLayerFromLayerID(comp, 9, &by_id), 0);
  EXPECT_EQ(by_id, first);
  // A layer id that names nothing is an answer, not a misuse.
  EXPECT_NE(layers.AEGP_GetLayerFromLayerID(comp, 1, &by_id), 0);
  ASSERT_EQ(layers.AEGP_GetLayerParentComp(first, &parent), 0);
  EXPECT_EQ(parent, comp);
  EXPECT_THAT(host_.AllViolations(), IsEmpty());

  // Deleted: the project lists nothing, and the old handles are refused.
  host_.TheProject().comp.exists = false;
  ASSERT_EQ(items.AEGP_GetFirstProjItem(project, &next), 0);
  // With the composition gone, the first and the active item both come back null, without error.
  EXPECT_EQ(next, nullptr);
  ASSERT_EQ(items.AEGP_GetActiveItem(&active), 0);
  EXPECT_EQ(active, nullptr);
  EXPECT_NE(items.AEGP_GetItemID(item, &item_id), 0);
  EXPECT_NE(comps.AEGP_GetCompFromItem(item, &comp), 0);
  EXPECT_NE(layers.AEGP_GetLayerFromLayerID(comp, 9, &by_id), 0);
  EXPECT_NE(layers.AEGP_GetLayerParentComp(first, &parent), 0);
  // Three refusals are reported; the refused AEGP_GetLayerParentComp adds none.
  EXPECT_THAT(host_.AllViolations(),
              ElementsAre("AEGP_GetItemID: the item was deleted",
                          "AEGP_GetCompFromItem: the item was deleted",
                          "AEGP_GetLayerFromLayerID: the composition was deleted"));
  // Tests that expect violations clear them once they have been checked.
  host_.Violations().clear();
}

TEST_F(StandInSuitesTest, UnknownHandlesAndNullOutPointersAreRefusedAndReported) {
  const auto& projects = Acquire<AEGP_ProjSuite6>("AEGP Proj Suite", 8);
  const auto& items = Acquire<AEGP_ItemSuite9>("AEGP Item Suite", 13);
  const auto& layers = Acquire<AEGP_LayerSuite8>("AEGP Layer Suite", 11);
  const auto& registry = Acquire<AEGP_RegisterSuite5>("AEGP Register Suite", 6);
  // The host's own address as a handle: a value the host never gave out.
  auto* const bogus_item = reinterpret_cast<AEGP_ItemH>(&host_);
  auto* const bogus_layer = reinterpret_cast<AEGP_LayerH>(&host_);
  A_long id = 0;
  AEGP_LayerIDVal layer_id = 0;
  // 3 is the code these suites answer every misuse with in these tests.
  EXPECT_EQ(items.AEGP_GetItemID(bogus_item, &id), 3);
  EXPECT_EQ(layers.AEGP_GetLayerID(bogus_layer, &layer_id), 3);
  EXPECT_EQ(projects.AEGP_GetNumProjects(nullptr), 3);
  // A plug-in id that registration never returned, with a null hook.
  EXPECT_EQ(registry.AEGP_RegisterIdleHook(0x5A11, nullptr, nullptr), 3);
  EXPECT_THAT(
      host_.AllViolations(),
      ElementsAre("AEGP_GetItemID: unknown item handle", "AEGP_GetLayerID: unknown layer handle",
                  "AEGP_GetNumProjects: null out-pointer",
                  "AEGP_RegisterIdleHook: plug-in id 23057 was never handed out"));
  host_.Violations().clear();
}

// One conversion: the layer's offset, a composition time and the layer time it matches.
struct TimeCase {
  A_Time offset;
  A_Time comp;
  A_Time layer;
};

// Layer time = composition time - offset, in the common finer scale.
TEST_F(StandInSuitesTest, TimesConvertBetweenCompositionAndLayerBothWays) {
  const auto& layers = Acquire<AEGP_LayerSuite8>("AEGP Layer Suite", 11);
  const auto& pf = Acquire<AEGP_PFInterfaceSuite1>("AEGP PF Interface Suite", 1);
  // The effect instance is needed only to reach its layer through AEGP_GetEffectLayer.
  standin::PluginLibrary effect(RULE_BREAKING_EFFECT_PATH);
  standin::EffectInstance instance(host_, effect, "Rule breaker");
  AEGP_LayerH layer = nullptr;
  ASSERT_EQ(pf.AEGP_GetEffectLayer(instance.EffectRef(), &layer), 0);

  // The last case uses the common scale 120: 48/24 is 240/120, 1/30 is 4/120, and 240 - 4 gives
  // 236/120. A negative offset adds: 0 - (-24) gives 24/24.
  const TimeCase cases[] = {
      {{0, 24}, {48, 24}, {48, 24}},
      {{12, 24}, {48, 24}, {36, 24}},
      {{-24, 24}, {0, 24}, {24, 24}},
      {{1, 30}, {48, 24}, {236, 120}},
  };
  for (const TimeCase& c : cases) {
    host_.TheProject().layer.offset = c.offset;
    A_Time layer_time{};
    A_Time comp_time{};
    ASSERT_EQ(layers.AEGP_ConvertCompToLayerTime(layer, &c.comp, &layer_time), 0);
    EXPECT_EQ(layer_time.value, c.layer.value);
    EXPECT_EQ(layer_time.scale, c.layer.scale);
    ASSERT_EQ(layers.AEGP_ConvertLayerToCompTime(layer, &c.layer, &comp_time), 0);
    // The way back is compared as a ratio, because the scale it answers in need not match the
    // case's.
    EXPECT_EQ(static_cast<double>(comp_time.value) / comp_time.scale,
              static_cast<double>(c.comp.value) / c.comp.scale);
    // This conversion takes the layer time as a separate value and scale.
    ASSERT_EQ(pf.AEGP_ConvertEffectToCompTime(instance.EffectRef(), c.layer.value, c.layer.scale,
                                              &comp_time),
              0);
    EXPECT_EQ(static_cast<double>(comp_time.value) / comp_time.scale,
              static_cast<double>(c.comp.value) / c.comp.scale);
  }
  const A_Time no_scale{5, 0};
  A_Time out{};
  // A zero scale is refused, and the empty violation list shows it is not reported.
  EXPECT_NE(layers.AEGP_ConvertCompToLayerTime(layer, &no_scale, &out), 0);
  EXPECT_THAT(host_.AllViolations(), IsEmpty());
}

TEST_F(StandInSuitesTest, EachKindOfEffectHasOneInstalledKeyAndItsMatchName) {
  const auto& effects = Acquire<AEGP_EffectSuite3>("AEGP Effect Suite", 3);
  const auto& pf = Acquire<AEGP_PFInterfaceSuite1>("AEGP PF Interface Suite", 1);
  const auto& utility = Acquire<AEGP_UtilitySuite3>("AEGP Utility Suite", 7);
  standin::Project& project = host_.TheProject();
  project.AddEffect("Blur");
  project.AddEffect("Blur");
  // Effects 0 and 1 are two Blurs, effect 2 has a 60-character match name, and effect 3 is the
  // instance created below.
  project.AddEffect("Long").match_name = std::string(60, 'x');
  AEGP_PluginID plugin_id = 0;
  ASSERT_EQ(utility.AEGP_RegisterWithAEGP(nullptr, "test", &plugin_id), 0);
  AEGP_LayerH layer = nullptr;
  standin::PluginLibrary effect(RULE_BREAKING_EFFECT_PATH);
  standin::EffectInstance instance(host_, effect, "Rule breaker");
  ASSERT_EQ(pf.AEGP_GetEffectLayer(instance.EffectRef(), &layer), 0);

  std::vector<AEGP_InstalledEffectKey> keys;
  std::vector<std::string> names;
  for (A_long i = 0; i < 4; ++i) {
    AEGP_EffectRefH ref = nullptr;
    AEGP_InstalledEffectKey key = 0;
    ASSERT_EQ(effects.AEGP_GetLayerEffectByIndex(plugin_id, layer, i, &ref), 0);
    ASSERT_EQ(effects.AEGP_GetInstalledKeyFromLayerEffect(ref, &key), 0);
    ASSERT_EQ(effects.AEGP_DisposeEffect(ref), 0);
    char name[AEGP_MAX_EFFECT_MATCH_NAME_SIZE + 1];
    // Filled with '#' so that any character the call does not write, such as a missing terminator,
    // shows in the name.
    std::memset(name, '#', sizeof name);
    ASSERT_EQ(effects.AEGP_GetEffectMatchName(key, name), 0);
    keys.push_back(key);
    names.emplace_back(name);
  }
  EXPECT_EQ(keys[0], keys[1]);
  EXPECT_NE(keys[1], keys[2]);
  EXPECT_NE(keys[2], keys[3]);
  // Blur's match name comes back prefixed, and the long one is cut to 47 characters.
  EXPECT_THAT(names,
              ElementsAre("ADBE Blur", "ADBE Blur", std::string(47, 'x'), "Tavrelio by Osmundine"));
  char name[AEGP_MAX_EFFECT_MATCH_NAME_SIZE + 1];
  // A key past the last one and key zero are both refused with 3, and each is reported.
  EXPECT_EQ(effects.AEGP_GetEffectMatchName(keys[3] + 1, name), 3);
  EXPECT_EQ(effects.AEGP_GetEffectMatchName(0, name), 3);
  EXPECT_THAT(host_.AllViolations(),
              ElementsAre(HasSubstr("unknown installed key"), HasSubstr("unknown installed key")));
  host_.Violations().clear();
}

// AEGP_EffectCallGeneric sends COMPLETELY_GENERAL to an applied plug-in at the
// time given; any other command, an effect that is not a plug-in instance, or
// an instance in the middle of a command is refused.
TEST_F(StandInSuitesTest, AnEffectIsCalledGenerallyOnlyWhereTheHostCan) {
  const auto& effects = Acquire<AEGP_EffectSuite3>("AEGP Effect Suite", 3);
  const auto& pf = Acquire<AEGP_PFInterfaceSuite1>("AEGP PF Interface Suite", 1);
  const auto& utility = Acquire<AEGP_UtilitySuite3>("AEGP Utility Suite", 7);
  host_.TheProject().AddEffect("Blur");
  standin::PluginLibrary effect(RULE_BREAKING_EFFECT_PATH);
  KeepEveryRule(effect);
  standin::EffectInstance instance(host_, effect, "Rule breaker");
  AEGP_PluginID plugin_id = 0;
  ASSERT_EQ(utility.AEGP_RegisterWithAEGP(nullptr, "test", &plugin_id), 0);
  AEGP_LayerH layer = nullptr;
  ASSERT_EQ(pf.AEGP_GetEffectLayer(instance.EffectRef(), &layer), 0);
  AEGP_EffectRefH blur = nullptr;
  AEGP_EffectRefH own = nullptr;
  ASSERT_EQ(effects.AEGP_GetLayerEffectByIndex(plugin_id, layer, 0, &blur), 0);
  // Index 0 is the Blur, index 1 the instance of the rule-breaking effect.
  ASSERT_EQ(effects.AEGP_GetLayerEffectByIndex(plugin_id, layer, 1, &own), 0);

  const A_Time at{36, 24};
  char text[] = "hello";
  ASSERT_EQ(effects.AEGP_EffectCallGeneric(plugin_id, own, &at, PF_Cmd_COMPLETELY_GENERAL, text),
            0);
  EXPECT_EQ(host_.Log().CommandNames().back(), "COMPLETELY_GENERAL");
  // The time given to the call reaches the instance's in_data: 36 at 24.
  EXPECT_EQ(instance.in_data.current_time, 36);
  EXPECT_EQ(instance.in_data.time_scale, 24u);
  // The Blur is no plug-in instance: refused, but not reported as a violation.
  EXPECT_NE(effects.AEGP_EffectCallGeneric(plugin_id, blur, &at, PF_Cmd_COMPLETELY_GENERAL, text),
            0);
  EXPECT_THAT(host_.AllViolations(), IsEmpty());

  // A command other than COMPLETELY_GENERAL, and a null time, are each refused with 3 and
  // reported.
  EXPECT_EQ(effects.AEGP_EffectCallGeneric(plugin_id, own, &at, PF_Cmd_SEQUENCE_SETUP, nullptr), 3);
  EXPECT_EQ(
      effects.AEGP_EffectCallGeneric(plugin_id, own, nullptr, PF_Cmd_COMPLETELY_GENERAL, text), 3);
  // The instance calls itself from inside a command: its records are in use.
  A_Err from_inside = 0;
  // before_command runs while the instance is inside its command, so a general call from there
  // finds its records in use.
  instance.before_command = [&](PF_InData&, PF_OutData&) {
    from_inside =
        effects.AEGP_EffectCallGeneric(plugin_id, own, &at, PF_Cmd_COMPLETELY_GENERAL, text);
  };
  ASSERT_EQ(instance.About(), 0);
  EXPECT_EQ(from_inside, 3);
  EXPECT_THAT(host_.AllViolations(),
              ElementsAre(HasSubstr("is not COMPLETELY_GENERAL"), HasSubstr("null time"),
                          HasSubstr("in the middle of a command")));
  host_.Violations().clear();
  ASSERT_EQ(effects.AEGP_DisposeEffect(blur), 0);
  ASSERT_EQ(effects.AEGP_DisposeEffect(own), 0);
}

// PF_UpdateParamUI changes a control's look where the host lets it: in
// USER_CHANGED_PARAM and UPDATE_PARAMS_UI, and nowhere else.
TEST_F(StandInSuitesTest, AParameterLookIsUpdatedOnlyInTheUiCommands) {
  const auto& utils = Acquire<PF_ParamUtilsSuite1>("PF Param Utils Suite", 2);
  standin::PluginLibrary effect(RULE_BREAKING_EFFECT_PATH);
  KeepEveryRule(effect);
  standin::EffectInstance instance(host_, effect, "Rule breaker");
  ASSERT_EQ(instance.Apply(), 0);
  // A definition of parameter 1 at time 0, sent back unchanged as the control's look.
  PF_ParamDef look = standin::ParamDefAt(instance.AsEffect().streams.at(1), 0);
  std::vector<PF_Err> answers;
  // Records each command's answer, in command order.
  instance.before_command = [&](PF_InData& in_data, PF_OutData&) {
    answers.push_back(utils.PF_UpdateParamUI(in_data.effect_ref, 1, &look));
  };
  ASSERT_EQ(instance.UpdateParamsUI(), 0);
  ASSERT_EQ(instance.UserChangedParam(1), 0);
  ASSERT_EQ(instance.PreRender(), 0);
  ASSERT_EQ(instance.SequenceResetup(), 0);
  instance.before_command = nullptr;
  // The two UI commands accept the update; the pre-render and the resetup refuse it.
  EXPECT_THAT(answers, ElementsAre(0, 0, 3, 3));
  // Only the two accepted updates are kept by the host.
  EXPECT_EQ(host_.param_ui_updates.size(), 2u);
  EXPECT_EQ(utils.PF_UpdateParamUI(instance.EffectRef(), 1, nullptr), 3);
  // A parameter index the effect does not have is refused and reported.
  EXPECT_EQ(utils.PF_UpdateParamUI(instance.EffectRef(), 9, &look), 3);
  EXPECT_THAT(host_.AllViolations(),
              ElementsAre("PF_UpdateParamUI: called in SMART_PRE_RENDER",
                          "PF_UpdateParamUI: called in SEQUENCE_RESETUP",
                          "PF_UpdateParamUI: null definition", "PF_UpdateParamUI: no parameter 9"));
  host_.Violations().clear();
  instance.DeletePendingRecord();
}

// asked, when set, is the version the host is told to report; otherwise the version comes from the
// kind of host and the variant's bit width.
struct VersionCase {
  standin::HostKind kind;
  std::optional<PF_SpecVersion> asked;
  int variant_bits;
  PF_SpecVersion reported;
};

TEST_F(StandInSuitesTest, EachKindOfHostReportsItsVersionToEachVariant) {
  using standin::HostKind;
  // The old kind reports different versions to the 64- and 32-bit variants, the modern kind the
  // same to both, and an asked version wins over either.
  const VersionCase cases[] = {
      {HostKind::Old, std::nullopt, 64, {13, 7}},
      {HostKind::Old, std::nullopt, 32, {12, 14}},
      {HostKind::Modern, std::nullopt, 64, {13, 28}},
      {HostKind::Modern, std::nullopt, 32, {13, 28}},
      {HostKind::Modern, PF_SpecVersion{13, 9}, 64, {13, 9}},
      {HostKind::Old, PF_SpecVersion{13, 8}, 32, {13, 8}},
  };
  for (const VersionCase& c : cases) {
    host_.SetKind(c.kind, c.asked);
    // The library is loaded in the variant of the given bit width.
    standin::PluginLibrary effect(RULE_BREAKING_EFFECT_PATH, c.variant_bits);
    standin::EffectInstance instance(host_, effect, "Rule breaker");
    // The version is read from the in_data of About, with no other command needed.
    ASSERT_EQ(instance.About(), 0);
    EXPECT_EQ(instance.in_data.version.major, c.reported.major);
    EXPECT_EQ(instance.in_data.version.minor, c.reported.minor);
    EXPECT_EQ(host_.Kind(), c.kind);
  }
}

}  // namespace
