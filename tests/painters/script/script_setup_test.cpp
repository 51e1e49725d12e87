/*
 * Opens a controls painter of each kind, makes a script view from that painter's service
 * container, and checks what the view took over: the object kind, event mode, and the name,
 * letters and flags passed to its selector. The view, its pane and the painter are made afresh for
 * each case and closed in reverse order of need.
 */
#include <gtest/gtest.h>

#include "framework/painter/view_creators.h"
#include "painters/script/script_view.h"
#include "platform/qxscr/script_editor.h"
#include "platform/qxscr/script_selector.h"
#include "tests/painters/script/script_view_fixture.h"
#include "tests/support/controls_painter_fixture.h"

namespace {

class ScriptSetupTest : public qxtest::ControlsPainterTest {};

// Each kind of controls painter tells its script views what they edit.
TEST_F(ScriptSetupTest, AControlsPainterGivesTheObjectKindAndTheSelectorsNameAndLetters) {
    // Window, user object and form share one selector name and letters and differ in object kind
    // alone. The application lacks A and O and has W instead.
    const struct {
        const char* name;
        UINT painterKind;
        DWORD objectKind;
        const char* selectorName;
        const char* letters;
    } cases[] = {
        {"window", QXWS_PAINTER_WINDOW, QXWS_SCRIPT_WINDOW, "Win", "EAOGI"},
        {"menu", QXWS_PAINTER_MENU, QXWS_SCRIPT_MENU, "Menu", "EAOGI"},
        {"application", QXWS_PAINTER_APPLICATION, QXWS_SCRIPT_APPLICATION, "App", "EWGI"},
        {"user object", QXWS_PAINTER_USER_OBJECT, QXWS_SCRIPT_USER_OBJECT, "Win", "EAOGI"},
        {"form", QXWS_PAINTER_FORM, QXWS_SCRIPT_FORM, "Win", "EAOGI"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        qxtest::TestControlsPainter* painter = Open(test.painterKind);
        qxtest::CaptionPane pane;
        IQXWS_View* made = nullptr;
        // The fatal check ends the test on failure, because the lines below use the made view
        // unconditionally.
        ASSERT_EQ(QXWS_CreateScriptView(painter->serviceContainer.Get(), &pane, painter->Window(), &made), S_OK);
        auto* view = static_cast<CQXWS_ScriptView*>(made);
        EXPECT_EQ(view->objectKind, test.objectKind);
        EXPECT_EQ(view->scriptMode, QXWS_MODE_EVENT);
        EXPECT_EQ(view->eventObjectKind, test.objectKind);
        EXPECT_EQ(view->painterWindow, painter->Window());
        auto* selector = static_cast<CQXSCR_ScriptSelector*>(view->selector.Get());
        EXPECT_STREQ(selector->Setting().objectKindName, test.selectorName);
        EXPECT_STREQ(selector->Setting().letters, test.letters);
        EXPECT_EQ(selector->Setting().menu, test.painterKind == QXWS_PAINTER_MENU);
        EXPECT_EQ(selector->Setting().application, test.painterKind == QXWS_PAINTER_APPLICATION);
        EXPECT_FALSE(static_cast<CQXSCR_Editor*>(view->editor.Get())->FunctionsShown());
        // The view is closed and released while its pane and its painter still exist; the painter
        // goes last, which lets the next case open its own.
        made->Close();
        made->Release();
        Close();
    }
}

}  // namespace
