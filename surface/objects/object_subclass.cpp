#include "surface/objects/object_subclass.h"

#include "framework/controls/controls_painter_pending.h"
#include "framework/controls/selection.h"
#include "framework/module/invalidate_arguments.h"
#include "platform/qxvm/control_attributes.h"
#include "platform/qxvm/ole_objects.h"
#include "platform/qxvm/type_codes.h"
#include "surface/objects/object_root.h"
#include "surface/objects/ole_control_site.h"


namespace {

// How a control's type is bound to the design-time window procedure.
enum class Binding {
    None,             // windows, drawing objects, the MDI client, non-visual types
    Plain,            // the control's window only
    ChildrenFirst,    // the nested controls, then the control itself
    DisableChildren,  // the control, then every child window of its window is disabled
    Ole,              // the OLE object is told about the painter, then the control
};

struct TypeBinding {
    WORD first, last;  // a range of type codes
    Binding binding;
};

constexpr TypeBinding kBindings[] = {
    {QXVM_CLASS_USEROBJECT, QXVM_CLASS_USEROBJECT, Binding::ChildrenFirst},
    {QXVM_CLASS_TAB, QXVM_CLASS_TAB, Binding::ChildrenFirst},
    {QXVM_CLASS_ROWSHEET, QXVM_CLASS_DATASTORE, Binding::DisableChildren},
    {QXVM_CLASS_DROPDOWNLISTBOX, QXVM_CLASS_DROPDOWNPICTURELISTBOX, Binding::DisableChildren},
    {QXVM_CLASS_RICHTEXTEDIT, QXVM_CLASS_RICHTEXTEDIT, Binding::DisableChildren},
    {QXVM_CLASS_EDITMASK, QXVM_CLASS_EDITMASK, Binding::DisableChildren},
    {QXVM_CLASS_OLECONTROL, QXVM_CLASS_OLECUSTOMCONTROL, Binding::Ole},
    {QXVM_CLASS_PICTURE, QXVM_CLASS_COMMANDBUTTON, Binding::Plain},
    {QXVM_CLASS_GRAPH, QXVM_CLASS_HTRACKBAR, Binding::Plain},
    {QXVM_CLASS_LISTBOX, QXVM_CLASS_PICTURELISTBOX, Binding::Plain},
    {QXVM_CLASS_LISTVIEW, QXVM_CLASS_LISTVIEW, Binding::Plain},
    {QXVM_CLASS_MULTILINEEDIT, QXVM_CLASS_MULTILINEEDIT, Binding::Plain},
    {QXVM_CLASS_RADIOBUTTON, QXVM_CLASS_RADIOBUTTON, Binding::Plain},
    {QXVM_CLASS_SINGLELINEEDIT, QXVM_CLASS_STATICHYPERLINK, Binding::Plain},
    {QXVM_CLASS_TREEVIEW, QXVM_CLASS_VTRACKBAR, Binding::Plain},
    {QXVM_CLASS_PICTUREBUTTON, QXVM_CLASS_PICTUREHYPERLINK, Binding::Plain},
};

Binding BindingOf(DWORD typeCode) {
    for (const TypeBinding& entry : kBindings)
        if (typeCode >= entry.first && typeCode <= entry.last) return entry.binding;
    return Binding::None;
}

// Renews the control's binding to its definition's window, unless the definition keeps its own
// window procedure.
void BindWindow(CQXWS_Object* control, ControlDefinition* definition) {
    if (definition->NoDesignSubclass != 0 || definition->Window == nullptr) return;
    HWND window = definition->Window;
    QXVM_CtlOp5739(window, 1, definition->BorderStyle);
    CQX_Wnd::UnsubclassWnd(control);
    CQX_Wnd::SubclassWnd(control, window);
    if (definition->TypeCode == QXVM_CLASS_USEROBJECT) QXVM_CtlOp5738(window);
    InvalidateRect(window, kWholeClientArea, kEraseBackground);
}

BOOL CALLBACK DisableChildWindow(HWND child, LPARAM) {
    EnableWindow(child, FALSE);
    return TRUE;
}

void TellOleObject(ControlDefinition* definition) {
    QXVM_OleObject* object = QXVM_OleObjectOf(definition);
    if (object == nullptr) return;
    QXVM_OleSubclassNotify(object, QXWS_SubOLENotify, definition);
    QXWS_CreateOleControlSite(definition, object);
    QXVM_OleOp3536(object, 1);
}

// The nested controls in control-list order; each nested walk may move the list's one cursor,
// so the walk's own place is kept around it.
void BindChildren(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    QXVM_LIST list = painter->ControlList;
    for (CQXWS_Object* child = QXWS_UtilFirstChild(painter, control); child != nullptr;
         child = QXWS_UtilNextChild(painter, control)) {
        QXVM_LISTPOS place = list != nullptr ? QXVM_ListSavePos(list) : nullptr;
        QXWS_ObjectSubClass(painter, child);
        if (list != nullptr) QXVM_ListRestorePos(list, place);
    }
}

}  // namespace

void QXWS_ObjectSubClass(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    if (painter == nullptr || control == nullptr || control->Definition == nullptr) return;
    ControlDefinition* definition = control->Definition;
    switch (BindingOf(definition->TypeCode)) {
    case Binding::None:
        return;
    case Binding::Plain:
        break;
    case Binding::ChildrenFirst:
        BindChildren(painter, control);
        break;
    case Binding::DisableChildren:
        BindWindow(control, definition);
        if (definition->Window != nullptr) EnumChildWindows(definition->Window, DisableChildWindow, 0);
        return;
    case Binding::Ole:
        TellOleObject(definition);
        break;
    }
    BindWindow(control, definition);
}
