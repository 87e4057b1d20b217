// The suites that lead from the project to the layer: "AEGP Proj Suite" 8,
// "AEGP Item Suite" 13, "AEGP Comp Suite" and "AEGP Layer Suite". The model
// has one project holding one composition item holding one layer. Every call
// is logged and can be made to fail; unknown or stale handles and null
// out-pointers are refused and reported.
#include "host/HostConstants.h"
#include "standin_host/CompTime.h"
#include "standin_host/SuiteInstallers.h"
#include "standin_host/SuiteSupport.h"

namespace standin {

namespace {

using namespace suites;

// Each check refuses (and reports) the call when its handle is not one the
// host handed out, or names the composition item after it was deleted.
std::optional<A_Err> CheckProject(std::string_view function, AEGP_ProjectH project) {
  // The project handle must equal the one ProjectHandle gives. The project has no deleted state,
  // so unlike the item and composition checks nothing else is tested.
  if (project != ProjectHandle()) return Misuse(function, "unknown project handle");
  return std::nullopt;
}

// An item handle passes only if it equals ItemHandle and the composition still exists. A handle
// taken before the composition was deleted is refused as misuse, not answered as an empty result.
std::optional<A_Err> CheckItem(std::string_view function, AEGP_ItemH item) {
  if (item != ItemHandle()) return Misuse(function, "unknown item handle");
  if (!TheProject().comp.exists) return Misuse(function, "the item was deleted");
  return std::nullopt;
}

std::optional<A_Err> CheckComp(std::string_view function, AEGP_CompH comp) {
  if (comp != CompHandle()) return Misuse(function, "unknown composition handle");
  if (!TheProject().comp.exists) return Misuse(function, "the composition was deleted");
  return std::nullopt;
}

// A layer handle is checked by identity alone, not against the composition's existence; callers
// that need the composition test for it themselves, as GetLayerParentComp does.
std::optional<A_Err> CheckLayer(std::string_view function, AEGP_LayerH layer) {
  if (!IsLayer(layer)) return Misuse(function, "unknown layer handle");
  return std::nullopt;
}

// Every call that has both runs its handle checks before this one, so a call with a bad handle and
// a null pointer reports the handle.
template <class Out>
std::optional<A_Err> CheckOut(std::string_view function, Out* out) {
  if (out == nullptr) return Misuse(function, "null out-pointer");
  return std::nullopt;
}

// The argument text is built before the call's body runs its null checks, so a null time is
// printed as text here instead of being read.
std::string TimeText(const A_Time* time) {
  return time == nullptr ? "null" : ArgText(time->value, time->scale);
}

// ---- "AEGP Proj Suite" 8 ----

A_Err GetNumProjects(A_long* count) {
  // The model always has one project, so the count is 1 whenever the out-pointer is valid.
  constexpr const char* kName = "AEGP_GetNumProjects";
  return GatedCall(kName, "", [&]() -> A_Err {
    if (const auto refused = CheckOut(kName, count)) return *refused;
    *count = 1;
    return 0;
  });
}

A_Err GetProjectByIndex(A_long index, AEGP_ProjectH* project) {
  constexpr const char* kName = "AEGP_GetProjectByIndex";
  return GatedCall(kName, ArgText(index), [&]() -> A_Err {
    if (const auto refused = CheckOut(kName, project)) return *refused;
    // Only index 0 exists; any other index, negatives included, is a parameter error rather than a
    // misuse. The out-pointer is checked first, so a null pointer is reported even with a bad
    // index.
    if (index != 0) return kParameterError;
    *project = ProjectHandle();
    return 0;
  });
}

// ---- "AEGP Item Suite" 13 ----

A_Err GetFirstProjItem(AEGP_ProjectH project, AEGP_ItemH* item) {
  constexpr const char* kName = "AEGP_GetFirstProjItem";
  return GatedCall(kName, "", [&]() -> A_Err {
    if (const auto refused = CheckProject(kName, project)) return *refused;
    if (const auto refused = CheckOut(kName, item)) return *refused;
    *item = TheProject().comp.exists ? ItemHandle() : nullptr;
    return 0;
  });
}

A_Err GetNextProjItem(AEGP_ProjectH project, AEGP_ItemH item, AEGP_ItemH* next) {
  constexpr const char* kName = "AEGP_GetNextProjItem";
  return GatedCall(kName, "", [&]() -> A_Err {
    if (const auto refused = CheckProject(kName, project)) return *refused;
    // The current item must still be valid even though the answer is always null, so a walk from a
    // stale handle is refused.
    if (const auto refused = CheckItem(kName, item)) return *refused;
    if (const auto refused = CheckOut(kName, next)) return *refused;
    *next = nullptr;  // the composition is the only item
    return 0;
  });
}

// This call takes no project, so it checks only the out-pointer; like GetFirstProjItem, it answers
// null once the composition is gone.
A_Err GetActiveItem(AEGP_ItemH* item) {
  constexpr const char* kName = "AEGP_GetActiveItem";
  return GatedCall(kName, "", [&]() -> A_Err {
    if (const auto refused = CheckOut(kName, item)) return *refused;
    *item = TheProject().comp.exists ? ItemHandle() : nullptr;
    return 0;
  });
}

A_Err GetItemType(AEGP_ItemH item, AEGP_ItemType* type) {
  constexpr const char* kName = "AEGP_GetItemType";
  return GatedCall(kName, "", [&]() -> A_Err {
    if (const auto refused = CheckItem(kName, item)) return *refused;
    if (const auto refused = CheckOut(kName, type)) return *refused;
    *type = AEGP_ItemType_COMP;
    return 0;
  });
}

A_Err GetItemID(AEGP_ItemH item, A_long* id) {
  constexpr const char* kName = "AEGP_GetItemID";
  return GatedCall(kName, "", [&]() -> A_Err {
    if (const auto refused = CheckItem(kName, item)) return *refused;
    if (const auto refused = CheckOut(kName, id)) return *refused;
    *id = TheProject().comp.item_id;
    return 0;
  });
}

A_Err GetItemCurrentTime(AEGP_ItemH item, A_Time* time) {
  constexpr const char* kName = "AEGP_GetItemCurrentTime";
  return GatedCall(kName, "", [&]() -> A_Err {
    if (const auto refused = CheckItem(kName, item)) return *refused;
    if (const auto refused = CheckOut(kName, time)) return *refused;
    *time = TheProject().comp.current_time;
    return 0;
  });
}

// ---- "AEGP Comp Suite" (4, 9, 11, 14 share these slots) ----

A_Err GetCompFromItem(AEGP_ItemH item, AEGP_CompH* comp) {
  constexpr const char* kName = "AEGP_GetCompFromItem";
  return GatedCall(kName, "", [&]() -> A_Err {
    if (const auto refused = CheckItem(kName, item)) return *refused;
    if (const auto refused = CheckOut(kName, comp)) return *refused;
    *comp = CompHandle();
    return 0;
  });
}

A_Err GetItemFromComp(AEGP_CompH comp, AEGP_ItemH* item) {
  constexpr const char* kName = "AEGP_GetItemFromComp";
  return GatedCall(kName, "", [&]() -> A_Err {
    if (const auto refused = CheckComp(kName, comp)) return *refused;
    if (const auto refused = CheckOut(kName, item)) return *refused;
    *item = ItemHandle();
    return 0;
  });
}

// ---- "AEGP Layer Suite" (11, 12, 13 share these slots) ----

A_Err GetCompNumLayers(AEGP_CompH comp, A_long* count) {
  constexpr const char* kName = "AEGP_GetCompNumLayers";
  return GatedCall(kName, "", [&]() -> A_Err {
    if (const auto refused = CheckComp(kName, comp)) return *refused;
    if (const auto refused = CheckOut(kName, count)) return *refused;
    *count = 1;
    return 0;
  });
}

A_Err GetCompLayerByIndex(AEGP_CompH comp, A_long index, AEGP_LayerH* layer) {
  constexpr const char* kName = "AEGP_GetCompLayerByIndex";
  return GatedCall(kName, ArgText(index), [&]() -> A_Err {
    if (const auto refused = CheckComp(kName, comp)) return *refused;
    if (const auto refused = CheckOut(kName, layer)) return *refused;
    // The index is checked after the handle and out-pointer, and only 0 names the single layer.
    if (index != 0) return kParameterError;
    *layer = LayerHandle();
    return 0;
  });
}

A_Err GetLayerParentComp(AEGP_LayerH layer, AEGP_CompH* comp) {
  constexpr const char* kName = "AEGP_GetLayerParentComp";
  return GatedCall(kName, "", [&]() -> A_Err {
    if (const auto refused = CheckLayer(kName, layer)) return *refused;
    if (const auto refused = CheckOut(kName, comp)) return *refused;
    // A layer handle stays valid after the composition is deleted; in that case this call returns
    // a plain parameter error, not a reported misuse.
    if (!TheProject().comp.exists) return kParameterError;
    *comp = CompHandle();
    return 0;
  });
}

A_Err ConvertCompToLayerTime(AEGP_LayerH layer, const A_Time* comp_time, A_Time* layer_time) {
  constexpr const char* kName = "AEGP_ConvertCompToLayerTime";
  return GatedCall(kName, TimeText(comp_time), [&]() -> A_Err {
    if (const auto refused = CheckLayer(kName, layer)) return *refused;
    if (comp_time == nullptr) return Misuse(kName, "null time");
    if (const auto refused = CheckOut(kName, layer_time)) return *refused;
    // Layer time is composition time minus the layer's offset: 2 s of composition time with a 0.5
    // s offset gives 1.5 s of layer time. A zero scale, or a result that does not fit an A_Time,
    // comes back empty and becomes kParameterError.
    const auto converted = CompToLayerTime(*comp_time, TheProject().layer.offset);
    if (!converted) return kParameterError;
    *layer_time = *converted;
    return 0;
  });
}

A_Err ConvertLayerToCompTime(AEGP_LayerH layer, const A_Time* layer_time, A_Time* comp_time) {
  constexpr const char* kName = "AEGP_ConvertLayerToCompTime";
  return GatedCall(kName, TimeText(layer_time), [&]() -> A_Err {
    if (const auto refused = CheckLayer(kName, layer)) return *refused;
    if (layer_time == nullptr) return Misuse(kName, "null time");
    if (const auto refused = CheckOut(kName, comp_time)) return *refused;
    // This is the inverse, layer time plus the offset: 1.5 s of layer time with a 0.5 s offset
    // gives 2 s. The same empty cases give kParameterError.
    const auto converted = LayerToCompTime(*layer_time, TheProject().layer.offset);
    if (!converted) return kParameterError;
    *comp_time = *converted;
    return 0;
  });
}

A_Err GetLayerID(AEGP_LayerH layer, AEGP_LayerIDVal* id) {
  constexpr const char* kName = "AEGP_GetLayerID";
  return GatedCall(kName, "", [&]() -> A_Err {
    if (const auto refused = CheckLayer(kName, layer)) return *refused;
    if (const auto refused = CheckOut(kName, id)) return *refused;
    *id = TheProject().layer.id;
    return 0;
  });
}

// A layer that is gone is an answer, not a misuse: ids outlive their layers.
A_Err GetLayerFromLayerID(AEGP_CompH comp, AEGP_LayerIDVal id, AEGP_LayerH* layer) {
  constexpr const char* kName = "AEGP_GetLayerFromLayerID";
  return GatedCall(kName, ArgText(id), [&]() -> A_Err {
    if (const auto refused = CheckComp(kName, comp)) return *refused;
    if (const auto refused = CheckOut(kName, layer)) return *refused;
    // Only the one layer's id matches. Any other id returns kParameterError and writes no handle.
    if (id != TheProject().layer.id) return kParameterError;
    *layer = LayerHandle();
    return 0;
  });
}

// Brace initialization fills the first two function slots in declaration order; any later members
// are value-initialized, so their pointers are null.
const AEGP_ProjSuite6 kProjSuite{GetNumProjects, GetProjectByIndex};

// Only the slots assigned here get functions; every other slot is left as Zeroed returned it.
const AEGP_ItemSuite9 kItemSuite = [] {
  auto suite = Zeroed<AEGP_ItemSuite9>();
  suite.AEGP_GetFirstProjItem = GetFirstProjItem;
  suite.AEGP_GetNextProjItem = GetNextProjItem;
  suite.AEGP_GetActiveItem = GetActiveItem;
  suite.AEGP_GetItemType = GetItemType;
  suite.AEGP_GetItemID = GetItemID;
  suite.AEGP_GetItemCurrentTime = GetItemCurrentTime;
  return suite;
}();

const AEGP_CompSuite11 kCompSuite{GetCompFromItem, GetItemFromComp};

const AEGP_LayerSuite8 kLayerSuite = [] {
  auto suite = Zeroed<AEGP_LayerSuite8>();
  suite.AEGP_GetCompNumLayers = GetCompNumLayers;
  suite.AEGP_GetCompLayerByIndex = GetCompLayerByIndex;
  suite.AEGP_GetLayerParentComp = GetLayerParentComp;
  suite.AEGP_ConvertCompToLayerTime = ConvertCompToLayerTime;
  suite.AEGP_ConvertLayerToCompTime = ConvertLayerToCompTime;
  suite.AEGP_GetLayerID = GetLayerID;
  suite.AEGP_GetLayerFromLayerID = GetLayerFromLayerID;
  return suite;
}();

}  // namespace

void InstallCompositionSuites(StandInHost& host) {
  SuiteRegistry& suites = host.Suites();
  suites.Register("AEGP Proj Suite", 8, &kProjSuite);
  suites.Register("AEGP Item Suite", 13, &kItemSuite);
  // One table serves all four versions, so the plug-in gets the same two functions whichever of
  // these versions it acquires.
  for (const int version : {4, 9, 11, 14}) suites.Register("AEGP Comp Suite", version, &kCompSuite);
  // The layer-from-id call needs 11 or later; 12 and 13 keep the slots.
  for (const int version : {11, 12, 13}) {
    suites.Register("AEGP Layer Suite", version, &kLayerSuite);
  }
}

}  // namespace standin
