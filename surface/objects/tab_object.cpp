#include "surface/objects/tab_object.h"

#include "framework/controls/controls_painter.h"
#include "framework/controls/tab_pages.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/tab_control.h"
#include "surface/control_records.h"
#include "surface/objects/control_style_steps.h"
#include "surface/surface_window.h"

namespace {

using Atom = QXWS_PropertyAtom;

// The AttributeFlags a tab starts reading its definition with: pointer, font and Enabled; the
// tab has no text of its own.
constexpr DWORD kTabClassFlags = QXWS_ATTR_POINTER | QXWS_ATTR_FONT | QXWS_ATTR_ENABLED_SUPPORTED;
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
constexpr TabBitProperty kTabBits[] = {
    {Atom::FixedWidth, BitWord::Style, TCS_FIXEDWIDTH, false},
    {Atom::Multiline, BitWord::Style, TCS_MULTILINE, false},
    {Atom::RaggedRight, BitWord::Style, TCS_RAGGEDRIGHT, false},
    {Atom::FocusOnButtonDown, BitWord::Style, TCS_FOCUSONBUTTONDOWN, false},
    {Atom::Hintlets, BitWord::Style, QXWS_TAB_STYLE_HINTLETS, false},
    {Atom::ShowText, BitWord::TabFlags, QXWS_TABF_NO_TEXT, true},
    {Atom::ShowPicture, BitWord::TabFlags, QXWS_TABF_NO_PICTURE, true},
    {Atom::BoldSelectedText, BitWord::TabFlags, QXWS_TABF_BOLD_SELECTED, false},
    {Atom::PerpendicularText, BitWord::TabFlags, QXWS_TABF_PERPENDICULAR, false},
    {Atom::PictureOnRight, BitWord::TabFlags, QXWS_TABF_PICTURE_ON_RIGHT, false},
};

// The tab flags of each TabPosition value; values beyond the table set none.
constexpr DWORD kTabPositionBits[] = {
    0,
    QXWS_TABF_POSITION_1,
    QXWS_TABF_POSITION_2,
    QXWS_TABF_POSITION_3,
    QXWS_TABF_POSITION_4,
    QXWS_TABF_POSITION_5,
    QXWS_TABF_POSITION_BOTH | QXWS_TABF_POSITION_4,
    QXWS_TABF_POSITION_BOTH | QXWS_TABF_POSITION_5,
};

constexpr WORD kAlignLeft = 0;

void SetBit(DWORD& word, DWORD bit, bool on) { word = on ? word | bit : word & ~bit; }

}  // namespace

CQXWS_TabObject::CQXWS_TabObject(IQXWS_ServiceContainer* container) : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_TAB;
    TypeCode = QXVM_CLASS_TAB;
}

TabDefinitionExtension* CQXWS_TabObject::TabRecord() const {
    return Definition != nullptr ? static_cast<TabDefinitionExtension*>(Definition->Extension1) : nullptr;
}

HRESULT CQXWS_TabObject::CreateControlWindow(HWND parent) {
    HRESULT result = CQXWS_ControlObject::CreateControlWindow(parent);
    if (SUCCEEDED(result) && Definition != nullptr && Definition->Window != nullptr)
        PostMessageA(Definition->Window, WM_USER, 0, 0);
    return result;
}

LRESULT CQXWS_TabObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter();
    HWND window = Definition != nullptr ? Definition->Window : nullptr;
    if (message == WM_LBUTTONDOWN && window != nullptr && painter != nullptr && painter->TabOrderMode == 0) {
        // A click on a tab shows its page (SelectedTab stays); one on the strip's scroll arrows
        // leaves the surface's mouse idle.
        TCHITTESTINFO hit{{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, 0};
        const int item = int(SendMessageA(window, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if ((hit.flags & (QXTCHT_SCROLLBACK | QXTCHT_SCROLLON)) != 0) painter->MouseMode = QXWS_MOUSE_IDLE;
        else if ((hit.flags & TCHT_ONITEM) != 0 && item >= 0) QXWS_SelectTabPage(painter, window, item);
    }
    if (message == WM_USER && Definition != nullptr && Definition->Window != nullptr && Painter() != nullptr) {
        QXWS_UtilLayoutTabPages(Painter(), this, Definition);
        const TabDefinitionExtension* record = TabRecord();
        QXWS_SelectTabPage(Painter(), Definition->Window, record != nullptr ? record->SelectedTab - 1 : 0);
    }
    return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
}

HRESULT CQXWS_TabObject::ReadDefinition(ControlDefinition* definition) {
    AttributeFlags = kTabClassFlags;
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    if (Definition == nullptr || (Definition->Style & TCS_FORCELABELLEFT) != 0) return result;
    const TabDefinitionExtension* record = TabRecord();
    const bool right = record != nullptr && (record->TabFlags & QXWS_TABF_ALIGN_RIGHT) != 0;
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
        ChangeStyleProperty([&](ControlDefinition&) { record->SelectedTab = selected; });
        return S_OK;
    }
    return CQXWS_ControlObject::SetProperty(property, name);
}

HRESULT CQXWS_TabObject::ApplyTabPosition(WORD position) {
    TabDefinitionExtension* record = TabRecord();
    ChangeStyleProperty([&](ControlDefinition&) {
        record->TabFlags &= ~QXWS_TABF_POSITION_BITS;
        if (position < std::size(kTabPositionBits)) record->TabFlags |= kTabPositionBits[position];
    });
    return S_OK;
}

HRESULT CQXWS_TabObject::ApplyAlignment(WORD alignment) {
    TabDefinitionExtension* record = TabRecord();
    ChangeStyleProperty([&](ControlDefinition& definition) {
        definition.Style &= ~DWORD(TCS_FORCELABELLEFT);
        record->TabFlags &= ~DWORD(QXWS_TABF_ALIGN_RIGHT);
        AttributeFlags &= ~DWORD(QXWS_ATTR_ALIGN_RIGHT | QXWS_ATTR_ALIGN_CENTER);
        if (alignment == kAlignLeft) {
            definition.Style |= TCS_FORCELABELLEFT;
        } else if (alignment == WORD(QXWS_ALIGNMENT_CENTER)) {
            AttributeFlags |= QXWS_ATTR_ALIGN_CENTER;
        } else if (alignment == WORD(QXWS_ALIGNMENT_RIGHT)) {
            AttributeFlags |= QXWS_ATTR_ALIGN_RIGHT;
            record->TabFlags |= QXWS_TABF_ALIGN_RIGHT;
        }
    });
    return S_OK;
}

HRESULT CQXWS_TabObject::ApplyStyle(ControlDefinition* before) {
    if (Definition == nullptr) return S_OK;
    HWND window = Definition->Window;
    if (before != nullptr) {
        if (before->TextColor != Definition->TextColor || before->BackColor != Definition->BackColor)
            QXVM_UpdateControlColors(WindowContext(), Definition);
        const TabDefinitionExtension* record = TabRecord();
        if (window != nullptr)
            SendMessageA(window, QXTCM_SETSTYLES, 0, LPARAM(LOWORD(Definition->Style) | (record != nullptr ? record->TabFlags : 0)));
    }
    if (window != nullptr && Painter() != nullptr) {
        QXWS_UtilUpdateTabPages(Painter(), this);
        QXWS_UtilLayoutTabPages(Painter(), this, Definition);
    }
    return S_OK;
}

HWND QXWS_SelectTabPage(CQXWS_ControlPainter* painter, HWND tabWindow, int pageIndex) {
    CQXWS_Object* tab = nullptr;
    ControlDefinition* definition = nullptr;
    QXWS_FindControlByWindow(painter, tabWindow, nullptr, &tab, &definition);
    const int count = int(SendMessageA(tabWindow, TCM_GETITEMCOUNT, 0, 0));
    if (count <= 0) return tabWindow;
    if (pageIndex < 0 || pageIndex >= count) pageIndex = 0;

    QXTABITEM item{};
    item.item.mask = QXTCIF_PAGE;
    SendMessageA(tabWindow, TCM_GETITEMA, WPARAM(pageIndex), reinterpret_cast<LPARAM>(&item));
    if (item.Page == 0) return tabWindow;

    if (tab != nullptr && definition != nullptr) QXWS_UtilLayoutTabPages(painter, tab, definition);
    SendMessageA(tabWindow, TCM_SETCURSEL, WPARAM(pageIndex), 0);

    HWND shown = nullptr;
    int position = 0;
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
