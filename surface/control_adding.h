// Adding a control to the painted object after it was opened: a placed control, a tab page, a
// user object inserted as a tab page. Each addition is one undo group "Control Add", however
// many design-time objects it brings. Also the default name of a new control.
//
// Ownership: A new control joins the painter's control list, which takes over the reference the
// build made; the control answered is borrowed from the list. Adding a user object destroys the
// placing instance its check made; a user object page gives back the placing hold it took.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/module/exports.h"
#include "platform/qxrse/qxrse.h"

class CQXWS_Object;
struct IQXVM_NameIndex;

// How QXWS_AddControl adds the control: a new one (not built from an ancestor's definition),
// and as a tab page.
struct ControlAdding {
    bool isNew = false;
    bool tabPage = false;
};
// The new control at x, y of the parent window (-1, -1: where its class puts it), derived from
// the class and declared in the parent class; null when it could not be built (then nothing is
// added and no group is recorded). values (property name -> value text, as the control
// clipboard keeps them) are copied onto the new control before it is placed; a control given
// values is not selected here.
CQXWS_Object* QXWS_AddControl(CQXWS_ControlPainter* painter, LONG x, LONG y, TypeId classId, TypeId parentClass,
                              HWND parentWindow, ControlAdding how, IQXVM_NameIndex* values, QXRSE_GRAPH graphValue,
                              const char* name);
void QXWS_InsertTabPage(CQXWS_ControlPainter* painter, CQXWS_Object* tab, BOOL keepSelection);
void QXWS_InsertUserObjectTabPage(CQXWS_ControlPainter* painter, CQXWS_Object* tab);

// The first free name of the prefix of the class (or type code) followed by a number; name has
// room for QXWS_CONTROL_NAME_LENGTH characters and the terminator. The names the listed controls
// take are looked up in the painter's ControlNames, the others asked for one by one.
// naming.tabPage: a user object placed as a tab page, which takes the tab pages' prefix;
// naming.testPlacingClass: the names of the class being placed count as taken too.
struct ControlNaming {
    bool tabPage = false;
    bool testPlacingClass = false;
};
void QXWS_MakeDefaultControlName(CQXWS_ControlPainter* painter, ControlNaming naming, char* name, const char* className,
                                 WORD typeCode);
// The prefix of a new control of the type when the settings give none; null for a type without one.
const char* QXWS_DefaultNamePrefix(WORD typeCode);
