// The controls painter's command dispatcher: which commands it runs itself, the toolbar refresh
// that ends them, and what it hands to the painter base.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/controls/control_tree.h"
#include "framework/controls/selection.h"
#include "framework/controls/tab_order.h"
#include "framework/painter/command_ids.h"
#include "platform/host/host_frame.h"
#include "platform/qxsys/services_log.h"
#include "platform/win32/resource_registry.h"
#include "tests/framework/controls/surface_controls_fixture.h"

namespace qxtest {
namespace {

class PainterCommandsTest : public SurfaceControlsTest {
protected:
    LRESULT Command(UINT id) { return SendMessageA(painter->Window(), WM_COMMAND, id, 0); }
    std::string ShowInvisiblesSetting() {
        char text[8] = {};
        QXSYS_GetProfileString(Context(), "QX", "ShowInvisibles", "", text, sizeof text);
        return text;
    }
    bool MenuChecked(UINT id) {
        HMENU menu = QXSYS_GetPainterMenu(Context(), painter->Window());
        return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
};

// A palette tool starts placing its class, the selection tool ends it; each refreshes the toolbars.
TEST_F(PainterCommandsTest, ToolsChooseWhatTheNextClickPlaces) {
    const struct {
        UINT command;
        LONG mouseMode;
    } kCases[] = {
        {QXWS_CMD_TOOL_CHECKBOX, QXWS_MOUSE_PLACING},
        {QXWS_CMD_TOOL_VTRACKBAR, QXWS_MOUSE_PLACING},
        {QXWS_CMD_TOOL_SELECTION, QXWS_MOUSE_IDLE},
    };
    for (const auto& c : kCases) {
        size_t updates = qxsys::ToolbarUpdateCount();
        EXPECT_EQ(Command(c.command), 0);
        EXPECT_EQ(painter->CurrentTool, c.command);
        EXPECT_EQ(painter->MouseMode, c.mouseMode) << c.command;
        EXPECT_GT(qxsys::ToolbarUpdateCount(), updates) << c.command;
    }
}

// The Format commands reach the selection's geometry and stacking, the Tab Order command the mode.
TEST_F(PainterCommandsTest, FormatCommandsActOnTheSelection) {
    TestControl* first = Button(10, 10);
    TestControl* second = Button(60, 40, 70, 30);
    QXWS_UtilSelectObject(painter, first, {.select = true});
    QXWS_UtilSelectObject(painter, second, {.select = true});

    Command(QXWS_CMD_ALIGN_LEFT);
    EXPECT_EQ(second->Definition->X, first->Definition->X);
    Command(QXWS_CMD_SIZE_BOTH);
    EXPECT_EQ(Rect(second->Definition), (RECT{10, 40, 40, 20}));

    Command(QXWS_CMD_TAB_ORDER);
    EXPECT_EQ(painter->TabOrderMode, 1u);
    Command(QXWS_CMD_TAB_ORDER);
    EXPECT_EQ(painter->TabOrderMode, 0u);
}

// The setting is written for the next painter and the menu item follows it.
TEST_F(PainterCommandsTest, ShowInvisiblesTogglesTheSettingAndTheCheck) {
    const bool startsOff = painter->ShowInvisibles == 0;
    const char* const toggled[] = {startsOff ? "1" : "0", startsOff ? "0" : "1"};
    for (const char* expected : toggled) {
        Command(QXWS_CMD_SHOW_INVISIBLES);
        EXPECT_EQ(ShowInvisiblesSetting(), expected);
        EXPECT_EQ(painter->ShowInvisibles, expected[0] == '1' ? 1u : 0u);
        EXPECT_EQ(MenuChecked(QXWS_CMD_SHOW_INVISIBLES), expected[0] == '1');
    }
}

// On the surface Escape ends placing and tab-order mode; elsewhere the surface is left alone.
TEST_F(PainterCommandsTest, EscapeOnTheSurfaceReturnsToThePointer) {
    const struct {
        bool focusOnSurface;
        UINT tabOrderMode;
        LONG mouseMode;
        UINT tool;
    } kCases[] = {
        {true, 0, QXWS_MOUSE_IDLE, QXWS_CMD_TOOL_SELECTION},
        {true, 1, QXWS_MOUSE_IDLE, QXWS_CMD_TOOL_SELECTION},
        {false, 0, QXWS_MOUSE_PLACING, QXWS_CMD_TOOL_LISTBOX},
    };
    Button(10, 10);
    for (const auto& c : kCases) {
        Command(QXWS_CMD_TOOL_LISTBOX);
        if (c.tabOrderMode != 0) QXWS_UtilToggleTabOrder(painter, painter->PaintedObject);
        SetFocus(c.focusOnSurface ? painter->SurfaceWindow : painter->SurfaceHost);
        Command(QXWS_CMD_ESCAPE);
        EXPECT_EQ(painter->MouseMode, c.mouseMode) << c.focusOnSurface << c.tabOrderMode;
        EXPECT_EQ(painter->CurrentTool, c.tool);
        EXPECT_EQ(painter->TabOrderMode, 0u);
    }
}

// A frame whose accelerator turns Escape into the Escape command gets the key once: the command
// it sends back is not offered to the frame again, and the key goes on to the focused window
// (which the frame did not take it from).
TEST_F(PainterCommandsTest, EscapeOfferedToTheFrameDoesNotComeBackToItself) {
    static constexpr ACCEL kEscapeKeys[] = {{FVIRTKEY, VK_ESCAPE, static_cast<WORD>(QXWS_CMD_ESCAPE)}};
    static constexpr qxwin::AcceleratorResource kAccelerators[] = {{1, kEscapeKeys}};
    static constexpr qxwin::ResourceTables kTables{.accelerators = kAccelerators};
    auto keysModule = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x6300));
    qxwin::RegisterResources(keysModule, &kTables);
    SetPropA(Context()->FrameWindow, qxhost::kHostAcceleratorsProperty, LoadAcceleratorsA(keysModule, MAKEINTRESOURCEA(1)));
    QXSYS_ActivatePainterWindow(Context(), GetParent(painter->Window()));
    Command(QXWS_CMD_TOOL_LISTBOX);
    SetFocus(painter->SurfaceHost);
    listener.Clear();

    qxwin::StartMessageTrace();
    Command(QXWS_CMD_ESCAPE);
    qxwin::StopMessageTrace();
    EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_PLACING);
    EXPECT_EQ(listener.Count(QXWSN_EXECCOMMAND), 0);
    const std::vector<std::string> focusGot = qxwin::TracedNames(painter->SurfaceHost);
    EXPECT_EQ(std::count(focusGot.begin(), focusGot.end(), "WM_KEYDOWN"), 1);

    RemovePropA(Context()->FrameWindow, qxhost::kHostAcceleratorsProperty);
    qxwin::UnregisterResources(keysModule);
}

// Which commands the painter runs itself (handled ones refresh the toolbars), which it tells
// the script views about, and which reach the painter base (it offers them to the views).
TEST_F(PainterCommandsTest, CommandsAreHandledHereOrPassedOn) {
    const struct {
        UINT command;
        UINT notifyCode;
        bool refreshesToolbars;
        int editCommands;  // QXWSN_EDITCOMMAND broadcasts
        int toBase;        // QXWSN_EXECCOMMAND broadcasts of the painter base
    } kCases[] = {
        {QXWS_CMD_BRING_TO_FRONT, 0, true, 0, 0},
        {QXWS_CMD_STYLE_BAR_TEXT, 0, true, 0, 0},
        {QXWS_CMD_STYLE_BAR_TEXT, EN_SETFOCUS, false, 0, 0},
        {QXWS_CMD_STYLE_BAR_TEXT_3, 0, true, 0, 0},
        {QXWS_CMD_SELECTOR_MODE_2, 0, false, 1, 0},
        {QXWS_CMD_SHOW_INVISIBLES, 0, false, 0, 0},
        {QXWS_CMD_INSERT_EVENT, 0, false, 0, 0},
        {QXWS_CMD_DELETE_ROW, 0, false, 0, 1},
        // The tools that ask what to place first are the layout view's, which the base reaches.
        {QXWS_CMD_TOOL_USER_OBJECT, 0, false, 0, 1},
        {QXWS_CMD_TOOL_OLE, 0, false, 0, 1},
        {QXWS_CMD_TOOL_LISTBOX, 0, true, 0, 0},
    };
    for (const auto& c : kCases) {
        listener.Clear();
        size_t updates = qxsys::ToolbarUpdateCount();
        EXPECT_EQ(SendMessageA(painter->Window(), WM_COMMAND, MAKEWPARAM(c.command, c.notifyCode), 0), 0);
        EXPECT_EQ(qxsys::ToolbarUpdateCount() > updates, c.refreshesToolbars) << c.command << "/" << c.notifyCode;
        EXPECT_EQ(listener.Count(QXWSN_EDITCOMMAND), c.editCommands) << c.command;
        EXPECT_EQ(listener.Count(QXWSN_EXECCOMMAND), c.toBase) << c.command;
    }
}

// Each Properties command brings the property list forward, opening it first when no view shows it.
TEST_F(PainterCommandsTest, PropertiesCommandsBringThePropertyListForward) {
    for (UINT command : {QXWS_CMD_PROPERTIES, QXWS_CMD_SURFACE_PROPERTIES, QXWS_CMD_CONTROL_PROPERTIES,
                         QXWS_CMD_TAB_PAGE_PROPERTIES}) {
        listener.Clear();
        Command(command);
        EXPECT_EQ(listener.Count(QXWSN_FINDVIEW), 1) << command;
        EXPECT_EQ(listener.Count(QXWSN_ACTIVATEVIEW), 1) << command;
    }
}

// Checking the names selects the repeated ones; the rebinding posted after it empties the selection.
TEST_F(PainterCommandsTest, CheckingNamesThenRebindingEmptiesTheSelection) {
    TestControl* control = Button(10, 10);
    QXWS_UtilSelectObject(painter, control, {.select = true});
    Command(QXWS_CMD_RESET_CONTROL_NAMES);
    qxwin::Pump();
    EXPECT_TRUE(Selected().empty());
}

// With no view to answer, the new entry is asked for again after the view is made; the script
// view made for the event answers the function at once. A new structure also asks for the
// class's structures.
TEST_F(PainterCommandsTest, NewEntriesAreAskedForTwiceWithoutAView) {
    const struct {
        UINT command;
        int entryRequests;
        int structureRequests;
    } kCases[] = {
        {QXWS_CMD_INSERT_EVENT, 2, 0},
        {QXWS_CMD_INSERT_FUNCTION, 1, 0},
        {QXWS_CMD_INSERT_STRUCTURE, 2, 1},
    };
    for (const auto& c : kCases) {
        listener.Clear();
        Command(c.command);
        EXPECT_EQ(listener.Count(QXWSN_NEWENTRY), c.entryRequests) << c.command;
        EXPECT_EQ(listener.Count(QXWSN_PAINTERINFO), c.structureRequests) << c.command;
    }
}

// Close tells the views first, then takes the painter's frame down.
TEST_F(ControlsPainterTest, CloseTellsTheViewsAndClosesTheFrame) {
    TestControlsPainter* closing = Open();
    HWND frame = GetParent(closing->Window());
    BusListener heard;
    closing->bus->Advise(&heard);
    SendMessageA(closing->Window(), WM_COMMAND, QXWS_CMD_CLOSE, 0);
    EXPECT_EQ(heard.Count(QXWSN_COMMITEDITS), 1);
    qxwin::Pump();
    EXPECT_FALSE(IsWindow(frame));
}

}  // namespace
}  // namespace qxtest
