/*
 * Stores source texts handed over for a group and its classes, and lists them again in order. The
 * single-text setters turn pointer and size into an optional view and go through HandClassTexts,
 * which stores the text and notes the class in its group's order; HandedTexts later walks that
 * order. The forward text belongs to the group itself and comes first.
 */
#include "platform/qxvm/source_handover.h"

#include "platform/qxvm/class_model.h"

#include <cstring>
#include <optional>

namespace {

// The size counts the closing zero: "abc" with size 4 gives three characters, and size 1 gives an
// empty text, which still counts as present. A null pointer or size 0 means no text.
std::optional<std::string_view> TextOf(const char* text, DWORD size) {
    if (text == nullptr || size == 0) return std::nullopt;
    return std::string_view(text, strnlen(text, size - 1));
}

// One of a class's texts alone.
BOOL Hand(ClassTableRecord* table, TypeId id, qxvm::HandedSource::Part part, const char* text, DWORD size) {
    qxvm::HandedSource::Views texts;
    texts[part] = TextOf(text, size);
    // The mask has only this part's bit set, so part 2 gives 4.
    return qxvm::HandClassTexts(table, id, uint8_t(1u << part), texts);
}

}  // namespace

extern "C" {

BOOL QXVM_SetClassForwardSource(ClassTableRecord* table, WORD group, const char* text, DWORD size) {
    qxvm::Group* found = table == nullptr || group == QXVM_SYSTEM_GROUP ? nullptr : qxvm::ModelOf(table).FindGroup(group);
    if (found == nullptr) return FALSE;
    const std::optional<std::string_view> forward = TextOf(text, size);
    // The text is copied into a block of its own, so the caller's buffer may go afterwards; no
    // text clears the stored one.
    found->forwardSource = forward ? std::optional<qxvm::SharedText>(*forward) : std::nullopt;
    return TRUE;
}

BOOL QXVM_AddClassDeclSource(ClassTableRecord* table, TypeId id, const char* text, DWORD size) {
    return Hand(table, id, qxvm::HandedSource::kDeclaration, text, size);
}

BOOL QXVM_SetCreateEventSource(ClassTableRecord* table, TypeId id, const char* text, DWORD size) {
    return Hand(table, id, qxvm::HandedSource::kCreate, text, size);
}

BOOL QXVM_SetDestroyEventSource(ClassTableRecord* table, TypeId id, const char* text, DWORD size) {
    return Hand(table, id, qxvm::HandedSource::kDestroy, text, size);
}
}

namespace qxvm {

BOOL HandClassTexts(ClassTableRecord* table, TypeId id, uint8_t given, const HandedSource::Views& texts) {
    if (table == nullptr || QXVM_GroupWord(id) == QXVM_SYSTEM_GROUP) return FALSE;
    ClassModel& model = ModelOf(table);
    ClassRecord* record = model.Find(id);
    if (record == nullptr) return FALSE;
    record->source.Set(given, texts);
    // A class gets its place in the order only after it was found, and without that place
    // HandedTexts would not list its texts.
    model.FindGroup(QXVM_GroupWord(id))->sourceOrder.Add(QXVM_ClassWord(id));
    return TRUE;
}

// The forward text is a view of bytes the group holds, so use the result before that text is
// replaced.
std::vector<std::string_view> HandedTexts(ClassTableRecord* table, WORD group) {
    std::vector<std::string_view> texts;
    ClassModel& model = ModelOf(table);
    Group* found = model.FindGroup(group);
    if (found == nullptr) return texts;
    if (found->forwardSource) texts.push_back(*found->forwardSource);
    for (WORD word : found->sourceOrder) {
        ClassRecord* record = model.Find(QXVM_MakeTypeId(group, word));
        // The order may name a class the model no longer finds; it is passed over, as is a class
        // whose name starts with byte 7.
        if (record == nullptr || record->name.starts_with('\x07')) continue;
        for (int part = 0; part < qxvm::HandedSource::kParts; ++part)
            if (auto text = record->source.Get(qxvm::HandedSource::Part(part))) texts.push_back(*text);
    }
    return texts;
}

}  // namespace qxvm
