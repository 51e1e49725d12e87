// The classes a standard user object can be made from, as the type dialog lists them: each
// entry's string id (its text is the class name) and the run-time type code a new object of it
// gets. Visual controls have the ids 4331 to 4359, non-visual classes 4361 to 4392.
#pragma once

#include <span>

#include "platform/win32/windows.h"

struct QXWS_StandardType {
    UINT stringId;
    const char* name;
    WORD typeCode;  // olecontrol's is decided by the Insert Object choice
};

inline constexpr UINT QXWS_IDS_FIRST_VISUAL_TYPE = 4331;
inline constexpr UINT QXWS_IDS_LAST_VISUAL_TYPE = 4359;
inline constexpr UINT QXWS_IDS_FIRST_CLASS_TYPE = 4361;
inline constexpr UINT QXWS_IDS_LAST_CLASS_TYPE = 4392;

std::span<const QXWS_StandardType> QXWS_StandardTypes();
// The entry of that string id; null for an id outside both ranges.
const QXWS_StandardType* QXWS_FindStandardType(UINT stringId);
