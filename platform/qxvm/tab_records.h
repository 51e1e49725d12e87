// The first extension record of a tab control's definition, which the run-time reads to draw
// the tab's strip: the tab flags, the page shown first and whether pages are made on demand.
#pragma once

#include "platform/win32/windows.h"

// The tab's first extension record (the run-time library reads it).
struct TabDefinitionExtension {
    DWORD TabFlags;        // QXVM_TABF_ bits
    LONG SelectedTab;      // 1-based number of the page shown first
    DWORD CreateOnDemand;  // 0 or 1
};
static_assert(sizeof(TabDefinitionExtension) == 12);

// Bits of TabFlags.
enum QXVM_TabFlag : DWORD {
    QXVM_TABF_POSITION_1 = 0x10000,
    QXVM_TABF_POSITION_2 = 0x20000,
    QXVM_TABF_POSITION_3 = 0x40000,
    QXVM_TABF_POSITION_4 = 0x80000,
    QXVM_TABF_POSITION_5 = 0x100000,
    QXVM_TABF_POSITION_BOTH = 0x10000000,
    QXVM_TABF_BOLD_SELECTED = 0x200000,
    QXVM_TABF_ALIGN_RIGHT = 0x400000,
    QXVM_TABF_PICTURE_ON_RIGHT = 0x800000,
    QXVM_TABF_NO_TEXT = 0x1000000,
    QXVM_TABF_NO_PICTURE = 0x2000000,
    QXVM_TABF_PERPENDICULAR = 0x4000000,
};
constexpr DWORD QXVM_TABF_POSITION_BITS = QXVM_TABF_POSITION_1 | QXVM_TABF_POSITION_2 | QXVM_TABF_POSITION_3 |
                                          QXVM_TABF_POSITION_4 | QXVM_TABF_POSITION_5 | QXVM_TABF_POSITION_BOTH;
// The Hintlets property's bit of the definition's Style.
constexpr DWORD QXVM_TAB_STYLE_HINTLETS = 0x8000000;

// The tab flags of each TabPosition value; values beyond the table set none.
inline constexpr DWORD QXVM_TabPositionBits[] = {
    0,
    QXVM_TABF_POSITION_1,
    QXVM_TABF_POSITION_2,
    QXVM_TABF_POSITION_3,
    QXVM_TABF_POSITION_4,
    QXVM_TABF_POSITION_5,
    QXVM_TABF_POSITION_BOTH | QXVM_TABF_POSITION_4,
    QXVM_TABF_POSITION_BOTH | QXVM_TABF_POSITION_5,
};
