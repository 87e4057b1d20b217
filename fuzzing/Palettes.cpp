#include "fuzzing/Palettes.h"

#include <array>
#include <cstdint>
#include <limits>

#include "host/HostConstants.h"
#include "standin_host/EffectWorlds.h"

namespace fuzzing {

namespace {

constexpr std::array<A_long, 16> kWholes{0,
                                         1,
                                         -1,
                                         2,
                                         3,
                                         4,
                                         5,
                                         10,
                                         39,
                                         40,
                                         41,
                                         10000,
                                         10001,
                                         -10000,
                                         std::numeric_limits<A_long>::min(),
                                         std::numeric_limits<A_long>::max()};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::array<double, 13> kReals{0.0,
                                        1.0,
                                        -1.0,
                                        0.5,
                                        std::numeric_limits<double>::quiet_NaN(),
                                        kInf,
                                        -kInf,
                                        std::numeric_limits<double>::max(),
                                        std::numeric_limits<double>::lowest(),
                                        std::numeric_limits<double>::denorm_min(),
                                        30000.0,
                                        1e10,
                                        -0.0};

constexpr std::array<std::string_view, 4> kCommonNames{"Blur", "Levels", "Curves", "Glow"};

// The functions of hosts that render on a copy come last, so the programs
// written before them keep their meaning.
constexpr std::array<std::string_view, 71> kHostFunctions{"AEGP_CanVaryOverTime",
                                                          "AEGP_DisposeEffect",
                                                          "AEGP_DisposeStream",
                                                          "AEGP_DisposeStreamValue",
                                                          "AEGP_FreeMemHandle",
                                                          "AEGP_GetEffectLayer",
                                                          "AEGP_GetEffectNumParamStreams",
                                                          "AEGP_GetExpression",
                                                          "AEGP_GetLayerEffectByIndex",
                                                          "AEGP_GetLayerNumEffects",
                                                          "AEGP_GetNewEffectForEffect",
                                                          "AEGP_GetNewEffectStreamByIndex",
                                                          "AEGP_GetNewKeyframeValue",
                                                          "AEGP_GetNewStreamRefByIndex",
                                                          "AEGP_GetNewStreamRefByMatchname",
                                                          "AEGP_GetNewStreamRefForLayer",
                                                          "AEGP_GetNewStreamValue",
                                                          "AEGP_GetNumStreamsInGroup",
                                                          "AEGP_GetStreamName",
                                                          "AEGP_GetStreamNumKFs",
                                                          "AEGP_LockMemHandle",
                                                          "AEGP_RegisterWithAEGP",
                                                          "AEGP_SetDynamicStreamFlag",
                                                          "AEGP_SetExpression",
                                                          "AEGP_SetKeyframeValue",
                                                          "AEGP_SetStreamValue",
                                                          "AcquireSuite",
                                                          "PF_GetCurrentState",
                                                          "PF_GetPixelFormat",
                                                          "PF_HasParamChanged",
                                                          "PF_InfoDrawText",
                                                          "ReleaseSuite",
                                                          "add_param",
                                                          "checkin_layer_pixels",
                                                          "checkout_layer",
                                                          "checkout_layer_pixels",
                                                          "checkout_output",
                                                          "checkout_param",
                                                          "copy",
                                                          "host_dispose_handle",
                                                          "host_get_handle_size",
                                                          "host_lock_handle",
                                                          "host_new_handle",
                                                          "sprintf",
                                                          "AEGP_CauseIdleRoutinesToBeCalled",
                                                          "AEGP_ConvertCompToLayerTime",
                                                          "AEGP_ConvertEffectToCompTime",
                                                          "AEGP_ConvertLayerToCompTime",
                                                          "AEGP_EffectCallGeneric",
                                                          "AEGP_EndUndoGroup",
                                                          "AEGP_GetActiveItem",
                                                          "AEGP_GetCompFromItem",
                                                          "AEGP_GetCompLayerByIndex",
                                                          "AEGP_GetCompNumLayers",
                                                          "AEGP_GetEffectMatchName",
                                                          "AEGP_GetFirstProjItem",
                                                          "AEGP_GetInstalledKeyFromLayerEffect",
                                                          "AEGP_GetItemCurrentTime",
                                                          "AEGP_GetItemFromComp",
                                                          "AEGP_GetItemID",
                                                          "AEGP_GetItemType",
                                                          "AEGP_GetLayerFromLayerID",
                                                          "AEGP_GetLayerID",
                                                          "AEGP_GetLayerParentComp",
                                                          "AEGP_GetNextProjItem",
                                                          "AEGP_GetNumProjects",
                                                          "AEGP_GetProjectByIndex",
                                                          "AEGP_RegisterIdleHook",
                                                          "AEGP_ReportInfo",
                                                          "AEGP_StartUndoGroup",
                                                          "PF_UpdateParamUI"};

constexpr std::array<A_long, 11> kErrorCodes{3,  // A_Err_PARAMETER
                                             6,  // the render's read-only project
                                             PF_Err_OUT_OF_MEMORY,
                                             PF_Err_INTERNAL_STRUCT_DAMAGED,
                                             PF_Err_INVALID_INDEX,
                                             PF_Err_BAD_CALLBACK_PARAM,
                                             -1,
                                             1,
                                             0x53214664,  // suite not found
                                             std::numeric_limits<A_long>::min(),
                                             5};  // a call made on the wrong thread

constexpr std::array<std::pair<std::string_view, int>, 20> kSuites{{
    {"PF ANSI Suite", 1},
    {"PF Handle Suite", 2},
    {"PF Handle Suite", 1},
    {"AEGP PF Interface Suite", 1},
    {"AEGP Effect Suite", 3},
    {"AEGP Stream Suite", 7},
    {"AEGP Dynamic Stream Suite", 2},
    {"AEGP Dynamic Stream Suite", 3},
    {"AEGP Keyframe Suite", 3},
    {"AEGP Memory Suite", 1},
    {"PF AE Adv App Suite", 2},
    {"PF Param Utils Suite", 1},
    {"PF Param Utils Suite", 2},
    {"AEGP Utility Suite", 7},
    {"PF World Suite", 2},
    {"AEGP Register Suite", 6},
    {"AEGP Proj Suite", 8},
    {"AEGP Item Suite", 13},
    {"AEGP Comp Suite", 11},
    {"AEGP Layer Suite", 11},
}};

}  // namespace

A_long PickWhole(ProgramReader& in) {
  const std::uint8_t choice = in.Byte();
  if (choice < kWholes.size()) return kWholes[choice];
  if (choice == 0xFF) return in.Int32();
  return static_cast<A_long>(choice - kWholes.size());
}

double PickReal(ProgramReader& in) {
  const std::uint8_t choice = in.Byte();
  if (choice < kReals.size()) return kReals[choice];
  if (choice == 0xFF) return in.Double();
  return static_cast<double>(choice - kReals.size()) / 4.0;
}

std::string PickEffectName(ProgramReader& in) {
  const std::uint8_t choice = in.Byte();
  switch (choice % 16) {
    case 0:
      return "";
    case 1:
      return "Tavrelio";
    case 2:
      return std::string(30, 'N');
    case 3:
      return std::string(31, 'N');
    case 4:
      return std::string(32, 'N');
    case 5:
      return std::string(33, 'N');
    case 6:
      return std::string(200, 'N');
    case 7:
      return "'Blur';1";
    case 8:
      return "it's;1";
    case 9:
      return in.Text(48);
    default:
      return std::string(kCommonNames[choice % kCommonNames.size()]);
  }
}

std::string PickExpression(ProgramReader& in) {
  const std::uint8_t choice = in.Byte();
  switch (choice % 12) {
    case 0:
      return "";
    case 1:
      return "'" + PickEffectName(in) + "';1";
    case 2:
      return "'" + PickEffectName(in) + "';2";
    case 3:
      return "'" + PickEffectName(in) + "'";
    case 4:
      return PickEffectName(in);
    case 5:
      return std::string(46, 'x');  // with the quotes and ";1": one under the read-back room
    case 6:
      return std::string(47, 'x');
    case 7:
      return std::string(48, 'x');
    case 8:
      return std::string(5000, 'x');
    case 9:
      return "time*2";
    case 10:
      return std::string("'Blur\0';1", 9);
    default:
      return in.Text(80);
  }
}

standin::StreamKind PickStreamKind(ProgramReader& in) {
  using standin::StreamKind;
  constexpr std::array kKinds{StreamKind::Slider,   StreamKind::FloatSlider, StreamKind::Angle,
                              StreamKind::Checkbox, StreamKind::Color,       StreamKind::Point,
                              StreamKind::Popup,    StreamKind::Layer};
  return kKinds[in.Below(kKinds.size())];
}

std::string_view PickHostFunction(ProgramReader& in) {
  return kHostFunctions[in.Below(kHostFunctions.size())];
}

A_long PickErrorCode(ProgramReader& in) { return kErrorCodes[in.Below(kErrorCodes.size())]; }

std::pair<std::string_view, int> PickSuite(ProgramReader& in) {
  return kSuites[in.Below(kSuites.size())];
}

PF_PixelFormat PickPixelFormat(ProgramReader& in) {
  constexpr std::array kFormats{PF_PixelFormat_ARGB32, PF_PixelFormat_ARGB64,
                                PF_PixelFormat_ARGB128, standin::kPixelFormatBGRA32};
  return kFormats[in.Below(kFormats.size())];
}

}  // namespace fuzzing
