#include "tools/qxhost/session_runner.h"
#include "tools/qxhost/session_prototype.h"
#include "tools/qxhost/session_script.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <sstream>

#include "framework/module/module_startup.h"
#include "framework/painter/command_ids.h"
#include "platform/host/host.h"
#include "platform/win32/common_control_actions.h"
#include "platform/win32/common_controls.h"
#include "platform/host/host_frame.h"
#include "platform/host/source_import.h"
#include "platform/qxdev/application_services.h"
#include "platform/qxdev/drag_drop_testing.h"
#include "platform/qxlib/library_dialogs.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxvm/event_text.h"
#include "platform/qxscr/script_editor.h"
#include "platform/qxsys/message_list.h"
#include "platform/qxsys/settings.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/display_units.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/graphics_testing.h"
#include "platform/win32/headless.h"
#include "platform/qxvm/print_job_testing.h"
#include "platform/qxdts/qxdts.h"
#include "tools/qxhost/database_script.h"
#include "tools/qxhost/report_printing.h"
#include "tools/qxhost/scratch_folder.h"
#include "tools/qxhost/session_dumps.h"
#include "tools/qxhost/session_grid.h"
#include "tools/qxhost/session_lists.h"
#include "tools/qxhost/session_input.h"
#include "tools/qxhost/session_style_bar.h"
#include "tools/qxhost/session_menu_items.h"
#include "tools/qxhost/session_modals.h"
#include "tools/qxhost/session_parser.h"
#include "tools/qxhost/snapshot_frame.h"
#include "tools/qxhost/stored_entries.h"

namespace qxhost {
namespace {

namespace fs = std::filesystem;

using CreatePainterProc = HWND (*)(DWORD, WORD, DWORD, PainterRequest*, ContextRecord*);

constexpr int kExitFailed = 1;
constexpr int kExitMalformed = 2;
constexpr int kExitNotBuilt = 3;
constexpr LONG kValueClickInset = 8;  // where a click on a property's value lands, from its left
constexpr int64_t kSessionStartMoment = 1781602200;  // 2026-06-16 09:30:00 UTC

// A control as the control list view shows it, in control-list order.
struct ListedControl {
    std::string name;
    std::string ancestor;
    bool selected = false;
    int item = 0;  // the row of the list
};

// The tick a session's word asks of a check box: "1" and "true" tick, "0" and "false" untick.
std::optional<bool> TickOfWord(const std::string& word) {
    static const std::pair<const char*, bool> kWords[] = {{"1", true}, {"true", true}, {"0", false}, {"false", false}};
    for (const auto& [text, tick] : kWords)
        if (word == text) return tick;
    return std::nullopt;
}

// The place of the selected object as the status line shows it ("X,Y WxH", object units; a
// line "X1,Y1 - X2,Y2", its place the rectangle between its ends).
struct ShownPlace {
    int x = 0, y = 0, width = 0, height = 0;
};

// A control as dump controls tells it: by its window on the surface, or (a drawn shape) by the
// place the status line shows and whether its Visible is on.
struct DumpedControl {
    std::optional<size_t> window;  // among the surface's control windows
    ShownPlace place;
    bool visible = false;
};

std::optional<ShownPlace> ReadPlace(const char* text) {
    ShownPlace read;
    char end = 0;
    if (std::sscanf(text, "%d,%d %dx%d%c", &read.x, &read.y, &read.width, &read.height, &end) == 4) return read;
    int x2 = 0, y2 = 0;
    if (std::sscanf(text, "%d,%d - %d,%d%c", &read.x, &read.y, &x2, &y2, &end) != 4) return std::nullopt;
    read.width = std::abs(x2 - read.x);
    read.height = std::abs(y2 - read.y);
    read.x = std::min(read.x, x2);
    read.y = std::min(read.y, y2);
    return read;
}

// "@A @B …" of the controls given, or of the listed ones (only the selected ones when asked).
std::string ControlNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "@" : " @") + name;
    return joined;
}
std::string ControlNames(const std::vector<ListedControl>& controls, bool selectedOnly) {
    std::vector<std::string> names;
    for (const ListedControl& control : controls)
        if (control.selected || !selectedOnly) names.push_back(control.name);
    return ControlNames(names);
}

// What the Undo item says it undoes: its text after "Undo", empty when there is nothing to undo.
std::string UndoDescription(const ShownMenuItem& undo) {
    const std::string word = "Undo";
    std::string rest = undo.grayed || undo.text.rfind(word, 0) != 0 ? "" : undo.text.substr(word.size());
    while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
    return rest;
}

// How a command ended: 0, or an exit code with its message (and the session's line it belongs
// to, when it is not the command's: an answer given before).
struct Outcome {
    int code = 0;
    std::string message;
    int line = 0;
};
Outcome Done() { return {}; }
Outcome Failed(std::string message) { return {kExitFailed, std::move(message)}; }
Outcome NotBuilt(std::string message) { return {kExitNotBuilt, std::move(message)}; }

// The modal a painter said its last word in since that place of the list of those shown
// ("" when it showed none): why it did not do what the session asked.
std::string LastModalSince(size_t shownBefore) {
    const std::vector<qxwin::ModalRecord>& shown = qxwin::ShownModals();
    if (shown.size() <= shownBefore) return {};
    const qxwin::ModalRecord& last = shown.back();
    return last.kind == qxwin::ModalKind::MessageBox ? QuoteText(last.caption) + ": " + QuoteText(last.text) : last.Describe();
}

// An open or inherit of a named entry whose painter closed itself again: the entry was not
// opened. (A painter that closes on a cancelled choice of an entry did what it was asked.)
Outcome EntryNotOpened(const SessionCommand& command, const std::string& entry, size_t shownBefore) {
    const std::string said = LastModalSince(shownBefore);
    return Failed(command.verb + ": " + entry + " was not opened" +
                  (said.empty() ? ": the painter closed without a word" : ": the painter closed after " + said));
}

// A close that left the painter open (a prompt answered so that it stays, a refused save).
Outcome PainterStayedOpen(HWND frame, size_t shownBefore) {
    char caption[256] = {};
    GetWindowTextA(frame, caption, sizeof caption);
    const std::string said = LastModalSince(shownBefore);
    return Failed("close: " + QuoteText(caption) + " stayed open" + (said.empty() ? "" : " after " + said));
}

// The layout surface a view holds (a window or user object painter's layout view), null when
// it holds none: the views that draw their own parts (the menu bar, the script view's
// buttons) take clicks anywhere on them.
HWND SurfaceOfView(HWND view) {
    for (HWND child = GetWindow(view, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[64] = {};
        GetClassNameA(child, className, sizeof className);
        if (std::string_view(className) == kSurfaceClassName && IsWindowVisible(child)) return child;
    }
    return nullptr;
}

std::string PointText(POINT point) { return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")"; }

// A point of a view that a click would spend on nothing: outside the view, or beside the
// surface of a layout view (beside a user object's small surface, say). The reason names the
// point and where the view or its surface lies.
std::optional<std::string> PointOutsideView(HWND view, const std::string& code, POINT point) {
    RECT client{};
    GetClientRect(view, &client);
    const std::string named = "the point " + PointText(point) + " of " + code;
    if (!PtInRect(&client, point))
        return named + " lies outside the view, which is " + std::to_string(client.right) + " by " + std::to_string(client.bottom);
    HWND surface = SurfaceOfView(view);
    if (surface == nullptr || WindowFromPoint(qxwin::ScreenPoint(view, point.x, point.y)) != view) return std::nullopt;
    RECT place{};
    GetWindowRect(surface, &place);
    MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&place), 2);
    return named + " lies beside the layout surface, which lies at " + PointText(POINT{place.left, place.top}) + "-" +
           PointText(POINT{place.right, place.bottom});
}

// The text file printed beside the output ("" when there is none).
std::string ReadPrintedText(const std::string& output) {
    std::ifstream in(PrintedTextFile(output), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first top-level window of the class; null when there is none.
HWND TopWindowOfClass(const char* className) {
    struct Search {
        const char* className;
        HWND found;
    } search{className, nullptr};
    EnumWindows([](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        char shown[64] = {};
        GetClassNameA(window, shown, sizeof shown);
        if (std::string(shown) != search->className) return TRUE;
        search->found = window;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The view code of the newest run window (Run of a form) for `click X Y in run` and `snapshot
// FILE run`.
constexpr char kRunView[] = "run";
std::optional<HWND> NewestRunWindow(std::string* error) {
    if (HWND window = TopWindowOfClass(QXSYS_RUN_WINDOW_CLASS)) return window;
    *error = "no object is running";
    return std::nullopt;
}

struct RunOptions {
    std::string session;
    std::string module = QXHOST_DEFAULT_MODULE;
    std::string iniFile;
    std::string keysFile;
    std::string database;  // the data source until a session's `database` names another
};

class SessionRunner {
public:
    SessionRunner(HostEnvironment& host, CreatePainterProc createPainter)
        : host_(host), createPainter_(createPainter) {}

    // The exit code of the run; failures go to standard error with the session's name.
    int Run(const std::string& sessionName, const std::vector<SessionCommand>& commands);
    // Stops the host; a painter that asks whether to save its changes is told no, since only
    // the session's own commands save.
    void CloseWithoutSaving();

private:
    using Step = Outcome (SessionRunner::*)(const SessionCommand&);
    struct StepOf {
        const char* verb;
        Step step;
    };
    static const StepOf kSteps[];

    Outcome Library(const SessionCommand& command);
    Outcome Database(const SessionCommand& command);
    // A new user object carries its kind in the request's option text.
    Outcome New(const SessionCommand& command) {
        return OpenPainter(command, 1, "", command.words.empty() ? "" : "udotype=" + command.words[0] + ";");
    }
    Outcome Open(const SessionCommand& command);
    // Makes the application current, creating its library and entry when they are missing.
    Outcome Application(const SessionCommand& command);
    // The current application's record, one field a line.
    Outcome DumpApplication();
    Outcome Inherit(const SessionCommand& command) { return OpenPainter(command, 6, command.target); }
    Outcome OpenPainter(const SessionCommand& command, WORD mode, const std::string& entry, const std::string& options = "");
    Outcome Command(const SessionCommand& command);
    Outcome Click(const SessionCommand& command);
    Outcome Drag(const SessionCommand& command);
    // The structure view's grid: a click on a cell, a drag of rows by their marker cells, and
    // what the grid shows.
    std::optional<HWND> Grid(std::string* error) const;
    Outcome Cell(const SessionCommand& command);
    // item "TEXT" [dblclick|rclick] in VIEW
    Outcome Item(const SessionCommand& command);
    HWND ListOfView(const std::string& code, std::string* error) const;
    Outcome SelectScript(const SessionCommand& command);
    Outcome DragRows(const SessionCommand& command);
    Outcome DragHeader(const SessionCommand& command);
    Outcome Key(const SessionCommand& command);
    Outcome Type(const SessionCommand& command);
    Outcome Property(const SessionCommand& command);
    Outcome RefusedProperty(const std::string& name, const std::string& value, bool taken,
                            const std::optional<std::string>& warning, const std::string& reason);
    // A command entry's button (Additional Properties), as a person clicks it.
    Outcome PressProperty(const std::string& name);
    Outcome Answer(const SessionCommand& command);
    Outcome Save(const SessionCommand& command);
    Outcome SaveAs(const SessionCommand& command);
    // Chooses the save command of that path and lets it run: failed when it is refused, when
    // the save reports a failure in a warning box that the session did not expect, or when it
    // stored nothing in the library (with a name: no entry of that object), giving the reason
    // the painter shows.
    // A dialog answer that went wrong is the failure told first, since it is why nothing was stored.
    Outcome Store(const SessionCommand& command, const std::string& path, const std::string& objectName = "");
    Outcome Close(const SessionCommand& command);
    Outcome Wait(const SessionCommand& command);
    Outcome Expect(const SessionCommand& command);
    Outcome Dump(const SessionCommand& command);
    Outcome Snapshot(const SessionCommand& command);
    Outcome Print(const SessionCommand& command);
    Outcome Clock(const SessionCommand& command);
    // The active painter's Print command with the output as its job's destination; with a page,
    // the cancel-printing window's Cancel clicked at the first line end of that page.
    // The first of the Print commands the active painter's menus offer enabled, chosen with
    // the output as the print job's destination.
    Outcome PrintFromPainter(std::span<const UINT> commands, const std::string& output, std::optional<int> cancelPage);
    Outcome ExpectPrinted(const SessionCommand& command);
    // Picks a control's script (its entry in the objects drop-down of the script view, which
    // View>Script brings forward) and the event in the scripts drop-down, as a person does.
    Outcome Script(const SessionCommand& command);
    // The script view the command names ("in VIEW"), or the one in front, read off its windows.
    std::optional<ShownScript> ShownScriptOf(const SessionCommand& command, std::string* error) const;
    // The prototype pane of that script view, read off its windows; a field of it edited.
    std::optional<ShownPrototype> ShownPrototypeOf(const SessionCommand& command, std::string* error) const;
    Outcome Field(const SessionCommand& command);
    // A key of the run's initialization file; painters read it when they next open or ask.
    Outcome Setting(const SessionCommand& command);
    // A double click on an entry of the open completion list.
    Outcome PickCompletion(const SessionCommand& command);
    Outcome StyleBar(const SessionCommand& command) {
        const std::string error = UseStyleBar(host_.Context()->FrameWindow, command.topic, command.numbers, command.words, command.text);
        return error.empty() ? Done() : Failed("stylebar: " + error);
    }

    HWND ActiveFrame() const;
    HWND PainterWindow() const { return GetWindow(ActiveFrame(), GW_CHILD); }
    std::vector<QXDEV_ShownView> Views() const { return qxdev::ShownViews(PainterWindow()); }
    // The window of the view of that code in the active painter; the reason when there is none.
    std::optional<HWND> ViewWindow(const std::string& code, std::string* error) const;
    CQXDEV_PropertiesView* PropertyList(std::string* error) const;
    std::optional<DumpedControl> WindowlessControl(const std::string& place, std::string* error) const;
    // The first child of the view of that code when it is a window of the class; null with the
    // reason ("the view WSCL shows no list of controls") otherwise.
    HWND ViewControl(const std::string& code, const char* className, const std::string& what, std::string* error) const;
    // The items of the control list view "WSCL": the controls and which of them are selected.
    // The list shows the painted object too, under the name the caption shows; it is left out.
    // The row of the painted object goes to paintedRow when asked (-1 when the list lacks it).
    std::optional<std::vector<ListedControl>> ListedControls(std::string* error, int* paintedRow = nullptr) const;
    // As a person aiming at a control: its row of the control list clicked (which selects it),
    // its place read off the status line and turned into pixels of the layout surface, the
    // point at those fractions (in halves) of its width and height; the surface window with it.
    // With keepSelection the controls selected before are selected again through the list
    // afterwards (a shift or ctrl click adds to them).
    std::optional<std::pair<HWND, POINT>> AimAtControl(const std::string& name, HandlePlace at, bool keepSelection, std::string* error);
    // The list window of the control list view; null with the reason when there is none.
    HWND ControlList(std::string* error) const;
    // Where a click on a row of the list lands (the row scrolled into sight first).
    static POINT RowPoint(HWND list, int item);
    // The control list made visible through its View command when another view covers it: the
    // covering view (null when none did), to be put back in front with PutBackInFront.
    std::optional<HWND> BringControlListForward(std::string* error);
    // A click on the tab of the view of that window, which the layout remembers (none: nothing).
    void PutBackInFront(HWND covering) const;
    // Before a step aims at a point of a window of a view: when another view lies over that
    // point, the view is brought forward as a person does, with a click on its tab; the reason,
    // naming both views, when it still lies behind. A window of no view is left as it is.
    std::optional<std::string> BringViewForward(HWND window, POINT point);
    // The view whose window is that window or holds it; none when no view does.
    std::optional<QXDEV_ShownView> ViewHolding(HWND window) const;
    // `view CODE`: a click on the tab of the view of that code.
    Outcome ShowView(const SessionCommand& command);
    // The view window that lies over that point of a window of a view (null when none does).
    HWND CoveringView(HWND window, POINT point) const;
    // Clicks the control's row of the list (which selects it): the place the status line then
    // shows ("X,Y WxH" in the object's units).
    std::optional<std::string> SelectListedControl(const ListedControl& control, std::string* error);
    // Selects through the list the controls that were selected (the painted object's row when
    // none was), as they were before the rows were clicked, in the order the session clicked
    // them (the Format commands take the first one selected as their reference).
    void ReselectListed(const std::vector<ListedControl>& controls, int paintedRow);
    // The selected ones of those controls, those the session clicked in the order it did, after
    // those it did not (in list order).
    std::vector<ListedControl> InClickOrder(const std::vector<ListedControl>& controls) const;
    // Remembers a click on a control: a plain click starts the order, a shift or ctrl click
    // puts the control last.
    void NoteControlClick(const SessionCommand& command);
    // Selects the controls again with clicks on the layout surface in that order, the first a
    // plain one and the others with Ctrl (the list's own selection follows list order); each
    // control's place is read off the status line once its row is clicked. False when a place
    // cannot be read or the surface cannot be reached.
    bool ReselectOnSurface(const std::vector<ListedControl>& ordered);
    // The point of the layout surface at those fractions (in halves) of the width and height of
    // the place the status line showed; the surface window with it.
    std::optional<std::pair<HWND, POINT>> SurfacePoint(const ShownPlace& place, HandlePlace at, std::string* error) const;
    // `dump controls` of a window painter: each control of the list with its place and size,
    // tab order, visibility and parent (the records of the windows on the layout surface, each
    // found as the one at the place the status line shows when the control is selected).
    Outcome DumpWindowControls();
    Outcome DumpOleObject(const std::string& name);
    Outcome DumpDrawn(const std::string& name);
    Outcome DumpRowsheet(const std::string& name);
    Outcome DumpEvent(const SessionCommand& command);
    Outcome DumpForm();
    Outcome DumpRuns();
    Outcome DumpRunShown();
    Outcome DriveWindow(const SessionCommand& command);
    // The items of the menu painter's tree view "WSTM" as the property list shows them.
    std::optional<std::vector<ShownMenuEntry>> MenuEntries(std::string* error);
    bool ShowsView(const std::string& code) const {
        std::string ignored;
        return ViewWindow(code, &ignored).has_value();
    }
    // The Undo or Redo item of the active painter's Edit menu as its menu shows it.
    std::optional<ShownMenuItem> EditMenuItem(UINT command, std::string* error) const;
    // The row of the named entry, turned into sight with the wheel; none when the list lacks it.
    std::optional<size_t> ScrollToProperty(CQXDEV_PropertiesView& list, const std::string& name);
    // What a command that reads the painter's own state answers while no part of the host
    // can read it.
    Outcome NeedsPainterState(const SessionCommand& command) const;

    HostEnvironment& host_;
    CreatePainterProc createPainter_;
    SessionModals modals_;
    std::vector<std::string> clickOrder_;  // the controls the session clicked, first first
};

const SessionRunner::StepOf SessionRunner::kSteps[] = {
    {"library", &SessionRunner::Library}, {"application", &SessionRunner::Application}, {"database", &SessionRunner::Database}, {"new", &SessionRunner::New},         {"open", &SessionRunner::Open},
    {"inherit", &SessionRunner::Inherit}, {"command", &SessionRunner::Command}, {"click", &SessionRunner::Click},
    {"dblclick", &SessionRunner::Click},  {"rclick", &SessionRunner::Click},    {"drag", &SessionRunner::Drag},
    {"key", &SessionRunner::Key},         {"type", &SessionRunner::Type},       {"property", &SessionRunner::Property},
    {"answer", &SessionRunner::Answer},   {"save", &SessionRunner::Save},       {"saveas", &SessionRunner::SaveAs},
    {"close", &SessionRunner::Close},     {"wait", &SessionRunner::Wait},       {"expect", &SessionRunner::Expect},
    {"dump", &SessionRunner::Dump},       {"snapshot", &SessionRunner::Snapshot},   {"print", &SessionRunner::Print},
    {"clock", &SessionRunner::Clock},     {"script", &SessionRunner::Script},
    {"cell", &SessionRunner::Cell},       {"select", &SessionRunner::SelectScript},
    {"field", &SessionRunner::Field},     {"choose", &SessionRunner::Field},
    {"item", &SessionRunner::Item},
    {"window", &SessionRunner::DriveWindow},
    {"setting", &SessionRunner::Setting}, {"pick", &SessionRunner::PickCompletion},
    {"stylebar", &SessionRunner::StyleBar}, {"view", &SessionRunner::ShowView},
};

// Whether the command is one that a popup answer given before it waits for: not another answer
// nor an expectation of a message box, which come before the command that opens the menu.
bool TakesAnswers(const SessionCommand& command) {
    return command.verb != "answer" && !(command.verb == "expect" && command.topic == "messagebox");
}

int SessionRunner::Run(const std::string& sessionName, const std::vector<SessionCommand>& commands) {
    auto report = [&](int line, const Outcome& outcome) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s:%d: %s\n", sessionName.c_str(), line, outcome.message.c_str());
        return outcome.code;
    };
    for (const SessionCommand& command : commands) {
        std::printf("> %s\n", FormatCommand(command).c_str());
        Outcome outcome = Failed(command.verb + ": the host's frame is closed");
        for (const StepOf& known : kSteps)
            if (command.verb == known.verb && IsWindow(host_.Context()->FrameWindow)) outcome = (this->*known.step)(command);
        qxwin::Pump();
        std::optional<SessionFailure> modal = modals_.Settle(command.line);
        if (outcome.code == 0 && modal) return report(modal->line, Failed(modal->message));
        if (outcome.code == 0 && TakesAnswers(command))
            if (std::optional<SessionFailure> untaken = modals_.UntakenPopup()) return report(untaken->line, Failed(untaken->message));
        if (outcome.code != 0) return report(outcome.line != 0 ? outcome.line : command.line, outcome);
    }
    if (std::optional<SessionFailure> unmet = modals_.Finish()) return report(unmet->line, Failed(unmet->message));
    return 0;
}

void SessionRunner::CloseWithoutSaving() {
    size_t open = 0;
    for (HWND client = GetDlgItem(host_.Context()->FrameWindow, kMdiClientId), frame = GetWindow(client, GW_CHILD);
         frame != nullptr; frame = GetWindow(frame, GW_HWNDNEXT))
        ++open;
    modals_.DeclineSaves(open);
    host_.Stop();
    modals_.Settle(0);
}

HWND SessionRunner::ActiveFrame() const {
    HWND client = host_.Context()->FrameWindow != nullptr ? GetDlgItem(host_.Context()->FrameWindow, kMdiClientId) : nullptr;
    return client != nullptr ? reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

std::optional<HWND> SessionRunner::ViewWindow(const std::string& code, std::string* error) const {
    if (_stricmp(code.c_str(), kRunView) == 0) return NewestRunWindow(error);
    if (ActiveFrame() == nullptr) {
        *error = "no painter is open";
        return std::nullopt;
    }
    for (const QXDEV_ShownView& view : Views())
        if (_stricmp(view.code.c_str(), code.c_str()) == 0 && view.window != nullptr) return view.window;
    *error = "the painter shows no view " + code;
    return std::nullopt;
}

HWND SessionRunner::ViewControl(const std::string& code, const char* className, const std::string& what, std::string* error) const {
    std::optional<HWND> view = ViewWindow(code, error);
    HWND control = view ? GetWindow(*view, GW_CHILD) : nullptr;
    char shown[64] = {};
    if (control != nullptr) GetClassNameA(control, shown, sizeof shown);
    if (control != nullptr && std::string(shown) == className) return control;
    if (view) *error = "the view " + code + " shows no " + what;
    return nullptr;
}

CQXDEV_PropertiesView* SessionRunner::PropertyList(std::string* error) const {
    std::optional<HWND> window = ViewWindow("QXPL", error);
    CQXDEV_PropertiesView* view = window ? CQXDEV_PropertiesView::FromWindow(*window) : nullptr;
    if (window && view == nullptr) *error = "the view QXPL is not a property list";
    return view;
}

std::optional<std::vector<ListedControl>> SessionRunner::ListedControls(std::string* error, int* paintedRow) const {
    HWND list = ViewControl("WSCL", WC_LISTVIEWA, "list of controls", error);
    if (list == nullptr) return std::nullopt;
    auto text = [list](int item, int column) {
        char buffer[256] = {};
        LVITEMA field{};
        field.iSubItem = column;
        field.pszText = buffer;
        field.cchTextMax = sizeof buffer;
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&field));
        return std::string(buffer);
    };
    char caption[256] = {};
    GetWindowTextA(ActiveFrame(), caption, sizeof caption);
    // The caption starts with the painted object's name (a name holds no blank), then its
    // modified mark, ancestor and kind.
    const std::string captionText = caption;
    const std::string paintedName = captionText.substr(0, captionText.find(' '));
    std::vector<ListedControl> controls;
    if (paintedRow != nullptr) *paintedRow = -1;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int item = 0; item < count; ++item) {
        const LRESULT state = SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_SELECTED);
        ListedControl control{text(item, 0), text(item, 1), (state & LVIS_SELECTED) != 0, item};
        if (control.name != paintedName) controls.push_back(control);
        else if (paintedRow != nullptr) *paintedRow = item;
    }
    return controls;
}

HWND SessionRunner::ControlList(std::string* error) const { return ViewControl("WSCL", WC_LISTVIEWA, "list of controls", error); }

POINT SessionRunner::RowPoint(HWND list, int item) {
    RECT row{};
    row.left = LVIR_LABEL;
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE);
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&row));
    return POINT{row.left + kValueClickInset, (row.top + row.bottom) / 2};
}

std::optional<HWND> SessionRunner::BringControlListForward(std::string* error) {
    HWND list = ControlList(error);
    if (list == nullptr) return std::nullopt;
    HWND covering = CoveringView(list, RowPoint(list, 0));
    if (covering != nullptr) {
        std::optional<std::string> refused = ChooseMenuCommand(host_.Context()->FrameWindow, QXWS_CMD_VIEW_CONTROL_LIST);
        qxwin::Pump();
        if (refused) {
            *error = *refused;
            return std::nullopt;
        }
    }
    return covering;
}

HWND SessionRunner::CoveringView(HWND window, POINT point) const {
    HWND covering = nullptr;
    for (HWND over = WindowFromPoint(qxwin::ScreenPoint(window, point.x, point.y)); over != nullptr && over != window; over = GetParent(over))
        if (GetParent(over) == PainterWindow()) covering = over;
    return covering;
}

// Through the layout, as a person's click on the tab: only raising the window would leave the
// layout remembering the other view in front, and the painter reopens with it there.
void SessionRunner::PutBackInFront(HWND covering) const {
    for (const QXDEV_ShownView& view : Views())
        if (covering != nullptr && view.window == covering) qxdev::ClickViewTab(PainterWindow(), view.code);
    qxwin::Pump();
}

std::optional<QXDEV_ShownView> SessionRunner::ViewHolding(HWND window) const {
    for (const QXDEV_ShownView& view : Views())
        if (view.window != nullptr && (view.window == window || IsChild(view.window, window))) return view;
    return std::nullopt;
}

std::optional<std::string> SessionRunner::BringViewForward(HWND window, POINT point) {
    std::optional<QXDEV_ShownView> aimed = ViewHolding(window);
    if (!aimed) return std::nullopt;
    auto coveredBy = [&]() -> std::optional<QXDEV_ShownView> {
        HWND covering = CoveringView(window, point);
        if (covering == nullptr || covering == aimed->window) return std::nullopt;
        std::optional<QXDEV_ShownView> over = ViewHolding(covering);
        return over ? over : QXDEV_ShownView{"(a window of the painter)", covering, false, ""};
    };
    if (!coveredBy()) return std::nullopt;
    qxdev::ClickViewTab(PainterWindow(), aimed->code);
    qxwin::Pump();
    std::optional<QXDEV_ShownView> still = coveredBy();
    if (!still) return std::nullopt;
    return "the view " + aimed->code + " lies behind the view " + still->code + " and does not come forward";
}

Outcome SessionRunner::ShowView(const SessionCommand& command) {
    std::string error;
    std::optional<HWND> view = ViewWindow(command.target, &error);
    if (!view) return Failed("view: " + error);
    std::optional<QXDEV_ShownView> shown = ViewHolding(*view);
    if (!qxdev::ClickViewTab(PainterWindow(), shown->code)) return Failed("view: the layout has no tab of the view " + command.target);
    qxwin::Pump();
    if (!IsWindowVisible(*view)) return Failed("view: the view " + command.target + " is not shown after a click on its tab");
    return Done();
}

std::optional<std::string> SessionRunner::SelectListedControl(const ListedControl& control, std::string* error) {
    std::string ignored;
    HWND list = ControlList(&ignored);
    ClickAt(list, RowPoint(list, control.item), PointerAction{});
    qxwin::Pump();
    HWND status = GetDlgItem(host_.Context()->FrameWindow, kStatusLineId);
    for (HWND pane = status != nullptr ? GetWindow(status, GW_CHILD) : nullptr; pane != nullptr; pane = GetWindow(pane, GW_HWNDNEXT)) {
        char text[64] = {};
        GetWindowTextA(pane, text, sizeof text);
        if (ReadPlace(text)) return std::string(text);
    }
    *error = "selecting " + control.name + " in the control list shows no place on the status line";
    return std::nullopt;
}

std::vector<ListedControl> SessionRunner::InClickOrder(const std::vector<ListedControl>& controls) const {
    std::vector<ListedControl> selected;
    std::copy_if(controls.begin(), controls.end(), std::back_inserter(selected), [](const ListedControl& c) { return c.selected; });
    auto rank = [&](const ListedControl& control) {
        return std::find(clickOrder_.begin(), clickOrder_.end(), control.name) - clickOrder_.begin();
    };
    auto clicked = std::stable_partition(selected.begin(), selected.end(), [&](const ListedControl& c) {
        return rank(c) == static_cast<long>(clickOrder_.size());
    });
    std::stable_sort(clicked, selected.end(), [&](const ListedControl& a, const ListedControl& b) { return rank(a) < rank(b); });
    return selected;
}

void SessionRunner::NoteControlClick(const SessionCommand& command) {
    if (!command.shift && !command.ctrl) clickOrder_.clear();
    std::erase(clickOrder_, command.target);
    clickOrder_.push_back(command.target);
}

bool SessionRunner::ReselectOnSurface(const std::vector<ListedControl>& ordered) {
    std::string error;
    std::vector<std::pair<HWND, POINT>> aims;
    for (const ListedControl& control : ordered) {
        std::optional<std::string> shown = SelectListedControl(control, &error);
        std::optional<ShownPlace> place = shown ? ReadPlace(shown->c_str()) : std::nullopt;
        std::optional<std::pair<HWND, POINT>> aim = place ? SurfacePoint(*place, HandlePlace{1, 1}, &error) : std::nullopt;
        if (!aim) return false;
        aims.push_back(*aim);
    }
    if (BringViewForward(aims.front().first, aims.front().second)) return false;
    PointerAction adding;
    for (const auto& [surface, point] : aims) {
        ClickAt(surface, point, adding);
        qxwin::Pump();
        adding.ctrl = true;
    }
    return true;
}

void SessionRunner::ReselectListed(const std::vector<ListedControl>& controls, int paintedRow) {
    const std::vector<ListedControl> ordered = InClickOrder(controls);
    if (ordered.size() > 1 && ReselectOnSurface(ordered)) return;
    std::string ignored;
    HWND list = ControlList(&ignored);
    PointerAction adding;
    for (const ListedControl& listed : ordered) {
        ClickAt(list, RowPoint(list, listed.item), adding);
        qxwin::Pump();
        adding.ctrl = true;
    }
    if (!adding.ctrl && paintedRow >= 0) {
        ClickAt(list, RowPoint(list, paintedRow), adding);
        qxwin::Pump();
    }
}

std::optional<std::pair<HWND, POINT>> SessionRunner::AimAtControl(const std::string& name, HandlePlace at, bool keepSelection,
                                                                 std::string* error) {
    // A form painter lists no controls: its names are those of the form's objects.
    using FormObjectPlaceProc = BOOL (*)(HWND, const char*, RECT*);
    auto formObjectPlace =
        reinterpret_cast<FormObjectPlaceProc>(reinterpret_cast<void*>(GetProcAddress(host_.Module(), "PF_FormObjectPlace")));
    RECT box{};
    if (formObjectPlace != nullptr && formObjectPlace(PainterWindow(), name.c_str(), &box)) {
        std::optional<HWND> layout = ViewWindow("WSL", error);
        HWND surface = layout ? GetWindow(*layout, GW_CHILD) : nullptr;
        if (surface == nullptr) return std::nullopt;
        const LONG width = box.right - box.left;
        const LONG height = box.bottom - box.top;
        return std::make_pair(surface, POINT{box.left + width * at.xHalves / 2, box.top + height * at.yHalves / 2});
    }
    std::optional<std::vector<ListedControl>> controls = ListedControls(error);
    if (!controls) return std::nullopt;
    auto control = std::find_if(controls->begin(), controls->end(), [&](const ListedControl& listed) { return listed.name == name; });
    if (control == controls->end()) {
        *error = "the control list shows no " + name;
        return std::nullopt;
    }
    std::optional<HWND> covering = BringControlListForward(error);
    if (!covering) return std::nullopt;
    std::optional<std::string> shown = SelectListedControl(*control, error);
    if (!shown) return std::nullopt;
    const ShownPlace place = *ReadPlace(shown->c_str());
    if (keepSelection) ReselectListed(*controls, -1);
    PutBackInFront(*covering);
    return SurfacePoint(place, at, error);
}

std::optional<std::pair<HWND, POINT>> SessionRunner::SurfacePoint(const ShownPlace& place, HandlePlace at, std::string* error) const {
    std::optional<HWND> layout = ViewWindow("WSL", error);
    HWND surface = layout ? GetWindow(*layout, GW_CHILD) : nullptr;
    if (surface == nullptr) {
        if (layout) *error = "the layout view shows no surface";
        return std::nullopt;
    }
    const LONG left = QXVM_PixelsToUnits(place.x, QXVM_UNITS_TO_PIXELS_X);
    const LONG top = QXVM_PixelsToUnits(place.y, QXVM_UNITS_TO_PIXELS_Y);
    const LONG width = QXVM_PixelsToUnits(place.width, QXVM_UNITS_TO_PIXELS_X);
    const LONG height = QXVM_PixelsToUnits(place.height, QXVM_UNITS_TO_PIXELS_Y);
    return std::make_pair(surface, POINT{left + (width - 1) * at.xHalves / 2, top + (height - 1) * at.yHalves / 2});
}

std::optional<ShownMenuItem> SessionRunner::EditMenuItem(UINT command, std::string* error) const {
    if (ActiveFrame() == nullptr) {
        *error = "no painter is open";
        return std::nullopt;
    }
    std::optional<ShownMenuItem> item = ShowMenuCommand(host_.Context()->FrameWindow, command);
    if (!item) *error = "the painter's menu has no " + std::string(command == QXWS_CMD_UNDO ? "Undo" : "Redo") + " item";
    return item;
}

Outcome SessionRunner::NeedsPainterState(const SessionCommand& command) const {
    std::string what = command.verb + (command.topic.empty() ? "" : " " + command.topic);
    if (ActiveFrame() == nullptr) return Failed(what + ": no painter is open");
    return NotBuilt(what + ": reading this from the painter is not built yet");
}

Outcome SessionRunner::Library(const SessionCommand& command) {
    const std::string& path = command.target;
    std::error_code ignored;
    const bool created = !fs::exists(path, ignored);
    if (created && QXVM_LibCreate(nullptr, path.c_str(), 0) != 0) return Failed("library: " + std::string(QXVM_LibErrorText()));
    QXVM_LIBRARY opened = created ? nullptr : QXVM_LibOpen(nullptr, path.c_str(), QXVM_LIB_READ, 0);
    if (!created && opened == nullptr) return Failed("library: " + std::string(QXVM_LibErrorText()));
    QXVM_LibClose(opened);
    LibrarySettings libraries = host_.Libraries();
    libraries.currentLibrary = path;
    host_.SetLibraries(libraries);
    std::printf("library: %s%s\n", path.c_str(), created ? " (created)" : "");
    return Done();
}

// Makes the database anew from its script when one is named, then connects the data source to
// it and says which tables it offers.
Outcome SessionRunner::Database(const SessionCommand& command) {
    const std::string& path = command.target;
    std::string reason;
    if (command.words.size() == 2 && !MakeDatabaseFromScript(path, command.words[1], reason)) {
        return Failed("database: " + reason);
    }
    host_.SetDatabasePath(path);
    DbTransaction* transaction = QXDTS_ConnectDatabase(host_.Context(), "Database", nullptr, 0);
    TableCatalog* catalog = nullptr;
    if (transaction == nullptr || !QXVM_FormOp5337(transaction, &catalog)) return Failed("database: " + path + " cannot be opened");
    std::string tables;
    for (const CatalogTable& table : catalog->Tables) {
        if (!table.Excluded) tables += (tables.empty() ? "" : ", ") + table.Name;
    }
    QXVM_DbFreeCatalog(nullptr, catalog);
    std::printf("database: %s (%s)\n", path.c_str(), tables.c_str());
    return Done();
}

// open application without a name: the current application, in its library.
Outcome SessionRunner::Open(const SessionCommand& command) {
    const ApplicationRecord* current = host_.Context()->Application;
    if (command.topic != "application" || !command.target.empty()) return OpenPainter(command, 0, command.target);
    if (current == nullptr || current->Name[0] == '\0') return Failed("open application: no application: give `application NAME` first");
    SessionCommand named = command;
    named.text = current->LibraryPath;
    return OpenPainter(named, 0, current->Name);
}

Outcome SessionRunner::Application(const SessionCommand& command) {
    const std::string library = command.text.value_or(host_.Libraries().currentLibrary);
    if (library.empty()) return Failed("application: no library: give `application NAME LIBRARY` or `library PATH` first");
    bool created = false;
    std::string error;
    if (!NewApplication(library, command.target, &created, &error)) return Failed("application: " + error);
    if (QXDEV_SetCurrentApplication(host_.Context(), command.target.c_str(), library.c_str(), 0, 0, 0) != 0)
        return Failed("application: " + command.target + " in " + library + " cannot be made current");
    std::printf("application: %s in %s%s\n", command.target.c_str(), library.c_str(), created ? " (created)" : "");
    return Done();
}

Outcome SessionRunner::DumpApplication() {
    const ApplicationRecord* record = host_.Context()->Application;
    if (record == nullptr) return Failed("dump application: the host keeps no application record");
    std::printf("name %s\nlibrary %s\nicon %s\n", QuoteText(record->Name).c_str(), QuoteText(record->LibraryPath).c_str(),
                QuoteText(record->IconFile).c_str());
    static constexpr const char* kFontNames[kApplicationFontCount] = {"text", "column", "header", "label"};
    for (size_t index = 0; index < kApplicationFontCount; ++index)
        std::printf("%s font %s\n", kFontNames[index], QuoteText(qxdev::FontSettingText(record->Fonts[index])).c_str());
    std::printf("text color %lu\nback color %lu\n", static_cast<unsigned long>(record->DefaultTextColor),
                static_cast<unsigned long>(record->DefaultBackColor));
    const std::pair<const char*, const char*> globals[] = {{"sqlca", record->SqlcaClass}, {"sqlda", record->SqldaClass},
                                                           {"sqlsa", record->SqlsaClass}, {"error", record->ErrorClass},
                                                           {"message", record->MessageClass}};
    for (const auto& [variable, className] : globals) std::printf("global %s %s\n", variable, className);
    return Done();
}

Outcome SessionRunner::Print(const SessionCommand& command) {
    const std::string& topic = command.topic;
    if (topic == "options") {
        for (const std::string& setting : command.words)
            if (std::optional<std::string> refused = ApplyPrintOption(host_, setting)) return Failed("print options: " + *refused);
        return Done();
    }
    if (topic.empty()) {
        static constexpr UINT kPrintCommands[] = {QXWS_CMD_PRINT_WINDOW, QXWS_CMD_PRINT_MENU,      QXWS_CMD_PRINT_USER_OBJECT,
                                                  QXWS_CMD_PRINT_FORM,   QXWS_CMD_PRINT_STRUCTURE, QXWS_CMD_PRINT_FUNCTION};
        const bool cancels = !command.words.empty();
        return PrintFromPainter(kPrintCommands, command.target,
                                cancels ? std::optional<int>(std::stoi(command.words[2])) : std::nullopt);
    }
    if (topic == "script") {
        static constexpr UINT kPrintScript[] = {QXWS_CMD_PRINT_SCRIPT};
        return PrintFromPainter(kPrintScript, command.target, std::nullopt);
    }
    const std::string& output = command.words[0];
    const std::vector<std::string> entries(command.words.begin() + 1, command.words.end());
    const PrintOutcome outcome = topic == "library" ? PrintLibraryReport(host_, command.target, output)
                                                    : PrintEntryReports(host_, command.target, output, entries);
    if (outcome == PrintOutcome::NoModule) return NotBuilt("the module has no report entry points");
    std::printf("printed: %s%s\n", output.c_str(), outcome == PrintOutcome::Written ? "" : " (nothing written)");
    return Done();
}

Outcome SessionRunner::PrintFromPainter(std::span<const UINT> commands, const std::string& output,
                                        std::optional<int> cancelPage) {
    HWND frame = host_.Context()->FrameWindow;
    std::optional<UINT> print;
    for (UINT command : commands) {
        std::optional<ShownMenuItem> item = ActiveFrame() != nullptr ? ShowMenuCommand(frame, command) : std::nullopt;
        if (item && !item->grayed && !print) print = command;
    }
    if (!print) return Failed("print: the active painter offers no Print command");
    bool clicked = false;
    if (cancelPage)
        qxvm::SetPrintLineEndHook([&clicked, page = *cancelPage](int printing) {
            HWND quit = TopWindowOfClass("WPrtQuit");
            HWND cancel = quit != nullptr ? GetDlgItem(quit, IDCANCEL) : nullptr;
            if (clicked || printing != page || cancel == nullptr) return;
            RECT place{};
            GetWindowRect(cancel, &place);
            qxwin::Click(qxwin::MouseButton::Left, POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2});
            clicked = true;
        });
    std::error_code ignored;
    fs::remove(output, ignored);
    fs::remove(PrintedTextFile(output), ignored);
    qxvm::SetNextPrintDestination(output);
    std::optional<std::string> refused = ChooseMenuCommand(frame, *print);
    qxwin::Pump();
    qxvm::SetNextPrintDestination("");
    qxvm::SetPrintLineEndHook(nullptr);
    if (refused) return Failed("print: " + *refused);
    if (cancelPage && !clicked) return Failed("print: the report ended before page " + std::to_string(*cancelPage));
    std::printf("printed: %s%s\n", output.c_str(), fs::exists(output, ignored) ? "" : " (nothing written)");
    return Done();
}

Outcome SessionRunner::ExpectPrinted(const SessionCommand& command) {
    const std::string& output = command.target;
    if (!fs::exists(PrintedTextFile(output))) return Failed("expect printed: nothing was printed to " + output);
    const std::string text = ReadPrintedText(output);
    if (command.words[0] == "text") {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line[0] == '\f') line.erase(0, 1);
            if (line == *command.text) return Done();
        }
        return Failed("expect printed: " + output + " holds no line " + QuoteText(*command.text));
    }
    const int expected = std::stoi(command.words[1]);
    const int textPages = static_cast<int>(std::count(text.begin(), text.end(), '\f')) + 1;
    const std::optional<int> pdfPages = PrintedPageCount(output);
    if (!pdfPages) return Failed("expect printed: " + output + " is no PDF that pdfinfo reads");
    if (*pdfPages != textPages)
        return Failed("expect printed: the PDF has " + std::to_string(*pdfPages) + " pages, its text " + std::to_string(textPages));
    if (*pdfPages != expected)
        return Failed("expect printed pages: expected " + std::to_string(expected) + ", got " + std::to_string(*pdfPages));
    return Done();
}

Outcome SessionRunner::Clock(const SessionCommand& command) {
    std::tm parts{};
    const std::string moment = command.words[0] + " " + command.words[1];
    std::sscanf(moment.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday, &parts.tm_hour,
                &parts.tm_min, &parts.tm_sec);
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    qxwin::SetWallClock(static_cast<int64_t>(timegm(&parts)));
    return Done();
}

Outcome SessionRunner::OpenPainter(const SessionCommand& command, WORD mode, const std::string& entry, const std::string& options) {
    const SessionKind* kind = FindSessionKind(command.topic);
    const std::string library = command.text.value_or(host_.Libraries().currentLibrary);
    if (mode != 1 && library.empty()) return Failed(command.verb + ": no library: give `library PATH` first");
    ContextRecord* context = host_.Context();
    // An open that names no entry hands the painter no request.
    const bool withoutRequest = mode == 0 && entry.empty();
    PainterRequest* request = withoutRequest ? nullptr
                                             : NewPainterRequest(context, entry.c_str(), library.c_str(), mode, kind->entryKind,
                                                                 options.empty() ? nullptr : options.c_str());
    if (request == nullptr && !withoutRequest) return Failed(command.verb + ": out of memory");
    const HWND before = ActiveFrame();
    const size_t shownBefore = qxwin::ShownModals().size();
    SetLastError(ERROR_SUCCESS);
    HWND frame = createPainter_(0, kind->painterKind, 0, request, context);
    const DWORD error = GetLastError();
    qxwin::Pump();
    if (frame == nullptr && error == ERROR_CALL_NOT_IMPLEMENTED) return NotBuilt(std::string("the ") + kind->painterName + " is not built");
    if (frame == nullptr) {
        const std::string said = LastModalSince(shownBefore);
        return Failed(command.verb + ": the " + kind->painterName + " did not open" + (said.empty() ? "" : " after " + said));
    }
    // A painter whose only purpose went away (a cancelled type dialog) closes itself.
    if (!IsWindow(frame)) {
        std::printf("painter: closed\n");
        return mode == 1 || entry.empty() ? Done() : EntryNotOpened(command, entry, shownBefore);
    }
    if (ActiveFrame() == before) return Failed(command.verb + ": the " + kind->painterName + " opened no frame");
    char caption[256] = {};
    GetWindowTextA(ActiveFrame(), caption, sizeof caption);
    std::printf("painter: %s\n", QuoteText(caption).c_str());
    return Done();
}

Outcome SessionRunner::Command(const SessionCommand& command) {
    HWND frame = host_.Context()->FrameWindow;
    std::optional<std::string> refused = command.text ? ChooseMenuPath(frame, *command.text)
                                                      : ChooseMenuCommand(frame, static_cast<UINT>(command.numbers[0]));
    return refused ? Failed("command: " + *refused) : Done();
}

Outcome SessionRunner::Click(const SessionCommand& command) {
    std::string error;
    std::optional<std::pair<HWND, POINT>> aim;
    if (command.topic == "field") {
        std::optional<ShownPrototype> pane = ShownPrototypeOf(command, &error);
        std::optional<ShownField> field =
            pane ? PrototypeField(*pane, command.target, command.numbers.empty() ? 0 : command.numbers[0], &error) : std::nullopt;
        if (!field) return Failed("rclick field: " + error);
        if (std::optional<std::string> refused = RightClickPrototypeField(*field, command.target)) return Failed("rclick field: " + *refused);
        qxwin::Pump();
        return Done();
    }
    if (command.topic == "script") {
        std::optional<ShownScript> shown = ShownScriptOf(command, &error);
        if (!shown) return Failed("rclick script: " + error);
        // The press goes to the editor itself: the layout's other views of the tab may lie above it.
        const LRESULT cell = SendMessageA(shown->editor, QXSCR_EM_POINTOFPLACE, shown->caretLine, shown->caretColumn);
        SendMessageA(shown->editor, WM_RBUTTONDOWN, MK_RBUTTON, cell);
        SendMessageA(shown->editor, WM_RBUTTONUP, 0, cell);
        qxwin::Pump();
        return Done();
    }
    if (command.topic == "message") {
        std::optional<ShownScript> shown = ShownScriptOf(SessionCommand{}, &error);
        if (!shown) return Failed("dblclick: " + error);
        aim = MessageLinePlace(*shown, command.numbers[0], &error);
    } else if (command.control) {
        aim = AimAtControl(command.target, HandlePlace{1, 1}, command.shift || command.ctrl, &error);
    } else if (std::optional<HWND> view = ViewWindow(command.view.empty() ? "WSL" : command.view, &error)) {
        aim = std::make_pair(*view, POINT{command.numbers[0], command.numbers[1]});
        if (std::optional<std::string> outside = PointOutsideView(*view, command.view.empty() ? "WSL" : command.view, aim->second))
            return Failed(command.verb + ": " + *outside);
    }
    if (!aim) return Failed(command.verb + ": " + error);
    if (std::optional<std::string> behind = BringViewForward(aim->first, aim->second)) return Failed(command.verb + ": " + *behind);
    PointerAction action;
    action.button = command.verb == "rclick" ? qxwin::MouseButton::Right : qxwin::MouseButton::Left;
    action.doubleClick = command.verb == "dblclick";
    action.shift = command.shift;
    action.ctrl = command.ctrl;
    ClickAt(aim->first, aim->second, action);
    if (command.control) NoteControlClick(command);
    return Done();
}

std::optional<HWND> SessionRunner::Grid(std::string* error) const {
    std::optional<HWND> view = ViewWindow("WSX", error);
    if (!view) return std::nullopt;
    if (HWND grid = StructureGrid(*view)) return grid;
    *error = "the structure view shows no grid";
    return std::nullopt;
}

HWND SessionRunner::ListOfView(const std::string& code, std::string* error) const {
    return ViewControl(code, WC_LISTVIEWA, "list", error);
}

Outcome SessionRunner::Item(const SessionCommand& command) {
    std::string error;
    HWND list = ListOfView(command.view, &error);
    if (list == nullptr) return Failed("item: " + error);
    std::optional<int> item = ListItemStartingWith(list, command.target);
    if (!item) return Failed("item: the list of " + command.view + " has no item starting with " + QuoteText(command.target));
    PointerAction action;
    const std::string click = command.words.empty() ? "" : command.words[0];
    action.button = click == "rclick" ? qxwin::MouseButton::Right : qxwin::MouseButton::Left;
    action.doubleClick = click == "dblclick";
    const POINT row = RowPoint(list, *item);
    if (std::optional<std::string> behind = BringViewForward(list, row)) return Failed("item: " + *behind);
    ClickAt(list, row, action);
    return Done();
}

Outcome SessionRunner::Cell(const SessionCommand& command) {
    std::string error;
    std::optional<HWND> grid = Grid(&error);
    if (grid) ScrollGridTo(*grid, command.numbers[0]);
    std::optional<POINT> point = grid ? GridCellPoint(*grid, command.numbers[0], command.words[0], &error) : std::nullopt;
    if (!point) return Failed("cell: " + error);
    if (std::optional<std::string> behind = BringViewForward(*grid, *point)) return Failed("cell: " + *behind);
    PointerAction action;
    action.shift = command.shift;
    action.ctrl = command.ctrl;
    ClickAt(*grid, *point, action);
    return Done();
}

Outcome SessionRunner::DragRows(const SessionCommand& command) {
    std::string error;
    std::optional<HWND> grid = Grid(&error);
    if (grid) ScrollGridTo(*grid, command.numbers[0]);
    std::optional<POINT> from = grid ? GridCellPoint(*grid, command.numbers[0], "marker", &error) : std::nullopt;
    std::optional<POINT> to = from ? GridCellPoint(*grid, command.numbers[1], "marker", &error) : std::nullopt;
    if (!to) return Failed("drag rows: " + error);
    if (std::optional<std::string> behind = BringViewForward(*grid, *from)) return Failed("drag rows: " + *behind);
    DragBetween(*grid, *from, *to);
    return Done();
}

Outcome SessionRunner::DragHeader(const SessionCommand& command) {
    std::string error;
    std::optional<HWND> grid = Grid(&error);
    std::optional<POINT> boundary = grid ? GridHeaderBoundary(*grid, command.target, &error) : std::nullopt;
    if (!boundary) return Failed("drag header: " + error);
    if (std::optional<std::string> behind = BringViewForward(*grid, *boundary)) return Failed("drag header: " + *behind);
    DragBetween(*grid, *boundary, POINT{boundary->x + command.numbers[0], boundary->y});
    return Done();
}

Outcome SessionRunner::Drag(const SessionCommand& command) {
    if (command.topic == "rows") return DragRows(command);
    if (command.topic == "header") return DragHeader(command);
    std::string error;
    if (command.control) {
        const HandlePlace from = command.handle.empty() ? HandlePlace{1, 1} : *FindHandle(command.handle);
        std::optional<std::pair<HWND, POINT>> aim = AimAtControl(command.target, from, false, &error);
        if (!aim) return Failed("drag: " + error);
        if (std::optional<std::string> behind = BringViewForward(aim->first, aim->second)) return Failed("drag: " + *behind);
        const POINT start = aim->second;
        DragBetween(aim->first, start, POINT{start.x + command.numbers[0], start.y + command.numbers[1]});
        return Done();
    }
    std::optional<HWND> view = ViewWindow(command.view.empty() ? "WSL" : command.view, &error);
    if (!view) return Failed("drag: " + error);
    if (std::optional<std::string> behind = BringViewForward(*view, POINT{command.numbers[0], command.numbers[1]}))
        return Failed("drag: " + *behind);
    // A view may hand the drag to the drag and drop service: the person then lets go at the end
    // point, the keys still held, and moves no further.
    const POINT end{command.numbers[2], command.numbers[3]};
    const POINT endOnScreen = qxwin::ScreenPoint(*view, end.x, end.y);
    const DWORD keys = MK_LBUTTON | (command.shift ? MK_SHIFT : 0) | (command.ctrl ? MK_CONTROL : 0);
    bool dropped = false;
    qxdev::SetDragDropResponder([&](DWORD, LPVOID, DWORD, qxdev::DropPlan& plan) {
        plan.point = endOnScreen;
        plan.keyState = keys;
        plan.drop = true;
        dropped = true;
        return true;
    });
    PointerAction action;
    action.shift = command.shift;
    action.ctrl = command.ctrl;
    DragBetween(*view, POINT{command.numbers[0], command.numbers[1]}, end, action, [&] { return dropped; });
    qxdev::SetDragDropResponder({});
    return Done();
}

Outcome SessionRunner::Key(const SessionCommand& command) {
    std::vector<KeyChord> keys;
    for (const std::string& word : command.words) keys.push_back(*ParseKeyChord(word));
    PressKeys(keys);
    return Done();
}

Outcome SessionRunner::Type(const SessionCommand& command) {
    TypeCharacters(*command.text);
    return Done();
}

// As a person: the entry's button (a command entry) clicked.
Outcome SessionRunner::PressProperty(const std::string& name) {
    LetTimePass(kSettleMilliseconds);
    std::string error;
    CQXDEV_PropertiesView* list = PropertyList(&error);
    if (list == nullptr) return Failed("property: " + error);
    if (FAILED(list->PressButton(name))) return Failed("property: the property list has no entry " + name + " to press");
    qxwin::Pump();
    return Done();
}

// As a person: scroll the entry's row into sight, click its value, then type over it and press
// Enter, pick the choice from the drop-down list, or click a check box that is not yet as
// wanted ("1" or "true" ticks it, "0" or "false" unticks it, whatever texts the entry holds).
Outcome SessionRunner::Property(const SessionCommand& command) {
    if (!command.words.empty() && command.words[0] == "press") return PressProperty(command.target);
    const std::string& name = command.target;
    LetTimePass(kSettleMilliseconds);  // the list shows what the views last made current
    const size_t shownBefore = qxwin::ShownModals().size();
    std::string error;
    CQXDEV_PropertiesView* list = PropertyList(&error);
    if (list == nullptr) return Failed("property: " + error);
    const std::string& wanted = *command.text;
    // A view sharing its place (the control list, last clicked) may lie over it: a person
    // clicks the property list's tab first.
    RECT bounds{};
    GetClientRect(list->Window(), &bounds);
    if (CoveringView(list->Window(), POINT{bounds.right / 2, bounds.bottom / 2}) != nullptr) qxdev::ClickViewTab(PainterWindow(), "QXPL");
    std::optional<size_t> row = ScrollToProperty(*list, name);
    if (!row) return Failed("property: the property list shows no " + name);
    // Held: the change may select something else (a control made invisible is no longer
    // selected), and then the list shows other entries; the one edited still shows its value.
    CQX_IfacePtr<CQXDEV_PropertyEntry> held(list->Rows()[*row].entry);
    const CQXDEV_PropertyEntry& entry = *held.Get();
    if (!entry.IsEnabled()) return Failed("property: " + name + " is read-only");
    const bool flag = entry.Editor() == QXDEV_Editor::CheckBox;
    const std::optional<bool> tick = TickOfWord(wanted);
    if (flag && !tick) return Failed("property: " + name + " is a check box: 1, 0, true or false, not " + QuoteText(wanted));
    std::vector<std::string> choices;
    for (const QXDEV_PropertyChoice& choice : entry.Choices()) choices.push_back(choice.text);
    const auto choice = std::find(choices.begin(), choices.end(), wanted);
    if (!choices.empty() && choice == choices.end()) return Failed("property: " + name + " has no choice " + QuoteText(wanted));
    // What the edit left: an object's entry shows it; a member row holds it in each object's
    // member (several objects that differ show none, and a check box showing none takes two
    // clicks to untick them all).
    auto holds = [&](const std::string& value) {
        const std::vector<std::string> texts = entry.Members()->EachValueText();
        return std::all_of(texts.begin(), texts.end(), [&](const std::string& text) { return text == value; });
    };
    auto checked = [&] { return entry.Members() != nullptr ? holds(entry.FlagValue(*tick)) : entry.IsTicked() == *tick; };
    auto stillShown = [&] { const auto rows = list->Rows(); return *row < rows.size() && rows[*row].entry == held.Get(); };
    for (int clicks = 0; clicks < (flag ? 2 : 1) && !(flag && checked()) && stillShown(); ++clicks) {
        RECT cell{};
        list->ValueCell(*row, &cell);
        ClickAt(list->Window(), POINT{cell.left + kValueClickInset, (cell.top + cell.bottom) / 2}, PointerAction{});
        qxwin::Pump();
    }
    if (!flag && list->Editor() == nullptr) return Failed("property: no editor opened over " + name);
    // Keys go to the focus: typed anywhere but the editor they would change something else.
    if (!flag && GetFocus() != list->Editor()) return Failed("property: the editor over " + name + " does not have the focus");
    if (!choices.empty()) {
        qxwin::AdvanceClock(kInputEventMilliseconds);
        qxwin::ChooseComboItem(list->Editor(), static_cast<int>(choice - choices.begin()));
    } else if (!flag) {
        // The editor opens with its text selected: typing replaces it, Backspace clears it.
        // (Delete is no choice: the painter's accelerators may take it.)
        // The list editor takes a value a line ("\n" in the text) and ends with Ctrl+Enter.
        const bool list = entry.Editor() == QXDEV_Editor::List;
        if (wanted.empty()) PressKeys({*ParseKeyChord("backspace")});
        TypeCharacters(wanted);
        PressKeys({*ParseKeyChord(list ? "ctrl+enter" : "enter")});
    }
    qxwin::Pump();
    const std::string shown = qxdev::ShownValue(entry);
    std::string given = wanted;  // as the members give it back: a list's lines end with CR LF
    if (entry.Editor() == QXDEV_Editor::List)
        for (size_t at = given.find('\n'); at != std::string::npos; at = given.find('\n', at + 2)) given.insert(at, "\r");
    const bool taken = flag ? checked() : entry.Members() != nullptr ? holds(given) : shown == wanted;
    const std::optional<std::string> warning = WarningBoxSince(shownBefore);
    if (!command.words.empty()) return RefusedProperty(name, wanted, taken, warning, command.words[1]);
    if (!taken)
        return Failed("property: " + QuoteText(wanted) + " was not taken for " + name + "; it shows " + QuoteText(shown) +
                      (warning ? ", and the message said " + QuoteText(*warning) : ""));
    return Done();
}

// A value the session expects the entry to refuse: it goes on when the value was not taken and
// a warning box said why, in words holding the reason.
Outcome SessionRunner::RefusedProperty(const std::string& name, const std::string& value, bool taken,
                                       const std::optional<std::string>& warning, const std::string& reason) {
    const std::string what = "property: " + QuoteText(value) + " for " + name;
    if (taken) return Failed(what + " was expected to be refused, but it was taken");
    if (!warning) return Failed(what + " was not taken, and no message said why");
    if (warning->find(reason) == std::string::npos) return Failed(what + " was refused, but not for " + QuoteText(reason) + ": " + QuoteText(*warning));
    return Done();
}

std::optional<size_t> SessionRunner::ScrollToProperty(CQXDEV_PropertiesView& list, const std::string& name) {
    const std::vector<QXDEV_PropertyRow> rows = list.Rows();
    auto found = std::find_if(rows.begin(), rows.end(), [&](const QXDEV_PropertyRow& row) { return row.entry != nullptr && row.entry->Name() == name; });
    if (found == rows.end()) return std::nullopt;
    const size_t row = static_cast<size_t>(found - rows.begin());
    RECT cell{};
    for (size_t turns = 0; !list.ValueCell(row, &cell) && turns <= rows.size(); ++turns) {
        list.SetFocus();
        RECT bounds{};
        GetClientRect(list.Window(), &bounds);
        qxwin::AdvanceClock(kInputEventMilliseconds);
        qxwin::Wheel(static_cast<int>(row) < list.FirstShownRow() ? 1 : -1, qxwin::ScreenPoint(list.Window(), bounds.right / 2, bounds.bottom / 2));
        qxwin::Pump();
    }
    return row;
}

Outcome SessionRunner::Answer(const SessionCommand& command) {
    if (command.topic == "messagebox") modals_.AnswerMessageBox(command.line, ButtonOfWord(command.words[0]));
    else if (command.topic == "sheet") modals_.AnswerSheet(command);
    else if (command.topic == "file") modals_.AnswerFile(command.line, command.text.value_or(""));
    else if (command.topic == "popup") modals_.AnswerPopup(command.line, *command.text);
    else modals_.AnswerDialog(command);
    return Done();
}

Outcome SessionRunner::DriveWindow(const SessionCommand& command) {
    std::optional<std::string> problem = modals_.DriveWindow(command);
    return problem ? Failed("window: " + *problem) : Done();
}

Outcome SessionRunner::Save(const SessionCommand& command) {
    if (ActiveFrame() == nullptr) return Failed("save: no painter is open");
    return Store(command, "File>Save");
}

Outcome SessionRunner::Store(const SessionCommand& command, const std::string& path, const std::string& objectName) {
    const std::string& verb = command.verb;
    const size_t shownBefore = qxwin::ShownModals().size();
    // The status line then holds only what this save wrote: a refusal the pane showed before it
    // (a declaration the check refused) is read once the save has said it again.
    SetWindowTextA(host_.Context()->StatusLine, "");
    const std::string statusBefore;
    StoredEntriesWatch watch;
    std::optional<std::string> refused = ChooseMenuPath(host_.Context()->FrameWindow, path);
    if (refused) return Failed(verb + ": " + *refused);
    qxwin::Pump();
    const bool refusalExpected = !command.words.empty() && command.words[0] == "refused";
    std::optional<std::string> warning = modals_.WarningSince(shownBefore);
    if (warning && !refusalExpected) return Failed(verb + ": the save failed: " + QuoteText(*warning));
    if (watch.Stored(objectName)) {
        if (refusalExpected) return Failed(verb + ": the save was expected to be refused, but it stored the entry");
        return Done();
    }
    if (std::optional<SessionFailure> modal = modals_.Settle(command.line)) {
        Outcome failed = Failed(modal->message);
        failed.line = modal->line;
        return failed;
    }
    std::string ignored;
    std::optional<ShownScript> script = ShownScriptOf(SessionCommand{}, &ignored);
    const std::vector<std::string> paneLines = script && script->messagesShown ? script->messages : std::vector<std::string>{};
    const std::string reason = RefusedSaveReason(host_.Context(), WarningBoxSince(shownBefore), paneLines, statusBefore);
    // A refusal the session expects goes on when the painter said the reason it names.
    if (refusalExpected && !reason.empty() && reason.find(command.words[1]) != std::string::npos) return Done();
    if (refusalExpected) return Failed(verb + ": refused, but not for " + QuoteText(command.words[1]) + ": " + QuoteText(reason));
    return Failed(NothingStoredMessage(verb, reason));
}

// As a person: File > Save As, then the library's Save As dialog filled and confirmed.
Outcome SessionRunner::SaveAs(const SessionCommand& command) {
    if (ActiveFrame() == nullptr) return Failed("saveas: no painter is open");
    SessionCommand answer;
    answer.line = command.line;
    answer.numbers.push_back(static_cast<int>(QXLIB_DIALOG_SAVE_AS));
    auto setting = [](const char* caption, const std::string& text) {
        DialogSetting made;
        made.item.item = caption;
        made.item.byCaption = true;
        made.text = text;
        return made;
    };
    answer.settings.push_back(setting("Name:", command.target));
    if (command.text) answer.settings.push_back(setting("Comments:", *command.text));
    answer.press.emplace().item = "ok";
    // The painters word the item differently ("Save As...", "Save As ...").
    const std::string path = ShowMenuPath(host_.Context()->FrameWindow, "File>Save As ...") ? "File>Save As ..." : "File>Save As...";
    // The dialog comes first; answers given before the command serve what it leads to (the
    // question whether an entry of the name is to be replaced).
    modals_.AnswerDialog(answer, true);
    return Store(command, path, command.target);
}

Outcome SessionRunner::Close(const SessionCommand&) {
    const HWND frame = ActiveFrame();
    if (frame == nullptr) return Failed("close: no painter is open");
    const size_t shownBefore = qxwin::ShownModals().size();
    std::optional<std::string> refused = ChooseMenuPath(host_.Context()->FrameWindow, "File>Close");
    if (refused) return Failed("close: " + *refused);
    qxwin::Pump();
    return IsWindow(frame) ? PainterStayedOpen(frame, shownBefore) : Done();
}

Outcome SessionRunner::Wait(const SessionCommand& command) {
    LetTimePass(static_cast<DWORD>(command.numbers[0]));
    return Done();
}

Outcome SessionRunner::Expect(const SessionCommand& command) {
    auto compare = [](const std::string& what, const std::string& expected, const std::string& actual) {
        return expected == actual ? Done() : Failed("expect " + what + ": expected " + QuoteText(expected) + ", got " + QuoteText(actual));
    };
    if (command.topic == "messagebox") {
        modals_.ExpectMessageBox(command.line, *command.text);
        return Done();
    }
    if (command.topic == "printed") return ExpectPrinted(command);
    if (command.topic == "status") return compare("status", *command.text, WindowText(host_.Context()->StatusLine));
    if (command.topic == "caption") {
        HWND frame = ActiveFrame();
        if (frame == nullptr) return Failed("expect caption: no painter is open");
        char caption[256] = {};
        GetWindowTextA(frame, caption, sizeof caption);
        return compare("caption", *command.text, caption);
    }
    if (command.topic == "property") {
        LetTimePass(kSettleMilliseconds);
        std::string error;
        CQXDEV_PropertiesView* list = PropertyList(&error);
        if (list == nullptr) return Failed("expect property: " + error);
        const CQXDEV_PropertyEntry* entry = list->List().Find(command.target);
        if (entry == nullptr || !list->List().IsVisible(*entry)) return Failed("expect property: the property list shows no " + command.target);
        std::string shown = qxdev::ShownValue(*entry);
        if (entry->Editor() == QXDEV_Editor::List) std::erase(shown, '\r');  // a value a line, as `property` gives them
        return compare("property " + command.target, *command.text, shown);
    }
    if ((command.topic == "controls" || command.topic == "selection") && !ShowsView("WSCL") && ShowsView("WSTM")) {
        std::string error;
        std::optional<std::vector<ShownMenuEntry>> entries = MenuEntries(&error);
        if (!entries) return Failed("expect " + command.topic + ": " + error);
        // The selection is the items marked selected, else the current one.
        const bool marked = std::any_of(entries->begin(), entries->end(), [](const ShownMenuEntry& entry) { return entry.selected; });
        std::vector<std::string> names;
        for (const ShownMenuEntry& entry : *entries)
            if (command.topic == "controls" || (marked ? entry.selected : entry.current)) names.push_back(entry.name);
        return compare(command.topic, ControlNames(command.controls), ControlNames(names));
    }
    if (command.topic == "controls" || command.topic == "selection") {
        std::string error;
        std::optional<std::vector<ListedControl>> controls = ListedControls(&error);
        if (!controls) return Failed("expect " + command.topic + ": " + error);
        return compare(command.topic, ControlNames(command.controls), ControlNames(*controls, command.topic == "selection"));
    }
    if (command.topic == "command") {
        std::optional<ShownMenuItem> item = ShowMenuPath(host_.Context()->FrameWindow, *command.text);
        if (!item) return Failed("expect command: no menu command " + QuoteText(*command.text));
        return compare("command", command.words[0], item->grayed ? "grayed" : "enabled");
    }
    if (command.topic == "modified") {
        // As a person sees it: the painter's Save command is offered only for a changed object.
        if (ActiveFrame() == nullptr) return Failed("expect modified: no painter is open");
        std::optional<ShownMenuItem> save = ShowMenuPath(host_.Context()->FrameWindow, "File>Save");
        if (!save) return Failed("expect modified: the painter's menu has no File>Save item");
        return compare("modified", command.words[0], save->grayed ? "no" : "yes");
    }
    if (command.topic == "script" || command.topic == "caret") {
        std::string error;
        std::optional<ShownScript> script = ShownScriptOf(command, &error);
        if (!script) return Failed("expect " + command.topic + ": " + error);
        if (command.topic == "script") return compare("script", *command.text, JoinedLines(script->text));
        const std::string expected = std::to_string(command.numbers[0]) + ":" + std::to_string(command.numbers[1]);
        return compare("caret", expected, std::to_string(script->caretLine) + ":" + std::to_string(script->caretColumn));
    }
    if (command.topic == "completions") {
        std::optional<HWND> list = OpenCompletionList();
        const std::string mode = command.words.front();
        if (mode == "none") return list ? Failed("expect completions: a list is open: " + JoinedEntries(ListEntries(*list))) : Done();
        if (!list) return Failed("expect completions: no completion list is open");
        const std::vector<std::string> shown = ListEntries(*list);
        std::vector<std::string> expected(command.words.begin() + (mode == "include" ? 1 : 0), command.words.end());
        if (mode != "include") return compare("completions", JoinedEntries(expected), JoinedEntries(shown));
        for (const std::string& entry : expected)
            if (std::find(shown.begin(), shown.end(), entry) == shown.end())
                return Failed("expect completions: no entry " + QuoteText(entry) + " among " + JoinedEntries(shown));
        return Done();
    }
    if (command.topic == "prototype") {
        std::string error;
        std::optional<ShownPrototype> pane = ShownPrototypeOf(command, &error);
        if (!pane) return Failed("expect prototype: " + error);
        return compare("prototype", *command.text, DeclarationLine(*pane));
    }
    if (command.topic == "messages") {
        std::string error;
        std::optional<ShownScript> script = ShownScriptOf(command, &error);
        if (!script) return Failed("expect messages: " + error);
        auto joined = [](const std::vector<std::string>& lines) {
            std::string text;
            for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
            return text;
        };
        return compare("messages", joined(command.words), joined(script->messages));
    }
    if (command.topic == "list" || command.topic == "structures") {
        // `expect structures` is the structure list's `expect list WSSL`.
        std::string error;
        HWND list = ListOfView(command.topic == "list" ? command.target : "WSSL", &error);
        if (list == nullptr) return Failed("expect " + command.topic + ": " + error);
        std::vector<std::string> shown;
        for (const ShownListItem& item : ShownListItems(list)) shown.push_back(item.text);
        auto joined = [](const std::vector<std::string>& texts) {
            std::string text;
            for (const std::string& each : texts) text += (text.empty() ? "" : ", ") + QuoteText(each);
            return text;
        };
        if (shown == command.words) return Done();
        return Failed("expect " + command.topic + ": expected " + joined(command.words) + ", got " + joined(shown));
    }
    if (command.topic == "members") {
        std::string error;
        std::optional<HWND> grid = Grid(&error);
        if (!grid) return Failed("expect members: " + error);
        auto joined = [](const std::vector<std::string>& members) {
            std::string text;
            for (const std::string& member : members) text += (text.empty() ? "" : "\n") + member;
            return text;
        };
        return compare("members", joined(command.words), joined(GridMembers(*grid)));
    }
    if (command.topic == "undo") {
        std::string error;
        std::optional<ShownMenuItem> undo = EditMenuItem(QXWS_CMD_UNDO, &error);
        if (!undo) return Failed("expect undo: " + error);
        return compare("undo", *command.text, UndoDescription(*undo));
    }
    return NeedsPainterState(command);
}

// The rowsheet engine's window among the window's descendants that holds the screen point.
static HWND RowsheetWindowAt(HWND window, POINT point) {
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = {};
        GetClassNameA(child, className, sizeof className);
        RECT box{};
        GetWindowRect(child, &box);
        if (std::string(className) == QXRSE_CONTROL_CLASS && PtInRect(&box, point)) return child;
        if (HWND inner = RowsheetWindowAt(child, point)) return inner;
    }
    return nullptr;
}

// The syntax of the rowsheet object the control's engine window shows, as the engine gives it.
Outcome SessionRunner::DumpRowsheet(const std::string& name) {
    // A form's rowsheet controls are named by the form painter, which lists no controls.
    using FormRowsheetProc = HWND (*)(HWND, const char*);
    auto formRowsheet = reinterpret_cast<FormRowsheetProc>(reinterpret_cast<void*>(GetProcAddress(host_.Module(), "PF_FormRowsheetWindow")));
    if (HWND window = formRowsheet != nullptr ? formRowsheet(PainterWindow(), name.c_str()) : nullptr) {
        char* syntax = QXRSE_Describe(window, "rowsheet.syntax");
        std::printf("%s", syntax != nullptr ? syntax : "(no object)\n");
        QXRSE_FreeText(window, syntax);
        return Done();
    }
    std::string error;
    std::optional<std::pair<HWND, POINT>> aim = AimAtControl(name, HandlePlace{1, 1}, false, &error);
    if (!aim) return Failed("dump rowsheet: " + error);
    POINT point = aim->second;
    ClientToScreen(aim->first, &point);
    HWND window = RowsheetWindowAt(aim->first, point);
    char* syntax = window != nullptr ? QXRSE_Describe(window, "rowsheet.syntax") : nullptr;
    std::printf("%s", syntax != nullptr ? syntax : "(no object)\n");
    QXRSE_FreeText(window, syntax);
    return Done();
}

// The stored script of an event of a control's class (the painted object's without a name), its
// body when the class keeps the whole event, line ends shown as \r\n; "(none)" when it has none.
Outcome SessionRunner::DumpEvent(const SessionCommand& command) {
    using EventScriptProc = const char* (*)(HWND, const char*, const char*);
    auto scriptOf = reinterpret_cast<EventScriptProc>(reinterpret_cast<void*>(GetProcAddress(host_.Module(), "QXWS_EventScriptText")));
    if (scriptOf == nullptr) return Failed("dump event: the module has no event scripts");
    const std::string event = command.text.value_or("");
    const char* script = scriptOf(PainterWindow(), command.target.c_str(), event.c_str());
    // A script read back from the library is the whole event: its body is what was stored.
    std::string shown = script != nullptr ? std::string(qxvm::EventBodyOf(script)) : "(none)";
    for (size_t at = 0; (at = shown.find("\r\n", at)) != std::string::npos; at += 4) shown.replace(at, 2, "\\r\\n");
    std::printf("%s\n", shown.c_str());
    return Done();
}

// Every open run window, newest first, with the rows its rowsheets retrieved.
Outcome SessionRunner::DumpRuns() {
    std::vector<HWND> runs;
    EnumWindows([](HWND window, LPARAM list) -> BOOL {
        if (qxsys::RunRowsheetsOf(window) != nullptr) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&runs));
    if (runs.empty()) return Failed("dump run: no object is running");
    for (HWND window : runs) {
        char caption[256] = {};
        GetWindowTextA(window, caption, sizeof caption);
        std::printf("%s", DescribeRun(caption, *qxsys::RunRowsheetsOf(window)).c_str());
    }
    return Done();
}

// The lines the newest run window has painted and still shows, top to bottom: what its display
// list keeps of its texts, the texts of one line (beside a check box) joined left to right.
Outcome SessionRunner::DumpRunShown() {
    std::string error;
    const std::optional<HWND> newest = NewestRunWindow(&error);
    if (!newest) return Failed("dump run shown: " + error);
    UpdateWindow(*newest);
    std::vector<const qxwin::DrawOp*> texts = qxwin::WindowDisplayList(*newest)->Since(0, [](const qxwin::DrawOp& op) {
        return op.kind == qxwin::DrawKind::Text;
    });
    std::stable_sort(texts.begin(), texts.end(), [](const qxwin::DrawOp* a, const qxwin::DrawOp* b) {
        const POINT first = a->Points().front(), second = b->Points().front();
        return first.y != second.y ? first.y < second.y : first.x < second.x;
    });
    std::vector<std::string> lines;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i == 0 || texts[i]->Points().front().y != texts[i - 1]->Points().front().y) lines.emplace_back();
        lines.back().append(texts[i]->Text());
    }
    std::printf("%zu lines shown\n", lines.size());
    for (const std::string& line : lines) std::printf("    %s\n", line.c_str());
    return Done();
}

// The form painter's rowsheet controls as the painter describes them.
Outcome SessionRunner::DumpForm() {
    using DescribeProc = char* (*)(HWND);
    auto describe = reinterpret_cast<DescribeProc>(reinterpret_cast<void*>(GetProcAddress(host_.Module(), "PF_FormDescribe")));
    char* text = describe != nullptr ? describe(PainterWindow()) : nullptr;
    if (text == nullptr) return Failed("dump form: the active painter is no form painter");
    std::printf("%s", text);
    std::free(text);
    return Done();
}

Outcome SessionRunner::Dump(const SessionCommand& command) {
    const std::string& topic = command.topic;
    if (topic == "windows") {
        std::printf("%s", qxwin::DumpWindowTree(host_.Context()->FrameWindow).c_str());
        return Done();
    }
    if (topic == "application") return DumpApplication();
    if (topic == "list") {
        std::string error;
        HWND list = ListOfView(command.target, &error);
        if (list == nullptr) return Failed("dump list: " + error);
        std::printf("%s", ListDump(list).c_str());
        return Done();
    }
    if (topic == "grid") {
        std::string error;
        std::optional<HWND> grid = Grid(&error);
        if (!grid) return Failed("dump grid: " + error);
        std::printf("%s", GridDump(*grid).c_str());
        return Done();
    }
    if (topic == "output") {
        void* output = nullptr;
        host_.Context()->ServiceProvider->QueryService(IID_IQXWS_OutputService, &output);
        auto held = CQX_IfacePtr<IQXWS_OutputService>::Adopt(static_cast<IQXWS_OutputService*>(output));
        std::string text;
        if (!DescribeOutputPane(*OutputPaneStateOf(held.Get()), command.target, &text)) return Failed("dump output: " + text);
        std::printf("%s", text.c_str());
        return Done();
    }
    if (topic == "messagelist") {
        for (const std::string& line : qxsys::MessageListLines(host_.Context())) std::printf("%s\n", line.c_str());
        return Done();
    }
    if (topic == "log") {
        for (const std::string& line : modals_.Log()) std::printf("%s\n", line.c_str());
        return Done();
    }
    if (topic == "printed") {
        const std::string text = ReadPrintedText(command.target);
        if (!text.empty() || std::filesystem::exists(PrintedTextFile(command.target))) std::printf("%s", text.c_str());
        else return Failed("dump printed: nothing was printed to " + command.target);
        return Done();
    }
    if (topic == "entry") {
        const std::string& library = host_.Libraries().currentLibrary;
        if (library.empty()) return Failed("dump entry: no library: give `library PATH` first");
        std::string text;
        std::string error;
        if (!ReadEntrySource(library, command.target, &text, &error)) return Failed("dump entry: " + error);
        std::printf("%s", text.c_str());
        return Done();
    }
    if (ActiveFrame() == nullptr) return Failed("dump " + topic + ": no painter is open");
    if (topic == "views") {
        std::printf("%s", DescribeViews(Views()).c_str());
        return Done();
    }
    if (topic == "properties") {
        LetTimePass(kSettleMilliseconds);
        std::string error;
        CQXDEV_PropertiesView* list = PropertyList(&error);
        if (list == nullptr) return Failed("dump properties: " + error);
        std::printf("%s", (command.target == "drawn" ? DescribeDrawnProperties(*list) : DescribeProperties(list->List())).c_str());
        return Done();
    }
    if (topic == "controls" && !ShowsView("WSCL") && ShowsView("WSTM")) {
        std::string error;
        std::optional<std::vector<ShownMenuEntry>> entries = MenuEntries(&error);
        if (!entries) return Failed("dump controls: " + error);
        std::printf("%s", DescribeMenuEntries(*entries).c_str());
        return Done();
    }
    if (topic == "controls") return DumpWindowControls();
    if (topic == "ole") return DumpOleObject(command.target);
    if (topic == "drawn") return DumpDrawn(command.target);
    if (topic == "rowsheet") return DumpRowsheet(command.target);
    if (topic == "event") return DumpEvent(command);
    if (topic == "form") return DumpForm();
    if (topic == "run") return command.target == "shown" ? DumpRunShown() : DumpRuns();
    if (topic == "layout") {
        std::optional<std::string> layout = qxdev::LayoutText(PainterWindow());
        if (!layout) return Failed("dump layout: the painter has no layout of views");
        std::printf("%s\n", layout->c_str());
        return Done();
    }
    if (topic == "script") {
        std::string error;
        std::optional<ShownScript> script = ShownScriptOf(command, &error);
        if (!script) return Failed("dump script: " + error);
        std::printf("%s", DescribeScript(*script).c_str());
        return Done();
    }
    if (topic == "prototype") {
        std::string error;
        std::optional<ShownPrototype> pane = ShownPrototypeOf(command, &error);
        if (!pane) return Failed("dump prototype: " + error);
        std::printf("%s", DescribePrototype(*pane).c_str());
        return Done();
    }
    if (topic == "messages") {
        std::string error;
        std::optional<ShownScript> script = ShownScriptOf(command, &error);
        if (!script) return Failed("dump messages: " + error);
        std::printf("%s", DescribeMessages(*script).c_str());
        return Done();
    }
    if (topic == "undo") {
        std::string error;
        for (UINT item : {QXWS_CMD_UNDO, QXWS_CMD_REDO}) {
            std::optional<ShownMenuItem> shown = EditMenuItem(item, &error);
            if (!shown) return Failed("dump undo: " + error);
            std::printf("%s%s\n", QuoteText(shown->text).c_str(), shown->grayed ? " (grayed)" : "");
        }
        return Done();
    }
    return NeedsPainterState(command);
}

namespace {

// The place of a control as the status line shows it, from its record.
std::string PlaceOf(const ControlDefinition& record) {
    auto units = [](LONG pixels, int axis) { return static_cast<int>(QXVM_PixelsToUnits(pixels, axis)); };
    char text[64];
    if (record.TypeCode == QXVM_CLASS_LINE)
        std::snprintf(text, sizeof text, "%i,%i - %i,%i", units(record.X, QXVM_PIXELS_TO_UNITS_X), units(record.Y, QXVM_PIXELS_TO_UNITS_Y),
                      units(record.Width, QXVM_PIXELS_TO_UNITS_X), units(record.Height, QXVM_PIXELS_TO_UNITS_Y));
    else
        std::snprintf(text, sizeof text, "%i,%i %ix%i", units(record.X, QXVM_PIXELS_TO_UNITS_X), units(record.Y, QXVM_PIXELS_TO_UNITS_Y),
                      units(record.Width, QXVM_PIXELS_TO_UNITS_X), units(record.Height, QXVM_PIXELS_TO_UNITS_Y));
    return text;
}

// Whether the window drew the selection's handles since the mark, as a person sees a selected
// control: black squares in the top left and bottom right corners of its client area, each
// smaller than the area (a black face fills all of it).
bool DrewHandlesSince(HWND window, size_t mark) {
    RECT client{};
    GetClientRect(window, &client);
    bool topLeft = false, bottomRight = false;
    for (const qxwin::DrawOp* op : qxwin::WindowDisplayList(window)->Since(mark)) {
        const qxwin::Brush& brush = op->State().brush;
        const RECT& square = op->rect;
        if (op->kind != qxwin::DrawKind::FillRect || brush.log.lbStyle != BS_SOLID || brush.log.lbColor != RGB(0, 0, 0)) continue;
        if (square.right - square.left >= client.right || square.bottom - square.top >= client.bottom) continue;
        topLeft = topLeft || (square.left == 0 && square.top == 0);
        bottomRight = bottomRight || (square.right == client.right && square.bottom == client.bottom);
    }
    return topLeft && bottomRight;
}

// Every window under the surface that was made from a control record, parents before children.
void CollectControlWindows(HWND parent, std::vector<HWND>* windows) {
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (QXVM_ControlDefinitionOfWindow(child) != nullptr) windows->push_back(child);
        CollectControlWindows(child, windows);
    }
}

}  // namespace

std::optional<std::vector<ShownMenuEntry>> SessionRunner::MenuEntries(std::string* error) {
    CQXDEV_PropertiesView* list = PropertyList(error);
    HWND tree = list != nullptr ? ViewControl("WSTM", WC_TREEVIEWA, "tree of items", error) : nullptr;
    if (tree == nullptr) return std::nullopt;
    return ReadMenuEntries(tree, *list, error);
}

// What the picture of the layout's surface (the one `snapshot FILE WSL` writes) shows in a form
// object's rectangle, as `@NAME` aims at it: how many of its pixels are drawn in ink (dark or a
// mid tone, as `qxhost picture` tells them; not white, nor the light gray the window shows where
// no rowsheet draws), so that a session tells an object drawn where the painter has it from one
// drawn elsewhere or cut off.
Outcome SessionRunner::DumpDrawn(const std::string& name) {
    constexpr int kInkLightness = 160;
    using FormObjectPlaceProc = BOOL (*)(HWND, const char*, RECT*);
    auto formObjectPlace =
        reinterpret_cast<FormObjectPlaceProc>(reinterpret_cast<void*>(GetProcAddress(host_.Module(), "PF_FormObjectPlace")));
    RECT box{};
    if (formObjectPlace == nullptr || !formObjectPlace(PainterWindow(), name.c_str(), &box))
        return Failed("dump drawn: the form has no object " + name);
    std::string error;
    std::optional<HWND> layout = ViewWindow("WSL", &error);
    HWND surface = layout ? GetWindow(*layout, GW_CHILD) : nullptr;
    if (surface == nullptr) return Failed("dump drawn: the layout view shows no surface");
    UpdateWindow(surface);
    qxwin::Pump();
    const qxwin::Image picture = qxwin::RenderWindow(surface);
    long drawn = 0, pixels = 0;
    for (LONG y = box.top; y <= box.bottom; ++y)
        for (LONG x = box.left; x <= box.right; ++x) {
            if (!picture.Inside(int(x), int(y))) continue;
            ++pixels;
            const COLORREF pixel = picture.At(int(x), int(y));
            if ((GetBValue(pixel) * 114 + GetGValue(pixel) * 587 + GetRValue(pixel) * 299) / 1000 < kInkLightness) ++drawn;
        }
    std::printf("drawn %s at %ld %ld size %ld %ld: %ld of %ld pixels\n", name.c_str(), long(box.left), long(box.top),
                long(box.right - box.left), long(box.bottom - box.top), drawn, pixels);
    return Done();
}

// The OLE control's object as its window holds it: its class, whether it holds contents, its
// display type and its properties by name.
Outcome SessionRunner::DumpOleObject(const std::string& name) {
    std::string error;
    std::optional<std::pair<HWND, POINT>> aim = AimAtControl(name, HandlePlace{1, 1}, false, &error);
    if (!aim) return Failed("dump ole: " + error);
    HWND window = ChildWindowFromPoint(aim->first, aim->second);
    ControlDefinition* definition = window != nullptr ? QXVM_ControlDefinitionOfWindow(window) : nullptr;
    QXVM_OleObject* object = definition != nullptr ? QXVM_OleObjectOf(definition) : nullptr;
    if (object == nullptr) return Failed("dump ole: " + name + " is no OLE control");
    std::printf("%s", DescribeOleObject(name, *object).c_str());
    return Done();
}

Outcome SessionRunner::DumpWindowControls() {
    std::string error;
    int paintedRow = -1;
    std::optional<std::vector<ListedControl>> controls = ListedControls(&error, &paintedRow);
    std::optional<HWND> layout = controls ? ViewWindow("WSL", &error) : std::nullopt;
    HWND surface = layout ? GetWindow(*layout, GW_CHILD) : nullptr;
    if (surface == nullptr) return Failed("dump controls: " + (error.empty() ? std::string("the layout view shows no surface") : error));
    std::vector<HWND> windows;
    CollectControlWindows(surface, &windows);
    // A control hidden at design time shows again with Show Invisibles, which lets it be
    // selected; its own visibility is read first.
    std::vector<bool> shown;
    for (HWND window : windows) shown.push_back((GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0);
    HWND frame = host_.Context()->FrameWindow;
    std::optional<ShownMenuItem> invisibles = ShowMenuCommand(frame, QXWS_CMD_SHOW_INVISIBLES);
    const bool showing = invisibles && !invisibles->grayed && !invisibles->checked;
    if (showing) {
        ChooseMenuCommand(frame, QXWS_CMD_SHOW_INVISIBLES);
        qxwin::Pump();
    }
    std::optional<HWND> covering = BringControlListForward(&error);
    // Each control of the list is selected in turn and found among the windows at the place the
    // status line shows; of windows that share a place, by the handles its selection draws. The
    // painted object is selected first, so that the first control's selection draws them too.
    std::map<std::string, std::vector<size_t>> atPlace;
    for (size_t at = 0; at < windows.size(); ++at) atPlace[PlaceOf(*QXVM_ControlDefinitionOfWindow(windows[at]))].push_back(at);
    std::vector<size_t> shared;
    for (const auto& [place, held] : atPlace)
        if (held.size() > 1) shared.insert(shared.end(), held.begin(), held.end());
    if (covering && paintedRow >= 0) {
        SelectListedControl(ListedControl{"", "", false, paintedRow}, &error);
        error.clear();  // the painted object shows no place: that is no failure
    }
    std::vector<std::string> nameOf(windows.size());
    std::vector<DumpedControl> found;
    std::vector<size_t> marks(windows.size());
    for (size_t control = 0; covering && control < controls->size(); ++control) {
        for (size_t at : shared) marks[at] = qxwin::MarkWindowDrawing(windows[at]);
        const std::string& name = (*controls)[control].name;
        std::optional<std::string> place = SelectListedControl((*controls)[control], &error);
        if (!place) break;
        // The one window there that showed the selection, else the one not yet told.
        const std::vector<size_t>& held = atPlace[*place];
        if (held.empty()) {
            // A drawn shape has no window: the status line's place and the property list's
            // Visible are what a person reads of it.
            std::optional<DumpedControl> shape = WindowlessControl(*place, &error);
            if (!shape) break;
            found.push_back(*shape);
            continue;
        }
        std::vector<size_t> matches, untold;
        for (size_t at : held) {
            if (held.size() == 1 || DrewHandlesSince(windows[at], marks[at])) matches.push_back(at);
            if (nameOf[at].empty()) untold.push_back(at);
        }
        if (matches.empty()) matches = untold;
        if (matches.size() != 1 || !nameOf[matches[0]].empty()) {
            error = "no one window at the place of " + name + " shows its selection";
            break;
        }
        nameOf[matches[0]] = name;
        found.push_back(DumpedControl{matches[0], {}, false});
    }
    if (covering) {
        ReselectListed(*controls, paintedRow);
        PutBackInFront(*covering);
    }
    if (showing) {
        ChooseMenuCommand(frame, QXWS_CMD_SHOW_INVISIBLES);
        qxwin::Pump();
    }
    if (found.size() != controls->size()) return Failed("dump controls: " + error);
    char caption[256] = {};
    GetWindowTextA(ActiveFrame(), caption, sizeof caption);
    const std::string painted = std::string(caption).substr(0, std::string(caption).find(' '));
    for (size_t control = 0; control < found.size(); ++control) {
        const DumpedControl& dumped = found[control];
        if (!dumped.window) {
            const ShownPlace& place = dumped.place;
            std::printf("%s %s %d %d %d %d 0 %s %s\n", (*controls)[control].name.c_str(), (*controls)[control].ancestor.c_str(), place.x,
                        place.y, place.width, place.height, dumped.visible ? "yes" : "no", painted.c_str());
            continue;
        }
        const size_t at = *dumped.window;
        const ControlDefinition& record = *QXVM_ControlDefinitionOfWindow(windows[at]);
        std::string parent = painted;
        for (HWND up = GetParent(windows[at]); up != nullptr && up != surface && parent == painted; up = GetParent(up)) {
            auto held = std::find(windows.begin(), windows.end(), up);
            if (held != windows.end() && !nameOf[held - windows.begin()].empty()) parent = nameOf[held - windows.begin()];
        }
        std::printf("%s %s %ld %ld %ld %ld %ld %s %s\n", (*controls)[control].name.c_str(), (*controls)[control].ancestor.c_str(),
                    static_cast<long>(QXVM_PixelsToUnits(record.X, QXVM_PIXELS_TO_UNITS_X)),
                    static_cast<long>(QXVM_PixelsToUnits(record.Y, QXVM_PIXELS_TO_UNITS_Y)),
                    static_cast<long>(QXVM_PixelsToUnits(record.Width, QXVM_PIXELS_TO_UNITS_X)),
                    static_cast<long>(QXVM_PixelsToUnits(record.Height, QXVM_PIXELS_TO_UNITS_Y)), static_cast<long>(record.TabOrder),
                    shown[at] ? "yes" : "no", parent.c_str());
    }
    return Done();
}

std::optional<DumpedControl> SessionRunner::WindowlessControl(const std::string& place, std::string* error) const {
    CQXDEV_PropertiesView* list = PropertyList(error);
    const CQXDEV_PropertyEntry* visible = list != nullptr ? list->List().Find("Visible") : nullptr;
    if (visible == nullptr) {
        if (list != nullptr) *error = "the property list shows no Visible for the control at " + place;
        return std::nullopt;
    }
    const std::string shown = qxdev::ShownValue(*visible);
    return DumpedControl{std::nullopt, *ReadPlace(place.c_str()), shown == "true" || shown == "1"};
}

std::optional<ShownScript> SessionRunner::ShownScriptOf(const SessionCommand& command, std::string* error) const {
    if (ActiveFrame() == nullptr) {
        *error = "no painter is open";
        return std::nullopt;
    }
    const std::vector<QXDEV_ShownView> views = Views();
    const QXDEV_ShownView* view = FindScriptView(views, command.view, error);
    if (view == nullptr) return std::nullopt;
    return ReadScriptView(*view, error);
}

std::optional<ShownPrototype> SessionRunner::ShownPrototypeOf(const SessionCommand& command, std::string* error) const {
    if (ActiveFrame() == nullptr) {
        *error = "no painter is open";
        return std::nullopt;
    }
    const std::vector<QXDEV_ShownView> views = Views();
    const QXDEV_ShownView* view = FindScriptView(views, command.view, error);
    if (view == nullptr) return std::nullopt;
    return ReadPrototypePane(view->window, error);
}

Outcome SessionRunner::Setting(const SessionCommand& command) {
    if (!QXSYS_SetProfileString(host_.Context(), command.words[0].c_str(), command.words[1].c_str(), command.words[2].c_str()))
        return Failed("setting: the initialization file cannot be written");
    return Done();
}

Outcome SessionRunner::PickCompletion(const SessionCommand& command) {
    if (command.topic == "dropdown") {
        std::string error;
        std::optional<ShownScript> shown = ShownScriptOf(command, &error);
        if (!shown) return Failed("pick dropdown: " + error);
        if (std::optional<std::string> refused = PickDroppedEntry(*shown, *command.text)) return Failed("pick dropdown: " + *refused);
        qxwin::Pump();
        return Done();
    }
    std::optional<HWND> list = OpenCompletionList();
    if (!list) return Failed("pick completion: no completion list is open");
    const std::vector<std::string> shown = ListEntries(*list);
    const auto found = std::find(shown.begin(), shown.end(), *command.text);
    if (found == shown.end()) return Failed("pick completion: no entry " + QuoteText(*command.text) + " among " + JoinedEntries(shown));
    const WPARAM index = static_cast<WPARAM>(found - shown.begin());
    SendMessageA(*list, LB_SETTOPINDEX, index, 0);
    RECT item{};
    SendMessageA(*list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    PointerAction twice;
    twice.doubleClick = true;
    ClickAt(*list, {(item.left + item.right) / 2, (item.top + item.bottom) / 2}, twice);
    qxwin::Pump();
    return Done();
}

Outcome SessionRunner::Field(const SessionCommand& command) {
    std::string error;
    if (command.topic == "script") {
        std::optional<ShownScript> script = ShownScriptOf(command, &error);
        if (!script) return Failed("field: " + error);
        ClickAt(script->editor, {4, 4}, PointerAction{});
        qxwin::Pump();
        return Done();
    }
    std::optional<ShownPrototype> pane = ShownPrototypeOf(command, &error);
    if (!pane) return Failed("field: " + error);
    if (!pane->shown) return Failed("field: the prototype pane is hidden");
    std::optional<ShownField> field = PrototypeField(*pane, command.topic, command.numbers.empty() ? 0 : command.numbers[0], &error);
    if (!field) return Failed("field: " + error);
    if (command.verb == "choose") {
        if (std::optional<std::string> refused = ChoosePrototypeItem(*field, command.topic, *command.text)) return Failed("choose: " + *refused);
        return Done();
    }
    if (!command.text) {
        if (std::optional<std::string> refused = ClickPrototypeField(*field, command.topic)) return Failed("field: " + *refused);
        return Done();
    }
    if (std::optional<std::string> refused = EditPrototypeField(*field, command.topic, *command.text)) return Failed("field: " + *refused);
    return Done();
}

// The editor gets the button press on the first place of its text, the moves and the release
// on the second that a drag over it gives, whichever of the painter's views is in front.
Outcome SessionRunner::SelectScript(const SessionCommand& command) {
    std::string error;
    std::optional<ShownScript> shown = ShownScriptOf(command, &error);
    if (!shown) return Failed("select script: " + error);
    auto pointOf = [&](int line, int column) {
        return static_cast<LPARAM>(SendMessageA(shown->editor, QXSCR_EM_POINTOFPLACE, static_cast<WPARAM>(line), static_cast<LPARAM>(column)));
    };
    const LPARAM from = pointOf(command.numbers[0], command.numbers[1]);
    const LPARAM to = pointOf(command.numbers[2], command.numbers[3]);
    qxwin::AdvanceClock(GetDoubleClickTime() + 10);
    SendMessageA(shown->editor, WM_LBUTTONDOWN, MK_LBUTTON, from);
    SendMessageA(shown->editor, WM_MOUSEMOVE, MK_LBUTTON, to);
    SendMessageA(shown->editor, WM_LBUTTONUP, 0, to);
    qxwin::Pump();
    return Done();
}

Outcome SessionRunner::Script(const SessionCommand& command) {
    std::string error;
    if (ActiveFrame() == nullptr) return Failed("script: no painter is open");
    // `script @NAME` brings the script view forward, `script declare` the declaration view.
    const bool declare = command.topic == "declare";
    const bool opening = declare || (command.control && command.topic.empty());
    if (opening) {
        const char* path = declare ? "View>Variable" : "View>Script";
        const std::vector<QXDEV_ShownView> views = Views();
        const QXDEV_ShownView* inFront = FindScriptView(views, "", &error);
        if (inFront == nullptr || _stricmp(inFront->code.c_str(), declare ? "WSV" : "WSS") != 0) {
            if (std::optional<std::string> refused = ChooseMenuPath(host_.Context()->FrameWindow, path))
                return Failed("script: " + *refused);
            qxwin::Pump();
        }
    }
    std::optional<ShownScript> shown = ShownScriptOf(SessionCommand{}, &error);
    if (!shown) return Failed("script: " + error);
    // As a person looks for an object: in the dropped-down list.
    auto pickObject = [&](const std::string& entry, const char* what) -> std::optional<Outcome> {
        SendMessageA(shown->objects, CB_SHOWDROPDOWN, TRUE, 0);
        const LRESULT object = SendMessageA(shown->objects, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(entry.c_str()));
        if (object >= 0 && SendMessageA(shown->objects, CB_GETCURSEL, 0, 0) != object)
            qxwin::ChooseComboItem(shown->objects, static_cast<int>(object));
        SendMessageA(shown->objects, CB_SHOWDROPDOWN, FALSE, 0);
        if (object < 0) return Failed("script: the script view lists no " + std::string(what) + " " + entry);
        qxwin::Pump();
        return std::nullopt;
    };
    // A menu painter's script view lists the menu's items once one's script is asked for: the
    // current item's shortcut menu Script does that.
    auto listsObject = [&](const std::string& entry) {
        SendMessageA(shown->objects, CB_SHOWDROPDOWN, TRUE, 0);
        const bool listed = SendMessageA(shown->objects, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(entry.c_str())) >= 0;
        SendMessageA(shown->objects, CB_SHOWDROPDOWN, FALSE, 0);
        return listed;
    };
    if (command.control && !listsObject(command.target)) {
        SendMessageA(host_.Context()->FrameWindow, WM_COMMAND, QXWS_CMD_SCRIPT_OF_CONTROL, 0);
        qxwin::Pump();
        shown = ShownScriptOf(SessionCommand{}, &error);
        if (!shown) return Failed("script: " + error);
    }
    std::optional<Outcome> refused;
    if (command.control) refused = pickObject(command.target, "object");
    else if (command.topic == "function") refused = pickObject("(Functions)", "entry");
    else if (declare) refused = pickObject(SectionEntry(command.words[0]), "section");
    if (refused) return *refused;
    // A script view behind the layout's tab is shown but not active: it comes forward with the
    // script picked, so that what is typed next goes to its editor.
    if (opening) {
        const std::vector<QXDEV_ShownView> views = Views();
        const QXDEV_ShownView* inFront = FindScriptView(views, "", &error);
        if (inFront != nullptr && !inFront->active) {
            if (std::optional<std::string> refusedMenu = ChooseMenuPath(host_.Context()->FrameWindow, declare ? "View>Variable" : "View>Script"))
                return Failed("script: " + *refusedMenu);
            qxwin::Pump();
        }
    }
    if (command.words.empty() || declare) return Done();
    const int event = EventEntry(shown->scripts, command.words[0]);
    const char* what = command.topic == "function" ? "function" : "event";
    if (event < 0) return Failed("script: the script view lists no " + std::string(what) + " " + command.words[0]);
    if (SendMessageA(shown->scripts, CB_GETCURSEL, 0, 0) != event) qxwin::ChooseComboItem(shown->scripts, event);
    return Done();
}

Outcome SessionRunner::Snapshot(const SessionCommand& command) {
    HWND window = ActiveFrame() != nullptr ? ActiveFrame() : host_.Context()->FrameWindow;
    if (!command.words.empty()) {
        std::string error;
        std::optional<HWND> view = ViewWindow(command.words[0], &error);
        if (!view) return Failed("snapshot: " + error);
        window = *view;
    }
    return WriteWindowSnapshot(window, command.target) ? Done() : Failed("snapshot: cannot write " + command.target);
}

bool ParseRunOptions(const std::vector<std::string>& arguments, RunOptions* options) {
    struct ValueOption {
        const char* name;
        std::string RunOptions::*value;
    };
    static const ValueOption kOptions[] = {
        {"--module", &RunOptions::module}, {"--ini", &RunOptions::iniFile}, {"--keys", &RunOptions::keysFile},
        {"--database", &RunOptions::database}};
    for (size_t i = 0; i < arguments.size(); ++i) {
        const ValueOption* known = nullptr;
        for (const ValueOption& option : kOptions)
            if (arguments[i] == option.name) known = &option;
        if (known != nullptr && i + 1 < arguments.size()) {
            options->*known->value = arguments[++i];
        } else if (known == nullptr && options->session.empty() && (arguments[i] == "-" || arguments[i].rfind("--", 0) != 0)) {
            options->session = arguments[i];
        } else {
            std::fprintf(stderr, "qxhost run: unknown argument '%s'\n", arguments[i].c_str());
            return false;
        }
    }
    if (!options->session.empty()) return true;
    std::fprintf(stderr, "qxhost run: no session file (a file, or - for standard input)\n");
    return false;
}

bool ReadSession(const std::string& path, std::string* text) {
    if (path == "-") {
        text->assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

void PrintRunUsage(FILE* to) {
    std::fprintf(to,
                 "       qxhost run SESSION|- [--module PATH] [--ini FILE] [--keys FILE] [--database FILE]\n"
                 "              replay a session file (- reads standard input) against the painters;\n"
                 "              exit 0 done, 1 an expectation or action failed, 2 a line is not a\n"
                 "              command, 3 a painter (or part of one) that is not built; --database names\n"
                 "              the SQLite database the painters read their tables from\n");
}

int RunSessionCommand(const std::vector<std::string>& arguments) {
    RunOptions options;
    if (!ParseRunOptions(arguments, &options)) return kExitMalformed;
    const std::string name = options.session == "-" ? "<stdin>" : options.session;
    std::string text;
    if (!ReadSession(options.session, &text)) {
        std::fprintf(stderr, "qxhost run: cannot read the session file '%s'\n", options.session.c_str());
        return kExitMalformed;
    }
    ParsedSession session = ParseSession(text);
    if (session.errorLine != 0) {
        std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), session.errorLine, session.error.c_str());
        return kExitMalformed;
    }
    ScratchFolder scratch;
    SettingsLocation settings{options.iniFile.empty() ? scratch.Path() / kIniFileName : fs::path(options.iniFile),
                              options.keysFile.empty() ? scratch.Path() / kKeysFileName : fs::path(options.keysFile)};
    // A session prints the same dates every run: its wall clock starts at a fixed moment.
    qxwin::SetWallClock(kSessionStartMoment);
    HostEnvironment host(settings);
    if (!host.Start() || !host.LoadModule(options.module)) {
        std::fprintf(stderr, "qxhost run: cannot start the host with the module '%s'\n", options.module.c_str());
        return kExitFailed;
    }
    ConnectPrinterSettings(host);
    host.SetDatabasePath(options.database);
    auto create = reinterpret_cast<CreatePainterProc>(reinterpret_cast<void*>(GetProcAddress(host.Module(), "QXWS_Create")));
    if (create == nullptr) {
        std::fprintf(stderr, "qxhost run: the module '%s' has no painter factory\n", options.module.c_str());
        return kExitFailed;
    }
    SessionRunner runner(host, create);
    int code = runner.Run(name, session.commands);
    runner.CloseWithoutSaving();
    return code;
}

}  // namespace qxhost
