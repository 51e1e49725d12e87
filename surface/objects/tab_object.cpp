/*
 * Runs a tab control on the design surface: its properties, its mouse handling and the order of
 * its pages. Property changes go into the Style or the tab record, and ApplyStyle sends both to
 * the live window and lays the pages out again. The PageOrder grid text is built by PageOrderText,
 * comes back through ApplyProperty and is carried out by QXWS_ApplyTabPageOrder, which the undo
 * unit also calls. Page list, strip items, page numbers and child window order must agree, because
 * QXWS_SelectTabPage finds a page window by its position among the children.
 */
#include "surface/objects/tab_object.h"

#include "framework/controls/control_tree.h"
#include "framework/controls/controls_painter.h"
#include "framework/controls/selection.h"
#include "framework/controls/selection_snapshot.h"
#include "framework/controls/tab_pages.h"
#include "framework/controls/undo_unit.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "resources/string_ids.h"
#include "surface/new_control_defaults.h"
#include "surface/surface_mouse.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/tab_control.h"
#include "surface/control_records.h"
#include "surface/objects/control_style_steps.h"
#include "surface/surface_window.h"

#include <vector>

namespace {

using Atom = QXWS_PropertyAtom;

// The AttributeFlags a tab starts reading its definition with: pointer, font and Enabled; the
// tab has no text of its own.
constexpr DWORD kTabClassFlags = QXWS_ATTR_POINTER | QXWS_ATTR_FONT | QXWS_ATTR_ENABLED_SUPPORTED;
// Stops the build if a change to one of the masks alters the combined value.
static_assert(kTabClassFlags == 0x260);

// A boolean property kept as one bit of the Style or of the tab flags; an inverted row sets its
// bit when the property is false.
enum class BitWord { Style, TabFlags };
struct TabBitProperty {
    Atom name;
    BitWord word;
    DWORD bit;
    bool inverted;
};
// SetProperty searches this table before its special cases, so a further boolean kept as one bit
// needs only a row here. The bit must belong to the word the row names.
constexpr TabBitProperty kTabBits[] = {
    {Atom::FixedWidth, BitWord::Style, TCS_FIXEDWIDTH, false},
    {Atom::Multiline, BitWord::Style, TCS_MULTILINE, false},
    {Atom::RaggedRight, BitWord::Style, TCS_RAGGEDRIGHT, false},
    {Atom::FocusOnButtonDown, BitWord::Style, TCS_FOCUSONBUTTONDOWN, false},
    {Atom::Hintlets, BitWord::Style, QXVM_TAB_STYLE_HINTLETS, false},
    {Atom::ShowText, BitWord::TabFlags, QXVM_TABF_NO_TEXT, true},
    {Atom::ShowPicture, BitWord::TabFlags, QXVM_TABF_NO_PICTURE, true},
    {Atom::BoldSelectedText, BitWord::TabFlags, QXVM_TABF_BOLD_SELECTED, false},
    {Atom::PerpendicularText, BitWord::TabFlags, QXVM_TABF_PERPENDICULAR, false},
    {Atom::PictureOnRight, BitWord::TabFlags, QXVM_TABF_PICTURE_ON_RIGHT, false},
};

constexpr WORD kAlignLeft = 0;

void SetBit(DWORD& word, DWORD bit, bool on) { word = on ? word | bit : word & ~bit; }

constexpr char kCellSeparator = '|';
// What a "|" in a page text shows as in the grid, which splits its cells at "|".
constexpr char kSeparatorStandIn = '/';

// The size of a new tab, in system box sizes.
constexpr int kNewTabHeightBoxes = 12;
constexpr int kNewTabWidthBoxes = 14;

// The pages of the tab in control-list order.
std::vector<CQXWS_Object*> PagesOf(CQXWS_ControlPainter* painter, CQXWS_Object* tab) {
    // The pages are gathered before anything is done with them, so callers may move pages in the
    // control list without disturbing a running walk.
    std::vector<CQXWS_Object*> pages;
    CQXWS_ChildIterator walk(painter, tab);
    for (CQXWS_Object* page = walk.First(); page != nullptr; page = walk.Next()) pages.push_back(page);
    return pages;
}

// The text with each "|" replaced (multi-byte aware), so that it stays one grid cell.
std::string AsCell(const char* text) {
    std::string cell;
    for (const char* p = text != nullptr ? text : ""; *p != '\0';) {
        // At least one byte is taken, so the loop advances even if the length comes back as zero.
        const int length = std::max(QX_CharLength(p), 1);
        // Only single-byte characters are compared, since the second byte of a double-byte
        // character can have the same value as "|". The text "a|b" becomes "a/b".
        if (length == 1 && *p == kCellSeparator) cell += kSeparatorStandIn;
        else cell.append(p, size_t(length));
        p += length;
    }
    return cell;
}

// The cells of a grid text (multi-byte aware).
std::vector<std::string> Cells(const std::string& text) {
    // There is one cell more than there are separators: "a|b|" gives "a", "b" and an empty cell,
    // and an empty text gives one empty cell.
    std::vector<std::string> cells;
    const char* p = text.c_str();
    for (;;) {
        const char* separator = QX_MbsChr(p, UINT(BYTE(kCellSeparator)));
        if (separator == nullptr) {
            cells.emplace_back(p);
            return cells;
        }
        cells.emplace_back(p, size_t(separator - p));
        p = separator + 1;
    }
}

// CQXWS_TabPageOrderUndo: one rearrangement of a tab's pages through the PageOrder grid. Undo
// puts the old order back and Redo the new one, each with the selection of the change, and the
// grid shows the order applied.
//
// Ownership: one reference on the tab (so that a step kept after the tab was deleted touches a
// live object, whose pages are then no longer listed), on each order and the snapshot's.
class CQXWS_TabPageOrderUndo final : public CQXWS_UndoUnit {
public:
    CQXWS_TabPageOrderUndo(IQXWS_ServiceContainer* container, CQXWS_TabObject* tab, IQXVM_String* oldOrder,
                           IQXVM_String* newOrder)
        : tab_(tab), oldOrder_(oldOrder), newOrder_(newOrder), selection_(container) {}

    // Capturing the selection can fail, and unlike the constructor this step can report it.
    HRESULT Init() { return selection_.Capture() ? S_OK : E_OUTOFMEMORY; }
    HRESULT Undo() override { return Apply(oldOrder_.Get()); }
    HRESULT Redo() override { return Apply(newOrder_.Get()); }
    HRESULT GetDescription(IQXVM_String** description) override {
        return LoadDescription(QXWS_IDS_PROPERTY_CHANGE, description);
    }

private:
    ~CQXWS_TabPageOrderUndo() override = default;

    // Undo and Redo differ only in the order passed. TRUE makes the grid entry take that order
    // too, since here the change does not come from the grid.
    HRESULT Apply(IQXVM_String* order) {
        selection_.RestoreForUndo();
        QXWS_ApplyTabPageOrder(tab_.Get(), order, TRUE);
        return S_OK;
    }

    CQX_IfacePtr<CQXWS_TabObject> tab_;
    CQX_IfacePtr<IQXVM_String> oldOrder_;
    CQX_IfacePtr<IQXVM_String> newOrder_;
    CQXWS_SelectionSnapshot selection_;
};

}  // namespace

CQXWS_TabObject::CQXWS_TabObject(IQXWS_ServiceContainer* container) : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_TAB;
    TypeCode = QXVM_CLASS_TAB;
}

CQXWS_TabObject::~CQXWS_TabObject() = default;

// Null without a definition or extension. The cast relies on the first extension of a tab's
// definition being a tab record.
TabDefinitionExtension* CQXWS_TabObject::TabRecord() const {
    return Definition != nullptr ? static_cast<TabDefinitionExtension*>(Definition->Extension1) : nullptr;
}

HRESULT CQXWS_TabObject::CreateControlWindow(HWND parent) {
    HRESULT result = CQXWS_ControlObject::CreateControlWindow(parent);
    // Posted rather than sent, so the layout and first page selection in WindowProc run from the
    // message loop, after this call and its callers have returned.
    if (SUCCEEDED(result) && Definition != nullptr && Definition->Window != nullptr)
        PostMessageA(Definition->Window, WM_USER, 0, 0);
    return result;
}

LRESULT CQXWS_TabObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter();
    HWND live = Definition != nullptr ? Definition->Window : nullptr;
    if (painter == nullptr || live == nullptr) return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
    // While the tab's own strip holds the mouse (its scroll arrows), its messages are its own.
    const bool stripHoldsMouse = GetCapture() == live && painter->MouseMode == QXWS_MOUSE_IDLE;
    switch (message) {
    // Swallowed so that neither the base class nor the native control reacts to activation or
    // focus.
    case WM_ACTIVATE:
    case WM_SETFOCUS:
        return 0;
    case WM_DRAWITEM:
        // Windows sends this message to the parent of an owner-drawn control; handing it on lets
        // the tab's own parent do the drawing.
        SendMessageA(GetParent(live), message, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        if (stripHoldsMouse) return CQX_Wnd::WindowProc(message, wParam, lParam);
        QXWS_SurfaceMouseMove(painter, live, lParam, message);
        return 0;
    case WM_LBUTTONDOWN:
        // In tab order mode the click goes straight to the surface and no page is switched.
        if (painter->TabOrderMode == 0) {
            // A click on a tab shows its page (SelectedTab stays); the strip's scroll arrows
            // are the strip's own.
            TCHITTESTINFO hit{{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, 0};
            const int item = int(SendMessageA(live, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
            if ((hit.flags & (QXTCHT_SCROLLBACK | QXTCHT_SCROLLON)) != 0) {
                // With the mode idle, the moves and the button release that follow also count as
                // the strip's while it holds the capture. CQX_Wnd is called directly to bypass the
                // control object's handling.
                painter->MouseMode = QXWS_MOUSE_IDLE;
                return CQX_Wnd::WindowProc(message, wParam, lParam);
            }
            if ((hit.flags & TCHT_ONITEM) != 0 && item >= 0) QXWS_SelectTabPage(painter, live, item);
        }
        QXWS_SurfaceMouseDown(painter, live, message, lParam, FALSE);
        return 0;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        if (stripHoldsMouse) return CQX_Wnd::WindowProc(message, wParam, lParam);
        QXWS_SurfaceMouseUp(painter, live, TRUE);
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK:
        QXWS_SurfaceDoubleClick(painter, live);
        return 0;
    case WM_USER: {
        QXWS_UtilLayoutTabPages(painter, this, Definition);
        const TabDefinitionExtension* record = TabRecord();
        // SelectedTab counts from 1 and the page index from 0, so 3 selects index 2. A value of 0
        // gives -1, which QXWS_SelectTabPage turns into the first page.
        QXWS_SelectTabPage(painter, live, record != nullptr ? record->SelectedTab - 1 : 0);
        break;
    }
    default:
        break;
    }
    return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
}

// Writes two cells for each page, its name and its text. Pages p1 with text "A|B" and p2 without
// text give "p1|A/B|p2|", so the names stay at the even cells where QXWS_ApplyTabPageOrder looks
// for them.
std::string CQXWS_TabObject::PageOrderText() {
    std::string text;
    CQXWS_ControlPainter* painter = Painter();
    if (painter == nullptr) return text;
    for (CQXWS_Object* page : PagesOf(painter, this)) {
        if (!text.empty()) text += kCellSeparator;
        text.append(page->Name()).append(1, kCellSeparator);
        text += AsCell(page->Definition != nullptr ? page->Definition->Text : nullptr);
    }
    return text;
}

HRESULT CQXWS_TabObject::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::DescribeProperties(list, severalSelected);
    // Dropped before the early returns, so ApplyProperty cannot match an entry from an earlier
    // listing when several controls are selected.
    PageOrderEntry.Reset();
    if (severalSelected || list == nullptr) return result;
    char description[1024] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_PAGE_ORDER_DESCRIPTION, description, sizeof description);
    IQXWS_PropertyEntry* added = nullptr;
    if (FAILED(list->AddProperty(QX_MakeString("PageOrder").Get(), QX_MakeString(description).Get(), &added)))
        return result;
    // Attach takes over the reference that AddProperty handed out.
    PageOrderEntry.Attach(added);
    const std::string order = PageOrderText();
    // Kept as the order before the next edit; ApplyProperty gives it to the undo unit as the old
    // order.
    PageOrderValue = QX_MakeString(order);
    if (!order.empty()) added->SetText(PageOrderValue.Get());
    return result;
}

HRESULT CQXWS_TabObject::ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::ApplyProperty(list, entry, severalSelected);
    // The entry is recognised by its pointer, so only the one added by the latest
    // DescribeProperties leads to a rearrangement.
    if (severalSelected || !PageOrderEntry || entry != PageOrderEntry.Get() || Painter() == nullptr) return result;
    IQXVM_String* text = nullptr;
    if (FAILED(entry->GetText(&text)) || text == nullptr) return result;
    CQX_StringPtr order = CQX_StringPtr::Adopt(text);
    // The unit is made before the pages move, so its snapshot holds the selection of the change,
    // and before PageOrderValue is overwritten, so it receives the old order.
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    // Without a unit the change is still made; it only cannot be undone.
    if (SUCCEEDED(QXWS_MakeUndoUnit<CQXWS_TabPageOrderUndo>(&unit, ServiceContainer(), this, PageOrderValue.Get(),
                                                            order.Get())) &&
        Painter()->undoManager)
        Painter()->undoManager->Add(unit.Get());
    PageOrderValue = order;
    // FALSE because the entry already shows the text that was just read from it.
    QXWS_ApplyTabPageOrder(this, order.Get(), FALSE);
    return result;
}

HRESULT CQXWS_TabObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    CQXWS_ControlPainter* painter = Painter();
    if (painter == nullptr || Definition == nullptr) return result;
    QXWS_ObjectInitFonts(painter, this, Definition, TRUE);
    // The system size is in pixels and is converted after multiplying: with boxes 20 pixels high,
    // 12 * 20 = 240 pixels go into the conversion.
    SetIntegerProperty(QXWS_Atom(Atom::Height), SHORT(QXVM_PixelsToUnits(kNewTabHeightBoxes * GetSystemMetrics(SM_CYSIZE),
                                                                         QXVM_PIXELS_TO_UNITS_Y)));
    SetIntegerProperty(QXWS_Atom(Atom::Width), SHORT(QXVM_PixelsToUnits(kNewTabWidthBoxes * GetSystemMetrics(SM_CXSIZE),
                                                                        QXVM_PIXELS_TO_UNITS_X)));
    SetLongProperty(QXWS_Atom(Atom::BackColor), LONG(QXWS_KeptBackColor(painter, QXWS_ColorKind::Container)));
    SetBooleanProperty(QXWS_Atom(Atom::RaggedRight), TRUE);
    SetBooleanProperty(QXWS_Atom(Atom::FocusOnButtonDown), TRUE);
    SetIntegerProperty(QXWS_Atom(Atom::SelectedTab), 1);
    return result;
}

// Alignment is spread over two words: TCS_FORCELABELLEFT means left and adds no flag,
// QXVM_TABF_ALIGN_RIGHT means right, and neither means centred. The left bit wins if both are set,
// and a missing record counts as centred unless that bit is there.
HRESULT CQXWS_TabObject::ReadDefinition(ControlDefinition* definition) {
    AttributeFlags = kTabClassFlags;
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    if (Definition == nullptr || (Definition->Style & TCS_FORCELABELLEFT) != 0) return result;
    const TabDefinitionExtension* record = TabRecord();
    const bool right = record != nullptr && (record->TabFlags & QXVM_TABF_ALIGN_RIGHT) != 0;
    AttributeFlags |= right ? QXWS_ATTR_ALIGN_RIGHT : QXWS_ATTR_ALIGN_CENTER;
    return result;
}

HRESULT CQXWS_TabObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    // The pages are the tab's controls: they change through placing and the page order only.
    if (QXWS_IsProperty(name, Atom::Control)) return S_OK;
    TabDefinitionExtension* record = TabRecord();
    if (Definition == nullptr || record == nullptr) return CQXWS_ControlObject::SetProperty(property, name);

    for (const TabBitProperty& row : kTabBits) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        // Comparing with the inverted mark flips the value where needed. ShowText TRUE gives true
        // != true, so QXVM_TABF_NO_TEXT is cleared; ShowText FALSE sets it. Multiline TRUE gives
        // true != false, so TCS_MULTILINE is set.
        const bool on = (GetPropertyBool(property) != FALSE) != row.inverted;
        ChangeStyleProperty([&](ControlDefinition& definition) {
            SetBit(row.word == BitWord::Style ? definition.Style : record->TabFlags, row.bit, on);
        });
        return S_OK;
    }
    if (QXWS_IsProperty(name, Atom::CreateOnDemand)) {
        const DWORD onDemand = GetPropertyBool(property) != FALSE ? 1 : 0;
        ChangeStyleProperty([&](ControlDefinition&) { record->CreateOnDemand = onDemand; });
        return S_OK;
    }
    if (QXWS_IsProperty(name, Atom::TabPosition)) return ApplyTabPosition(GetPropertyEnum(property));
    if (QXWS_IsProperty(name, Atom::Alignment)) return ApplyAlignment(GetPropertyEnum(property));
    if (QXWS_IsProperty(name, Atom::SelectedTab)) {
        const LONG selected = GetPropertyShort(property);
        // Only the record changes here. The number is used when the window handles WM_USER, where
        // an index outside the pages falls back to the first.
        ChangeStyleProperty([&](ControlDefinition&) { record->SelectedTab = selected; });
        return S_OK;
    }
    return CQXWS_ControlObject::SetProperty(property, name);
}

// SetProperty has already checked the record, which is used here without a test; another caller
// must do the same.
HRESULT CQXWS_TabObject::ApplyTabPosition(WORD position) {
    TabDefinitionExtension* record = TabRecord();
    ChangeStyleProperty([&](ControlDefinition&) {
        // The old position's bits go first so that two positions never mix. A position beyond the
        // table leaves them all clear.
        record->TabFlags &= ~QXVM_TABF_POSITION_BITS;
        if (position < std::size(QXVM_TabPositionBits)) record->TabFlags |= QXVM_TabPositionBits[position];
    });
    return S_OK;
}

// Needs a record, as checked by SetProperty. The three words are cleared together and then set for
// one alignment, so the style, the record and AttributeFlags cannot name different ones; centring
// leaves its mark only in AttributeFlags.
HRESULT CQXWS_TabObject::ApplyAlignment(WORD alignment) {
    TabDefinitionExtension* record = TabRecord();
    ChangeStyleProperty([&](ControlDefinition& definition) {
        definition.Style &= ~DWORD(TCS_FORCELABELLEFT);
        record->TabFlags &= ~DWORD(QXVM_TABF_ALIGN_RIGHT);
        AttributeFlags &= ~DWORD(QXWS_ATTR_ALIGN_RIGHT | QXWS_ATTR_ALIGN_CENTER);
        if (alignment == kAlignLeft) {
            definition.Style |= TCS_FORCELABELLEFT;
        } else if (alignment == WORD(QXWS_ALIGNMENT_CENTER)) {
            AttributeFlags |= QXWS_ATTR_ALIGN_CENTER;
        } else if (alignment == WORD(QXWS_ALIGNMENT_RIGHT)) {
            AttributeFlags |= QXWS_ATTR_ALIGN_RIGHT;
            record->TabFlags |= QXVM_TABF_ALIGN_RIGHT;
        }
    });
    return S_OK;
}

// Without an earlier definition the colours and styles are not sent, but the pages of an existing
// window are still updated and laid out.
HRESULT CQXWS_TabObject::ApplyStyle(ControlDefinition* before) {
    if (Definition == nullptr) return S_OK;
    HWND window = Definition->Window;
    if (before != nullptr) {
        if (before->TextColor != Definition->TextColor || before->BackColor != Definition->BackColor)
            QXVM_UpdateControlColors(WindowContext(), Definition);
        const TabDefinitionExtension* record = TabRecord();
        // Both words travel in one parameter. LOWORD keeps the tab styles and drops window bits
        // such as WS_CHILD: a style of 0x50000200 contributes 0x0200, to which the tab flags are
        // added.
        if (window != nullptr)
            SendMessageA(window, QXTCM_SETSTYLES, 0, LPARAM(LOWORD(Definition->Style) | (record != nullptr ? record->TabFlags : 0)));
    }
    if (window != nullptr && Painter() != nullptr) {
        QXWS_UtilUpdateTabPages(Painter(), this);
        QXWS_UtilLayoutTabPages(Painter(), this, Definition);
    }
    return S_OK;
}

// Returns the window of the page shown, or the tab's own window when there are no items, the item
// has no page or no child stands at that position.
HWND QXWS_SelectTabPage(CQXWS_ControlPainter* painter, HWND tabWindow, int pageIndex) {
    CQXWS_Object* tab = nullptr;
    ControlDefinition* definition = nullptr;
    QXWS_FindControlByWindow(painter, tabWindow, nullptr, &tab, &definition);
    const int count = int(SendMessageA(tabWindow, TCM_GETITEMCOUNT, 0, 0));
    if (count <= 0) return tabWindow;
    // An index outside the items means the first page: with three pages, both -1 and 5 become 0.
    if (pageIndex < 0 || pageIndex >= count) pageIndex = 0;

    QXTABITEM item{};
    item.item.mask = QXTCIF_PAGE;
    SendMessageA(tabWindow, TCM_GETITEMA, WPARAM(pageIndex), reinterpret_cast<LPARAM>(&item));
    if (item.Page == 0) return tabWindow;

    // A tab not found among the painter's controls only misses this layout; its page is still
    // switched.
    if (tab != nullptr && definition != nullptr) QXWS_UtilLayoutTabPages(painter, tab, definition);
    // TCM_SETCURSEL sends no selection change notification, so the page windows have to be shown
    // and hidden by the loop below.
    SendMessageA(tabWindow, TCM_SETCURSEL, WPARAM(pageIndex), 0);

    HWND shown = nullptr;
    int position = 0;
    // The child at position n is taken as page n, so the order of the child windows must follow
    // the page order. QXWS_ApplyTabPageOrder restacks a moved page's window for this reason.
    for (HWND child = GetWindow(tabWindow, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT), ++position) {
        if (position == pageIndex) {
            ShowWindow(child, SW_SHOW);
            shown = child;
        } else {
            ShowWindow(child, SW_HIDE);
        }
    }
    return shown != nullptr ? shown : tabWindow;
}

void QXWS_RenumberTabPages(CQXWS_ControlPainter* painter, CQXWS_Object* tab) {
    if (painter == nullptr || tab == nullptr) return;
    LONG index = 0;
    for (CQXWS_Object* page : PagesOf(painter, tab)) {
        // A page without a window or page record takes no number: if the second of three is
        // skipped, the others get 0 and 1.
        if (page->Definition == nullptr || page->Definition->Window == nullptr || page->Definition->Extension2 == nullptr)
            continue;
        static_cast<TabPageExtension*>(page->Definition->Extension2)->PageIndex = index++;
    }
}

// Works like a selection sort. For pages A, B, C and the names C, A, B, the first row moves C to
// the front, giving C, A, B, and the other rows find their page in place. Pages not named keep
// their order behind the placed ones.
void QXWS_ApplyTabPageOrder(CQXWS_TabObject* tab, IQXVM_String* order, BOOL updateEntry) {
    CQXWS_ControlPainter* painter = tab != nullptr ? tab->Painter() : nullptr;
    if (painter == nullptr || order == nullptr) return;
    const std::vector<std::string> cells = Cells(QX_TextOf(order));
    std::vector<CQXWS_Object*> pages = PagesOf(painter, tab);
    size_t placed = 0;  // pages[0 .. placed) stand in the order asked
    // Halving the count ignores a last name without a text cell. Only the names are read, so an
    // edited text cell changes nothing.
    for (size_t row = 0; row < cells.size() / 2 && placed < pages.size(); ++row) {
        const std::string& name = cells[2 * row];
        // The search starts behind the placed pages, so a name given twice is found once and its
        // second row is skipped.
        auto found = std::find_if(pages.begin() + long(placed), pages.end(),
                                  [&](CQXWS_Object* page) { return QX_StrCmp(page->Name(), name.c_str()) == 0; });
        if (found == pages.end()) continue;  // names no page of this tab still to place
        CQXWS_Object* page = *found;
        if (found != pages.begin() + long(placed)) {
            CQXWS_Object* first = pages[placed];
            painter->Modified = 1;
            // The strip item moves first, with the page's index asked for before the renumbering
            // below changes the page numbers.
            QXWS_UtilMoveTabPage(painter, tab, QXWS_TabPageIndex(page), int(placed));
            // The page moves in the control list together with its descendants. They go in at the
            // first descendant of the page now at this place, so that they do not land among that
            // page's controls.
            if (QXVM_LIST detached = QXWS_UtilDetachSubtree(painter, page)) {
                QXWS_UtilInsertSubtree(painter, detached, QXWS_UtilFirstDescendant(painter, first));
                QXVM_ListDestroy(detached);
            }
            // Done after each move, so the next row works with current page numbers.
            QXWS_RenumberTabPages(painter, tab);
            QXWS_UtilRestackWindow(painter, page);
            // The local list repeats the move to stay in step with the control list. Erasing
            // invalidates the iterator, so the page pointer was saved before.
            pages.erase(found);
            pages.insert(pages.begin() + long(placed), page);
        }
        // Counts only rows that named a page, so an unknown name leaves no gap.
        ++placed;
    }
    if (tab->PageOrderEntry && updateEntry) tab->PageOrderEntry->SetText(order);
}
