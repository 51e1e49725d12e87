// The View menu's commands. Each shows the view of the code given beside it; a View command whose
// view this module does not make is named after that code.
#pragma once

#include "platform/win32/windows.h"

inline constexpr UINT QXWS_CMD_LAYOUTS = 121;
inline constexpr UINT QXWS_CMD_VIEW_VARIABLE = 6253;         // "WSV"
inline constexpr UINT QXWS_CMD_VIEW_LAYOUT = 40249;          // "WSL"
inline constexpr UINT QXWS_CMD_VIEW_WSDW = 40250;            // "WSDW"
inline constexpr UINT QXWS_CMD_VIEW_BAR_MENU = 40251;        // "WSBM"
inline constexpr UINT QXWS_CMD_VIEW_TREE_MENU = 40252;       // "WSTM"
inline constexpr UINT QXWS_CMD_VIEW_STRUCTURE = 40253;       // "WSX"
inline constexpr UINT QXWS_CMD_VIEW_SCRIPT = 40254;          // "WSS"
inline constexpr UINT QXWS_CMD_VIEW_PROPERTIES = 40255;      // "QXPL"
inline constexpr UINT QXWS_CMD_VIEW_CONTROL_LIST = 40256;    // "WSCL"
inline constexpr UINT QXWS_CMD_VIEW_EVENT_LIST = 40257;      // "WSEL"
inline constexpr UINT QXWS_CMD_VIEW_FUNCTION_LIST = 40258;   // "WSFL"
inline constexpr UINT QXWS_CMD_VIEW_STRUCTURE_LIST = 40259;  // "WSSL"
inline constexpr UINT QXWS_CMD_VIEW_PROTOTYPE = 40260;       // "WSP"
inline constexpr UINT QXWS_CMD_VIEW_WSBR = 40261;            // "WSBR"
inline constexpr UINT QXWS_CMD_VIEW_PROPERTY_SHEET = 40262;  // "QXPS"
inline constexpr UINT QXWS_CMD_VIEW_NONVISUAL_LIST = 40306;  // "WSNC"
