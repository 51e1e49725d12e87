#include "painters/window/window_layout_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/controls/controls_painter.h"
#include "framework/module/module_startup.h"
#include "framework/painter/command_ids.h"
#include "painters/form/form_record.h"
#include "platform/qxrse/rowsheet_testing.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/type_codes.h"
#include "surface/control_records.h"
#include "surface/objects/visual_object.h"
#include "platform/qxsys/qxsys.h"
#include "surface/paint_surface.h"
#include "tests/painters/window/window_painter_fixture.h"

namespace {

// The layout view of a new window in a window painter.
class WindowLayoutViewTest : public qxtest::WindowPainterTest {
protected:
    void SetUp() override {
        frame_ = OpenPainter(1);
        ASSERT_NE(frame_, nullptr);
        painter_ = PainterOf(frame_);
        ASSERT_NE(painter_->SurfaceHost, nullptr);
        ASSERT_NE(painter_->SurfaceWindow, nullptr);
        view_ = dynamic_cast<CQXWS_WindowLayoutView*>(CQX_Wnd::FromWindow(painter_->SurfaceHost));
        ASSERT_NE(view_, nullptr);
        GetWindowRect(painter_->SurfaceWindow, &surface_);
    }
    // Closed as after the user said no to saving: the tests' changes are thrown away.
    void CloseFrame() {
        if (IsWindow(frame_)) SendMessageA(frame_, WM_CLOSE, 1, 0);
        qxwin::Pump();
    }
    void TearDown() override { CloseFrame(); }
    static bool ClassExists() {
        WNDCLASSA info{};
        return GetClassInfoA(g_qxwsProcess.workspaceInstance, kWindowLayoutViewClass, &info) != 0;
    }
    HCURSOR SurfaceCursor() const {
        return reinterpret_cast<HCURSOR>(GetClassLongPtrA(painter_->SurfaceWindow, GCLP_HCURSOR));
    }
    LRESULT HitTest(int x, int y) {
        return SendMessageA(painter_->SurfaceHost, WM_NCHITTEST, 0, MAKELPARAM(x, y));
    }

    qxtest::StrictResponder responder_;
    HWND frame_ = nullptr;
    CQXWS_WindowPainter* painter_ = nullptr;
    CQXWS_WindowLayoutView* view_ = nullptr;
    RECT surface_{};
};

// A window's surface shows its client area, placed by the painter font's character size.
TEST_F(WindowLayoutViewTest, AWindowsSurfaceHasItsClientSizeAtTheFontsPlace) {
    LONG height = 0;
    LONG width = 0;
    QXWS_GetMainObjectSize(painter_->PaintedObject, &height, &width);
    EXPECT_EQ(surface_.right - surface_.left, width);
    EXPECT_EQ(surface_.bottom - surface_.top, height);
    TEXTMETRICA metrics{};
    HDC dc = GetDC(painter_->Window());
    HGDIOBJ previous = SelectObject(dc, painter_->PainterFont);
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(painter_->Window(), dc);
    const POINT origin = qxwin::ScreenPoint(painter_->SurfaceHost, 0, 0);
    EXPECT_EQ(surface_.left - origin.x, metrics.tmAveCharWidth);
    EXPECT_EQ(surface_.top - origin.y, metrics.tmHeight / 2);
}

// While the view lives its View command is grayed; the class lives with the views. A view
// that ends inside its window's final message cannot take the class away (its window still
// counts): the next first view finds it, and a last view without a window removes it.
TEST_F(WindowLayoutViewTest, TheLayoutCommandIsGrayedWhileTheViewLivesAndTheClassGoesWithTheLast) {
    HMENU menu = QXSYS_GetPainterMenu(Context(), painter_->Window());
    EXPECT_NE(GetMenuState(menu, QXWS_CMD_VIEW_LAYOUT, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_TRUE(ClassExists());
    EXPECT_EQ(CQXWS_WindowLayoutView::LiveCount(), 1);
    CloseFrame();
    EXPECT_EQ(CQXWS_WindowLayoutView::LiveCount(), 0);

    HWND other = OpenPainter(1);
    ASSERT_NE(other, nullptr);
    IQXWS_ServiceContainer* bare = nullptr;  // a container without a painter
    ASSERT_EQ(QXVM_NewServiceContainer(nullptr, &bare), S_OK);
    auto* windowless = new CQXWS_WindowLayoutView(bare, nullptr);
    EXPECT_EQ(CQXWS_WindowLayoutView::LiveCount(), 2);
    SendMessageA(other, WM_CLOSE, 0, 0);
    qxwin::Pump();
    EXPECT_TRUE(ClassExists());
    windowless->Release();
    bare->Release();
    EXPECT_EQ(CQXWS_WindowLayoutView::LiveCount(), 0);
    EXPECT_FALSE(ClassExists());
}

TEST_F(WindowLayoutViewTest, TheSurfaceEdgesShowTheSizingCursorsWithinTwoPixels) {
    struct Case {
        const char* where;
        int x, y;
        LPCSTR cursor;  // null: not on an edge
    } cases[] = {
        {"right edge", surface_.right + 2, surface_.top + 5, IDC_SIZEWE},
        {"bottom edge", surface_.left + 5, surface_.bottom - 2, IDC_SIZENS},
        {"bottom right corner", surface_.right, surface_.bottom, IDC_SIZENWSE},
        {"three pixels right", surface_.right + 3, surface_.top + 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        LRESULT hit = HitTest(c.x, c.y);
        if (c.cursor != nullptr) {
            EXPECT_EQ(hit, HTCLIENT);
            EXPECT_EQ(SurfaceCursor(), LoadCursorA(nullptr, c.cursor));
        } else {
            EXPECT_EQ(SurfaceCursor(), LoadCursorA(nullptr, IDC_CROSS));
        }
    }
}

TEST_F(WindowLayoutViewTest, NoSizingCursorInTabOrderModeOrWhileTheMouseIsCaptured) {
    HitTest(surface_.left + 5, surface_.top + 5);  // the cross
    painter_->TabOrderMode = 1;
    HitTest(surface_.right, surface_.top + 5);
    EXPECT_EQ(SurfaceCursor(), LoadCursorA(nullptr, IDC_CROSS));
    painter_->TabOrderMode = 0;
    SetCapture(painter_->SurfaceHost);
    HitTest(surface_.right, surface_.top + 5);
    EXPECT_EQ(SurfaceCursor(), LoadCursorA(nullptr, IDC_CROSS));
    ReleaseCapture();
}

// A standard visual user object or a tab whose first control is a datastore shows no sizing
// cursor; with any other first control, or for any other kind, the edges show them.
TEST_F(WindowLayoutViewTest, TheEdgesHaveNoSizingCursorBesideAFirstDatastore) {
    Command(frame_, QXWS_CMD_TOOL_COMMANDBUTTON);
    qxwin::Click(qxwin::MouseButton::Left, qxwin::ScreenPoint(painter_->SurfaceWindow, 30, 30));
    qxwin::Pump();
    auto* first = static_cast<CQXWS_Object*>(painter_->ControlList->first->item);
    ASSERT_NE(first, painter_->PaintedObject);
    const WORD placedType = first->TypeCode;
    const DWORD windowFlags = painter_->PaintedObject->FrameFlags;
    const struct {
        const char* painted;
        DWORD frameFlags;
        WORD firstType;
        bool sizing;
    } cases[] = {
        {"a standard visual user object beside a datastore", QXWS_FRAME_STANDARD_VISUAL, QXVM_CLASS_DATASTORE, false},
        {"a tab beside a datastore", QXWS_FRAME_TAB, QXVM_CLASS_DATASTORE, false},
        {"a standard visual user object beside a tab", QXWS_FRAME_STANDARD_VISUAL, QXVM_CLASS_TAB, true},
        {"a window beside a datastore", windowFlags, QXVM_CLASS_DATASTORE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.painted);
        painter_->PaintedObject->FrameFlags = c.frameFlags;
        first->TypeCode = c.firstType;
        HitTest(surface_.left + 5, surface_.top + 5);  // the cross
        HitTest(surface_.right, surface_.top + 5);
        EXPECT_EQ(SurfaceCursor(), LoadCursorA(nullptr, c.sizing ? IDC_SIZEWE : IDC_CROSS));
    }
    first->TypeCode = placedType;
    painter_->PaintedObject->FrameFlags = windowFlags;
}

// A drag the view would take has no effect outside the surface; over it the base decides.
TEST_F(WindowLayoutViewTest, ADragOutsideTheSurfaceHasNoEffect) {
    view_->dropState = QXWS_DROP_USER_OBJECT;
    int data = 0;
    DWORD effect = 0x77;
    EXPECT_EQ(view_->DragOver(QXWS_DRAG_ENVIRONMENT_ENTRY, &data, 0, surface_.right + 10, surface_.top + 5,
                              QXDEV_DROPEFFECT_COPY, &effect),
              S_OK);
    EXPECT_EQ(effect, QXDEV_DROPEFFECT_NONE);
    EXPECT_EQ(view_->DragOver(QXWS_DRAG_ENVIRONMENT_ENTRY, &data, 0, surface_.left + 5, surface_.top + 5,
                              QXDEV_DROPEFFECT_COPY, &effect),
              S_OK);
    EXPECT_EQ(effect, QXDEV_DROPEFFECT_COPY);
    view_->dropState = QXWS_DROP_NOTHING;
}

TEST_F(WindowLayoutViewTest, TheViewAnswersItsCodeInAnyCase) {
    for (const char* code : {"WSL", "wsl"}) {
        BOOL found = FALSE;
        painter_->bus->Broadcast(nullptr, QXWSN_FINDVIEW, reinterpret_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&found));
        EXPECT_TRUE(found) << code;
    }
}

// A non-visual object's surface takes a part of the screen: 13/24 of its width, 11/24 of its
// height.
TEST_F(WindowLayoutViewTest, ANonVisualObjectsSurfaceIsAPartOfTheScreen) {
    qxvm::ClassBuilder nonVisual(Context()->ClassTable, library_.c_str(), "n_main", QXVM_CLASS_NONVISUALOBJECT);
    ASSERT_TRUE(QXWS_IsNonVisualClass(Context(), nonVisual.Main()));
    const TypeId windowClass = painter_->PaintedObject->ClassId;
    painter_->PaintedObject->ClassId = nonVisual.Main();
    auto* view = new CQXWS_WindowLayoutView(painter_->serviceContainer.Get(), nullptr);
    ASSERT_EQ(view->Create(painter_->Window()), S_OK);
    painter_->PaintedObject->ClassId = windowClass;
    RECT surface{};
    GetWindowRect(painter_->SurfaceWindow, &surface);
    EXPECT_EQ(surface.right - surface.left, GetSystemMetrics(SM_CXSCREEN) * 13 / 24);
    EXPECT_EQ(surface.bottom - surface.top, GetSystemMetrics(SM_CYSCREEN) * 11 / 24);
    DestroyWindow(painter_->SurfaceHost);
    view->Release();
}

// When the view goes, each rowsheet control's current syntax is kept in its form record (an
// older kept one replaced), a rowsheet without one keeps none, and other controls keep nothing.
TEST_F(WindowLayoutViewTest, TheRowsheetsSyntaxIsKeptWhenTheViewGoes) {
    for (int x : {30, 120, 210}) {
        Command(frame_, QXWS_CMD_TOOL_COMMANDBUTTON);
        qxwin::Click(qxwin::MouseButton::Left, qxwin::ScreenPoint(painter_->SurfaceWindow, x, 30));
        qxwin::Pump();
    }
    std::vector<CQXWS_Object*> controls;
    for (QXVM_ListNode* node = painter_->ControlList->first; node != nullptr; node = node->next)
        if (static_cast<CQXWS_Object*>(node->item) != painter_->PaintedObject) controls.push_back(static_cast<CQXWS_Object*>(node->item));
    ASSERT_EQ(controls.size(), 3u);
    struct Case {
        const char* name;
        bool rowsheet;
        const char* syntax;  // what the engine holds for its window; null: none
        const char* kept;    // what its record keeps afterwards; null: nothing
    };
    const Case cases[] = {
        {"a rowsheet with a syntax", true, "release 9;\ttable(column=(name=a))",
         "release 1;\r\nrowsheet()\r\ntable(column=(name=a))\r\nheader(height=16 color=\"16777215\")\r\n"
         "detail(height=20 color=\"16777215\")\r\nsummary(height=0 color=\"16777215\")\r\n"
         "footer(height=0 color=\"16777215\")\r\n"},
        {"a rowsheet without one", true, nullptr, nullptr},
        {"a plain control", false, "release 9;", nullptr},
    };
    FormRecord records[3] = {};
    qxrse::Reset();
    for (size_t i = 0; i < controls.size(); ++i) {
        records[i].keptSyntax = QXVM_HeapStrDup(painter_->Heap, "an older syntax", 0);
        if (cases[i].rowsheet) controls[i]->AttributeFlags |= QXWS_ATTR_FORM_ROWSHEET;
        controls[i]->SetFormRecord(&records[i]);
        if (cases[i].syntax != nullptr) qxrse::SetSyntax(controls[i]->Definition->Window, cases[i].syntax);
    }
    DestroyWindow(painter_->SurfaceHost);
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const char* expected = cases[i].rowsheet ? cases[i].kept : "an older syntax";
        if (expected == nullptr) {
            EXPECT_EQ(records[i].keptSyntax, nullptr);
        } else {
            ASSERT_NE(records[i].keptSyntax, nullptr);
            EXPECT_STREQ(records[i].keptSyntax, expected);
        }
        if (records[i].keptSyntax != nullptr) QXVM_HeapFree(painter_->Heap, records[i].keptSyntax);
        controls[i]->AttributeFlags &= ~QXWS_ATTR_FORM_ROWSHEET;
        controls[i]->SetFormRecord(nullptr);
    }
    qxrse::Reset();
}

}  // namespace
