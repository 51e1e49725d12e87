// The Format menu's commands and the style bar's items.
#pragma once

#include "platform/win32/windows.h"

// Format.
inline constexpr UINT QXWS_CMD_BRING_TO_FRONT = 1470;
inline constexpr UINT QXWS_CMD_SEND_TO_BACK = 1472;
inline constexpr UINT QXWS_CMD_TAB_ORDER = 1468;
inline constexpr UINT QXWS_CMD_ALIGN_LEFT = 1774;
inline constexpr UINT QXWS_CMD_ALIGN_HORIZONTAL_CENTER = 1776;
inline constexpr UINT QXWS_CMD_ALIGN_RIGHT = 1778;
inline constexpr UINT QXWS_CMD_ALIGN_TOP = 1780;
inline constexpr UINT QXWS_CMD_ALIGN_VERTICAL_CENTER = 1782;
inline constexpr UINT QXWS_CMD_ALIGN_BOTTOM = 1784;
inline constexpr UINT QXWS_CMD_SPACE_HORIZONTAL = 1786;
inline constexpr UINT QXWS_CMD_SPACE_VERTICAL = 1788;
inline constexpr UINT QXWS_CMD_SIZE_WIDTH = 1790;
inline constexpr UINT QXWS_CMD_SIZE_HEIGHT = 1792;
inline constexpr UINT QXWS_CMD_SIZE_BOTH = 1816;

// The style bar's text box and its two further text items.
inline constexpr UINT QXWS_CMD_STYLE_BAR_TEXT = 600;
inline constexpr UINT QXWS_CMD_STYLE_BAR_TEXT_2 = 602;
inline constexpr UINT QXWS_CMD_STYLE_BAR_TEXT_3 = 604;
// The style bar's colour items and its two border drop-downs.
inline constexpr UINT QXWS_CMD_STYLE_BAR_BACK_COLOR = 700;
inline constexpr UINT QXWS_CMD_STYLE_BAR_TEXT_COLOR = 702;
inline constexpr UINT QXWS_CMD_STYLE_BAR_BORDER = 728;
inline constexpr UINT QXWS_CMD_STYLE_BAR_BORDER_2 = 730;

// The style bar's border entries.
inline constexpr UINT QXWS_CMD_BORDER_NONE = 1760;
inline constexpr UINT QXWS_CMD_BORDER_UNDERLINE = 1762;
inline constexpr UINT QXWS_CMD_BORDER_BOX = 1764;
inline constexpr UINT QXWS_CMD_BORDER_SHADOW_BOX = 1766;
inline constexpr UINT QXWS_CMD_BORDER_RAISED = 1768;
inline constexpr UINT QXWS_CMD_BORDER_LOWERED = 1770;
inline constexpr UINT QXWS_CMD_BORDER_RESIZE = 1772;

// The style bar's text alignment buttons (a controls painter's CurrentAlign holds one of them).
inline constexpr UINT QXWS_CMD_ALIGN_TEXT_LEFT = 1092;
inline constexpr UINT QXWS_CMD_ALIGN_TEXT_CENTER = 1094;
inline constexpr UINT QXWS_CMD_ALIGN_TEXT_RIGHT = 1096;

// The style bar's font style buttons.
inline constexpr UINT QXWS_CMD_STYLE_BOLD = 1084;
inline constexpr UINT QXWS_CMD_STYLE_ITALIC = 1086;
inline constexpr UINT QXWS_CMD_STYLE_UNDERLINE = 1088;
