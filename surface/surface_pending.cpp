#include "surface/surface_pending.h"


// Not built yet: the window object's menu flag (no painted window names a menu).
bool QXWS_PaintedWindowHasMenu(const CQXWS_Object*) { return false; }

// Not built yet: showing a tab page (no page is brought forward).
HWND QXWS_SelectTabPage(CQXWS_ControlPainter*, HWND, int) { return nullptr; }

// Not built yet: the non-visual object container's names and form rowsheets (no name of theirs
// is taken).
bool QXWS_NonVisualNameTaken(CQXWS_ControlPainter*, const char*) { return false; }
bool QXWS_FormObjectNameTaken(CQXWS_ControlPainter*, const char*) { return false; }


// Not built yet: the form painter. No form sub-object or form record exists without it.
LONG QXWS_FormObjectKindOf(const CQXWS_Object*) { return -1; }
DWORD QXWS_FormStyleCode(const FormRecord*) { return 0; }
void QXWS_MarkFormRecordModified(FormRecord*) {}
