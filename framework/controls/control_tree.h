// The operations that change the shape of a controls painter's control tree: deleting the
// selected controls as one undo step, destroying a control with everything inside it,
// inserting new controls at their stacking place, Bring to Front and Send to Back, putting a
// control's window where its list position says, the duplicate-name check and re-binding the
// controls' classes.
//
// The tree lives in the painter's ControlList: a control's descendants stand before it and the
// painted object is last. Among the children of one parent, controls without BringToTop are
// listed topmost first, then those with BringToTop bottommost first, above all others. The
// owner of a control is the control whose class is the control's outer class. Walks move the
// list's one cursor; the operations below say where they leave it.
#pragma once

#include "framework/commands/control_commands.h"
#include "framework/module/exports.h"
#include "platform/qxvm/qxvm.h"

class CQXWS_ControlPainter;
class CQXWS_Object;
struct ControlDefinition;

// Deletes the selected controls (selectedOnly) or CurrentControl, each with its descendants,
// as one "Control Delete" step.
void QXWS_UtilDeleteSelected(CQXWS_ControlPainter* painter, BOOL selectedOnly);
// Destroys the control and every control inside it for good (no undo).
void QXWS_UtilDestroyControlTree(CQXWS_ControlPainter* painter, CQXWS_Object* control);
// Inserts new objects (a control and its descendants, the control last) at the control's
// stacking place, each recorded as a "Control Add" unit of the caller's group.
void QXWS_UtilInsertNewControls(CQXWS_ControlPainter* painter, QXVM_LIST controls);
// The owner of the control, or 0; the list cursor on it.
CQXWS_Object* QXWS_UtilFindOwnerControl(CQXWS_ControlPainter* painter, CQXWS_Object* control);
// The deepest first descendant (the control itself without children); the list cursor on it.
CQXWS_Object* QXWS_UtilFirstDescendant(CQXWS_ControlPainter* painter, CQXWS_Object* control);
// Takes the control's subtree (first descendant .. control) out of ControlList into a new list
// on the painter's heap (null when it cannot be made; nothing is taken out then).
QXVM_LIST QXWS_UtilDetachSubtree(CQXWS_ControlPainter* painter, CQXWS_Object* control);
// Puts a detached subtree back before the control (at the end for 0), in its order; the
// detached list is left empty.
void QXWS_UtilInsertSubtree(CQXWS_ControlPainter* painter, QXVM_LIST detached, CQXWS_Object* before);
void QXWS_UtilSetZOrder(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL toBack);
// Puts the control's window at the stacking place its list position gives.
void QXWS_UtilRestackWindow(CQXWS_ControlPainter* painter, CQXWS_Object* control);
void QXWS_UtilBringToFront(CQXWS_ControlPainter* painter);
void QXWS_UtilSendToBack(CQXWS_ControlPainter* painter);
// Controls of the painted object's own group whose names repeat (without regard to case):
// interactive, the user is asked to reset them; otherwise they are selected.
void QXWS_UtilCheckControlNames(CQXWS_ControlPainter* painter, BOOL interactive);
void QXWS_UtilClearSelectionAndRebind(CQXWS_ControlPainter* painter);
// Brings one object to the front: a form sub-object inside its rowsheet, another control among
// its siblings; a control whose place is fixed stays.
void QXWS_BringControlToFront(CQXWS_ControlPainter* painter, CQXWS_Object* object);
// The first control whose definition links to the definition, by its FirstChild (asFirstChild
// set) or else its NextSibling; 0 when none does.
CQXWS_Object* QXWS_FindChildLinker(CQXWS_ControlPainter* painter, const ControlDefinition* definition,
                                   BOOL* asFirstChild);
// Replaces the first link to the old definition (a FirstChild, else a NextSibling) of the
// painter's controls' definitions by the new one.
void QXWS_ReplaceChildLink(CQXWS_ControlPainter* painter, ControlDefinition* oldDefinition,
                           ControlDefinition* newDefinition);
