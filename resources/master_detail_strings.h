// The texts of a master/detail form's relationship: the status lines and messages of the
// relationship dialog, the parts of the master's rowfocuschanged script and the detail's WHERE
// clauses.
#pragma once

#include <span>

#include "platform/win32/windows.h"

inline constexpr UINT QXWS_IDS_JOIN_WHERE_AND = 50953;
inline constexpr UINT QXWS_IDS_JOIN_WHERE_LAST = 50954;
inline constexpr UINT QXWS_IDS_JOIN_GET_DATE = 50987;
inline constexpr UINT QXWS_IDS_JOIN_GET_DATETIME = 50988;
inline constexpr UINT QXWS_IDS_JOIN_GET_DECIMAL = 50989;
inline constexpr UINT QXWS_IDS_JOIN_GET_NUMBER = 50990;
inline constexpr UINT QXWS_IDS_JOIN_GET_STRING = 50991;
inline constexpr UINT QXWS_IDS_JOIN_GET_TIME = 50992;
inline constexpr UINT QXWS_IDS_JOIN_NOT_RESOLVED = 50998;
inline constexpr UINT QXWS_IDS_JOIN_LOADING_COLUMNS = 50999;
inline constexpr UINT QXWS_IDS_LOADING_TABLES = 51001;
inline constexpr UINT QXWS_IDS_JOIN_SCRIPT_HEAD = 51004;
inline constexpr UINT QXWS_IDS_JOIN_SCRIPT_RETRIEVE = 51005;
inline constexpr UINT QXWS_IDS_JOIN_RESET_SCRIPT = 51006;
inline constexpr UINT QXWS_IDS_JOIN_NONE = 51008;
inline constexpr UINT QXWS_IDS_JOIN_DETAIL_ERROR = 51019;
inline constexpr UINT QXWS_IDS_JOIN_ESTABLISHING = 51020;
inline constexpr UINT QXWS_IDS_JOIN_NO_DETAIL = 51040;

std::span<const qxwin::StringResource> QXWS_MasterDetailStrings();
