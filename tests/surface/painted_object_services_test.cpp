/*
 * Exercises the painter's services against a surface from the shared fixture and a simulated
 * window system that records the menus shown and the messages sent. The menu cases mostly follow
 * one path: set flags on a control, the painter or the process-wide clip, right-click a surface
 * point through MenuAt, then look up the recorded items by command id and check their grayed
 * state. The other cases call one service directly and compare its result, the requests heard on
 * the bus or the traced messages. The clip is shared process state, so a case empties or fills the
 * clipboard before it sets the clip pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/clip_header.h"
#include "framework/controls/go_to_location.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "platform/win32/headless.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"
#include "surface/painted_object_services.h"
#include "surface/surface_objects.h"
#include "tests/support/bus_listener.h"
#include "tests/support/surface_fixture.h"
#include "tests/support/test_object.h"

namespace {

using qxtest::SurfaceTest;

// The script requests the views were sent; answers them when told to.
class ScriptListener final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    // Keeps only open-object requests that carry a location. Event list records arrive under the
    // same message with another layout behind wParam, so they must be filtered out before the cast
    // below.
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The script view's editor tells the event list ("WSEL") the class being typed in.
        if (message != QXWSN_OPENOBJECT || qxtest::IsEventListRecord(wParam)) return S_OK;
        const auto* request = reinterpret_cast<const EntryLocation*>(wParam);
        requests.push_back({request->ClassId, request->ViewCode, request->DeclarationKind});
        // The sender passes the address of a BOOL in lParam; setting it to TRUE is the answer.
        // With answers false the request is still recorded but the BOOL stays untouched.
        if (answers && lParam != 0) *reinterpret_cast<BOOL*>(lParam) = TRUE;
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    struct Request {
        TypeId classId;
        std::string view;
        DWORD command;
    };
    bool answers = false;
    std::vector<Request> requests;
};

class PaintedObjectServicesTest : public SurfaceTest {
protected:
    // The cases point the process-wide clip at a ClipHeader local to the test body. That header is
    // gone by the time the fixture is destroyed, so the pointer is cleared before the base fixture
    // tears down.
    ~PaintedObjectServicesTest() override { g_qxwsProcess.controlClip = nullptr; }

    // The items of the context menu shown for a right click at the surface point.
    std::vector<qxwin::ModalMenuItem> MenuAt(POINT point) {
        // Forgets earlier modals so that the last one recorded below can only come from this
        // click.
        qxwin::ClearShownModals();
        responder.PickMenuCommand(0);
        // QXWS_RightMouse is given screen coordinates. The point is a by-value copy, so the
        // caller's surface coordinates stay as they were.
        ClientToScreen(surface, &point);
        QXWS_RightMouse(painter, nullptr, point);
        const auto& shown = qxwin::ShownModals();
        // No modal, or a last modal that is not a popup menu, gives an empty list, in which Item
        // finds nothing.
        if (shown.empty() || shown.back().kind != qxwin::ModalKind::PopupMenu) return {};
        return shown.back().menuItems;
    }
    // The result points into the given vector and is valid only while that vector lives unchanged;
    // null means the command is not in the menu.
    static const qxwin::ModalMenuItem* Item(const std::vector<qxwin::ModalMenuItem>& items, UINT command) {
        for (const auto& item : items)
            if (item.command == command) return &item;
        return nullptr;
    }
    static bool Grayed(const std::vector<qxwin::ModalMenuItem>& items, UINT command) {
        // A missing item also counts as not grayed, so false alone does not prove that the item is
        // there. Cases that depend on it assert the item's presence with Item first.
        const qxwin::ModalMenuItem* item = Item(items, command);
        return item != nullptr && (item->state & MF_GRAYED) != 0;
    }
    // Puts a marker on the clipboard, or empties it; the clip that a case then sets stands on its
    // own (emptying the clipboard would release it).
    void OfferClip(bool onClipboard) {
        g_qxwsProcess.controlClip = nullptr;
        OpenClipboard(painter->PainterWindow);
        EmptyClipboard();
        // The marker's 8 bytes are never filled in; what matters is that the format is present.
        // Once set, the memory block belongs to the clipboard and must not be freed here.
        if (onClipboard) SetClipboardData(CQXWS_Painter::ClipFormats().controls, GlobalAlloc(GMEM_MOVEABLE, 8));
        CloseClipboard();
    }
};

TEST_F(PaintedObjectServicesTest, TheWindowSurfaceMenuPastesOnlyAWholeObjectClipOfThisProcess) {
    ClipHeader clip{};
    // Pasting needs all conditions at once: a clip pointer, SingleObject set, SingleTabPage clear
    // and the marker on the clipboard. Each grayed row breaks at least one of them; "a clip of
    // another process" has the marker but a null pointer.
    const struct {
        const char* clipboard;
        bool hasClip;
        DWORD singleObject;
        DWORD singleTabPage;
        bool onClipboard;
        bool pasteEnabled;
    } kCases[] = {
        {"a whole object", true, 1, 0, true, true},
        {"nothing copied", false, 0, 0, false, false},
        {"several objects", true, 0, 0, true, false},
        {"a tab page", true, 1, 1, true, false},
        {"a clip of another process", false, 0, 0, true, false},
        {"a clip no longer on the clipboard", true, 1, 0, false, false},
    };
    for (const auto& c : kCases) {
        clip.SingleObject = c.singleObject;
        clip.SingleTabPage = c.singleTabPage;
        OfferClip(c.onClipboard);  // first: emptying the clipboard releases the current clip
        g_qxwsProcess.controlClip = c.hasClip ? &clip : nullptr;
        std::vector<qxwin::ModalMenuItem> items = MenuAt({30, 30});
        // The properties item shows that the click at (30, 30) reached the empty surface and not a
        // control.
        ASSERT_NE(Item(items, QXWS_CMD_SURFACE_PROPERTIES), nullptr) << c.clipboard;
        ASSERT_NE(Item(items, QXWS_CMD_PASTE_INTO), nullptr) << c.clipboard;
        EXPECT_EQ(Grayed(items, QXWS_CMD_PASTE_INTO), !c.pasteEnabled) << c.clipboard;
    }
}

TEST_F(PaintedObjectServicesTest, EditItemsAreGrayedOnInheritedControlsAndInAPaintedControl) {
    CQXWS_Object* button = AddControl(QXVM_CLASS_COMMANDBUTTON, {20, 20, 80, 40});
    const UINT kEditItems[] = {QXWS_CMD_DUPLICATE, QXWS_CMD_BRING_TO_FRONT, QXWS_CMD_SEND_TO_BACK,
                               QXWS_CMD_DELETE,    QXWS_CMD_CUT,            QXWS_CMD_COPY};
    // Either flag alone grays the edit items. The last row repeats the first, so a grayed state
    // left over from the rows before would show.
    const struct {
        const char* control;
        DWORD binding;
        DWORD mainKinds;
        bool grayed;
    } kCases[] = {
        {"a control of its own", 0, 0, false},
        {"an inherited control", QXWS_BIND_INHERITED, 0, true},
        {"a control of a painted standard control", 0, QXWS_FRAME_STANDARD_VISUAL, true},
        {"a control of its own again", 0, 0, false},
    };
    for (const auto& c : kCases) {
        // Both flag words are assigned whole rather than combined, so nothing carries over from
        // the previous row.
        button->BindingFlags = QXWS_BIND_OWN_GROUP | c.binding;
        main->FrameFlags = c.mainKinds;
        std::vector<qxwin::ModalMenuItem> items = MenuAt({30, 30});
        ASSERT_NE(Item(items, QXWS_CMD_SCRIPT_OF_CONTROL), nullptr) << c.control;
        for (UINT command : kEditItems) EXPECT_EQ(Grayed(items, command), c.grayed) << c.control << " " << command;
        // The right click also makes the control under it the current one, even when its edit
        // items are grayed.
        EXPECT_EQ(painter->CurrentControl, button) << c.control;
    }
}

TEST_F(PaintedObjectServicesTest, WithoutScriptsAButtonsFirstMenuOffersItsAction) {
    painter->ScriptsEnabled = 0;
    AddControl(QXVM_CLASS_COMMANDBUTTON, {20, 20, 80, 40});
    std::vector<qxwin::ModalMenuItem> items = MenuAt({30, 30});
    // The item keeps its script command id without scripts; only its text changes, so it is looked
    // up by the same id.
    const qxwin::ModalMenuItem* first = Item(items, QXWS_CMD_SCRIPT_OF_CONTROL);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "&Action...");
}

TEST_F(PaintedObjectServicesTest, AFormPaintersEmptySurfaceShowsNoMenu) {
    painter->PainterKind = QXWS_PAINTER_FORM;
    qxwin::ClearShownModals();
    POINT point{30, 30};
    ClientToScreen(surface, &point);
    QXWS_RightMouse(painter, nullptr, point);
    EXPECT_TRUE(qxwin::ShownModals().empty());
}

TEST_F(PaintedObjectServicesTest, ARowsheetStyleTakesItsFrameBitsOverTheChildBase) {
    CQXWS_Object* control = AddObject(0, false);
    // The first row has the enabled bit and gets no WS_DISABLED; the second has no attributes and
    // gets it. The third sets two binding bits as well, and its style gains 0x1 and 0x800 beside
    // the caption and thick frame.
    const struct {
        DWORD attributes;
        DWORD binding;
        DWORD style;
    } kCases[] = {
        {DWORD{QXWS_ATTR_ENABLED} | QXWS_ATTR_BORDER | QXWS_ATTR_VSCROLL, 0, 0x46000000 | WS_BORDER | WS_VSCROLL},
        {0, 0, 0x46000000 | WS_DISABLED},
        {DWORD{QXWS_ATTR_ENABLED} | QXWS_ATTR_TITLE_BAR | QXWS_ATTR_RESIZABLE, 0x200 | 0x400000,
         0x46000000 | WS_CAPTION | WS_THICKFRAME | 0x1 | 0x800},
    };
    for (const auto& c : kCases) {
        control->AttributeFlags = c.attributes;
        control->BindingFlags = c.binding;
        EXPECT_EQ(QXWS_SetRSStyle(painter, control), c.style) << std::hex << c.attributes;
    }
}

TEST_F(PaintedObjectServicesTest, AnUnansweredScriptRequestIsSentAgainAfterTheScriptViewIsShown) {
    ScriptListener listener;
    painter->bus->Advise(&listener);
    const TypeId classId = 0x80010002;
    // Unanswered, the request is heard twice; answered, the first one is enough. The list is
    // cleared in each pass so that the counts, 2 and then 1, stand apart.
    for (bool answers : {false, true}) {
        listener.answers = answers;
        listener.requests.clear();
        QXWS_ScriptInvoke(painter, &classId);
        ASSERT_EQ(listener.requests.size(), answers ? 1u : 2u);
        for (const auto& request : listener.requests) {
            EXPECT_EQ(request.classId, classId);
            EXPECT_EQ(request.view, "WSS");
            EXPECT_EQ(request.command, 1041u);
        }
    }
    painter->bus->Unadvise(&listener);
}

TEST_F(PaintedObjectServicesTest, EditControlsPointWithTheTextCursor) {
    const struct {
        WORD typeCode;
        UINT pointer;
    } kCases[] = {
        {QXVM_CLASS_SINGLELINEEDIT, QXWS_IDS_IBEAM_POINTER}, {QXVM_CLASS_MULTILINEEDIT, QXWS_IDS_IBEAM_POINTER},
        {QXVM_CLASS_EDITMASK, QXWS_IDS_IBEAM_POINTER},       {QXVM_CLASS_COMMANDBUTTON, QXWS_IDS_ARROW_POINTER},
    };
    for (const auto& c : kCases) {
        // Everything but the type code is zero, so the code alone decides the pointer.
        ControlDefinition definition{};
        definition.TypeCode = c.typeCode;
        EXPECT_EQ(QXWS_DefaultPointerStringId(&definition), c.pointer) << c.typeCode;
    }
}

TEST_F(PaintedObjectServicesTest, DescendantsAreAskedDeepestFirst) {
    HWND outer = CreateWindowExA(0, kViewClass, "", WS_CHILD, 0, 0, 10, 10, surface, nullptr, nullptr, nullptr);
    HWND inner = CreateWindowExA(0, kViewClass, "", WS_CHILD, 0, 0, 5, 5, outer, nullptr, nullptr, nullptr);
    // Tracing starts after both windows exist, which keeps their creation messages out of the
    // trace.
    qxwin::StartMessageTrace();
    EXPECT_FALSE(QXWS_SendToDescendants(surface, WM_USER + 7, 0, 0));
    qxwin::StopMessageTrace();
    std::vector<HWND> asked;
    for (const auto& traced : qxwin::MessageTrace())
        if (traced.message == WM_USER + 7) asked.push_back(traced.window);
    // The exact list also shows that the surface, where the sending starts, is not asked itself.
    EXPECT_EQ(asked, (std::vector<HWND>{inner, outer}));
}

TEST_F(PaintedObjectServicesTest, DestroyingTheMenusLeavesNoCache) {
    AddControl(QXVM_CLASS_COMMANDBUTTON, {20, 20, 80, 40});
    MenuAt({30, 30});
    // The first click hits the button and this one the empty surface, so menus of both kinds have
    // been shown before they are destroyed.
    MenuAt({200, 200});
    EXPECT_NE(painter->PopupMenu, nullptr);
    QXWS_DestroyPainterMenus(painter);
    EXPECT_EQ(painter->PopupMenu, nullptr);
    for (HMENU menu : painter->SurfaceMenus) EXPECT_EQ(menu, nullptr);
}

}  // namespace

namespace {

TEST_F(PaintedObjectServicesTest, ATabsMenuIsLoadedAnewWithItsPageItemsByItsPages) {
    CQXWS_Object* tab = AddControl(QXVM_CLASS_TAB, {20, 20, 200, 120});
    // With both fields set this is a tab page clip, which the window surface's menu refuses and a
    // tab accepts.
    ClipHeader clip{};
    clip.SingleObject = 1;
    clip.SingleTabPage = 1;
    const struct {
        const char* tab;
        DWORD binding;
        bool clipOfPage;
        bool pasteEnabled;
        bool insertEnabled;
    } kCases[] = {
        {"a tab with a tab page clip", 0, true, true, true},
        {"a tab without a clip", 0, false, false, true},
        {"a tab whose pages are its class's", QXWS_BIND_IN_GROUP, true, false, false},
    };
    HMENU previous = nullptr;
    for (const auto& c : kCases) {
        // In the last row QXWS_BIND_IN_GROUP grays both insert items, and also paste although a
        // fitting clip is offered.
        tab->BindingFlags = QXWS_BIND_OWN_GROUP | c.binding;
        OfferClip(c.clipOfPage);
        g_qxwsProcess.controlClip = c.clipOfPage ? &clip : nullptr;
        std::vector<qxwin::ModalMenuItem> items = MenuAt({30, 30});
        ASSERT_NE(Item(items, QXWS_CMD_INSERT_TAB_PAGE), nullptr) << c.tab;
        EXPECT_EQ(Grayed(items, QXWS_CMD_PASTE_INTO), !c.pasteEnabled) << c.tab;
        EXPECT_EQ(Grayed(items, QXWS_CMD_INSERT_TAB_PAGE), !c.insertEnabled) << c.tab;
        EXPECT_EQ(Grayed(items, QXWS_CMD_INSERT_USER_OBJECT_PAGE), !c.insertEnabled) << c.tab;
        // GetMenuItemCount returns -1 for a handle that is no longer a menu. The first row has no
        // earlier menu to check.
        if (previous != nullptr) {
            EXPECT_EQ(GetMenuItemCount(previous), -1) << c.tab;  // the previous copy was destroyed
        }
        previous = painter->PopupMenu;
    }
}

}  // namespace
