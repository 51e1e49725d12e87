// The rich text edit "QXRichEdit20_90" (the run-time library creates it as "richedit"): a
// multi-line edit painted on a background colour of its own, with a child window for each bar
// its owner asks for (ruler, tab bar, tool bar), stacked along its top edge.
#pragma once

#include "platform/win32/controls.h"

#define RICHEDIT_CLASSA "QXRichEdit20_90"
#define QX_RUNTIME_RICHEDIT_CLASS "richedit"

// wParam nonzero: back to the window colour; else lParam is the colour. Answers the previous one.
#define EM_SETBKGNDCOLOR (WM_USER + 67)

// The bars: QXREM_SETBARS takes the set wanted in wParam (a child window is made for each bar
// newly wanted and destroyed for each no longer wanted); QXREM_GETBAR answers the window of one
// bar, or null.
#define QXREM_SETBARS (WM_USER + 0x300)
#define QXREM_GETBAR (WM_USER + 0x301)
#define QXRE_RULERBAR 0x1
#define QXRE_TABBAR 0x2
#define QXRE_TOOLBAR 0x4
