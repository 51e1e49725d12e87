/*
 * Creates and destroys the class table record together with the model it owns, and frees the
 * blocks that queries hand out.
 */
#include "platform/qxvm/class_table.h"

#include "platform/qxvm/class_model.h"
#include "platform/qxvm/memory.h"

#include <new>

ClassTableRecord* QXVM_CreateClassTable() {
    void* block = QXVM_New(sizeof(ClassTableRecord));
    if (block == nullptr) return nullptr;
    // The empty braces zero ErrorWord, LockOwner and PainterFrames, which are not set below.
    auto* table = new (block) ClassTableRecord{};
    table->CurrentClass = QXVM_NONE_ID;
    table->SystemGroup = QXVM_SYSTEM_GROUP;
    table->ScopeWord = QXVM_NO_GROUP;
    table->Model = new qxvm::ClassModel();
    return table;
}

void QXVM_DestroyClassTable(ClassTableRecord* table) {
    if (table == nullptr) return;
    // Must precede freeing the record, which holds the only pointer used to reach the model here.
    delete table->Model;
    QXVM_Delete(table);
}

void QXVM_ContextFree(ClassTableRecord*, void* block) { QXVM_Delete(block); }
