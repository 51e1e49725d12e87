// Making menu items from clipboard records. Every read is checked against the end of the
// block: a record is read only when its fixed part lies inside, an event section only when it
// is whole (its arguments and its script's terminator included); what lies past a cut or a
// damage is not read. The next record is sought from the end of the current one (after its
// last script), so a marker written inside a script is never taken for a record.
#include "painters/menu/menu_clip_reader.h"

#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/types/undo_suspension.h"
#include "painters/menu/menu_clip_fields.h"
#include "platform/qxcmp/qxcmp.h"
#include "resources/string_ids.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr char kCascadeTypeName[] = "MENUCASCADE";

const char* g_scriptCursor = nullptr;

// Points the compiler's character source at a script for as long as it lives.
class ScriptCursor {
public:
    explicit ScriptCursor(const char* script) : previous_(g_scriptCursor) { g_scriptCursor = script; }
    ~ScriptCursor() { g_scriptCursor = previous_; }
    ScriptCursor(const ScriptCursor&) = delete;
    ScriptCursor& operator=(const ScriptCursor&) = delete;

private:
    const char* previous_;
};

// Where the next item goes: after (or before) the reference, or first under the parent when
// the reference is the parent itself or none.
struct Placement {
    CQXWS_MenuItem* reference;
    CQXWS_MenuItem* parent;
    BOOL before;
};

// One event section as read from a block.
struct EventSection {
    std::string name;
    std::string returnType;
    WORD eventId = 0xFFFF;
    std::vector<std::string> argumentNames;
    std::vector<std::string> argumentTypes;
    std::vector<DWORD> passKinds;
    std::string script;
};

DWORD PassKindOf(DWORD mode) {
    switch (mode) {
    case 0: return QXVM_PASS_BY_VALUE;
    case 1: return QXVM_PASS_BY_REFERENCE;
    default: return QXVM_PASS_READ_ONLY;
    }
}

class RecordReader {
public:
    RecordReader(const BYTE* block, SIZE_T size) : block_(block), size_(block != nullptr ? size : 0) {}

    CQXWS_MenuItem* ReadRecords(CQXWS_MenuItem* target, CQXWS_MenuItem* parent, UINT mode) {
        Placement place{target, parent, mode == 1};
        if (mode == 2 || target->Name[0] == '\x07') place = {nullptr, parent, FALSE};
        CQXWS_MenuItem* last = nullptr;
        for (size_t at = FindRecord(0); at < size_ && !finished_; at = FindRecord(at)) {
            CQXWS_MenuItem* item = ReadSubtree(at, place);
            if (item == nullptr) break;
            last = item;
            place = {item, parent, FALSE};
        }
        return last;
    }

private:
    DWORD Number(size_t at, size_t bytes) const {
        DWORD value = 0;
        for (size_t i = 0; i < bytes; ++i) value |= DWORD(block_[at + i]) << (8 * i);
        return value;
    }
    // The text of a field inside the block, up to its terminator or the field's end, cut to
    // what the field can hold with a terminator (never inside a double-byte character).
    std::string Text(size_t at, size_t field) const {
        const void* end = std::memchr(block_ + at, 0, field);
        const size_t length = end != nullptr ? static_cast<const BYTE*>(end) - (block_ + at) : field;
        std::string whole(reinterpret_cast<const char*>(block_ + at), length);
        std::string cut(field, '\0');
        QX_StrCpyBounded(cut.data(), field, whole.c_str());
        return cut.c_str();
    }
    bool MarkerAt(size_t at, const char* marker) const {
        const size_t length = std::strlen(marker);
        if (at + length >= size_) return false;
        for (size_t i = 0; i < length; ++i)
            if (std::toupper(block_[at + i]) != marker[i]) return false;
        return block_[at + length] == 0;
    }
    bool RecordAt(size_t at) const {
        return at + QXWS_MenuClipItem::Sections <= size_ && MarkerAt(at, QXWS_MENU_CLIP_ITEM_MARKER);
    }
    // The first record at or after the offset whose fixed part lies inside the block; the
    // block's size when there is none.
    size_t FindRecord(size_t from) const {
        for (size_t at = from; at + QXWS_MenuClipItem::Sections <= size_; ++at)
            if (block_[at] == '@' && RecordAt(at)) return at;
        return size_;
    }

    // Reads the section at the offset when it is whole: its length, else 0.
    size_t ReadSection(size_t at, EventSection* section) const {
        using namespace QXWS_MenuClipEvent;
        if (at + Arguments > size_ || !MarkerAt(at, QXWS_MENU_CLIP_EVENT_MARKER)) return 0;
        const DWORD count = Number(at + ArgumentCount, 4);
        const size_t room = (size_ - at - Arguments) / ArgumentSize;
        if (count > room || (count == 0 && room == 0)) return 0;
        const size_t script = at + Arguments + ArgumentSize * (count != 0 ? count : 1);
        const void* end = std::memchr(block_ + script, 0, size_ - script);
        if (end == nullptr) return 0;
        const size_t length = static_cast<const BYTE*>(end) - (block_ + script);
        if (section != nullptr) {
            section->name = Text(at + Name, QXWS_MenuClipItem::TextField);
            section->returnType = Text(at + ReturnType, ReturnTypeField);
            section->eventId = WORD(Number(at + EventId, 2));
            for (DWORD i = 0; i < count; ++i) {
                const size_t entry = at + Arguments + i * ArgumentSize;
                section->argumentNames.push_back(Text(entry + ArgumentName, ArgumentType - ArgumentName));
                section->argumentTypes.push_back(Text(entry + ArgumentType, ArgumentMode - ArgumentType));
                section->passKinds.push_back(PassKindOf(Number(entry + ArgumentMode, 4)));
            }
            section->script.assign(reinterpret_cast<const char*>(block_ + script), length);
        }
        return script + length + 1 - at;
    }

    // Walks the whole sections of the record at the offset, handing each to the visitor; the
    // offset just after the record. A section cut short or damaged ends the walk, and whole
    // (when asked) then tells that the record's end is not known.
    template <typename Visitor>
    size_t WalkSections(size_t at, Visitor&& visit, bool* whole = nullptr) const {
        const DWORD routines = Number(at + QXWS_MenuClipItem::RoutineCount, 4);
        if (whole != nullptr) *whole = true;
        if (routines == 0) return at + QXWS_MenuClipItem::NoRoutinesSize;
        size_t position = at + QXWS_MenuClipItem::Sections;
        for (DWORD index = QXWS_MENU_CLIP_FIRST_ROUTINE; index < routines; ++index) {
            EventSection section;
            const size_t length = ReadSection(position, &section);
            if (length == 0) {
                if (whole != nullptr) *whole = false;
                break;
            }
            visit(section);
            position += length;
        }
        return position;
    }

    // Makes the item of the record at the offset and those of its children; the offset moves
    // past the subtree. 0 when no item could be added.
    CQXWS_MenuItem* ReadSubtree(size_t& at, const Placement& place) {
        using namespace QXWS_MenuClipItem;
        CQXWS_MenuModel* model = place.parent->Model();
        const WORD type = QXWS_MenuClipTypeCode(Text(at + ObjectType, TextField).c_str());
        CQXWS_MenuItem* item = model != nullptr ? model->AddItem(place.reference, place.parent, place.before, type) : nullptr;
        if (item == nullptr) {
            finished_ = true;
            return nullptr;
        }
        FillItem(item, at);
        const DWORD children = Number(at + ChildCount, 4);
        // After the last record, or a record whose end is lost, nothing more is read: a search
        // from inside a damaged record could take a script's text for a record.
        bool whole = true;
        const bool last = Number(at + NextRecord, 4) == 0;
        at = WalkSections(at, [](const EventSection&) {}, &whole);
        finished_ = last || !whole;
        CQXWS_MenuItem* previous = item;
        for (DWORD index = 0; index < children && !finished_; ++index) {
            size_t child = FindRecord(at);
            if (child >= size_) {
                finished_ = true;
                break;
            }
            previous = ReadSubtree(child, {previous, item, FALSE});
            at = child;
            if (previous == nullptr) break;
        }
        return item;
    }

    void FillItem(CQXWS_MenuItem* item, size_t at) {
        using namespace QXWS_MenuClipItem;
        CQXWS_UndoSuspension suspension(item->Model()->Services.Get());
        if (Number(at + Moved, 4) != 0) TakeName(item, Text(at + Name, TextField));
        const std::string label = Text(at + Label, TextField), shortcut = Text(at + ShortcutText, TextField);
        item->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), shortcut.empty() ? label.c_str() : (label + "\t" + shortcut).c_str());
        for (const QXWS_MenuClipField& field : kQXWS_MenuClipFields) ReadField(item, at, field);
        const BOOL shifted = (item->PrevSibling != nullptr && item->PrevSibling->ShiftToRight) || Number(at + ShiftToRight, 4) != 0;
        // The flag first: the pasted items keep the block's order instead of being re-placed.
        item->ShiftToRight = shifted ? 1 : 0;
        item->SetBoolProperty(QXWS_Atom(QXWS_PropertyAtom::ShiftToRight), shifted);
        WalkSections(at, [&](const EventSection& section) { PasteEvent(item, section); });
        item->Model()->Broadcast(QXWSN_CONTROLSCHANGED, 0);
    }

    void ReadField(CQXWS_MenuItem* item, size_t at, const QXWS_MenuClipField& field) {
        const NameAtom atom = QXWS_Atom(field.property);
        switch (field.kind) {
        case QXWS_MenuClipFieldKind::Text: {
            const std::string text = Text(at + field.offset, QXWS_MenuClipItem::TextField);
            if (!text.empty()) item->SetTextProperty(atom, text.c_str());
            break;
        }
        case QXWS_MenuClipFieldKind::Bool32: item->SetBoolProperty(atom, Number(at + field.offset, 4) != 0); break;
        case QXWS_MenuClipFieldKind::Bool16: item->SetBoolProperty(atom, Number(at + field.offset, 2) != 0); break;
        case QXWS_MenuClipFieldKind::Short16: item->SetShortProperty(atom, SHORT(Number(at + field.offset, 2))); break;
        }
    }

    // A moved item keeps its name when no item of the menu has it and its class can take it;
    // otherwise it keeps the new name it was given.
    static void TakeName(CQXWS_MenuItem* item, const std::string& name) {
        if (name.empty() || name.size() >= QXWS_MENU_NAME_SIZE || !item->IsNameUnique(name.c_str(), nullptr) ||
            !item->IsNotAncestorName(name.c_str()))
            return;
        auto edit = QueryAs<IQXWS_TypeEdit>(item->TypeObject.Get());
        CQX_StringPtr text = QX_MakeString(name);
        if (!edit || !text || FAILED(edit->Rename(text.Get()))) return;
        QX_StrCpyBounded(item->Name, sizeof item->Name, name.c_str());
    }

    static void PasteEvent(CQXWS_MenuItem* item, const EventSection& section) {
        CQXWS_MenuModel* model = item->Model();
        ClassTableRecord* table = model->ClassTable;
        const DWORD count = DWORD(section.argumentNames.size());
        std::vector<const char*> names, types;
        for (DWORD i = 0; i < count; ++i) {
            names.push_back(section.argumentNames[i].c_str());
            types.push_back(section.argumentTypes[i].c_str());
        }
        const std::vector<DWORD> zeros(count, 0);
        const DWORD size = DWORD(section.script.size() + 1);
        const WORD routine = FindEvent(table, item->ClassId, section.name.c_str());
        if (routine != 0xFFFF) {
            if (section.script.empty()) return;
            ScriptCursor cursor(section.script.c_str());
            // The script is kept as pasted whatever the compile finds; its messages are not kept
            // for the next compile to show.
            QXCMP_CompileText(model->Context->Compiler, item->ClassId, &QXWS_MenuClipGetChar);
            QXCMP_ResetErrors(model->Context->Compiler);
            QXVM_SetEventScript(table, item->ClassId, routine, section.script.c_str(), size);
        } else if (!section.script.empty()) {
            QXVM_ClassOp2306(table, item->ClassId, section.name.c_str(), section.returnType.c_str(), count,
                             section.passKinds.data(), types.data(), names.data(), zeros.data(), section.script.c_str(), size);
        } else {
            const char* eventId = section.eventId != 0xFFFF ? QXVM_MenuOp139(section.eventId) : nullptr;
            QXVM_ClassOp2146(table, item->ClassId, section.name.c_str(), eventId, section.returnType.c_str(), count,
                             section.passKinds.data(), types.data(), names.data(), zeros.data(), 0);
        }
    }

    // The routine of the event of that name (ignoring case) among the class's events from the
    // third on; 0xFFFF when it has none.
    static WORD FindEvent(ClassTableRecord* table, TypeId id, const char* name) {
        DWORD count = 0;
        EventTableEntry* events = QXVM_ClassOp2161(table, id, &count);
        WORD routine = 0xFFFF;
        for (DWORD i = QXWS_MENU_CLIP_FIRST_ROUTINE; events != nullptr && i < count && routine == 0xFFFF; ++i)
            if (QX_StrICmp(events[i].Name, name) == 0) routine = events[i].RoutineNumber;
        if (events != nullptr) QXVM_ContextFree(table, events);
        return routine;
    }

    const BYTE* block_;
    SIZE_T size_;
    bool finished_ = false;
};

}  // namespace

CQXWS_MenuItem* QXWS_ReadMenuClipRecords(CQXWS_MenuItem* target, CQXWS_MenuItem* parent, const BYTE* block, SIZE_T size,
                                         UINT mode) {
    if (target == nullptr || parent == nullptr || parent->Model() == nullptr) return nullptr;
    auto undo = QueryServiceAs<IQXWS_UndoManager>(parent->Model()->Services.Get(), IID_IQXWS_UndoManager);
    CQX_StringPtr description = QX_MakeString(QXWS_LoadModuleString(QXWS_IDS_MENU_ITEM_ADD, 80));
    if (undo) undo->BeginGroup(description.Get());
    CQXWS_MenuItem* last = RecordReader(block, size).ReadRecords(target, parent, mode);
    if (undo) undo->EndGroup();
    return last;
}

WORD QXWS_MenuClipTypeCode(const char* typeName) {
    return typeName != nullptr && QX_StrICmp(typeName, kCascadeTypeName) == 0 ? QXVM_CLASS_MENUCASCADE : QXVM_CLASS_MENU;
}

char QXWS_MenuClipGetChar() {
    if (g_scriptCursor == nullptr || *g_scriptCursor == '\0') return '\0';
    return *g_scriptCursor++;
}
