/*
 * Converts between the numbers and the texts of an enumerated type, using a table copied once from
 * the run-time's class table. Create names the new object and has LoadEntries fill an array of
 * value and string object pairs, which the object owns until its destructor calls FreeEntries.
 * Both conversions and the enumeration calls then work on that array alone, in the run-time's
 * order, and hand out names with a reference added for the caller.
 */
#include "framework/types/enum_type_object.h"

#include "framework/module/com_helpers.h"
#include "framework/types/value_conversion.h"

#include <string>

namespace {
constexpr char kEnumConstantMark[] = "!";
}

CQXWS_EnumTypeObject::CQXWS_EnumTypeObject(IQXWS_ServiceContainer* container)
    : CQXWS_TypeObject(container, nullptr) {}

CQXWS_EnumTypeObject::~CQXWS_EnumTypeObject() { FreeEntries(); }

HRESULT CQXWS_EnumTypeObject::Create(IQXWS_ServiceContainer* container, ClassTableRecord* classTable, WORD classWord,
                                     IQXWS_PropertyCollection** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    TypeId id = QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, classWord);
    auto made = CQX_IfacePtr<CQXWS_EnumTypeObject>::Adopt(new CQXWS_EnumTypeObject(container));
    if (made) {
        IQXVM_String* name = nullptr;
        const char* text = QXVM_GetClassName(classTable, id);
        if (text != nullptr && SUCCEEDED(QXVM_NewString(text, &name))) made->SetName(CQX_IfacePtr<IQXVM_String>::Adopt(name));
        // A class without a name text is accepted; a name text for which no string object could be
        // made counts as out of memory.
        if ((text != nullptr && name == nullptr) || !made->LoadEntries(classTable, id)) return E_OUTOFMEMORY;
    }
    return Deliver(made.Detach(), out);
}

bool CQXWS_EnumTypeObject::LoadEntries(ClassTableRecord* classTable, TypeId id) {
    DWORD count = 0;
    EnumValueEntry* values = QXVM_GetEnumValues(classTable, id, &count);
    if (values == nullptr || count == 0) {
        QXVM_ContextFree(classTable, values);
        return values != nullptr || count == 0;  // null with a count: out of memory
    }
    entries_ = static_cast<QXWS_EnumEntry*>(QXVM_New(sizeof(QXWS_EnumEntry) * count));
    bool whole = entries_ != nullptr;
    if (entries_ != nullptr) {
        count_ = count;
        // The loop goes on after a failed name, so that each slot holds a string or null when
        // FreeEntries walks the count_ entries. A value named left is stored as left!.
        for (ULONG i = 0; i < count_; ++i) {
            std::string constant = std::string(values[i].Name != nullptr ? values[i].Name : "") + kEnumConstantMark;
            entries_[i].value = values[i].Value;
            if (FAILED(QXVM_NewString(constant.c_str(), &entries_[i].name))) entries_[i].name = nullptr;
            whole = whole && entries_[i].name != nullptr;
        }
    }
    QXVM_ContextFree(classTable, values);
    return whole;
}

void CQXWS_EnumTypeObject::FreeEntries() {
    for (ULONG i = 0; i < count_; ++i) QX_Clear(&entries_[i].name);
    QXVM_Delete(entries_);
    entries_ = nullptr;
    count_ = 0;
}

HRESULT CQXWS_EnumTypeObject::IntToText(LONG value, IQXVM_String** text) {
    if (text == nullptr) return E_POINTER;
    *text = nullptr;
    for (ULONG i = 0; i < count_; ++i) {
        if (entries_[i].value != value || entries_[i].name == nullptr) continue;
        *text = entries_[i].name;
        (*text)->AddRef();
        return S_OK;
    }
    return E_FAIL;
}

HRESULT CQXWS_EnumTypeObject::TextToInt(IQXVM_String* text, LONG* value) {
    if (value == nullptr) return E_POINTER;
    for (ULONG i = 0; i < count_; ++i) {
        if (!QXWS_SameText(entries_[i].name, text)) continue;
        *value = entries_[i].value;
        return S_OK;
    }
    return E_FAIL;
}

HRESULT CQXWS_EnumTypeObject::GetEnumCount(ULONG* count) {
    if (count == nullptr) return E_POINTER;
    *count = count_;
    return S_OK;
}

// The caller supplies the array and releases the copied names. With 5 entries and a maximum of 2
// the first 2 are copied; the number is not reported, so it has to be worked out from
// GetEnumCount. When there is nothing to copy the result is S_OK even for a null array.
HRESULT CQXWS_EnumTypeObject::GetEnumValues(ULONG maximum, QXWS_EnumEntry** entries) {
    ULONG copied = maximum < count_ ? maximum : count_;
    if (copied == 0) return S_OK;
    if (entries == nullptr || *entries == nullptr) return E_POINTER;
    for (ULONG i = 0; i < copied; ++i) {
        (*entries)[i] = entries_[i];
        if (entries_[i].name != nullptr) entries_[i].name->AddRef();
    }
    return S_OK;
}
