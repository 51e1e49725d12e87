/*
 * Checks the routine descriptors that a class type object lists for its functions and events:
 * order, ownership, attributes, return types, arguments, prototype text and event ids. Tests add
 * routines to a window class through the builder first and make the type object afterwards, then
 * pick descriptors by name from the enumerated list. A routine counts as the class's own when its
 * owner query returns that very type object; inherited routines appear in the same list but have
 * another owner. References received through raw out parameters are either attached to a smart
 * pointer or released by hand, since the fixture counts the blocks left at the end.
 */
#include "tests/framework/types/type_info_fixture.h"

#include "framework/types/member_collection.h"
#include "platform/qxvm/class_builder.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qxtest;
using RoutinePtr = CQX_IfacePtr<IQXWS_MemberCollection>;

class MemberCollection : public TypeInfoTest {
protected:
    void SetUp() override {
        TypeInfoTest::SetUp();
        window_ = std::make_unique<qxvm::ClassBuilder>(table_, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    }
    // The class builder goes before the base teardown; the type objects and routines held by a
    // test's locals are already released, because the test body has returned.
    void TearDown() override {
        window_.reset();
        TypeInfoTest::TearDown();
    }

    // The class's routine list, functions before events, own before inherited.
    std::vector<RoutinePtr> Routines(const CollectionPtr& type) {
        void* walk = nullptr;
        EXPECT_EQ(type->EnumRoutines(IID_IQXWS_MemberCollection, &walk), S_OK);
        std::vector<RoutinePtr> all;
        IUnknown* item = nullptr;
        // Next answers S_OK while it delivers the one item asked for, so any other answer ends the
        // walk. The item arrives with a reference, which Attach takes over without adding another.
        while (static_cast<IEnumUnknown*>(walk)->Next(1, &item, nullptr) == S_OK) {
            all.emplace_back();
            all.back().Attach(static_cast<IQXWS_MemberCollection*>(item));
        }
        static_cast<IEnumUnknown*>(walk)->Release();
        return all;
    }
    static std::string NameOf(IQXWS_MemberCollection* routine) {
        IQXVM_String* name = nullptr;
        routine->GetName(&name);
        std::string text = TextOf(name);
        name->Release();
        return text;
    }
    // Decides by identity, not by name. The reference is given back before the comparison, which
    // uses the address alone; a missing owner gives false.
    static bool OwnedBy(IQXWS_MemberCollection* routine, const CollectionPtr& type) {
        void* owner = nullptr;
        EXPECT_EQ(routine->QueryOwnerInterface(IID_IQXWS_PropertyCollection, &owner), S_OK);
        if (owner != nullptr) static_cast<IUnknown*>(owner)->Release();
        return owner == type.Get();
    }
    // The class's own routines of that name, in list order.
    std::vector<RoutinePtr> Own(const CollectionPtr& type, const char* name = nullptr) {
        // Without a name, all routines of the class itself are returned, functions and events
        // alike.
        std::vector<RoutinePtr> own;
        for (const RoutinePtr& routine : Routines(type))
            if (OwnedBy(routine.Get(), type) && (name == nullptr || NameOf(routine.Get()) == name))
                own.push_back(routine);
        return own;
    }
    // Expects exactly one match. With none it records a failure and returns an empty pointer, so a
    // caller that uses the result directly depends on the routine having been added before the
    // type object was made.
    RoutinePtr OwnRoutine(const CollectionPtr& type, const char* name) {
        auto found = Own(type, name);
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? RoutinePtr() : found.front();
    }

    std::unique_ptr<qxvm::ClassBuilder> window_;
};

// A function returning its own class: the class and its descriptors go with the service (the
// fixture counts the blocks left), the return type still answered while they live.
TEST_F(MemberCollection, AFunctionReturningItsOwnClassLeavesNothingBehind) {
    // The return type names the class being described, so the class leads to the descriptor and
    // the descriptor back to the class.
    window_->AddFunction(window_->Main(), "of_self", "w_main");
    CollectionPtr main = ClassType(window_->Main());
    RoutinePtr self = OwnRoutine(main, "of_self");
    ASSERT_TRUE(self);
    void* returned = nullptr;
    ASSERT_EQ(self->QueryReturnTypeInterface(IID_IQXWS_PropertyCollection, &returned), S_OK);
    // The same object must come back, not a second description of the same class.
    EXPECT_EQ(returned, main.Get());
    static_cast<IUnknown*>(returned)->Release();
}

TEST_F(MemberCollection, EventListsLeaveOutTheirFirstTwoEntriesAndAncestorsFollowTheClass) {
    window_->AddEvent(window_->Main(), "ue_c");
    // Only this event is given an event name; ue_c has none, and the two ids checked below differ
    // for that reason.
    window_->AddEvent(window_->Main(), "ue_d", {}, "", "qxe_custom01");
    CollectionPtr main = ClassType(window_->Main());
    std::vector<std::string> events;
    // The list also holds functions, so events are picked out by their routine type. Comparing the
    // whole result catches an additional entry as well as a missing one.
    for (const RoutinePtr& routine : Own(main))
        if (Attribute(routine.Get(), "QL_RoutineType") == "event") events.push_back(NameOf(routine.Get()));
    EXPECT_EQ(events, (std::vector<std::string>{"ue_c", "ue_d"}));

    auto all = Routines(main);
    ASSERT_FALSE(all.empty());
    EXPECT_FALSE(OwnedBy(all.back().Get(), main)) << "inherited routines come after the class's own";
    UINT id = 0;
    OwnRoutine(main, "ue_c")->GetEventId(&id);
    // The value 0xFFFF stands for no event id; id starts at 0 so that an unwritten result would be
    // noticed.
    EXPECT_EQ(id, 0xFFFFu);
    OwnRoutine(main, "ue_d")->GetEventId(&id);
    EXPECT_EQ(id, 15u);  // qxe_custom01
}

TEST_F(MemberCollection, FunctionsGetTheirAttributesAndAnOverrideIsListedBeforeTheAncestors) {
    window_->AddFunction(window_->Main(), "of_print", "long", {}, 0);
    // Differs from of_print in its access number, its leading underscores and its missing return
    // type, so the attribute checks below do not tell which of these sets the hidden mark.
    window_->AddFunction(window_->Main(), "__of_hidden", "", {}, 3);
    auto child = qxvm::ClassBuilder::Inheriting(table_, "app.qxl", "w_child", window_->Main());
    child.AddFunction(child.Main(), "of_print", "long", {}, 0);
    CollectionPtr main = ClassType(window_->Main());
    CollectionPtr descendant = ClassType(child.Main());

    auto hidden = OwnRoutine(main, "__of_hidden");
    EXPECT_EQ(Attribute(hidden.Get(), "QL_RoutineType"), "function");
    EXPECT_EQ(Attribute(hidden.Get(), "QL_AccessQualifier"), "system");
    EXPECT_EQ(Attribute(hidden.Get(), "hidden"), "true");
    auto print = OwnRoutine(main, "of_print");
    EXPECT_EQ(Attribute(print.Get(), "QL_AccessQualifier"), "public");
    EXPECT_EQ(Attribute(print.Get(), "hidden"), "<absent>");
    UINT id = 0;
    EXPECT_EQ(print->GetEventId(&id), S_OK);
    EXPECT_EQ(id, 0xFFFFu);
    void* type = nullptr;
    ASSERT_EQ(print->QueryReturnTypeInterface(IID_IQXWS_PropertyCollection, &type), S_OK);
    // Compares addresses: the return type must be the shared object for long, not an equal one
    // made for this routine.
    EXPECT_EQ(type, Basic(QXVM_TYPE_LONG).Get());
    static_cast<IUnknown*>(type)->Release();
    // A function declared without a return type has no type object to query.
    EXPECT_EQ(hidden->QueryReturnTypeInterface(IID_IQXWS_PropertyCollection, &type), E_FAIL);

    void* walk = nullptr;
    ASSERT_EQ(descendant->EnumFunctionsByName(Str("of_print").Get(), IID_IQXWS_MemberCollection, &walk), S_OK);
    // One flag per routine found, true when the descendant owns it. The result {true, false} means
    // the override comes first and the ancestor's version is still listed after it.
    std::vector<bool> byDescendant;
    IUnknown* item = nullptr;
    while (static_cast<IEnumUnknown*>(walk)->Next(1, &item, nullptr) == S_OK) {
        byDescendant.push_back(OwnedBy(static_cast<IQXWS_MemberCollection*>(item), descendant));
        item->Release();
    }
    static_cast<IEnumUnknown*>(walk)->Release();
    EXPECT_EQ(byDescendant, (std::vector<bool>{true, false}));
}

TEST_F(MemberCollection, ArgumentsAreMadeAgainOnEveryCallAndAVariableListMakesNoMember) {
    // The third entry, with neither name nor type, stands for a variable argument list.
    window_->AddFunction(window_->Main(), "of_log", "",
                         {{"a", "integer", QXVM_PASS_BY_REFERENCE}, {"b", "string", QXVM_PASS_READ_ONLY},
                          {"", "", QXVM_PASS_VARIABLE_LIST}});
    window_->AddFunction(window_->Main(), "of_none", "");
    CollectionPtr main = ClassType(window_->Main());
    auto log = OwnRoutine(main, "of_log");

    ULONG count = 0;
    IQXVM_ItemArray* first = nullptr;
    ASSERT_EQ(log->GetArguments(nullptr, &count, &first, nullptr), S_OK);
    // Of three declared entries two become members; the variable list shows up only in the flag
    // checked next.
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(static_cast<CQXWS_MemberCollection*>(log.Get())->HasVariableArguments(), 1u);
    // Fetched while the first array is still held, so its members are alive and the differing
    // addresses below cannot be a matter of reused memory.
    IQXVM_ItemArray* second = nullptr;
    ASSERT_EQ(log->GetArguments(nullptr, &count, &second, nullptr), S_OK);
    struct Expected {
        const char* name;
        const char* passing;
        WORD type;
    } expected[] = {{"a", "by_reference", QXVM_TYPE_INTEGER}, {"b", "readonly", QXVM_TYPE_STRING}};
    for (ULONG i = 0; i < 2; ++i) {
        IUnknown* a = nullptr;
        IUnknown* b = nullptr;
        ASSERT_EQ(first->GetAt(i, &a), S_OK);
        ASSERT_EQ(second->GetAt(i, &b), S_OK);
        EXPECT_NE(a, b);
        // Only the first array's members are examined further; the second array serves the
        // identity check.
        auto member = As<IQXWS_Property>(a, IID_IQXWS_Property);
        IQXVM_String* name = nullptr;
        member->GetName(&name);
        EXPECT_EQ(TextOf(name), expected[i].name);
        name->Release();
        EXPECT_EQ(Attribute(a, "QL_ArgumentType"), expected[i].passing);
        void* type = nullptr;
        member->QueryTypeInterface(IID_IQXWS_PropertyCollection, &type);
        EXPECT_EQ(type, Basic(expected[i].type).Get());
        static_cast<IUnknown*>(type)->Release();
        a->Release();
        b->Release();
    }
    first->Release();
    second->Release();

    // The pointer and the count start with values that are wrong for an empty result, so the
    // checks below prove that the call overwrites both.
    IQXVM_ItemArray* none = reinterpret_cast<IQXVM_ItemArray*>(1);
    count = 7;
    // S_FALSE is a success code, so a caller that tests only for failure gets here with a null
    // array and must look at the count or the pointer.
    EXPECT_EQ(OwnRoutine(main, "of_none")->GetArguments(nullptr, &count, &none, nullptr), S_FALSE);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(none, nullptr);
}

TEST_F(MemberCollection, ThePrototypeTextIsMadeOnceAndKept) {
    window_->AddFunction(window_->Main(), "of_log", "long",
                         {{"a", "integer", QXVM_PASS_BY_REFERENCE}, {"b", "string"}, {"", "", QXVM_PASS_VARIABLE_LIST}});
    CollectionPtr main = ClassType(window_->Main());
    auto log = OwnRoutine(main, "of_log");
    IQXVM_String* first = nullptr;
    IQXVM_String* second = nullptr;
    ASSERT_EQ(log->GetPrototypeText(&first), S_OK);
    ASSERT_EQ(log->GetPrototypeText(&second), S_OK);
    // Equal addresses show that the second call returned the kept string instead of building
    // another; each call still hands out a reference of its own, hence two releases.
    EXPECT_EQ(first, second);
    // By reference is written as ref, an argument with no passing mode given has no prefix, the
    // variable list becomes three dots, and the return type does not appear.
    EXPECT_EQ(TextOf(first), "of_log(ref integer a, string b, ...)");
    first->Release();
    second->Release();
}

TEST_F(MemberCollection, TheNoneClassBuildsNothing) {
    IQXVM_Collection* list = nullptr;
    ASSERT_EQ(QXVM_NewCollection(&list), S_OK);
    void* index = nullptr;
    ASSERT_EQ(QXVM_NewObject(QXVM_OBJECT_NAME_INDEX, QXVM_NAME_INDEX_EXACT, &index), S_OK);
    // Both containers are real and empty, so the class id is what leads to the refusal, and the
    // list shows whether anything was added before it.
    EXPECT_EQ(QXWS_BuildMemberEntries(container_.Get(), nullptr, table_, QXVM_NONE_ID, 1, list,
                                      static_cast<IQXVM_NameIndex*>(index)),
              E_INVALIDARG);
    // Starts at 9 so that a count left unwritten cannot pass for an empty list.
    ULONG count = 9;
    list->GetCount(&count);
    EXPECT_EQ(count, 0u);
    list->Release();
    static_cast<IUnknown*>(index)->Release();
}

// The owner query answers what the owner answers; a routine without an owner answers E_FAIL.
TEST_F(MemberCollection, TheOwnerQueryGivesTheOwnersRealAnswer) {
    window_->AddFunction(window_->Main(), "of_print", "long");
    CollectionPtr main = ClassType(window_->Main());
    auto print = OwnRoutine(main, "of_print");
    CQXWS_MemberCollection* made = nullptr;
    // Made directly, with null for both the owner and the return type, since routines taken from a
    // type object's list have an owner.
    ASSERT_EQ(CQXWS_MemberCollection::Create(container_.Get(), nullptr, table_, window_->Main(), Str("of_lone").Get(), 1,
                                             nullptr, &made),
              S_OK);
    RoutinePtr lone;
    lone.Attach(made);
    struct Case {
        IQXWS_MemberCollection* routine;
        const IID* iid;
        HRESULT expected;
    };
    // The three cases separate an owner that has the interface, an owner that lacks it and no
    // owner at all. E_NOINTERFACE must come through unchanged and not be turned into E_FAIL.
    const Case cases[] = {
        {print.Get(), &IID_IQXWS_PropertyCollection, S_OK},
        {print.Get(), &IID_IQXWS_ValueConversion, E_NOINTERFACE},
        {lone.Get(), &IID_IQXWS_PropertyCollection, E_FAIL},
    };
    for (const Case& c : cases) {
        void* owner = nullptr;
        EXPECT_EQ(c.routine->QueryOwnerInterface(*c.iid, &owner), c.expected);
        // The out pointer must be set exactly when the query succeeds.
        EXPECT_EQ(owner != nullptr, c.expected == S_OK);
        if (owner != nullptr) static_cast<IUnknown*>(owner)->Release();
    }
}

TEST_F(MemberCollection, EditAndNotifyInterfacesAnswerAsDescribed) {
    window_->AddFunction(window_->Main(), "of_print", "long");
    CollectionPtr main = ClassType(window_->Main());
    auto print = OwnRoutine(main, "of_print");
    auto edit = As<IQXWS_MemberCollectionEdit>(print.Get(), IID_IQXWS_MemberCollectionEdit);
    ASSERT_TRUE(edit);
    // These two slots give fixed refusals, and the codes differ.
    EXPECT_EQ(edit->EditSlot03(nullptr), E_FAIL);
    EXPECT_EQ(edit->EditSlot04(nullptr), E_NOTIMPL);
    // Set through the edit interface and read back through the routine interface, which shows that
    // both work on the same state.
    EXPECT_EQ(edit->SetEventId(12), S_OK);
    UINT id = 0;
    print->GetEventId(&id);
    EXPECT_EQ(id, 12u);
    // Null is accepted and takes the return type away: the function was declared with long, yet
    // the query below then answers as for a routine that returns nothing.
    EXPECT_EQ(edit->SetReturnType(nullptr), S_OK);
    void* type = nullptr;
    EXPECT_EQ(print->QueryReturnTypeInterface(IID_IQXWS_PropertyCollection, &type), E_FAIL);
    auto source = As<IQXWS_NotifySource>(print.Get(), IID_IQXWS_NotifySource);
    DWORD_PTR cookie = 0;
    // The type object passed as the sink does not offer the notify interface, so no subscription
    // is made, and the cookie then has nothing to cancel.
    EXPECT_EQ(source->Advise(IID_IQXWS_CollectionNotifySink, main.Get(), &cookie), E_NOINTERFACE);
    EXPECT_EQ(source->Unadvise(cookie), E_FAIL);
}

}  // namespace
