/*
 * Wraps the raw property-list calls so that callers get held pointers and plain strings. A null
 * argument or a failed call comes back as an empty pointer or an empty text, so callers can chain
 * the functions without checking results in between.
 */
#include "painters/form/form_property_entries.h"

#include "framework/module/com_helpers.h"
#include "surface/objects/object_root.h"

namespace {

// Takes over the caller's reference, so the string is released once its text has been read; null
// gives "".
std::string Taken(IQXVM_String* text) {
    CQX_StringPtr held = CQX_StringPtr::Adopt(text);
    return held ? QX_TextOf(held.Get()) : std::string();
}

}  // namespace

CQX_IfacePtr<IQXWS_PropertyEntry> PF_FindPropertyEntry(IQXWS_PropertyList* list, const char* name) {
    CQX_IfacePtr<IQXWS_PropertyEntry> found;
    IQXWS_PropertyEntry* entry = nullptr;
    if (list != nullptr && SUCCEEDED(list->FindProperty(QX_MakeString(name).Get(), &entry)) && entry != nullptr) found.Attach(entry);
    return found;
}

CQX_IfacePtr<IQXWS_PropertyEntry> PF_AddPropertyEntry(IQXWS_PropertyList* list, const char* name, const char* description) {
    CQX_IfacePtr<IQXWS_PropertyEntry> added;
    IQXWS_PropertyEntry* entry = nullptr;
    if (list == nullptr) return added;
    if (SUCCEEDED(list->AddProperty(QX_MakeString(name).Get(), QX_MakeString(description).Get(), &entry)) && entry != nullptr) {
        added.Attach(entry);
        return added;
    }
    // Reached when the list refuses the entry or returns none; an entry already listed is returned
    // without the new description being applied.
    return PF_FindPropertyEntry(list, name);
}

std::string PF_EntryText(IQXWS_PropertyEntry* entry) {
    IQXVM_String* text = nullptr;
    return entry != nullptr && SUCCEEDED(entry->GetText(&text)) ? Taken(text) : std::string();
}

std::string PF_EntryName(IQXWS_PropertyEntry* entry) {
    IQXVM_String* name = nullptr;
    return entry != nullptr && SUCCEEDED(entry->GetName(&name)) ? Taken(name) : std::string();
}

// Goes one step up, to the parent object, and gives null if the object, its parent, the definition
// or the window is absent.
HWND PF_HoldingRowsheet(const CQXWS_Object* object) {
    const CQXWS_Object* holder = object != nullptr ? object->ParentObject : nullptr;
    return holder != nullptr && holder->Definition != nullptr ? holder->Definition->Window : nullptr;
}
