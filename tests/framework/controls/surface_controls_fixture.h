// An open window painter with a painted object, a surface window and controls placed on it:
// each control is a visual object bound to a class of its own in the painted window's group (so
// it has its own property collection) whose property changes write its definition, as a control class's would. The
// control list holds every control; closing the painter releases them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/controls/control_traits.h"
#include "framework/painter/bus_messages.h"
#include "framework/types/name_atoms.h"
#include "platform/qxvm/class_builder.h"
#include "platform/win32/headless.h"
#include "platform/win32/message_pump.h"
#include "surface/objects/visual_object.h"
#include "tests/support/bus_listener.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/test_object.h"

// Sits in the global namespace with RECT itself: the templates behind EXPECT_EQ find it by
// argument-dependent lookup, which would not search qxtest.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Found by googletest through the same lookup, so a failed comparison prints the four numbers
// instead of raw bytes.
inline void PrintTo(const RECT& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace qxtest {

// A control whose geometry and tab number properties write its definition (pixels from units).
class TestControl final : public CQXWS_VisualObject {
public:
    explicit TestControl(IQXWS_ServiceContainer* container) : CQXWS_VisualObject(container) {}

    // Finds the target field by the property's name, converts the value from units to pixels and
    // stores it in the definition. A property that matches no field still reaches the place note
    // and the write count.
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override {
        struct Field {
            QXWS_PropertyAtom atom;
            LONG ControlDefinition::*field;
            int toPixels;  // 0: no conversion
        };
        // A line's begin point shares X and Y with the other controls, while its end point lands
        // in Width and Height. For a line those two fields therefore hold a position, not a size.
        static constexpr Field kFields[] = {
            {QXWS_PropertyAtom::XPosition, &ControlDefinition::X, QXVM_UNITS_TO_PIXELS_X},
            {QXWS_PropertyAtom::Y, &ControlDefinition::Y, QXVM_UNITS_TO_PIXELS_Y},
            {QXWS_PropertyAtom::Width, &ControlDefinition::Width, QXVM_UNITS_TO_PIXELS_X},
            {QXWS_PropertyAtom::Height, &ControlDefinition::Height, QXVM_UNITS_TO_PIXELS_Y},
            {QXWS_PropertyAtom::BeginX, &ControlDefinition::X, QXVM_UNITS_TO_PIXELS_X},
            {QXWS_PropertyAtom::BeginY, &ControlDefinition::Y, QXVM_UNITS_TO_PIXELS_Y},
            {QXWS_PropertyAtom::EndX, &ControlDefinition::Width, QXVM_UNITS_TO_PIXELS_X},
            {QXWS_PropertyAtom::EndY, &ControlDefinition::Height, QXVM_UNITS_TO_PIXELS_Y},
        };
        const char* text = nullptr;
        // Without a name text or a definition there is nothing to match or write; the call still
        // succeeds but is not counted.
        if (name == nullptr || FAILED(name->GetText(&text)) || Definition == nullptr) return S_OK;
        // Compares spelling rather than atom pointers. An atom that is null or has no readable
        // text matches nothing, so its entry is skipped.
        auto named = [text](QXWS_PropertyAtom which) {
            const char* fieldName = nullptr;
            NameAtom atom = QXWS_Atom(which);
            return atom != nullptr && SUCCEEDED(atom->GetText(&fieldName)) && std::strcmp(fieldName, text) == 0;
        };
        for (const Field& f : kFields) {
            if (!named(f.atom)) continue;
            LONG value = GetPropertyLong(property);
            Definition->*f.field = f.toPixels != 0 ? QXVM_PixelsToUnits(value, f.toPixels) : value;
        }
        // Kept out of the table because the number is no length: it takes no unit conversion and
        // is narrowed to SHORT.
        if (named(QXWS_PropertyAtom::TabOrder)) Definition->TabOrder = SHORT(GetPropertyLong(property));
        // Must come after the writes above, as it passes on the control with its new place and
        // number; the tab order tests check the painter's copy of these against the definitions.
        QXWS_NoteControlPlace(this);
        ++propertyWrites;
        return S_OK;
    }
    // Begin and End keep a running depth that is 0 again once they balance, and End also counts
    // completed brackets. Two nested pairs take the depth through 1, 2, 1, 0 and leave
    // moveSizeBrackets at 2.
    HRESULT BeginMoveSize() override {
        ++moveSizeDepth;
        return S_OK;
    }
    HRESULT EndMoveSize() override {
        --moveSizeDepth;
        ++moveSizeBrackets;
        return S_OK;
    }

    // Place sets this back to 0, so a test sees just the writes made after the control was last
    // placed.
    int propertyWrites = 0;
    int moveSizeDepth = 0;
    int moveSizeBrackets = 0;
};

class SurfaceControlsTest : public ControlsPainterTest {
protected:
    void SetUp() override {
        painter = Open();
        painted = Paint(painter, "w_main", "a.qxl");
        // Built here rather than with the fixture object, since it needs the context's class
        // table; the optional leaves it empty until then. Add relies on it for the group and the
        // class ids.
        classes_.emplace(Context()->ClassTable, "a.qxl", "w_main", QXVM_CLASS_WINDOW);
        painted->ClassId = classes_->Main();
        // The host is created first because it is the surface's parent. At 600 by 400 it is
        // smaller than the 800 by 600 surface, which leaves 200 pixels to scroll each way.
        painter->SurfaceHost = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, 0,
                                               600, 400, painter->Window(), nullptr, nullptr, nullptr);
        painter->SurfaceWindow = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 800, 600,
                                                 painter->SurfaceHost, nullptr, nullptr, nullptr);
        // Advised last, so the listener misses the messages sent while the fixture is being set
        // up.
        painter->bus->Advise(&listener);
    }
    // The listener is taken off the bus while the painter is still there to reach it through;
    // Close comes after that.
    void TearDown() override {
        painter->bus->Unadvise(&listener);
        Close();
        qxwin::Pump();
    }

    // A visible control of the painted object's group, listed right before its parent: below
    // (after) the siblings added before it.
    TestControl* Add(WORD type, RECT place, CQXWS_Object* parent = nullptr, bool withWindow = false) {
        auto* control = new TestControl(painter->serviceContainer.Get());
        control->TypeCode = type;
        // The counter is raised before use, so names run c_1, c_2 and so on, and each control gets
        // a class name of its own in the group.
        std::string name = "c_" + std::to_string(++made_);
        TypeId classId = classes_->AddControl(name.c_str(), type);
        EXPECT_EQ(control->InitNew(FALSE, QXVM_NONE_ID, classes_->Group(), classId), S_OK);
        control->SetName(name.c_str());
        control->BindingFlags |= QXWS_BIND_OWN_GROUP;
        control->AttributeFlags |= QXWS_ATTR_VISIBLE;
        control->ParentObject = parent != nullptr ? parent : painted;
        // Needs the TypeCode set above to choose between line and plain properties, and must
        // precede the window, which is created from the pixel values this leaves in the
        // definition.
        Place(control, place);
        ControlDefinition* d = control->Definition;
        if (withWindow)
            d->Window = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE, d->X, d->Y, d->Width, d->Height,
                                        painter->SurfaceWindow, nullptr, nullptr, nullptr);
        // The insert goes in at the list's cursor, so the cursor is put on the parent first.
        // Adding c_1 and then c_2 to the painted object lists c_1, c_2, painted object.
        qxws_controls::PutCursorOn(painter->ControlList, control->ParentObject);
        QXVM_ListInsert(painter->ControlList, control);
        return control;
    }
    // Writes the geometry (a line's end points) through the properties, outside the undo history,
    // so that properties and definition agree as they do for a control read from its class.
    void Place(TestControl* control, RECT place) {
        bool line = control->TypeCode == QXVM_CLASS_LINE;
        // For a plain control right and bottom carry width and height, not edges: {10, 10, 40, 20}
        // is 40 wide and 20 high. For a line they carry the end point.
        const struct {
            QXWS_PropertyAtom plain, ofLine;
            LONG value;
            int axis;
        } kWrites[] = {
            {QXWS_PropertyAtom::XPosition, QXWS_PropertyAtom::BeginX, place.left, QXVM_PIXELS_TO_UNITS_X},
            {QXWS_PropertyAtom::Y, QXWS_PropertyAtom::BeginY, place.top, QXVM_PIXELS_TO_UNITS_Y},
            {QXWS_PropertyAtom::Width, QXWS_PropertyAtom::EndX, place.right, QXVM_PIXELS_TO_UNITS_X},
            {QXWS_PropertyAtom::Height, QXWS_PropertyAtom::EndY, place.bottom, QXVM_PIXELS_TO_UNITS_Y},
        };
        painter->undoManager->SetSuspended(TRUE);
        for (const auto& write : kWrites) {
            NameAtom atom = QXWS_Atom(line ? write.ofLine : write.plain);
            // The pixels become units here and SetProperty turns them back into pixels. The value
            // in units has to fit a SHORT.
            EXPECT_EQ(control->SetIntegerProperty(atom, static_cast<SHORT>(QXVM_PixelsToUnits(write.value, write.axis))), S_OK);
        }
        painter->undoManager->SetSuspended(FALSE);
        // Placing must not count as a change made by the test, so the write count and the
        // painter's modified mark start again from 0, also when a control is placed anew in
        // mid-test.
        control->propertyWrites = 0;
        painter->Modified = 0;
    }
    TestControl* Button(LONG x, LONG y, LONG width = 40, LONG height = 20, CQXWS_Object* parent = nullptr) {
        return Add(QXVM_CLASS_COMMANDBUTTON, {x, y, width, height}, parent);
    }
    TestControl* Line(LONG x1, LONG y1, LONG x2, LONG y2) { return Add(QXVM_CLASS_LINE, {x1, y1, x2, y2}); }

    // Follows the node links instead of moving the list's cursor, and stops at the last node
    // without using its next link. An empty selection gives an empty vector.
    std::vector<CQXWS_Object*> Selected() {
        std::vector<CQXWS_Object*> items;
        for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr;
             node = node == painter->SelectionList->last ? nullptr : node->next)
            items.push_back(static_cast<CQXWS_Object*>(node->item));
        return items;
    }
    // Rect has the layout Place takes, with the size in right and bottom, while Bounds gives true
    // edges. A control placed at {10, 10, 40, 20} has Bounds {10, 10, 50, 30}.
    static RECT Rect(const ControlDefinition* d) { return {d->X, d->Y, d->Width, d->Height}; }
    static RECT Bounds(const ControlDefinition* d) { return {d->X, d->Y, d->X + d->Width, d->Y + d->Height}; }

    TestControlsPainter* painter = nullptr;
    CQXWS_Object* painted = nullptr;
    BusListener listener;

private:
    std::optional<qxvm::ClassBuilder> classes_;  // the painted window's group: one class per control
    int made_ = 0;
};

}  // namespace qxtest
