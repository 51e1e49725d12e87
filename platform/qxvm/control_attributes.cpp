/*
 * Brings a live control window in line with its ControlDefinition record, one attribute code at a
 * time, and answers messages for list views, box borders and tab pages. QXVM_ApplyControlAttribute
 * looks the code up in kRefreshes and runs that row's function. List view items take a separate
 * path: AddListViewItems allocates a text per item and records it in a shared set, QXVM_CtlOp414
 * hands that text out on demand, and QXVM_CtlOp413 frees it when the item is deleted.
 */
#include "platform/qxvm/control_attributes.h"

#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/memory.h"
#include "platform/qxvm/runtime_instance.h"
#include "platform/qxvm/type_codes.h"
#include "platform/qxvm/user_object_records.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

constexpr char kNoInterpreterTitle[] = "Run";
constexpr char kNoInterpreterText[] =
    "Windows cannot be run here: this system has no script interpreter.";

// The item data blocks the run-time gave list view items, so that only those are freed.
std::unordered_set<void*>& ListViewItemTexts() {
    static auto* texts = new std::unordered_set<void*>;
    return *texts;
}

// The area of the tab its pages fill.
RECT TabDisplayArea(HWND tab) {
    RECT area{};
    GetClientRect(tab, &area);
    // FALSE turns a window rectangle into the display area below the tab labels; TRUE would
    // convert the other way.
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
}

// A control's text; a tab page's text is also its tab item's.
void ShowText(ControlDefinition& definition) {
    // A record without text shows as empty; the cast is needed because TCITEMA takes a non-const
    // pointer.
    char* text = definition.Text == nullptr ? const_cast<char*>("") : definition.Text;
    SetWindowTextA(definition.Window, text);
    auto* second = static_cast<const UserObjectDefinitionExtension2*>(definition.Extension2);
    HWND tab = GetParent(definition.Window);
    char className[32] = {};
    // A user object may also lie directly on a window, so the parent's class name, compared
    // without regard to case, decides whether it is a tab page with a label to update.
    if (definition.TypeCode != QXVM_CLASS_USEROBJECT || second == nullptr || tab == nullptr ||
        GetClassNameA(tab, className, sizeof className) == 0 || lstrcmpiA(className, QX_RUNTIME_TAB_CLASS) != 0)
        return;
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    SendMessageA(tab, TCM_SETITEMA, WPARAM(second->PageIndex), reinterpret_cast<LPARAM>(&item));
}

void LayOutPage(HWND page) {
    RECT area = TabDisplayArea(GetParent(page));
    MoveWindow(page, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

using Refresh = void (*)(WindowContextRecord*, ControlDefinition&);

struct AttributeRefresh {
    UINT code;
    Refresh refresh;
};

constexpr AttributeRefresh kRefreshes[] = {
    {QXVM_ATTRIBUTE_VISIBLE,
     [](WindowContextRecord*, ControlDefinition& d) { ShowWindow(d.Window, (d.Style & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE); }},
    {QXVM_ATTRIBUTE_ENABLED,
     [](WindowContextRecord*, ControlDefinition& d) { EnableWindow(d.Window, (d.Style & WS_DISABLED) == 0); }},
    {QXVM_ATTRIBUTE_TEXT, [](WindowContextRecord*, ControlDefinition& d) { ShowText(d); }},
    {QXVM_ATTRIBUTE_PLACE, [](WindowContextRecord*, ControlDefinition& d) { MoveWindow(d.Window, d.X, d.Y, d.Width, d.Height, TRUE); }},
    {QXVM_ATTRIBUTE_COLOURS, [](WindowContextRecord*, ControlDefinition& d) { qxvm::RefreshControlBrush(d); }},
    {QXVM_ATTRIBUTE_FONT, [](WindowContextRecord*, ControlDefinition& d) { qxvm::RefreshControlFont(d); }},
    {QXVM_ATTRIBUTE_PAGE_LAYOUT, [](WindowContextRecord*, ControlDefinition& d) { LayOutPage(d.Window); }},
};

}  // namespace

namespace qxvm {
void AddListViewItems(const ControlDefinition& definition, HWND window) {
    RuntimeInstance* instance = definition.Instance;
    int index = instance == nullptr ? -1 : FindAttribute(*instance, "Item");
    if (index < 0) return;
    DWORD count = 0;
    AttributeArray* array = QXVM_GetArrayAttr(instance->table, instance, UINT(index), &count);
    // Array elements count from 1 and list view items from 0, hence the element - 1 below.
    for (DWORD element = 1; element <= count; ++element) {
        const char* text = static_cast<const char*>(QXVM_GetArrayElement(instance->table, array, element, nullptr));
        // A skipped element leaves no gap: with elements 1 and 3 present, the third asks for
        // position 2, and the list view appends it at position 1.
        if (text == nullptr) continue;
        auto* data = static_cast<char*>(QXVM_New(std::strlen(text) + 1));
        if (data == nullptr) return;
        std::strcpy(data, text);
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = int(element - 1);
        // The list view stores no text of its own and asks for it by LVN_GETDISPINFOA, which
        // QXVM_CtlOp414 answers from lParam.
        item.pszText = LPSTR_TEXTCALLBACKA;
        item.lParam = reinterpret_cast<LPARAM>(data);
        // Recorded before the insert, so a notification sent during it already recognises the
        // data.
        ListViewItemTexts().insert(data);
        if (SendMessageA(window, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)) < 0) {
            // No item took the block, so no delete notification will come for it and it is freed
            // here.
            ListViewItemTexts().erase(data);
            QXVM_Delete(data);
        }
    }
}
}  // namespace qxvm

BOOL QXVM_ApplyControlAttribute(WindowContextRecord* windowContext, ControlDefinition* definition, UINT code) {
    if (windowContext == nullptr || definition == nullptr || definition->Window == nullptr) return FALSE;
    const AttributeRefresh* found = std::ranges::find(kRefreshes, code, &AttributeRefresh::code);
    if (found == std::end(kRefreshes)) return FALSE;
    found->refresh(windowContext, *definition);
    return TRUE;
}

LRESULT QXVM_CtlOp413(WindowContextRecord*, NMLISTVIEW* notification) {
    if (notification == nullptr) return 0;
    auto* data = reinterpret_cast<void*>(notification->lParam);
    // The erase succeeds once per block, which prevents a second free and leaves alone item data
    // that AddListViewItems did not allocate.
    if (ListViewItemTexts().erase(data) != 0) QXVM_Delete(data);
    return 0;
}

LRESULT QXVM_CtlOp414(WindowContextRecord*, NMLVDISPINFOA* notification) {
    if (notification == nullptr || !(notification->item.mask & LVIF_TEXT) || notification->item.pszText == nullptr ||
        notification->item.cchTextMax <= 0)
        return 0;
    auto* data = reinterpret_cast<char*>(notification->item.lParam);
    // Item data not in the set may be no pointer at all, so it is not read and the item shows
    // empty text.
    const char* text = ListViewItemTexts().contains(data) ? data : "";
    lstrcpynA(notification->item.pszText, text, notification->item.cchTextMax);
    return 0;
}

void QXVM_CtlOp424(ControlDefinition* definition) {
    if (definition == nullptr || definition->Window == nullptr || definition->BorderStyle != QXVM_BORDER_STYLE_BOX) return;
    HDC dc = GetWindowDC(definition->Window);
    if (dc == nullptr) return;
    RECT frame{};
    GetWindowRect(definition->Window, &frame);
    // A window DC has its origin at the window's own corner, so the screen rectangle is moved
    // there: (100, 50, 180, 74) becomes (0, 0, 80, 24).
    OffsetRect(&frame, -frame.left, -frame.top);
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(definition->Window, dc);
}

void QXVM_CtlOp425(HWND tab) {
    if (tab == nullptr || !IsWindow(tab)) return;
    for (HWND page = GetWindow(tab, GW_CHILD); page != nullptr; page = GetWindow(page, GW_HWNDNEXT)) LayOutPage(page);
}

void QXVM_CtlOp5739(HWND window, UINT, DWORD borderKind) { QXVM_ApplyBorder(window, borderKind); }

void QXVM_CtlOp5738(HWND) {}

BOOL QXVM_CtlOp460(WindowContextRecord* windowContext, DWORD, const char*, void*, UINT, TypeId, DWORD) {
    HWND owner = windowContext == nullptr ? nullptr : windowContext->Frame;
    MessageBoxA(owner, kNoInterpreterText, kNoInterpreterTitle, MB_OK | MB_ICONINFORMATION);
    return FALSE;
}
