// The first extension record of a rich text edit's definition (QXVM_CLASS_RICHTEXTEDIT): the
// control's starting settings, from which the run-time makes the control. The run-time's own
// stretches are kept as bytes and copied unchanged; the record is compared and copied field by
// field. DocumentName is a text on the design-time object's heap, or null.
#pragma once

#include "platform/win32/windows.h"

struct RichTextDefinitionExtension {
    DWORD InputFieldBackColor;
    BYTE RuntimeArea1[8];
    DWORD Modified;
    BYTE RuntimeArea2[4];
    DWORD PicturesAsFrame;
    DWORD ReturnsVisible;
    DWORD SpacesVisible;
    DWORD TabsVisible;
    DWORD InputFieldsVisible;
    DWORD InputFieldNamesVisible;
    DWORD RulerBar;
    DWORD TabBar;
    DWORD ToolBar;
    DWORD HeaderFooter;
    DWORD PopMenu;
    BYTE RuntimeArea3[16];
    DWORD BackColor;
    LONG UndoDepth;
    BYTE RuntimeArea4[26];
    DWORD DisplayOnly;
    LONG LeftMargin;
    LONG TopMargin;
    LONG RightMargin;
    LONG BottomMargin;
    char* DocumentName;
    BYTE RuntimeArea5[4];
    BYTE RuntimeTail[4];  // past the settings a new window is compared by
};

namespace qxvm {
// Whether two records hold the same settings: every field up to the tail, DocumentName by its
// pointer (a new text is a new copy, so a new name always differs).
bool SameRichTextSettings(const RichTextDefinitionExtension& a, const RichTextDefinitionExtension& b);
}  // namespace qxvm
