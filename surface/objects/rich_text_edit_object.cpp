/*
 * Keeps one rich text edit on the painter's surface in step with its properties. SetProperty sorts
 * a name into the attribute flags, the definition or its rich text record and writes the value
 * inside ChangeStyleProperty. ApplyStyle then compares the outcome with the copy from before the
 * change and makes the window anew if the style or the record differs. RichRecord gives null while
 * there is no definition, so its callers test it first. The DocumentName text keeps a single
 * owner: ReadDefinition takes a copy, a re-creation moves it to the new record and the destructor
 * frees it.
 */
#include "surface/objects/rich_text_edit_object.h"

#include "framework/module/com_helpers.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/type_codes.h"
#include "surface/new_control_defaults.h"
#include "surface/objects/control_style_steps.h"
#include "surface/surface_window.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

using Rich = RichTextDefinitionExtension;

// Both are bits of AttributeFlags, not window style bits; SetProperty sets and clears them through
// kFlagSettings.
constexpr DWORD QXWS_ATTR_INIT_HSCROLL = 0x2000, QXWS_ATTR_INIT_VSCROLL = 0x4000;

// Settings kept as flags only: they do not enter the design-time style.
struct FlagSetting {
    QXWS_PropertyAtom name;
    DWORD bit;
};
constexpr FlagSetting kFlagSettings[] = {
    {QXWS_PropertyAtom::Init_HScrollBar, QXWS_ATTR_INIT_HSCROLL},
    {QXWS_PropertyAtom::Init_VScrollBar, QXWS_ATTR_INIT_VSCROLL},
    {QXWS_PropertyAtom::Resizable, QXWS_ATTR_RESIZABLE},
};

struct FlagField {
    QXWS_PropertyAtom name;
    DWORD Rich::*field;
};
// SetProperty stores exactly 1 or 0 in these fields. A further on/off setting needs its row here
// and a field that SameRichTextSettings compares, otherwise ApplyStyle finds nothing changed and
// keeps the old window.
constexpr FlagField kFlagFields[] = {
    {QXWS_PropertyAtom::Init_Modified, &Rich::Modified},
    {QXWS_PropertyAtom::Init_PicturesAsFrame, &Rich::PicturesAsFrame},
    {QXWS_PropertyAtom::Init_ReturnsVisible, &Rich::ReturnsVisible},
    {QXWS_PropertyAtom::Init_SpacesVisible, &Rich::SpacesVisible},
    {QXWS_PropertyAtom::Init_TabsVisible, &Rich::TabsVisible},
    {QXWS_PropertyAtom::Init_InputFieldsVisible, &Rich::InputFieldsVisible},
    {QXWS_PropertyAtom::Init_InputFieldNamesVisible, &Rich::InputFieldNamesVisible},
    {QXWS_PropertyAtom::Init_RulerBar, &Rich::RulerBar},
    {QXWS_PropertyAtom::Init_TabBar, &Rich::TabBar},
    {QXWS_PropertyAtom::Init_ToolBar, &Rich::ToolBar},
    {QXWS_PropertyAtom::Init_HeaderFooter, &Rich::HeaderFooter},
    {QXWS_PropertyAtom::Init_PopMenu, &Rich::PopMenu},
    {QXWS_PropertyAtom::Init_DisplayOnly, &Rich::DisplayOnly},
};
struct NumberField {
    QXWS_PropertyAtom name;
    LONG Rich::*field;
    // True when the value is read as a SHORT and then widened with its sign; false reads a full
    // LONG, as the margins need.
    bool sixteenBits;
};
constexpr NumberField kNumberFields[] = {
    {QXWS_PropertyAtom::Init_UndoDepth, &Rich::UndoDepth, true},
    {QXWS_PropertyAtom::Init_LeftMargin, &Rich::LeftMargin, false},
    {QXWS_PropertyAtom::Init_TopMargin, &Rich::TopMargin, false},
    {QXWS_PropertyAtom::Init_RightMargin, &Rich::RightMargin, false},
    {QXWS_PropertyAtom::Init_BottomMargin, &Rich::BottomMargin, false},
};

// The starting settings are the Init_ properties; the class keeps each under the name without
// the prefix, so either name is the setting's.
bool IsSetting(NameAtom name, QXWS_PropertyAtom setting) {
    if (QXWS_IsProperty(name, setting)) return true;
    // The atom's text is read below, so a null name has to be answered here.
    if (name == nullptr) return false;
    const std::string full = QX_TextOf(QXWS_Atom(setting));
    constexpr size_t kPrefix = 5;  // "Init_"
    // Skips the five prefix characters and ignores case: for Init_TopMargin the remainder is
    // "TopMargin", so "topmargin" matches as well. The size test keeps the offset inside the text
    // and stops an empty remainder from matching.
    return full.size() > kPrefix && lstrcmpiA(QX_TextOf(name).c_str(), full.c_str() + kPrefix) == 0;
}

BOOL CALLBACK DisableChild(HWND child, LPARAM) {
    EnableWindow(child, FALSE);
    // TRUE carries the enumeration on to the next child.
    return TRUE;
}

}  // namespace

CQXWS_RichTextEditObject::CQXWS_RichTextEditObject(IQXWS_ServiceContainer* container) : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_STANDARD_VISUAL;
    TypeCode = QXVM_CLASS_RICHTEXTEDIT;
}

// Frees the name while the definition can still be reached, before the base destructor runs. A
// record that gave its name away in ApplyStyle holds null and leaves nothing to free here.
CQXWS_RichTextEditObject::~CQXWS_RichTextEditObject() {
    if (Rich* record = RichRecord()) FreeHeapText(&record->DocumentName);
}

Rich* CQXWS_RichTextEditObject::RichRecord() const {
    return Definition != nullptr ? static_cast<Rich*>(Definition->Extension1) : nullptr;
}

LRESULT CQXWS_RichTextEditObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Returning 0 without calling the base keeps the edit from acting on activation or focus while
    // it is being designed.
    if (message == WM_ACTIVATE || message == WM_SETFOCUS) return 0;
    return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
}

HRESULT CQXWS_RichTextEditObject::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::DescribeProperties(list, severalSelected);
    DescribeAccelerator(list, severalSelected);
    return result;
}

// The accelerator entry is added by DescribeProperties in this class, so its edits are applied
// here too, after the base has handled the entry. The result returned is the base's.
HRESULT CQXWS_RichTextEditObject::ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry,
                                                BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::ApplyProperty(list, entry, severalSelected);
    QXWS_ApplyAcceleratorProperty(FoundAcceleratorHolder(), this, entry);
    return result;
}

HRESULT CQXWS_RichTextEditObject::ReadDefinition(ControlDefinition* definition) {
    // Assigns the whole word, so flags left from an earlier definition are dropped before the base
    // reads the new one; Resizable is put back below from the window style.
    AttributeFlags = QXWS_ATTR_POINTER | QXWS_ATTR_ENABLED_SUPPORTED;
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    // A record also proves that Definition is set, which the style test below relies on. A name
    // already on this object's heap is left alone, so reading the same definition twice makes no
    // second copy.
    Rich* record = RichRecord();
    if (record == nullptr) return result;
    // The name the run-time filled in is the instance's: the object keeps a copy of its own.
    if (record->DocumentName != nullptr && qxvm::HeapOf(record->DocumentName) != Heap())
        record->DocumentName = HeapCopy(record->DocumentName);
    if (Definition->Style & WS_THICKFRAME) AttributeFlags |= QXWS_ATTR_RESIZABLE;
    return result;
}

HRESULT CQXWS_RichTextEditObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    CQXWS_ControlPainter* painter = Painter();
    if (painter == nullptr) return result;
    QXWS_ObjectInitBorder(painter, this);
    // The colour kept for input controls becomes the background. It is offered under the Init_
    // name first and under BackColor if that call fails; SetProperty treats both names as the same
    // setting.
    const LONG background = LONG(QXWS_KeptBackColor(painter, QXWS_ColorKind::Input));
    if (FAILED(SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::Init_BackColor), background)))
        SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::BackColor), background);
    return S_OK;
}

// Tests the names in order and returns at the first match; what is left goes to the control
// object. The names claimed here, BackColor among them, therefore do not reach the base.
HRESULT CQXWS_RichTextEditObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::Border)) {
        QXWS_ApplyBorderProperty(this, property, [](BOOL) {});
        return S_OK;
    }
    for (const FlagSetting& row : kFlagSettings) {
        if (!IsSetting(name, row.name)) continue;
        const bool on = GetPropertyBool(property) != FALSE;
        ChangeStyleProperty([&](ControlDefinition&) { AttributeFlags = on ? AttributeFlags | row.bit : AttributeFlags & ~row.bit; });
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::Accelerator)) {
        const SHORT key = GetPropertyShort(property);
        // The cast through LONG keeps the sign: a key of -1 is stored as 0xFFFFFFFF, not
        // 0x0000FFFF.
        ChangeStyleProperty([&](ControlDefinition& definition) { definition.Accelerator = DWORD(LONG(key)); });
        QXWS_RefreshAcceleratorProperty(FoundAcceleratorHolder(), this);
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::BorderStyle)) {
        // While Border is off the border kind stays 0.
        if ((AttributeFlags & QXWS_ATTR_BORDER) == 0) return S_OK;
        const DWORD kind = DWORD(GetPropertyShort(property));
        ChangeStyleProperty([&](ControlDefinition& definition) { definition.BorderStyle = kind; });
        MarkStyleBar(QXWS_STYLE_BAR_BORDER);
        return S_OK;
    }
    // WordWrap stays in the property collection, which saving reads; the control starts
    // wrapped either way.
    if (IsSetting(name, QXWS_PropertyAtom::Init_WordWrap)) return S_OK;

    // Shared path for the record's fields. Without a record the write is skipped and the property
    // is still accepted with S_OK.
    Rich* record = RichRecord();
    auto change = [&](auto write) {
        ChangeStyleProperty([&](ControlDefinition& definition) {
            if (record != nullptr) write(definition, *record);
        });
        return S_OK;
    };
    for (const FlagField& row : kFlagFields) {
        if (!IsSetting(name, row.name)) continue;
        const DWORD on = GetPropertyBool(property) != FALSE ? 1 : 0;
        return change([&](ControlDefinition&, Rich& rich) { rich.*row.field = on; });
    }
    for (const NumberField& row : kNumberFields) {
        if (!IsSetting(name, row.name)) continue;
        const LONG value = row.sixteenBits ? LONG(GetPropertyShort(property)) : GetPropertyLong(property);
        return change([&](ControlDefinition&, Rich& rich) { rich.*row.field = value; });
    }
    if (IsSetting(name, QXWS_PropertyAtom::Init_InputFieldBackColor)) {
        const DWORD colour = DWORD(GetPropertyLong(property));
        return change([&](ControlDefinition&, Rich& rich) { rich.InputFieldBackColor = colour; });
    }
    if (IsSetting(name, QXWS_PropertyAtom::Init_DocumentName)) {
        return change([&](ControlDefinition&, Rich& rich) {
            GetPropertyText(property, &rich.DocumentName);
            // An empty name is freed and set to null, so the record has one form for "no document"
            // and the comparison in ApplyStyle does not have to tell two apart.
            if (rich.DocumentName != nullptr && *rich.DocumentName == '\0') FreeHeapText(&rich.DocumentName);
        });
    }
    if (IsSetting(name, QXWS_PropertyAtom::Init_BackColor)) {
        const DWORD colour = DWORD(GetPropertyLong(property));
        // The colour is held in the definition and in the record, and both are written in one
        // change so that they agree. The colours of the style bar are marked once the values are
        // in place.
        change([&](ControlDefinition& definition, Rich& rich) {
            definition.BackColor = colour;
            rich.BackColor = colour;
        });
        MarkStyleBar(QXWS_STYLE_BAR_COLOURS);
        return S_OK;
    }
    return CQXWS_ControlObject::SetProperty(property, name);
}

// Works out the wanted window styles, puts a changed border on the present window, and goes on to
// a new window unless both styles and the record's settings equal the old ones. With no old record
// to compare, the window is made anew.
HRESULT CQXWS_RichTextEditObject::ApplyStyle(ControlDefinition* before) {
    Rich* record = RichRecord();
    if (Definition == nullptr || before == nullptr || record == nullptr) return S_OK;
    DWORD style = QXWS_BaseControlStyle(this) | ES_MULTILINE;
    style = QXVM_BorderStyle(style, Definition->BorderStyle);
    const DWORD exStyle = QXVM_BorderExStyle(0, Definition->BorderStyle);
    if (before->BorderStyle != Definition->BorderStyle) {
        if (Definition->Window != nullptr) QXVM_ApplyBorder(Definition->Window, Definition->BorderStyle);
        QXVM_UpdateControlColors(WindowContext(), Definition);
    }
    const auto* old = static_cast<const Rich*>(before->Extension1);
    if (style == Definition->Style && exStyle == Definition->ExStyle && old != nullptr &&
        qxvm::SameRichTextSettings(*old, *record))
        return S_OK;

    // The new record is a copy of the current one, which gives up its document name.
    auto moveRecord = [this](ControlDefinition& from, ControlDefinition& to) {
        if (from.Extension1 == nullptr) return;
        to.Extension1 = QXVM_HeapAlloc(Heap(), sizeof(Rich), 0);
        if (to.Extension1 == nullptr) return;
        std::memcpy(to.Extension1, from.Extension1, sizeof(Rich));
        // The byte copy duplicated the pointer, so both records name the same text at this point.
        // Clearing the old one leaves the new record as sole owner and prevents a second free. If
        // the allocation fails, the function has already returned and the old record keeps its
        // name.
        static_cast<Rich*>(from.Extension1)->DocumentName = nullptr;
    };
    HRESULT result = QXWS_RecreateControlWindow(this, before, style, exStyle, moveRecord, [style](HWND made, HWND) {
        // The flag belongs to each child window, so the children of every new window have to be
        // disabled again.
        EnumChildWindows(made, DisableChild, 0);
        QXWS_BringNewWindowToTop(made, style);
    });
    if (FAILED(result)) return result;
    if (CQXWS_ControlPainter* painter = Painter()) QXWS_InvalidateObject(painter, this, {.updateNow = true});
    return S_OK;
}
