// Building the design-time objects of a painted object, or of a control being placed, from its
// run-time class: a temporary instance of the class gives the control definitions, the factory
// makes one object per definition, and every object is appended to the target list after the
// objects nested in it, the object asked for last. Each object locks the group its class comes
// from for reading while it lives. The ancestor's objects are then paired with the controls.
//
// Ownership: the target list holds one reference on each object appended; each object owns its
// definition. The temporary instance is destroyed before returning unless the caller asks for it,
// and then no definition points to a destroyed instance.
#pragma once

#include "framework/controls/controls_painter.h"
#include "platform/qxvm/qxvm.h"

class CQXWS_Object;

// The class table's mode word is 9 while objects are built or a class is looked up for opening,
// and goes back to what it was afterwards.
class QXWS_BuildModeScope {
public:
    explicit QXWS_BuildModeScope(ClassTableRecord* table) : table_(table), saved_(QXVM_ClassOp2240(table, 9)) {}
    ~QXWS_BuildModeScope() { QXVM_ClassOp2240(table_, saved_); }
    QXWS_BuildModeScope(const QXWS_BuildModeScope&) = delete;
    QXWS_BuildModeScope& operator=(const QXWS_BuildModeScope&) = delete;

private:
    ClassTableRecord* table_;
    DWORD saved_;
};

// S_OK with the object appended to the list (and the instance handed over when asked for);
// E_FAIL when the instance cannot be made (after the creation message) or the class's type
// gives no object (no message), and then nothing is appended.
HRESULT QXWS_BuildObjectFromClass(CQXWS_ControlPainter* painter, QXVM_LIST list, TypeId classId, BOOL inheritFlag,
                                  BOOL openFlag, BOOL newFlag, UINT reserved, CQXWS_Object** object,
                                  RuntimeInstance** instance);
// Builds an object for every child definition of the parent's definition, each after its own
// children; an MDI client child only gives its colour to the parent, and a child whose type
// gives no object is dropped with its nested definitions.
void QXWS_BuildChildControls(CQXWS_ControlPainter* painter, CQXWS_Object* parent, QXVM_LIST list, TypeId readClass,
                             TypeId ownerClass);
// After the instance the list's objects were filled from is destroyed: no definition of the
// list's objects, of their counterparts or of the extra object points to it any more.
void QXWS_ClearInstancePointers(QXVM_LIST list, CQXWS_Object* extra);
// Gives every control of the control list its counterpart in the ancestor class: the current
// ancestor object when the classes match or the names are equal ignoring case (it then leaves
// the ancestor list), else a fresh object of the control's ancestor class. Inherited controls
// and their counterparts are marked inherited.
void QXWS_LinkAncestorControls(CQXWS_ControlPainter* painter, QXVM_LIST ancestors, QXVM_LIST controls);
