/*
 * Adds the mask settings to the multi-line edit's design-time object. The mask, display and range
 * texts, the flags and the increment live in the definition's first extension; property changes
 * write there, and the entries that depend on them are refreshed afterwards. The range is stored
 * as one text with a tilde between its ends but edited as two added entries, Min and Max, which
 * are split and joined here. The texts are heap blocks the object owns: they are copied on
 * reading, handed over when the record moves and freed at the end.
 */
#include "surface/objects/edit_mask_object.h"

#include "framework/module/module_strings.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"
#include "surface/objects/control_style_steps.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

using Mask = EditMaskDefinitionExtension;

// The multi-line edit's entries a masked edit does not show.
constexpr QXWS_PropertyAtom kHiddenEntries[] = {
    QXWS_PropertyAtom::HScrollBar,  QXWS_PropertyAtom::VScrollBar,          QXWS_PropertyAtom::AutoHScroll,
    QXWS_PropertyAtom::AutoVScroll, QXWS_PropertyAtom::HideSelection,       QXWS_PropertyAtom::IgnoreDefaultButton,
    QXWS_PropertyAtom::RightToLeft, QXWS_PropertyAtom::Limit,               QXWS_PropertyAtom::TabStop,
};

// The mask choices by MaskDataType, from 1.
constexpr UINT kMaskChoices[] = {QXWS_IDS_STRING_MASKS, QXWS_IDS_NUMBER_MASKS, QXWS_IDS_DATE_MASKS,
                                 QXWS_IDS_TIME_MASKS,   QXWS_IDS_DATETIME_MASKS, QXWS_IDS_NUMBER_MASKS};

struct TextField {
    QXWS_PropertyAtom name;
    char* Mask::*field;
};
// This table drives more than property setting: reading, moving and destroying also loop over it.
// A text field left out would be neither copied, handed over nor freed.
constexpr TextField kTextFields[] = {
    {QXWS_PropertyAtom::Mask, &Mask::Mask},
    {QXWS_PropertyAtom::DisplayData, &Mask::DisplayData},
    {QXWS_PropertyAtom::MinMax, &Mask::MinMax},
};
struct FlagField {
    QXWS_PropertyAtom name;
    // Held as a DWORD of 0 or 1; SetProperty reduces other non-zero values to 1.
    DWORD Mask::*field;
};
constexpr FlagField kFlagFields[] = {
    {QXWS_PropertyAtom::AutoSkip, &Mask::AutoSkip},
    {QXWS_PropertyAtom::Spin, &Mask::Spin},
    {QXWS_PropertyAtom::UseCodeTable, &Mask::UseCodeTable},
};

// A missing entry, a failed read and a null text all give an empty string, so callers can join the
// results without tests. The received reference is adopted and thus released on return.
std::string TextOf(IQXWS_PropertyEntry* entry) {
    IQXVM_String* text = nullptr;
    if (entry == nullptr || FAILED(entry->GetText(&text)) || text == nullptr) return {};
    CQX_StringPtr held = CQX_StringPtr::Adopt(text);
    return QX_TextOf(held.Get());
}

}  // namespace

CQXWS_EditMaskObject::CQXWS_EditMaskObject(IQXWS_ServiceContainer* container)
    : CQXWS_MultiLineEditObject(container, QXVM_CLASS_EDITMASK) {}

// Runs ahead of the base destructors, while the definition can still be reached. ReadDefinition
// has put the texts on the object's heap, and MoveRecord clears the pointers of a record that was
// replaced, so no text is freed twice.
CQXWS_EditMaskObject::~CQXWS_EditMaskObject() {
    if (Mask* record = MaskRecord())
        for (const TextField& row : kTextFields) FreeHeapText(&(record->*row.field));
}

Mask* CQXWS_EditMaskObject::MaskRecord() const {
    return Definition != nullptr ? static_cast<Mask*>(Definition->Extension1) : nullptr;
}

HRESULT CQXWS_EditMaskObject::ReadDefinition(ControlDefinition* definition) {
    HRESULT result = CQXWS_MultiLineEditObject::ReadDefinition(definition);
    // The texts the run-time filled in are the instance's: the object keeps copies of its own.
    if (Mask* record = MaskRecord()) {
        for (const TextField& row : kTextFields) {
            char*& text = record->*row.field;
            // A text already on the object's heap is left alone, so reading again makes no second
            // copy.
            if (text != nullptr && qxvm::HeapOf(text) != Heap()) text = HeapCopy(text);
        }
    }
    return result;
}

// Splits the stored range at the tilde: "1~100" shows 1 and 100, and "~100" leaves Min empty.
// Without a tilde the whole text goes to Min and Max keeps what it showed. Nothing happens unless
// both entries exist.
void CQXWS_EditMaskObject::ShowMinMax() {
    const Mask* record = MaskRecord();
    if (!MaxEntry || !MinEntry || record == nullptr || record->MinMax == nullptr) return;
    const char* text = record->MinMax;
    const char* tilde = QX_MbsChr(text, '~');
    if (tilde == nullptr) {
        MinEntry->SetText(QX_MakeString(text).Get());
        return;
    }
    MinEntry->SetText(QX_MakeString(std::string(text, tilde)).Get());
    MaxEntry->SetText(QX_MakeString(tilde + 1).Get());
}

void CQXWS_EditMaskObject::ShowMaskChoices() {
    const Mask* record = MaskRecord();
    if (!MaskEntryEdit || record == nullptr) return;
    MaskEntryEdit->RemoveAll();
    const LONG type = record->MaskDataType;
    // Types count from 1 and the table from 0, so type 3 reads row 2. A type outside 1 to 6 leaves
    // the list empty, as it was cleared just before.
    if (type < 1 || type > LONG(std::size(kMaskChoices))) return;
    MaskEntryEdit->AddItem(QX_MakeString(QXWS_LoadModuleString(kMaskChoices[type - 1], 1024)).Get(), 0);
}

HRESULT CQXWS_EditMaskObject::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    HRESULT result = CQXWS_MultiLineEditObject::DescribeProperties(list, severalSelected);
    // The entries of the last call are dropped first, so an early return below cannot leave old
    // ones behind.
    MaskEntryEdit.Reset();
    MinEntry.Reset();
    MaxEntry.Reset();
    if (list == nullptr) return result;
    for (QXWS_PropertyAtom name : kHiddenEntries)
        if (auto entry = QXWS_FindEntry(list, QXWS_Atom(name))) entry->Show(FALSE);
    if (auto mask = QXWS_FindEntry(list, QXWS_Atom(QXWS_PropertyAtom::Mask))) {
        MaskEntryEdit = QueryAs<IQXWS_PropertyEntryEdit>(mask.Get());
        ShowMaskChoices();
    }
    // Min and Max edit a single object's range, so they are not added for several.
    if (severalSelected) return result;
    IQXWS_PropertyEntry* added = nullptr;
    if (FAILED(list->AddProperty(QX_MakeString("Min").Get(), QX_MakeString(QXWS_LoadModuleString(QXWS_IDS_MIN_DESCRIPTION, 1024)).Get(),
                                 &added)))
        return result;
    MinEntry.Attach(added);
    added = nullptr;
    // If this fails, Min stays without a Max; ShowMinMax and ApplyProperty test for both and then
    // do nothing.
    if (FAILED(list->AddProperty(QX_MakeString("Max").Get(), QX_MakeString(QXWS_LoadModuleString(QXWS_IDS_MAX_DESCRIPTION, 1024)).Get(),
                                 &added)))
        return result;
    MaxEntry.Attach(added);
    ShowMinMax();
    return result;
}

HRESULT CQXWS_EditMaskObject::ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry,
                                            BOOL severalSelected) {
    HRESULT result = CQXWS_MultiLineEditObject::ApplyProperty(list, entry, severalSelected);
    // Min and Max are recognised by pointer, as the very entries added in the last describe call.
    if (severalSelected || !MinEntry || !MaxEntry || (entry != MinEntry.Get() && entry != MaxEntry.Get())) return result;
    // Both ends are read again whichever one changed, because the property is one text: 1 and 100
    // become "1~100", and two empty entries become "~".
    const std::string minMax = TextOf(MinEntry.Get()) + "~" + TextOf(MaxEntry.Get());
    SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::MinMax), QX_MakeString(minMax).Get());
    return result;
}

HRESULT CQXWS_EditMaskObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    Mask* record = MaskRecord();
    // Wraps a write to the record in the change step. With no record the step still runs but
    // writes nothing.
    auto change = [&](auto write) {
        ChangeStyleProperty([&](ControlDefinition&) {
            if (record != nullptr) write(*record);
        });
        return S_OK;
    };
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::MaskDataType)) {
        const LONG type = LONG(GetPropertyEnum(property));
        change([&](Mask& mask) { mask.MaskDataType = type; });
        // Has to follow the write, since the choices are picked by the type now in the record.
        ShowMaskChoices();
        return S_OK;
    }
    for (const TextField& row : kTextFields) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        change([&](Mask& mask) { GetPropertyText(property, &(mask.*row.field)); });
        // Splits the new text into Min and Max again, so the entries match what was stored.
        if (row.name == QXWS_PropertyAtom::MinMax) ShowMinMax();
        return S_OK;
    }
    for (const FlagField& row : kFlagFields) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        const DWORD on = GetPropertyBool(property) != FALSE ? 1 : 0;
        return change([&](Mask& mask) { mask.*row.field = on; });
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::Increment)) {
        // The property is a double: its value text keeps fractions and large steps whole.
        char* text = nullptr;
        GetPropertyText(property, &text);
        // "0.25" gives 0.25; a missing text or one that does not start with a number gives 0. The
        // text is freed only after the conversion.
        const double increment = text != nullptr ? std::strtod(text, nullptr) : 0.0;
        FreeHeapText(&text);
        return change([&](Mask& mask) { mask.Increment = increment; });
    }
    return CQXWS_MultiLineEditObject::SetProperty(property, name);
}

void CQXWS_EditMaskObject::PlaceNewWindow(HWND made, HWND, DWORD style) const {
    for (auto [flag, bar] : {std::pair{DWORD(QXWS_ATTR_HSCROLL), SB_HORZ}, std::pair{DWORD(QXWS_ATTR_VSCROLL), SB_VERT}}) {
        if ((AttributeFlags & flag) == 0) continue;
        SetScrollPos(made, bar, 0, FALSE);
        // Windows hides a standard scroll bar whose range is empty, so 0 to 1 keeps it visible
        // though there is nothing to scroll.
        SetScrollRange(made, bar, 0, 1, FALSE);
    }
    QXWS_BringNewWindowToTop(made, style);
}

// The texts go with the record to the new window.
void CQXWS_EditMaskObject::MoveRecord(ControlDefinition& from, ControlDefinition& to) const {
    CQXWS_MultiLineEditObject::MoveRecord(from, to);
    auto* old = static_cast<Mask*>(from.Extension1);
    if (old == nullptr || to.Extension1 == nullptr) return;
    // Cleared only after the base has moved the record, so that each text has one owner. With no
    // new record to take them, the old one keeps its texts.
    for (const TextField& row : kTextFields) old->*row.field = nullptr;
}
