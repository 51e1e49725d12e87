// Every create function of the type system, walked through each of its allocations failing in
// turn: it answers E_OUTOFMEMORY and leaves nothing behind, or makes the whole object.
#include <gtest/gtest.h>

#include "framework/controls/property_change_undo_unit.h"
#include "framework/module/com_helpers.h"
#include "framework/types/array_type_object.h"
#include "framework/types/basic_type_objects.h"
#include "framework/types/enum_type_object.h"
#include "framework/types/member_collection.h"
#include "framework/types/member_enumerator.h"
#include "framework/types/member_object.h"
#include "platform/qxvm/class_builder.h"
#include "tests/framework/types/type_info_fixture.h"
#include "tests/support/allocation_walk.h"

namespace qxtest {
namespace {

// These codes go to QXWS_CreateBasicTypeObject: the string one also makes the type that the array,
// member and routine entries are built on, while the void entry passes 0 directly.
constexpr WORD kStringCode = 6;
constexpr WORD kBooleanCode = 7;
constexpr WORD kAlignmentEnum = 0x4200;
// Two dimensions, matching the count 2 that the array entry passes beside this table; adding a row
// here means changing that count too.
constexpr QXWS_ArrayBound kBounds[] = {{1, 3}, {0, 9}};

// Hands an out parameter's object to the walk's holder (read after the call, by reference).
template <typename Interface>
HRESULT Deliver(HRESULT result, Interface* const& made, CQX_IfacePtr<IUnknown>& out) {
    // The order in which a call's arguments are evaluated is not fixed, so a pointer passed by
    // value could be copied while still null, before the create call fills it. The reference is
    // read only here, when the arguments are complete.
    out.Attach(made);
    return result;
}

// Keeps a window class with one variable and one function, its type object and the string type
// object ready, so that the operations under test have real owners and types to refer to.
class CreateFailures : public TypeInfoTest {
protected:
    void SetUp() override {
        TypeInfoTest::SetUp();
        window_ = std::make_unique<qxvm::ClassBuilder>(table_, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
        window_->AddInstanceVariable(window_->Main(), "ii_count", "integer", "3", 1);
        window_->AddFunction(window_->Main(), "of_total", "long");
        main_ = ClassType(window_->Main());
        string_ = Basic(kStringCode);
    }
    // The block count comes last, after the held type objects, the class builder and the rest of
    // the fixture are released; a reference still held at that point would show up as a difference
    // from blocks_.
    void TearDown() override {
        main_.Reset();
        string_.Reset();
        window_.reset();
        ReleaseAll();
        EXPECT_EQ(qxvm::LiveBlockCount(), blocks_);
    }

    IQXWS_ServiceContainer* Container() { return container_.Get(); }

    std::unique_ptr<qxvm::ClassBuilder> window_;
    CollectionPtr main_;
    CollectionPtr string_;
};

TEST_F(CreateFailures, EveryCreateIsWholeOrRefused) {
    // The names, values and objects that the operations share are made before the walk starts, so
    // their own allocations are not among those made to fail.
    StringPtr name = Str("is_text");
    StringPtr value = Str("old");
    StringPtr other = Str("new");
    IQXWS_Property* made = nullptr;
    ASSERT_EQ(CQXWS_MemberObject::Create(Container(), main_.Get(), string_.Get(), name.Get(), value.Get(), &made), S_OK);
    CQX_IfacePtr<IQXWS_Property> member = QX_Adopt(made);
    // The undo entry needs its target as a property value, so the member is asked for that second
    // interface once, here.
    CQX_IfacePtr<IQXWS_PropertyValue> target = QueryAs<IQXWS_PropertyValue>(member.Get());
    IQXVM_Collection* list = nullptr;
    ASSERT_EQ(QXVM_NewCollection(&list), S_OK);
    CQX_IfacePtr<IQXVM_Collection> items = QX_Adopt(list);
    items->Append(member.Get());

    using Out = CQX_IfacePtr<IUnknown>;
    const struct {
        const char* name;
        CreateOperation create;
    } kCreates[] = {
        {"basic type object",
         [&](Out& out) {
             // Declared inside the lambda so that every run of the operation starts from a null
             // pointer, not from the previous run's object.
             IQXWS_PropertyCollection* type = nullptr;
             return Deliver(QXWS_CreateBasicTypeObject(Container(), kStringCode, &type), type, out);
         }},
        {"void type object",
         [&](Out& out) {
             IQXWS_PropertyCollection* type = nullptr;
             return Deliver(QXWS_CreateBasicTypeObject(Container(), 0, &type), type, out);
         }},
        {"boolean type object",
         [&](Out& out) {
             IQXWS_PropertyCollection* type = nullptr;
             return Deliver(QXWS_CreateBasicTypeObject(Container(), kBooleanCode, &type), type, out);
         }},
        {"enumerated type object",
         [&](Out& out) {
             IQXWS_PropertyCollection* type = nullptr;
             return Deliver(CQXWS_EnumTypeObject::Create(Container(), table_, kAlignmentEnum, &type), type, out);
         }},
        {"array type object",
         [&](Out& out) {
             IQXWS_PropertyCollection* type = nullptr;
             return Deliver(CQXWS_ArrayTypeObject::Create(Container(), string_.Get(), 2, kBounds, &type), type, out);
         }},
        {"class type object",
         [&](Out& out) {
             IQXWS_PropertyCollection* type = nullptr;
             return Deliver(CQXWS_ClassTypeObject::Create(Container(), table_, window_->Main(), &type), type, out);
         }},
        {"member object",
         [&](Out& out) {
             IQXWS_Property* property = nullptr;
             return Deliver(CQXWS_MemberObject::Create(Container(), main_.Get(), string_.Get(), name.Get(),
                                                       value.Get(), &property),
                            property, out);
         }},
        {"routine descriptor",
         [&](Out& out) {
             CQXWS_MemberCollection* routine = nullptr;
             // Made in a statement of its own because the cast below yields a temporary, which is
             // read while Deliver's arguments are evaluated; nested in that call, it could still
             // see null.
             HRESULT result = CQXWS_MemberCollection::Create(Container(), main_.Get(), table_, window_->Main(),
                                                             name.Get(), 1, string_.Get(), &routine);
             return Deliver(result, static_cast<IQXWS_MemberCollection*>(routine), out);
         }},
        {"member enumerator",
         [&](Out& out) {
             IEnumUnknown* inner = nullptr;
             // Getting the inner enumerator can fail as well, and that is reported as a refusal
             // with nothing delivered.
             if (FAILED(items->NewEnum(&inner))) return E_OUTOFMEMORY;
             IEnumUnknown* walk = nullptr;
             // The adopting temporary gives up the inner enumerator's reference at the end of this
             // statement, whether or not the create succeeds.
             HRESULT result = CQXWS_UnknownEnumerator::Create(IID_IQXWS_Property, QX_Adopt(inner).Get(), &walk);
             return Deliver(result, walk, out);
         }},
        {"property change undo",
         [&](Out& out) {
             IQXWS_UndoUnit* unit = nullptr;
             return Deliver(QXWS_CreatePropertyChangeUndo(Container(), target.Get(), value.Get(), other.Get(), &unit),
                            unit, out);
         }},
        {"type-information service",
         [&](Out& out) {
             IQXWS_TypeInfoService* service = nullptr;
             return Deliver(CQXWS_TypeInfoService::Create(Container(), &context_, &service), service, out);
         }},
    };
    for (const auto& entry : kCreates) WalkAllocationFailures(entry.name, entry.create);
}

}  // namespace
}  // namespace qxtest
