// The form painter's commands besides those of the controls painter (its Save and Print are in
// the File family, Update Characteristics in the controls painters').
#pragma once

#include "platform/win32/windows.h"

inline constexpr UINT QXWS_CMD_FORM_SAVE_AS = 40063;
inline constexpr UINT QXWS_CMD_FORM_CHOOSE_DATA_SOURCE = 40060;
inline constexpr UINT QXWS_CMD_FORM_DELETE = 40062;
inline constexpr UINT QXWS_CMD_FORM_DETAIL_HEIGHT = 40104;
inline constexpr UINT QXWS_CMD_FORM_HEADER_HEIGHT = 40105;
inline constexpr UINT QXWS_CMD_FORM_OBJECT_TEXT = 40107;
inline constexpr UINT QXWS_CMD_FORM_MASTER_DETAIL = 40145;

// The form painter's commands of the update set-up.
inline constexpr UINT QXWS_CMD_FORM_RESTORE_UPDATE = 40042;
inline constexpr UINT QXWS_CMD_FORM_CRITERIA_REQUIRED = 40100;
inline constexpr UINT QXWS_CMD_FORM_GRID_LINES = 40106;
inline constexpr UINT QXWS_CMD_FORM_OVERRIDE_EDIT = 40115;
inline constexpr UINT QXWS_CMD_FORM_PROMPT_FOR_CRITERIA = 40137;
inline constexpr UINT QXWS_CMD_FORM_UPDATE_PROPERTIES = 40161;
// What the settings record is posted to the host's frame with; the frame hands it on as QXWS_CMD_FORM_RESTORE_UPDATE.
inline constexpr UINT QXWS_CMD_POSTED_UPDATE_SETTINGS = 106;
