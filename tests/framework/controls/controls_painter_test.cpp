/*
 * Drives a controls painter the way its window and the bus do, through messages sent to window_
 * and direct calls of OnNotify, and checks the state it keeps. Open makes the painter with its
 * window, Paint gives it an object to edit and Close ends both, so checks on painter fields stand
 * before Close and checks on stored layouts and leaks after it. Where bus traffic matters, a
 * Listener is advised on the painter's bus and taken off again before Close. Several tables open a
 * new painter for each row, so that a row does not inherit painter state from the one before.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/controls/controls_painter.h"
#include "framework/controls/controls_painter_pending.h"
#include "framework/module/module_startup.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_groups.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/default_layouts.h"
#include "platform/qxsys/qxsys.h"
#include "resources/resource_ids.h"
#include "surface/objects/object_root.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/painter_walk.h"
#include "tests/support/test_object.h"

namespace {

// Hears the painter's bus and answers the SQL painter query with a chosen window.
class Listener final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    // What wParam means depends on the message. For the query it is the address of an HWND that
    // the listener fills in, which is how the answer gets back to the painter. For the paste it is
    // the text itself, copied into a std::string so that the later check does not rely on the
    // sender's buffer.
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM) override {
        messages.push_back(message);
        if (message == QXWSN_QUERYSQLPAINTER) *reinterpret_cast<HWND*>(wParam) = sqlRequester;
        if (message == QXWSN_PASTESQLTEXT) pastedTexts.push_back(reinterpret_cast<const char*>(wParam));
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    int Count(UINT message) const {
        int count = 0;
        for (UINT heard : messages) count += heard == message;
        return count;
    }
    std::vector<UINT> messages;
    std::vector<std::string> pastedTexts;
    // Left at null, the listener answers the query with no window, which the painter must treat as
    // a requester that does not match.
    HWND sqlRequester = nullptr;
};

using qxtest::ControlsPainterTest;
using qxtest::TestControlsPainter;

// Beside the base's services, the controls painter makes its selection list, registers itself
// and listens on the bus; a painter that cannot is refused.
TEST_F(ControlsPainterTest, ANewControlsPainterIsWholeOrRefused) {
    // The walk gets a factory and not a finished painter, so that construction itself runs inside
    // the walk, where a failing service can be told from a whole painter.
    qxtest::WalkPainterCreation("controls painter", [&] { return new CQXWS_ControlPainter(Context()); });
}

// Each kind gets the idle tools, the handle size of the metrics and its own default layout,
// which the layout manager falls back on when a stored layout does not parse.
TEST_F(ControlsPainterTest, WindowCreationSetsTheIdleStateAndTheDefaultLayoutOfTheKind) {
    const struct {
        UINT kind;
        UINT userObjectKind;
        const char* valueName;
    } kCases[] = {
        {QXWS_PAINTER_WINDOW, 0, "Window"},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_VISUAL, "UserObject"},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_NONVISUAL, "UserObjectNV"},
        {QXWS_PAINTER_APPLICATION, 0, "Application"},
        {QXWS_PAINTER_FORM, 0, "Form"},
        {QXWS_PAINTER_MENU, 0, "Menu"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.valueName);
        TestControlsPainter* painter = Open(c.kind, c.userObjectKind);
        EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_IDLE);
        EXPECT_EQ(painter->CurrentTool, QXWS_CMD_TOOL_SELECTION);
        EXPECT_EQ(painter->ScriptCommandId, QXWS_CMD_SCRIPT);
        EXPECT_EQ(painter->DebugFile, -1);
        EXPECT_EQ(painter->PlacingGroup, 0xFFFF);
        // The handle is a fifth of the caption button size, rounded down, plus one border. With a
        // button height of 22 and a border of 1 that is 22 / 5 + 1 = 5. The expected value is
        // computed from the live metrics because they differ between systems.
        EXPECT_EQ(painter->HandleHeight, static_cast<UINT>(GetSystemMetrics(SM_CYSIZE) / 5 + GetSystemMetrics(SM_CYBORDER)));
        EXPECT_EQ(painter->HandleWidth, static_cast<UINT>(GetSystemMetrics(SM_CXSIZE) / 5 + GetSystemMetrics(SM_CXBORDER)));
        EXPECT_EQ(painter->MdiChildFrame, GetParent(window_));
        EXPECT_NE(painter->ControlList, nullptr);
        EXPECT_NE(painter->PainterFont, nullptr);
        // Offset 0 of the window's extra bytes holds the painter, which ties the window to its
        // object. The window class therefore has to reserve at least the size of a pointer there.
        EXPECT_EQ(GetWindowLongPtrA(window_, 0), reinterpret_cast<LONG_PTR>(painter));

        CQX_String garbage("not a layout");
        // S_FALSE counts as success to SUCCEEDED, so the exact code is compared: it alone tells
        // that the text was not taken and the default came in its place.
        EXPECT_EQ(painter->layoutManager->ApplyLayout(garbage.Object()), S_FALSE);
        IQXVM_String* applied = nullptr;
        painter->layoutManager->GetLayout(&applied);
        CQX_IfacePtr<IQXVM_String> held;
        // The text read below points into the string object, so the holder has to keep that object
        // alive until the comparison is done.
        held.Attach(applied);
        const char* text = nullptr;
        if (applied != nullptr) applied->GetText(&text);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, QXWS_FindDefaultLayout(c.valueName)->text);
        Close();
    }
}

TEST_F(ControlsPainterTest, ShowInvisiblesIsReadForWindowsAndVisualUserObjectsOnly) {
    // The setting is on for all the rows and is written before the first Open, because
    // ShowInvisibles is checked straight after opening. The rows that expect 0 thus show that the
    // kind overrides the setting.
    QXSYS_SetProfileString(Context(), "QX", "ShowInvisibles", "1");
    const struct {
        UINT kind;
        UINT userObjectKind;
        UINT shows;
    } kCases[] = {
        {QXWS_PAINTER_WINDOW, 0, 1},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_VISUAL, 1},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_NONVISUAL, 0},
        {QXWS_PAINTER_APPLICATION, 0, 0},
    };
    for (const auto& c : kCases) {
        TestControlsPainter* painter = Open(c.kind, c.userObjectKind);
        EXPECT_EQ(painter->ShowInvisibles, c.shows) << c.kind << "/" << c.userObjectKind;
        Close();
    }
}

// The layout goes under the object kind's name; a painter closed before its object was built
// stores nothing, and closing leaves no object and no heap block behind.
TEST_F(ControlsPainterTest, ClosingStoresTheLayoutUnderTheObjectKind) {
    // Rows three and four open as visual user objects, yet either bit, 0x8000 or 0x2000, in the
    // frame flags of the painted object sends the layout to UserObjectNV. The name is thus settled
    // by the object that was painted and not just by the kind given at opening.
    const struct {
        UINT kind;
        UINT userObjectKind;
        DWORD frameFlags;
        const char* valueName;
    } kCases[] = {
        {QXWS_PAINTER_WINDOW, 0, 0, "Window"},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_VISUAL, 0, "UserObject"},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_VISUAL, 0x8000, "UserObjectNV"},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_VISUAL, 0x2000, "UserObjectNV"},
        {QXWS_PAINTER_APPLICATION, 0, 0, "Application"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.valueName);
        // A null value removes the entry. Without this, the second UserObjectNV row would pass on
        // the layout that the row before it had stored.
        QXSYS_SetKeyValue(Context(), kLayoutKeyPath, c.valueName, nullptr);
        // Both counts are taken before Open, so whatever Open and Paint create has to be gone
        // again once Close returns.
        size_t blocks = qxvm::LiveBlockCount();
        LONG objects = CQXWS_Object::LiveObjectCount();
        TestControlsPainter* painter = Open(c.kind, c.userObjectKind);
        Paint(painter, "w_main", "lib.qxl", c.frameFlags);
        Close();
        EXPECT_NE(StoredLayout(c.valueName), "<none>");
        EXPECT_EQ(CQXWS_Object::LiveObjectCount(), objects);
        EXPECT_EQ(qxvm::LiveBlockCount(), blocks);
    }
    // The first row above left a layout under this name, so it has to be removed before its
    // absence can prove anything.
    QXSYS_SetKeyValue(Context(), kLayoutKeyPath, "Window", nullptr);
    Open(QXWS_PAINTER_WINDOW);
    Close();
    EXPECT_EQ(StoredLayout("Window"), "<none>");
}

TEST_F(ControlsPainterTest, DescribeAndActivateRequestsCompareNameAndLibraryIgnoringCase) {
    TestControlsPainter* painter = Open();
    Paint(painter, "w_main", "C:\\Apps\\Lib.qxl");
    PainterRequest described{};
    // The answer 1 means the caller's structure was filled in. A null structure is answered with
    // 0, as checked below.
    EXPECT_EQ(SendMessageA(window_, QXWS_REQ_DESCRIBE_PAINTER, 0, reinterpret_cast<LPARAM>(&described)), 1);
    EXPECT_STREQ(described.EntryName, "w_main");
    EXPECT_STREQ(described.LibraryPath, "C:\\Apps\\Lib.qxl");
    EXPECT_EQ(described.EntryKind, 1002);
    EXPECT_EQ(SendMessageA(window_, QXWS_REQ_DESCRIBE_PAINTER, 0, 0), 0);

    // The first row differs from the open object in letter case alone. The other rows each change
    // one thing, the library, the name or the kind, so a match needs all three to agree.
    const struct {
        const char* name;
        const char* library;
        WORD kind;
        bool matches;
    } kCases[] = {
        {"W_MAIN", "c:\\apps\\lib.QXL", 1002, true},
        {"w_main", "C:\\Apps\\Other.qxl", 1002, false},
        {"w_other", "C:\\Apps\\Lib.qxl", 1002, false},
        {"w_main", "C:\\Apps\\Lib.qxl", 1022, false},
    };
    for (const auto& c : kCases) {
        PainterRequest request{};
        std::strcpy(request.EntryName, c.name);
        std::strcpy(request.LibraryPath, c.library);
        request.EntryKind = c.kind;
        LRESULT answer = SendMessageA(window_, QXWS_REQ_ACTIVATE_FOR_ENTRY, 0, reinterpret_cast<LPARAM>(&request));
        // A match is answered with the frame around the painter window, not with the painter
        // window itself; a mismatch gives 0, and so does a null request.
        EXPECT_EQ(answer, c.matches ? reinterpret_cast<LRESULT>(GetParent(window_)) : 0) << c.name << " " << c.library;
    }
    EXPECT_EQ(SendMessageA(window_, QXWS_REQ_ACTIVATE_FOR_ENTRY, 0, 0), 0);
    Close();
}

TEST_F(ControlsPainterTest, PlacingAUserObjectTakesNamesThatFitTheField) {
    // The limit lies between 120 and 121 characters. A longer name is refused whole and not cut to
    // size, since a cut name would denote another object; the painter then stays idle with the
    // selection tool. An empty name is refused in the same way.
    const struct {
        std::string name;
        LONG mode;
        UINT tool;
    } kCases[] = {
        {"u_button", QXWS_MOUSE_PLACING, QXWS_CMD_TOOL_USER_OBJECT},
        {"", QXWS_MOUSE_IDLE, QXWS_CMD_TOOL_SELECTION},
        {std::string(120, 'u'), QXWS_MOUSE_PLACING, QXWS_CMD_TOOL_USER_OBJECT},
        {std::string(121, 'u'), QXWS_MOUSE_IDLE, QXWS_CMD_TOOL_SELECTION},
        {std::string(200, 'u'), QXWS_MOUSE_IDLE, QXWS_CMD_TOOL_SELECTION},
    };
    for (const auto& c : kCases) {
        TestControlsPainter* painter = Open();
        SendMessageA(window_, QXWS_REQ_PLACE_USER_OBJECT, 0, reinterpret_cast<LPARAM>(c.name.c_str()));
        EXPECT_EQ(painter->MouseMode, c.mode) << c.name.size();
        EXPECT_EQ(painter->CurrentTool, c.tool) << c.name.size();
        if (c.mode == QXWS_MOUSE_PLACING) {
            EXPECT_EQ(painter->PlacingUserObject, c.name);
        }
        // A null name leaves the mode as the first message set it: a placement already begun is
        // not cancelled, and an idle painter does not start one.
        SendMessageA(window_, QXWS_REQ_PLACE_USER_OBJECT, 0, 0);
        EXPECT_EQ(painter->MouseMode, c.mode);
        Close();
    }
}

// The SQL text goes to the script view only when the requester is the sender; the block is
// freed only when its flags ask for it, and its text is never freed here.
TEST_F(ControlsPainterTest, SqlTextFromTheSqlPainterReachesTheRequesterOnly) {
    // The handle is just a value to compare and belongs to no window. The mismatching row uses
    // 0x5151, one more, so a near match does not count.
    const HWND sender = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x5150));
    // The freeing flag counts only once the text has been delivered: rows four and five set it,
    // but their requester is not the sender, so the block stays alive. Row three has the right
    // requester but a type other than text, so nothing is pasted.
    const struct {
        HWND requester;
        WORD flags;
        WORD type;
        bool pasted;
        bool freed;
    } kCases[] = {
        {sender, QXVM_SHARED_FREE_AFTER_USE, QXVM_SHARED_TEXT, true, true},
        {sender, 0, QXVM_SHARED_TEXT, true, false},
        {sender, 0, 2, false, false},
        {reinterpret_cast<HWND>(static_cast<INT_PTR>(0x5151)), QXVM_SHARED_FREE_AFTER_USE, QXVM_SHARED_TEXT, false, false},
        {nullptr, QXVM_SHARED_FREE_AFTER_USE, QXVM_SHARED_TEXT, false, false},
    };
    for (const auto& c : kCases) {
        TestControlsPainter* painter = Open();
        Listener listener;
        listener.sqlRequester = c.requester;
        // The listener lives on the stack of this loop pass, so it has to leave the bus before the
        // pass ends.
        painter->bus->Advise(&listener);
        char text[] = "select 1 from dual";
        QXVM_SHAREDBLOCK block = QXVM_SharedBlockAlloc(sizeof(QXVM_SharedTextData));
        auto* data = static_cast<QXVM_SharedTextData*>(QXVM_SharedBlockLock(block));
        *data = {c.flags, c.type, text};
        // The block is unlocked before it is sent, so that a lock count of 0 afterwards shows that
        // the painter undid its own lock as well.
        QXVM_SharedBlockUnlock(block);
        SendMessageA(window_, QXWS_REQ_SQL_TEXT, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(block));
        // The answer to the query is kept even when it does not match the sender.
        EXPECT_EQ(painter->SqlRequester, c.requester);
        EXPECT_EQ(listener.pastedTexts, c.pasted ? std::vector<std::string>{text} : std::vector<std::string>{});
        // A freed block reports -1, and a live block without locks reports 0.
        EXPECT_EQ(qxvm::SharedBlockLockCount(block), c.freed ? -1 : 0);
        QXVM_SharedBlockFree(block);
        painter->bus->Unadvise(&listener);
        Close();
    }
}

// Breakpoint items take their text from bit 0x4 even when grayed; other items are enabled by
// bit 0x1 and checked or unchecked by 0x4 or 0x8.
TEST_F(ControlsPainterTest, CommandStatesBecomeMenuStates) {
    TestControlsPainter* painter = Open();
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, QXWS_CMD_TOGGLE_BREAKPOINT, "x");
    AppendMenuA(menu, MF_STRING, QXWS_CMD_ENABLE_BREAKPOINT, "x");
    AppendMenuA(menu, MF_STRING | MF_CHECKED, QXWS_CMD_VIEW_LAYOUT, "Layout");
    AppendMenuA(menu, MF_STRING, QXWS_CMD_VIEW_EVENT_LIST, "Events");
    AppendMenuA(menu, MF_STRING | MF_CHECKED, QXWS_CMD_CUT, "Cut");
    // The state list carries no menu, so the painter has to learn from this message which menu the
    // states belong to. It must therefore come before the notification.
    SendMessageA(window_, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    // Each entry tries one combination. Toggle with 0x4 alone reads "Insert Breakpoint" but is
    // grayed for lack of 0x1, while enable with 0x1 alone is active and reads "Disable Breakpoint"
    // for lack of 0x4. The layout item starts checked and loses its mark through 0x8.
    CommandStateList list{};
    list.Append(QXWS_CMD_TOGGLE_BREAKPOINT, 0x4);
    list.Append(QXWS_CMD_ENABLE_BREAKPOINT, 0x1);
    list.Append(QXWS_CMD_VIEW_LAYOUT, 0x8 | 0x1);
    list.Append(QXWS_CMD_VIEW_EVENT_LIST, 0x4);
    // With neither 0x4 nor 0x8 the check mark is left alone, so the item keeps the mark it was
    // created with.
    list.Append(QXWS_CMD_CUT, 0x1);
    painter->OnNotify(QXWSN_COMMANDSTATES, reinterpret_cast<WPARAM>(&list), 0);

    const struct {
        UINT id;
        const char* text;
        bool grayed;
        bool checked;
    } kCases[] = {
        {QXWS_CMD_TOGGLE_BREAKPOINT, "Insert Breakpoint", true, false},
        {QXWS_CMD_ENABLE_BREAKPOINT, "Disable Breakpoint", false, false},
        {QXWS_CMD_VIEW_LAYOUT, "Layout", false, false},
        {QXWS_CMD_VIEW_EVENT_LIST, "Events", true, true},
        {QXWS_CMD_CUT, "Cut", false, true},
    };
    for (const auto& c : kCases) {
        char text[64] = {};
        GetMenuStringA(menu, c.id, text, sizeof text, MF_BYCOMMAND);
        UINT state = GetMenuState(menu, c.id, MF_BYCOMMAND);
        EXPECT_STREQ(text, c.text) << c.id;
        EXPECT_EQ((state & MF_GRAYED) != 0, c.grayed) << c.id;
        EXPECT_EQ((state & MF_CHECKED) != 0, c.checked) << c.id;
    }
    Close();
    DestroyMenu(menu);
}

TEST_F(ControlsPainterTest, BusNotificationsMarkModifiedAndKeepStrings) {
    TestControlsPainter* painter = Open();
    painter->OnNotify(QXWSN_MODIFIED, 0, 0);
    EXPECT_EQ(painter->Modified, 1u);
    painter->OnNotify(QXWSN_KEEPSTRING, reinterpret_cast<WPARAM>("first"), 0);
    // A second string replaces the first, so the painter holds one kept string at a time.
    painter->OnNotify(QXWSN_KEEPSTRING, reinterpret_cast<WPARAM>("second"), 0);
    ASSERT_NE(painter->KeptString, nullptr);
    EXPECT_STREQ(painter->KeptString, "second");
    EXPECT_EQ(QXWS_CurrentContext(), Context());
    // Counted while the kept string is still held, so that Close has to bring the number down.
    size_t blocks = qxvm::LiveBlockCount();
    Close();
    EXPECT_LT(qxvm::LiveBlockCount(), blocks);
}

}  // namespace
