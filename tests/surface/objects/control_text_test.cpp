#include "tests/support/control_class_fixture.h"

#include "platform/host/style_bar.h"
#include "platform/qxsys/style_bar_services.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/headless.h"

#include <string>

namespace {

using namespace qxtest;

class ControlTextTest : public ControlClassTest {
protected:
    std::string StyleBarText() {
        HWND item = QXSYS_GetStyleBarItemWindow(Context(), Parent(), qxhost::kStyleBarText);
        char text[128] = {};
        if (item != nullptr) GetWindowTextA(item, text, sizeof text);
        return text;
    }
    static CQX_IfacePtr<IQXVM_String> String(const char* text) {
        IQXVM_String* made = nullptr;
        QXVM_NewString(text, &made);
        CQX_IfacePtr<IQXVM_String> held;
        held.Attach(made);
        return held;
    }
};

// The style bar shows the control's text on every Text change, the same text again included,
// while it shows texts at all.
TEST_F(ControlTextTest, TheStyleBarShowsTheTextEachTimeItIsSet) {
    CQXWS_Object* button = Make(QXVM_CLASS_COMMANDBUTTON);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->CreateControlWindow(Parent()), S_OK);
    ASSERT_NE(QXSYS_GetStyleBarItemWindow(Context(), Parent(), qxhost::kStyleBarText), nullptr);
    struct Case {
        bool textOn;
        const char* text;
        const char* shown;
    };
    const Case kCases[] = {
        {true, "Print", "Print"},
        {true, "Print", "Print"},  // unchanged text, shown again
        {false, "Close", "elsewhere"},
    };
    for (const Case& c : kCases) {
        QXSYS_SetStyleBarText(Context(), Parent(), "elsewhere", c.textOn);
        EXPECT_EQ(button->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Text), String(c.text).Get()), S_OK);
        EXPECT_EQ(StyleBarText(), c.shown) << c.text;
        char shown[64] = {};
        GetWindowTextA(button->Definition->Window, shown, sizeof shown);
        EXPECT_STREQ(shown, c.text);
    }
}

// In tab-order mode a right click on a control neither presses it nor shows a menu (every menu
// shown is recorded among the modals).
TEST_F(ControlTextTest, ARightClickInTabOrderModeDoesNothing) {
    CQXWS_Object* button = Make(QXVM_CLASS_COMMANDBUTTON);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->CreateControlWindow(Parent()), S_OK);
    painter->TabOrderMode = 1;
    const size_t shownBefore = qxwin::ShownModals().size();
    EXPECT_EQ(SendMessageA(button->Definition->Window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3)), 0);
    EXPECT_EQ(qxwin::ShownModals().size(), shownBefore);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(QXVM_ListFirst(painter->SelectionList), nullptr);
    painter->TabOrderMode = 0;
}

}  // namespace
