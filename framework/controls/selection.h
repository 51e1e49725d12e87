// The selection model of the controls painter: selecting and deselecting controls with the
// refusals and the state that follows a selection (Script command, style bar, status, the
// current class broadcast), publishing the selection to the property list, selecting in a
// rectangle, stepping to the next control, showing or hiding invisible controls, and the two
// iterators that walk the shared lists without disturbing another walk's cursor.
//
// Ownership: the painter's ControlList holds the controls; the SelectionList borrows them. The
// iterators are scoped locals of the walking code and own nothing.
#pragma once

#include "framework/commands/control_commands.h"
#include "framework/controls/controls_painter.h"
#include "framework/module/exports.h"

#include <unordered_map>
#include <vector>

// The wParam of QXWSN_REFRESHLIST: the list view of the code shows the class's routines.
struct QXWS_ListRefreshRecord {
    const char* ViewCode;
    TypeId ClassId;
    DWORD KeepFlag;
};

// The children of every object of a control list, each parent's in list order: taken once by
// a walk over the whole tree that does not change the list, instead of a child walk (a pass
// over the whole list) for every control.
using QXWS_ChildrenByParent = std::unordered_map<const CQXWS_Object*, std::vector<CQXWS_Object*>>;
QXWS_ChildrenByParent QXWS_ChildrenOfControls(QXVM_LIST controls);

// Walks the children of one parent in ControlList order. It keeps its own position, so a walk
// body may call anything that walks or moves the control list's cursor.
class CQXWS_ChildIterator {
public:
    CQXWS_ChildIterator(CQXWS_ControlPainter* painter, CQXWS_Object* parent) : painter_(painter), parent_(parent) {}
    CQXWS_Object* First();
    CQXWS_Object* Next();

private:
    CQXWS_ControlPainter* painter_;
    CQXWS_Object* parent_;
    QXVM_LISTPOS position_ = nullptr;
};

// Walks the selected controls in selection order, keeping its own position like the child
// iterator.
class CQXWS_SelectionIterator {
public:
    explicit CQXWS_SelectionIterator(CQXWS_ControlPainter* painter) : painter_(painter) {}
    CQXWS_Object* First();
    CQXWS_Object* Next();
    DWORD Count() const;

private:
    CQXWS_ControlPainter* painter_;
    QXVM_LISTPOS position_ = nullptr;
};

// Selects or deselects the control (0: refreshes the state of the current selection). The
// painted object and controls inherited from outside the painted object's class group are
// refused: nothing happens and nothing is broadcast.
QXWS_EXPORT void QXWS_UtilSelectObject(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL select, BOOL force,
                                       BOOL updateStatus);
// The three flags by name, for the callers: QXWS_UtilSelectObject(painter, control, {.select = true}).
struct QXWS_Selecting {
    bool select = false;
    bool force = false;
    bool updateStatus = false;
};
inline void QXWS_UtilSelectObject(CQXWS_ControlPainter* painter, CQXWS_Object* control, QXWS_Selecting how) {
    QXWS_UtilSelectObject(painter, control, how.select, how.force, how.updateStatus);
}
// The control's ParentObject, 0 for 0.
QXWS_EXPORT CQXWS_Object* QXWS_UtilObjectParent(CQXWS_ControlPainter* painter, CQXWS_Object* control);
// Selects with the state refresh and repaints the control with its handles.
QXWS_EXPORT void QXWS_SelectObject(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL select);

// The first control of the list whose parent is the given one, the list cursor left on it; the
// next such control after the cursor.
CQXWS_Object* QXWS_UtilFirstChild(CQXWS_ControlPainter* painter, CQXWS_Object* parent);
CQXWS_Object* QXWS_UtilNextChild(CQXWS_ControlPainter* painter, CQXWS_Object* parent);

bool QXWS_UtilIsSelected(const CQXWS_ControlPainter* painter, const CQXWS_Object* control);

// Selects a visible control that is not selected yet, repaints it and sets *anySelected; with
// reposition the control list's cursor is put back on the control.
void QXWS_UtilAddToSelection(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL* anySelected,
                             BOOL reposition);
// Selects the painted object's children that the rectangle touches; without a rectangle every
// control (Select All).
void QXWS_UtilSelectInRect(CQXWS_ControlPainter* painter, const RECT* rect);
// Empties the selection. An item that refuses to be deselected is taken out of the list.
void QXWS_UtilDeselectAll(CQXWS_ControlPainter* painter, BOOL updateStatus);
// TAB and Shift+TAB on the surface: the next (previous) control of the list replaces the
// selection, wrapping at either end.
void QXWS_UtilSelectNextControl(CQXWS_ControlPainter* painter, BOOL backwards);

// Broadcasts QXWSN_OBJECTSELECTION with the property collections of the selected controls (of
// the painted object when none is selected).
void QXWS_UtilShowSelectionProperties(CQXWS_ControlPainter* painter);
// With exactly one selected control its state is refreshed, otherwise the style bar is reset.
void QXWS_UtilRepublishSelection(CQXWS_ControlPainter* painter);
// Shows or hides the invisible controls after ShowInvisibles changed.
void QXWS_UtilShowInvisibleControls(CQXWS_ControlPainter* painter);
// Command 40001: publishes the selection, tells the views it changed and lets the next
// selection change post the command again.
void QXWS_UtilPublishSelectionCommand(CQXWS_ControlPainter* painter);
// Posts command 40001 unless one waits already (the property-refresh flag is then clear).
void QXWS_UtilPostPublishing(CQXWS_ControlPainter* painter);
