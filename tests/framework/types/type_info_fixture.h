// A painter's type-information setting for tests: a class table, a context record, a service
// container with an undo manager and the type-information service registered in it, and
// helpers to read texts and attributes. Checks that every block made during the test is freed.
#pragma once

#include "framework/types/class_type_object.h"
#include "platform/ole/iface_ptr.h"
#include "framework/types/member_interfaces.h"
#include "framework/types/name_atoms.h"
#include "framework/types/type_info_service.h"
#include "platform/host/context_record.h"
#include "platform/qxdev/undo_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace qxtest {

using StringPtr = CQX_IfacePtr<IQXVM_String>;
using CollectionPtr = CQX_IfacePtr<IQXWS_PropertyCollection>;

// Attach takes over the reference QXVM_NewString hands out, so the returned pointer releases the
// string without a further AddRef.
inline StringPtr Str(const char* text) {
    IQXVM_String* made = nullptr;
    QXVM_NewString(text, &made);
    StringPtr held;
    held.Attach(made);
    return held;
}

// Borrows the string and leaves its reference alone. A null string or a failing GetText gives
// "<null>", so a comparison fails readably instead of crashing.
inline std::string TextOf(IQXVM_String* string) {
    const char* text = nullptr;
    return string != nullptr && SUCCEEDED(string->GetText(&text)) ? text : "<null>";
}

// The caller must pair Interface with its own iid: the cast from void* cannot check it. A null
// object or a refused interface gives an empty pointer.
template <typename Interface>
CQX_IfacePtr<Interface> As(IUnknown* object, REFIID iid) {
    void* found = nullptr;
    CQX_IfacePtr<Interface> held;
    if (object != nullptr && SUCCEEDED(object->QueryInterface(iid, &found)))
        held.Attach(static_cast<Interface*>(found));
    return held;
}

// The attribute's text, "<absent>" when it is not set.
inline std::string Attribute(IUnknown* object, const char* name) {
    auto set = As<IQXWS_AttributeSet>(object, IID_IQXWS_AttributeSet);
    IQXVM_String* value = nullptr;
    // The temporary from Str lives until the whole condition is evaluated, so the name stays valid
    // during the call.
    if (!set || FAILED(set->GetAttribute(Str(name).Get(), &value))) return "<absent>";
    // Copied before the Release below, which may free the characters.
    std::string text = TextOf(value);
    value->Release();
    return text;
}

class TypeInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counted before anything is made, so that TearDown compares against a state without the
        // fixture's own blocks.
        blocks_ = qxvm::LiveBlockCount();
        table_ = QXVM_CreateClassTable();
        // Set before Create below receives the address of context_.
        context_.ClassTable = table_;
        IQXWS_ServiceContainer* container = nullptr;
        ASSERT_EQ(QXVM_NewServiceContainer(nullptr, &container), S_OK);
        container_.Attach(container);
        IQXWS_UndoManager* undo = nullptr;
        ASSERT_EQ(QXDEV_CreateUndoManager(&undo), S_OK);
        undo_.Attach(undo);
        container_->RegisterService(IID_IQXWS_UndoManager, undo_.Get());
        IQXWS_TypeInfoService* service = nullptr;
        ASSERT_EQ(CQXWS_TypeInfoService::Create(container_.Get(), &context_, &service), S_OK);
        service_.Attach(service);
        container_->RegisterService(IID_IQXWS_TypeInfoService, service_.Get());
    }
    void TearDown() override {
        // Must come before the count, or the fixture's own objects would show up as leaks.
        ReleaseAll();
        EXPECT_EQ(qxvm::LiveBlockCount(), blocks_);
    }
    // Closes the container and lets the services and the class table go.
    void ReleaseAll() {
        // Empty when SetUp stopped early or a test has already called ReleaseAll.
        if (container_) container_->Close();
        service_.Attach(nullptr);
        undo_.Attach(nullptr);
        container_.Attach(nullptr);
        // Goes after the service, whose context record points at this table.
        QXVM_DestroyClassTable(table_);
        table_ = nullptr;
    }

    CollectionPtr ClassType(TypeId id) {
        IQXWS_PropertyCollection* type = nullptr;
        // EXPECT rather than ASSERT, which cannot be used in a function returning a value; after a
        // failure the test goes on with whatever type holds.
        EXPECT_EQ(service_->GetClassTypeObject(id, &type), S_OK);
        CollectionPtr held;
        held.Attach(type);
        return held;
    }
    // Unlike ClassType, reports no failure; callers check the pointer themselves.
    CollectionPtr Basic(WORD code) {
        IQXWS_PropertyCollection* type = nullptr;
        service_->GetBasicTypeObject(code, &type);
        CollectionPtr held;
        held.Attach(type);
        return held;
    }
    BOOL CanUndo() {
        // Stays FALSE if the call fails without writing it.
        BOOL can = FALSE;
        undo_->CanUndo(&can);
        return can;
    }

    ClassTableRecord* table_ = nullptr;
    ContextRecord context_{};
    CQX_IfacePtr<IQXWS_ServiceContainer> container_;
    CQX_IfacePtr<IQXWS_UndoManager> undo_;
    CQX_IfacePtr<IQXWS_TypeInfoService> service_;

    size_t blocks_ = 0;
};

}  // namespace qxtest
