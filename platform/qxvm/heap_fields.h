// QXVM_HeapFields: names the fields of a record that own blocks of a run-time heap, in one
// place, so that the record's owner frees them all and a record that hands them to another
// forgets them all with one call each. It owns nothing itself: the record owns the blocks, and
// whoever owns the record frees the record.
#pragma once

#include "platform/qxvm/heap.h"

#include <utility>

template <typename Field>
struct QXVM_FieldRecord;
template <typename Field, typename Record>
struct QXVM_FieldRecord<Field Record::*> {
    using Type = Record;
};

template <auto FirstField, auto... OtherFields>
struct QXVM_HeapFields {
    using Record = typename QXVM_FieldRecord<decltype(FirstField)>::Type;

    // Frees each field's block on the heap and clears the field; nothing without a record.
    static void Free(QXVM_HEAP heap, Record* record) {
        if (record == nullptr) return;
        QXVM_HeapFree(heap, std::exchange(record->*FirstField, nullptr));
        (QXVM_HeapFree(heap, std::exchange(record->*OtherFields, nullptr)), ...);
    }
    // Clears the fields without freeing their blocks, which another record has taken over.
    static void Forget(void* record) {
        if (record == nullptr) return;
        auto* owner = static_cast<Record*>(record);
        owner->*FirstField = nullptr;
        ((owner->*OtherFields = nullptr), ...);
    }
};
