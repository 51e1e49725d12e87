// A layout surface of a window painter whose painted window comes from a class of the class
// table with real controls on it: the window class "w_main" holds command buttons built as
// opening builds them, each with its live window on the surface. The painted window itself is
// a plain visual object (its own class is built elsewhere); the surface stands for its client
// area.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/control_clipboard.h"
#include "framework/controls/control_tree.h"
#include "framework/controls/selection.h"
#include "platform/qxvm/class_builder.h"
#include "surface/control_records.h"
#include "surface/object_building.h"
#include "surface/objects/object_factory.h"
#include "surface/objects/visual_object.h"
#include "tests/support/surface_fixture.h"

namespace qxtest {

class PaintedSurfaceTest : public SurfaceTest {
protected:
    PaintedSurfaceTest()
        : windowClass_(Context()->ClassTable, "w.qxl", "w_main", QXVM_CLASS_WINDOW),
          windowOverride_(QXVM_CLASS_WINDOW, &QXWS_MakeObject<CQXWS_VisualObject>) {
        QXVM_ListFirst(painter->ControlList);
        QXVM_ListRemove(painter->ControlList);
        main->Release();
        main = nullptr;
        painter->PaintedObject = nullptr;
        painter->GridOn = 0;
    }

    // Adds a control of the type at the place (pixels) to the window class; Build makes them all.
    void AddPlacedControl(const char* name, WORD type, RECT place) {
        TypeId control = windowClass_.AddControl(name, type);
        windowClass_.Set(control, "X", std::to_string(QXVM_PixelsToUnits(place.left, 1)).c_str());
        windowClass_.Set(control, "Y", std::to_string(QXVM_PixelsToUnits(place.top, 2)).c_str());
        windowClass_.Set(control, "Width", std::to_string(QXVM_PixelsToUnits(place.right - place.left, 1)).c_str());
        windowClass_.Set(control, "Height", std::to_string(QXVM_PixelsToUnits(place.bottom - place.top, 2)).c_str());
    }
    void AddButton(const char* name, RECT place) { AddPlacedControl(name, QXVM_CLASS_COMMANDBUTTON, place); }

    // Builds the painted window and its controls into the control list and creates the
    // controls' windows on the surface.
    void Build() {
        ASSERT_EQ(QXWS_BuildObjectFromClass(painter, painter->ControlList, windowClass_.Main(), FALSE, TRUE, FALSE, 1,
                                            &main, nullptr),
                  S_OK);
        painter->PaintedObject = main;
        main->FrameFlags &= ~QXWS_FRAME_NO_PLACED_KINDS;
        main->Main().FrameStyle = 0;
        // The painted window's object stands for the surface, as the window object binds to it.
        if (main->Definition != nullptr) main->Definition->Window = surface;
        for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next) {
            auto* control = static_cast<CQXWS_Object*>(node->item);
            if (control->ParentObject == main) QXWS_CreateControlWindows(painter, control, surface);
        }
    }

    ~PaintedSurfaceTest() override {
        if (main != nullptr && main->Definition != nullptr) main->Definition->Window = nullptr;
    }

    ClassTableRecord* Table() { return Context()->ClassTable; }
    qxvm::ClassBuilder& WindowClass() { return windowClass_; }

    CQXWS_Object* Control(const char* name) { return QXWS_FindControlByName(painter, name); }
    LONG X(const char* name) { return Control(name)->Definition->X; }
    LONG Y(const char* name) { return Control(name)->Definition->Y; }
    LONG Width(const char* name) { return Control(name)->Definition->Width; }

    // As a person: the control alone selected, then copied or deleted.
    void SelectOnly(const std::string& name) {
        ASSERT_NE(Control(name.c_str()), nullptr) << name;
        QXWS_UtilDeselectAll(painter, FALSE);
        QXWS_SelectObject(painter, Control(name.c_str()), TRUE);
    }
    void Copy(const std::string& name) {
        SelectOnly(name);
        QXWS_ClipCopyControls(painter, 1);
    }
    void Delete(const std::string& name) {
        SelectOnly(name);
        QXWS_UtilDeleteSelected(painter, TRUE);
        EXPECT_EQ(Control(name.c_str()), nullptr) << name;
    }

    // The screen point of a point of the surface.
    POINT OnSurface(int x, int y) { return qxwin::ScreenPoint(surface, x, y); }

    std::string UndoDescription() {
        IQXVM_String* text = nullptr;
        if (FAILED(painter->undoManager->GetUndoDescription(&text)) || text == nullptr) return "";
        const char* value = nullptr;
        text->GetText(&value);
        std::string description = value != nullptr ? value : "";
        text->Release();
        return description;
    }
    bool CanUndo() {
        BOOL can = FALSE;
        painter->undoManager->CanUndo(&can);
        return can != FALSE;
    }

private:
    // The painted object's kinds that hold no placed controls: a test's window holds them.
    static constexpr DWORD QXWS_FRAME_NO_PLACED_KINDS =
        QXWS_FRAME_STANDARD_VISUAL | QXWS_FRAME_EXTERNAL_VISUAL | QXWS_FRAME_CUSTOM_CLASS | QXWS_FRAME_NON_VISUAL;

    qxvm::ClassBuilder windowClass_;
    qxws::ObjectCreatorOverride windowOverride_;
};

}  // namespace qxtest
