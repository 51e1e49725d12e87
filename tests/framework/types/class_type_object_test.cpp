#include "tests/framework/types/type_info_fixture.h"
#include "tests/support/test_object.h"

#include "framework/module/com_helpers.h"
#include "framework/types/class_type_object.h"
#include "framework/types/member_collection.h"
#include "framework/types/property_notify_guard.h"
#include "framework/types/unmade_members.h"
#include "platform/qxvm/class_builder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace qxtest;

// A routine descriptor reduced to its name, its routine type and its event id; its attribute
// set answers for it.
class FakeRoutine final : public IQXWS_MemberCollection {
public:
    FakeRoutine(const char* name, const char* routineType, UINT eventId) : name_(Str(name)), eventId_(eventId) {
        QXVM_NewAttributeSet(&attributes_);
        attributes_->SetAttribute(Str("QL_RoutineType").Get(), Str(routineType).Get());
    }
    ~FakeRoutine() { attributes_->Release(); }

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (IsEqualGUID(iid, IID_IQXWS_AttributeSet)) return attributes_->QueryInterface(iid, object);
        if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IQXWS_MemberCollection)) return E_NOINTERFACE;
        *object = static_cast<IQXWS_MemberCollection*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT GetName(IQXVM_String** name) override {
        *name = name_.Get();
        (*name)->AddRef();
        return S_OK;
    }
    HRESULT GetEventId(UINT* id) override {
        *id = eventId_;
        return S_OK;
    }
    HRESULT Slot04(void*) override { return E_NOTIMPL; }
    HRESULT Slot05(void*) override { return E_NOTIMPL; }
    HRESULT GetArguments(void*, ULONG*, IQXVM_ItemArray**, void*) override { return E_NOTIMPL; }
    HRESULT QueryReturnTypeInterface(REFIID, void**) override { return E_NOTIMPL; }
    HRESULT Slot08(void*) override { return E_NOTIMPL; }
    HRESULT GetPrototypeText(IQXVM_String**) override { return E_NOTIMPL; }
    HRESULT Slot10(void*, void*) override { return E_NOTIMPL; }
    HRESULT Slot11(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT QueryOwnerInterface(REFIID, void**) override { return E_NOTIMPL; }
    HRESULT Slot13(void*, void*) override { return E_NOTIMPL; }
    HRESULT Slot14(void*) override { return E_NOTIMPL; }
    HRESULT Slot15(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Slot17(void*) override { return E_NOTIMPL; }
    HRESULT Slot18(void*, void*) override { return E_NOTIMPL; }
    HRESULT Slot19(void*) override { return E_NOTIMPL; }

private:
    StringPtr name_;
    UINT eventId_;
    IQXWS_AttributeSet* attributes_ = nullptr;
};

// Counts the renames it hears of.
class RenameSink final : public qxtest::TestObject<IQXWS_ClassNotifySink> {
public:
    HRESULT OnClassRenamed(IQXWS_PropertyCollection* renamed) override {
        IQXVM_String* name = nullptr;
        renamed->GetName(&name);
        heard.push_back(TextOf(name));
        name->Release();
        return S_OK;
    }

    std::vector<std::string> heard;
};

// What a class answers for its members, one "name|value|type" line each, in member order.
using Answer = std::vector<std::string>;
Answer answers(IQXWS_PropertyCollection* type) {
    Answer lines;
    QXWS_ForEachMemberValue(type, [&](const char* name, const char* value, IQXWS_PropertyCollection* memberType) {
        IQXVM_String* typeName = nullptr;
        if (memberType == nullptr || FAILED(memberType->GetName(&typeName))) typeName = nullptr;
        lines.push_back(std::string(name) + "|" + (value != nullptr ? value : "<none>") + "|" +
                        (typeName != nullptr ? TextOf(typeName) : "<unnamed>"));
        if (typeName != nullptr) typeName->Release();
    });
    return lines;
}

// The "name|type" lines of the member names and types a class answers, in member order.
Answer typeAnswers(IQXWS_PropertyCollection* type) {
    Answer lines;
    QXWS_ForEachMemberType(type, [&](const char* name, IQXWS_PropertyCollection* memberType) {
        IQXVM_String* typeName = nullptr;
        if (memberType == nullptr || FAILED(memberType->GetName(&typeName))) typeName = nullptr;
        lines.push_back(std::string(name) + "|" + (typeName != nullptr ? TextOf(typeName) : "<unnamed>"));
        if (typeName != nullptr) typeName->Release();
    });
    return lines;
}

Answer withoutValues(const Answer& lines) {
    Answer kept;
    for (const std::string& line : lines) kept.push_back(line.substr(0, line.find('|')) + line.substr(line.rfind('|')));
    return kept;
}

// A window with instance variables and a button, as the class-table fixture builds them.
class ClassTypeObject : public TypeInfoTest {
protected:
    void SetUp() override {
        TypeInfoTest::SetUp();
        window_ = std::make_unique<qxvm::ClassBuilder>(table_, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
        window_->AddInstanceVariable(window_->Main(), "ii_count", "integer", "3", 1);
        window_->AddInstanceVariable(window_->Main(), "__internal", "string");
        window_->AddInstanceVariable(window_->Main(), "_x", "string");
        button_ = window_->AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        window_->AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
    }
    void TearDown() override {
        window_.reset();
        ReleaseAll();
        routines_.clear();
        EXPECT_EQ(qxvm::LiveBlockCount(), blocks_);
    }

    CQX_IfacePtr<IUnknown> Find(const CollectionPtr& type, const char* name, HRESULT expected = S_OK) {
        void* found = nullptr;
        EXPECT_EQ(type->FindMember(Str(name).Get(), IID_IQXWS_Property, &found), expected) << name;
        CQX_IfacePtr<IUnknown> held;
        held.Attach(static_cast<IUnknown*>(found));
        return held;
    }
    static std::vector<UINT> Walk(IEnumUnknown* walk) {
        std::vector<UINT> ids;
        IUnknown* item = nullptr;
        while (walk->Next(1, &item, nullptr) == S_OK) {
            UINT id = 0;
            static_cast<IQXWS_MemberCollection*>(item)->GetEventId(&id);
            ids.push_back(id);
            item->Release();
        }
        walk->Release();
        return ids;
    }
    static std::string NameOf(const CollectionPtr& type) {
        IQXVM_String* name = nullptr;
        type->GetName(&name);
        std::string text = TextOf(name);
        if (name != nullptr) name->Release();
        return text;
    }

    FakeRoutine& Routine(const char* name, const char* routineType, UINT eventId) {
        routines_.push_back(std::make_unique<FakeRoutine>(name, routineType, eventId));
        return *routines_.back();
    }

    std::unique_ptr<qxvm::ClassBuilder> window_;
    TypeId button_ = 0;
    // Outlive the class type objects, which hold them until the service goes in TearDown.
    std::vector<std::unique_ptr<FakeRoutine>> routines_;
};

TEST_F(ClassTypeObject, MembersCarryScopeAccessInheritanceAndHiddenAttributes) {
    CollectionPtr main = ClassType(window_->Main());
    auto count = Find(main, "ii_count");
    EXPECT_EQ(Attribute(count.Get(), "QL_ScopeQualifier"), "instance");
    EXPECT_EQ(Attribute(count.Get(), "QL_AccessQualifier"), "private");
    EXPECT_EQ(Attribute(count.Get(), "QL_IsInherited"), "false");
    EXPECT_EQ(Attribute(count.Get(), "QL_IsConstant"), "<absent>");
    EXPECT_EQ(Attribute(Find(main, "__internal").Get(), "hidden"), "true");
    EXPECT_EQ(Attribute(Find(main, "_x").Get(), "hidden"), "<absent>");
    EXPECT_EQ(Attribute(Find(main, "Width").Get(), "QL_IsInherited"), "true");
    Find(main, "no_such_member", TYPE_E_ELEMENTNOTFOUND);

    void* type = nullptr;
    ASSERT_EQ(As<IQXWS_Property>(count.Get(), IID_IQXWS_Property)->QueryTypeInterface(IID_IQXWS_PropertyCollection, &type),
              S_OK);
    EXPECT_EQ(type, Basic(1).Get());
    static_cast<IUnknown*>(type)->Release();
}

// The language is case-blind, so member names are too: every spelling finds the one member.
TEST_F(ClassTypeObject, MembersAreFoundByNameWhateverTheCase) {
    CollectionPtr main = ClassType(window_->Main());
    const std::pair<const char*, const char*> spellings[] = {
        {"Width", "width"}, {"Width", "WIDTH"}, {"ii_count", "II_Count"}, {"cb_1", "CB_1"},
    };
    for (const auto& [name, spelling] : spellings) {
        auto exact = Find(main, name);
        EXPECT_EQ(Find(main, spelling).Get(), exact.Get()) << spelling;
    }
    Find(main, "cb_11", TYPE_E_ELEMENTNOTFOUND);
}

TEST_F(ClassTypeObject, ClassesAnswerNoValueConversionButTheirOwnInterfaces) {
    CollectionPtr main = ClassType(window_->Main());
    EXPECT_FALSE(As<IQXWS_ValueConversion>(main.Get(), IID_IQXWS_ValueConversion));
    EXPECT_TRUE(As<IQXWS_NotifySource>(main.Get(), IID_IQXWS_NotifySource));
    EXPECT_EQ(NameOf(main), "w_main");
    void* outer = nullptr;
    EXPECT_EQ(main->GetOuterClass(IID_IQXWS_PropertyCollection, &outer), E_FAIL);
    EXPECT_EQ(outer, nullptr);
    ASSERT_EQ(ClassType(button_)->GetOuterClass(IID_IQXWS_PropertyCollection, &outer), S_OK);
    EXPECT_EQ(outer, main.Get());
    static_cast<IUnknown*>(outer)->Release();
}

// What a class answers for its members (names, values as the source writer reads them, types)
// is the same before its members are made, from its variables and the values of the instance
// it was loaded from, as after: for a control with values of its own, a system class, and a
// window's main class (whose members are made when loaded).
TEST_F(ClassTypeObject, MemberValuesAreTheSameBeforeTheMembersAreMadeAsAfter) {
    window_->Set(button_, "Text", "say \"hi\"").Set(button_, "Visible", "false").Set(button_, "X", "42");
    window_->Set(button_, "TextSize", "-12");
    // A variable spelled as an attribute in other letters' case is that attribute's member.
    const TypeId respelled = window_->AddControl("cb_3", QXVM_CLASS_COMMANDBUTTON);
    window_->AddInstanceVariable(respelled, "WIDTH", "integer", "5");
    // A shared variable respelling an instance variable: the instance variable's member only.
    window_->AddSharedVariable("II_COUNT", "string", "shared");
    struct Case {
        const char* label;
        TypeId classId;
    };
    const Case kCases[] = {
        {"control", button_},
        {"control with a respelled attribute", respelled},
        {"system class", QXVM_MakeTypeId(table_->SystemGroup, QXVM_CLASS_COMMANDBUTTON)},
        {"main class", window_->Main()},
    };
    for (const Case& c : kCases) {
        CollectionPtr type = ClassType(c.classId);
        auto values = QueryAs<IQXWS_ClassInstance>(type.Get());
        ASSERT_TRUE(values) << c.label;
        RuntimeInstance* instance = QXVM_CreateInstance(table_, c.classId);
        ASSERT_NE(instance, nullptr) << c.label;
        {
            CQXWS_NotifyGuardScope guard;
            EXPECT_EQ(values->LoadFromInstance(instance), S_OK) << c.label;
        }
        QXVM_DestroyInstance(table_, instance);
        Answer before = answers(type.Get());
        EXPECT_GT(before.size(), 10u) << c.label;
        EXPECT_EQ(typeAnswers(type.Get()), withoutValues(before)) << c.label;
        ASSERT_TRUE(Find(type, "Visible")) << c.label;  // makes that member alone
        EXPECT_EQ(answers(type.Get()), before) << c.label;
        CQXWS_ClassTypeObject::From(type.Get())->MakeMembers();
        EXPECT_EQ(answers(type.Get()), before) << c.label;
        EXPECT_EQ(typeAnswers(type.Get()), withoutValues(before)) << c.label;
    }
    Answer control = answers(ClassType(button_).Get());
    for (const char* line : {"Text|say \"hi\"|string", "Visible|false|boolean", "X|42|integer", "TextSize|-12|integer"})
        EXPECT_NE(std::find(control.begin(), control.end(), line), control.end()) << line;
    Answer respelledControl = answers(ClassType(respelled).Get());
    EXPECT_NE(std::find(respelledControl.begin(), respelledControl.end(), "Width|5|integer"), respelledControl.end());
    EXPECT_EQ(std::count_if(respelledControl.begin(), respelledControl.end(),
                            [](const std::string& line) { return lstrcmpiA(line.substr(0, 6).c_str(), "Width|") == 0; }),
              1);
}

// A member looked up before the others are made (a name in other letters' case, a variable
// respelled as an attribute, a system class's) is the one making them all gives: same value
// and type, its place in member order; once the rest are made it is still the same object,
// with the value it was given since. A name without a variable makes none.
TEST_F(ClassTypeObject, AMemberLookedUpAloneIsTheOneTheWholeSetHas) {
    window_->Set(button_, "Text", "OK").Set(button_, "X", "42");
    const TypeId respelled = window_->AddControl("cb_3", QXVM_CLASS_COMMANDBUTTON);
    window_->AddInstanceVariable(respelled, "WIDTH", "integer", "5");
    // A shared variable respelling an instance variable: the instance variable's member only.
    window_->AddSharedVariable("II_COUNT", "string", "shared");
    struct Case {
        const char* label;
        TypeId classId;
        const char* name;
        const char* line;  // the member's line in answers()
    };
    const Case kCases[] = {
        {"control, other case", button_, "tEXT", "Text|OK|string"},
        {"control, respelled attribute", respelled, "WIDTH", "Width|5|integer"},
        {"system class", QXVM_MakeTypeId(table_->SystemGroup, QXVM_CLASS_COMMANDBUTTON), "X", "X|0|integer"},
    };
    for (const Case& c : kCases) {
        CollectionPtr type = ClassType(c.classId);
        RuntimeInstance* instance = QXVM_CreateInstance(table_, c.classId);
        {
            CQXWS_NotifyGuardScope guard;
            As<IQXWS_ClassInstance>(type.Get(), IID_IQXWS_ClassInstance)->LoadFromInstance(instance);
        }
        QXVM_DestroyInstance(table_, instance);
        Answer whole = answers(type.Get());
        const auto place = std::find(whole.begin(), whole.end(), c.line);
        ASSERT_NE(place, whole.end()) << c.label;
        Find(type, "no_such_member", TYPE_E_ELEMENTNOTFOUND);
        auto member = Find(type, c.name);
        ASSERT_TRUE(member) << c.label;
        auto property = As<IQXWS_Property>(member.Get(), IID_IQXWS_Property);
        IQXVM_String* value = nullptr;
        ASSERT_EQ(property->GetValue(&value), S_OK) << c.label;
        IQXVM_String* name = nullptr;
        property->GetName(&name);
        void* memberType = nullptr;
        ASSERT_EQ(property->QueryTypeInterface(IID_IQXWS_PropertyCollection, &memberType), S_OK) << c.label;
        CollectionPtr heldType;
        heldType.Attach(static_cast<IQXWS_PropertyCollection*>(memberType));
        EXPECT_EQ(c.line, TextOf(name) + "|" + TextOf(value) + "|" + NameOf(heldType)) << c.label;
        value->Release();
        name->Release();
        As<IQXWS_PropertyValue>(member.Get(), IID_IQXWS_PropertyValue)->SetValue(Str("7").Get());
        place->replace(place->find('|') + 1, place->rfind('|') - place->find('|') - 1, "7");
        EXPECT_EQ(answers(type.Get()), whole) << c.label;  // makes the rest
        EXPECT_EQ(Find(type, c.name).Get(), member.Get()) << c.label;
    }
}

// Records what a class hands it: the names of the members it advises on, "made" at the end.
struct RecordingWaiter final : IQXWS_MembersWaiter {
    bool AdviseOn(IUnknown* member) override {
        IQXVM_String* name = nullptr;
        As<IQXWS_Property>(member, IID_IQXWS_Property)->GetName(&name);
        heard.push_back(TextOf(name));
        if (name != nullptr) name->Release();
        return true;
    }
    void OnMembersMade() override { heard.push_back("made"); }
    void OnClassMade(IQXWS_PropertyCollection* type) override { heard.push_back(type != nullptr ? "class" : "none"); }
    std::vector<std::string> heard;
};

// A class that holds controls makes a member looked up alone, as the whole set would make it
// (the text held from the instance it was loaded from, or a fresh instance's once its members
// are reloaded, as after a save), without making its controls' classes; the object waiting for
// the members advises on it at once and on the rest once they are made, which keep that member
// object with the value it was given.
TEST_F(ClassTypeObject, AMainClassMakesAMemberLookedUpAloneAsTheWholeSetWould) {
    const struct {
        const char* label;
        bool reloaded;
        const char* name;
        const char* line;  // the member's line in answers()
    } kCases[] = {
        {"a held text", false, "tITLE", "Title|first|string"},
        {"a variable", false, "ii_count", "ii_count|3|integer"},
        {"a fresh instance's text", true, "Title", "Title|second|string"},
    };
    int serial = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        const std::string windowName = "w_alone" + std::to_string(++serial);
        qxvm::ClassBuilder window(table_, "app.qxl", windowName.c_str(), QXVM_CLASS_WINDOW);
        const TypeId main = window.Main();
        window.AddInstanceVariable(main, "ii_count", "integer", "3", 1);
        const TypeId button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        window.Set(main, "Title", "first");
        RecordingWaiter control;  // binds the control's class, which stays unmade until asked for
        IQXWS_PropertyCollection* controlType = nullptr;
        ASSERT_EQ(service_->BindClassTypeObject(button, &control, &controlType, nullptr, nullptr), S_FALSE);
        CollectionPtr type = ClassType(main);
        CQXWS_ClassTypeObject* typeObject = CQXWS_ClassTypeObject::From(type.Get());
        RecordingWaiter waiter;
        ASSERT_TRUE(typeObject->AwaitMembers(&waiter));
        RuntimeInstance* instance = QXVM_CreateInstance(table_, main);
        {
            CQXWS_NotifyGuardScope guard;
            typeObject->LoadFromInstance(instance);
        }
        QXVM_DestroyInstance(table_, instance);
        if (c.reloaded) {
            typeObject->MakeMembers();
            typeObject->ReloadMembers();
            window.Set(main, "Title", "second");
            ASSERT_TRUE(typeObject->AwaitMembers(&waiter));
        }
        Answer whole = answers(type.Get());
        const auto place = std::find(whole.begin(), whole.end(), c.line);
        ASSERT_NE(place, whole.end());
        waiter.heard.clear();

        auto member = Find(type, c.name);
        ASSERT_TRUE(member);
        auto property = As<IQXWS_Property>(member.Get(), IID_IQXWS_Property);
        IQXVM_String* name = nullptr;
        IQXVM_String* value = nullptr;
        property->GetName(&name);
        ASSERT_EQ(property->GetValue(&value), S_OK);
        const std::string memberName = TextOf(name);
        EXPECT_EQ(memberName + "|" + TextOf(value) + "|", std::string(c.line).substr(0, std::string(c.line).rfind('|') + 1));
        name->Release();
        value->Release();
        EXPECT_EQ(qxvm::LiveInstanceCount(), 0u);
        if (!c.reloaded) {
            EXPECT_EQ(service_->GetMadeTypeObject(button, &controlType), S_FALSE);
            EXPECT_TRUE(control.heard.empty());
        }
        EXPECT_EQ(answers(type.Get()), whole);
        EXPECT_EQ(waiter.heard, (std::vector<std::string>{memberName}));

        As<IQXWS_PropertyValue>(member.Get(), IID_IQXWS_PropertyValue)->SetValue(Str("7").Get());
        EXPECT_EQ(waiter.heard, (std::vector<std::string>{memberName}));
        place->replace(place->find('|') + 1, place->rfind('|') - place->find('|') - 1, "7");
        EXPECT_EQ(answers(type.Get()), whole);

        typeObject->MakeMembers();  // makes the control's class too
        EXPECT_EQ(Find(type, c.name).Get(), member.Get());
        std::replace(whole.begin(), whole.end(), std::string("cb_1|<none>|<unnamed>"), std::string("cb_1|<none>|cb_1"));
        EXPECT_EQ(answers(type.Get()), whole);
        EXPECT_EQ(waiter.heard.size(), whole.size() + 1);
        EXPECT_EQ(std::count(waiter.heard.begin(), waiter.heard.end(), waiter.heard.front()), 1);
        EXPECT_EQ(waiter.heard.back(), "made");
        typeObject->StopAwaiting(&waiter);
    }
}

// A class that holds controls keeps the texts of the instance it was loaded from until its
// members are made: they answer those, not a fresh instance's, also when the class changed in
// between (as a save changes it); its controls' members give no value.
TEST_F(ClassTypeObject, AMainClassAnswersTheValuesOfTheInstanceItWasLoadedFrom) {
    const TypeId main = window_->Main();
    window_->Set(main, "Width", "500").Set(main, "Title", "first");
    CollectionPtr type = ClassType(main);
    RuntimeInstance* instance = QXVM_CreateInstance(table_, main);
    {
        CQXWS_NotifyGuardScope guard;
        As<IQXWS_ClassInstance>(type.Get(), IID_IQXWS_ClassInstance)->LoadFromInstance(instance);
    }
    QXVM_DestroyInstance(table_, instance);
    window_->Set(main, "Width", "600").Set(main, "Title", "second");
    const Answer before = answers(type.Get());
    for (const char* line : {"Width|500|integer", "Title|first|string", "ii_count|3|integer", "cb_1|<none>|cb_1"})
        EXPECT_NE(std::find(before.begin(), before.end(), line), before.end()) << line;
    CQXWS_ClassTypeObject::From(type.Get())->MakeMembers();
    auto width = Find(type, "Width");
    ASSERT_TRUE(width);
    IQXVM_String* value = nullptr;
    As<IQXWS_Property>(width.Get(), IID_IQXWS_Property)->GetValue(&value);
    EXPECT_EQ(TextOf(value), "500");
    if (value != nullptr) value->Release();
    EXPECT_EQ(answers(type.Get()), before);
}

// A member's value read by name answers the same while the members wait as once they are made:
// held texts, or a fresh instance's values once the members are reloaded (as after a save, the
// class changed since), the empty text of a variable never loaded, none for a member without a
// value text (a control) or without a member, whatever the case of the name; a variable of the
// group's shared ones is found after the fields.
TEST_F(ClassTypeObject, AMemberValueByNameIsTheSameBeforeTheMembersAreMadeAsAfter) {
    const TypeId main = window_->Main();
    window_->Set(main, "MenuName", "m_main");
    window_->AddSharedVariable("is_shared", "string", "s");
    const char* const kNames[] = {"MenuName", "menuNAME", "ii_count", "_x", "cb_1", "no_such_member", "IS_shared"};
    const struct {
        const char* label;
        bool reloaded;
        std::vector<std::string> values;
    } kCases[] = {
        {"held from the instance loaded", false, {"m_main", "m_main", "3", "", "<none>", "<none>", ""}},
        {"a fresh instance's", true, {"m_other", "m_other", "3", "", "<none>", "<none>", ""}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        window_->Set(main, "MenuName", "m_main");
        CollectionPtr type = ClassType(main);
        RuntimeInstance* instance = QXVM_CreateInstance(table_, main);
        {
            CQXWS_NotifyGuardScope guard;
            As<IQXWS_ClassInstance>(type.Get(), IID_IQXWS_ClassInstance)->LoadFromInstance(instance);
        }
        QXVM_DestroyInstance(table_, instance);
        if (c.reloaded) {
            ASSERT_TRUE(Find(type, "MenuName"));
            CQXWS_ClassTypeObject::From(type.Get())->ReloadMembers();
            window_->Set(main, "MenuName", "m_other");
        }
        auto valueOf = [&](const char* name) {
            CQX_IfacePtr<IQXVM_String> value = QXWS_MemberValue(type.Get(), name);
            return value ? TextOf(value.Get()) : std::string("<none>");
        };
        std::vector<std::string> waiting;
        for (const char* name : kNames) waiting.push_back(valueOf(name));
        EXPECT_EQ(waiting, c.values);
        EXPECT_EQ(qxvm::LiveInstanceCount(), 0u);
        CQXWS_ClassTypeObject::From(type.Get())->MakeMembers();
        for (size_t i = 0; i < std::size(kNames); ++i) EXPECT_EQ(valueOf(kNames[i]), waiting[i]) << kNames[i];
    }
}

// Loads that come while the members wait keep one text per member, the last load's: the class
// holds no more for being loaded again, and answers as loaded once from the last instance.
TEST_F(ClassTypeObject, LoadsWhileTheMembersWaitKeepTheLastTextOfEachMember) {
    const TypeId main = window_->Main();
    CollectionPtr type = ClassType(main);
    auto load = [&](const char* width) {
        window_->Set(main, "Width", width);
        RuntimeInstance* instance = QXVM_CreateInstance(table_, main);
        CQXWS_NotifyGuardScope guard;
        As<IQXWS_ClassInstance>(type.Get(), IID_IQXWS_ClassInstance)->LoadFromInstance(instance);
        QXVM_DestroyInstance(table_, instance);
    };
    load("100");
    load("200");
    const size_t blocks = qxvm::LiveBlockCount();
    load("300");
    EXPECT_EQ(qxvm::LiveBlockCount(), blocks);
    const Answer waiting = answers(type.Get());
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), "Width|300|integer"), waiting.end());
    CQXWS_ClassTypeObject::From(type.Get())->MakeMembers();
    EXPECT_EQ(answers(type.Get()), waiting);
}

// In a run, which remembers the member lists of classes of one ancestor and reads values from
// the class records, each class answers as it does alone: classes of one ancestor with other
// variables or none, in any order and again; values set in other case, a variable respelling an
// attribute, values the run-time writes in its own form, another system class, an inherited
// control, a class holding controls, and system classes of one ancestor.
TEST_F(ClassTypeObject, ARunAnswersEachClassAsItsMembersAloneWould) {
    const TypeId extra = window_->AddControl("cb_3", QXVM_CLASS_COMMANDBUTTON);
    window_->AddInstanceVariable(extra, "ii_extra", "integer", "5");
    const TypeId fewer = window_->AddControl("cb_4", QXVM_CLASS_COMMANDBUTTON);
    window_->AddInstanceVariable(fewer, "ii_other", "string", "x");
    window_->Set(button_, "Text", "one").Set(extra, "X", "9");
    const TypeId second = QXVM_FindClassInGroup(table_, window_->Group(), "cb_2");
    window_->Set(second, "text", "two").Set(second, "Visible", "0").Set(second, "Text", "second");
    const TypeId respelled = window_->AddControl("cb_5", QXVM_CLASS_COMMANDBUTTON);
    window_->AddInstanceVariable(respelled, "WIDTH", "integer", "5").Set(respelled, "width", "6");
    const TypeId label = window_->AddControl("st_1", QXVM_CLASS_STATICTEXT);
    window_->Set(label, "Text", "one");
    qxvm::ClassBuilder base(table_, "app.qxl", "u_base", QXVM_CLASS_USEROBJECT);
    const TypeId baseButton = base.AddControl("cb_base", QXVM_CLASS_COMMANDBUTTON);
    base.Set(baseButton, "Text", "base").Set(baseButton, "Height", "30");
    const TypeId inherited = window_->AddInheritedControl("cb_6", baseButton, window_->Main());
    window_->Set(inherited, "Text", "mine");
    // System classes of one ancestor that declare no variables: their members are their own.
    const TypeId line = QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_CLASS_LINE);
    const TypeId rectangle = QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_CLASS_RECTANGLE);
    const TypeId classes[] = {button_, extra, fewer, second, respelled, label, inherited, window_->Main(), line, rectangle};
    for (TypeId id : classes) {  // the values wait for the members, as bound ones do
        RuntimeInstance* instance = QXVM_CreateInstance(table_, id);
        CQXWS_NotifyGuardScope guard;
        As<IQXWS_ClassInstance>(ClassType(id).Get(), IID_IQXWS_ClassInstance)->LoadFromInstance(instance);
        QXVM_DestroyInstance(table_, instance);
    }
    const TypeId order[] = {button_, extra, button_, fewer,     extra,    button_,         second, respelled,
                            label,   second, inherited, button_, label, window_->Main(), inherited,
                            line,    rectangle, line};
    std::vector<Answer> alone;
    for (TypeId id : order) alone.push_back(answers(ClassType(id).Get()));
    CQXWS_UnmadeMemberScope run;
    for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(answers(ClassType(order[i]).Get()), alone[i]) << i;
    EXPECT_NE(alone[0], alone[1]);
    EXPECT_NE(alone[1], alone[3]);
    EXPECT_NE(alone[15], alone[16]);
    auto holds = [](const Answer& answer, const char* line) {
        return std::find(answer.begin(), answer.end(), line) != answer.end();
    };
    for (const char* line : {"Text|second|string", "Visible|false|boolean"}) EXPECT_TRUE(holds(alone[6], line)) << line;
    EXPECT_TRUE(holds(alone[7], "Width|5|integer"));  // the variable's, after the attribute's 6
    for (const char* line : {"Text|mine|string", "Height|30|integer"}) EXPECT_TRUE(holds(alone[10], line)) << line;
}

// In a run, a class whose values do not wait, visited after one of its ancestor whose values do,
// answers as alone: nothing read for the class before stands for its own.
TEST_F(ClassTypeObject, ARunAnswersAClassWhoseValuesDoNotWaitAfterOneWhoseValuesDo) {
    const TypeId extra = window_->AddControl("cb_3", QXVM_CLASS_COMMANDBUTTON);
    window_->AddInstanceVariable(extra, "ii_extra", "integer", "5");
    window_->Set(button_, "Text", "one");
    RuntimeInstance* instance = QXVM_CreateInstance(table_, button_);
    {
        CQXWS_NotifyGuardScope guard;
        As<IQXWS_ClassInstance>(ClassType(button_).Get(), IID_IQXWS_ClassInstance)->LoadFromInstance(instance);
    }
    QXVM_DestroyInstance(table_, instance);
    const Answer waitingAlone = answers(ClassType(button_).Get()), boundAlone = answers(ClassType(extra).Get());
    ASSERT_TRUE(std::any_of(boundAlone.begin(), boundAlone.end(), [](const std::string& line) { return line.starts_with("ii_extra|"); }));
    CQXWS_UnmadeMemberScope run;
    EXPECT_EQ(answers(ClassType(button_).Get()), waitingAlone);
    EXPECT_EQ(answers(ClassType(extra).Get()), boundAlone);
}

TEST_F(ClassTypeObject, EnumMembersAfterSetMembersLoadedZeroKeepsInheritedMembersAndTheirValues) {
    CollectionPtr main = ClassType(window_->Main());
    auto width = Find(main, "Width");
    auto own = Find(main, "ii_count");
    As<IQXWS_PropertyValue>(width.Get(), IID_IQXWS_PropertyValue)->SetValue(Str("77").Get());
    As<IQXWS_ClassInstance>(main.Get(), IID_IQXWS_ClassInstance)->SetMembersLoaded(0);
    void* walk = nullptr;
    ASSERT_EQ(main->EnumMembers(IID_IQXWS_Property, &walk), S_OK);
    static_cast<IUnknown*>(walk)->Release();
    EXPECT_EQ(Find(main, "Width").Get(), width.Get());
    EXPECT_NE(Find(main, "ii_count").Get(), own.Get());
}

TEST_F(ClassTypeObject, FunctionsByNameComeInRoutineListOrderAndEventsAreFoundOnlyAsEvents) {
    CollectionPtr main = ClassType(window_->Main());
    auto edit = As<IQXWS_TypeEdit>(main.Get(), IID_IQXWS_TypeEdit);
    Routine("of_print", "function", 1);
    FakeRoutine& other = Routine("of_close", "function", 2);
    Routine("of_print", "function", 3);  // the ancestor's, listed after the class's own
    FakeRoutine& event = Routine("ue_print", "event", 4);
    for (auto& routine : routines_) ASSERT_EQ(edit->AddRoutine(routine.get()), S_OK);

    void* walk = nullptr;
    ASSERT_EQ(main->EnumFunctionsByName(Str("of_print").Get(), IID_IQXWS_MemberCollection, &walk), S_OK);
    EXPECT_EQ(Walk(static_cast<IEnumUnknown*>(walk)), (std::vector<UINT>{1, 3}));

    void* found = nullptr;
    EXPECT_EQ(main->FindEventByName(Str("of_print").Get(), IID_IQXWS_MemberCollection, &found),
              TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(main->FindEventByName(Str("none").Get(), IID_IQXWS_MemberCollection, &found), TYPE_E_ELEMENTNOTFOUND);
    ASSERT_EQ(main->FindEventByName(Str("ue_print").Get(), IID_IQXWS_MemberCollection, &found), S_OK);
    EXPECT_EQ(found, static_cast<IQXWS_MemberCollection*>(&event));
    ASSERT_EQ(main->FindRoutineByEventId(2, IID_IQXWS_MemberCollection, &found), S_OK);
    EXPECT_EQ(found, static_cast<IQXWS_MemberCollection*>(&other));
    EXPECT_EQ(main->FindRoutineByEventId(9, IID_IQXWS_MemberCollection, &found), DISP_E_UNKNOWNNAME);
}

// A class type object makes its member and routine lists when first asked: each question,
// asked first of a fresh object, answers as it does once both lists are made.
TEST_F(ClassTypeObject, AFreshClassAnswersEachQuestionAsOneWhoseListsAreMade) {
    using Ask = std::function<HRESULT(IQXWS_PropertyCollection*, void**)>;
    const IID& routine = IID_IQXWS_MemberCollection;
    const std::pair<const char*, Ask> questions[] = {
        {"EnumRoutines", [&](IQXWS_PropertyCollection* c, void** out) { return c->EnumRoutines(routine, out); }},
        {"EnumFunctionsByName",
         [&](IQXWS_PropertyCollection* c, void** out) { return c->EnumFunctionsByName(Str("of_x").Get(), routine, out); }},
        {"FindEventByName",
         [&](IQXWS_PropertyCollection* c, void** out) { return c->FindEventByName(Str("clicked").Get(), routine, out); }},
        {"FindEventByName none",
         [&](IQXWS_PropertyCollection* c, void** out) { return c->FindEventByName(Str("ue_none").Get(), routine, out); }},
        {"FindRoutineByEventId", [&](IQXWS_PropertyCollection* c, void** out) { return c->FindRoutineByEventId(1, routine, out); }},
        {"FindRoutineByEventId none",
         [&](IQXWS_PropertyCollection* c, void** out) { return c->FindRoutineByEventId(9999, routine, out); }},
        {"FindMember", [&](IQXWS_PropertyCollection* c, void** out) { return c->FindMember(Str("text").Get(), IID_IQXWS_Property, out); }},
        {"FindMember none",
         [&](IQXWS_PropertyCollection* c, void** out) { return c->FindMember(Str("no_such_member").Get(), IID_IQXWS_Property, out); }},
    };
    auto fresh = [&] {
        IQXWS_PropertyCollection* made = nullptr;
        EXPECT_EQ(CQXWS_ClassTypeObject::Create(container_.Get(), table_, button_, &made), S_OK);
        CollectionPtr held;
        held.Attach(made);
        return held;
    };
    // The result, then the event ids of an enumeration or whether a single answer came.
    auto answer = [&](const std::pair<const char*, Ask>& question, IQXWS_PropertyCollection* type) {
        void* out = nullptr;
        const HRESULT result = question.second(type, &out);
        std::string text = std::to_string(result);
        if (out == nullptr) return text;
        if (std::string_view(question.first).starts_with("Enum")) {
            for (UINT id : Walk(static_cast<IEnumUnknown*>(out))) text.append(" ").append(std::to_string(id));
        } else {
            text.append(" found");
            static_cast<IUnknown*>(out)->Release();
        }
        return text;
    };
    for (const auto& question : questions) {
        CollectionPtr primed = fresh();
        void* members = nullptr;
        void* routines = nullptr;
        ASSERT_EQ(primed->EnumMembers(IID_IQXWS_Property, &members), S_OK);
        static_cast<IUnknown*>(members)->Release();
        ASSERT_EQ(primed->EnumRoutines(routine, &routines), S_OK);
        static_cast<IUnknown*>(routines)->Release();
        EXPECT_EQ(answer(question, fresh().Get()), answer(question, primed.Get())) << question.first;
    }
}

TEST_F(ClassTypeObject, RenameRenamesTheClassAndItsOuterMemberAndTellsSinks) {
    CollectionPtr main = ClassType(window_->Main());
    CollectionPtr button = ClassType(button_);
    auto member = Find(main, "cb_1");
    RenameSink sink;
    DWORD_PTR cookie = 0;
    auto source = As<IQXWS_NotifySource>(button.Get(), IID_IQXWS_NotifySource);
    ASSERT_EQ(source->Advise(IID_IQXWS_ClassNotifySink, &sink, &cookie), S_OK);

    auto edit = As<IQXWS_TypeEdit>(button.Get(), IID_IQXWS_TypeEdit);
    ASSERT_EQ(edit->Rename(Str("cb_ok").Get()), S_OK);
    EXPECT_EQ(NameOf(button), "cb_ok");
    EXPECT_EQ(sink.heard, (std::vector<std::string>{"cb_ok"}));
    EXPECT_EQ(Find(main, "cb_ok").Get(), member.Get());
    Find(main, "cb_1", TYPE_E_ELEMENTNOTFOUND);
    CQXWS_ClassTypeObject::From(main.Get())->MakeMembers();  // the member was made alone
    EXPECT_EQ(Find(main, "cb_ok").Get(), member.Get());
    Find(main, "cb_1", TYPE_E_ELEMENTNOTFOUND);

    const struct {
        const char* name;  // nullptr: no string object at all
        HRESULT expected;
    } refused[] = {{nullptr, E_INVALIDARG},
                   {"", E_FAIL},
                   {"cb_2", E_FAIL},
                   {"a_name_that_is_longer_than_forty_characters_x", E_FAIL}};
    for (const auto& c : refused) {
        StringPtr name = c.name != nullptr ? Str(c.name) : StringPtr();
        EXPECT_EQ(edit->Rename(name.Get()), c.expected) << (c.name != nullptr ? c.name : "(none)");
        EXPECT_EQ(NameOf(button), "cb_ok");
    }
    EXPECT_EQ(sink.heard.size(), 1u);
    EXPECT_EQ(source->Unadvise(cookie), S_OK);
    EXPECT_EQ(source->Unadvise(cookie), E_FAIL);
}

// Renaming a control while its window's class has made no member makes none: the window answers
// the control's member under the new name in its place, before and after its members are made,
// and finds it by that name only.
TEST_F(ClassTypeObject, RenameWhileTheOuterMembersWaitMakesNoneAndAnswersTheNewName) {
    CollectionPtr main = ClassType(window_->Main());
    Answer renamed = answers(main.Get());
    auto control = std::find(renamed.begin(), renamed.end(), "cb_1|<none>|cb_1");
    ASSERT_NE(control, renamed.end());
    *control = "cb_ok|<none>|cb_ok";
    const size_t blocks = qxvm::LiveBlockCount();
    ASSERT_EQ(As<IQXWS_TypeEdit>(ClassType(button_).Get(), IID_IQXWS_TypeEdit)->Rename(Str("cb_ok").Get()), S_OK);
    EXPECT_LT(qxvm::LiveBlockCount(), blocks + 10);  // no member list of the window
    EXPECT_EQ(answers(main.Get()), renamed);
    EXPECT_TRUE(Find(main, "CB_OK"));  // makes that member alone
    Find(main, "cb_1", TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(answers(main.Get()), renamed);
}

}  // namespace
