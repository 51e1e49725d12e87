// Adding a control to the painted object after it was opened: a placed control, a tab page, a
// user object inserted as a tab page. Each addition is one undo group "Control Add", however
// many design-time objects it brings. Also the default name of a new control.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/module/exports.h"

#include <cstddef>

class CQXWS_Object;
struct IQXVM_NameIndex;

// Where a new control takes its property values from: nowhere, an object of the surface (a
// duplicate takes its source's values) or the value texts the control clipboard kept (property
// name -> value text).
struct QXWS_ControlValues {
    QXWS_ControlValues(std::nullptr_t = nullptr) {}
    QXWS_ControlValues(CQXWS_Object* source) : object(source) {}
    QXWS_ControlValues(IQXVM_NameIndex* kept) : texts(kept) {}
    bool Given() const { return object != nullptr || texts != nullptr; }

    CQXWS_Object* object = nullptr;
    IQXVM_NameIndex* texts = nullptr;
};

// The new control at x, y of the parent window (-1, -1: where its class puts it), derived from
// the class and declared in the parent class; null when it could not be built (then nothing is
// added and no group is recorded). The values are copied onto the new control before it is
// placed; a control given values is not selected here.
CQXWS_Object* QXWS_AddControl(CQXWS_ControlPainter* painter, LONG x, LONG y, TypeId classId, TypeId parentClass,
                              HWND parentWindow, BOOL isNew, BOOL tabPage, QXWS_ControlValues values,
                              DWORD graphValue, const char* name);
void QXWS_InsertTabPage(CQXWS_ControlPainter* painter, CQXWS_Object* tab, BOOL keepSelection);
void QXWS_InsertUserObjectTabPage(CQXWS_ControlPainter* painter, CQXWS_Object* tab);

// The longest name a control takes.
inline constexpr size_t QXWS_CONTROL_NAME_LENGTH = 40;
// The first free name of the prefix of the class (or type code) followed by a number; name has
// room for QXWS_CONTROL_NAME_LENGTH characters and the terminator.
void QXWS_MakeDefaultControlName(CQXWS_ControlPainter* painter, BOOL tabPage, BOOL testPlacingClass, char* name,
                                 const char* className, WORD typeCode);
