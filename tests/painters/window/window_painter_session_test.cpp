// A person's session with the window painter, through the host's frames and input: a new
// window, a button placed on its surface, saved, closed and opened again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/module/com_helpers.h"
#include "framework/painter/command_ids.h"
#include "framework/types/name_atoms.h"
#include "platform/qxvm/type_codes.h"
#include "tests/painters/window/window_painter_fixture.h"
#include "tests/support/memory_canvas.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/printed_output.h"

namespace {

class WindowPainterSession : public qxtest::WindowPainterTest {
protected:
    static int Buttons(CQXWS_WindowPainter* painter) {
        int count = 0;
        for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next)
            count += static_cast<CQXWS_Object*>(node->item)->TypeCode == QXVM_CLASS_COMMANDBUTTON;
        return count;
    }
    static void PlaceButton(HWND frame) {
        CQXWS_WindowPainter* painter = PainterOf(frame);
        ASSERT_NE(painter->SurfaceWindow, nullptr);
        Command(frame, QXWS_CMD_TOOL_COMMANDBUTTON);
        qxwin::Click(qxwin::MouseButton::Left, qxwin::ScreenPoint(painter->SurfaceWindow, 40, 30));
        qxwin::Pump();
    }
    static CQXWS_Object* FirstOfType(CQXWS_WindowPainter* painter, WORD type) {
        for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next)
            if (static_cast<CQXWS_Object*>(node->item)->TypeCode == type) return static_cast<CQXWS_Object*>(node->item);
        return nullptr;
    }
    // The surface draws the button's item (as the button asks it to) with the picture three
    // pixels inside the button's edges: it gives the run-time's picture object the button's size
    // less its frame first.
    static void ExpectPictureInsideTheFrame(CQXWS_Object* button, COLORREF colour) {
        ASSERT_NE(button, nullptr);
        const ControlDefinition& definition = *button->Definition;
        const QXVM_Picture* picture = qxvm::PictureOf(definition);
        ASSERT_NE(picture, nullptr);
        const LONG width = definition.Width, height = definition.Height;
        qxtest::MemoryCanvas canvas(width, height);
        DRAWITEMSTRUCT item{ODT_BUTTON, 0, 0, ODA_DRAWENTIRE, 0, definition.Window, canvas.dc(), {0, 0, width, height}, 0};
        SendMessageA(GetParent(definition.Window), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(picture->DrawWidth, width - 6);
        EXPECT_EQ(picture->DrawHeight, height - 6);
        const qxwin::Image shown = canvas.pixels();
        EXPECT_EQ(shown.At(3, 3), colour);
        EXPECT_EQ(shown.At(width - 4, height - 4), colour);
        EXPECT_NE(shown.At(2, 2), colour);
        EXPECT_NE(shown.At(width - 3, height - 3), colour);
    }
    static void PressCtrl(UINT key) {
        qxwin::KeyDown(VK_CONTROL);
        qxwin::PressKey(key);
        qxwin::KeyUp(VK_CONTROL);
        qxwin::Pump();
    }
};

TEST_F(WindowPainterSession, APlacedButtonIsSavedAndComesBackWithTheWindow) {
    qxtest::StrictResponder responder;
    HWND frame = OpenPainter(1);
    ASSERT_NE(frame, nullptr);
    PlaceButton(frame);
    ASSERT_EQ(Buttons(PainterOf(frame)), 1);
    EXPECT_EQ(PainterOf(frame)->Modified, 1u);

    AnswerSaveAs(responder, "w_main");
    Command(frame, QXWS_CMD_SAVE_WINDOW);
    EXPECT_EQ(PainterOf(frame)->Modified, 0u);
    Command(frame, QXWS_CMD_CLOSE);
    ASSERT_FALSE(IsWindow(frame));

    HWND again = OpenPainter(0, "w_main");
    ASSERT_NE(again, nullptr);
    CQXWS_WindowPainter* painter = PainterOf(again);
    ASSERT_NE(painter->PaintedObject, nullptr);
    EXPECT_EQ(painter->PaintedObject->Name(), std::string("w_main"));
    EXPECT_EQ(Buttons(painter), 1);
    EXPECT_EQ(painter->Modified, 0u);

    // Ctrl+Z, through the host's loop and the painter's keys, takes a newly placed button away.
    PlaceButton(again);
    ASSERT_EQ(Buttons(painter), 2);
    PressCtrl('Z');
    EXPECT_EQ(Buttons(painter), 1);

    if (painter->Modified != 0) responder.AnswerMessageBox(IDNO);
    Command(again, QXWS_CMD_CLOSE);
    EXPECT_FALSE(IsWindow(again));
    ExpectNothingLeft();
}

TEST_F(WindowPainterSession, APictureButtonsPictureIsDrawnInsideItsFrameAndComesBack) {
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    const std::string file = (directory / "blue.png").string();
    qxtest::WriteFile(file, qxtest::PngBytes(8, 8, kBlue));
    qxtest::StrictResponder responder;
    HWND frame = OpenPainter(1);
    ASSERT_NE(frame, nullptr);
    Command(frame, QXWS_CMD_TOOL_PICTUREBUTTON);
    qxwin::Click(qxwin::MouseButton::Left, qxwin::ScreenPoint(PainterOf(frame)->SurfaceWindow, 40, 30));
    qxwin::Pump();
    CQXWS_Object* placed = FirstOfType(PainterOf(frame), QXVM_CLASS_PICTUREBUTTON);
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(placed->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::OriginalSize), FALSE), S_OK);  // keeps its size
    ASSERT_EQ(placed->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::PictureName), QX_MakeString(file).Get()), S_OK);
    ExpectPictureInsideTheFrame(placed, kBlue);
    AnswerSaveAs(responder, "w_pictures");
    Command(frame, QXWS_CMD_SAVE_WINDOW);
    Command(frame, QXWS_CMD_CLOSE);
    ASSERT_FALSE(IsWindow(frame));

    HWND again = OpenPainter(0, "w_pictures");
    ASSERT_NE(again, nullptr);
    ExpectPictureInsideTheFrame(FirstOfType(PainterOf(again), QXVM_CLASS_PICTUREBUTTON), kBlue);
    Command(again, QXWS_CMD_CLOSE);
    EXPECT_FALSE(IsWindow(again));
    ExpectNothingLeft();
}

// Closing a changed window asks first: Cancel keeps the painter, and the prompt names the
// library on a line of its own and the window in parentheses.
TEST_F(WindowPainterSession, ClosingAChangedWindowAsksAndCancelKeepsIt) {
    qxtest::StrictResponder responder;
    HWND frame = OpenPainter(1);
    ASSERT_NE(frame, nullptr);
    AnswerSaveAs(responder, "w_main");
    Command(frame, QXWS_CMD_SAVE_WINDOW);
    PlaceButton(frame);

    responder.AnswerMessageBox(IDCANCEL);
    Command(frame, QXWS_CMD_CLOSE);
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_EQ(LastModalText(), Prompt("w_main"));
    EXPECT_EQ(qxwin::ShownModals().back().caption, "Window");
    // The frame's own close (its caption button) asks the same question.
    const size_t shown = qxwin::ShownModals().size();
    responder.AnswerMessageBox(IDCANCEL);
    SendMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(frame));
    ASSERT_EQ(qxwin::ShownModals().size(), shown + 1);
    EXPECT_EQ(LastModalText(), Prompt("w_main"));

    struct Case {
        int button;
        LRESULT answer;
    } cases[] = {{IDCANCEL, 0}, {IDNO, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        responder.AnswerMessageBox(c.button);
        ContextRecord* stored = nullptr;
        EXPECT_EQ(SendMessageA(PainterWindow(frame), QXWS_HOST_QUERY_CLOSE, 0, reinterpret_cast<LPARAM>(&stored)),
                  c.answer);
        EXPECT_EQ(stored, Context());
    }
    for (UINT request : {QXWS_HOST_QUERY_3C, QXWS_HOST_QUERY_3D})
        EXPECT_EQ(SendMessageA(PainterWindow(frame), request, 0, 0), 1);

    responder.AnswerMessageBox(IDNO);
    Command(frame, QXWS_CMD_CLOSE);
    EXPECT_FALSE(IsWindow(frame));
    ExpectNothingLeft();
}

// Printing a changed window: No prints nothing, Yes saves first and then prints (one page: the
// window report itself prints nothing yet) without a box.
TEST_F(WindowPainterSession, PrintingAChangedWindowSavesFirstOnlyWhenAsked) {
    qxtest::StrictResponder responder;
    qxtest::PrintingScope printing;
    HWND frame = OpenPainter(1);
    ASSERT_NE(frame, nullptr);
    AnswerSaveAs(responder, "w_main");
    Command(frame, QXWS_CMD_SAVE_WINDOW);
    PlaceButton(frame);

    responder.AnswerMessageBox(IDNO);
    qxwin::ClearShownModals();
    Command(frame, QXWS_CMD_PRINT_WINDOW);
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_EQ(PainterOf(frame)->Modified, 1u);
    EXPECT_EQ(qxvm::LastPrintRecord(), nullptr);

    responder.AnswerMessageBox(IDYES);
    Command(frame, QXWS_CMD_PRINT_WINDOW);
    EXPECT_EQ(PainterOf(frame)->Modified, 0u);
    EXPECT_EQ(qxwin::ShownModals().size(), 2u);  // the save prompt only
    ASSERT_NE(qxvm::LastPrintRecord(), nullptr);
    EXPECT_TRUE(qxvm::LastPrintRecord()->closed);
    EXPECT_EQ(qxvm::LastPrintRecord()->pages.size(), 1u);

    Command(frame, QXWS_CMD_CLOSE);
    ExpectNothingLeft();
}

}  // namespace

namespace {

// Preview saves a changed window silently under its class name, gives the painter its names
// back, and has the run-time run the window (which says it cannot); the host frame comes back.
TEST_F(WindowPainterSession, PreviewSavesUnderTheClassNameAndRestoresTheNames) {
    qxtest::StrictResponder responder;
    HWND frame = OpenPainter(1);
    ASSERT_NE(frame, nullptr);
    PlaceButton(frame);
    CQXWS_WindowPainter* painter = PainterOf(frame);
    const std::string className = QXVM_GetClassName(Context()->ClassTable, painter->PaintedObject->ClassId);
    ASSERT_FALSE(className.empty());
    const std::string entryName = painter->PaintedObject->Texts().GroupName;

    responder.AnswerMessageBox(IDOK);  // the run-time cannot run windows
    Command(frame, QXWS_CMD_PREVIEW);
    EXPECT_EQ(painter->PaintedObject->Name(), std::string());
    EXPECT_EQ(painter->PaintedObject->Texts().GroupName, entryName);
    EXPECT_EQ(LastModalText(), "Windows cannot be run here: this system has no script interpreter.");
    EXPECT_FALSE(IsIconic(Context()->FrameWindow));
    EXPECT_EQ(responder.Pending(), 0u);

    responder.AnswerMessageBox(IDNO);
    Command(frame, QXWS_CMD_CLOSE);
    ExpectNothingLeft();
}

// The host's Exit asks each changed painter once, the active one first: Cancel keeps that
// painter, the others and the host; No to each closes every painter without a second question,
// then the host's frame, and leaves nothing behind.
TEST_F(WindowPainterSession, ExitAsksEachChangedPainterOnceThenClosesThem) {
    qxtest::StrictResponder responder;
    HWND window = OpenPainter(1);
    ASSERT_NE(window, nullptr);
    PlaceButton(window);
    PainterRequest* request = qxhost::NewPainterRequest(Context(), "", library_.c_str(), 1, 1004);
    HWND menu = QXWS_Create(0, QXWS_KIND_MENU, 0, request, Context());
    qxwin::Pump();
    ASSERT_NE(menu, nullptr);
    SendMessageA(PainterWindow(menu), WM_COMMAND, QXWS_CMD_MARK_MENU_MODIFIED, 0);
    HWND hostFrame = Context()->FrameWindow;
    auto exit = [&] {
        const size_t before = qxwin::ShownModals().size();
        SendMessageA(hostFrame, WM_COMMAND, qxhost::kCommandExit, 0);
        qxwin::Pump();
        std::vector<std::string> asked;
        for (size_t i = before; i < qxwin::ShownModals().size(); ++i) asked.push_back(qxwin::ShownModals()[i].caption);
        return asked;
    };

    responder.AnswerMessageBox(IDCANCEL);
    EXPECT_EQ(exit(), std::vector<std::string>{"Menu"});
    EXPECT_TRUE(IsWindow(menu));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindow(hostFrame));

    responder.AnswerMessageBox(IDNO);
    responder.AnswerMessageBox(IDNO);
    EXPECT_EQ(exit(), (std::vector<std::string>{"Menu", "Window"}));
    EXPECT_FALSE(IsWindow(menu));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(hostFrame));
    ExpectNothingLeft();
}

}  // namespace
