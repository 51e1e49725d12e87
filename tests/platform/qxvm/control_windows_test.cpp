/*
 * Checks the life of control windows: how records become windows, how changes to a record reach
 * its window, and how handles, engine objects and ids are given back. In the fixture a class
 * builder fills the class table, an instance is made from the class, a chain of records from the
 * instance, and a window from a record under the parent. Tests walk the chain by NextSibling in
 * the order the controls were added. A record is released after use by clearing its window things
 * and then freeing the chain, before the instance, heap and table go. A few tests need no records
 * and check border bits, colours or the missing interpreter alone.
 */
#include "platform/qxvm/qxvm.h"

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxvm/library_file.h"
#include "platform/qxvm/rowsheet_records.h"

#include "tests/support/memory_canvas.h"
#include "tests/support/strict_responder.h"
#include "tests/support/window_test.h"
#include "tests/support/temporary_directory.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// A window's controls as the run-time makes their windows under a parent window.
class ControlWindows : public qxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        table = QXVM_CreateClassTable();
        heap = QXVM_HeapCreate();
        windowContext = {table, heap, nullptr};
        parent = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 600, 400});
    }
    // The chain goes before the instance it was built from, and the heap and table go last. Both
    // pointers may be null, since some tests never call Build.
    void TearDown() override {
        if (chain != nullptr) {
            // Window is cleared once its window is destroyed, so freeing the chain meets no dead
            // handle. The loop follows only NextSibling: a child record, such as a tab's page, has
            // to be taken down by its own test.
            for (ControlDefinition* d = chain; d != nullptr; d = d->NextSibling)
                if (d->Window != nullptr) DestroyWindow(d->Window), d->Window = nullptr;
            qxvm::FreeDefinitionChain(chain);
        }
        if (instance != nullptr) QXVM_DestroyInstance(table, instance);
        QXVM_HeapDestroy(heap);
        QXVM_DestroyClassTable(table);
        WindowTest::TearDown();
    }

    // The chain of the window's controls; the window is built by the caller through w.
    ControlDefinition* Build(qxvm::ClassBuilder& w) {
        // Meant for one call per test: instance and chain are overwritten, and TearDown frees just
        // the last pair. Tests that go through several windows keep their own instances and chains
        // instead.
        instance = QXVM_CreateInstance(table, w.Main());
        chain = QXVM_CtlOp103(&windowContext, instance, 0);
        return chain;
    }

    // A 200 x 80 static text in blue with red text, with its window.
    ControlDefinition* BlueLabelWithWindow() {
        qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
        TypeId text = w.AddControl("st_1", QXVM_CLASS_STATICTEXT);
        // Colours are written as decimal COLORREF values, whose lowest byte is red. RGB(0, 0, 255)
        // is 0x00FF0000 and becomes 16711680, while 255 is pure red.
        w.Set(text, "BackColor", std::to_string(RGB(0, 0, 255)).c_str()).Set(text, "TextColor", "255");
        w.Set(text, "Width", "200").Set(text, "Height", "80");
        ControlDefinition* label = Build(w);
        // Null stands for a failure of either step, so a caller has one pointer to check before it
        // uses the label and its window.
        return label != nullptr && QXVM_CreateControlWindow(&windowContext, label, parent) != nullptr ? label : nullptr;
    }

    ClassTableRecord* table = nullptr;
    QXVM_HEAP heap = nullptr;
    WindowContextRecord windowContext{};
    HWND parent = nullptr;
    RuntimeInstance* instance = nullptr;
    ControlDefinition* chain = nullptr;
};

std::string WindowText(HWND window) {
    char text[64] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

TEST_F(ControlWindows, AButtonsWindowCarriesTheRecord) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    TypeId ok = w.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    // Places and sizes are given in the class's units, not in pixels; the checks below expect X
    // divided by 4.5 and Y by 4, so 90 gives 20, 40 gives 10, 180 gives 40 and 100 gives 25.
    w.Set(ok, "Text", "OK").Set(ok, "X", "90").Set(ok, "Y", "40").Set(ok, "Width", "180").Set(ok, "Height", "100");
    w.Set(ok, "TextSize", "-10").Set(ok, "Enabled", "false");
    TypeId cancel = w.AddControl("cb_cancel", QXVM_CLASS_COMMANDBUTTON);
    w.Set(cancel, "TextSize", "0");
    ControlDefinition* button = Build(w);
    ASSERT_NE(button, nullptr);
    ControlDefinition* second = button->NextSibling;
    ASSERT_NE(second, nullptr);

    HWND window = QXVM_CreateControlWindow(&windowContext, button, parent);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(button->Window, window);
    EXPECT_EQ(GetParent(window), parent);
    EXPECT_EQ(WindowText(window), "OK");
    char className[32] = "";
    GetClassNameA(window, className, sizeof className);
    EXPECT_STREQ(className, "Button");
    RECT place{};
    GetWindowRect(window, &place);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points makes it
    // relative to the parent's client area, so the parent's position and caption don't enter the
    // numbers.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 20);
    EXPECT_EQ(place.top, 10);
    EXPECT_EQ(place.right - place.left, 40);
    EXPECT_EQ(place.bottom - place.top, 25);
    DWORD style = DWORD(GetWindowLongA(window, GWL_STYLE));
    // Enabled was set to false and must show as WS_DISABLED, while the control is still a visible
    // child. The mask leaves out the button's other style bits.
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_DISABLED), DWORD(WS_CHILD | WS_VISIBLE | WS_DISABLED));
    ASSERT_NE(button->RuntimeFont, nullptr);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), button->RuntimeFont);

    HWND other = QXVM_CreateControlWindow(&windowContext, second, parent);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(GetDlgCtrlID(other), GetDlgCtrlID(window));
    EXPECT_EQ(second->RuntimeFont, nullptr);  // height 0: the system font
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(other, WM_GETFONT, 0, 0)), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(QXVM_CreateControlWindow(&windowContext, button, parent), nullptr);  // it has a window

    // The window goes first because it still uses the record's font; only then are the font, brush
    // and class name released. With Window null, TearDown won't destroy the handle a second time.
    DestroyWindow(window);
    button->Window = nullptr;
    QXVM_FreeControlWindow(&windowContext, button);
    EXPECT_EQ(button->RuntimeFont, nullptr);
    EXPECT_EQ(button->RuntimeBrush, nullptr);
    EXPECT_EQ(button->RuntimeText, nullptr);
}

// Windows made in a run take the ids the search from the first control id gives: the lowest id
// no child of the parent holds, past ids held before the run, whether or not they are in a row.
TEST_F(ControlWindows, WindowsMadeInARunTakeTheIdsASearchFromTheFirstGives) {
    struct Case {
        std::vector<int> heldBefore;
        int made;
        std::vector<int> ids;
    };
    // With 1001 and 1003 held, the search gives 1000, skips 1001, gives 1002, skips 1003 and goes
    // on with 1004 and 1005. Gaps are filled before higher ids are used.
    const Case cases[] = {
        {{}, 4, {1000, 1001, 1002, 1003}},
        {{1001, 1003}, 4, {1000, 1002, 1004, 1005}},
        {{1000, 1001}, 2, {1002, 1003}},
    };
    int windows = 0;
    // Each case is made once without a ControlIdRun and once within one, and both must give the
    // same ids: a run may change how the ids are found, not which ones are given.
    for (bool inRun : {false, true}) {
        for (const Case& c : cases) {
            // A new owner for each case starts with no children, so the ids held are just those
            // listed in heldBefore. For a child window the menu argument of CreateWindowExA is its
            // id.
            HWND owner = Make(WS_OVERLAPPEDWINDOW, nullptr, 0, RECT{0, 0, 300, 200});
            for (int id : c.heldBefore)
                CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 10, 10, owner, reinterpret_cast<HMENU>(INT_PTR(id)),
                                nullptr, nullptr);
            // The class table lives through the whole test, so the counter gives each window class
            // a name of its own.
            const std::string name = "w_ids" + std::to_string(++windows);
            qxvm::ClassBuilder w(table, "lib.qxl", name.c_str(), QXVM_CLASS_WINDOW);
            for (int i = 0; i < c.made; ++i) w.AddControl(("cb_" + std::to_string(i)).c_str(), QXVM_CLASS_COMMANDBUTTON);
            RuntimeInstance* made = QXVM_CreateInstance(table, w.Main());
            ControlDefinition* first = QXVM_CtlOp103(&windowContext, made, 0);
            std::vector<int> ids;
            {
                // The optional lets one loop serve both ways. The braces end the run right after
                // the windows are made, before the owner and its children are destroyed.
                std::optional<qxvm::ControlIdRun> run;
                if (inRun) run.emplace();
                for (ControlDefinition* d = first; d != nullptr; d = d->NextSibling)
                    ids.push_back(GetDlgCtrlID(QXVM_CreateControlWindow(&windowContext, d, owner)));
            }
            EXPECT_EQ(ids, c.ids) << inRun << " " << c.made;
            // Destroying the owner destroys the control windows with it, so the records let go of
            // their handles before the chain is freed.
            for (ControlDefinition* d = first; d != nullptr; d = d->NextSibling) d->Window = nullptr;
            DestroyWindow(owner);
            qxvm::FreeDefinitionChain(first);
            QXVM_DestroyInstance(table, made);
        }
    }
}

// The window leads back to its record while the record is live, and to nothing once the
// record's window things are released or the window belongs to another record.
TEST_F(ControlWindows, AControlWindowLeadsBackToItsRecordUntilTheRecordIsReleased) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    w.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    w.AddControl("cb_cancel", QXVM_CLASS_COMMANDBUTTON);
    ControlDefinition* button = Build(w);
    ASSERT_NE(button, nullptr);
    ControlDefinition* second = button->NextSibling;
    HWND window = QXVM_CreateControlWindow(&windowContext, button, parent);
    HWND other = QXVM_CreateControlWindow(&windowContext, second, parent);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(QXVM_ControlDefinitionOfWindow(window), button);
    EXPECT_EQ(QXVM_ControlDefinitionOfWindow(other), second);
    EXPECT_EQ(QXVM_ControlDefinitionOfWindow(parent), nullptr);

    // The window itself still exists here. The lookup must therefore check that the record found
    // still names this window, and not just trust what the window keeps.
    second->Window = nullptr;  // the record moved on to no window
    EXPECT_EQ(QXVM_ControlDefinitionOfWindow(other), nullptr);
    // This releases the link while button->Window still holds the handle, so matching handles
    // alone aren't enough for an answer. The local variables are what the test uses to destroy
    // both windows afterwards.
    QXVM_FreeControlWindow(&windowContext, button);
    EXPECT_EQ(QXVM_ControlDefinitionOfWindow(window), nullptr);
    DestroyWindow(window);
    DestroyWindow(other);
    button->Window = nullptr;
}

TEST_F(ControlWindows, ControlsWithoutAWindowClassGetNone) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    ControlDefinition* unregistered = Build(w);
    ASSERT_NE(unregistered, nullptr);
    // A class no one registered, in place of the button's shared one.
    unregistered->RuntimeText = static_cast<char*>(QXVM_New(sizeof "QXNoSuchClass"));
    // The block has room for the 13 characters and the terminating zero, because sizeof a string
    // literal counts the zero.
    std::strcpy(unregistered->RuntimeText, "QXNoSuchClass");
    for (ControlDefinition* definition = chain; definition != nullptr; definition = definition->NextSibling) {
        SCOPED_TRACE(definition->TypeCode);
        EXPECT_EQ(QXVM_CreateControlWindow(&windowContext, definition, parent), nullptr);
        EXPECT_EQ(definition->Window, nullptr);
    }
    // A failed creation must leave no stray child behind, besides returning null and keeping
    // Window null.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
    EXPECT_EQ(QXVM_CreateControlWindow(nullptr, chain, parent), nullptr);
    EXPECT_EQ(QXVM_CreateControlWindow(&windowContext, nullptr, parent), nullptr);
}

// The run-time's own window classes are registered by the first control window whose class is
// one of them and missing; a window of a class that is there registers none.
TEST_F(ControlWindows, TheFirstWindowOfARuntimeClassRegistersTheMissingClasses) {
    struct Case {
        const char* unregistered;
        WORD typeCode;
        const char* className;
        bool registeredAgain;
    };
    // In the first case a line needs qxdraw90, which is missing, so it comes back. In the second
    // the line's class is present, so the missing qxpicture90 stays missing. In the third a button
    // uses a system class, so nothing is registered.
    const Case cases[] = {
        {"qxdraw90", QXVM_CLASS_LINE, "qxdraw90", true},
        {"qxpicture90", QXVM_CLASS_LINE, "qxdraw90", false},
        {"qxdraw90", QXVM_CLASS_COMMANDBUTTON, "Button", false},
    };
    int windows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unregistered);
        UnregisterClassA(c.unregistered, nullptr);
        const std::string name = "w_classes" + std::to_string(++windows);
        qxvm::ClassBuilder w(table, "lib.qxl", name.c_str(), QXVM_CLASS_WINDOW);
        w.AddControl("c_1", c.typeCode);
        RuntimeInstance* made = QXVM_CreateInstance(table, w.Main());
        ControlDefinition* first = QXVM_CtlOp103(&windowContext, made, 0);
        ASSERT_NE(first, nullptr);
        HWND window = QXVM_CreateControlWindow(&windowContext, first, parent);
        ASSERT_NE(window, nullptr);
        char className[32] = "";
        GetClassNameA(window, className, sizeof className);
        EXPECT_STREQ(className, c.className);
        WNDCLASSEXA info{};
        // Windows wants cbSize filled in before the call. The answer then tells whether the class
        // taken away at the top of the loop has been registered again.
        info.cbSize = sizeof info;
        EXPECT_EQ(GetClassInfoExA(nullptr, c.unregistered, &info) != FALSE, c.registeredAgain);
        DestroyWindow(window);
        first->Window = nullptr;
        qxvm::FreeDefinitionChain(first);
        QXVM_DestroyInstance(table, made);
        // The second and third cases leave a class unregistered, so the full set is put back
        // before the next case or test.
        qxvm::RegisterRuntimeControlClasses();
    }
}

TEST_F(ControlWindows, ListsGetTheirItemsAndTheListViewItsTexts) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    w.Set(w.AddControl("lb_1", QXVM_CLASS_LISTBOX), "Item", "{red,green,blue}");
    w.Set(w.AddControl("ddlb_1", QXVM_CLASS_DROPDOWNLISTBOX), "Item", "{one,two}");
    w.Set(w.AddControl("lv_1", QXVM_CLASS_LISTVIEW), "Item", "{alpha,beta}");
    ControlDefinition* list = Build(w);
    ASSERT_NE(list, nullptr);
    ControlDefinition* combo = list->NextSibling;
    ControlDefinition* view = combo->NextSibling;
    for (ControlDefinition* d : {list, combo, view}) ASSERT_NE(QXVM_CreateControlWindow(&windowContext, d, parent), nullptr);
    EXPECT_EQ(SendMessageA(list->Window, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(combo->Window, CB_GETCOUNT, 0, 0), 2);
    ASSERT_EQ(SendMessageA(view->Window, LVM_GETITEMCOUNT, 0, 0), 2);

    // The list view's texts are asked for through a display request, which finds the text by the
    // item's lParam. That value is read from the second item first, index 1, which is beta.
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = 1;
    SendMessageA(view->Window, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    char text[4] = "";
    NMLVDISPINFOA info{};
    info.item = item;
    info.item.mask = LVIF_TEXT;
    info.item.pszText = text;
    // Four bytes hold three characters and the terminating zero, so beta must be cut to bet.
    info.item.cchTextMax = sizeof text;
    QXVM_CtlOp414(&windowContext, &info);
    EXPECT_STREQ(text, "bet");  // bounded by the caller's buffer
    size_t live = qxvm::LiveBlockCount();
    // The delete notice names the item by the same lParam. It must free exactly one block, and a
    // repeated notice must find nothing left to free.
    NMLISTVIEW deleted{};
    deleted.lParam = item.lParam;
    QXVM_CtlOp413(&windowContext, &deleted);
    EXPECT_EQ(qxvm::LiveBlockCount(), live - 1);
    QXVM_CtlOp413(&windowContext, &deleted);  // freed once only
    EXPECT_EQ(qxvm::LiveBlockCount(), live - 1);
}

TEST(ControlBorders, AKindSetsItsBitsAndKeepsTheRest) {
    constexpr DWORD kOther = WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x0080;  // 0x80: a control's own bit
    constexpr DWORD kOtherEx = WS_EX_TRANSPARENT | WS_EX_NOPARENTNOTIFY;
    constexpr DWORD kAll = WS_BORDER | WS_THICKFRAME;
    constexpr DWORD kAllEx = WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE;
    struct Case {
        DWORD kind, style, exStyle;
    };
    // For example, kind 1 gives WS_BORDER with a dialog frame and kind 5 just a client edge. Kinds
    // 0 and 4 both clear every frame bit.
    const Case cases[] = {
        {0, 0, 0},         {1, WS_BORDER, WS_EX_DLGMODALFRAME}, {2, WS_BORDER, 0}, {3, WS_THICKFRAME, 0},
        {4, 0, 0},         {5, 0, WS_EX_CLIENTEDGE},           {6, 0, WS_EX_WINDOWEDGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starting once with all frame bits set and once with none shows that old bits are cleared
        // and not merely added to. From both, kind 3 ends as kOther with WS_THICKFRAME.
        EXPECT_EQ(QXVM_BorderStyle(kOther | kAll, c.kind), kOther | c.style);
        EXPECT_EQ(QXVM_BorderStyle(kOther, c.kind), kOther | c.style);
        EXPECT_EQ(QXVM_BorderExStyle(kOtherEx | kAllEx, c.kind), kOtherEx | c.exStyle);
    }
    EXPECT_EQ(QXVM_BorderStyle(kOther | WS_BORDER, 9), kOther | WS_BORDER);  // unknown kind: unchanged
}

TEST_F(ControlWindows, ALiveBorderChangesItsFrame) {
    HWND control = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, parent);
    QXVM_ApplyBorder(control, 5);
    EXPECT_EQ(DWORD(GetWindowLongA(control, GWL_STYLE)) & WS_BORDER, 0u);
    EXPECT_NE(DWORD(GetWindowLongA(control, GWL_EXSTYLE)) & WS_EX_CLIENTEDGE, 0u);
    // New style bits alone don't change the space a frame takes. Windows works that out again
    // through WM_NCCALCSIZE, so the control has to receive it.
    EXPECT_FALSE(Received({WM_NCCALCSIZE}).empty());
    QXVM_CtlOp5739(control, 1, 2);
    EXPECT_NE(DWORD(GetWindowLongA(control, GWL_STYLE)) & WS_BORDER, 0u);
    EXPECT_EQ(DWORD(GetWindowLongA(control, GWL_EXSTYLE)) & WS_EX_CLIENTEDGE, 0u);
}

TEST(ControlColours, PlainValuesAreColoursAndFlagsSystemColours) {
    struct Case {
        DWORD colour;
        COLORREF expected;
    };
    // A value with a zero top byte, up to 0x00FFFFFF, comes back as it is. Flagged values are
    // looked up as system colours; transparent and the unknown 0x80000000 have no colour to give,
    // so they yield CLR_INVALID.
    const Case cases[] = {
        {RGB(10, 20, 30), RGB(10, 20, 30)},
        {0x00FFFFFF, 0x00FFFFFF},
        {QXVM_COLOR_BUTTON_FACE, GetSysColor(COLOR_3DFACE)},
        {QXVM_COLOR_WINDOW_BACKGROUND, GetSysColor(COLOR_WINDOW)},
        {QXVM_COLOR_WINDOW_TEXT, GetSysColor(COLOR_WINDOWTEXT)},
        {QXVM_COLOR_APPLICATION_WORKSPACE, GetSysColor(COLOR_APPWORKSPACE)},
        {QXVM_COLOR_TRANSPARENT, CLR_INVALID},
        {0x80000000, CLR_INVALID},
    };
    for (const Case& c : cases) EXPECT_EQ(QXVM_ColorToRGB(c.colour), c.expected) << std::hex << c.colour;
}

TEST_F(ControlWindows, BackgroundsFollowTheRecordsColours) {
    ControlDefinition* label = BlueLabelWithWindow();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->RuntimeBrush, nullptr);
    qxtest::MemoryCanvas canvas(100, 40);
    // The brush request also has a side effect on the device context: it sets the record's text
    // colour there, which the next check reads back.
    EXPECT_EQ(QXVM_ControlColorBrush(&windowContext, label, canvas.dc()), label->RuntimeBrush);
    EXPECT_EQ(GetTextColor(canvas.dc()), RGB(255, 0, 0));
    EXPECT_TRUE(QXVM_EraseControlBackground(&windowContext, label, canvas.dc()));
    EXPECT_EQ(canvas.pixels().At(1, 1), RGB(0, 0, 255));

    label->BackColor = RGB(0, 255, 0);  // a new colour: a new brush after the update
    HBRUSH before = label->RuntimeBrush;
    QXVM_UpdateControlColors(&windowContext, label);
    EXPECT_NE(label->RuntimeBrush, before);
    EXPECT_TRUE(QXVM_EraseControlBackground(&windowContext, label, canvas.dc()));
    EXPECT_EQ(canvas.pixels().At(1, 1), RGB(0, 255, 0));

    // Transparent means nothing is painted: the erase reports FALSE so the caller knows the
    // background is untouched, and the colour request answers the stock null brush. A missing
    // record gives no brush at all.
    label->BackColor = QXVM_COLOR_TRANSPARENT;
    QXVM_UpdateControlColors(&windowContext, label);
    EXPECT_FALSE(QXVM_EraseControlBackground(&windowContext, label, canvas.dc()));
    EXPECT_EQ(QXVM_ControlColorBrush(&windowContext, label, canvas.dc()), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(QXVM_ControlColorBrush(&windowContext, nullptr, canvas.dc()), nullptr);
}

// A background lent for one request paints instead of the record's own: its colour and brush
// (none when it is transparent) with the record's text colour; the record keeps its own.
TEST_F(ControlWindows, ALentBackgroundPaintsInsteadOfTheRecordsOwn) {
    ControlDefinition* label = BlueLabelWithWindow();
    ASSERT_NE(label, nullptr);
    const HBRUSH own = label->RuntimeBrush;
    const HBRUSH lentBrush = CreateSolidBrush(RGB(0, 255, 0));
    struct Case {
        const char* label;
        qxvm::ControlBackground background;
        HGDIOBJ brush;   // answered by the colour request
        bool erases;
        COLORREF pixel;  // after the erase (the canvas starts white)
    };
    // The colour decides first: a transparent one ignores the brush lent with it. A plain colour
    // without a brush isn't enough either, since no brush is made up for it, so the erase paints
    // nothing and the canvas stays white.
    const Case kCases[] = {
        {"own", qxvm::OwnBackground(*label), own, true, RGB(0, 0, 255)},
        {"lent", {RGB(0, 255, 0), lentBrush}, lentBrush, true, RGB(0, 255, 0)},
        {"lent transparent", {QXVM_COLOR_TRANSPARENT, lentBrush}, GetStockObject(NULL_BRUSH), false, RGB(255, 255, 255)},
        {"lent without a brush", {RGB(0, 255, 0), nullptr}, nullptr, false, RGB(255, 255, 255)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        qxtest::MemoryCanvas canvas(20, 20);
        EXPECT_EQ(qxvm::ControlColorBrush(*label, canvas.dc(), c.background), c.brush);
        EXPECT_EQ(GetTextColor(canvas.dc()), RGB(255, 0, 0));
        EXPECT_EQ(qxvm::EraseControlBackground(*label, canvas.dc(), c.background) != FALSE, c.erases);
        EXPECT_EQ(canvas.pixels().At(1, 1), c.pixel);
        // Lending must leave no trace in the record, or the next request with its own background
        // would paint the lent one.
        EXPECT_EQ(label->RuntimeBrush, own);
        EXPECT_EQ(label->BackColor, RGB(0, 0, 255));
    }
    // The lent brush stays the lender's property; the label never took it over, so the test
    // deletes it.
    DeleteObject(lentBrush);
}

// Controls with an equal font or background colour hold one handle between them; a control's
// own changes or its going leave the others' handles as they were, and the last holder's going
// deletes a handle.
TEST_F(ControlWindows, ControlsWithEqualFontsAndColoursShareOneHandle) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    const struct {
        const char* name;
        const char* textSize;
        COLORREF back;
    } kControls[] = {{"st_1", "-10", RGB(0, 0, 255)}, {"st_2", "-10", RGB(0, 0, 255)}, {"st_3", "-12", RGB(0, 255, 0)}};
    for (const auto& c : kControls) {
        TypeId made = w.AddControl(c.name, QXVM_CLASS_STATICTEXT);
        w.Set(made, "TextSize", c.textSize).Set(made, "BackColor", std::to_string(c.back).c_str());
    }
    ControlDefinition* first = Build(w);
    ASSERT_NE(first, nullptr);
    ControlDefinition* second = first->NextSibling;
    ASSERT_NE(second, nullptr);
    ControlDefinition* third = second->NextSibling;
    ASSERT_NE(third, nullptr);
    for (ControlDefinition* d : {first, second, third}) ASSERT_NE(QXVM_CreateControlWindow(&windowContext, d, parent), nullptr);
    EXPECT_EQ(first->RuntimeFont, second->RuntimeFont);
    EXPECT_NE(first->RuntimeFont, third->RuntimeFont);
    EXPECT_EQ(first->RuntimeBrush, second->RuntimeBrush);
    EXPECT_NE(first->RuntimeBrush, third->RuntimeBrush);
    // Raw copies of the handles are kept because the records clear or replace theirs.
    // GetObjectType on a copy later tells whether the object still exists: it returns 0 once the
    // handle is deleted.
    const HFONT sharedFont = first->RuntimeFont;
    const HBRUSH sharedBrush = first->RuntimeBrush;

    // The blue brush starts with two holders, the first and second. After this change the first
    // alone holds it, and the green one is held by the second and third.
    second->BackColor = RGB(0, 255, 0);  // now the third's colour, the first's brush stays
    QXVM_UpdateControlColors(&windowContext, second);
    EXPECT_EQ(second->RuntimeBrush, third->RuntimeBrush);
    EXPECT_EQ(first->RuntimeBrush, sharedBrush);
    EXPECT_EQ(GetObjectType(sharedBrush), DWORD(OBJ_BRUSH));
    EXPECT_EQ(second->RuntimeFont, sharedFont);

    DestroyWindow(first->Window);
    first->Window = nullptr;
    // The first's going takes the blue brush from one holder to none, so it is deleted, but the
    // size -10 font from two to one, so it stays until the second goes too.
    QXVM_FreeControlWindow(&windowContext, first);
    EXPECT_EQ(GetObjectType(sharedFont), DWORD(OBJ_FONT));  // the second holds it
    EXPECT_EQ(GetObjectType(sharedBrush), 0u);               // no one does
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(second->Window, WM_GETFONT, 0, 0)), sharedFont);
    DestroyWindow(second->Window);
    second->Window = nullptr;
    QXVM_FreeControlWindow(&windowContext, second);
    EXPECT_EQ(GetObjectType(sharedFont), 0u);
    EXPECT_EQ(GetObjectType(third->RuntimeBrush), DWORD(OBJ_BRUSH));
}

TEST_F(ControlWindows, AttributesRefreshOneThingEach) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    w.Set(w.AddControl("sle_1", QXVM_CLASS_SINGLELINEEDIT), "Text", "before");
    ControlDefinition* edit = Build(w);
    ASSERT_NE(QXVM_CreateControlWindow(&windowContext, edit, parent), nullptr);
    // This array dies when the test body returns, before TearDown runs, which is why the record
    // may not go on pointing at it.
    char after[] = "after";
    // Text, place and visibility are all changed before the first refresh. Each call below must
    // then carry over its own part and leave the other changes waiting.
    edit->Text = after;
    edit->X = 7;
    edit->Style &= ~DWORD(WS_VISIBLE);
    EXPECT_TRUE(QXVM_ApplyControlAttribute(&windowContext, edit, QXVM_ATTRIBUTE_PLACE));
    EXPECT_EQ(WindowText(edit->Window), "before");  // only the place changed
    EXPECT_TRUE(IsWindowVisible(edit->Window));
    EXPECT_TRUE(QXVM_ApplyControlAttribute(&windowContext, edit, QXVM_ATTRIBUTE_TEXT));
    EXPECT_EQ(WindowText(edit->Window), "after");
    EXPECT_TRUE(QXVM_ApplyControlAttribute(&windowContext, edit, QXVM_ATTRIBUTE_VISIBLE));
    EXPECT_FALSE(IsWindowVisible(edit->Window));
    RECT place{};
    GetWindowRect(edit->Window, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    // The record already holds pixels, so 7 arrives as 7; the conversion from units was done when
    // the record was made.
    EXPECT_EQ(place.left, 7);
    EXPECT_FALSE(QXVM_ApplyControlAttribute(&windowContext, edit, 99));
    edit->Text = nullptr;  // the instance's text again is not ours to keep pointing at
}

TEST(RunningWindows, SaysThereIsNoInterpreter) {
    qxtest::StrictResponder responder;
    // The answer is set up before the call so that the message box doesn't wait for a user. The
    // context is empty, so the refusal can't depend on a class table or heap.
    responder.AnswerMessageBox(IDOK);
    WindowContextRecord windowContext{};
    EXPECT_FALSE(QXVM_CtlOp460(&windowContext, 0, "app.qxl", nullptr, 0, 0, 1));
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_NE(qxwin::ShownModals()[0].text.find("no script interpreter"), std::string::npos);
}

}  // namespace

namespace {

// A tab's page fills the tab's display area, laid out by itself or with all pages at once.
TEST_F(ControlWindows, TabPagesAreLaidOutInTheirTab) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    TypeId tab = w.AddControl("tab_1", QXVM_CLASS_TAB);
    w.Set(tab, "Width", "900").Set(tab, "Height", "400");
    w.AddControl("tabpage_1", QXVM_CLASS_USEROBJECT, tab);
    ControlDefinition* tabRecord = Build(w);
    ASSERT_NE(tabRecord, nullptr);
    // The page's record hangs under the tab as its child, not in the sibling chain, and its window
    // is made with the tab's window as parent.
    ControlDefinition* page = tabRecord->FirstChild;
    ASSERT_NE(page, nullptr);
    ASSERT_NE(QXVM_CreateControlWindow(&windowContext, tabRecord, parent), nullptr);
    ASSERT_NE(QXVM_CreateControlWindow(&windowContext, page, tabRecord->Window), nullptr);
    RECT area{};
    GetClientRect(tabRecord->Window, &area);
    // With FALSE, TCM_ADJUSTRECT turns the tab's whole client area into the part left for pages
    // below the tab labels. That is the rectangle the page must fill.
    SendMessageA(tabRecord->Window, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    auto placeOf = [&](HWND window) {
        RECT place{};
        GetWindowRect(window, &place);
        MapWindowPoints(nullptr, tabRecord->Window, reinterpret_cast<POINT*>(&place), 2);
        return place;
    };
    EXPECT_TRUE(QXVM_ApplyControlAttribute(&windowContext, page, QXVM_ATTRIBUTE_PAGE_LAYOUT));
    RECT laidOut = placeOf(page->Window);
    EXPECT_TRUE(EqualRect(&area, &laidOut));
    // The page is moved away to 5 x 5 first, so the second layout can't pass on what the first one
    // left.
    MoveWindow(page->Window, 0, 0, 5, 5, FALSE);
    QXVM_CtlOp425(tabRecord->Window);
    RECT again = placeOf(page->Window);
    EXPECT_TRUE(EqualRect(&area, &again));
    DestroyWindow(page->Window);
    page->Window = nullptr;
    QXVM_FreeControlWindow(&windowContext, page);
}

}  // namespace

namespace {

// Selecting text of an edit; any other window is left alone.
TEST_F(ControlWindows, EditSetSelSelectsInEditsOnly) {
    HWND edit = CreateWindowExA(0, "Edit", "toolbar", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, parent, nullptr, nullptr, nullptr);
    HWND label = CreateWindowExA(0, "Static", "label", WS_CHILD | WS_VISIBLE, 0, 30, 80, 20, parent, nullptr, nullptr, nullptr);
    QXVM_EditSetSel(edit, 0, 32767);
    // Both start at 9, which is neither expected answer, so a request that fills in nothing is
    // noticed. The end 32767 is past the text and is cut to its length, 7 for toolbar.
    DWORD start = 9, end = 9;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 7u);
    EXPECT_EQ(QXVM_EditSetSel(label, 0, 3), 0);
    EXPECT_EQ(QXVM_EditSetSel(nullptr, 0, 3), 0);
}

}  // namespace

namespace {

// A rowsheet control's window shows the object its DataObject names, found along the class
// table's library list; without one, the syntax its record carries; else an empty object. A
// graph control's window shows a graph made from its record, which the record frees.
TEST_F(ControlWindows, EngineControlsGetTheirEnginesWindows) {
    const qxtest::TemporaryDirectory folder;
    const std::string library = (folder / "engine_controls.qxl").string();
    std::string error;
    ASSERT_TRUE(qxvm::LibraryFile::Create(library, error)) << error;
    // The object is saved and its copy in memory freed, so the control can only get it by reading
    // the library. The entry is d_cust.rso, while the control names it d_cust.
    QXRSE_OBJECT stored = QXRSE_CreateFromSyntax("text(name=t_stored band=header)", nullptr, 0, 0);
    ASSERT_EQ(QXRSE_SaveObject(stored, library.c_str(), "d_cust.rso"), 0);
    QXRSE_FreeObject(stored);
    // The first library doesn't exist, so the search has to go on to the next path instead of
    // giving up.
    const char* paths[] = {"nowhere.qxl", library.c_str()};
    QXVM_SetLibraryList(table, paths, 2);
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    w.Set(w.AddControl("rs_1", QXVM_CLASS_ROWSHEET), "DataObject", "d_cust");
    w.AddControl("rs_2", QXVM_CLASS_ROWSHEET);
    w.AddControl("rs_3", QXVM_CLASS_ROWSHEET);
    TypeId graph = w.AddControl("gr_1", QXVM_CLASS_GRAPH);
    w.Set(graph, "GraphType", "piegraph!").Set(graph, "Title", "Sales");
    ControlDefinition* first = Build(w);
    ASSERT_NE(first, nullptr);
    char syntax[] = "text(name=t_syntax band=header)";
    static_cast<RowSheetDefinitionExtension*>(first->NextSibling->Extension1)->Syntax = syntax;
    // The three rowsheets are expected to show the stored object, the syntax object and an empty
    // one; null stands for no objects at all.
    const char* expected[] = {"t_stored", "t_syntax", nullptr};
    ControlDefinition* definition = first;
    for (const char* name : expected) {
        ASSERT_NE(QXVM_CreateControlWindow(&windowContext, definition, parent), nullptr);
        QXRSE_OBJECT shown = QXRSE_GetControlObject(definition->Window);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Objects().size(), name != nullptr ? 1u : 0u);
        if (name != nullptr && !shown->Objects().empty()) {
            EXPECT_EQ(shown->Objects().front()->Name(), name);
        }
        HWND window = definition->Window;
        // Releasing a rowsheet record destroys its window too. The object stays readable through
        // the reference fetched above, which must be freed by the test afterwards.
        QXVM_FreeControlWindow(&windowContext, definition);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(shown->Objects().size(), name != nullptr ? 1u : 0u);  // the caller's reference keeps it
        QXRSE_FreeObject(shown);
        definition->Window = nullptr;
        definition = definition->NextSibling;
    }
    // The loop has moved on past the three rowsheets, so definition is now the graph, the fourth
    // control.
    ASSERT_NE(QXVM_CreateControlWindow(&windowContext, definition, parent), nullptr);
    QXRSE_GRAPH shownGraph = static_cast<GraphDefinitionExtension2*>(definition->Extension2)->Graph;
    ASSERT_NE(shownGraph, nullptr);
    EXPECT_EQ(QXRSE_GraphOfWindow(definition->Window), shownGraph);
    // The enumerated name piegraph! from the class arrives at the engine as type 12.
    EXPECT_EQ(QXRSE_GraphGetType(shownGraph), 12);
    EXPECT_STREQ(QXRSE_GraphGetTitle(shownGraph), "Sales");
    QXVM_FreeControlWindow(&windowContext, definition);
    // The record owned the graph, so its window must no longer lead to it; shownGraph is not to be
    // used from here on.
    EXPECT_EQ(QXRSE_GraphOfWindow(definition->Window), nullptr);
    std::remove(library.c_str());
}

}  // namespace
