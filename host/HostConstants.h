// The host's numeric constants that the plug-in uses, under the host's names.
#pragma once

#include "host/HostTypes.h"

inline constexpr PF_Err PF_Err_NONE = 0;
inline constexpr PF_Err PF_Err_OUT_OF_MEMORY = 4;
inline constexpr PF_Err PF_Err_INTERNAL_STRUCT_DAMAGED = 512;
inline constexpr PF_Err PF_Err_INVALID_INDEX = 513;
inline constexpr PF_Err PF_Err_BAD_CALLBACK_PARAM = 516;

inline constexpr PF_Cmd PF_Cmd_ABOUT = 0;
inline constexpr PF_Cmd PF_Cmd_GLOBAL_SETUP = 1;
inline constexpr PF_Cmd PF_Cmd_GLOBAL_SETDOWN = 3;
inline constexpr PF_Cmd PF_Cmd_PARAMS_SETUP = 4;
inline constexpr PF_Cmd PF_Cmd_SEQUENCE_SETUP = 5;
inline constexpr PF_Cmd PF_Cmd_SEQUENCE_RESETUP = 6;
inline constexpr PF_Cmd PF_Cmd_SEQUENCE_FLATTEN = 7;
inline constexpr PF_Cmd PF_Cmd_SEQUENCE_SETDOWN = 8;
inline constexpr PF_Cmd PF_Cmd_RENDER = 11;
inline constexpr PF_Cmd PF_Cmd_USER_CHANGED_PARAM = 13;
inline constexpr PF_Cmd PF_Cmd_UPDATE_PARAMS_UI = 14;
inline constexpr PF_Cmd PF_Cmd_COMPLETELY_GENERAL = 17;
inline constexpr PF_Cmd PF_Cmd_SMART_PRE_RENDER = 23;
inline constexpr PF_Cmd PF_Cmd_SMART_RENDER = 24;
inline constexpr PF_Cmd PF_Cmd_GET_FLATTENED_SEQUENCE_DATA = 28;

inline constexpr A_Err A_Err_NONE = 0;
// Host calls refused where the host renders on a read-only copy of the project.
inline constexpr A_Err A_Err_WRONG_THREAD = 5;
inline constexpr A_Err A_Err_CONST_PROJECT_MODIFICATION = 6;

inline constexpr PF_InFlags PF_InFlag_PROJECT_IS_RENDER_ONLY = 0x1;
inline constexpr PF_ChangeFlags PF_ChangeFlag_CHANGED_VALUE = 0x1;
inline constexpr PF_OutFlags PF_OutFlag_FORCE_RERENDER = 0x400000;
inline constexpr PF_OutFlags2 PF_OutFlag2_AE13_5_THREADSAFE = 0x400000;
inline constexpr PF_OutFlags2 PF_OutFlag2_SUPPORTS_THREADED_RENDERING = 0x8000000;

inline constexpr AEGP_ItemType AEGP_ItemType_COMP = 2;
inline constexpr int AEGP_MAX_EFFECT_MATCH_NAME_SIZE = 47;

inline constexpr PF_Stage PF_Stage_RELEASE = 3;

inline constexpr PF_OutFlags PF_OutFlag_DISPLAY_ERROR_MESSAGE = 0x100;
inline constexpr PF_OutFlags PF_OutFlag_REFRESH_UI = 0x20000;
inline constexpr PF_OutFlags PF_OutFlag_DEEP_COLOR_AWARE = 0x2000000;
inline constexpr PF_OutFlags PF_OutFlag_SEND_UPDATE_PARAMS_UI = 0x4000000;
inline constexpr PF_OutFlags2 PF_OutFlag2_SUPPORTS_SMART_RENDER = 0x400;
inline constexpr PF_OutFlags2 PF_OutFlag2_FLOAT_COLOR_AWARE = 0x1000;

inline constexpr PF_ParamFlags PF_ParamFlag_CANNOT_TIME_VARY = 0x2;
inline constexpr PF_ParamFlags PF_ParamFlag_COLLAPSE_TWIRLY = 0x20;
inline constexpr PF_ParamFlags PF_ParamFlag_SUPERVISE = 0x40;

inline constexpr PF_ParamType PF_Param_LAYER = 0;
inline constexpr PF_ParamType PF_Param_SLIDER = 1;
inline constexpr PF_ParamType PF_Param_FIX_SLIDER = 2;
inline constexpr PF_ParamType PF_Param_ANGLE = 3;
inline constexpr PF_ParamType PF_Param_CHECKBOX = 4;
inline constexpr PF_ParamType PF_Param_COLOR = 5;
inline constexpr PF_ParamType PF_Param_POINT = 6;
inline constexpr PF_ParamType PF_Param_POPUP = 7;
inline constexpr PF_ParamType PF_Param_FLOAT_SLIDER = 10;

// The change check passes -3 under this name, as the design asks; today's
// host headers call -3 CHECK_ALL_EXCEPT_LAYER_PARAMS and give this name -4.
inline constexpr PF_ParamIndex PF_ParamIndex_CHECK_ALL_HONOR_EXCLUDE = -3;

inline constexpr AEGP_DynStreamFlags AEGP_DynStreamFlag_HIDDEN = 2;
inline constexpr AEGP_LTimeMode AEGP_LTimeMode_LayerTime = 0;

inline constexpr PF_PixelFormat PF_PixelFormat_ARGB32 = 0x62677261;
inline constexpr PF_PixelFormat PF_PixelFormat_ARGB64 = 0x36316561;
inline constexpr PF_PixelFormat PF_PixelFormat_ARGB128 = 0x32336561;
inline constexpr PF_PixelFormat PF_PixelFormat_INVALID = 0x66646162;

inline constexpr int PF_MAX_EFFECT_MSG_LEN = 255;
inline constexpr int AEGP_MAX_STREAM_NAME_SIZE = 32;
