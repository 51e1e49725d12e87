/*
 * Builds a window with two buttons by hand, puts the painter's name check in front of it and
 * passes names to the dialog callback that accepts or refuses them. The classes come from the
 * class builder and the objects are bound to them by id, so the check sees the same names in the
 * class table and in the painter's control list. Each case then compares the verdict, the number
 * of message boxes and their text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "framework/controls/name_check_controls.h"
#include "platform/qxvm/class_builder.h"
#include "resources/string_ids.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/strict_responder.h"

namespace {

using qxtest::ControlsPainterTest;

// The painter's own controls feed the check: renaming cb_2 to another control's name in other
// letters is refused, to a new name accepted, and to its own name in other letters accepted.
TEST_F(ControlsPainterTest, TheNameCheckReadsThePaintersControls) {
    qxtest::StrictResponder responder;
    qxvm::ClassBuilder window(Context()->ClassTable, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    TypeId first = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    TypeId second = window.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
    CQXWS_ControlPainter* painter = Open();
    CQXWS_Object* main = Paint(painter, "w_main", "app.qxl");
    main->ClassId = window.Main();
    main->BindingFlags = kBindingOwnGroupClass;
    CQXWS_Object* renamed = nullptr;
    // The order matters: the last object made becomes the current control, so cb_2 is the one
    // being renamed. That is why CB_2 is accepted as its own name while CB_1 collides with the
    // other button.
    for (auto [name, id] : {std::pair{"cb_1", first}, std::pair{"cb_2", second}}) {
        auto* control = new CQXWS_Object(painter->serviceContainer.Get());
        control->SetName(name);
        control->ClassId = id;
        control->TypeCode = QXVM_CLASS_COMMANDBUTTON;
        control->BindingFlags = kBindingOwnGroupClass;
        QXVM_ListAppend(painter->ControlList, control);
        renamed = control;
    }
    painter->CurrentControl = renamed;

    CQXWS_PainterNameCheck controls(painter);
    ObjectNameCheck check{};
    std::strcpy(check.Title, "Name");
    check.Instance = g_qxwsProcess.workspaceInstance;
    check.Context = Context();
    check.ControlPainter = &controls;
    const struct {
        const char* name;
        bool accepted;
        const char* message;
    } kCases[] = {
        {"CB_1", false, "'CB_1' is a duplicate object name."},
        {"W_Main", false, "'W_Main' is a duplicate object name."},
        {"cb_3", true, nullptr},
        {"CB_2", true, nullptr},
    };
    for (const auto& c : kCases) {
        size_t before = qxwin::ShownModals().size();
        // The box opens inside the callback, so its answer has to be queued before the call.
        if (!c.accepted) responder.AnswerMessageBox(IDOK);
        EXPECT_EQ(QXWS_DlgVerObjectNameCallBack(c.name, &check) != FALSE, c.accepted) << c.name;
        const auto& shown = qxwin::ShownModals();
        // Counting the boxes also catches an accepted name that shows one, and guards the look at
        // the last box below.
        ASSERT_EQ(shown.size(), before + (c.accepted ? 0 : 1)) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(shown.back().text, c.message);
        }
    }
    Close();
}

}  // namespace
