/*
 * Makes the windows of controls from their records and ties the two together. Creation picks the
 * way to make the window by type, stores the window in the record and the record in a window
 * property, and then gives the window its brush, font, items, ranges and picture or OLE object.
 * Window procedures that need the record find it again through that property. Brushes and fonts
 * made for a record are shared handles, taken and released rather than created and deleted. The
 * rest turns a record's colours, border kinds and background into the values and handles that
 * Win32 calls take.
 */
#include "platform/qxvm/control_windows.h"

#include "platform/qxvm/control_attributes.h"
#include "platform/qxvm/control_pictures.h"
#include "platform/qxvm/list_control_records.h"
#include "platform/qxvm/range_control_records.h"
#include "platform/qxvm/rich_text_record.h"
#include "platform/qxvm/rowsheet_records.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_store.h"
#include "platform/qxvm/instances.h"
#include "platform/qxvm/ole_objects.h"
#include "platform/qxvm/runtime_instance.h"
#include "platform/qxvm/shared_gdi_handles.h"
#include "platform/qxvm/type_codes.h"
#include "platform/qxvm/user_object_records.h"
#include "platform/win32/child_ids.h"
#include "platform/win32/tab_control.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The window classes of the run-time's own controls: a user object's container, the drawing
// objects, pictures and OLE sites. A picture window draws its loaded picture; the others draw
// nothing themselves: the painters draw them through the drawing operations.
LRESULT CALLBACK RuntimeControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK OleControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PictureControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ExternalPlaceholderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// An external user object whose class no library of the process registered shows this window
// (no DLL is loaded on this platform).
constexpr char kExternalPlaceholderClass[] = "qxextern90";
struct RuntimeClass {
    const char* name;
    WNDPROC procedure;
    int background;  // the system colour the window is erased with plus 1, 0 for none
};
constexpr RuntimeClass kRuntimeClasses[] = {
    {"fnudo390", RuntimeControlProc, 0},
    {"qxdraw90", RuntimeControlProc, 0},
    {"qxpicture90", PictureControlProc, COLOR_WINDOW + 1},
    {"qxole90", OleControlProc, 0},
    {kExternalPlaceholderClass, ExternalPlaceholderProc, COLOR_BTNFACE + 1},
};


// The object a rowsheet control shows: the one its DataObject names, loaded along the class
// table's library search list; else the one its syntax gives; else, when it names none, an
// empty one. One reference for the caller; none when the object it names cannot be found, so
// that its window shows nothing and gives no object of its own.
QXRSE_OBJECT RowsheetObjectOf(WindowContextRecord& windowContext, const ControlDefinition& definition) {
    const auto* record = static_cast<const RowSheetDefinitionExtension*>(definition.Extension1);
    if (record != nullptr && record->DataObject != nullptr && record->DataObject[0] != '\0') {
        DWORD count = 0;
        const char** libraries = QXVM_GetLibraryList(windowContext.ClassTable, &count);
        QXRSE_OBJECT object = QXRSE_LoadObject(libraries, count, record->DataObject, windowContext.ClassTable);
        // The list is the caller's to free, and it goes before the result is looked at, so a
        // failed load frees it too.
        if (libraries != nullptr) QXVM_ContextFree(windowContext.ClassTable, libraries);
        if (object != nullptr) return object;
    }
    if (record != nullptr && record->Syntax != nullptr)
        if (QXRSE_OBJECT object = QXRSE_CreateFromSyntax(record->Syntax, nullptr, 0, 0)) return object;
    // A named object that was not found may still fall back on the syntax above, but not on the
    // empty object below.
    if (record != nullptr && record->DataObject != nullptr && record->DataObject[0] != '\0') return nullptr;
    return QXRSE_CreateFromSyntax("", nullptr, 0, 0);
}

// A graph made from the definition's settings, shown by a new graph window; the definition
// owns the graph.
HWND CreateGraphWindow(ControlDefinition& definition, HWND parent, int id) {
    auto* holder = static_cast<GraphDefinitionExtension2*>(definition.Extension2);
    const auto* record = static_cast<const GraphRecord*>(definition.Extension1);
    // Both records are tested before the graph is made, so this return has nothing to free.
    if (holder == nullptr || record == nullptr) return nullptr;
    QXRSE_GRAPH graph = QXRSE_GraphCreate();
    qxrse::ApplyGraphRecord(graph, *record);
    QXRSE_GraphSetTitle(graph, definition.Text);
    QXRSE_GraphSetTextColor(graph, QXVM_ColorToRGB(definition.TextColor));
    QXRSE_GraphSetBackColor(graph, QXVM_ColorToRGB(definition.BackColor));
    HWND window = QXRSE_CreateGraphWindow(definition.Text, definition.Style, definition.ExStyle, definition.X, definition.Y,
                                          definition.Width, definition.Height, parent, UINT_PTR(id), graph);
    // The exchange leaves graph null, so that the holder below gets null and not a freed graph.
    if (window == nullptr) QXRSE_GraphFree(std::exchange(graph, nullptr));
    holder->Graph = graph;
    return window;
}

HWND CreateRowsheetWindow(WindowContextRecord& windowContext, const ControlDefinition& definition, HWND parent, int id) {
    QXRSE_OBJECT object = RowsheetObjectOf(windowContext, definition);
    HWND window = QXRSE_CreateControl(QXRSE_CONTROL_CLASS, definition.Text, definition.Style, definition.X, definition.Y,
                                      definition.Width, definition.Height, parent, UINT_PTR(id), nullptr, object);
    // The reference from RowsheetObjectOf ends here whether or not the window was made.
    QXRSE_FreeObject(object);
    return window;
}

// The list items a list-type control's window gets, by the index of its Item attribute.
struct ListItems {
    WORD typeCode;
    const char* attribute;
    UINT addMessage;
};
// The drop-down types are combo boxes and take another message than the list boxes. A type without
// a row here gets no items.
constexpr ListItems kListItems[] = {
    {QXVM_CLASS_LISTBOX, "Item", LB_ADDSTRING},
    {QXVM_CLASS_PICTURELISTBOX, "Item", LB_ADDSTRING},
    {QXVM_CLASS_DROPDOWNLISTBOX, "Item", CB_ADDSTRING},
    {QXVM_CLASS_DROPDOWNPICTURELISTBOX, "Item", CB_ADDSTRING},
};

struct BorderBits {
    DWORD style;
    DWORD exStyle;
};
// Indexed by the BorderStyle value, so the order of the rows is fixed.
constexpr BorderBits kBorders[] = {
    {0, 0},                              // 0 none
    {WS_BORDER, WS_EX_DLGMODALFRAME},    // 1 shadow box
    {WS_BORDER, 0},                      // 2 box
    {WS_THICKFRAME, 0},                  // 3 resizable
    {0, 0},                              // 4 underlined: the control draws the line
    {0, WS_EX_CLIENTEDGE},               // 5 3D lowered
    {0, WS_EX_WINDOWEDGE},               // 6 3D raised
};
// The two masks cover the bits that the rows above can set. A new row with another bit needs it
// here as well, or changing the kind would leave the old bit behind.
constexpr DWORD kBorderStyleMask = WS_BORDER | WS_THICKFRAME;
constexpr DWORD kBorderExStyleMask = WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE;

struct SystemColour {
    DWORD flag;
    int index;
};
// Matched by the whole value, not by single bits.
constexpr SystemColour kSystemColours[] = {
    {QXVM_COLOR_WINDOW_TEXT, COLOR_WINDOWTEXT},
    {QXVM_COLOR_WINDOW_BACKGROUND, COLOR_WINDOW},
    {QXVM_COLOR_APPLICATION_WORKSPACE, COLOR_APPWORKSPACE},
    {QXVM_COLOR_BUTTON_FACE, COLOR_3DFACE},
};
constexpr DWORD kPlainColourLimit = 0x01000000;

constexpr int kFirstControlId = 1000;

qxvm::ControlIdRun* g_idRun = nullptr;

// The run only says where the search starts; the search itself decides which id is free.
int UnusedChildId(HWND parent) {
    return qxwin::LowestFreeChildId(parent, qxvm::ControlIdRun::FirstCandidate(parent, kFirstControlId));
}

bool ClassRegistered(const char* name) {
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    return name != nullptr && GetClassInfoExA(nullptr, name, &info);
}

// The brush of BackColor (none for a colour that is none).
void MakeBrush(ControlDefinition& definition) {
    // The old brush is given back and the field cleared first, so a colour that is none leaves a
    // null brush and not the previous one.
    if (definition.RuntimeBrush != nullptr) qxvm::ReleaseShared(std::exchange(definition.RuntimeBrush, nullptr));
    COLORREF colour = QXVM_ColorToRGB(definition.BackColor);
    if (colour != CLR_INVALID) definition.RuntimeBrush = qxvm::TakeSharedBrush(colour);
}

// The record's font, or the system font for a font without a height.
HFONT MakeFont(ControlDefinition& definition) {
    // The stock font is not stored in RuntimeFont, because what that field holds is later released
    // as a shared font.
    if (definition.Font->lfHeight == 0) return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    definition.RuntimeFont = qxvm::TakeSharedFont(definition.Font);
    return definition.RuntimeFont;
}

// The item texts of a list record (a null-terminated table), null when it keeps none.
char* const* RecordItems(const ControlDefinition& definition) {
    if (definition.Extension1 == nullptr) return nullptr;
    // The drop-down types keep their items in a record of another layout, so the type picks the
    // cast.
    const bool combo = definition.TypeCode == QXVM_CLASS_DROPDOWNLISTBOX || definition.TypeCode == QXVM_CLASS_DROPDOWNPICTURELISTBOX;
    return combo ? static_cast<const ComboBoxDefinitionExtension*>(definition.Extension1)->Item
                 : static_cast<const ListBoxDefinitionExtension*>(definition.Extension1)->Item;
}

// The items come from the instance's Item array; a definition with no instance behind it (the
// designer's) has them in its list record.
void AddListItems(const ControlDefinition& definition, HWND window) {
    const ListItems* items = std::ranges::find(kListItems, WORD(definition.TypeCode), &ListItems::typeCode);
    RuntimeInstance* instance = definition.Instance;
    if (items == std::end(kListItems)) return;
    if (instance == nullptr) {
        for (char* const* text = RecordItems(definition); text != nullptr && *text != nullptr; ++text)
            SendMessageA(window, items->addMessage, 0, reinterpret_cast<LPARAM>(*text));
        return;
    }
    int index = qxvm::FindAttribute(*instance, items->attribute);
    if (index < 0) return;
    DWORD count = 0;
    AttributeArray* array = QXVM_GetArrayAttr(instance->table, instance, UINT(index), &count);
    // Elements count from 1. A null one is skipped and the later ones move up: A, null, B puts B
    // at position 1 of an unsorted list.
    for (DWORD element = 1; element <= count; ++element) {
        const void* text = QXVM_GetArrayElement(instance->table, array, element, nullptr);
        if (text != nullptr) SendMessageA(window, items->addMessage, 0, reinterpret_cast<LPARAM>(text));
    }
}

// A user object's window made inside the run-time's tab window is a page of the tab: it gets
// the tab's last item, showing its text, and keeps that item's index.
void AddPageItem(ControlDefinition& definition, HWND parent) {
    char className[32] = {};
    // Window class names do not depend on case, hence the comparison that ignores it. A parent of
    // any other class leaves the control an ordinary child.
    if (definition.TypeCode != QXVM_CLASS_USEROBJECT || GetClassNameA(parent, className, sizeof className) == 0 ||
        lstrcmpiA(className, QX_RUNTIME_TAB_CLASS) != 0)
        return;
    QXTABITEM item{};
    item.item.mask = TCIF_TEXT | QXTCIF_PAGE;
    item.item.pszText = definition.Text != nullptr ? definition.Text : const_cast<char*>("");
    item.Page = 1;
    const int count = int(SendMessageA(parent, TCM_GETITEMCOUNT, 0, 0));
    // Inserting at the item count appends: with three pages already there the new one gets index
    // 3.
    const int index = int(SendMessageA(parent, TCM_INSERTITEMA, WPARAM(count), reinterpret_cast<LPARAM>(&item)));
    // A refused insertion answers a negative index and leaves PageIndex as it was.
    if (auto* second = static_cast<UserObjectDefinitionExtension2*>(definition.Extension2); second != nullptr && index >= 0)
        second->PageIndex = index;
}

LRESULT CALLBACK RuntimeControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// An OLE control paints through its object over its client area.
LRESULT CALLBACK OleControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    // The property is set only after creation has returned, so a paint that comes earlier finds no
    // record and draws nothing. EndPaint still follows, as each BeginPaint needs it.
    if (ControlDefinition* definition = QXVM_ControlDefinitionOfWindow(window))
        QXVM_OleDraw(QXVM_OleObjectOf(definition), dc, &client);
    EndPaint(window, &paint);
    return 0;
}

// A range control's window takes the range, position and steps of its record; a rich text its bars.
void ApplyControlRecord(const ControlDefinition& definition, HWND window) {
    const void* record = definition.Extension1;
    if (record == nullptr) return;
    switch (definition.TypeCode) {
    case QXVM_CLASS_HPROGRESSBAR:
    case QXVM_CLASS_VPROGRESSBAR: {
        const auto* bar = static_cast<const ProgressBarDefinitionExtension*>(record);
        // The range goes before the position, which the bar cuts to its current range: with the
        // default 0 to 100, a position of 500 would end at 100.
        SendMessageA(window, PBM_SETRANGE32, WPARAM(bar->MinPosition), LPARAM(bar->MaxPosition));
        SendMessageA(window, PBM_SETSTEP, WPARAM(bar->SetStep), 0);
        SendMessageA(window, PBM_SETPOS, WPARAM(bar->Position), 0);
        break;
    }
    case QXVM_CLASS_HSCROLLBAR:
    case QXVM_CLASS_VSCROLLBAR: {
        const auto* bar = static_cast<const ScrollBarDefinitionExtension*>(record);
        // Range before position here too, for the same reason.
        SendMessageA(window, SBM_SETRANGE, WPARAM(bar->MinPosition), LPARAM(bar->MaxPosition));
        SendMessageA(window, SBM_SETPOS, WPARAM(bar->Position), FALSE);
        break;
    }
    case QXVM_CLASS_RICHTEXTEDIT: {
        const auto* rich = static_cast<const RichTextDefinitionExtension*>(record);
        // Each flag that is not zero adds its bit, so a record with only RulerBar and ToolBar set
        // sends those two bits together.
        const WPARAM bars = (rich->RulerBar ? QXRE_RULERBAR : 0) | (rich->TabBar ? QXRE_TABBAR : 0) |
                            (rich->ToolBar ? QXRE_TOOLBAR : 0);
        SendMessageA(window, QXREM_SETBARS, bars, 0);
        break;
    }
    case QXVM_CLASS_HTRACKBAR:
    case QXVM_CLASS_VTRACKBAR: {
        const auto* bar = static_cast<const TrackBarDefinitionExtension*>(record);
        // Both limits travel in one LPARAM, 16 bits each: 0 and 100 become 0x00640000. FALSE holds
        // back the redraw, which the position message at the end asks for.
        SendMessageA(window, TBM_SETRANGE, FALSE, MAKELPARAM(bar->MinPosition, bar->MaxPosition));
        SendMessageA(window, TBM_SETTICFREQ, WPARAM(bar->TickFrequency), 0);
        SendMessageA(window, TBM_SETPAGESIZE, 0, LPARAM(bar->PageSize));
        SendMessageA(window, TBM_SETLINESIZE, 0, LPARAM(bar->LineSize));
        SendMessageA(window, TBM_SETPOS, TRUE, LPARAM(bar->Position));
        break;
    }
    default:
        break;
    }
}

// The record is read only once the type is known to be a user object; the order of the tests
// matters, as Extension1 has another layout for other types. Creation uses the answer to choose
// the placeholder, and the placeholder to find its two names.
const UserObjectDefinitionExtension* ExternalRecordOf(const ControlDefinition& definition) {
    const auto* record = static_cast<const UserObjectDefinitionExtension*>(definition.Extension1);
    return definition.TypeCode == QXVM_CLASS_USEROBJECT && record != nullptr &&
                   record->ObjectType == QXVM_USEROBJECT_EXTERNAL_VISUAL
               ? record
               : nullptr;
}

// A frame with the class name over the DLL's name.
LRESULT CALLBACK ExternalPlaceholderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    const ControlDefinition* definition = QXVM_ControlDefinitionOfWindow(window);
    const UserObjectDefinitionExtension* record = definition != nullptr ? ExternalRecordOf(*definition) : nullptr;
    if (dc != nullptr && record != nullptr) {
        RECT client{};
        GetClientRect(window, &client);
        FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
        // A null name counts as empty but the line break stays, so the library name keeps to the
        // second line. Without DT_SINGLELINE, DrawTextA honours the break.
        const std::string text = std::string(record->ClassName != nullptr ? record->ClassName : "") + "\n" +
                                 (record->LibraryName != nullptr ? record->LibraryName : "");
        DrawTextA(dc, text.c_str(), -1, &client, DT_CENTER | DT_WORDBREAK);
    }
    EndPaint(window, &paint);
    return 0;
}

// The picture at its drawing size from the top left corner of the client area.
LRESULT CALLBACK PictureControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    // The picture comes from the window's own property, not through the record. While there is
    // none, the window shows only the background its class erases it with.
    const QXVM_Picture* picture = qxvm::PictureOfWindow(window);
    if (dc != nullptr && picture != nullptr) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(source, picture->Bitmap);
        StretchBlt(dc, 0, 0, picture->DrawWidth, picture->DrawHeight, source, 0, 0, picture->Width, picture->Height,
                   SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
    }
    EndPaint(window, &paint);
    return 0;
}

}  // namespace

namespace qxvm {
void RegisterRuntimeControlClasses() {
    for (const RuntimeClass& kind : kRuntimeClasses) {
        // Skipping the classes already there lets this be called again at no cost.
        if (ClassRegistered(kind.name)) continue;
        // A class may name a system colour plus 1 in place of a brush. For background 0 the handle
        // is null and the default procedure erases nothing.
        WNDCLASSEXA info{sizeof(WNDCLASSEXA), CS_DBLCLKS | CS_GLOBALCLASS, kind.procedure, 0, 0, nullptr, nullptr,
                         LoadCursorA(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(INT_PTR(kind.background)), nullptr,
                         kind.name, nullptr};
        RegisterClassExA(&info);
    }
}
}  // namespace qxvm

namespace qxvm {
// The outermost run is the active one. A run made inside it finds the pointer taken and stays
// passive, and its destructor leaves the pointer alone, so ids go on being remembered in the outer
// one.
ControlIdRun::ControlIdRun() {
    if (g_idRun == nullptr) g_idRun = this;
}

ControlIdRun::~ControlIdRun() {
    if (g_idRun == this) g_idRun = nullptr;
}

int ControlIdRun::FirstCandidate(HWND parent, int firstControlId) {
    if (g_idRun == nullptr) return firstControlId;
    auto found = g_idRun->last_.find(parent);
    // A remembered id counts only while it still leads to the same window. Once that window is
    // gone or has another id, the search starts from the beginning again; otherwise a last id of
    // 1004 gives 1005.
    if (found == g_idRun->last_.end() || GetDlgItem(parent, found->second.id) != found->second.window)
        return firstControlId;
    return found->second.id + 1;
}

void ControlIdRun::Given(HWND parent, int id, HWND window) {
    // A later window replaces the entry, so one id per parent is kept. Without an active run
    // nothing is remembered.
    if (g_idRun != nullptr) g_idRun->last_[parent] = Last{id, window};
}
}  // namespace qxvm

HWND QXVM_CreateControlWindow(WindowContextRecord* windowContext, ControlDefinition* definition, HWND parent) {
    // A record that already has a window is refused, since a second one would overwrite the handle
    // of the first.
    if (windowContext == nullptr || definition == nullptr || parent == nullptr || definition->Window != nullptr)
        return nullptr;
    const int id = UnusedChildId(parent);
    // Makes the window from the record's fields; without a name it takes the class in RuntimeText.
    // The retry and the placeholder below reuse it with the same id.
    auto create = [&](const char* className = nullptr) {
        return CreateWindowExA(definition->ExStyle, className != nullptr ? className : definition->RuntimeText, definition->Text,
                               definition->Style, definition->X, definition->Y, definition->Width, definition->Height,
                               parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    };
    // A window of a class nobody registered is refused before any message: the first window of
    // one of the run-time's own classes registers them and is made again.
    HWND window = definition->TypeCode == QXVM_CLASS_ROWSHEET ? CreateRowsheetWindow(*windowContext, *definition, parent, id)
                  : definition->TypeCode == QXVM_CLASS_GRAPH  ? CreateGraphWindow(*definition, parent, id)
                                                              : create();
    // Only an unregistered class is worth another try; a window refused for another reason would
    // be refused again.
    if (window == nullptr && definition->RuntimeText != nullptr && !ClassRegistered(definition->RuntimeText)) {
        qxvm::RegisterRuntimeControlClasses();
        if (ClassRegistered(definition->RuntimeText)) window = create();
    }
    // The placeholder comes last, so an external user object whose class is registered gets its
    // real window.
    if (window == nullptr && ExternalRecordOf(*definition) != nullptr) window = create(kExternalPlaceholderClass);
    if (window == nullptr) return nullptr;
    // A window that cannot be found by this id under the parent must not become the start of the
    // next search.
    if (GetDlgItem(parent, id) == window) qxvm::ControlIdRun::Given(parent, id, window);
    // The link runs both ways and has to stand before the steps below: the font is sent to
    // definition->Window, and QXVM_ControlDefinitionOfWindow answers only when record and window
    // point at each other.
    definition->Window = window;
    SetPropA(window, qxvm::DefinitionProperty(), definition);
    MakeBrush(*definition);
    qxvm::RefreshControlFont(*definition);
    AddListItems(*definition, window);
    ApplyControlRecord(*definition, window);
    AddPageItem(*definition, parent);
    if (definition->TypeCode == QXVM_CLASS_LISTVIEW) {
        // A mask of 0 makes the list view take the whole extended style, not selected bits of it.
        if (const auto* view = static_cast<const ListViewDefinitionExtension*>(definition->Extension1))
            SendMessageA(window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(view->ExtendedStyle));
        qxvm::AddListViewItems(*definition, window);
    }
    // The answer is not looked at: a control whose picture cannot be loaded still has its window.
    if (qxvm::IsPictureControl(definition->TypeCode)) QXVM_LoadControlPicture(windowContext, definition);
    qxvm::OleObjectOf(*definition, true);  // an OLE control's object comes with its window
    return window;
}

namespace qxvm {
LPCSTR DefinitionProperty() {
    // The atom is added once, on the first call. Setting and reading the property must both go
    // through this function, so that they use the same key.
    static const ATOM atom = GlobalAddAtomA("qxvm.definition");
    return MAKEINTATOM(atom);
}
}  // namespace qxvm

ControlDefinition* QXVM_ControlDefinitionOfWindow(HWND window) {
    auto* definition = static_cast<ControlDefinition*>(GetPropA(window, qxvm::DefinitionProperty()));
    // The record must name this window as its own; one that has since let go of it is not
    // answered. The record is read for this test, so it has to be alive while the property is set.
    return definition != nullptr && definition->Window == window ? definition : nullptr;
}

namespace qxvm {
void RefreshControlBrush(ControlDefinition& definition) {
    MakeBrush(definition);
    // TRUE has the background erased as well, so that the new brush shows.
    if (definition.Window != nullptr) InvalidateRect(definition.Window, nullptr, TRUE);
}

// Swaps the font in an order that never leaves the window with a released one: take the new font,
// send it, then release the old. Before the window exists only the record changes. With the system
// font RuntimeFont ends up null.
void RefreshControlFont(ControlDefinition& definition) {
    HFONT previous = definition.RuntimeFont;
    definition.RuntimeFont = nullptr;  // the window keeps using it until it has the new one
    HFONT font = MakeFont(definition);
    if (definition.Window != nullptr) SendMessageA(definition.Window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (previous != nullptr) qxvm::ReleaseShared(previous);
}
}  // namespace qxvm

void QXVM_UpdateControlColors(WindowContextRecord* windowContext, ControlDefinition* definition) {
    if (windowContext == nullptr || definition == nullptr) return;
    qxvm::RefreshControlFont(*definition);
    // The brush comes second because it invalidates the whole window, which covers the new font
    // too.
    qxvm::RefreshControlBrush(*definition);
}

DWORD QXVM_BorderStyle(DWORD style, DWORD kind) {
    // The old kind's bits are cleared before the new ones are set: going from kind 3 to 2 drops
    // WS_THICKFRAME and adds WS_BORDER. A kind of 7 or more leaves the style as it is.
    return kind < std::size(kBorders) ? (style & ~kBorderStyleMask) | kBorders[kind].style : style;
}

DWORD QXVM_BorderExStyle(DWORD exStyle, DWORD kind) {
    // The same for the extended bits: from 5 to 6, WS_EX_CLIENTEDGE gives way to WS_EX_WINDOWEDGE.
    return kind < std::size(kBorders) ? (exStyle & ~kBorderExStyleMask) | kBorders[kind].exStyle : exStyle;
}

void QXVM_ApplyBorder(HWND window, DWORD kind) {
    if (window == nullptr || !IsWindow(window)) return;
    SetWindowLongA(window, GWL_STYLE, LONG(QXVM_BorderStyle(DWORD(GetWindowLongA(window, GWL_STYLE)), kind)));
    SetWindowLongA(window, GWL_EXSTYLE, LONG(QXVM_BorderExStyle(DWORD(GetWindowLongA(window, GWL_EXSTYLE)), kind)));
    // Windows keeps the old frame until SWP_FRAMECHANGED makes it work the frame out again. The
    // other flags keep place, size and order, so the zeros are ignored.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

COLORREF QXVM_ColorToRGB(DWORD colour) {
    // Below the limit the value is already a COLORREF: 0x000000FF comes back unchanged as red.
    // Above it only the four listed values resolve, to the system's current colour; the rest give
    // CLR_INVALID, which callers take as no colour.
    if (colour < kPlainColourLimit) return colour;
    const SystemColour* system = std::ranges::find(kSystemColours, colour, &SystemColour::flag);
    return system == std::end(kSystemColours) ? CLR_INVALID : GetSysColor(system->index);
}

HBRUSH QXVM_ControlColorBrush(WindowContextRecord* windowContext, ControlDefinition* definition, HDC dc) {
    if (windowContext == nullptr || definition == nullptr) return nullptr;
    return qxvm::ControlColorBrush(*definition, dc, qxvm::OwnBackground(*definition));
}

BOOL QXVM_EraseControlBackground(WindowContextRecord* windowContext, ControlDefinition* definition, HDC dc) {
    if (windowContext == nullptr || definition == nullptr) return FALSE;
    return qxvm::EraseControlBackground(*definition, dc, qxvm::OwnBackground(*definition));
}

namespace qxvm {
ControlBackground OwnBackground(const ControlDefinition& definition) {
    // The brush is only lent; it stays the record's.
    return {definition.BackColor, definition.RuntimeBrush};
}

// Prepares the device context for text and answers the brush for the area behind it. The caller
// must not delete that brush, which belongs to the background or to the system, and must expect
// null when the background has none.
HBRUSH ControlColorBrush(const ControlDefinition& definition, HDC dc, ControlBackground background) {
    if (dc == nullptr) return nullptr;
    COLORREF text = QXVM_ColorToRGB(definition.TextColor);
    if (text != CLR_INVALID) SetTextColor(dc, text);
    if (background.colour == QXVM_COLOR_TRANSPARENT) {
        SetBkMode(dc, TRANSPARENT);
        // The hollow stock brush fills nothing, so what lies behind stays visible. It is not null,
        // which callers read as no brush at all.
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    COLORREF back = QXVM_ColorToRGB(background.colour);
    if (back != CLR_INVALID) SetBkColor(dc, back);
    return background.brush;
}

BOOL EraseControlBackground(const ControlDefinition& definition, HDC dc, ControlBackground background) {
    // FALSE means nothing was painted; a transparent background is left out here even when it
    // comes with a brush.
    if (dc == nullptr || definition.Window == nullptr || background.brush == nullptr ||
        background.colour == QXVM_COLOR_TRANSPARENT)
        return FALSE;
    RECT client{};
    GetClientRect(definition.Window, &client);
    return FillRect(dc, &client, background.brush) != 0;
}
}  // namespace qxvm

LONG QXVM_PointsToPixels(HDC dc, const LONG* points) {
    if (dc == nullptr || points == nullptr) return 0;
    // A point is 1/72 inch: 12 points at 96 pixels per inch give 16, and 10 give 13.33, which
    // MulDiv rounds to 13. Its product is 64 bits wide, so a large value does not overflow on the
    // way.
    return MulDiv(*points, GetDeviceCaps(dc, LOGPIXELSY), 72);
}
