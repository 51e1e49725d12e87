#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "framework/module/invalidate_arguments.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxvm/display_units.h"
#include "platform/win32/graphics_testing.h"
#include "surface/objects/rowsheet_control_object.h"

#include <string>

namespace {

using namespace qxtest;

class RowSheetControlObjectTest : public ControlClassTest {
protected:
    static CQXWS_RowSheetControlObject* AsRowsheet(CQXWS_Object* object) { return static_cast<CQXWS_RowSheetControlObject*>(object); }
    // The detail bands the window draws: the first row and the sample rows (the window and its
    // parent made tall enough to show them all: what is drawn out of view is not recorded).
    static int DrawnDetailBands(HWND window) {
        for (HWND ancestor = GetParent(window); ancestor != nullptr; ancestor = GetParent(ancestor)) {
            RECT place{};
            GetWindowRect(ancestor, &place);
            MapWindowPoints(nullptr, GetParent(ancestor), reinterpret_cast<POINT*>(&place), 2);
            MoveWindow(ancestor, place.left, place.top, 4000, 4000, FALSE);
        }
        MoveWindow(window, 0, 0, 300, 3900, FALSE);
        InvalidateRect(window, kWholeClientArea, kEraseBackground);
        const size_t mark = qxwin::MarkWindowDrawing(window);
        SendMessageA(window, WM_PAINT, 0, 0);
        int count = 0;
        for (const qxwin::DrawOp* op : qxwin::WindowDisplayList(window)->Since(mark))
            count += op->kind == qxwin::DrawKind::Text && op->Text() == "detail";
        return count;
    }
};

TEST_F(RowSheetControlObjectTest, ANewRowsheetIs150By100PixelsWithLiveScroll) {
    CQXWS_Object* rowsheet = Make(QXVM_CLASS_ROWSHEET, TRUE);
    ASSERT_NE(rowsheet, nullptr);
    EXPECT_EQ(rowsheet->Definition->Width, 150);
    EXPECT_EQ(rowsheet->Definition->Height, 100);
    EXPECT_NE(rowsheet->BindingFlags & 0x400, 0u);
    ASSERT_NE(AsRowsheet(rowsheet)->Record(), nullptr);
    EXPECT_STREQ(AsRowsheet(rowsheet)->Record()->Icon, "");
}

// Two sample rows on a window, fifteen in a form painter.
TEST_F(RowSheetControlObjectTest, SampleRowsByPainter) {
    const struct {
        UINT kind;
        int details;
    } kCases[] = {{QXWS_PAINTER_WINDOW, 3}, {QXWS_PAINTER_FORM, 16}};
    for (const auto& c : kCases) {
        painter->PainterKind = c.kind;
        CQXWS_Object* rowsheet = Make(QXVM_CLASS_ROWSHEET, TRUE);  // a placed one has a size to draw in
        ASSERT_EQ(rowsheet->CreateControlWindow(Parent()), S_OK);
        EXPECT_EQ(DrawnDetailBands(rowsheet->Definition->Window), c.details) << c.kind;
        rowsheet->DestroyControlWindow();
    }
    painter->PainterKind = QXWS_PAINTER_WINDOW;
}

// Another DataObject makes the engine window anew in the old one's place among its siblings and
// resets the Icon; the same name again (in any case) makes nothing.
TEST_F(RowSheetControlObjectTest, ADataObjectChangeRemakesTheWindowInItsPlace) {
    CQXWS_Object* before = Live(QXVM_CLASS_COMMANDBUTTON);
    CQXWS_Object* rowsheet = Live(QXVM_CLASS_ROWSHEET);
    CQXWS_Object* after = Live(QXVM_CLASS_COMMANDBUTTON);
    ASSERT_TRUE(before && rowsheet && after);
    SetWindowPos(rowsheet->Definition->Window, before->Definition->Window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    const HWND previous = GetWindow(rowsheet->Definition->Window, GW_HWNDPREV);
    const HWND old = rowsheet->Definition->Window;
    ASSERT_EQ(rowsheet->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Icon), QX_MakeString("Custom!").Get()), S_OK);
    ASSERT_EQ(rowsheet->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::DataObject), QX_MakeString("d_orders").Get()), S_OK);
    const HWND made = rowsheet->Definition->Window;
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, old);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_EQ(GetWindow(made, GW_HWNDPREV), previous);
    EXPECT_STREQ(AsRowsheet(rowsheet)->Record()->DataObject, "d_orders");
    EXPECT_STREQ(AsRowsheet(rowsheet)->Record()->Icon, "");
    EXPECT_EQ(painter->ReloadDataObject, nullptr);
    EXPECT_EQ(rowsheet->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::DataObject), QX_MakeString("D_ORDERS").Get()), S_OK);
    EXPECT_EQ(rowsheet->Definition->Window, made);
}

TEST_F(RowSheetControlObjectTest, TheTitleReachesTheWindowAtOnce) {
    CQXWS_Object* rowsheet = Live(QXVM_CLASS_ROWSHEET);
    ASSERT_EQ(rowsheet->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Title), QX_MakeString("Orders").Get()), S_OK);
    char text[32] = {};
    GetWindowTextA(rowsheet->Definition->Window, text, sizeof text);
    EXPECT_STREQ(text, "Orders");
}

}  // namespace
