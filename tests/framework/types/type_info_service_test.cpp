#include "tests/framework/types/type_info_fixture.h"

#include "platform/qxvm/class_builder.h"
#include "framework/types/member_collection.h"
#include "framework/types/property_notify_guard.h"
#include "platform/qxvm/library_entries.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace qxtest;

class TypeInfoService : public TypeInfoTest {
protected:
    // The member NAME of HOLDER has TYPE as its type object.
    static void ExpectMemberType(const CollectionPtr& holder, const char* name, const CollectionPtr& type) {
        void* found = nullptr;
        ASSERT_EQ(holder->FindMember(Str(name).Get(), IID_IQXWS_Property, &found), S_OK);
        CQX_IfacePtr<IQXWS_Property> member;
        member.Attach(static_cast<IQXWS_Property*>(found));
        void* memberType = nullptr;
        ASSERT_EQ(member->QueryTypeInterface(IID_IQXWS_PropertyCollection, &memberType), S_OK);
        EXPECT_EQ(memberType, type.Get());
        static_cast<IUnknown*>(memberType)->Release();
    }
};

TEST_F(TypeInfoService, BasicTypesAreCachedOncePerCodeAndCodesPast20Fail) {
    CollectionPtr first = Basic(6);
    CollectionPtr second = Basic(6);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get());
    IQXVM_String* name = nullptr;
    ASSERT_EQ(first->GetName(&name), S_OK);
    EXPECT_EQ(TextOf(name), "string");
    name->Release();

    IQXWS_PropertyCollection* type = reinterpret_cast<IQXWS_PropertyCollection*>(0x1);
    EXPECT_EQ(service_->GetBasicTypeObject(21, &type), E_FAIL);
    EXPECT_EQ(type, nullptr);
}

TEST_F(TypeInfoService, GetTypeObjectRefusesNoneAndNotFoundAndIgnoresTheGroupOfBasicCodes) {
    struct Case {
        TypeId id;
        HRESULT expected;
    } cases[] = {
        {QXVM_MakeTypeId(0, QXVM_CLASS_NONE), E_FAIL},
        {QXVM_MakeTypeId(0, QXVM_CLASS_NOT_FOUND), E_FAIL},
        {QXVM_MakeTypeId(0x1234, 6), S_OK},
    };
    for (const Case& c : cases) {
        IQXWS_PropertyCollection* type = reinterpret_cast<IQXWS_PropertyCollection*>(0x1);
        EXPECT_EQ(service_->GetTypeObject(c.id, &type), c.expected) << std::hex << c.id;
        if (c.expected == S_OK) {
            EXPECT_EQ(type, Basic(6).Get());
            type->Release();
        } else {
            EXPECT_EQ(type, nullptr);
        }
    }
}

TEST_F(TypeInfoService, ByNameGivesBasicEnumeratedAndClassTypesAndFailsForUnknownNames) {
    IQXWS_PropertyCollection* type = nullptr;
    ASSERT_EQ(service_->GetTypeObjectByName(Str("boolean").Get(), &type), S_OK);
    EXPECT_EQ(type, Basic(7).Get());
    type->Release();
    ASSERT_EQ(service_->GetTypeObjectByName(Str("commandbutton").Get(), &type), S_OK);
    EXPECT_FALSE(As<IQXWS_ValueConversion>(type, IID_IQXWS_ValueConversion));
    EXPECT_TRUE(As<IQXWS_ClassInstance>(type, IID_IQXWS_ClassInstance));
    type->Release();
    EXPECT_EQ(service_->GetTypeObjectByName(Str("no_such_type").Get(), &type), E_FAIL);
    EXPECT_EQ(type, nullptr);
}

TEST_F(TypeInfoService, ClassTypeObjectsCarryTheSystemTypeAttributes) {
    qxvm::ClassBuilder window(table_, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    CollectionPtr button = ClassType(QXVM_MakeTypeId(table_->SystemGroup, QXVM_CLASS_COMMANDBUTTON));
    CollectionPtr user = ClassType(window.Main());
    EXPECT_EQ(Attribute(button.Get(), "QL_IsSystemType"), "TRUE");
    EXPECT_EQ(Attribute(user.Get(), "QL_IsSystemType"), "<absent>");
    EXPECT_EQ(ClassType(window.Main()).Get(), user.Get());

    IQXWS_PropertyCollection* type = reinterpret_cast<IQXWS_PropertyCollection*>(0x1);
    EXPECT_EQ(service_->GetClassTypeObject(QXVM_MakeTypeId(window.Group(), 0x9999), &type), E_FAIL);
}

TEST_F(TypeInfoService, EveryArrayRequestMakesANewObject) {
    CollectionPtr element = Basic(1);
    QXWS_ArrayBound bounds[] = {{1, 10}};
    IQXWS_PropertyCollection* first = nullptr;
    IQXWS_PropertyCollection* second = nullptr;
    ASSERT_EQ(service_->CreateArrayTypeObject(element.Get(), 1, bounds, &first), S_OK);
    ASSERT_EQ(service_->CreateArrayTypeObject(element.Get(), 1, bounds, &second), S_OK);
    EXPECT_NE(first, second);
    first->Release();
    second->Release();
}

TEST_F(TypeInfoService, DiscardClassDropsAnUnusedControlClassFromTheCacheAndItsWindow) {
    qxvm::ClassBuilder window(table_, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    TypeId button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    EXPECT_EQ(service_->DiscardClass(button), S_FALSE);

    CollectionPtr main = ClassType(window.Main());
    ClassType(button);
    void* member = nullptr;
    ASSERT_EQ(main->FindMember(Str("cb_1").Get(), IID_IQXWS_Property, &member), S_OK);
    static_cast<IUnknown*>(member)->Release();

    EXPECT_EQ(service_->DiscardClass(button), S_OK);
    EXPECT_NE(main->FindMember(Str("cb_1").Get(), IID_IQXWS_Property, &member), S_OK);
    EXPECT_EQ(service_->DiscardClass(button), S_FALSE);
}

TEST_F(TypeInfoService, RebindMovesTheMainClassToItsNewIdentity) {
    EXPECT_EQ(service_->RebindClass(QXVM_MakeTypeId(1, 0x8000), QXVM_MakeTypeId(2, 0x8000)), S_OK);

    qxvm::ClassBuilder before(table_, "app.qxl", "w_old", QXVM_CLASS_WINDOW);
    TypeId gone = before.AddControl("cb_gone", QXVM_CLASS_COMMANDBUTTON);
    qxvm::ClassBuilder after(table_, "app.qxl", "w_new", QXVM_CLASS_WINDOW);
    CollectionPtr main = ClassType(before.Main());
    CollectionPtr nested = ClassType(gone);

    ASSERT_EQ(service_->RebindClass(before.Main(), after.Main()), S_OK);
    TypeId id = 0;
    As<IQXWS_ClassInstance>(main.Get(), IID_IQXWS_ClassInstance)->GetClassId(&id);
    EXPECT_EQ(id, after.Main());
    EXPECT_EQ(ClassType(after.Main()).Get(), main.Get());
    IQXVM_String* name = nullptr;
    main->GetName(&name);
    EXPECT_EQ(TextOf(name), "w_new");
    name->Release();
    IQXWS_PropertyCollection* again = nullptr;
    ASSERT_EQ(service_->GetClassTypeObject(gone, &again), S_OK);
    EXPECT_NE(again, nested.Get());
    again->Release();
}

// The ordinary save: the new group holds the window and its control under the same names. The
// cached control moves to its new id before the window reloads its members, so the window's
// member points at that one object and nothing is left over (the fixture counts the blocks).
TEST_F(TypeInfoService, RebindingAWindowWithACachedControlKeepsOneObjectPerClass) {
    qxvm::ClassBuilder before(table_, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    TypeId oldButton = before.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    qxvm::ClassBuilder after(table_, "saved.qxl", "w_main", QXVM_CLASS_WINDOW);
    TypeId newButton = after.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    ASSERT_NE(before.Group(), after.Group());
    CollectionPtr main = ClassType(before.Main());
    CollectionPtr button = ClassType(oldButton);

    ASSERT_EQ(service_->RebindClass(before.Main(), after.Main()), S_OK);
    EXPECT_EQ(ClassType(after.Main()).Get(), main.Get());
    EXPECT_EQ(ClassType(newButton).Get(), button.Get());
    ExpectMemberType(main, "cb_1", button);
}

// A save under the same name keeps the ids: every cached class found under its own id stays
// the object it was (the window's member still points at its control's), the window takes its
// name from the table again; a class no longer found by its name leaves the cache either way.
TEST_F(TypeInfoService, RebindingUnderTheSameIdKeepsTheObjectsStillFoundThere) {
    for (bool renameOne : {false, true}) {
        SCOPED_TRACE(renameOne ? "a control renamed" : "every class kept");
        qxvm::ClassBuilder w(table_, "app.qxl", renameOne ? "w_two" : "w_one", QXVM_CLASS_WINDOW);
        const TypeId kept = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        const TypeId other = w.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
        CollectionPtr main = ClassType(w.Main());
        CollectionPtr button = ClassType(kept);
        CollectionPtr second = ClassType(other);
        ASSERT_TRUE(QXVM_GroupOp2028(table_, w.Main(), "w_saved"));
        if (renameOne) {
            ASSERT_TRUE(QXVM_GroupOp2028(table_, other, "cb_9"));
        }

        ASSERT_EQ(service_->RebindClass(w.Main(), w.Main()), S_OK);
        EXPECT_EQ(ClassType(w.Main()).Get(), main.Get());
        EXPECT_EQ(ClassType(kept).Get(), button.Get());
        EXPECT_EQ(ClassType(other).Get() == second.Get(), !renameOne);
        IQXVM_String* name = nullptr;
        main->GetName(&name);
        EXPECT_EQ(TextOf(name), "w_saved");
        name->Release();
        ExpectMemberType(main, "cb_1", button);
    }
}

// The saved main class lists the routines the table gives it after the save, whether the save
// moved it to another class or kept its id, and whichever were listed before.
TEST_F(TypeInfoService, ARebindListsTheSavedClassesRoutines) {
    auto routineNames = [](const CollectionPtr& type) {
        void* walk = nullptr;
        EXPECT_EQ(type->EnumRoutines(IID_IQXWS_MemberCollection, &walk), S_OK);
        std::vector<std::string> names;
        IUnknown* item = nullptr;
        while (walk != nullptr && static_cast<IEnumUnknown*>(walk)->Next(1, &item, nullptr) == S_OK) {
            IQXVM_String* name = nullptr;
            static_cast<IQXWS_MemberCollection*>(item)->GetName(&name);
            names.push_back(TextOf(name));
            name->Release();
            item->Release();
        }
        if (walk != nullptr) static_cast<IEnumUnknown*>(walk)->Release();
        return names;
    };
    auto lists = [](const std::vector<std::string>& names, const char* name) { return std::ranges::count(names, name) == 1; };
    for (bool keepsId : {false, true}) {
        SCOPED_TRACE(keepsId ? "the id kept" : "another class");
        qxvm::ClassBuilder before(table_, "app.qxl", keepsId ? "w_kept" : "w_before", QXVM_CLASS_WINDOW);
        before.AddEvent(before.Main(), "ue_old");
        CollectionPtr main = ClassType(before.Main());
        ASSERT_TRUE(lists(routineNames(main), "ue_old"));
        qxvm::ClassBuilder after(table_, "app.qxl", "w_after", QXVM_CLASS_WINDOW);
        const TypeId saved = keepsId ? before.Main() : after.Main();
        (keepsId ? before : after).AddEvent(saved, "ue_new");
        ASSERT_EQ(service_->RebindClass(before.Main(), saved), S_OK);
        const std::vector<std::string> names = routineNames(main);
        EXPECT_TRUE(lists(names, "ue_new"));
        EXPECT_EQ(lists(names, "ue_old"), keepsId);
    }
}

// A waiter that keeps what the service hands it, as a design object does.
struct HandedWaiter final : IQXWS_MembersWaiter {
    bool AdviseOn(IUnknown*) override { return true; }
    void OnMembersMade() override {}
    void OnClassMade(IQXWS_PropertyCollection* type) override {
        handed.push_back(type != nullptr ? "class" : "none");
        held = CollectionPtr(type);
    }
    std::vector<std::string> handed;
    CollectionPtr held;
};

// Who may wait for a class unmade: a binding to a control class nobody has asked for, without
// descriptors. A second binding, a look-up and a walk of the member values make it (handing it
// to the first waiter once); the walk of the window's member types does not.
TEST_F(TypeInfoService, ABindingLeavesAControlClassUnmadeUntilItIsAskedFor) {
    struct Case {
        const char* label;
        bool windowClass;      // bind to the window itself, which holds controls
        bool descriptor;       // the control's class carries a descriptor
        bool secondWaiter;     // the class is asked for by a second binding rather than a look-up
        bool staysUnmade;
    };
    const Case kCases[] = {
        {"a control class, looked up", false, false, false, true},
        {"a control class, bound twice", false, false, true, true},
        {"a control class with a descriptor", false, true, false, false},
        {"a window class", true, false, false, false},
    };
    int serial = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        const std::string name = "w_bind" + std::to_string(++serial);
        qxvm::ClassBuilder window(table_, "app.qxl", name.c_str(), QXVM_CLASS_WINDOW);
        const TypeId button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        if (c.descriptor) window.SetDescriptor(button, "qx_note", "kept");
        const TypeId bound = c.windowClass ? window.Main() : button;
        HandedWaiter first, second;
        IQXWS_PropertyCollection* type = nullptr;
        EXPECT_EQ(service_->BindClassTypeObject(bound, &first, &type, nullptr, nullptr), c.staysUnmade ? S_FALSE : S_OK);
        CollectionPtr given = CollectionPtr::Adopt(type);
        EXPECT_EQ(!given, c.staysUnmade);
        if (!c.staysUnmade) {
            EXPECT_EQ(Attribute(given.Get(), "qx_note"), c.descriptor ? "kept" : "<absent>");
            continue;
        }
        EXPECT_EQ(service_->GetMadeTypeObject(bound, &type), S_FALSE);
        CollectionPtr windowType = ClassType(window.Main());
        QXWS_ForEachMemberType(windowType.Get(), [](const char*, IQXWS_PropertyCollection*) {});
        EXPECT_EQ(service_->GetMadeTypeObject(bound, &type), S_FALSE);
        if (c.secondWaiter) {
            EXPECT_EQ(service_->BindClassTypeObject(bound, &second, &type, nullptr, nullptr), S_OK);
            given.Attach(type);
        } else {
            given = ClassType(bound);
        }
        ASSERT_TRUE(given);
        EXPECT_EQ(first.handed, (std::vector<std::string>{"class"}));
        EXPECT_EQ(first.held.Get(), given.Get());
        EXPECT_EQ(ClassType(bound).Get(), given.Get());
        EXPECT_TRUE(second.handed.empty());
    }
}

// An instance the waiter loads right after binding is noted with the unmade class at once when
// it is the class's own: the class is then made with a fresh instance's values waiting, as a
// guarded LoadUnmadeClass would leave it. Another class's instance, or a class that is made, is
// noted with nothing.
TEST_F(TypeInfoService, AnInstanceOfTheClassLoadedAtBindingIsNotedWithTheUnmadeClass) {
    struct Case {
        const char* label;
        bool windowClass;   // bind to the window itself, which is made at once
        bool ownInstance;   // the instance loaded is the bound class's (else the window's)
        bool withNoted;     // the caller asks whether it was noted
        HRESULT bound;
        BOOL noted;
        BOOL freshValues;
    };
    const Case kCases[] = {
        {"the control's own instance", false, true, true, S_FALSE, TRUE, TRUE},
        {"another class's instance", false, false, true, S_FALSE, FALSE, FALSE},
        {"not asked", false, true, false, S_FALSE, FALSE, FALSE},
        {"a class made at once", true, true, true, S_OK, FALSE, FALSE},
    };
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(c.label);
        qxvm::ClassBuilder window(table_, "app.qxl", ("w_noted" + std::to_string(i)).c_str(), QXVM_CLASS_WINDOW);
        const TypeId button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        window.Set(button, "Text", "Noted");
        const TypeId bound = c.windowClass ? window.Main() : button;
        RuntimeInstance* instance = QXVM_CreateInstance(table_, c.ownInstance ? bound : window.Main());
        ASSERT_NE(instance, nullptr);
        HandedWaiter waiter;
        IQXWS_PropertyCollection* type = nullptr;
        BOOL noted = 2;
        EXPECT_EQ(service_->BindClassTypeObject(bound, &waiter, &type, instance, c.withNoted ? &noted : nullptr), c.bound);
        CollectionPtr given = CollectionPtr::Adopt(type);
        QXVM_DestroyInstance(table_, instance);
        EXPECT_EQ(noted, c.withNoted ? c.noted : 2);
        BOOL freshValues = FALSE;
        EXPECT_EQ(service_->GetUnmadeClass(bound, &freshValues), c.bound == S_FALSE ? S_OK : S_FALSE);
        EXPECT_EQ(freshValues, c.freshValues);
        if (c.windowClass) continue;
        CollectionPtr made = ClassType(bound);
        ASSERT_TRUE(made);
        EXPECT_EQ(waiter.handed, (std::vector<std::string>{"class"}));
        EXPECT_EQ(TextOf(QXWS_MemberValue(made.Get(), "Text").Get()), c.freshValues ? "Noted" : "");
    }
}

// A save moves the saved group's classes: one still unmade is made first, as binding would have
// made it (its values those of a fresh instance, now of the class it moves to); one that has
// already left the table cannot be, and its waiter is handed none. A save that keeps every id
// leaves an unmade class unmade, made later as it would have been made at binding.
TEST_F(TypeInfoService, RebindingMakesTheUnmadeClassesOfTheSavedGroupThatMove) {
    struct Case {
        const char* label;
        bool moves;         // the group is saved under another name (its classes get new ids)
        bool classDropped;  // the unmade class has left the table before the rebind
        std::vector<std::string> handed;  // by the rebind
        const char* text;   // the class's Text once asked for (null: not asked)
    };
    const Case kCases[] = {
        {"moved", true, false, {"class"}, "Saved"},
        {"moved, the old class dropped", true, true, {"none"}, nullptr},
        {"kept", false, false, {}, "OK"},
        {"kept, the class dropped", false, true, {"none"}, nullptr},
    };
    int serial = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        const std::string name = "w_rebind" + std::to_string(++serial);
        qxvm::ClassBuilder before(table_, "app.qxl", name.c_str(), QXVM_CLASS_WINDOW);
        const TypeId oldButton = before.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        before.Set(oldButton, "Text", "OK");
        qxvm::ClassBuilder after(table_, "saved.qxl", name.c_str(), QXVM_CLASS_WINDOW);
        const TypeId newButton = after.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        after.Set(newButton, "Text", "Saved");
        CollectionPtr main = ClassType(before.Main());
        HandedWaiter waiter;
        IQXWS_PropertyCollection* type = nullptr;
        ASSERT_EQ(service_->BindClassTypeObject(oldButton, &waiter, &type, nullptr, nullptr), S_FALSE);
        RuntimeInstance* instance = QXVM_CreateInstance(table_, oldButton);
        {
            CQXWS_NotifyGuardScope guard;
            EXPECT_EQ(service_->LoadUnmadeClass(oldButton, instance), S_OK);
        }
        QXVM_DestroyInstance(table_, instance);
        if (c.classDropped) QXVM_ClassOp2027(table_, oldButton);

        ASSERT_EQ(service_->RebindClass(before.Main(), c.moves ? after.Main() : before.Main()), S_OK);
        EXPECT_EQ(waiter.handed, c.handed);
        BOOL freshValues = FALSE;
        EXPECT_EQ(service_->GetUnmadeClass(oldButton, &freshValues), c.handed.empty() ? S_OK : S_FALSE);
        EXPECT_EQ(freshValues, c.handed.empty());
        if (c.text == nullptr) continue;
        const TypeId button = c.moves ? newButton : oldButton;
        CollectionPtr made = ClassType(button);
        EXPECT_EQ(waiter.handed.size(), 1u);
        EXPECT_EQ(made.Get(), waiter.held.Get());
        ExpectMemberType(main, "cb_1", waiter.held);
        EXPECT_EQ(TextOf(QXWS_MemberValue(waiter.held.Get(), "Text").Get()), c.text);
    }
}

// Two services share the atoms; the last one to go frees them, and a later one makes them anew.
TEST(TypeInfoServiceAtoms, LiveFromTheFirstServiceToTheLast) {
    ASSERT_EQ(QXWS_NameAtomHolders(), 0);
    IQXWS_TypeInfoService* first = nullptr;
    IQXWS_TypeInfoService* second = nullptr;
    ASSERT_EQ(CQXWS_TypeInfoService::Create(nullptr, nullptr, &first), S_OK);
    ASSERT_EQ(CQXWS_TypeInfoService::Create(nullptr, nullptr, &second), S_OK);
    ASSERT_NE(QXWS_Atom(QXWS_TypeNameAtom::String), nullptr);
    first->Release();
    EXPECT_NE(QXWS_Atom(QXWS_TypeNameAtom::String), nullptr);
    second->Release();
    EXPECT_EQ(QXWS_Atom(QXWS_TypeNameAtom::String), nullptr);
    EXPECT_EQ(QXWS_Atom(QXWS_TypeInfoAtom::QL_IsSystemType), nullptr);
    EXPECT_EQ(QXWS_NameAtomHolders(), 0);
    ASSERT_EQ(CQXWS_TypeInfoService::Create(nullptr, nullptr, &first), S_OK);
    EXPECT_NE(QXWS_Atom(QXWS_TypeNameAtom::String), nullptr);
    first->Release();
}

}  // namespace
