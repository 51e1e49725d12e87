// A window-kind controls painter with a painted object and a layout surface: a plain parent
// window stands for the window layout view and creates the surface as the view does (class
// "qxwssurface90", identifier 7281, the painter's service container as the creation
// parameter). The system metrics the surface and the mouse read are fixed: SM_CXSIZE and
// SM_CYSIZE 18, SM_CXDRAG and SM_CYDRAG 4, border 1, a 14 by 14 check mark; the grid is 8.
#pragma once

#include "framework/module/module_startup.h"
#include "surface/surface_window.h"
#include <memory>
#include <vector>

#include "tests/support/controls_painter_fixture.h"
#include "tests/support/strict_responder.h"

namespace qxtest {

class SurfaceTest : public ControlsPainterTest {
protected:
    static constexpr const char* kViewClass = "qxtestlayoutview";
    // Where the surface stands in the 600 by 400 layout view (it is 400 by 300).
    static constexpr int kSurfaceOrigin = 50;

    explicit SurfaceTest(UINT kind = QXWS_PAINTER_WINDOW, UINT userObjectKind = 0) {
        const struct {
            int index;
            int value;
        } kMetrics[] = {{SM_CXSIZE, 18}, {SM_CYSIZE, 18}, {SM_CXDRAG, 4}, {SM_CYDRAG, 4}, {SM_CXBORDER, 1},
                        {SM_CYBORDER, 1}, {SM_CXHTHUMB, 17}, {SM_CYVTHUMB, 17}};
        for (const auto& metric : kMetrics) qxwin::SetSystemMetric(metric.index, metric.value);
        g_qxwsProcess.handleWidth = 14;
        g_qxwsProcess.handleHeight = 14;
        WNDCLASSA view{};
        view.lpfnWndProc = DefWindowProcA;
        view.lpszClassName = kViewClass;
        view.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        RegisterClassA(&view);
        painter = Open(kind, userObjectKind);
        main = Paint(painter, "w_main", "app.qxl");
        painter->GridX = 8;
        painter->GridY = 8;
        view_ = CreateWindowExA(0, kViewClass, "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, 0, 600, 400,
                                painter->PainterWindow, nullptr, nullptr, nullptr);
        surface = MakeSurface(view_);
        painter->SurfaceHost = view_;
        painter->SurfaceWindow = surface;
    }
    ~SurfaceTest() override {
        for (CQXWS_Object* object : controls_) object->Definition = nullptr;
        Close();
        UnregisterClassA(kViewClass, nullptr);
        qxwin::ResetSystemSettings();
    }

    HWND MakeSurface(HWND parent) {
        return CreateWindowExA(0, kSurfaceClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                               kSurfaceOrigin, kSurfaceOrigin, 400, 300, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(QXWS_SURFACE_ID)),
                               g_qxwsProcess.workspaceInstance, painter->serviceContainer.Get());
    }

    // A design-time object of the control list with those attribute flags; with select, also
    // in the selection.
    CQXWS_Object* AddObject(DWORD attributeFlags, bool select) {
        auto* object = new CQXWS_Object(painter->serviceContainer.Get());
        object->AttributeFlags = attributeFlags;
        object->ParentObject = main;
        QXVM_ListFirst(painter->ControlList);
        QXVM_ListInsert(painter->ControlList, object);
        if (select) QXVM_ListAppend(painter->SelectionList, object);
        return object;
    }

    // A control of the painted object's own group with a definition of the type and a window
    // at the place on the surface (or inside the parent control's window).
    CQXWS_Object* AddControl(WORD typeCode, RECT place, CQXWS_Object* parent = nullptr) {
        CQXWS_Object* control = AddObject(QXWS_ATTR_VISIBLE, false);
        control->BindingFlags |= QXWS_BIND_OWN_GROUP;
        if (parent != nullptr) control->ParentObject = parent;
        auto& definition = definitions_.emplace_back(std::make_unique<ControlDefinition>());
        definition->TypeCode = typeCode;
        definition->X = place.left;
        definition->Y = place.top;
        definition->Width = place.right - place.left;
        definition->Height = place.bottom - place.top;
        HWND holder = parent != nullptr ? parent->Definition->Window : surface;
        definition->Window = CreateWindowExA(0, kViewClass, "", WS_CHILD | WS_VISIBLE, place.left, place.top,
                                             definition->Width, definition->Height, holder, nullptr, nullptr, nullptr);
        control->Definition = definition.get();
        QXWS_NoteControlPlace(control);
        controls_.push_back(control);
        return control;
    }

    TestControlsPainter* painter = nullptr;
    CQXWS_Object* main = nullptr;
    HWND view_ = nullptr;
    HWND surface = nullptr;
    StrictResponder responder;

private:
    std::vector<std::unique_ptr<ControlDefinition>> definitions_;
    std::vector<CQXWS_Object*> controls_;
};

}  // namespace qxtest
