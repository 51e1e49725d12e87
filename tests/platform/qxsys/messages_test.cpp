/*
 * Checks that QXSYS_MessageBoxFmt loads a string from a module's resources, fills in its
 * arguments, shows the result and returns the button pressed. The fixture registers a string table
 * under a made-up module handle, and the responder supplies each button before the call that needs
 * it. What was shown is read back from ShownModals in call order.
 */
#include <gtest/gtest.h>

#include "platform/qxsys/qxsys.h"
#include "platform/win32/headless.h"
#include "platform/win32/resource_registry.h"
#include "tests/support/strict_responder.h"

namespace {

// A number that serves as a key for the registered resources; no module is loaded behind it.
HINSTANCE PainterModule() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x6200)); }

constexpr qxwin::StringResource kStrings[] = {
    {51570, "Library %s does not exist."},
    {50213, "Illegal type specification for '%s'. '%s' must be defined and must also be a descendant of type '%s'."},
    {51014, "Save changes to %s?"},
};
constexpr qxwin::ResourceTables kTables{.strings = kStrings};

class MessageBoxFmtTest : public ::testing::Test {
protected:
    MessageBoxFmtTest() { qxwin::RegisterResources(PainterModule(), &kTables); }
    // The registration is not owned by the fixture object, so it has to be undone here.
    ~MessageBoxFmtTest() override { qxwin::UnregisterResources(PainterModule()); }

    qxtest::StrictResponder responder;
};

TEST_F(MessageBoxFmtTest, TheFilledStringIsShownAndTheRespondersButtonAnswered) {
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(QXSYS_MessageBoxFmt(nullptr, nullptr, "Library Does Not Exist", MB_ICONHAND, PainterModule(), 51570,
                                  "C:\\apps\\orders.qxl"),
              IDOK);
    responder.AnswerMessageBox(IDNO);
    EXPECT_EQ(QXSYS_MessageBoxFmt(nullptr, nullptr, "Form", MB_YESNOCANCEL, PainterModule(), 51014, "w_main"), IDNO);
    responder.AnswerMessageBox(IDOK);
    QXSYS_MessageBoxFmt(nullptr, nullptr, "Application", MB_ICONEXCLAMATION, PainterModule(), 50213, "lv_item",
                        "w_item", "window");

    const auto& shown = qxwin::ShownModals();
    // Stops the test before the indexing below if a box was not recorded.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, qxwin::ModalKind::MessageBox);
    EXPECT_EQ(shown[0].caption, "Library Does Not Exist");
    EXPECT_EQ(shown[0].text, "Library C:\\apps\\orders.qxl does not exist.");
    EXPECT_EQ(shown[0].style, static_cast<UINT>(MB_ICONHAND));
    EXPECT_EQ(shown[1].text, "Save changes to w_main?");
    EXPECT_EQ(shown[2].text, "Illegal type specification for 'lv_item'. 'w_item' must be defined and must also be "
                             "a descendant of type 'window'.");
}

// Neither an unknown string id nor an unregistered module keeps the box from appearing: the text
// is empty and the button is still returned.
TEST_F(MessageBoxFmtTest, AStringTheModuleLacksShowsAnEmptyText) {
    responder.AnswerMessageBox(IDCANCEL);
    EXPECT_EQ(QXSYS_MessageBoxFmt(nullptr, nullptr, "Form", MB_OKCANCEL, PainterModule(), 4242, "ignored"), IDCANCEL);
    HINSTANCE unknownModule = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x6300));
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(QXSYS_MessageBoxFmt(nullptr, nullptr, "Form", MB_OK, unknownModule, 51570), IDOK);
    const auto& shown = qxwin::ShownModals();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "");
    EXPECT_EQ(shown[1].text, "");
}

}  // namespace
