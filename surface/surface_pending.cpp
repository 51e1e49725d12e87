#include "surface/surface_pending.h"
#include "surface/surface_window.h"

// Not built yet: the walk over the painter's controls (nothing is found).
void QXWS_FindControlByWindow(CQXWS_ControlPainter*, HWND, ControlDefinition*, CQXWS_Object** control,
                              ControlDefinition** definition) {
    if (control != nullptr) *control = nullptr;
    if (definition != nullptr) *definition = nullptr;
}

// Not built yet: the frame's client size (both sizes 0).
void QXWS_GetMainObjectSize(CQXWS_Object*, LONG* height, LONG* width) {
    if (height != nullptr) *height = 0;
    if (width != nullptr) *width = 0;
}

// Not built yet: showing a tab page (no page is brought forward).
HWND QXWS_SelectTabPage(CQXWS_ControlPainter*, HWND, int) { return nullptr; }

// Not built yet: the control records (no control holds any window).
CQXWS_Object* QXWS_FindControlOfWindow(CQXWS_ControlPainter*, HWND) { return nullptr; }

// Not built yet: the container a new control is placed in (none, so nothing is placed).
HWND QXWS_FindPlacingParent(CQXWS_ControlPainter*, LONG*, LONG*, TypeId* parentClass) {
    if (parentClass != nullptr) *parentClass = 0xC000u << 16 | 0xFFFFu;
    return nullptr;
}

// Not built yet: the ancestor walk of the non-visual class test (every class counts as visual).
BOOL QXWS_IsNonVisualClass(ContextRecord*, TypeId) { return FALSE; }

// Not built yet: creating a control's windows (none is created).
void QXWS_CreateControlWindows(CQXWS_ControlPainter*, CQXWS_Object*, HWND) {}

// Not built yet: building design-time objects from a class (no object is built).
HRESULT QXWS_BuildObjectFromClass(CQXWS_ControlPainter*, QXVM_LIST, TypeId, BOOL, BOOL, BOOL, UINT,
                                  CQXWS_Object** object, RuntimeInstance** instance) {
    if (object != nullptr) *object = nullptr;
    if (instance != nullptr) *instance = nullptr;
    return E_NOTIMPL;
}
void QXWS_LinkAncestorControls(CQXWS_ControlPainter*, QXVM_LIST, QXVM_LIST) {}

// Not built yet: ancestor links, the non-visual object container and form rowsheets (no
// counterpart, and no name of theirs is taken).
CQXWS_Object* QXWS_LinkedControlOf(const CQXWS_Object*) { return nullptr; }
bool QXWS_NonVisualNameTaken(CQXWS_ControlPainter*, const char*) { return false; }
bool QXWS_FormObjectNameTaken(CQXWS_ControlPainter*, const char*) { return false; }

// Not built yet: the graph settings (the record keeps what it has).
void QXWS_UtilReadGraphSettings(CQXWS_ControlPainter*, ControlDefinition*) {}

// Not built yet: the custom class's AutoInstantiate fields (off and not editable).
DWORD QXWS_AutoInstantiate(const CQXWS_Object*) { return 0; }
DWORD QXWS_AutoInstantiateEditable(const CQXWS_Object*) { return 0; }

// Not built yet: the window object's menu flag (no painted window names a menu).
bool QXWS_PaintedWindowHasMenu(const CQXWS_Object*) { return false; }

// Not built yet: the form painter. No form sub-object or form record exists without it.
LONG QXWS_FormObjectKindOf(const CQXWS_Object*) { return -1; }
DWORD QXWS_FormStyleCode(const FormRecord*) { return 0; }
void QXWS_MarkFormRecordModified(FormRecord*) {}
