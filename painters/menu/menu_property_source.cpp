/*
 * Translates between one menu item and the entries of a property list. DescribeItem remembers the
 * item, connects to the requester's list and fills the entries. Edits then arrive in
 * ApplyProperty, which picks the action by the entry's name and writes to the item, while changes
 * of the item arrive in OnNotify, which refreshes the entries. Both directions work on the
 * borrowed item_ and do nothing while it is null. The item's Text holds the label, a tab and the
 * shortcut's text, so an edit of either half rebuilds the whole Text.
 */
#include "painters/menu/menu_property_source.h"

#include "framework/module/module_strings.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "painters/menu/menu_model.h"
#include "resources/string_ids.h"

#include <cstring>

namespace {

constexpr int kDescriptionSize = 1024;

// The modifier flags of the Shortcut word, in the order their texts precede the key.
struct ShortcutModifier {
    USHORT bit;
    const char* text;
};
constexpr ShortcutModifier kModifiers[] = {
    {QXWS_SHORTCUT_CTRL, "Ctrl+"},
    {QXWS_SHORTCUT_ALT, "Alt+"},
    {QXWS_SHORTCUT_SHIFT, "Shift+"},
};

constexpr BYTE kKeyDelete = 46;
constexpr BYTE kKeyInsert = 45;
constexpr BYTE kKeyF1 = 112;
constexpr BYTE kKeyF12 = 123;

// The text of a shortcut key: F1-F12, Del, Ins, a letter or digit; empty for other keys.
std::string KeyText(BYTE key) {
    // Key 116, for example, gives 116 - 112 + 1 = 5, so F5.
    if (key >= kKeyF1 && key <= kKeyF12) return std::string("F").append(std::to_string(key - kKeyF1 + 1));
    if (key == kKeyDelete) return "Del";
    if (key == kKeyInsert) return "Ins";
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
    return {};
}

// A null entry or a failed call reads as an empty name, which matches none of the names
// ApplyProperty knows. The adopted string is released on return, after its text has been copied.
std::string EntryName(IQXWS_PropertyEntry* entry) {
    IQXVM_String* name = nullptr;
    if (entry == nullptr || FAILED(entry->GetName(&name))) return {};
    auto held = QX_Adopt(name);
    return QX_TextOf(name);
}

std::string EntryText(IQXWS_PropertyEntry* entry) {
    IQXVM_String* text = nullptr;
    if (entry == nullptr || FAILED(entry->GetText(&text))) return {};
    auto held = QX_Adopt(text);
    return QX_TextOf(text);
}

// A flag that cannot be read counts as not set, so ApplyProperty then clears the modifier.
BOOL EntryFlag(IQXWS_PropertyEntry* entry) {
    BOOL flag = FALSE;
    if (entry == nullptr || FAILED(entry->GetBool(&flag))) return FALSE;
    return flag != FALSE;
}

void SetEntryText(IQXWS_PropertyEntry* entry, const std::string& text) {
    if (entry != nullptr) entry->SetText(QX_MakeString(text).Get());
}

void SetEntryEditable(IQXWS_PropertyEntry* entry, BOOL editable) {
    if (entry != nullptr) entry->SetEditable(editable);
}

std::string LabelOf(CQXWS_MenuItem* item) {
    CQX_StringPtr label;
    return SUCCEEDED(item->GetTextLabel(label)) ? QX_TextOf(label.Get()) : std::string();
}

// Zero stands for no shortcut and is also the answer when the property cannot be read.
SHORT ShortcutOf(CQXWS_MenuItem* item) {
    SHORT value = 0;
    if (FAILED(item->GetShortProperty(QXWS_Atom(QXWS_PropertyAtom::Shortcut), &value))) value = 0;
    return value;
}

}  // namespace

CQXWS_MenuPropertySource::CQXWS_MenuPropertySource(IQXWS_NotifyBus* bus, IQXWS_UndoManager* undoManager)
    : CQXWS_PropertySource(bus, undoManager) {}

CQXWS_MenuPropertySource::~CQXWS_MenuPropertySource() = default;

// Receivers answer through the address passed in LPARAM; the result stays 0 when there is no bus
// or nobody writes to it.
LRESULT CQXWS_MenuPropertySource::Broadcast(IQXWS_NotifySink* sender, UINT message, WPARAM wParam) {
    LRESULT answer = 0;
    if (bus_) bus_->Broadcast(sender, message, wParam, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

HRESULT CQXWS_MenuPropertySource::AddProperty(const char* name, UINT descriptionId,
                                              CQX_IfacePtr<IQXWS_PropertyEntry>& holder) {
    // Emptied before anything can fail, so that a failure never leaves the entry of an earlier
    // description in the holder.
    holder = CQX_IfacePtr<IQXWS_PropertyEntry>();
    IQXWS_PropertyList* list = ConnectedList();
    if (list == nullptr) return E_FAIL;
    CQX_StringPtr nameText = QX_MakeString(name);
    CQX_StringPtr description = QX_MakeString(QXWS_LoadModuleString(descriptionId, kDescriptionSize));
    IQXWS_PropertyEntry* entry = nullptr;
    HRESULT result = list->AddProperty(nameText.Get(), description.Get(), &entry);
    // The list may succeed without giving an entry, which is why callers test the holder as well
    // as the result.
    if (SUCCEEDED(result) && entry != nullptr) holder = QX_Adopt(entry);
    return result;
}

void CQXWS_MenuPropertySource::DescribeItem(CQXWS_MenuItem* item, PropertyRequest* request) {
    if (item == nullptr || request == nullptr) return;
    // Must be set before the entries are filled, because ShowNameEntries works on item_ and not on
    // a parameter.
    item_ = item;
    Connect(request);
    BOOL withChildren = item->ChildCount != 0;

    // Loaded serves as the name lock: while it is zero, the name follows the label (see
    // OnItemChanged).
    if (SUCCEEDED(AddProperty("lockname", QXWS_IDS_MENU_LOCK_NAME_ENTRY, lockName_)) && lockName_)
        lockName_->SetBool(item->Loaded != 0);
    if (SUCCEEDED(AddProperty("name", QXWS_IDS_NAME_ENTRY, name_))) ShowNameEntries(item->Inherited != 0);
    if (SUCCEEDED(AddProperty("textlabel", QXWS_IDS_MENU_TEXT_LABEL_ENTRY, textLabel_)))
        SetEntryText(textLabel_.Get(), LabelOf(item));

    struct ShortcutEntry {
        const char* name;
        UINT descriptionId;
        CQX_IfacePtr<IQXWS_PropertyEntry>& holder;
    };
    // The holders are references to the members, so the loop below fills the source's own entries.
    ShortcutEntry shortcutEntries[] = {
        {"shortcutkey", QXWS_IDS_MENU_SHORTCUT_KEY_ENTRY, shortcutKey_},
        {"shortcutalt", QXWS_IDS_MENU_SHORTCUT_ALT_ENTRY, shortcutAlt_},
        {"shortcutctrl", QXWS_IDS_MENU_SHORTCUT_CTRL_ENTRY, shortcutCtrl_},
        {"shortcutshift", QXWS_IDS_MENU_SHORTCUT_SHIFT_ENTRY, shortcutShift_},
    };
    // An item with children still shows its shortcut values, but they cannot be edited.
    for (ShortcutEntry& shortcut : shortcutEntries)
        if (SUCCEEDED(AddProperty(shortcut.name, shortcut.descriptionId, shortcut.holder)) && shortcut.holder && withChildren)
            shortcut.holder->SetEditable(FALSE);
    ShowShortcut(ShortcutOf(item), FALSE);

    // An inherited item's object type is neither filled in nor editable.
    if (SUCCEEDED(AddProperty("objecttype", QXWS_IDS_MENU_OBJECT_TYPE_ENTRY, objectType_)) && objectType_) {
        if (item->Inherited == 0)
            SetEntryText(objectType_.Get(), item->ObjectType);
        else
            objectType_->SetEditable(FALSE);
    }

    // Comes last because hiding walks the entries already in the list; one added later would stay
    // visible.
    CQXWS_MenuModel* model = item->Model();
    if (model != nullptr && model->RootItem.get() == item) HideRootProperties();
}

// Splits the word over four entries: 0x0341 gives key 65 with Ctrl and Alt set and Shift clear.
// The parameter withValue selects how the flags are put: as the masked bits through SetLong, here
// 512 for Alt and 256 for Ctrl, or as plain TRUE and FALSE through SetBool. Entries that were not
// added are skipped.
void CQXWS_MenuPropertySource::ShowShortcut(SHORT value, BOOL withValue) {
    USHORT bits = USHORT(value);
    if (shortcutKey_) shortcutKey_->SetLong(bits & QXWS_SHORTCUT_KEY_MASK);
    struct FlagEntry {
        IQXWS_PropertyEntry* entry;
        USHORT bit;
    };
    const FlagEntry flags[] = {
        {shortcutAlt_.Get(), QXWS_SHORTCUT_ALT},
        {shortcutCtrl_.Get(), QXWS_SHORTCUT_CTRL},
        {shortcutShift_.Get(), QXWS_SHORTCUT_SHIFT},
    };
    for (const FlagEntry& flag : flags) {
        if (flag.entry == nullptr) continue;
        if (withValue)
            flag.entry->SetLong(bits & flag.bit);
        else
            flag.entry->SetBool((bits & flag.bit) != 0);
    }
}

void CQXWS_MenuPropertySource::HideRootProperties() {
    IQXWS_PropertyList* list = ConnectedList();
    if (list == nullptr) return;
    IEnumUnknown* enumerator = nullptr;
    if (SUCCEEDED(list->EnumEntries(&enumerator)) && enumerator != nullptr) {
        auto heldEnumerator = QX_Adopt(enumerator);
        IUnknown* next = nullptr;
        while (enumerator->Next(1, &next, nullptr) == S_OK && next != nullptr) {
            auto held = QX_Adopt(next);
            // The enumerator hands out plain IUnknown pointers; whatever does not answer as a
            // property entry is passed over.
            auto entry = QueryAs<IQXWS_PropertyEntry>(next);
            if (entry && EntryName(entry.Get()) != "name") entry->Show(FALSE);
            // Cleared so that a call which writes nothing cannot leave the released pointer to be
            // adopted a second time.
            next = nullptr;
        }
    }
    list->ShowGroup(QX_MakeString("Toolbar").Get(), FALSE);
}

void CQXWS_MenuPropertySource::ShowNameEntries(BOOL inherited) {
    if (item_ == nullptr) return;
    if (inherited) {
        CQXWS_MenuModel* model = item_->Model();
        ClassTableRecord* table = model != nullptr ? model->ClassTable : nullptr;
        // An inherited item shows where it comes from: the ancestor menu's class name, "::" and
        // the item's class name. Without a class table the first part is empty and the item's own
        // name stands in for the second, so m_file shows as "::m_file".
        const char* ancestor = table != nullptr ? QXVM_GetClassName(table, QXVM_GetAncestorClass(table, model->MenuClassId)) : nullptr;
        const char* itemClass = table != nullptr ? QXVM_GetClassName(table, item_->ClassId) : nullptr;
        SetEntryText(name_.Get(), std::string(ancestor != nullptr ? ancestor : "")
                                      .append("::")
                                      .append(itemClass != nullptr ? itemClass : item_->Name));
        // An inherited item's name is not changed here, so the lock shows as set and both entries
        // are read-only.
        if (lockName_) lockName_->SetBool(TRUE);
        SetEntryEditable(name_.Get(), FALSE);
        SetEntryEditable(lockName_.Get(), FALSE);
        return;
    }
    SetEntryText(name_.Get(), item_->Name);
    SetEntryEditable(name_.Get(), item_->Loaded == 0);
}

HRESULT CQXWS_MenuPropertySource::ApplyProperty(IQXWS_PropertyEntry* entry) {
    if (item_ == nullptr || entry == nullptr) return S_OK;
    std::string name = EntryName(entry);
    auto modifierOf = [](const std::string& entryName) -> USHORT {
        if (entryName == "shortcutalt") return QXWS_SHORTCUT_ALT;
        if (entryName == "shortcutctrl") return QXWS_SHORTCUT_CTRL;
        if (entryName == "shortcutshift") return QXWS_SHORTCUT_SHIFT;
        return 0;
    };
    // Read before the edit so that changing one part keeps the others. From 0x0141 (Ctrl+A), a new
    // key 66 gives 0x0142, and switching Shift on instead gives 0x0541.
    USHORT current = USHORT(ShortcutOf(item_));
    if (name == "name") {
        QXWS_MakeMenuItemName(EntryText(entry).c_str());
        Broadcast(static_cast<IQXWS_NotifySink*>(this), QXWSN_MODIFIED, 0);
        Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0);
    } else if (name == "lockname") {
        ApplyLockName(entry);
    } else if (name == "textlabel") {
        ApplyTextLabel(entry);
    } else if (name == "shortcutkey") {
        LONG key = 0;
        if (FAILED(entry->GetLong(&key))) key = 0;
        ApplyShortcut(USHORT((current & ~QXWS_SHORTCUT_KEY_MASK) | (USHORT(key) & QXWS_SHORTCUT_KEY_MASK)));
    } else if (USHORT bit = modifierOf(name); bit != 0) {
        ApplyShortcut(EntryFlag(entry) ? USHORT(current | bit) : USHORT(current & ~bit));
    } else if (name == "objecttype") {
        ApplyObjectType(entry);
    }
    return S_OK;
}

void CQXWS_MenuPropertySource::ApplyLockName(IQXWS_PropertyEntry* entry) {
    // The lock of an inherited item cannot be taken off: the entry is put back to TRUE and the
    // item stays untouched.
    if (item_->Inherited != 0) {
        entry->SetBool(TRUE);
        SetEntryEditable(name_.Get(), FALSE);
        SetEntryEditable(lockName_.Get(), FALSE);
        return;
    }
    item_->Loaded = EntryFlag(entry) ? 1 : 0;
    SetEntryEditable(name_.Get(), item_->Loaded == 0);
}

// The entry shows the label alone, so the shortcut's text has to be put back behind a tab before
// Text is written. The label "Open" with the shortcut text "Ctrl+O" becomes "Open", a tab and
// "Ctrl+O"; an empty shortcut text adds no tab.
void CQXWS_MenuPropertySource::ApplyTextLabel(IQXWS_PropertyEntry* entry) {
    std::string text = EntryText(entry);
    CQX_StringPtr shortcut;
    if (SUCCEEDED(item_->GetShortcutText(shortcut))) {
        std::string shortcutText = QX_TextOf(shortcut.Get());
        if (!shortcutText.empty()) text.append("\t").append(shortcutText);
    }
    item_->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Text), QX_MakeString(text).Get());
}

void CQXWS_MenuPropertySource::ApplyObjectType(IQXWS_PropertyEntry* entry) {
    std::string type = EntryText(entry);
    // The comparison ignores case, so a change of case alone neither rewrites the field nor
    // announces a new type.
    if (QX_StrICmp(type.c_str(), item_->ObjectType) == 0) return;
    QX_StrCpyBounded(item_->ObjectType, sizeof item_->ObjectType, type.c_str());
    // Sent after the field is written, so that a receiver finds the new type in the item.
    Broadcast(static_cast<IQXWS_NotifySink*>(this), QXWSN_MENUITEMRETYPE, reinterpret_cast<WPARAM>(item_));
}

HRESULT CQXWS_MenuPropertySource::ApplyShortcut(USHORT value) {
    if (item_ == nullptr) return E_FAIL;
    std::string text = LabelOf(item_);
    BYTE key = BYTE(value & QXWS_SHORTCUT_KEY_MASK);
    // With key 0 the text is the bare label, even if modifier bits are set. With 0x0341 and the
    // label "Save" it is "Save", a tab and "Ctrl+Alt+A", the modifiers following the order of
    // kModifiers.
    if (key != 0) {
        text.append("\t");
        for (const ShortcutModifier& modifier : kModifiers)
            if ((value & modifier.bit) != 0) text.append(modifier.text);
        text.append(KeyText(key));
    }
    // Text and Shortcut must be undone together, or the label would name a shortcut the item no
    // longer has.
    if (undoManager_) undoManager_->BeginGroup(QX_MakeString(QXWS_LoadModuleString(QXWS_IDS_PROPERTY_CHANGE, 256)).Get());
    item_->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Text), QX_MakeString(text).Get());
    HRESULT result = item_->SetShortProperty(QXWS_Atom(QXWS_PropertyAtom::Shortcut), SHORT(value));
    if (undoManager_) undoManager_->EndGroup();
    return result;
}

HRESULT CQXWS_MenuPropertySource::OnNotify(UINT message, WPARAM wParam, LPARAM) {
    // A deleted item belongs to its undo unit, which may destroy it while the list still shows
    // its entries: the source lets go of it, and the entries apply to nothing until the next
    // description.
    if (message == QXWSN_MENUITEMDELETED && reinterpret_cast<CQXWS_MenuItem*>(wParam) == item_ && item_ != nullptr) {
        item_ = nullptr;
        return 0;
    }
    if (message != QXWSN_MENUITEMCHANGED || wParam == 0) return 0;
    const auto& change = *reinterpret_cast<const QXWS_MenuItemChange*>(wParam);
    // The notification can concern another item of the menu; the entries show only the current
    // one.
    if (change.Item == nullptr || change.Item != item_) return 0;
    OnItemChanged(change);
    return 0;
}

// Needs a current item, since it asks item_ for the model. The prefix "m_" and the label "Open 2"
// give "m_open2" when the blank is the only character IsNameChar refuses.
std::string CQXWS_MenuPropertySource::DerivedName(const std::string& label) const {
    CQXWS_MenuModel* model = item_->Model();
    std::string name = model != nullptr ? model->ItemPrefix : "m_";
    for (const char* walk = label.c_str(); *walk != '\0';) {
        // Steps by whole characters, so that the second byte of a double-byte character is never
        // judged by itself.
        int length = QX_CharLength(walk);
        if (IsNameChar(QX_CharAt(walk))) {
            // Ends the name at the first accepted character that does not fit, rather than cutting
            // a double-byte character in half.
            if (name.size() + size_t(length) > QXWS_MENU_NAME_MAX) break;
            // Double-byte characters are copied unchanged; only single-byte ones are lowered.
            if (length == 2) {
                name.append(walk, 2);
            } else {
                char lowered[2] = {walk[0], '\0'};
                QX_StrLwr(lowered);
                name.push_back(lowered[0]);
            }
        }
        walk += length;
    }
    return name;
}

void CQXWS_MenuPropertySource::OnItemChanged(const QXWS_MenuItemChange& change) {
    std::string property = QX_TextOf(change.PropertyName);
    if (property == "Text") {
        std::string label = LabelOf(item_);
        // The entry is written only when its text differs, so an edit that came from this entry is
        // not put into it again.
        if (textLabel_ && EntryText(textLabel_.Get()) != label) SetEntryText(textLabel_.Get(), label);
        // A locked name stays as it is when the label changes; an unlocked one is derived again
        // and goes through the name checks.
        if (item_->Loaded == 0) QXWS_MakeMenuItemName(DerivedName(label).c_str());
        Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0);
    } else if (property == "Shortcut") {
        ShowShortcut(ShortcutOf(item_), TRUE);
    }
}
