/*
 * Checks the container that keeps the non-visual objects of a painted class: which members it
 * lists, how they are walked, inserted and removed, and what source text it writes for them. The
 * fixture builds the window w_main and its descendant w_child in a class table, with create
 * scripts that decide which variables an instance really holds. Loaded makes an instance of the
 * painted class and one of its ancestor, passes both to Load and destroys them before the
 * container is used. Names walks the result, and Written gathers the output of the four writers in
 * one string to compare.
 */
#include "tests/support/design_object_fixture.h"

#include "framework/module/com_helpers.h"
#include "framework/types/type_info_service.h"
#include "platform/qxvm/class_builder.h"
#include "surface/objects/nonvisual_container.h"

#include <string>
#include <vector>

namespace {

using namespace qxtest;
using TypePtr = CQX_IfacePtr<IQXWS_PropertyCollection>;
using ContainerPtr = CQX_IfacePtr<CQXWS_NonVisualContainer>;

// A painted window: w_main holds t_1 (a declared transaction its create script makes), t_2 (made
// but not declared as a non-visual object), t_3 (declared but never made) and cb_1 (a control).
// w_child inherits t_1 and declares tm_2, a timing object of its own.
class NonVisualContainerTest : public ObjectTest {
protected:
    // The child is built from main_.Main(), so main_ has to be complete first. Members are
    // initialized in the order of their declaration, which means main_ must stay declared above
    // child_.
    NonVisualContainerTest()
        : main_(Table(), "w.qxl", "w_main", QXVM_CLASS_WINDOW),
          child_(qxvm::ClassBuilder::Inheriting(Table(), "w.qxl", "w_child", main_.Main())) {
        // The ids are kept because the child needs each one as the ancestor of its own class for
        // the same member. Each entry covers one combination: t_1 is marked and made, t_2 made
        // only, t_3 marked only, and cb_1 neither.
        const std::pair<const char*, TypeId> kMembers[] = {
            {"t_1", Declared(main_, "t_1", QXVM_CLASS_TRANSACTION)},
            {"t_2", main_.AddControl("t_2", QXVM_CLASS_TRANSACTION)},
            {"t_3", Declared(main_, "t_3", QXVM_CLASS_TRANSACTION)},
            {"cb_1", main_.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON)},
        };
        // The script decides what an instance holds: t_1 and t_2 receive an object when the window
        // is created, while t_3 stays without one.
        main_.SetScript(main_.Main(), "create", "t_1 = create transaction\r\nt_2 = create transaction\r\n");
        // As the compiled descendant does, the child declares a class of its own for each member.
        for (const auto& [name, ancestor] : kMembers) child_.AddInheritedControl(name, ancestor, child_.Main());
        Declared(child_, "tm_2", QXVM_CLASS_TIMING);
        // This script makes tm_2 alone, yet the tests expect a loaded w_child to list t_1 too,
        // which is made in the create script of w_main.
        child_.SetScript(child_.Main(), "create", "tm_2 = create timing\r\n");
    }

    // The descriptor qx_nvo is what sets a declared non-visual object apart from a plain member;
    // t_1 and t_2 differ in nothing else. The id is returned so that a descendant can inherit from
    // the member.
    TypeId Declared(qxvm::ClassBuilder& builder, const char* name, WORD code) {
        TypeId id = builder.AddControl(name, code);
        builder.SetDescriptor(id, "qx_nvo", "true");
        return id;
    }

    ContainerPtr MakeContainer() {
        IUnknown* made = nullptr;
        EXPECT_EQ(QXWS_CreateNonVisualContainer(Container(), &made), S_OK);
        // The cast confirms the concrete class behind the IUnknown. The temporary made by QX_Adopt
        // gives up the creation reference at the end of the statement, so the returned pointer has
        // to hold one of its own.
        return ContainerPtr(dynamic_cast<CQXWS_NonVisualContainer*>(QX_Adopt(made).Get()));
    }

    TypePtr TypeOf(TypeId id) {
        auto service = QueryServiceAs<IQXWS_TypeInfoService>(Container(), IID_IQXWS_TypeInfoService);
        IQXWS_PropertyCollection* type = nullptr;
        EXPECT_EQ(service->GetClassTypeObject(id, &type), S_OK);
        // The service hands over a reference that belongs to the caller, hence Adopt rather than
        // another reference.
        return TypePtr::Adopt(type);
    }

    // The container loaded as the painter loads it when it opens the painted class.
    ContainerPtr Loaded(TypeId painted) {
        ContainerPtr container = MakeContainer();
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), painted);
        // For w_main the ancestor is the system window class, so its instance has no variable for
        // t_1; for w_child it is an instance of w_main.
        RuntimeInstance* ancestor = QXVM_CreateInstance(Table(), QXVM_GetAncestorClass(Table(), painted));
        // A failed load is reported without leaving the function, so both instances are still
        // destroyed. The tests use the container after that, and it must not depend on them any
        // more.
        EXPECT_EQ(container->Load(painted, TypeOf(painted).Get(), instance, ancestor), S_OK);
        QXVM_DestroyInstance(Table(), ancestor);
        QXVM_DestroyInstance(Table(), instance);
        return container;
    }

    static std::string NameOfType(IQXWS_PropertyCollection* type) {
        IQXVM_String* name = nullptr;
        return SUCCEEDED(type->GetName(&name)) ? QX_TextOf(QX_Adopt(name).Get()) : "";
    }

    static std::string ValueOf(IQXWS_PropertyCollection* type, const char* member) {
        void* found = nullptr;
        if (FAILED(type->FindMember(QX_MakeString(member).Get(), IID_IQXWS_Property, &found))) return "<none>";
        auto property = CQX_IfacePtr<IQXWS_Property>::Adopt(static_cast<IQXWS_Property*>(found));
        IQXVM_String* value = nullptr;
        return SUCCEEDED(property->GetValue(&value)) ? QX_TextOf(QX_Adopt(value).Get()) : "<no value>";
    }

    static std::vector<std::string> Names(CQXWS_NonVisualContainer* container) {
        std::vector<std::string> names;
        // A walk starts from a null pointer and is set back to null by the call that finds no
        // further item, so running to the end leaves nothing to release. A caller that stops
        // earlier must release the walk itself.
        IEnumUnknown* walk = nullptr;
        CQXWS_NonVisualContainer::InstanceNames instance;
        while (container->NextInstance(&walk, nullptr, &instance) == S_OK) names.emplace_back(instance.name);
        // The struct is filled anew on each step, so the name is copied into a string at once.
        return names;
    }

    // Joins the four writers with bars, in the order forward types, declarations, create
    // statements, destroy statements. A writer that gives nothing remains visible as an empty
    // field.
    static std::string Written(CQXWS_NonVisualContainer* container, const char* painted) {
        std::string text;
        EXPECT_EQ(container->WriteForwardTypes(text, painted), S_OK);
        text += "|";
        container->WriteDeclarations(text);
        text += "|";
        container->WriteCreateStatements(text);
        text += "|";
        container->WriteDestroyStatements(text);
        return text;
    }

    qxvm::ClassBuilder main_;
    qxvm::ClassBuilder child_;
};

// The painter's own container reaches the class table through the host.
TEST_F(NonVisualContainerTest, TheControlsPainterRegistersAContainerThatLoads) {
    // This container is not made by the test but found through the site.
    ContainerPtr container = CQXWS_NonVisualContainer::OfSite(Container());
    ASSERT_NE(container.Get(), nullptr);
    EXPECT_EQ(container->ClassTable(), Table());
    RuntimeInstance* instance = QXVM_CreateInstance(Table(), main_.Main());
    // The ancestor instance may be null; the load still succeeds and lists t_1.
    EXPECT_EQ(container->Load(main_.Main(), TypeOf(main_.Main()).Get(), instance, nullptr), S_OK);
    QXVM_DestroyInstance(Table(), instance);
    EXPECT_EQ(Names(container.Get()), std::vector<std::string>{"t_1"});
}

// Only the members declared as non-visual objects and held by the main instance are listed.
TEST_F(NonVisualContainerTest, LoadKeepsTheDeclaredNonVisualObjectsTheInstanceHolds) {
    ContainerPtr container = Loaded(main_.Main());
    ULONG count = 0;
    EXPECT_EQ(container->GetCount(&count), S_OK);
    // One of four members passes: t_2 lacks the mark, t_3 holds no object, and cb_1 has neither
    // mark nor object.
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(Names(container.Get()), std::vector<std::string>{"t_1"});
    EXPECT_TRUE(QXVM_SameTypeId(container->PaintedClassId(), main_.Main()));
}

// What each writer gives for an own instance, and nothing for an inherited one.
TEST_F(NonVisualContainerTest, WritersSkipInheritedInstances) {
    struct Case {
        TypeId painted;
        const char* name;
        const char* expected;
    };
    // A loaded w_child lists t_1 as well as tm_2, but its text must mention tm_2 alone, because
    // t_1 is declared, created and destroyed by w_main.
    const Case kCases[] = {
        {main_.Main(), "w_main",
         "type t_1 from transaction within w_main\r\nend type\r\n|t_1 t_1\r\n|this.t_1=create t_1\r\n|"
         "destroy(this.t_1)\r\n"},
        {child_.Main(), "w_child",
         "type tm_2 from timing within w_child\r\nend type\r\n|tm_2 tm_2\r\n|this.tm_2=create tm_2\r\n|"
         "destroy(this.tm_2)\r\n"},
    };
    for (const Case& c : kCases) {
        ContainerPtr container = Loaded(c.painted);
        EXPECT_EQ(Written(container.Get(), c.name), c.expected) << c.name;
    }
    // A container that was never loaded writes nothing, which leaves just the three bars, and its
    // forward types still answer S_OK.
    EXPECT_EQ(Written(MakeContainer().Get(), "w_main"), "|||");
}

// A descendant that holds no class of its own for an inherited non-visual object (a window
// inherited afresh) lists its own objects alone, each once, even where its own object's class has
// the word that the inherited one's class has in the ancestor's group.
TEST_F(NonVisualContainerTest, AnInheritedObjectWithoutAClassHereIsNeverTakenForAnother) {
    qxvm::ClassBuilder base(Table(), "b.qxl", "w_base", QXVM_CLASS_WINDOW);
    Declared(base, "t_1", QXVM_CLASS_TRANSACTION);
    base.SetScript(base.Main(), "create", "t_1 = create transaction\r\n");
    // Unlike the fixture's child, this descendant gets no AddInheritedControl for t_1, so its
    // group has no class for it. ds_1 is the first member added here, just as t_1 was in w_base.
    auto derived = qxvm::ClassBuilder::Inheriting(Table(), "b.qxl", "w_derived", base.Main());
    Declared(derived, "ds_1", QXVM_CLASS_DATASTORE);
    derived.SetScript(derived.Main(), "create", "ds_1 = create datastore\r\n");
    ContainerPtr container = Loaded(derived.Main());
    // Had the container looked up t_1 by its word in the wrong group, ds_1 would turn up twice or
    // under a false ancestor.
    EXPECT_EQ(Names(container.Get()), std::vector<std::string>{"ds_1"});
    EXPECT_EQ(Written(container.Get(), "w_derived"),
              "type ds_1 from datastore within w_derived\r\nend type\r\n|ds_1 ds_1\r\n|this.ds_1=create ds_1\r\n|"
              "destroy(this.ds_1)\r\n");
}

TEST_F(NonVisualContainerTest, NextInstanceNamesTheItemItsAncestorAndItsHolder) {
    ContainerPtr container = Loaded(child_.Main());
    struct Expected {
        const char* name;
        const char* ancestorName;
        const char* holderName;
        const char* holderAncestorName;
        BOOL inherited;
    };
    // The inherited t_1 has the class t_1 of w_main as its ancestor, so the two names match, while
    // tm_2 comes straight from the system class timing. The holder and its ancestor are the same
    // for both items.
    const Expected kItems[] = {{"t_1", "t_1", "w_child", "w_main", TRUE},
                               {"tm_2", "timing", "w_child", "w_main", FALSE}};
    IEnumUnknown* walk = nullptr;
    for (const Expected& e : kItems) {
        IQXWS_PropertyCollection* item = nullptr;
        CQXWS_NonVisualContainer::InstanceNames names;
        ASSERT_EQ(container->NextInstance(&walk, &item, &names), S_OK) << e.name;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(NameOfType(item), e.name);
        // Adopting without keeping the result drops the reference at once. The names are read
        // after this, so they must not hang on the caller's reference to the item.
        QX_Adopt(item);
        EXPECT_STREQ(names.name, e.name);
        EXPECT_STREQ(names.ancestorName, e.ancestorName);
        EXPECT_STREQ(names.holderName, e.holderName);
        EXPECT_STREQ(names.holderAncestorName, e.holderAncestorName);
        EXPECT_EQ(names.inherited, e.inherited) << e.name;
    }
    EXPECT_NE(container->NextInstance(&walk, nullptr, nullptr), S_OK);
    // The end of the walk has released and cleared the pointer, so no Release follows here.
    EXPECT_EQ(walk, nullptr);
}

// The listed type takes the values of the object its variable holds; its ancestor type takes
// those of the same variable in the ancestor instance, or the class defaults when the ancestor
// has no such variable (a window class).
TEST_F(NonVisualContainerTest, LoadTakesTheHeldValuesAndTheAncestorsAsReference) {
    qxvm::ClassBuilder counter(Table(), "n.qxl", "n_counter", QXVM_CLASS_NONVISUALOBJECT);
    // Three classes give three values that cannot be confused: n_counter starts at 1, n_five at 5
    // and n_nine at 9.
    counter.AddInstanceVariable(counter.Main(), "il_count", "long", "1");
    qxvm::ClassBuilder busy = qxvm::ClassBuilder::Inheriting(Table(), "n.qxl", "n_five", counter.Main());
    busy.Set(busy.Main(), "il_count", "5");
    qxvm::ClassBuilder idle = qxvm::ClassBuilder::Inheriting(Table(), "n.qxl", "n_nine", counter.Main());
    idle.Set(idle.Main(), "il_count", "9");
    qxvm::ClassBuilder base(Table(), "w.qxl", "w_count", QXVM_CLASS_WINDOW);
    // The member is declared from n_counter, but the create script below puts an n_five into it,
    // so the value listed shows whether Load read the object or the declared class.
    TypeId held = base.AddInheritedControl("c_1", counter.Main(), base.Main());
    base.SetDescriptor(held, "qx_nvo", "true").SetScript(base.Main(), "create", "c_1 = create n_five\r\n");
    auto derived = qxvm::ClassBuilder::Inheriting(Table(), "w.qxl", "w_recount", base.Main());
    derived.AddInheritedControl("c_1", held, derived.Main());
    derived.SetScript(derived.Main(), "create", "c_1 = create n_nine\r\n");

    struct Case {
        TypeId painted;
        const char* own;
        const char* reference;
    };
    // For w_count the object held gives 5, and its ancestor, a system window without c_1, leaves
    // the class default 1. For w_recount the object gives 9 and the same variable in a w_count
    // instance gives 5.
    for (const Case& c : {Case{base.Main(), "5", "1"}, Case{derived.Main(), "9", "5"}}) {
        ContainerPtr container = Loaded(c.painted);
        IEnumUnknown* walk = nullptr;
        IQXWS_PropertyCollection* item = nullptr;
        ASSERT_EQ(container->NextInstance(&walk, &item, nullptr), S_OK);
        // The walk stops after its first item, so it has to be released here.
        walk->Release();
        TypePtr type = TypePtr::Adopt(item);
        void* ancestor = nullptr;
        ASSERT_EQ(type->GetAncestor(IID_IQXWS_PropertyCollection, &ancestor), S_OK);
        TypePtr ancestorType = TypePtr::Adopt(static_cast<IQXWS_PropertyCollection*>(ancestor));
        EXPECT_EQ(ValueOf(type.Get(), "il_count"), c.own);
        EXPECT_EQ(ValueOf(ancestorType.Get(), "il_count"), c.reference);
    }
}

TEST_F(NonVisualContainerTest, DeclareInstanceDeclaresAMemberOfAnExistingClassOnly) {
    ContainerPtr container = Loaded(main_.Main());
    // A pointer that is neither null nor valid; finding null afterwards proves that the failed
    // call cleared it.
    IQXWS_PropertyCollection* member = reinterpret_cast<IQXWS_PropertyCollection*>(static_cast<INT_PTR>(0x5A5A));
    EXPECT_EQ(container->DeclareInstance("x_1", "no_such_class", main_.Main(), &member), E_FAIL);
    EXPECT_EQ(member, nullptr);
    // The failed declaration must leave no half-made x_1 behind in the group of w_main.
    EXPECT_TRUE(QXVM_IsNoneClass(QXVM_FindClassInGroup(Table(), main_.Group(), "x_1")));

    ASSERT_EQ(container->DeclareInstance("mail_1", "mailsession", main_.Main(), &member), S_OK);
    TypePtr declared = TypePtr::Adopt(member);
    TypeId id = QXVM_FindClassInGroup(Table(), main_.Group(), "mail_1");
    ASSERT_FALSE(QXVM_IsNoneClass(id));
    // The new class is nested in the window it was declared for, as a member added by the builder
    // would be.
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_GetOuterClass(Table(), id), main_.Main()));
    auto attributes = QueryAs<IQXWS_AttributeSet>(declared.Get());
    IQXVM_String* mark = nullptr;
    // DeclareInstance sets the mark itself, the same one the fixture sets by hand in Declared.
    ASSERT_EQ(attributes->GetAttribute(QX_MakeString("qx_nvo").Get(), &mark), S_OK);
    EXPECT_EQ(QX_TextOf(QX_Adopt(mark).Get()), "true");

    // Declaring and listing are separate steps; the declared type is put at the end of the list
    // here, and mail_1 must then be written once, after t_1.
    EXPECT_EQ(container->Insert(declared.Get(), nullptr), S_OK);
    std::string declarations;
    container->WriteDeclarations(declarations);
    EXPECT_EQ(declarations, "t_1 t_1\r\nmail_1 mail_1\r\n");
}

TEST_F(NonVisualContainerTest, InsertBeforeAnItemOrAtTheEndAndRemove) {
    ContainerPtr container = Loaded(main_.Main());
    IEnumUnknown* walk = nullptr;
    IQXWS_PropertyCollection* first = nullptr;
    ASSERT_EQ(container->NextInstance(&walk, &first, nullptr), S_OK);
    // Kept past the walk because the insertion and the removal below name their place by this
    // item.
    TypePtr t1 = TypePtr::Adopt(first);
    walk->Release();
    // Both items are types of whole windows, not of members, and Insert is still expected to
    // accept them.
    TypePtr a = TypeOf(child_.Main()), b = TypeOf(main_.Main());
    // The second argument names the item to insert before; null, as in the next call, means the
    // end.
    EXPECT_EQ(container->Insert(a.Get(), t1.Get()), S_OK);
    EXPECT_EQ(container->Insert(b.Get(), nullptr), S_OK);
    EXPECT_EQ(Names(container.Get()), (std::vector<std::string>{"w_child", "t_1", "w_main"}));
    EXPECT_EQ(container->Remove(t1.Get()), S_OK);
    EXPECT_EQ(Names(container.Get()), (std::vector<std::string>{"w_child", "w_main"}));
}

// The class interface comes from the painted type once loaded.
TEST_F(NonVisualContainerTest, QueryClassInterfaceAnswersThePaintedType) {
    ContainerPtr empty = MakeContainer();
    void* found = reinterpret_cast<void*>(static_cast<INT_PTR>(0x5A5A));
    // Before a load there is no painted type to ask, so the request is refused and the out
    // pointer, filled with a non-null value above, must be cleared.
    EXPECT_EQ(empty->QueryClassInterface(IID_IQXWS_PropertyCollection, &found), E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);
    ContainerPtr container = Loaded(main_.Main());
    ASSERT_EQ(container->QueryClassInterface(IID_IQXWS_ClassInstance, &found), S_OK);
    auto instance = QX_Adopt(static_cast<IQXWS_ClassInstance*>(found));
    TypeId id = QXVM_NONE_ID;
    instance->GetClassId(&id);
    EXPECT_TRUE(QXVM_SameTypeId(id, main_.Main()));
}

// A container is made whole or refused: without its collection there is no container.
TEST_F(NonVisualContainerTest, AContainerWithoutItsCollectionIsRefused) {
    // Builds the host before a failure is armed; otherwise its own allocations could be the ones
    // that fail.
    Container();
    for (size_t nth : {1, 2}) {  // the container, then its collection
        size_t blocks = qxvm::LiveBlockCount();
        IUnknown* made = reinterpret_cast<IUnknown*>(static_cast<INT_PTR>(0x5A5A));
        qxvm::FailAllocationAt(nth);
        EXPECT_EQ(QXWS_CreateNonVisualContainer(Container(), &made), E_OUTOFMEMORY) << nth;
        // Disarms the failure before the checks, so that no later allocation runs into it.
        qxvm::FailAllocationAt(0);
        EXPECT_EQ(made, nullptr) << nth;
        // In the second round the container already exists when its collection fails, so an
        // unchanged count shows that it was freed again.
        EXPECT_EQ(qxvm::LiveBlockCount(), blocks) << nth;
    }
}

}  // namespace
