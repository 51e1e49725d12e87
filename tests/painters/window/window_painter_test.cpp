#include "painters/window/window_painter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/painter/command_ids.h"
#include "platform/qxlib/library_dialogs.h"
#include "tests/painters/window/window_painter_fixture.h"

namespace {

using qxtest::StrictResponder;

class WindowPainterOpen : public qxtest::WindowPainterTest {};

TEST_F(WindowPainterOpen, AMissingLibraryIsReportedAndLeavesNothing) {
    StrictResponder responder;
    const std::string missing = (directory / "gone.qxl").string();
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(OpenPainter(0, "w_main", missing.c_str()), nullptr);
    ASSERT_FALSE(qxwin::ShownModals().empty());
    EXPECT_EQ(qxwin::ShownModals().back().caption, "Library Does Not Exist");
    EXPECT_EQ(LastModalText(), "Library " + missing + " does not exist.");
    EXPECT_EQ(GetWindow(Context()->MdiClient, GW_CHILD), nullptr);
    ExpectNothingLeft();
}

TEST_F(WindowPainterOpen, ANewWindowIsUntitledAndUnmodified) {
    StrictResponder responder;
    HWND frame = OpenPainter(1);
    ASSERT_NE(frame, nullptr);
    CQXWS_WindowPainter* painter = PainterOf(frame);
    ASSERT_NE(painter->PaintedObject, nullptr);
    EXPECT_EQ(painter->PaintedObject->Name, std::string());
    EXPECT_EQ(painter->Modified, 0u);
    EXPECT_EQ(painter->PendingRequest, nullptr);
    EXPECT_EQ(Caption(frame), "(Untitled) - Window");
    SendMessageA(frame, WM_CLOSE, 0, 0);
    qxwin::Pump();
    ExpectNothingLeft();
}

// Other modes open nothing and leave the painter as it is.
TEST_F(WindowPainterOpen, AnUnknownModeLeavesAnEmptyPainterOpen) {
    StrictResponder responder;
    HWND frame = OpenPainter(3);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_EQ(PainterOf(frame)->PaintedObject, nullptr);
    SendMessageA(frame, WM_CLOSE, 0, 0);
    qxwin::Pump();
    ExpectNothingLeft();
}

TEST_F(WindowPainterOpen, ASavedWindowOpensAgainByName) {
    StrictResponder responder;
    HWND frame = OpenPainter(1);
    ASSERT_NE(frame, nullptr);
    AnswerSaveAs(responder, "w_main");
    Command(frame, QXWS_CMD_SAVE_WINDOW);
    EXPECT_EQ(PainterOf(frame)->PaintedObject->Name, std::string("w_main"));
    EXPECT_EQ(PainterOf(frame)->Modified, 0u);
    Command(frame, QXWS_CMD_CLOSE);
    EXPECT_FALSE(IsWindow(frame));

    HWND again = OpenPainter(0, "w_main");
    ASSERT_NE(again, nullptr);
    CQXWS_WindowPainter* painter = PainterOf(again);
    ASSERT_NE(painter->PaintedObject, nullptr);
    EXPECT_EQ(painter->PaintedObject->Name, std::string("w_main"));
    EXPECT_EQ(painter->Modified, 0u);
    Command(again, QXWS_CMD_CLOSE);
    ExpectNothingLeft();
}

}  // namespace

namespace {

// The host's File > New Window goes to the active window painter, which replaces its window.
TEST_F(WindowPainterOpen, TheHostsNewWindowCommandGoesToTheActiveWindowPainter) {
    StrictResponder responder;
    HWND frame = OpenPainter(1);
    ASSERT_NE(frame, nullptr);
    std::strcpy(PainterOf(frame)->PaintedObject->Name, "w_marked");  // what the new window does not have
    SendMessageA(Context()->FrameWindow, WM_COMMAND, qxhost::kCommandNewWindow, 0);
    qxwin::Pump();
    ASSERT_NE(PainterOf(frame)->PaintedObject, nullptr);
    EXPECT_EQ(PainterOf(frame)->PaintedObject->Name, std::string());
    EXPECT_EQ(GetWindow(frame, GW_HWNDNEXT), nullptr);  // no second painter frame
    SendMessageA(frame, WM_CLOSE, 0, 0);
    qxwin::Pump();
    ExpectNothingLeft();
}

}  // namespace
