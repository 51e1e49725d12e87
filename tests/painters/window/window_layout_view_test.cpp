#include "painters/window/window_layout_view.h"

#include <gtest/gtest.h>

#include "framework/controls/controls_painter.h"
#include "framework/module/module_startup.h"
#include "framework/painter/command_ids.h"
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
    void CloseFrame() {
        if (IsWindow(frame_)) SendMessageA(frame_, WM_CLOSE, 0, 0);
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

}  // namespace
