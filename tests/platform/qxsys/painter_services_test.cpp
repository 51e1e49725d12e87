/*
 * Drives the painter side of the QXSYS calls in a headless host: which accelerator table gets a
 * key, which frame's status panes are shown, and how modified marks, locations, fonts and compile
 * messages are kept. The fixture registers accelerator tables under a made-up module handle and
 * opens painter windows whose procedure records incoming commands in one static vector. Tests that
 * press keys pump the queue before they read that vector. Activation is asked for on a painter's
 * parent frame, while most other calls take the painter window itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/headless.h"
#include "platform/win32/resource_registry.h"
#include "tests/support/host_fixture.h"

namespace {

// The handle only serves as a key: registering, opening painters and loading the host table must
// all pass this same value.
HINSTANCE PainterModule() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x6200)); }

// The two commands differ so that the recorded number tells which table translated Escape. Both
// fit in 16 bits, so the WORD casts and LOWORD lose nothing.
constexpr UINT kPainterCommand = 40041;
constexpr UINT kHostCommand = 57601;
// Escape stands in this table and in the host's, which is what makes their order visible. The Ctrl
// entries share the same command, so tests count commands rather than tell these keys apart.
constexpr ACCEL kPainterKeys[] = {{FVIRTKEY, VK_ESCAPE, static_cast<WORD>(kPainterCommand)},
                                   {FVIRTKEY | FCONTROL, 'E', static_cast<WORD>(kPainterCommand)},
                                   {FVIRTKEY | FCONTROL, 'Z', static_cast<WORD>(kPainterCommand)}};
constexpr ACCEL kHostKeys[] = {{FVIRTKEY, VK_ESCAPE, static_cast<WORD>(kHostCommand)}};
constexpr qxwin::AcceleratorResource kAccelerators[] = {{6008, kPainterKeys}, {6009, kHostKeys}};
constexpr qxwin::ResourceTables kTables{.accelerators = kAccelerators};

// Painter windows that record the commands they get.
struct Painter {
    static inline std::vector<std::pair<HWND, UINT>> commands;
    // Only the low word is kept, so a child control's notification is recorded too, under the
    // control's ID.
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_COMMAND) commands.emplace_back(window, LOWORD(wParam));
        return 0;
    }
};

class PainterServicesTest : public qxtest::HostTest {
protected:
    // The tables must be registered before a test opens a painter that names one. The vector is
    // static and outlives each fixture object, so it is emptied here.
    PainterServicesTest() {
        qxwin::RegisterResources(PainterModule(), &kTables);
        Painter::commands.clear();
    }
    ~PainterServicesTest() override { qxwin::UnregisterResources(PainterModule()); }

    // Table number 0 stands for a painter without shortcuts. A test that opens a second painter
    // gives it another ID.
    HWND Open(bool withKeys, WORD id = 1037) { return OpenPainter(Painter::Proc, id, withKeys ? 6008 : 0, PainterModule()); }
    // The entries hold the caller's pointers, so both buffers must live until the layout has been
    // handed over. Only pane indexes 0 and 1 exist.
    static StatusPaneLayout Layout(char* first, char* second) {
        StatusPaneLayout layout{};
        layout.messageWidth = 300;
        layout.paneCount = 2;
        layout.panes[0] = StatusPaneEntry{302, 60, first, 0};
        layout.panes[1] = StatusPaneEntry{364, 60, second, 0};
        return layout;
    }
};

TEST_F(PainterServicesTest, KeysGoToTheActivePaintersTableThenTheHosts) {
    HWND withKeys = Open(true);
    HWND plain = Open(false, 1038);  // active now: it has no table
    HACCEL hostTable = LoadAcceleratorsA(PainterModule(), MAKEINTRESOURCEA(6009));
    // The host's table is found through this property of the frame window, so the test puts its
    // own table there.
    SetPropA(Context()->FrameWindow, qxhost::kHostAcceleratorsProperty, hostTable);
    struct Case {
        HWND activate;
        std::vector<std::pair<HWND, UINT>> expected;
    };
    // Without a table of its own the active painter gets the host's command, through the host frame.
    for (const Case& c : {Case{plain, {{plain, kHostCommand}}}, Case{withKeys, {{withKeys, kPainterCommand}}}}) {
        // Emptied for each case, so the comparison below sees the commands of one key press and
        // would notice a second one.
        Painter::commands.clear();
        QXSYS_ActivatePainterWindow(Context(), GetParent(c.activate));
        EXPECT_TRUE(QXSYS_IsPainterActive(c.activate));
        // Activating the frame and placing the focus are separate steps; the key goes to the
        // window with the focus.
        SetFocus(c.activate);
        qxwin::PressKey(VK_ESCAPE);
        qxwin::Pump();
        EXPECT_EQ(Painter::commands, c.expected);
    }
    // Q is in neither table, so the message is left untranslated although the painter's and the
    // host's tables are both in place.
    MSG key{withKeys, WM_KEYDOWN, 'Q', 0, 0, {}};
    EXPECT_FALSE(QXSYS_TranslateAccelerator(&key));
    RemovePropA(Context()->FrameWindow, qxhost::kHostAcceleratorsProperty);
}

// A plain key typed into an edit box is the box's; with Ctrl it is still the painter's shortcut,
// but for the Ctrl+Z that undoes the box's typing.
TEST_F(PainterServicesTest, PlainKeysInAnEditBoxAreNotShortcuts) {
    HWND painter = Open(true);
    // The box has no ID of its own, so its notifications arrive with 0 in the low word and can't
    // be mistaken for the shortcut.
    HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, painter, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
    // The box's own notifications reach the painter too: only the shortcut's command counts.
    auto shortcuts = [] {
        // The count runs from the start of the test, since nothing empties the vector in between:
        // it goes 0, 1, 1, 2 over the steps below.
        return std::count_if(Painter::commands.begin(), Painter::commands.end(),
                             [](const std::pair<HWND, UINT>& command) { return command.second == kPainterCommand; });
    };
    qxwin::PressKey(VK_ESCAPE);
    qxwin::Pump();
    EXPECT_EQ(shortcuts(), 0);
    // Ctrl is released again within each call, so text typed afterwards arrives as plain
    // characters.
    auto pressWithControl = [](UINT key) {
        qxwin::KeyDown(VK_CONTROL);
        qxwin::PressKey(key);
        qxwin::KeyUp(VK_CONTROL);
        qxwin::Pump();
    };
    pressWithControl('E');
    EXPECT_EQ(shortcuts(), 1);
    // Ctrl+Z is the box's while it has typing to undo, and the painter's Undo once it has none.
    qxwin::TypeText("ab");
    pressWithControl('Z');
    // The count stays at 1 and the text is gone: the box took the key and one undo removed both
    // letters.
    EXPECT_EQ(shortcuts(), 1);
    char text[8] = "";
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "");
    // An edit control can undo its last undo, so after the step above it still has something to
    // take back. Emptying the buffer makes the next Ctrl+Z fall to the painter.
    SendMessageA(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    pressWithControl('Z');
    EXPECT_EQ(shortcuts(), 2);
}

TEST_F(PainterServicesTest, StatusPanesFollowTheActiveFrame) {
    HWND first = Open(false);
    char name[24] = "Name: cb_1", size[24] = "";
    StatusPaneLayout layout = Layout(name, size);
    // Pane n appears at index n + 1 of the status line's texts, so pane 0 is read as shown[1]
    // below.
    QXSYS_InitStatusPanes(Context(), first, &layout);
    name[0] = '\0';  // the frame keeps its own copy
    QXSYS_SetStatusPaneText(first, 1, "10,10 80x24");
    // The layout has two panes, so index 5 names none and shown[3] stays empty.
    QXSYS_SetStatusPaneText(first, 5, "ignored");
    QXSYS_StatusMessage(Context(), nullptr, 0, 0);
    std::vector<std::string> shown = qxsys::StatusLineTexts(Context()->StatusLine);
    EXPECT_EQ(shown[1], "Name: cb_1");
    EXPECT_EQ(shown[2], "10,10 80x24");
    EXPECT_EQ(shown[3], "");

    HWND second = Open(false, 1038);  // a painter without panes: none shown
    EXPECT_EQ(qxsys::StatusLineTexts(Context()->StatusLine)[1], "");
    QXSYS_SetStatusPaneText(first, 0, "Group Selected");  // kept for its frame, shown when it is active again
    EXPECT_EQ(qxsys::StatusLineTexts(Context()->StatusLine)[1], "");
    QXSYS_ActivatePainterWindow(Context(), GetParent(first));
    EXPECT_EQ(qxsys::StatusLineTexts(Context()->StatusLine)[1], "Group Selected");
    QXSYS_SetStatusPaneText(nullptr, 0, "no painter");  // nothing happens
    (void)second;
}

TEST_F(PainterServicesTest, WindowObjectsModifiedMarksLocationsAndFrameMessages) {
    HWND painter = Open(false);
    // The object is read from the window's extra bytes at offset 0. The child has none of its own,
    // so the lookup climbs to its parent, while the frame lies above the painter and yields 0.
    SetWindowLongPtrA(painter, 0, 0x5150);
    HWND child = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, painter, nullptr, nullptr, nullptr);
    EXPECT_EQ(QXSYS_GetWindowObject(nullptr, child), 0x5150);  // the nearest "qxwork" window
    EXPECT_EQ(QXSYS_GetWindowObject(nullptr, Context()->FrameWindow), 0);

    EXPECT_FALSE(qxsys::IsFrameModified(painter));
    // The call takes the painter window, but the mark is kept on its parent frame.
    QXSYS_SetModified(Context(), painter);
    EXPECT_TRUE(qxsys::IsFrameModified(GetParent(painter)));

    PainterRequest request{};
    // Each successful read hands out a string object that the caller must release, and the text
    // pointer is used only before that. A request without a location reads as an empty text.
    IQXVM_String* text = nullptr;
    ASSERT_EQ(QXSYS_GetPainterLocation(Context(), &request, &text), S_OK);
    const char* value = nullptr;
    text->GetText(&value);
    EXPECT_STREQ(value, "");
    text->Release();
    QXSYS_SetPainterLocation(Context(), "line=4", &request);
    // Kept only to compare addresses: setting a location again gives the request a new buffer, so
    // the old pointer must not be read afterwards.
    char* first = request.Location;
    QXSYS_SetPainterLocation(Context(), "line=9;event=clicked", &request);
    EXPECT_NE(request.Location, first);
    ASSERT_EQ(QXSYS_GetPainterLocation(Context(), &request, &text), S_OK);
    text->GetText(&value);
    EXPECT_STREQ(value, "line=9;event=clicked");
    text->Release();
    EXPECT_EQ(QXSYS_GetPainterLocation(Context(), nullptr, &text), E_INVALIDARG);

    // A created font belongs to the caller, who deletes it. The other call returns the same shared
    // handle each time, which the caller leaves alone.
    HFONT own = QXSYS_CreateFont(Context(), kPainterFontId);
    EXPECT_NE(own, QXSYS_GetFont(Context(), kPainterFontId));
    EXPECT_EQ(QXSYS_GetFont(Context(), kPainterFontId), QXSYS_GetFont(Context(), kPainterFontId));
    LOGFONTA font{};
    GetObjectA(own, sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
    DeleteObject(own);
    EXPECT_EQ(QXSYS_SendFrameMessage(nullptr, WM_USER, 0), 0);
}

TEST_F(PainterServicesTest, TheMessageListShowsALinePerMessageAndAGoodCompileEmptiesIt) {
    // The list window is made when it is first shown, not with the host.
    EXPECT_EQ(qxsys::MessageListWindow(Context()), nullptr);
    QXSYS_CompileSucceeded(Context());  // nothing shown yet: nothing to do
    QXCMP_ResetErrors(Context()->Compiler);
    QXCMP_AddMessage(Context()->Compiler, QXCMP_MSG_TEXT, "first message");
    QXCMP_AddMessage(Context()->Compiler, QXCMP_MSG_TEXT, "second message");
    QXSYS_ShowCompileErrors(Context(), Context()->FrameWindow);
    HWND list = qxsys::MessageListWindow(Context());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsWindowVisible(list));
    std::vector<std::string> lines = qxsys::MessageListLines(Context());
    ASSERT_EQ(lines.size(), 2u);
    // A search rather than a comparison, since a line may hold more than the message's own text.
    EXPECT_NE(lines[0].find("first message"), std::string::npos);
    EXPECT_NE(lines[1].find("second message"), std::string::npos);

    QXSYS_CompileSucceeded(Context());
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_TRUE(qxsys::MessageListLines(Context()).empty());
    // Takes the earlier two messages out of the compiler, so the list shown next has one line and
    // not three.
    QXCMP_ResetErrors(Context()->Compiler);
    QXCMP_AddMessage(Context()->Compiler, QXCMP_MSG_HEADER);
    QXSYS_ShowMessageList(Context(), nullptr);
    EXPECT_EQ(qxsys::MessageListWindow(Context()), list);  // the same window, shown again
    EXPECT_EQ(qxsys::MessageListLines(Context()).size(), 1u);
}

}  // namespace
