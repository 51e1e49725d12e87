// The texts of a graph control's own property entries: the descriptions of its Axis and Text
// groups (one id per entry, in the order of the graph entry table), the descriptions that
// replace some of them as the axis data type, the graph type or the text object change, the
// choices added at run time, and the messages of a refused value.
#pragma once

#include <span>

#include "platform/win32/windows.h"

inline constexpr UINT QXWS_IDS_GRAPH_ENTRY_FIRST = 51425;  // entry 0 (Axis); entry n is FIRST + n, up to 37
inline constexpr UINT QXWS_IDS_GRAPH_SERIES_CHOICE = 51465;
inline constexpr UINT QXWS_IDS_GRAPH_AXIS_GROUP = 51466;
inline constexpr UINT QXWS_IDS_GRAPH_TEXT_CHOICE = 51467;
inline constexpr UINT QXWS_IDS_GRAPH_ROUND_NUMBER = 51468;
inline constexpr UINT QXWS_IDS_GRAPH_ROUND_DATE = 51469;
inline constexpr UINT QXWS_IDS_GRAPH_ROUND_TIME = 51470;
inline constexpr UINT QXWS_IDS_GRAPH_ROUND_DATETIME = 51471;
inline constexpr UINT QXWS_IDS_GRAPH_PIE_TEXT_OBJECTS = 51476;
inline constexpr UINT QXWS_IDS_GRAPH_AUTO_ALIGNMENT = 51477;
inline constexpr UINT QXWS_IDS_GRAPH_EXPRESSION_TITLE = 51513;
inline constexpr UINT QXWS_IDS_GRAPH_ENTRY_NOT_VALID = 51514;
inline constexpr UINT QXWS_IDS_GRAPH_MINIMUM_NOT_VALID = 51515;
inline constexpr UINT QXWS_IDS_GRAPH_MAXIMUM_NOT_VALID = 51516;
inline constexpr UINT QXWS_IDS_GRAPH_MESSAGE_TITLE = 50344;

std::span<const qxwin::StringResource> QXWS_GraphEntryStrings();
