// FormStyleCode: the style of a form's rowsheet control, given by its name: a free-form or grid
// presentation, and the master or detail of a one-to-many or many-to-one pair.
#pragma once

#include "platform/win32/windows.h"

enum QXWS_FormStyle : DWORD {
    QXWS_FORM_STYLE_FREE = 0x1,
    QXWS_FORM_STYLE_GRID = 0x2,
    QXWS_FORM_STYLE_MASTER_12MANY = 0x4,
    QXWS_FORM_STYLE_MASTER_MANY21 = 0x8,
    QXWS_FORM_STYLE_DETAIL_12MANY = 0x10,
    QXWS_FORM_STYLE_DETAIL_MANY21 = 0x20,
};

// The codes of the six style controls (rs_freeform … rs_detail_many21).
inline constexpr DWORD QXWS_FORM_CODE_FREEFORM = QXWS_FORM_STYLE_FREE;
inline constexpr DWORD QXWS_FORM_CODE_GRID = QXWS_FORM_STYLE_GRID;
inline constexpr DWORD QXWS_FORM_CODE_MASTER_12MANY = QXWS_FORM_STYLE_FREE | QXWS_FORM_STYLE_MASTER_12MANY;
inline constexpr DWORD QXWS_FORM_CODE_MASTER_MANY21 = QXWS_FORM_STYLE_GRID | QXWS_FORM_STYLE_MASTER_MANY21;
inline constexpr DWORD QXWS_FORM_CODE_DETAIL_12MANY = QXWS_FORM_STYLE_GRID | QXWS_FORM_STYLE_DETAIL_12MANY;
inline constexpr DWORD QXWS_FORM_CODE_DETAIL_MANY21 = QXWS_FORM_STYLE_FREE | QXWS_FORM_STYLE_DETAIL_MANY21;

// Masks: a master, a detail, a grid presentation.
inline constexpr DWORD QXWS_FORM_MASK_MASTER = 0x0C;
inline constexpr DWORD QXWS_FORM_MASK_DETAIL = 0x30;
inline constexpr DWORD QXWS_FORM_MASK_GRID = 0x1A;

// Presentation styles handed to the rowsheet painter library.
inline constexpr int QXWS_FORM_PRESENTATION_FREE = 3;
inline constexpr int QXWS_FORM_PRESENTATION_GRID = 5;
