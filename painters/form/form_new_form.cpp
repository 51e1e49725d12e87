// New Form: the dialog of data source and style, the style list, the new window from the chosen
// style window, and the data-source step that builds the form's rowsheets.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/wait_cursor.h"
#include "painters/form/action_scripts.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_record.h"
#include "platform/host/drawn_button.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxsql/qxsql.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/select_text.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"
#include "surface/paint_surface.h"

namespace {

// Turns the user's choice in a modal dialog into an open form with a SELECT behind its rowsheet.
// PF_FormNewForm runs PF_MainNewProc, which lays out buttons from the painter's StyleList and
// leaves the choice in ChosenStyle and ChosenDataSource; it then opens the style window, picks
// CurrentRowsheet and posts the command for the next step. PF_FormChooseDataSource obtains the
// SELECT from a table dialog, a saved query or the SQL painter, and builds the form or abandons
// it. The steps share their state through the painter, so CurrentRowsheet must be set before a
// table dialog runs: its callback reads it.
constexpr int kDataSourceCount = 3;
// The dialog template brings this many style buttons; Layout destroys the surplus or creates those
// lacking.
constexpr int kTemplateStyleButtons = 4;
constexpr UINT kQueryEntryType = 0x1D;

bool IsDataSource(UINT id) { return id >= QXWS_FORM_QUICK_SELECT && id < QXWS_FORM_QUICK_SELECT + kDataSourceCount; }

// The standard master/detail styles force Quick Select; so do their buttons, wherever they stand.
bool IsMasterDetailStyle(const CQXWS_FormPainter* painter, UINT id) {
    // An id below the first style wraps round to a huge index; the test on the next line rejects
    // it before the list is read.
    const size_t at = id - QXWS_FORM_FIRST_STYLE;
    if (id < QXWS_FORM_FIRST_STYLE || at >= painter->StyleList.size()) return false;
    const std::string& name = painter->StyleList[at].windowName;
    return lstrcmpiA(name.c_str(), "w_qxstyle_mst_det_12many") == 0 || lstrcmpiA(name.c_str(), "w_qxstyle_mst_det_many21") == 0;
}

void AddStandardStyles(CQXWS_FormPainter* painter) {
    char library[MAX_PATH] = {};
    QXDEV_GetStyleLibrary(library);
    for (UINT id = QXWS_IDS_FORM_STANDARD_STYLE_FIRST; id < QXWS_IDS_FORM_STANDARD_STYLE_FIRST + 4; ++id) {
        const std::string text = QXWS_LoadModuleString(id, 260);
        // The text up to the first blank is the window name, the rest the label: "w_a Order list"
        // gives "w_a" and "Order list". Without a blank the whole text is the name and the label
        // stays empty.
        const size_t blank = text.find(' ');
        PF_UtilAddStyleEntry(painter, text.substr(0, blank).c_str(), library, blank == std::string::npos ? "" : text.c_str() + blank + 1);
    }
}

// Windows of the application's other libraries whose comment begins "Style:" (or "Style").
void AddCustomStyles(CQXWS_FormPainter* painter) {
    char current[MAX_PATH] = {}, work[MAX_PATH] = {};
    QXDEV_GetCurrentLibrary(painter->Context, current);
    QXDEV_GetWorkLibrary(painter->Context, work);
    DWORD count = 0;
    const char** libraries = QXVM_GetLibraryList(painter->Context->ClassTable, &count);
    struct Scan {
        CQXWS_FormPainter* painter;
        const char* library;
    };
    for (DWORD i = 0; i < count; ++i) {
        if (lstrcmpiA(libraries[i], current) == 0 || lstrcmpiA(libraries[i], work) == 0) continue;
        // A lambda passed as a plain function pointer cannot capture, so the painter and the
        // library path travel in this record through the data argument.
        Scan scan{painter, libraries[i]};
        QXVM_FormOp5583(libraries[i], "\\.srw$", [](const LibEntryRecord* entry, void* data) -> BOOL {
            auto* scan = static_cast<Scan*>(data);
            std::string comment = entry->Comment;
            comment.erase(0, comment.find_first_not_of(' ') == std::string::npos ? comment.size() : comment.find_first_not_of(' '));
            size_t prefix = 0;
            // The longer prefix is tried first; otherwise "Style: Order entry" would match "Style"
            // and keep the colon in its label. Case does not matter, and an entry with neither
            // prefix is passed over.
            if (comment.size() >= 6 && _strnicmp(comment.c_str(), "Style:", 6) == 0) prefix = 6;
            else if (comment.size() >= 5 && _strnicmp(comment.c_str(), "Style", 5) == 0) prefix = 5;
            else return TRUE;
            std::string label = comment.substr(prefix);
            // For an empty or blank label find_first_not_of gives npos; std::min turns that into
            // the label's length, so the erase leaves it empty.
            label.erase(0, std::min(label.size(), label.find_first_not_of(' ')));
            std::string name = entry->Name;
            // The extension is cut off, so "w_order.srw" is listed as "w_order", the form in which
            // PF_UtilAddStyleEntry compares names.
            PF_UtilAddStyleEntry(scan->painter, name.substr(0, name.find('.')).c_str(), scan->library, label.c_str());
            return TRUE;
        }, &scan);
    }
    if (libraries != nullptr) QXVM_ContextFree(painter->Context->ClassTable, libraries);
}

// Fills the list once per painter. Standard styles, when shown, go in before the custom ones, so a
// custom window bearing a standard style's name is dropped as a duplicate.
void MakeStyleList(CQXWS_FormPainter* painter) {
    if (painter->StyleListMade) return;
    painter->StyleListMade = true;
    const bool standard = QXSYS_GetProfileInt(painter->Context, "window", "ShowStandardStyles", 1) != 0;
    if (standard) AddStandardStyles(painter);
    AddCustomStyles(painter);
    // With the standard styles switched off and no custom one found, the standard ones are added
    // after all; Layout needs a first button to measure.
    if (painter->StyleList.empty()) AddStandardStyles(painter);
}

// GetWindowRect answers in screen coordinates, while SetWindowPos places a child in its parent's
// client coordinates; the mapping treats the RECT as two points.
RECT ItemRect(HWND dialog, int id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void Grow(HWND window, int dx, int dy) {
    RECT rect{};
    GetWindowRect(window, &rect);
    SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left + dx, rect.bottom - rect.top + dy, SWP_NOMOVE | SWP_NOZORDER);
}

void MoveRight(HWND dialog, int id, int dx) {
    const RECT rect = ItemRect(dialog, id);
    SetWindowPos(GetDlgItem(dialog, id), nullptr, rect.left + dx, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// The dialog grows to hold the whole grid, so that no button lies outside it.
void SizeDialog(CQXWS_FormPainter* painter, HWND dialog, int dx, int height) {
    ShowWindow(GetDlgItem(dialog, QXWS_ITEM_NEW_FORM_SCROLL), SW_HIDE);
    // The template's own size covers four columns and one row, so growth counts from there: 11
    // styles stand in 4 columns of 3, which adds no width and twice the button height.
    const int wider = std::max(0, painter->StyleGrid.columns - kTemplateStyleButtons) * dx;
    const int taller = std::max(0, painter->StyleGrid.perColumn - 1) * height;
    for (int id : {IDOK, IDCANCEL, QXWS_ITEM_NEW_FORM_HELP}) MoveRight(dialog, id, wider);
    Grow(GetDlgItem(dialog, QXWS_ITEM_NEW_FORM_STYLE_GROUP), wider, taller);
    Grow(dialog, wider, taller);
    // Measured after the style group has grown, so that the data source group is given the new
    // width.
    const RECT styles = ItemRect(dialog, QXWS_ITEM_NEW_FORM_STYLE_GROUP);
    const RECT sources = ItemRect(dialog, QXWS_ITEM_NEW_FORM_DATA_SOURCE_GROUP);
    SetWindowPos(GetDlgItem(dialog, QXWS_ITEM_NEW_FORM_DATA_SOURCE_GROUP), nullptr, 0, 0, styles.right - styles.left,
                 sources.bottom - sources.top, SWP_NOMOVE | SWP_NOZORDER);
}

void Layout(CQXWS_FormPainter* painter, HWND dialog) {
    MakeStyleList(painter);
    const int count = static_cast<int>(painter->StyleList.size());
    for (int i = count; i < kTemplateStyleButtons; ++i) DestroyWindow(GetDlgItem(dialog, int(QXWS_FORM_FIRST_STYLE) + i));
    // Zero columns means that no shape has been worked out yet. A later run of the dialog keeps
    // the shape, as the list it was made for is not filled again.
    if (painter->StyleGrid.columns == 0) painter->StyleGrid = PF_MainNewGridShape(count);
    const RECT first = ItemRect(dialog, QXWS_FORM_FIRST_STYLE);
    const int height = first.bottom - first.top;
    // With a single style the second button has just been destroyed and this distance has no
    // meaning. SizeDialog is then given 0, and the one button stands in column 0, where dx drops
    // out.
    const int dx = ItemRect(dialog, QXWS_FORM_FIRST_STYLE + 1).left - first.left;
    SizeDialog(painter, dialog, count > 1 ? dx : 0, height);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    HWND previous = nullptr;
    for (int i = 0; i < count; ++i) {
        const int id = int(QXWS_FORM_FIRST_STYLE) + i;
        HWND button = GetDlgItem(dialog, id);
        if (button == nullptr) {
            button = CreateWindowExA(0, QXHOST_DRAWN_BUTTON_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, first.right - first.left,
                                     height, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_qxwsProcess.workspaceInstance, nullptr);
            SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
            // Tab order follows the order of the child windows, so a created button is put right
            // behind its predecessor and not left where creation placed it.
            SetWindowPos(button, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        // Buttons fill a column before the next begins: with 3 a column, style 7 (counted from 0)
        // stands in column 2, row 1.
        const int column = i / painter->StyleGrid.perColumn, row = i % painter->StyleGrid.perColumn;
        SetWindowPos(button, nullptr, first.left + column * dx, first.top + row * height, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // The first four buttons have a picture each; the fifth and those after it share the
        // picture at index 4.
        SendMessageA(button, QXHOST_DRAWN_BUTTON_SET_ICON, reinterpret_cast<WPARAM>(painter->StylePictures[std::min(i, 4)]), 0);
        SetWindowTextA(button, painter->StyleList[size_t(i)].label.c_str());
        previous = button;
    }
    for (int i = 0; i < kDataSourceCount; ++i)
        SendDlgItemMessageA(dialog, int(QXWS_FORM_QUICK_SELECT) + i, QXHOST_DRAWN_BUTTON_SET_ICON,
                            reinterpret_cast<WPARAM>(painter->DataSourcePictures[i]), 0);
}

// Keeps the two groups consistent in both directions: master/detail styles can be pressed while
// Quick Select is chosen, and while such a style is chosen the other two sources are disabled. It
// must run after each change of choice, which is why SelectButton ends with it.
void EnableButtons(CQXWS_FormPainter* painter, HWND dialog) {
    for (size_t i = 0; i < painter->StyleList.size(); ++i) {
        const UINT id = QXWS_FORM_FIRST_STYLE + UINT(i);
        if (IsMasterDetailStyle(painter, id)) EnableWindow(GetDlgItem(dialog, int(id)), painter->ChosenDataSource == QXWS_FORM_QUICK_SELECT);
    }
    const bool masterDetail = IsMasterDetailStyle(painter, painter->ChosenStyle);
    for (UINT id : {QXWS_FORM_SQL_SELECT, QXWS_FORM_QUERY}) EnableWindow(GetDlgItem(dialog, int(id)), !masterDetail);
}

// Makes one button of its group the pressed one and records its id in the painter. A missing,
// disabled or already pressed button changes no choice, so a repeated click or focus notice does
// no harm; the enabling is brought up to date in either case.
void SelectButton(CQXWS_FormPainter* painter, HWND dialog, UINT id, bool focus) {
    const bool source = IsDataSource(id);
    const UINT first = source ? QXWS_FORM_QUICK_SELECT : QXWS_FORM_FIRST_STYLE;
    const UINT count = source ? kDataSourceCount : UINT(painter->StyleGrid.count);
    HWND button = GetDlgItem(dialog, int(id));
    if (button != nullptr && IsWindowEnabled(button) && SendMessageA(button, QXHOST_DRAWN_BUTTON_IS_PRESSED, 0, 0) == 0) {
        (source ? painter->ChosenDataSource : painter->ChosenStyle) = id;
        for (UINT other = first; other < first + count; ++other)
            SendDlgItemMessageA(dialog, int(other), QXHOST_DRAWN_BUTTON_SET_PRESSED, other == id ? 1 : 0, 0);
        if (focus) SetFocus(button);
    }
    EnableButtons(painter, dialog);
}

// The arrow keys move the choice through the group's grid, whose buttons run down the columns.
void ButtonNotify(CQXWS_FormPainter* painter, HWND dialog, UINT id, WORD code) {
    const bool source = IsDataSource(id);
    const int first = int(source ? QXWS_FORM_QUICK_SELECT : QXWS_FORM_FIRST_STYLE);
    const int count = source ? kDataSourceCount : painter->StyleGrid.count;
    // The three data sources count as a grid of three columns with one button each, so Left and
    // Right step through them and Up finds no row above.
    const int perColumn = source ? 1 : std::max(1, painter->StyleGrid.perColumn);
    const int columns = source ? kDataSourceCount : painter->StyleGrid.columns;
    const int at = int(id) - first, column = at / perColumn, row = at % perColumn;
    int target = -1;
    switch (code) {
    case QXHOST_DRAWN_CLICK:
    case QXHOST_DRAWN_FOCUS:
        SelectButton(painter, dialog, id, false);
        return;
    case QXHOST_DRAWN_CONFIRM:
        // Posted, not sent, so the dialog ends after the button's notification has been dealt
        // with.
        PostMessageA(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return;
    // Down runs on from the foot of one column to the head of the next. On the last button the
    // target is that button itself, which SelectButton finds already pressed.
    case QXHOST_DRAWN_DOWN: target = std::min(at + 1, count - 1); break;
    case QXHOST_DRAWN_LEFT: target = column > 0 ? at - perColumn : -1; break;
    // The last column may be short, so the target is held to the last button: with 7 styles in
    // columns of 2, Right from button 5 would reach 7 and lands on 6. From the last column there
    // is no move.
    case QXHOST_DRAWN_RIGHT: target = column + 1 < columns ? std::min(at + perColumn, count - 1) : -1; break;
    case QXHOST_DRAWN_UP: target = row > 0 ? at - 1 : -1; break;
    default: return;
    }
    if (target >= 0) SelectButton(painter, dialog, UINT(first + target), true);
}

// Keeps the choice twice: in the painter for the next run of the dialog, and in the profile as "1"
// for Quick Select, "2" for SQL Select or "3" for Query.
void SaveDataSource(CQXWS_FormPainter* painter, UINT id) {
    painter->DefaultDataSource = id;
    const char* digit = id == QXWS_FORM_SQL_SELECT ? "2" : id == QXWS_FORM_QUERY ? "3" : "1";
    QXSYS_SetProfileString(painter->Context, "window", "DefaultDataSource", digit);
}

// What the SQL services ask of the form while a table is chosen.
class TableSelectCallback final : public IQXSQL_TableSelectCallback {
public:
    // The callback keeps just the painter and looks up the current rowsheet at each call, so the
    // caption and key checks follow whichever rowsheet is current at that moment.
    explicit TableSelectCallback(CQXWS_FormPainter* painter) : painter_(painter) {}

    // The caption tells the user which of the two tables is wanted; for a rowsheet that is neither
    // master nor detail the dialog keeps its own.
    int SetCaption(HWND dialog) override {
        const DWORD style = Style();
        if ((style & QXWS_FORM_MASK_MASTER) != 0) SetWindowTextA(dialog, QXWS_LoadModuleString(QXWS_IDS_FORM_MASTER_TABLE, 260).c_str());
        else if ((style & QXWS_FORM_MASK_DETAIL) != 0) SetWindowTextA(dialog, QXWS_LoadModuleString(QXWS_IDS_FORM_DETAIL_TABLE, 260).c_str());
        return 0;
    }
    // Marks the table's key columns and sets the flag when one of them is not included. With keys
    // order_id and line_no and just order_id included, both get Key = 1 and the flag becomes 1.
    // Several tables, or a rowsheet without a style code, are left untouched with the flag at 0.
    int CheckSingleTableKeys(int* flag, std::vector<QXSQL_SelectTable>* tables, DbTransaction* connection) override {
        *flag = 0;
        if (Style() == 0 || tables->size() != 1) return 0;
        QXSQL_SelectTable& table = tables->front();
        for (const std::string& key : KeyNames(connection, table.Name, table.Owner))
            for (QXSQL_SelectColumn& column : table.Columns)
                if (lstrcmpiA(column.Name.c_str(), key.c_str()) == 0) {
                    column.Key = 1;
                    if (column.Included == 0) *flag = 1;
                }
        return 0;
    }
    // One BLOB column left out of any of the tables is enough to set the flag.
    int CheckUnselectedType21(int* flag, std::vector<QXSQL_SelectTable>* tables) override {
        *flag = 0;
        for (const QXSQL_SelectTable& table : *tables)
            for (const QXSQL_SelectColumn& column : table.Columns)
                if (column.DatabaseType == SQL_TYPE_BLOB && column.Included == 0) *flag = 1;
        return 0;
    }
    // Adds the 1-based positions of the key columns to positions, counts those added, and sets the
    // flag when one is not selected in the list box. Without a style code it returns 1 with
    // nothing examined; otherwise it returns 0.
    int CheckKeyColumnsSelected(HWND list, int* flag, int* count, std::vector<int>* positions, const char* table,
                                const char* owner, std::vector<QXSQL_SelectColumn>* columns, DbTransaction* connection) override {
        *count = 0;
        *flag = 0;
        if (Style() == 0) return 1;
        for (const std::string& key : KeyNames(connection, table, owner)) {
            for (size_t i = 0; i < columns->size(); ++i)
                if (lstrcmpiA((*columns)[i].Name.c_str(), key.c_str()) == 0 && positions->size() < columns->size()) {
                    positions->push_back(int(i) + 1);
                    ++*count;
                }
        }
        // The list offers the table's columns less its BLOB columns: a key's place in it.
        for (int position : *positions) {
            // Counts the non-BLOB columns before the key. For columns id, photo (a BLOB) and code,
            // with code as key, position 3 becomes list index 1. LB_GETSEL gives a positive value
            // for a selected item, so an error also counts as not selected.
            int shown = 0;
            for (int i = 0; i < position - 1; ++i)
                if ((*columns)[size_t(i)].DatabaseType != SQL_TYPE_BLOB) ++shown;
            if (SendMessageA(list, LB_GETSEL, WPARAM(shown), 0) <= 0) *flag = 1;
        }
        return 0;
    }

private:
    // Zero stands for no painter, no current rowsheet or no form record; the key checks take it as
    // nothing to check.
    DWORD Style() const {
        return painter_ != nullptr && painter_->CurrentRowsheet != nullptr && painter_->CurrentRowsheet->FormRecord() != nullptr
                   ? painter_->CurrentRowsheet->FormRecord()->styleCode
                   : 0;
    }
    static std::vector<std::string> KeyNames(DbTransaction* connection, const std::string& table, const std::string& owner) {
        std::vector<std::string> keys;
        char* names = nullptr;
        if (!QXVM_DbOp5372(connection, table.c_str(), owner.c_str(), &names) || names == nullptr) return keys;
        // The names lie one after another, each ended by a zero, with an empty name closing the
        // list. They are copied out before the block goes back through the connection it came
        // from.
        for (const char* name = names; *name != '\0'; name += std::strlen(name) + 1) keys.emplace_back(name);
        QXVM_DbOp5373(connection, names);
        return keys;
    }

    CQXWS_FormPainter* painter_;
};

// A saved query's SELECT (context heap), chosen from the library's ".srq" entries; null when
// none was chosen or the entry cannot be read.
char* ChooseQuery(CQXWS_FormPainter* painter) {
    PainterRequest chosen = QXLIB_SelectObjectDialog(painter->Context, kQueryEntryType, painter->Window(), nullptr, 0, 1);
    if (chosen.Mode != QXLIB_ACTION_OPEN || chosen.EntryName[0] == '\0') return nullptr;
    QXVM_LIBRARY library = QXVM_LibOpen(painter->Heap, chosen.LibraryPath, QXVM_LIB_READ, 0);
    if (library == nullptr) return nullptr;
    const std::string entry = std::string(chosen.EntryName) + ".srq";
    char* select = nullptr;
    LibEntryInfoRecord info{};
    if (QXVM_LibEntryInfo(library, entry.c_str(), &info) == 0 && QXVM_LibEntryOpen(library, entry.c_str(), QXVM_LIB_READ, 0) == 0) {
        // The extra byte, cleared with the rest, ends the text, since the entry is read by length.
        select = static_cast<char*>(QXVM_HeapAlloc(painter->Heap, info.Size + 1, painter->AllocationGroup));
        if (select != nullptr) {
            std::memset(select, 0, info.Size + 1);
            if (QXVM_LibEntryRead(library, select, info.Size) < 0) select[0] = '\0';
        }
        QXVM_LibEntryClose(library);
    }
    QXVM_LibClose(library);
    return select;
}

void AbandonNewForm(CQXWS_FormPainter* painter) {
    // A started SQL painter still has to report its SELECT, so the form stays open for it.
    // PF_FormChooseDataSource relies on this when it arrives here with no SELECT after SQL Select.
    if (painter->SqlPainterStarted) return;
    // Cleared before the surface and the frame go, so the abandoned form no longer counts as
    // changed.
    painter->Modified = 0;
    QXWS_DestroySurfaceWindow(painter);
    painter->CloseFrame();
}

}  // namespace

// Opens the SQL painter on the given SELECT, or with none when select is null. The result does not
// come back from here: SqlPainterWindow tells whether the painter opened, and its report goes
// later to the form's frame window.
void PF_FormDataSource(CQXWS_FormPainter* painter, const char* select) {
    CQX_WaitCursor wait;
    QXVM_SHAREDBLOCK block = QXVM_SharedBlockAlloc(sizeof(QXSQL_SelectRequest));
    auto* request = static_cast<QXSQL_SelectRequest*>(QXVM_SharedBlockLock(block));
    if (request == nullptr) return;
    SqlQuery* query = nullptr;
    if (select != nullptr) QXVM_SqlParseSelect(select, painter->Heap, painter->AllocationGroup, &query);
    request->Header.Flags = QXVM_SHARED_FREE_AFTER_USE;
    request->Header.Type = QXSQL_SHARED_SELECT;
    // The block holds pointers, not copies. The parsed query is freed at the end of this function,
    // and the text stays the caller's, so the receiver must have taken what it needs by the time
    // the opening call returns.
    request->Query = query;
    request->Select = const_cast<char*>(select);
    request->Heap = painter->Heap;
    request->Group = painter->AllocationGroup;
    GetWindowTextA(GetParent(painter->Window()), request->Title, sizeof request->Title);
    QXVM_SharedBlockUnlock(block);
    HWND window = QXSQL_OpenSqlPainter(painter->Window(), 1009, 1027, 0, painter->Context, block, 0);
    // Without a SQL painter the block is still the sender's.
    if (window == nullptr) QXVM_SharedBlockFree(block);
    painter->SqlPainterWindow = window;
    // Reports are directed to the parent of the painter's window, the same window whose title went
    // into the request.
    if (window != nullptr) SendMessageA(window, QXSQL_REPORT_TO, reinterpret_cast<WPARAM>(GetParent(painter->Window())), 0);
    if (query != nullptr) QXVM_SqlFreeQuery(painter->Heap, query);
}

// Picks the button grid for a number of styles. An exact fit in 3, 4 or 5 columns wins; otherwise
// buttons are stacked as low as possible and columns added until they fit. So 8 gives 4 columns of
// 2, 7 gives 4 of 2 with one place empty, and 16 gives 6 of 3.
FormStyleGrid PF_MainNewGridShape(int count) {
    FormStyleGrid grid;
    grid.count = count;
    // Fewer columns are tried first, but no more than three rows are accepted: 12 is refused at 3
    // columns, which would need 4 rows, and taken at 4 columns of 3.
    for (int columns : {3, 4, 5})
        if (count % columns == 0 && count / columns <= 3 && count > 0) {
            grid.columns = columns;
            grid.perColumn = count / columns;
            return grid;
        }
    int perColumn = 0;
    // Takes the smallest height whose five columns would not be filled: 7 is not below 5 but is
    // below 10, so 2 a column; 11 gets 3.
    for (int k = 1; k <= 3 && perColumn == 0; ++k)
        if (count < 5 * k) perColumn = k;
    if (perColumn == 0) {
        // More than fifteen: three a column, as many columns as they need.
        grid.perColumn = 3;
        grid.columns = std::max(5, (count + 2) / 3);
        return grid;
    }
    grid.perColumn = perColumn;
    // One column serves for no style or a single one; from two styles on the columns are counted
    // up from 2.
    grid.columns = 1;
    if (perColumn < count) {
        grid.columns = 2;
        while (grid.columns * perColumn < count && grid.columns < 6) ++grid.columns;
    }
    return grid;
}

// Returns null when the list is full or already has the window, whatever the case of its name, so
// the first entry added wins. The limit also keeps button ids within the range that PF_MainNewProc
// accepts as styles.
FormStyleEntry* PF_UtilAddStyleEntry(CQXWS_FormPainter* painter, const char* windowName, const char* library, const char* label) {
    if (painter->StyleList.size() >= QXWS_FORM_MAX_STYLES) return nullptr;
    for (const FormStyleEntry& entry : painter->StyleList)
        if (lstrcmpiA(entry.windowName.c_str(), windowName) == 0) return nullptr;
    painter->StyleList.push_back({windowName, library != nullptr ? library : "", label != nullptr ? label : ""});
    return &painter->StyleList.back();
}

// The painter arrives as the parameter of WM_INITDIALOG and is kept in DWLP_USER; messages that
// come before that find null there and are left alone.
INT_PTR CALLBACK PF_MainNewProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* painter = reinterpret_cast<CQXWS_FormPainter*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        painter = reinterpret_cast<CQXWS_FormPainter*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        Layout(painter, dialog);
        QXSYS_InitDialog(painter->Context, dialog);
        painter->ChosenStyle = QXWS_FORM_FIRST_STYLE;
        painter->ChosenDataSource = painter->DefaultDataSource;
        SendDlgItemMessageA(dialog, QXWS_FORM_FIRST_STYLE, QXHOST_DRAWN_BUTTON_SET_PRESSED, 1, 0);
        HWND source = GetDlgItem(dialog, int(painter->DefaultDataSource));
        SetFocus(source);
        // The default source is pressed by way of a posted focus notice, not directly like the
        // style: it passes through ButtonNotify to SelectButton, which also sets which buttons are
        // enabled.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(painter->DefaultDataSource, QXHOST_DRAWN_FOCUS), reinterpret_cast<LPARAM>(source));
        // FALSE tells the dialog manager to leave the focus where SetFocus has just put it.
        return FALSE;
    }
    if (painter == nullptr || message != WM_COMMAND) return FALSE;
    const UINT id = LOWORD(wParam);
    if (id == IDOK) {
        // The default changes on OK alone; Cancel leaves both the painter's value and the profile
        // as they were.
        SaveDataSource(painter, painter->ChosenDataSource);
        EndDialog(dialog, IDOK);
    } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    } else if (IsDataSource(id) || (id >= QXWS_FORM_FIRST_STYLE && id < QXWS_FORM_FIRST_STYLE + QXWS_FORM_MAX_STYLES)) {
        ButtonNotify(painter, dialog, id, HIWORD(wParam));
    }
    return FALSE;
}

void PF_FormNewForm(CQXWS_FormPainter* painter) {
    if (DialogBoxParamA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_DIALOG_NEW_FORM), painter->Window(), PF_MainNewProc,
                        reinterpret_cast<LPARAM>(painter)) != IDOK) {
        painter->CloseFrame();
        return;
    }
    const size_t at = painter->ChosenStyle - QXWS_FORM_FIRST_STYLE;
    if (at >= painter->StyleList.size()) return;
    const FormStyleEntry entry = painter->StyleList[at];
    char library[MAX_PATH] = {};
    lstrcpynA(library, entry.library.c_str(), MAX_PATH);
    QXWS_CreatePaintSurface(painter, QXWS_OPEN_INHERIT, reinterpret_cast<LPARAM>(entry.windowName.c_str()), library);
    // The new form's style window has functions of its own: Select Action reads them again.
    PF_ActionFreeFunctions(painter);
    const std::vector<CQXWS_Object*> rowsheets = PF_FormRowsheetControls(painter);
    if (rowsheets.empty()) return;
    // The first rowsheet is the fallback. A grid replaces it, the last grid if there are several,
    // and a master ends the search at once, because its table must be chosen before its detail's.
    painter->CurrentRowsheet = rowsheets.front();
    for (CQXWS_Object* control : rowsheets) {
        const DWORD style = control->FormRecord()->styleCode;
        if (style == QXWS_FORM_CODE_GRID) painter->CurrentRowsheet = control;
        if (style == QXWS_FORM_CODE_MASTER_12MANY || style == QXWS_FORM_CODE_MASTER_MANY21) {
            painter->CurrentRowsheet = control;
            // A custom style window can hold a master too, and its button is not tied to Quick
            // Select in the dialog, so the source is forced here.
            painter->ChosenDataSource = QXWS_FORM_QUICK_SELECT;
            break;
        }
    }
    // Posted so that the data source step starts after this function has returned.
    PostMessageA(painter->Context->FrameWindow, WM_COMMAND, QXWS_CMD_FORM_CHOOSE_DATA_SOURCE, reinterpret_cast<LPARAM>(painter->Window()));
}

namespace {

// A built form's SELECT goes to the SQL painter, a detail's without the relationship's WHERE
// part; the form is rebuilt from what the SQL painter reports back.
void EditDataSource(CQXWS_FormPainter* painter, CQXWS_Object* control) {
    if (control->Definition == nullptr) return;
    HWND rowsheet = control->Definition->Window;
    char* answer = QXRSE_Describe(rowsheet, "rowsheet.table.select.attribute");
    if (answer != nullptr) {
        // A copy is taken because the text is altered for a detail, while the answer itself must
        // go back to QXRSE_FreeText unchanged in ownership.
        std::string select = answer;
        if ((control->FormRecord()->styleCode & QXWS_FORM_MASK_DETAIL) != 0) PF_UtilReplaceTail(select, " WHERE", " )");
        PF_FormDataSource(painter, select.c_str());
    }
    QXRSE_FreeText(rowsheet, answer);
}

CQXWS_Object* FirstDetail(CQXWS_FormPainter* painter) {
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter))
        if ((control->FormRecord()->styleCode & QXWS_FORM_MASK_DETAIL) != 0) return control;
    return nullptr;
}

}  // namespace

void PF_FormChooseDataSource(CQXWS_FormPainter* painter) {
    CQXWS_Object* control = painter->CurrentRowsheet;
    if (control == nullptr || control->FormRecord() == nullptr) return;
    FormRecord* record = control->FormRecord();
    // A rowsheet that already has objects belongs to a built form, so its present SELECT is
    // edited; the new-form choices below apply to an empty one.
    if (record->objects != nullptr && record->objects->first != nullptr) {
        EditDataSource(painter, control);
        return;
    }
    char* select = nullptr;
    if (painter->ChosenDataSource == QXWS_FORM_SQL_SELECT) {
        PF_FormDataSource(painter, nullptr);
        // select stays null on this path, so this flag is what keeps the abandoning step below
        // from closing the form.
        painter->SqlPainterStarted = painter->SqlPainterWindow != nullptr;
    } else if (painter->ChosenDataSource == QXWS_FORM_QUERY) {
        select = ChooseQuery(painter);
    } else {
        TableSelectCallback callback(painter);
        const int single = (record->styleCode & QXWS_FORM_MASK_MASTER) == 0 ? 1 : 0;
        select = QXSQL_RunSelectDialog(painter->Context, painter->Window(), &callback, painter->AllocationGroup, single);
    }
    // Null means a cancelled choice, a query that was not obtained, or the SQL painter route;
    // AbandonNewForm tells the last apart by SqlPainterStarted.
    if (select == nullptr) {
        AbandonNewForm(painter);
        return;
    }
    // A master's detail takes its own table next; cancelling it builds neither.
    CQXWS_Object* detail = (record->styleCode & QXWS_FORM_MASK_MASTER) != 0 ? FirstDetail(painter) : nullptr;
    char* detailSelect = nullptr;
    if (detail != nullptr) {
        // Made current before the dialog runs, so that the callback gives it the detail caption
        // and checks keys by the detail's style code.
        painter->CurrentRowsheet = detail;
        TableSelectCallback callback(painter);
        detailSelect = QXSQL_RunSelectDialog(painter->Context, painter->Window(), &callback, painter->AllocationGroup, 0);
        if (detailSelect == nullptr) {
            // The master's SELECT is already held at this point and must be freed before leaving;
            // nothing has been built from it.
            QXVM_HeapFree(painter->Heap, select);
            painter->CurrentRowsheet = nullptr;
            AbandonNewForm(painter);
            return;
        }
    }
    {
        CQX_WaitCursor wait;
        QXSYS_StatusMessage(painter->Context, g_qxwsProcess.workspaceInstance, QXWS_IDS_FORM_CREATING, 0);
        PF_FormBuild(painter, select, control, FALSE);
        if (detailSelect != nullptr) {
            // The detail is built after its master, and the master/detail command is posted when
            // both exist.
            PF_FormBuild(painter, detailSelect, detail, FALSE);
            QXVM_HeapFree(painter->Heap, detailSelect);
            PostMessageA(painter->Context->FrameWindow, WM_COMMAND, QXWS_CMD_FORM_MASTER_DETAIL, reinterpret_cast<LPARAM>(painter->Window()));
        }
        QXSYS_StatusMessage(painter->Context, g_qxwsProcess.workspaceInstance, QXWS_IDS_READY, 0);
    }
    QXVM_HeapFree(painter->Heap, select);
    // The choice of the detail's table moved the current rowsheet; the one the step began with,
    // the master in that case, becomes current again.
    painter->CurrentRowsheet = control;
}
