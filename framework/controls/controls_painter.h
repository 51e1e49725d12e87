// CQXWS_ControlPainter: the painter base of every painter that edits an object with controls
// on a layout surface (window, user object, application, menu and form painters). It registers
// itself in its service container under IQXWS_ControlPainter, so that design-time objects,
// undo units and views reach it by asking the container.
//
// Only the state that the design-time objects and the property sources read is declared so
// far; the rest of the painter (control list, mouse mode, grid, style bar, popup menus, the
// window messages and commands) is not built yet. The selection list lives on the painter's
// heap and is the painter's; the objects it lists are borrowed (the surface owns them).
#pragma once

#include "framework/painter/painter.h"
#include "framework/types/type_info_service.h"

class CQXWS_Object;

// Kinds of controls painter (PainterKind).
enum QXWS_ControlPainterKind : UINT {
    QXWS_PAINTER_USER_OBJECT = 1,
    QXWS_PAINTER_WINDOW = 2,
    QXWS_PAINTER_FORM = 3,
    QXWS_PAINTER_APPLICATION = 4,
    QXWS_PAINTER_MENU = 5,
};

class CQXWS_ControlPainter : public CQXWS_Painter {
public:
    // Registers the painter under IQXWS_ControlPainter and makes its selection list on the
    // context's heap; PainterKind is set by the derived painter before its window exists.
    explicit CQXWS_ControlPainter(ContextRecord* context);
    ~CQXWS_ControlPainter() override;

    // The painter behind the service registered under IQXWS_ControlPainter (no reference added).
    static CQXWS_ControlPainter* FromService(IUnknown* service) {
        return static_cast<CQXWS_ControlPainter*>(static_cast<IQXWS_NotifySink*>(service));
    }

    UINT Modified = 0;        // 1 once the edited object changed; saving clears it
    UINT ShowInvisibles = 0;  // invisible controls are shown on the surface
    ContextRecord* Context;   // the painter's context record (not owned)
    UINT PainterKind = 0;     // QXWS_ControlPainterKind
    CQXWS_Object* PaintedObject = nullptr;  // borrowed: the design-time object of the painted object
    QXVM_LIST SelectionList = nullptr;      // the selected design-time objects, in selection order
    QXVM_HEAP Heap;                         // the context's heap (not owned)

protected:
    bool IsWhole() const override { return CQXWS_Painter::IsWhole() && SelectionList != nullptr && registered_; }

private:
    bool registered_ = false;
};
