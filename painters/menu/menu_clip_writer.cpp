// Writing menu items into clipboard records, and the estimate of their size.
#include "painters/menu/menu_clip_writer.h"

#include "framework/language/argument_block.h"
#include "framework/module/multibyte_strings.h"
#include "painters/menu/menu_clip_fields.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Bytes a record may take on top of its routines and children.
constexpr SIZE_T kRecordEstimate = 2 * QXWS_MenuClipItem::NoRoutinesSize;
// A section with one argument entry and an empty script: 142 + 126 + 1 = 269 bytes. The estimate
// therefore adds only the arguments after the first and the script's characters.
constexpr SIZE_T kRoutineEstimate = QXWS_MenuClipEvent::Arguments + QXWS_MenuClipEvent::ArgumentSize + 1;
constexpr SIZE_T kLinkEstimate = 4;

// The events of an item's class, freed with the class table.
class RoutineTable {
public:
    RoutineTable(ClassTableRecord* table, TypeId id) : table_(table), entries_(QXVM_ClassOp2161(table, id, &count_)) {}
    ~RoutineTable() {
        if (entries_ != nullptr) QXVM_ContextFree(table_, entries_);
    }
    // A copy would free the same entries a second time.
    RoutineTable(const RoutineTable&) = delete;
    RoutineTable& operator=(const RoutineTable&) = delete;

    // A null table counts as empty, so loops bounded by Count() do not reach Routine() with null
    // entries.
    DWORD Count() const { return entries_ != nullptr ? count_ : 0; }
    WORD Routine(DWORD index) const { return entries_[index].RoutineNumber; }

private:
    ClassTableRecord* table_;
    // Must stay declared before entries_: members are initialised in declaration order, and the
    // call that fills entries_ writes the count here. Declared after it, the count would be reset
    // to 0.
    DWORD count_ = 0;
    EventTableEntry* entries_;
};

DWORD CountArguments(ClassTableRecord* table, TypeId id, WORD routine) {
    DWORD count = 0;
    ArgumentRecord* records = QXVM_GetRoutineArguments(table, id, routine, &count, nullptr, nullptr);
    if (records != nullptr) QXVM_ContextFree(table, records);
    return records != nullptr ? count : 0;
}

// Leaves out the terminator, which kRoutineEstimate already counts.
size_t ScriptLength(ClassTableRecord* table, TypeId id, WORD routine) {
    const char* script = QXVM_GetRoutineDeclText(table, id, routine);
    return script != nullptr ? std::strlen(script) : 0;
}

// Writes records into a growing block: each record and section is zero-filled as it is
// appended, so unused bytes stay zero; links are block offsets.
class RecordWriter {
public:
    RecordWriter(std::vector<BYTE>& block, BOOL moved) : block_(block), moved_(moved ? 1 : 0) {}

    void WriteItem(CQXWS_MenuItem* item) {
        CQXWS_MenuModel* model = item->Model();
        if (model == nullptr) return;
        const size_t at = Append(QXWS_MenuClipItem::Sections);
        LinkRecord(at);
        WriteFields(item, at);
        RoutineTable routines(model->ClassTable, item->ClassId);
        // The full count goes in, the two uncopied routines included, because the reader also
        // counts from index 2: with 5 routines, 3 sections follow.
        PutNumber(at + QXWS_MenuClipItem::RoutineCount, routines.Count(), 4);
        // Pads the record from 1110 to 1379 bytes, the length the reader skips when the count is
        // 0. With 1 or 2 routines there is neither padding nor a section.
        if (routines.Count() == 0) Append(QXWS_MenuClipItem::NoRoutinesSize - QXWS_MenuClipItem::Sections);
        // 0 can stand for "no section yet" because a section comes after its record's fixed part
        // and so cannot start at offset 0.
        size_t previousSection = 0;
        for (DWORD index = QXWS_MENU_CLIP_FIRST_ROUTINE; index < routines.Count(); ++index) {
            const size_t section = WriteEvent(model, item->ClassId, routines.Routine(index));
            if (previousSection != 0) PutNumber(previousSection + QXWS_MenuClipEvent::NextSection, section, 4);
            previousSection = section;
        }
        // The children follow the item's last section, where the reader looks for as many child
        // records as ChildCount gives.
        for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling) WriteItem(child);
    }

private:
    // Returns an offset, not a pointer: a later resize may move the block's storage, while offsets
    // stay good for filling in links afterwards.
    size_t Append(size_t bytes) {
        const size_t at = block_.size();
        block_.resize(at + bytes, 0);
        return at;
    }
    void PutNumber(size_t at, size_t value, size_t bytes) {
        for (size_t i = 0; i < bytes; ++i) block_[at + i] = BYTE(value >> (8 * i));
    }
    // The text, cut to the field (never inside a double-byte character), and its terminator.
    void PutText(size_t at, const char* text, size_t field) {
        std::string cut(field, '\0');
        QX_StrCpyBounded(cut.data(), field, text != nullptr ? text : "");
        // Copies the characters alone; the terminator is the zero already in the appended field,
        // so a field is to be written once.
        std::memcpy(&block_[at], cut.data(), std::strlen(cut.c_str()));
    }
    // Chains records in writing order, so a parent's next record is its first child. If the first
    // record takes 1379 bytes, its NextRecord becomes 1379 and the second's PreviousRecord 0. The
    // last record keeps NextRecord 0, which the reader takes as the end of the block.
    void LinkRecord(size_t at) {
        if (hasPrevious_) {
            PutNumber(previous_ + QXWS_MenuClipItem::NextRecord, at, 4);
            PutNumber(at + QXWS_MenuClipItem::PreviousRecord, previous_, 4);
        }
        previous_ = at;
        // A separate flag is needed because the first record's offset is itself 0.
        hasPrevious_ = true;
    }

    void WriteFields(CQXWS_MenuItem* item, size_t at) {
        using namespace QXWS_MenuClipItem;
        PutText(at + Marker, QXWS_MENU_CLIP_ITEM_MARKER, QXWS_MENU_CLIP_MARKER_FIELD);
        PutNumber(at + Moved, moved_, 4);
        PutText(at + Name, item->Name, TextField);
        PutText(at + ObjectType, item->ObjectType, TextField);
        CQX_StringPtr label, shortcut;
        // On failure the field stays zero and reads back as an empty text. The reader joins label
        // and shortcut with a TAB again.
        if (SUCCEEDED(item->GetTextLabel(label))) PutText(at + Label, QX_TextOf(label.Get()).c_str(), TextField);
        if (SUCCEEDED(item->GetShortcutText(shortcut)))
            PutText(at + ShortcutText, QX_TextOf(shortcut.Get()).c_str(), TextField);
        BOOL shifted = FALSE;
        item->GetBoolProperty(QXWS_Atom(QXWS_PropertyAtom::ShiftToRight), &shifted);
        PutNumber(at + ShiftToRight, shifted ? 1 : 0, 4);
        PutNumber(at + ChildCount, item->ChildCount, 4);
        for (const QXWS_MenuClipField& field : kQXWS_MenuClipFields) WriteField(item, at, field);
    }

    void WriteField(CQXWS_MenuItem* item, size_t at, const QXWS_MenuClipField& field) {
        const NameAtom atom = QXWS_Atom(field.property);
        BOOL flag = FALSE;
        SHORT number = 0;
        switch (field.kind) {
        case QXWS_MenuClipFieldKind::Text: {
            char text[QXWS_MenuClipItem::TextField] = {};
            item->GetTextProperty(atom, text, sizeof text);
            PutText(at + field.offset, text, sizeof text);
            break;
        }
        case QXWS_MenuClipFieldKind::Bool32:
        case QXWS_MenuClipFieldKind::Bool16:
            item->GetBoolProperty(atom, &flag);
            // The width matters: ToolbarItemDown at 0x3A0 has two bytes before ShiftToRight at
            // 0x3A2, which is already written, so a 4-byte write would clear its low half.
            PutNumber(at + field.offset, flag ? 1 : 0, field.kind == QXWS_MenuClipFieldKind::Bool32 ? 4 : 2);
            break;
        case QXWS_MenuClipFieldKind::Short16:
            item->GetShortProperty(atom, &number);
            // A negative number keeps its 16-bit pattern: -1 is stored as FF FF, and the reader's
            // SHORT cast gives -1 back.
            PutNumber(at + field.offset, USHORT(number), 2);
            break;
        }
    }

    // One event section: its description, its arguments as display entries and its script.
    size_t WriteEvent(CQXWS_MenuModel* model, TypeId id, WORD routine) {
        using namespace QXWS_MenuClipEvent;
        ClassTableRecord* table = model->ClassTable;
        const char *name = nullptr, *returnType = nullptr;
        DWORD routineAccess = 0, argumentAccess = 0, described = 0;
        WORD eventId = 0xFFFF;
        ArgumentRecord* info = QXVM_GetRoutineInfo(table, id, routine, &described, &name, &returnType, &routineAccess,
                                                   nullptr, nullptr, &eventId, nullptr, nullptr);
        // Copied before info is freed, so nothing below depends on the returned pointers remaining
        // valid.
        std::string eventName = name != nullptr ? name : "", returnName = returnType != nullptr ? returnType : "";
        if (info != nullptr) QXVM_ContextFree(table, info);

        DWORD count = 0;
        ArgumentRecord* records = QXVM_GetRoutineArguments(table, id, routine, &count, nullptr, &argumentAccess);
        ArgumentBlock* arguments = QXWS_BuildArgumentBlock(model->Context, records, count);
        // Without an argument block the count is 0, and the loop below does not touch the null
        // pointer.
        count = arguments != nullptr ? arguments->Count : 0;

        // Room for one entry is kept even without arguments, and the reader finds the script by
        // the same rule: 0 or 1 argument puts it 268 bytes into the section, 3 arguments 520.
        const size_t at = Append(Arguments + ArgumentSize * std::max<DWORD>(count, 1));
        PutText(at + Marker, QXWS_MENU_CLIP_EVENT_MARKER, QXWS_MENU_CLIP_MARKER_FIELD);
        PutText(at + Name, eventName.c_str(), QXWS_MenuClipItem::TextField);
        PutNumber(at + EventId, eventId, 2);
        PutNumber(at + RoutineAccess, routineAccess, 4);
        PutText(at + ReturnType, returnName.c_str(), ReturnTypeField);
        PutNumber(at + ArgumentAccess, argumentAccess, 4);
        PutNumber(at + ArgumentCount, count, 4);
        for (DWORD i = 0; i < count; ++i) {
            const ArgumentDisplayEntry& entry = arguments->Entries()[i];
            const size_t place = at + Arguments + i * ArgumentSize;
            // The entry's array sizes bound the texts, so they must not exceed the record's 81
            // bytes for the name and 41 for the type.
            PutText(place + ArgumentName, entry.Name, sizeof entry.Name);
            PutText(place + ArgumentType, entry.TypeName, sizeof entry.TypeName);
            PutNumber(place + ArgumentMode, entry.Mode, 4);
        }
        if (arguments != nullptr) QXVM_HeapFree(model->Context->Heap, arguments);

        const char* script = QXVM_GetRoutineDeclText(table, id, routine);
        const size_t length = script != nullptr ? std::strlen(script) : 0;
        // The extra zero byte ends the script. It is written even for a missing script, since the
        // reader rejects a section without it. With no arguments and 10 characters the section
        // takes 268 + 11 = 279 bytes.
        const size_t text = Append(length + 1);
        if (length != 0) std::memcpy(&block_[text], script, length);
        return at;
    }

    std::vector<BYTE>& block_;
    // One value for the whole block; when it is 1, the reader tries to give each new item its
    // recorded name.
    DWORD moved_;
    size_t previous_ = 0;
    bool hasPrevious_ = false;
};

}  // namespace

// Estimates the item with its subtree, without writing anything. An item with no routines or
// children gives 2758 + 4 = 2762, though its record takes 1379 bytes.
SIZE_T QXWS_GetMenuClipItemSize(CQXWS_MenuItem* item) {
    CQXWS_MenuModel* model = item != nullptr ? item->Model() : nullptr;
    if (model == nullptr) return 0;
    ClassTableRecord* table = model->ClassTable;
    SIZE_T size = kRecordEstimate;
    RoutineTable routines(table, item->ClassId);
    // Counts the first two routines as well, although no section is written for them.
    size += kRoutineEstimate * routines.Count();
    for (DWORD index = QXWS_MENU_CLIP_FIRST_ROUTINE; index < routines.Count(); ++index) {
        const DWORD arguments = CountArguments(table, item->ClassId, routines.Routine(index));
        if (arguments > 1) size += QXWS_MenuClipEvent::ArgumentSize * (arguments - 1);
        size += ScriptLength(table, item->ClassId, routines.Routine(index));
    }
    for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling)
        size += QXWS_GetMenuClipItemSize(child);
    return size + kLinkEstimate;
}

// Each item brings its whole subtree, so a list holding both an item and its descendant writes the
// descendant twice. Null entries are skipped; with nothing to write the block is empty.
std::vector<BYTE> QXWS_WriteMenuClipRecords(const std::vector<CQXWS_MenuItem*>& items, BOOL moved) {
    std::vector<BYTE> block;
    // One writer serves the whole list, so the links run on from one top-level item to the next.
    RecordWriter writer(block, moved);
    for (CQXWS_MenuItem* item : items)
        if (item != nullptr) writer.WriteItem(item);
    return block;
}
