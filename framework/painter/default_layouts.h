// The built-in layout texts of the object kinds and the names under which the painters hand
// them to the layout manager. A text saved in the key store under "Layout\Default" and the
// kind's value name replaces the built-in one.
#pragma once

#include "framework/module/qx_string.h"
#include "platform/qxdev/qxdev.h"

inline constexpr char kLayoutKeyPath[] = "Layout\\Default";

struct QXWS_DefaultLayout {
    const char* valueName;   // the key-store value name of the object kind
    const char* layoutName;  // handed to the layout manager with the text
    const char* text;
};

// The entries of "Window", "UserObject", "UserObjectNV", "Application", "Form", "Menu",
// "Function" and "Structure"; null for any other name.
const QXWS_DefaultLayout* QXWS_FindDefaultLayout(const char* valueName);

// The entry of a controls painter's kind (1 user object, 2 window, 3 form, 4 application,
// 5 menu; a user object of kind 2 is non-visual), or null for any other kind.
const QXWS_DefaultLayout* QXWS_DefaultLayoutOfPainterKind(int painterKind, int userObjectKind);

// Fills the holders with the entry's layout name and text; a null entry leaves them as
// they were.
void QXWS_FillDefaultLayout(const QXWS_DefaultLayout* entry, CQX_String* layoutName, CQX_String* text);

// Hands the layout manager the built-in layout of the value name and applies the one stored
// under it, else the built-in one.
void QXWS_ApplyStoredLayout(ContextRecord* context, IQXWS_LayoutManager* layoutManager, const char* valueName);
// Stores the layout manager's current layout under the value name.
void QXWS_StoreLayout(ContextRecord* context, IQXWS_LayoutManager* layoutManager, const char* valueName);

// The layout of the painted-object builder: a floating frame with the layout view.
inline constexpr char kFloatingLayoutText[] = "QXF{0 WSL{0 }}19 70 609 472";
