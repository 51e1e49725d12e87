/*
 * Keeps three things in step for an OLE control: the definition's OLE record, the live window and
 * the OLE object. Reading a definition takes over the record's texts, making the window fills the
 * OLE object and hands it the settings, and a style change hands them over again. The base class
 * does this shared work. One derived class lets the settings be edited, while the other forces
 * fixed ones and adds its own property entries and commands. The record's texts must be on the
 * object's heap before anything here frees them.
 */
#include "surface/objects/ole_control_objects.h"

#include "framework/module/com_helpers.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"
#include "surface/new_control_defaults.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/object_creators.h"
#include "surface/ole_control_commands.h"
#include "surface/source_lines.h"

#include <string>
#include <utility>

namespace {

// ApplyStyle puts these bits into each style it computes, so a border change cannot drop them.
constexpr DWORD kOleStyleBits = 0x0B;
constexpr DWORD kOleControlFlags = QXWS_ATTR_POINTER | QXWS_ATTR_ENABLED_SUPPORTED;                  // 0x220
constexpr DWORD kOleCustomControlFlags = QXWS_ATTR_POINTER | QXWS_ATTR_FONT | QXWS_ATTR_ENABLED_SUPPORTED;  // 0x260
constexpr DWORD kResizable = 0x1000;

// The OLE record's settings the OLE control's SetProperty stores, each an enumerated value.
struct SettingField {
    QXWS_PropertyAtom name;
    // A pointer to the member lets one loop in SetProperty store whichever setting was named.
    LONG OleDefinitionExtension1::*field;
};
constexpr SettingField kSettingFields[] = {
    {QXWS_PropertyAtom::Activation, &OleDefinitionExtension1::Activation},
    {QXWS_PropertyAtom::DisplayType, &OleDefinitionExtension1::DisplayType},
    {QXWS_PropertyAtom::ContentsAllowed, &OleDefinitionExtension1::ContentsAllowed},
    {QXWS_PropertyAtom::LinkUpdateOptions, &OleDefinitionExtension1::LinkUpdateOptions},
    {QXWS_PropertyAtom::SizeMode, &OleDefinitionExtension1::SizeMode},
};

// The initial settings of a placed OLE control.
struct InitialSetting {
    QXWS_PropertyAtom name;
    SHORT value;
};
// LinkUpdateOptions has no row, so placing a control does not set it from here.
constexpr InitialSetting kInitialSettings[] = {
    {QXWS_PropertyAtom::Activation, 1},
    {QXWS_PropertyAtom::DisplayType, 1},
    {QXWS_PropertyAtom::ContentsAllowed, 2},
    {QXWS_PropertyAtom::SizeMode, 0},
};

struct OwnEntry {
    const char* name;
    const char* description;
};
// DescribeProperties picks these rows by index, 0 and 1 for the commands and 2 for the name, so
// their order must stay.
constexpr OwnEntry kOwnEntries[] = {
    {"OLEControlProperties", "Group=General\tOrder=101\tStyle=Command\tLabel=OLE Control Properties"},
    {"OLEControlHelp", "Group=General\tOrder=102\tStyle=Command\tLabel=OLE Control Help"},
    {"OLEControlName", "Group=General\tOrder=100\tStyle=StaticText\tLabel=OLE Control Name\tUI=Simple\tSunken=true"},
};
constexpr size_t kControlNameLength = 59;

HRESULT AddEntry(IQXWS_PropertyList* list, const OwnEntry& entry, IQXWS_PropertyEntry** added) {
    return list->AddProperty(QX_MakeString(entry.name).Get(), QX_MakeString(entry.description).Get(), added);
}

}  // namespace

CQXWS_OleContainerObject::CQXWS_OleContainerObject(IQXWS_ServiceContainer* container) : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_OLE;
}

CQXWS_OleContainerObject::~CQXWS_OleContainerObject() {
    // The texts are freed here because the base destructor, which runs afterwards, may not leave
    // the definition reachable.
    if (OleDefinitionExtension1* record = OleRecord()) {
        FreeHeapText(&record->BinaryKey);
        FreeHeapText(&record->SecondText);
    }
}

// The result is null without a definition or without its first extension, so callers test it. The
// cast itself checks nothing.
OleDefinitionExtension1* CQXWS_OleContainerObject::OleRecord() const {
    return Definition != nullptr ? static_cast<OleDefinitionExtension1*>(Definition->Extension1) : nullptr;
}

QXVM_OleObject* CQXWS_OleContainerObject::OleObject() const {
    return Definition != nullptr ? QXVM_OleObjectOf(Definition) : nullptr;
}

void CQXWS_OleContainerObject::OwnRecordTexts() {
    OleDefinitionExtension1* record = OleRecord();
    if (record == nullptr) return;
    // A text already on this heap is kept, so a second call copies nothing. A text from another
    // heap is replaced by a copy, or by null when it is empty, and the original is left to its
    // owner.
    for (char** text : {&record->BinaryKey, &record->SecondText})
        if (*text != nullptr && qxvm::HeapOf(*text) != Heap()) *text = (*text)[0] != '\0' ? HeapCopy(*text) : nullptr;
}

HRESULT CQXWS_OleContainerObject::DuplicateDefinition(ControlDefinition** copy) {
    HRESULT result = CQXWS_ControlObject::DuplicateDefinition(copy);
    auto* record = SUCCEEDED(result) ? static_cast<OleDefinitionExtension1*>((*copy)->Extension1) : nullptr;
    if (record == nullptr) return result;
    // The copy gets texts of its own. If it shared them, FreeDefinition on the copy would free
    // texts this object still uses.
    for (char** text : {&record->BinaryKey, &record->SecondText})
        if (*text != nullptr) *text = HeapCopy(*text);
    return result;
}

HRESULT CQXWS_OleContainerObject::FreeDefinition(ControlDefinition* copy) {
    if (auto* record = copy != nullptr ? static_cast<OleDefinitionExtension1*>(copy->Extension1) : nullptr) {
        // The texts go first, while the record that points to them still exists.
        FreeHeapText(&record->BinaryKey);
        FreeHeapText(&record->SecondText);
    }
    return CQXWS_ControlObject::FreeDefinition(copy);
}

HRESULT CQXWS_OleContainerObject::CreateControlWindow(HWND parent) {
    HRESULT result = CQXWS_ControlObject::CreateControlWindow(parent);
    CQXWS_ControlPainter* painter = Painter();
    // The OLE object is looked up only after the base call. When there is none, the window stands
    // without contents and the base result is returned.
    QXVM_OleObject* object = OleObject();
    if (FAILED(result) || object == nullptr || painter == nullptr) return result;
    // A pending storage takes precedence over the stored data and serves one control only: it is
    // freed and cleared after loading, so the next window made does not load it again.
    if (painter->PendingOleStorage != nullptr) {
        QXVM_OleLoadStorage(object, painter->PendingOleStorage, ClassId);
        QXVM_OleFreeStorage(painter->PendingOleStorage);
        painter->PendingOleStorage = nullptr;
    } else {
        LoadStoredData();
    }
    // Null means there is no earlier definition to compare with, so just the current settings are
    // handed over.
    HandSettingsToObject(nullptr);
    return result;
}

// The painter and the OLE object are used here without a test, since CreateControlWindow has
// already checked both. With no key, no painted object or no library name, nothing is loaded.
void CQXWS_OleContainerObject::LoadStoredData() {
    const OleDefinitionExtension1* record = OleRecord();
    CQXWS_ControlPainter* painter = Painter();
    if (record == nullptr || record->BinaryKey == nullptr || painter->PaintedObject == nullptr) return;
    const char* library = painter->PaintedObject->Main().GroupText;
    if (library == nullptr) return;
    std::string entry = record->BinaryKey;
    const size_t period = entry.rfind('.');
    // Only the part from the last period on is dropped: "a.b.7" becomes "a.b" before the extension
    // is added, and a key without a period is used whole.
    if (period != std::string::npos) entry.resize(period);
    entry += QXWS_LoadTemplate(QXWS_IDS_BINARY_EXTENSION);
    QXVM_OleLoadLibraryRecord(OleObject(), Heap(), library, entry.c_str(), record->BinaryIndex);
}

void CQXWS_OleContainerObject::HandSettingsToObject(const ControlDefinition* before) {
    QXVM_OleObject* object = OleObject();
    const OleDefinitionExtension1* record = OleRecord();
    if (object == nullptr || record == nullptr) return;
    const auto* former = before != nullptr ? static_cast<const OleDefinitionExtension1*>(before->Extension1) : nullptr;
    // This call is made only when Field48 goes from nonzero to zero, and it gets the former value:
    // 5 before and 0 now passes 5, while 5 before and 3 now passes nothing.
    if (former != nullptr && record->Field48 == 0 && former->Field48 != 0) QXVM_OleOp3585(object, former->Field48);
    // These three settings are handed over on each call, changed or not. Activation and
    // LinkUpdateOptions stay in the record alone.
    QXVM_OleOp3573(object, DWORD(record->ContentsAllowed));
    QXVM_OleOp3574(object, DWORD(record->DisplayType));
    QXVM_OleOp3931(object, DWORD(record->SizeMode));
}

HRESULT CQXWS_OleContainerObject::ApplyStyle(ControlDefinition* before) {
    if (Definition == nullptr || before == nullptr) return S_OK;
    const DWORD style = QXVM_BorderStyle(QXWS_BaseControlStyle(this) | kOleStyleBits, Definition->BorderStyle);
    const DWORD exStyle = QXVM_BorderExStyle(0, Definition->BorderStyle);
    QXWS_RefreshBorderAndColors(this, before);
    // The window is touched only when a style bit really changed, which spares a frame redraw for
    // properties that leave the style alone.
    if (style != Definition->Style || exStyle != Definition->ExStyle) {
        Definition->Style = style;
        Definition->ExStyle = exStyle;
        if (HWND window = Definition->Window) {
            SetWindowLongA(window, GWL_STYLE, LONG(style));
            // Windows keeps using the old frame after a style change until SWP_FRAMECHANGED makes
            // it work out the non-client area again. The other flags keep size, place and order as
            // they are.
            SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            if (Painter() != nullptr && Painter()->SurfaceWindow != nullptr) UpdateWindow(Painter()->SurfaceWindow);
        }
    }
    // This stays outside the style test, because a setting such as SizeMode can change while the
    // style bits stay equal.
    HandSettingsToObject(before);
    return S_OK;
}

HRESULT CQXWS_OleContainerObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::Border)) {
        QXWS_ApplyBorderProperty(this, property, [](BOOL) {});
        return S_OK;
    }
    // Without the border attribute the value is dropped, yet the caller is told of success.
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::BorderStyle) && (AttributeFlags & QXWS_ATTR_BORDER) == 0) return S_OK;
    OleDefinitionExtension1* record = OleRecord();
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::BinaryKey)) {
        if (record == nullptr) return S_OK;
        FreeHeapText(&record->BinaryKey);
        GetPropertyText(property, &record->BinaryKey);
        // An empty key is stored as null, the value LoadStoredData takes to mean that there is no
        // stored data.
        if (record->BinaryKey != nullptr && record->BinaryKey[0] == '\0') FreeHeapText(&record->BinaryKey);
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::BinaryIndex)) {
        if (record != nullptr) record->BinaryIndex = LONG(GetPropertyShort(property));
        return S_OK;
    }
    return CQXWS_ControlObject::SetProperty(property, name);
}

CQXWS_OleControlObject::CQXWS_OleControlObject(IQXWS_ServiceContainer* container) : CQXWS_OleContainerObject(container) {
    TypeCode = QXVM_CLASS_OLECONTROL;
}

HRESULT CQXWS_OleControlObject::ReadDefinition(ControlDefinition* definition) {
    BindingFlags |= QXWS_BIND_HAS_OLE_CONTENTS;
    // The assignment replaces all earlier flags, so it has to come before the steps that add bits,
    // such as the resizable bit below.
    AttributeFlags = kOleControlFlags;
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    OwnRecordTexts();
    if (Definition != nullptr && (Definition->Style & WS_THICKFRAME)) AttributeFlags |= kResizable;
    return result;
}

HRESULT CQXWS_OleControlObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    CQXWS_ControlPainter* painter = Painter();
    if (painter == nullptr || Definition == nullptr) return result;
    // The storage stays pending after this call. CreateControlWindow is what loads, frees and
    // clears it.
    if (painter->PendingOleStorage != nullptr)
        QXVM_OleOp3920(painter->PendingOleStorage, static_cast<OleDefinitionExtension2*>(Definition->Extension2));
    QXWS_ObjectInitBorder(painter, this);
    SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::BackColor), LONG(QXWS_KeptBackColor(painter, QXWS_ColorKind::Input)));
    SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::FocusRectangle), FALSE);
    for (const InitialSetting& setting : kInitialSettings) SetEnumProperty(QXWS_Atom(setting.name), setting.value);
    return result;
}

HRESULT CQXWS_OleControlObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    OleDefinitionExtension1* record = OleRecord();
    for (const SettingField& row : kSettingFields) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        // The value is cut to 16 bits and keeps its sign, so 0xFFFF is stored as -1.
        const LONG value = LONG(SHORT(GetPropertyEnum(property)));
        // The record is written inside the callback, so that ChangeStyleProperty wraps the change.
        // Without a record the callback stores nothing.
        return ChangeStyleProperty([&](ControlDefinition&) {
            if (record != nullptr) record->*row.field = value;
        });
    }
    return CQXWS_OleContainerObject::SetProperty(property, name);
}

CQXWS_OleCustomControlObject::CQXWS_OleCustomControlObject(IQXWS_ServiceContainer* container)
    : CQXWS_OleContainerObject(container) {
    TypeCode = QXVM_CLASS_OLECUSTOMCONTROL;
}

HRESULT CQXWS_OleCustomControlObject::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::DescribeProperties(list, severalSelected);
    if (severalSelected || list == nullptr) return result;
    // Both held entries are cleared before they are filled again, so that after a failed AddEntry
    // no entry from an earlier list can still match in EditProperty.
    propertiesEntry_ = {};
    helpEntry_ = {};
    if (FAILED(AddEntry(list, kOwnEntries[0], propertiesEntry_.Receive())) ||
        FAILED(AddEntry(list, kOwnEntries[1], helpEntry_.Receive())))
        return result;
    CQX_IfacePtr<IQXWS_PropertyEntry> nameEntry;
    if (SUCCEEDED(AddEntry(list, kOwnEntries[2], nameEntry.Receive()))) {
        // The buffer is one byte longer than the length passed on and starts as zeros, so a name
        // of the full 59 characters still ends in a zero.
        char name[kControlNameLength + 1] = {};
        QXVM_OleOp3921(OleObject(), name, int(kControlNameLength));
        nameEntry->SetText(QX_MakeString(name).Get());
    }
    for (QXWS_PropertyAtom fixed : {QXWS_PropertyAtom::Default, QXWS_PropertyAtom::Cancel})
        if (CQX_IfacePtr<IQXWS_PropertyEntry> entry = QXWS_FindEntry(list, QXWS_Atom(fixed)); entry.Get() != nullptr)
            entry->Enable(FALSE);
    return result;
}

template <typename Command>
HRESULT CQXWS_OleCustomControlObject::AsCurrentObject(Command command) {
    CQXWS_ControlPainter* painter = Painter();
    if (painter == nullptr) return E_FAIL;
    // QXWS_UtilOleOpen receives only the painter, so the current control has to be this one while
    // it runs. The previous control is put back even when the command reports failure.
    CQXWS_Object* previous = std::exchange(painter->CurrentControl, this);
    HRESULT result = command(painter);
    painter->CurrentControl = previous;
    return result;
}

HRESULT CQXWS_OleCustomControlObject::EditProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected,
                                                   LONG kind, PropertyEditRequest* request) {
    HRESULT result = CQXWS_ControlObject::EditProperty(list, entry, severalSelected, kind, request);
    // The null test matters for the comparisons below: a null entry would equal a held entry that
    // was cleared and would start its command.
    if (severalSelected || entry == nullptr) return result;
    if (entry == propertiesEntry_.Get())
        return AsCurrentObject([](CQXWS_ControlPainter* painter) {
            QXWS_UtilOleOpen(painter);
            return S_OK;
        });
    // Entries are matched by pointer, not by name. Without an OLE object the help command does
    // nothing and the base result stands.
    if (entry == helpEntry_.Get() && OleObject() != nullptr)
        return AsCurrentObject([this](CQXWS_ControlPainter*) { return QXVM_OleOp3922(OleObject(), GetFocus()); });
    return result;
}

HRESULT CQXWS_OleCustomControlObject::ReadDefinition(ControlDefinition* definition) {
    BindingFlags |= QXWS_BIND_HAS_OLE_CONTENTS;
    AttributeFlags = kOleCustomControlFlags;
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    OwnRecordTexts();
    OleDefinitionExtension1* record = OleRecord();
    if (record == nullptr) return result;
    // The fixed settings overwrite whatever the definition held, on each read: a stored
    // DisplayType of 0 becomes 1. This is why PushInitialValues below sets none of them.
    record->Activation = 1;
    record->DisplayType = 1;
    record->ContentsAllowed = 2;
    record->LinkUpdateOptions = 0;
    // At most one of the two bits is added, since the record holds a single alignment. Any other
    // value adds neither.
    if (record->Alignment == QXWS_ALIGNMENT_CENTER) AttributeFlags |= QXWS_ATTR_ALIGN_CENTER;
    if (record->Alignment == QXWS_ALIGNMENT_RIGHT) AttributeFlags |= QXWS_ATTR_ALIGN_RIGHT;
    return result;
}

HRESULT CQXWS_OleCustomControlObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    CQXWS_ControlPainter* painter = Painter();
    if (painter == nullptr) return result;
    QXWS_ObjectInitFonts(painter, this, Definition, FALSE);
    QXWS_ObjectInitBorder(painter, this);
    SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::BackColor), LONG(QXWS_KeptBackColor(painter, QXWS_ColorKind::Input)));
    // Unlike the embedded object's control, this one also takes fonts and a text color, in line
    // with the font attribute among its flags.
    SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::TextColor), LONG(QXWS_KeptTextColor(painter, QXWS_ColorKind::Input)));
    SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::FocusRectangle), FALSE);
    return result;
}

