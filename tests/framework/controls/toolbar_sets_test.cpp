#include <gtest/gtest.h>

#include <vector>

#include "framework/controls/toolbar_sets.h"
#include "tests/support/controls_painter_fixture.h"

namespace {

using qxtest::ControlsPainterTest;

constexpr WORD kUntouched = 0xABCD;

// Each kind answers its own sets; a set it lacks takes the default path (0, buffer untouched).
TEST_F(ControlsPainterTest, ToolbarSetsAreAnsweredPerPainterKind) {
    const struct {
        UINT kind;
        UINT userObjectKind;
        WPARAM set;
        LRESULT count;
        WORD first;
        WORD last;
    } kCases[] = {
        {QXWS_PAINTER_WINDOW, 0, 0, 18, 1452, 2290},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_VISUAL, 0, 17, 2308, 2290},
        {QXWS_PAINTER_FORM, 0, 0, 19, 2318, 2290},
        {QXWS_PAINTER_MENU, 0, 0, 16, 40026, 40017},
        {QXWS_PAINTER_WINDOW, 0, 16, 110, 1452, 2290},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_VISUAL, 16, 110, 2308, 2290},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_NONVISUAL, 16, 36, 2308, 2290},
        {QXWS_PAINTER_FORM, 0, 16, 65, 2318, 1096},
        {QXWS_PAINTER_APPLICATION, 0, 16, 33, 2308, 1362},
        {QXWS_PAINTER_MENU, 0, 16, 39, 40026, 1362},
        {QXWS_PAINTER_FORM, 0, 1, 0, kUntouched, kUntouched},
        {QXWS_PAINTER_WINDOW, 0, 1, 20, 1268, 1362},
        {QXWS_PAINTER_FORM, 0, 2, 9, 1470, 728},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_NONVISUAL, 2, 0, kUntouched, kUntouched},
        {QXWS_PAINTER_WINDOW, 0, 8, 10, 600, 1096},
        {QXWS_PAINTER_APPLICATION, 0, 8, 0, kUntouched, kUntouched},
        {QXWS_PAINTER_WINDOW, 0, 5, 0, kUntouched, kUntouched},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << "/" << c.userObjectKind << " set " << c.set);
        Open(c.kind, c.userObjectKind);
        std::vector<WORD> buffer(kToolbarSetMaxIds, kUntouched);
        LRESULT count = SendMessageA(window_, QXWS_REQ_TOOLBAR_SET, c.set, reinterpret_cast<LPARAM>(buffer.data()));
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(buffer[0], c.first);
        EXPECT_EQ(buffer[count > 0 ? count - 1 : 0], c.last);
        Close();
    }
}

TEST_F(ControlsPainterTest, TheWindowsCustomisingSetDiffersFromTheVisualUserObjectsAsDocumented) {
    std::vector<WORD> window(kToolbarSetMaxIds), userObject(kToolbarSetMaxIds);
    Open(QXWS_PAINTER_WINDOW);
    SendMessageA(window_, QXWS_REQ_TOOLBAR_SET, 16, reinterpret_cast<LPARAM>(window.data()));
    Close();
    Open(QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_VISUAL);
    SendMessageA(window_, QXWS_REQ_TOOLBAR_SET, 16, reinterpret_cast<LPARAM>(userObject.data()));
    Close();
    auto at = [](const std::vector<WORD>& ids, WORD id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    EXPECT_EQ(window[1], 1438);
    EXPECT_EQ(userObject[1], 2310);
    EXPECT_EQ(userObject[at(userObject, 1426) + 1], kToolbarSeparator);
    EXPECT_EQ(window[at(window, 1426) + 1], 1470);
    EXPECT_EQ(window[at(window, 1468) + 1], 1814);
    EXPECT_EQ(at(userObject, 1814), static_cast<long>(userObject.size()));
}

TEST_F(ControlsPainterTest, SetEighteenMapsMenuCommandsToToolbarCommands) {
    Open(QXWS_PAINTER_MENU);
    const struct {
        LPARAM menuCommand;
        LRESULT toolbarCommand;
    } kCases[] = {{40009, 1262}, {40007, 1266}, {40318, 1546}, {40026, 1452}, {1234, 0}};
    for (const auto& c : kCases)
        EXPECT_EQ(SendMessageA(window_, QXWS_REQ_TOOLBAR_SET, kToolbarSetCommandMap, c.menuCommand), c.toolbarCommand)
            << c.menuCommand;
    Close();
}

}  // namespace
