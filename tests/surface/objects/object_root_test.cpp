/*
 * Checks how a design object is made, bound to a class and released, and how changes to that
 * class's members travel back to it. Most tests build a class with ClassBuilder, bind an object to
 * it through BindClass, InitFromInstance or InitFromDefinition, then write a member through the
 * class's collection and look at what the object recorded. RecordingObject is the probe on that
 * path: its SetProperty notes the name before the base class acts. The tests share the fixture's
 * container, painter and class table and the PropertyNotifyGuard counter, so guards are scoped and
 * the painter's Modified is zeroed before it is measured. Binding must come before a member
 * look-up, because an unbound object has no collection.
 */
#include "tests/support/design_object_fixture.h"

#include "framework/module/com_helpers.h"
#include "framework/types/class_type_object.h"
#include "framework/types/type_info_service.h"
#include "painters/form/form_record.h"
#include "platform/qxdev/property_entry.h"
#include "platform/qxvm/class_builder.h"
#include "surface/objects/counted_texts.h"
#include "surface/objects/system_objects.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace qxtest;

// A non-visual object that records the names SetProperty receives and can fail ReadInstance.
class RecordingObject final : public CQXWS_NonVisualObject {
public:
    explicit RecordingObject(IQXWS_ServiceContainer* container) : CQXWS_NonVisualObject(container) {}

    // The name is recorded before the base class runs, so a change counts as heard whatever the
    // base returns. The && chain means the text is read only after GetText succeeded; a null atom
    // or a failed GetText is recorded as "<null>" instead of being dropped.
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override {
        const char* text = nullptr;
        names.push_back(name != nullptr && SUCCEEDED(name->GetText(&text)) ? text : "<null>");
        if (log != nullptr) log->push_back(tag + ":" + names.back());
        lastName = name;
        return CQXWS_NonVisualObject::SetProperty(property, name);
    }
    // The call is counted before the failure is chosen, so a failing ReadInstance still shows as
    // one call. That lets the InitNew test tell a step that failed (count 1) from a step that was
    // not reached (count 0).
    HRESULT ReadInstance(RuntimeInstance* instance) override {
        ++readInstanceCalls;
        return failReadInstance ? E_FAIL : CQXWS_NonVisualObject::ReadInstance(instance);
    }

    std::vector<std::string> names;
    NameAtom lastName = nullptr;  // borrowed for the comparison right after the call
    int readInstanceCalls = 0;
    // Set after the object is made and before it is bound, since binding is what calls
    // ReadInstance.
    bool failReadInstance = false;
    std::vector<std::string>* log = nullptr;  // shared by several objects: "tag:name" per change heard
    // Prefix of this object's entries in the shared log: with the tag "first", a change of Text is
    // logged as "first:Text". Set it together with log, before the first change that is to be told
    // apart.
    std::string tag;
};

// Looks a member up by name in the collection of the object's class and returns the asked
// interface of it. The result is empty when the object is unbound, the name is unknown or the
// member lacks the interface, so callers test it before use. Since the collection belongs to the
// class, objects bound to the same class get the same member.
template <typename Interface>
CQX_IfacePtr<Interface> Member(CQXWS_Object* object, const char* name, REFIID iid) {
    IQXVM_String* key = nullptr;
    QXVM_NewString(name, &key);
    void* found = nullptr;
    CQX_IfacePtr<Interface> held;
    // The collection is tested first because an object that is not yet bound has none. Attach then
    // takes over the reference FindMember gave, without adding a second one.
    if (object->PropertyCollection() && SUCCEEDED(object->PropertyCollection()->FindMember(key, iid, &found)))
        held.Attach(static_cast<Interface*>(found));
    // Released on both the found and the not found path; the key is needed only for the look-up.
    key->Release();
    return held;
}

// Writes through the class's member and not through the object, so the change has to come back by
// way of notification, and other objects bound to the class hear it too. E_FAIL means the member
// was not found; otherwise the result is that of SetValue.
HRESULT SetMemberText(CQXWS_Object* object, const char* name, const char* text) {
    auto value = Member<IQXWS_PropertyValue>(object, name, IID_IQXWS_PropertyValue);
    if (!value) return E_FAIL;
    IQXVM_String* string = nullptr;
    QXVM_NewString(text, &string);
    HRESULT result = value->SetValue(string);
    string->Release();
    return result;
}

// Counts the links in the object's own advise list, not what the sources hold. After
// ForgetPropertyNotify this gives 0 although the sources still call the object.
int AdviseCount(const CQXWS_Object& object) {
    int count = 0;
    object.ForEachAdvised([&](IQXWS_NotifySource*) { ++count; });
    return count;
}

// Compares by interface address, so the look-up has to ask for the same IQXWS_NotifySource
// interface that the advise list keeps. A member that does not exist also reads as not advised, so
// a test expecting false should first assert that the member is there.
bool IsAdvised(CQXWS_Object* object, const char* name) {
    auto source = Member<IQXWS_NotifySource>(object, name, IID_IQXWS_NotifySource);
    bool advised = false;
    object->ForEachAdvised([&](IQXWS_NotifySource* member) { advised = advised || member == source.Get(); });
    return advised;
}

// A non-visual object whose Name entry a test can hold.
class EntryHoldingObject final : public CQXWS_NonVisualObject {
public:
    explicit EntryHoldingObject(IQXWS_ServiceContainer* container) : CQXWS_NonVisualObject(container) {}
    using CQXWS_Object::HeldNameEntry;
    using CQXWS_Object::HoldNameEntry;
};

class ObjectRootTest : public ObjectTest {
protected:
    // The cast holds because QXWS_MakeObject was instantiated with this very class. The object
    // comes with one reference that the caller must end, either by giving it to an ObjectRef or by
    // calling Release.
    RecordingObject* MakeRecording() {
        CQXWS_Object* made = nullptr;
        EXPECT_EQ(QXWS_MakeObject<RecordingObject>(Container(), &made), S_OK);
        return static_cast<RecordingObject*>(made);
    }
    // A custom class with an integer "count" and a "page" of a user object class.
    TypeId HolderClass() {
        // u_page goes into the table first because the holder's "page" variable names it as its
        // type.
        qxvm::ClassBuilder page(Table(), "u.qxl", "u_page", QXVM_CLASS_USEROBJECT);
        qxvm::ClassBuilder holder(Table(), "h.qxl", "n_holder", QXVM_CLASS_NONVISUALOBJECT);
        holder.AddInstanceVariable(holder.Main(), "count", "integer", "1");
        holder.AddInstanceVariable(holder.Main(), "page", "u_page");
        // Both builders end here, yet the id stays usable: the classes live in the fixture's
        // table, not in the builders.
        return holder.Main();
    }
    // Binds the object to an instance of the class.
    HRESULT InitFrom(CQXWS_Object* object, TypeId id, WORD group = QXVM_NO_GROUP) {
        // The instance is needed only while InitFromInstance reads it and is destroyed whether
        // binding succeeded or not. With no reference class and no explicit class given, the
        // object is bound to the instance's own class.
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), id);
        if (instance == nullptr) return E_FAIL;
        HRESULT result = object->InitFromInstance(instance, FALSE, QXVM_NONE_ID, group, QXVM_NONE_ID);
        QXVM_DestroyInstance(Table(), instance);
        return result;
    }
};

TEST_F(ObjectRootTest, ConstructionValuesFollowThePainterKind) {
    struct Case {
        UINT kind;
        DWORD frameStyle;
        const char* title;
    };
    const Case kCases[] = {
        {QXWS_PAINTER_WINDOW, 0xCF0000, "Untitled"},
        {QXWS_PAINTER_USER_OBJECT, 0x800000, ""},
    };
    for (const Case& c : kCases) {
        CQXWS_ControlPainter painter(Context());
        // The kind has to be set before the object is made, because the starting frame style and
        // title are chosen during construction: a window painter gives 0xCF0000 and "Untitled", a
        // user object painter 0x800000 and an empty title.
        painter.PainterKind = c.kind;
        CQXWS_Object* made = nullptr;
        ASSERT_EQ(QXWS_MakeObject<CQXWS_ApplicationObject>(painter.serviceContainer.Get(), &made), S_OK);
        ObjectRef object(made);
        EXPECT_EQ(object->Main().FrameStyle, c.frameStyle) << c.kind;
        EXPECT_STREQ(object->Texts().Title, c.title) << c.kind;
        EXPECT_EQ(object->Painter(), &painter);
        EXPECT_EQ(object->Heap(), Context()->Heap);
        EXPECT_EQ(object->ClassTable(), Table());
        EXPECT_EQ(Text(object->Pointer()), "Arrow!");
        EXPECT_EQ(Text(object->Main().InstanceText), "");
        EXPECT_EQ(object->TypeCode, 0xC000);
        // An unbound object's class id is put together from the same two values that GroupId and
        // TypeCode hold, 0xFFFF and 0xC000, so the three fields agree before any binding.
        EXPECT_EQ(object->ClassId, QXVM_MakeTypeId(0xFFFF, 0xC000));
        EXPECT_EQ(object->GroupId, 0xFFFF);
        EXPECT_EQ(object->LockedGroup, 0xFFFF);
        EXPECT_EQ(object->Main().FrameBackColor, 0x40000000u);
        EXPECT_EQ(object->Main().MdiClientColor, 0x10000000u);
        EXPECT_EQ(object->FrameFlags, 0x2u);
        EXPECT_EQ(object->Main().AutoInstantiateEditable, 1u);
        EXPECT_FALSE(object->autoDelete);
        // AddRef giving 2 shows that the object started with exactly one reference, the one the
        // ObjectRef now owns; the Release after it restores that count.
        EXPECT_EQ(object->AddRef(), 2u);
        EXPECT_EQ(object->Release(), 1u);
    }
}

// A value written through the class's member reaches SetProperty with the member's name and
// marks the painter modified, unless the guard is held.
// Each object keeps its container, painter, heap and class table as they were when it was made,
// whichever objects were made before it and for what; once every object has ended, the
// container holds no reference of theirs.
TEST_F(ObjectRootTest, ObjectsKeepThePainterContextOfTheirMaking) {
    QXVM_HEAP otherHeap = QXVM_HeapCreate();
    ClassTableRecord* otherTable = QXVM_CreateClassTable();
    ContextRecord otherContext = *Context();
    // A copy that differs from the fixture's context in the class table alone, so the "context
    // changed" step can only show up in ClassTable().
    otherContext.ClassTable = otherTable;
    CQXWS_ControlPainter other(Context());  // a second painter and container
    IQXWS_ServiceContainer* container = Container();
    // AddRef followed by Release reads the count without changing it, because Release returns what
    // remains. The same pair after the objects have ended must give the same number.
    container->AddRef();
    const ULONG containerReferences = container->Release();
    const QXVM_HEAP heap = Painter()->Heap;
    struct Step {
        const char* label;
        IQXWS_ServiceContainer* container;
        QXVM_HEAP painterHeap;        // set on the painter before the object is made
        ContextRecord* painterContext;
        CQXWS_ControlPainter* painter;  // what the object holds then
        QXVM_HEAP heap;
        ClassTableRecord* table;
    };
    // Each row sets the painter's heap and context, then lists what the object made at that moment
    // must hold. In "context changed" both the heap and the table differ from the first row; in
    // "back to the first" neither does, which would show values carried over from the object made
    // before.
    const Step kSteps[] = {
        {"first", container, heap, Context(), Painter(), heap, Table()},
        {"same painter", container, heap, Context(), Painter(), heap, Table()},
        {"heap changed", container, otherHeap, Context(), Painter(), otherHeap, Table()},
        {"context changed", container, otherHeap, &otherContext, Painter(), otherHeap, otherTable},
        {"other container", other.serviceContainer.Get(), heap, Context(), &other, heap, Table()},
        {"back to the first", container, heap, Context(), Painter(), heap, Table()},
    };
    std::vector<std::unique_ptr<ObjectRef>> made;
    for (const Step& step : kSteps) {
        // The heap and context go to the painter that belongs to the step's container, since that
        // is where the new object will take them from.
        CQXWS_ControlPainter* target = step.container == container ? Painter() : &other;
        target->Heap = step.painterHeap;
        target->Context = step.painterContext;
        CQXWS_Object* object = nullptr;
        ASSERT_EQ(QXWS_MakeObject<CQXWS_ApplicationObject>(step.container, &object), S_OK) << step.label;
        made.push_back(std::make_unique<ObjectRef>(object));
        // The first painter is put back before the next step. The objects already made must
        // therefore answer from what they kept, not from the painter's present fields. The second
        // painter needs no such step, as its row gives it the ordinary heap and context.
        Painter()->Heap = heap;
        Painter()->Context = Context();
    }
    // Read back only after all the objects exist, so that making a later object cannot have
    // changed what an earlier one holds without being noticed.
    for (size_t i = 0; i < made.size(); ++i) {
        const Step& step = kSteps[i];
        EXPECT_EQ((*made[i])->ServiceContainer(), step.container) << step.label;
        EXPECT_EQ((*made[i])->Painter(), step.painter) << step.label;
        EXPECT_EQ((*made[i])->Heap(), step.heap) << step.label;
        EXPECT_EQ((*made[i])->ClassTable(), step.table) << step.label;
    }
    // The objects must end before the second table and heap are destroyed, because some of them
    // still refer to these, and before the container's count is compared.
    made.clear();
    container->AddRef();
    EXPECT_EQ(container->Release(), containerReferences);
    QXVM_DestroyClassTable(otherTable);
    QXVM_HeapDestroy(otherHeap);
}

// The form record, main fields and Name entry kept outside the objects are each object's own:
// setting one object's leaves the others' as they are, clearing one field keeps the rest, and
// an object made where an ended one was (malloc gives the block of that size back) starts with
// none of the ended one's.
TEST_F(ObjectRootTest, RareFieldsBelongToTheirObjectAndEndWithIt) {
    // Only the addresses of these records matter here; the test compares pointers and does not
    // look inside.
    FormRecord forms[2] = {};
    CQX_IfacePtr<CQXDEV_PropertyEntry> entry;
    entry.Attach(new CQXDEV_PropertyEntry("Name", "the name"));
    // Reads the entry's reference count by a matched AddRef and Release. The baseline taken from
    // it later shows whether an ended object gave its reference back.
    auto references = [&] {
        entry->AddRef();
        return entry->Release();
    };
    const ULONG entryReferences = references();
    auto make = [&] {
        CQXWS_Object* made = nullptr;
        EXPECT_EQ(QXWS_MakeObject<EntryHoldingObject>(Container(), &made), S_OK);
        return std::make_unique<ObjectRef>(made);
    };
    struct Expected {
        FormRecord* form;
        LONG frameWidth;  // -1: not read (reading makes the main fields)
        bool holdsEntry;
    };
    std::unique_ptr<ObjectRef> objects[3] = {make(), make(), make()};
    // The pointer is fetched anew at each use because objects[2] is replaced near the end; a
    // pointer kept from before would refer to the ended object. The cast holds since make creates
    // nothing but EntryHoldingObject.
    auto At = [&](size_t i) { return static_cast<EntryHoldingObject*>(objects[i]->object); };
    // Compares the objects in index order with the expected rows. A frame width of -1 skips the
    // call of Main(), so an object that should have no main fields yet is not given them by the
    // check itself.
    auto check = [&](const char* step, std::initializer_list<Expected> expected) {
        size_t i = 0;
        for (const Expected& e : expected) {
            EXPECT_EQ(At(i)->FormRecord(), e.form) << step << " " << i;
            if (e.frameWidth >= 0) {
                EXPECT_EQ(At(i)->Main().FrameWidth, e.frameWidth) << step << " " << i;
            }
            EXPECT_EQ(At(i)->HeldNameEntry() == entry.Get(), e.holdsEntry) << step << " " << i;
            ++i;
        }
    };
    check("made", {{nullptr, -1, false}, {nullptr, -1, false}, {nullptr, -1, false}});

    At(0)->SetFormRecord(&forms[0]);
    At(1)->Main().FrameWidth = 7;
    At(2)->SetFormRecord(&forms[1]);
    At(2)->Main().FrameWidth = 9;
    // HoldNameEntry takes over one reference, so one is added for it beforehand. The count
    // returning to its baseline once objects[2] has ended shows that the object released it.
    entry->AddRef();
    At(2)->HoldNameEntry(entry.Get());
    check("set", {{&forms[0], -1, false}, {nullptr, 7, false}, {&forms[1], 9, true}});

    // Clears the form of an object that has nothing else set and of one that also has main fields
    // and an entry. The third object must keep its width of 9 and its entry.
    At(0)->SetFormRecord(nullptr);
    At(2)->SetFormRecord(nullptr);
    check("forms cleared", {{nullptr, -1, false}, {nullptr, 7, false}, {nullptr, 9, true}});

    At(0)->SetFormRecord(&forms[1]);
    At(0)->HoldNameEntry(nullptr);
    // The third object ends while it still has main fields and an entry, and while the first holds
    // a form. Its successor must start with no form, width 0 and no entry; a width of 9 would mean
    // that the old fields were found again by address.
    objects[2].reset();
    EXPECT_EQ(references(), entryReferences);
    objects[2] = make();
    check("third made again", {{&forms[1], -1, false}, {nullptr, 7, false}, {nullptr, 0, false}});
}

// The same write is made with and without the guard. Unguarded, the name arrives once and the
// painter becomes modified; guarded, neither happens, though the write itself succeeds both times.
TEST_F(ObjectRootTest, PropertyChangesReachSetPropertyUnlessGuarded) {
    qxvm::ClassBuilder store(Table(), "d.qxl", "d_store", QXVM_CLASS_DATASTORE);
    for (bool guarded : {false, true}) {
        RecordingObject* recording = MakeRecording();
        ObjectRef held(recording);
        ASSERT_EQ(InitFrom(recording, store.Main()), S_OK);
        // Cleared after binding, so whatever is found later comes from the one write below.
        Painter()->Modified = 0;
        recording->names.clear();
        {
            std::optional<CQXWS_NotifyGuardScope> guard;
            if (guarded) guard.emplace();
            // Through the type-information service's own type object of the class.
            IQXWS_TypeInfoService* service = nullptr;
            ASSERT_EQ(Container()->QueryService(IID_IQXWS_TypeInfoService, reinterpret_cast<void**>(&service)), S_OK);
            IQXWS_PropertyCollection* type = nullptr;
            ASSERT_EQ(service->GetClassTypeObject(store.Main(), &type), S_OK);
            // The service hands out the very collection the object is bound to, which is why a
            // write through either is a write to the same member.
            EXPECT_EQ(type, recording->PropertyCollection());
            type->Release();
            service->Release();
            EXPECT_EQ(SetMemberText(recording, "DataObject", "d_orders"), S_OK);
        }
        // The guard's scope has closed by now, so the counter must be back at zero in both rounds;
        // one left raised would silence the tests that follow.
        EXPECT_EQ(PropertyNotifyGuard, 0);
        if (guarded) {
            EXPECT_TRUE(recording->names.empty());
            EXPECT_EQ(Painter()->Modified, 0u);
            continue;
        }
        ASSERT_EQ(recording->names, std::vector<std::string>{"DataObject"});
        // Starts at a value other than the expected one, so a Compare that does not write its
        // result fails the check.
        int difference = 1;
        recording->lastName->Compare(QXWS_Atom(QXWS_PropertyAtom::DataObject), &difference);
        EXPECT_EQ(difference, 0);
        EXPECT_EQ(Painter()->Modified, 1u);
    }
}

TEST_F(ObjectRootTest, BindingLoadsTheInstanceValuesSilently) {
    qxvm::ClassBuilder holder(Table(), "h.qxl", "n_holder", QXVM_CLASS_NONVISUALOBJECT);
    holder.AddInstanceVariable(holder.Main(), "count", "integer", "7");
    // The declared default is 7 and the class's own value 9. Reading 9 after binding shows that
    // the value came from the instance and not from the variable's declaration.
    holder.Set(holder.Main(), "count", "9");
    RecordingObject* recording = MakeRecording();
    ObjectRef held(recording);
    Painter()->Modified = 0;
    ASSERT_EQ(InitFrom(recording, holder.Main()), S_OK);
    auto count = Member<IQXWS_Property>(recording, "count", IID_IQXWS_Property);
    ASSERT_TRUE(count);
    LONG value = 0;
    EXPECT_EQ(count->GetLong(&value), S_OK);
    EXPECT_EQ(value, 9);
    // Binding does change the member's value, but it must neither be heard by the object being
    // bound nor make the painter look edited.
    EXPECT_TRUE(recording->names.empty());
    EXPECT_EQ(Painter()->Modified, 0u);
    EXPECT_EQ(PropertyNotifyGuard, 0);
}

// An explicit class wins; a reference class of the same group finds the class by the object's
// name in the group given, or falls back to the instance's class.
TEST_F(ObjectRootTest, BindClassChoosesTheClassByReferenceNameAndExplicitId) {
    qxvm::ClassBuilder window(Table(), "w.qxl", "w_main", QXVM_CLASS_WINDOW);
    TypeId first = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    TypeId second = window.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
    qxvm::ClassBuilder other(Table(), "o.qxl", "w_other", QXVM_CLASS_WINDOW);
    struct Case {
        const char* presetName;
        TypeId reference;
        TypeId explicitClass;
        TypeId expected;
        const char* expectedName;
    };
    // Every row passes first (cb_1) as the instance's class. "cb_2" is found in w_main's group and
    // gives second; an empty name and the unknown "cb_9" fall back to first. With w_other as
    // reference the group differs from the one given, so "cb_2" is not looked up and first is
    // used. The last row has an explicit class, which wins over the name.
    const Case kCases[] = {
        {"", window.Main(), QXVM_NONE_ID, first, "cb_1"},
        {"cb_2", window.Main(), QXVM_NONE_ID, second, "cb_2"},
        {"cb_9", window.Main(), QXVM_NONE_ID, first, "cb_1"},
        {"cb_2", other.Main(), QXVM_NONE_ID, first, "cb_1"},
        {"cb_2", window.Main(), window.Main(), window.Main(), "w_main"},
    };
    for (const Case& c : kCases) {
        CQXWS_Object* made = nullptr;
        ASSERT_EQ(QXWS_MakeObject<CQXWS_ApplicationObject>(Container(), &made), S_OK);
        ObjectRef object(made);
        // The name has to be set before BindClass, as it is the look-up key there. Binding then
        // replaces it with the chosen class's name, so "cb_9" reads "cb_1" afterwards.
        object->SetName(c.presetName);
        EXPECT_EQ(object->BindClass(first, c.reference, window.Group(), c.explicitClass), S_OK);
        EXPECT_EQ(object->ClassId, c.expected) << c.presetName;
        EXPECT_STREQ(object->Name(), c.expectedName);
        // The type code follows the class finally chosen and not the instance's class: the
        // explicit window gives the window code although the object was offered a command button.
        EXPECT_EQ(object->TypeCode, QXVM_IsNoneClass(c.explicitClass) ? QXVM_CLASS_COMMANDBUTTON : QXVM_CLASS_WINDOW);
        EXPECT_EQ(object->GroupId, window.Group());
        EXPECT_TRUE(object->PropertyCollection() != nullptr);
    }
}

TEST_F(ObjectRootTest, BindClassSetsTheFlagsOfNestedTabAndInheritedClasses) {
    qxvm::ClassBuilder page(Table(), "u.qxl", "u_page", QXVM_CLASS_USEROBJECT);
    qxvm::ClassBuilder window(Table(), "w.qxl", "w_main", QXVM_CLASS_WINDOW);
    TypeId button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    TypeId tab = window.AddControl("tab_1", QXVM_CLASS_TAB);
    TypeId plainPage = window.AddControl("tabpage_1", QXVM_CLASS_USEROBJECT, tab);
    // This page inherits u_page, a class of another library, while tabpage_1 comes straight from
    // the system user object. That difference alone separates the two tab page flags.
    TypeId ownPage = window.AddInheritedControl("tabpage_2", page.Main(), tab);
    qxvm::ClassBuilder child = qxvm::ClassBuilder::Inheriting(Table(), "c.qxl", "w_child", window.Main());
    struct Case {
        const char* label;
        TypeId id;
        WORD group;
        DWORD bindingFlags;
        DWORD frameFlags;
        const char* ancestor;
        const char* groupName;  // made at binding for a top-level class, on first use for a nested one
    };
    const DWORD kNested = QXWS_BIND_NESTED;
    // The group argument decides QXWS_BIND_OWN_GROUP: cb_1 bound without a group is only nested,
    // and with w_main's group it gets that flag as well. A class that inherits a class built in
    // another library, such as tabpage_2 or w_child, gets QXWS_BIND_IN_GROUP without a group being
    // given. The visible and inherited frame flags appear in the top-level rows only.
    const Case kCases[] = {
        {"nested control", button, QXVM_NO_GROUP, kNested, 0, "commandbutton", "w_main"},
        {"nested control of the group", button, window.Group(), kNested | QXWS_BIND_OWN_GROUP, 0, "commandbutton", "w_main"},
        {"tab page without group", plainPage, QXVM_NO_GROUP, kNested | QXWS_BIND_TAB_PAGE_NO_GROUP, 0, "userobject", "w_main"},
        {"tab page of its own group", ownPage, QXVM_NO_GROUP,
         kNested | QXWS_BIND_IN_GROUP | QXWS_BIND_TAB_PAGE_IN_GROUP, 0, "u_page", "w_main"},
        {"top-level window", window.Main(), window.Group(), QXWS_BIND_OWN_GROUP, QXWS_FRAME_VISIBLE, "window", "w_main"},
        {"inherited top-level window", child.Main(), QXVM_NO_GROUP, QXWS_BIND_IN_GROUP,
         QXWS_FRAME_VISIBLE | QXWS_FRAME_INHERITED, "w_main", "w_child"},
    };
    for (const Case& c : kCases) {
        CQXWS_Object* made = nullptr;
        ASSERT_EQ(QXWS_MakeObject<CQXWS_ApplicationObject>(Container(), &made), S_OK);
        ObjectRef object(made);
        EXPECT_EQ(object->BindClass(c.id, QXVM_NONE_ID, c.group, QXVM_NONE_ID), S_OK);
        EXPECT_EQ(object->BindingFlags, c.bindingFlags) << c.label;
        EXPECT_EQ(object->FrameFlags, c.frameFlags) << c.label;
        EXPECT_STREQ(object->AncestorName, c.ancestor) << c.label;
        EXPECT_STREQ(object->Texts().GroupName, c.groupName) << c.label;
        // Derived from the expected flags, so a new row needs no extra column: whatever lacks the
        // nested flag must have a group text, and nested objects must have none.
        bool topLevel = (c.bindingFlags & kNested) == 0;
        EXPECT_EQ(object->GroupText() != nullptr, topLevel) << c.label;
    }
}

// Objects bound to a class whose members wait to be made (a control of a window, a system
// class) hear a change where binding put them: in bind order, and after a sink advised on the
// member before they were bound, before one advised after; the member holds the instance's value.
TEST_F(ObjectRootTest, ObjectsBoundBeforeTheMembersAreMadeHearChangesInBindOrder) {
    qxvm::ClassBuilder window(Table(), "w.qxl", "w_main", QXVM_CLASS_WINDOW);
    TypeId button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    window.Set(button, "Text", "OK");
    // A system class has no builder; its id is put together from the table's system group and the
    // type code.
    TypeId systemButton = QXVM_MakeTypeId(Table()->SystemGroup, QXVM_CLASS_COMMANDBUTTON);
    using Log = std::vector<std::string>;
    struct Case {
        const char* label;
        TypeId classId;
        const char* value;
        bool directBetween;  // the other sink advises after the first binding, before the second
        Log heard;
    };
    const Log kBoundFirst{"first:Text", "second:Text", "direct:Text"};
    const Log kDirectBetween{"first:Text", "direct:Text", "second:Text"};
    // Each row writes "Cancel" and "Again" to its class, and the next row uses the same class yet
    // expects "OK" or "none" again: binding loads the instance's value over what was written
    // before.
    const Case kCases[] = {
        {"control, sink advised after both", button, "OK", false, kBoundFirst},
        {"control, sink advised between", button, "OK", true, kDirectBetween},
        {"system class, sink advised after both", systemButton, "none", false, kBoundFirst},
        {"system class, sink advised between", systemButton, "none", true, kDirectBetween},
    };
    for (const Case& c : kCases) {
        Log log;
        ObjectRef held[3];
        RecordingObject* objects[3] = {};
        const char* tags[3] = {"first", "second", "direct"};
        for (int i = 0; i < 3; ++i) {
            objects[i] = MakeRecording();
            held[i].object = objects[i];
            objects[i]->log = &log;
            objects[i]->tag = tags[i];
        }
        RecordingObject* first = objects[0];
        // The third object is not bound to the class at all; only its sink is used, standing for a
        // listener that advises by itself.
        auto* direct = static_cast<IQXWS_PropertyNotifySink*>(objects[2]);
        DWORD_PTR cookie = 0;
        CQX_IfacePtr<IQXWS_NotifySource> source;
        // A failing ASSERT leaves only this lambda and not the test, so the lines after the call
        // would still run.
        auto adviseDirect = [&] {
            source = Member<IQXWS_NotifySource>(first, "Text", IID_IQXWS_NotifySource);
            ASSERT_TRUE(source);
            EXPECT_EQ(source->Advise(IID_IQXWS_PropertyNotifySink, direct, &cookie), S_OK);
        };
        ASSERT_EQ(InitFrom(first, c.classId), S_OK) << c.label;
        if (c.directBetween) adviseDirect();
        ASSERT_EQ(InitFrom(objects[1], c.classId), S_OK) << c.label;
        // The order can be compared only if both objects listen to the same members, so a shared
        // collection is a condition of the rest of the round.
        ASSERT_EQ(first->PropertyCollection(), objects[1]->PropertyCollection()) << c.label;
        if (!c.directBetween) adviseDirect();
        auto text = Member<IQXWS_Property>(first, "Text", IID_IQXWS_Property);
        ASSERT_TRUE(text) << c.label;
        IQXVM_String* value = nullptr;
        ASSERT_EQ(text->GetValue(&value), S_OK) << c.label;
        const char* valueText = nullptr;
        value->GetText(&valueText);
        EXPECT_STREQ(valueText, c.value) << c.label;
        value->Release();
        // Fetched while the first object is alive: once held[0] is reset, that object can no
        // longer be asked for its members, but this pointer still reaches the member.
        auto writer = Member<IQXWS_PropertyValue>(first, "Text", IID_IQXWS_PropertyValue);
        // Binding, advising and reading the value have all happened by now, and none of them may
        // count as a change.
        EXPECT_TRUE(log.empty()) << c.label;
        EXPECT_EQ(SetMemberText(first, "Text", "Cancel"), S_OK) << c.label;
        EXPECT_EQ(log, c.heard) << c.label;
        // Released, the bound objects leave the member: only the other sink still hears.
        held[0].Reset();
        held[1].Reset();
        log.clear();
        IQXVM_String* again = nullptr;
        QXVM_NewString("Again", &again);
        EXPECT_EQ(writer->SetValue(again), S_OK) << c.label;
        again->Release();
        EXPECT_EQ(log, (Log{"direct:Text"})) << c.label;
        // The outside sink is not on any object's advise list, so the test has to take it back
        // itself, while the object behind it is still alive.
        source->Unadvise(cookie);
    }
}

// Objects bound at different times to a class whose members wait, members looked up one at a
// time, sinks advised in between and the member list walked at the end: each member tells its
// changes first to the objects bound before its first change or new sink (in bind order), then
// to the others in the order they joined; a member keeps the value it was given when the rest
// are made.
TEST_F(ObjectRootTest, ObjectsBoundAtDifferentTimesHearEachMemberInTheOrderTheyJoinedIt) {
    qxvm::ClassBuilder window(Table(), "w.qxl", "w_main", QXVM_CLASS_WINDOW);
    const TypeId button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    window.Set(button, "Text", "OK");
    const TypeId systemButton = QXVM_MakeTypeId(Table()->SystemGroup, QXVM_CLASS_COMMANDBUTTON);
    using Log = std::vector<std::string>;
    for (TypeId classId : {button, systemButton}) {
        Log log;
        ObjectRef held[5];
        RecordingObject* objects[5] = {};
        // The first three are bound to the class at different moments; "direct" and "late" are not
        // bound and advise on one member each.
        const char* tags[5] = {"a", "b", "c", "direct", "late"};
        for (int i = 0; i < 5; ++i) {
            objects[i] = MakeRecording();
            held[i].object = objects[i];
            objects[i]->log = &log;
            objects[i]->tag = tags[i];
        }
        RecordingObject* a = objects[0];
        struct Advised {
            CQX_IfacePtr<IQXWS_NotifySource> source;
            DWORD_PTR cookie = 0;
        } advised[2];
        // The index picks both the slot and the sink: 0 advises objects[3] ("direct") and 1
        // advises objects[4] ("late"). The source and cookie are kept because Unadvise needs both
        // at the end of the round.
        auto adviseDirect = [&](int which, const char* name) {
            advised[which].source = Member<IQXWS_NotifySource>(a, name, IID_IQXWS_NotifySource);
            ASSERT_TRUE(advised[which].source) << name;
            EXPECT_EQ(advised[which].source->Advise(IID_IQXWS_PropertyNotifySink,
                                                    static_cast<IQXWS_PropertyNotifySink*>(objects[3 + which]),
                                                    &advised[which].cookie),
                      S_OK);
        };
        ASSERT_EQ(InitFrom(a, classId), S_OK);
        // Advising on Text fixes that member's order at "a", then "direct". The objects bound
        // after this line join Text behind the outside sink.
        adviseDirect(0, "Text");
        ASSERT_EQ(InitFrom(objects[1], classId), S_OK);
        // The first change of X comes when only "a" and "b" are bound, so these two hear it; "c",
        // bound on a later line, has to join X behind them.
        EXPECT_EQ(SetMemberText(a, "X", "5"), S_OK);
        EXPECT_EQ(log, (Log{"a:X", "b:X"})) << classId;
        ASSERT_EQ(InitFrom(objects[2], classId), S_OK);
        adviseDirect(1, "Y");
        {
            // Y gets its value silently before the rest of the members have been made. It must
            // still read 7 when the member list is walked, so making the others may not load the
            // instance's value over it.
            CQXWS_NotifyGuardScope guard;
            EXPECT_EQ(SetMemberText(a, "Y", "7"), S_OK);
        }
        // "b" leaves before the last writes and must be missing from every member's list, both
        // from X, which it has already heard, and from members it had only been waiting for.
        held[1].Reset();
        log.clear();
        std::vector<std::string> lines;
        QXWS_ForEachMemberValue(a->PropertyCollection(), [&](const char* name, const char* value, IQXWS_PropertyCollection*) {
            lines.push_back(std::string(name) + "=" + (value != nullptr ? value : "<none>"));
        });
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Y=7"), lines.end()) << classId;
        EXPECT_NE(std::find(lines.begin(), lines.end(), classId == button ? "Text=OK" : "Text=none"), lines.end());
        for (const char* name : {"Text", "X", "Y", "Width"}) EXPECT_EQ(SetMemberText(a, name, "9"), S_OK) << name;
        // Text keeps "direct" ahead of "c" because the sink advised before "c" was bound. On Y it
        // is the reverse: "c" was bound first and "late" advised afterwards. X and Width had no
        // outside sink, so only the bound objects hear them, in bind order.
        EXPECT_EQ(log, (Log{"a:Text", "direct:Text", "c:Text", "a:X", "c:X", "a:Y", "c:Y", "late:Y", "a:Width",
                            "c:Width"}))
            << classId;
        for (Advised& each : advised) each.source->Unadvise(each.cookie);
    }
}

// What a control's class answers after a step: its name and members (as the source writer and
// the property list read them), and which bound objects hear a change of one of them.
struct ClassAnswers {
    std::string name;
    std::vector<std::string> members;
    std::vector<std::string> heard;
    // The vectors are compared element by element, so two classes with the same members in another
    // order, or listeners called in another order, count as different.
    bool operator==(const ClassAnswers&) const = default;
};

// Lets a failed comparison of two answers print their contents; the test framework picks this
// operator up for its messages.
std::ostream& operator<<(std::ostream& out, const ClassAnswers& answers) {
    out << answers.name << " [";
    for (const std::string& member : answers.members) out << member << " ";
    out << "] heard [";
    for (const std::string& heard : answers.heard) out << heard << " ";
    return out << "]";
}

// An object bound to a control's class that nobody has asked for leaves it unmade; whatever
// happens before the first ask, the class made then answers as the one made at binding, and the
// objects still bound to it hear its changes in bind order.
TEST_F(ObjectRootTest, AClassMadeOnFirstAskAnswersAsOneMadeAtBinding) {
    enum class Step { None, Rename, SecondObject, OtherClass, OtherInstance, Released, MemberWalk, Discarded, Saved };
    struct Case {
        const char* label;
        Step step;
        const char* name;   // the class's name after the step
        const char* text;   // the class's Text after the step
        std::vector<std::string> heard;
    };
    const Case kCases[] = {
        {"asked at once", Step::None, "cb_1", "Text=OK", {"first:Text"}},
        {"renamed", Step::Rename, "cb_ok", "Text=OK", {"first:Text"}},
        {"a second object binds", Step::SecondObject, "cb_1", "Text=OK", {"first:Text", "second:Text"}},
        {"the object binds to another class", Step::OtherClass, "cb_1", "Text=OK", {}},
        {"the object loads another class's instance", Step::OtherInstance, "cb_1", "Text=Two", {"first:Text"}},
        {"the object is released", Step::Released, "cb_1", "Text=OK", {}},
        {"the window's member types walked, then its values", Step::MemberWalk, "cb_1", "Text=OK", {"first:Text"}},
        {"the class is discarded", Step::Discarded, "cb_1", "Text=OK", {"first:Text"}},
        {"the window is saved under its own name", Step::Saved, "cb_1", "Text=OK", {"first:Text"}},
    };
    auto service = QueryServiceAs<IQXWS_TypeInfoService>(Container(), IID_IQXWS_TypeInfoService);
    ASSERT_TRUE(service);
    // Asks whether the class's type object exists without causing it to be made. The test depends
    // on that: a query that made the class would turn the second kind of run into the first.
    auto made = [&](TypeId id) {
        IQXWS_PropertyCollection* type = nullptr;
        const bool madeAlready = service->GetMadeTypeObject(id, &type) == S_OK;
        if (type != nullptr) type->Release();
        return madeAlready;
    };
    using CollectionPtr = CQX_IfacePtr<IQXWS_PropertyCollection>;
    int serial = 0;
    for (const Case& c : kCases) {
        ClassAnswers answers[2];
        // Each case runs twice with the same step. The first run asks for the class before binding
        // and fills answers[0]; the second leaves it unmade and fills answers[1]; the two are
        // compared once both are done.
        for (const bool madeAtBinding : {true, false}) {
            const std::string label = std::string(c.label) + (madeAtBinding ? ", made at binding" : ", made on first ask");
            // A new window name for each run, from w_case1 to w_case18 for nine cases of two runs,
            // so no run meets a class made by an earlier one.
            const std::string windowName = "w_case" + std::to_string(++serial);
            qxvm::ClassBuilder window(Table(), "w.qxl", windowName.c_str(), QXVM_CLASS_WINDOW);
            const TypeId button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
            window.Set(button, "Text", "OK");
            const TypeId other = window.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
            window.Set(other, "Text", "Two");
            // Asking the service is what makes the class. Its reference is given back at once, and
            // the check after binding shows that the class still counts as made.
            if (madeAtBinding) {
                IQXWS_PropertyCollection* type = nullptr;
                ASSERT_EQ(service->GetClassTypeObject(button, &type), S_OK);
                type->Release();
            }
            std::vector<std::string> log;
            ObjectRef held[2];
            RecordingObject* objects[2] = {MakeRecording(), MakeRecording()};
            for (int i = 0; i < 2; ++i) {
                held[i].object = objects[i];
                objects[i]->log = &log;
                objects[i]->tag = i == 0 ? "first" : "second";
            }
            ASSERT_EQ(InitFrom(objects[0], button), S_OK) << label;
            // In the second kind of run this is the heart of the matter: binding alone must leave
            // the class unmade, or the steps below would not test the first ask.
            EXPECT_EQ(made(button), madeAtBinding) << label;
            CollectionPtr windowType;
            switch (c.step) {
                case Step::None: break;
                case Step::Rename: {
                    auto edit = QueryAs<IQXWS_TypeEdit>(objects[0]->PropertyCollection());
                    ASSERT_TRUE(edit) << label;
                    EXPECT_EQ(edit->Rename(QX_MakeString("cb_ok").Get()), S_OK) << label;
                    break;
                }
                case Step::SecondObject: ASSERT_EQ(InitFrom(objects[1], button), S_OK) << label; break;
                case Step::OtherClass: ASSERT_EQ(InitFrom(objects[0], other), S_OK) << label; break;
                case Step::OtherInstance: {
                    RuntimeInstance* instance = QXVM_CreateInstance(Table(), other);
                    ASSERT_NE(instance, nullptr);
                    // The instance is that of cb_2, but button is passed as the explicit class.
                    // The object therefore stays bound to cb_1 while the values come from cb_2,
                    // and Text reads "Two".
                    EXPECT_EQ(objects[0]->InitFromInstance(instance, FALSE, QXVM_NONE_ID, QXVM_NO_GROUP, button), S_OK);
                    QXVM_DestroyInstance(Table(), instance);
                    break;
                }
                case Step::Released: held[0].Reset(); break;
                case Step::MemberWalk: {
                    IQXWS_PropertyCollection* type = nullptr;
                    ASSERT_EQ(service->GetClassTypeObject(window.Main(), &type), S_OK);
                    // Kept in a variable outside the switch, so the window's collection is still
                    // held while the button's class is examined below.
                    windowType.Attach(type);
                    int controls = 0;
                    QXWS_ForEachMemberType(windowType.Get(), [&](const char* name, IQXWS_PropertyCollection*) {
                        controls += std::strcmp(name, "cb_1") == 0;
                    });
                    EXPECT_EQ(controls, 1) << label;
                    EXPECT_EQ(made(button), madeAtBinding) << label;  // the walk of the types makes none
                    QXWS_ForEachMemberValue(windowType.Get(), [&](const char* name, const char* value, IQXWS_PropertyCollection* type) {
                        if (std::strcmp(name, "cb_1") != 0) return;
                        EXPECT_EQ(value, nullptr) << label;  // a class gives no value text, made or not
                        EXPECT_EQ(type != nullptr, madeAtBinding) << label;
                    });
                    EXPECT_EQ(made(button), madeAtBinding) << label;  // nor does the walk of the values
                    break;
                }
                case Step::Discarded: EXPECT_EQ(service->DiscardClass(button), S_OK) << label; break;
                case Step::Saved: {
                    EXPECT_EQ(service->RebindClass(window.Main(), window.Main()), S_OK) << label;
                    const WORD group = QXVM_GroupWord(window.Main());
                    // The reference id carries the window's group but no class, so cb_1 is found
                    // by the object's own name within that group, as a save does once the ids are
                    // settled. The object must come out bound to the same button.
                    EXPECT_EQ(objects[0]->BindClass(button, QXVM_MakeTypeId(group, QXVM_CLASS_NONE), group, QXVM_NONE_ID), S_OK);
                    EXPECT_EQ(objects[0]->ClassId, button) << label;
                    EXPECT_EQ(made(button), madeAtBinding) << label;  // a save that keeps every id makes none
                    break;
                }
            }
            // The class as the bound object holds it, or, once it has none of it, as the service gives it.
            CollectionPtr type;
            // held[0].object is tested before objects[0] is touched, because after the Released
            // step the raw pointer refers to an ended object. After OtherClass the object lives
            // but belongs to cb_2, so the class has to come from the service too.
            if (held[0].object != nullptr && c.step != Step::OtherClass) {
                type = CollectionPtr(objects[0]->PropertyCollection());
            } else {
                IQXWS_PropertyCollection* given = nullptr;
                ASSERT_EQ(service->GetClassTypeObject(button, &given), S_OK) << label;
                // GetClassTypeObject hands over a reference, which Attach adopts. The object's own
                // PropertyCollection() is only borrowed, so the branch above builds a holder from
                // it instead.
                type.Attach(given);
            }
            ASSERT_TRUE(type) << label;
            ClassAnswers& answer = answers[madeAtBinding ? 0 : 1];
            IQXVM_String* name = nullptr;
            ASSERT_EQ(type->GetName(&name), S_OK) << label;
            answer.name = QX_TextOf(name);
            name->Release();
            // The members are listed before the write below, so Text is seen with the value the
            // step left and not as "Cancel".
            QXWS_ForEachMemberValue(type.Get(), [&](const char* member, const char* value, IQXWS_PropertyCollection*) {
                answer.members.push_back(std::string(member) + "=" + (value != nullptr ? value : "<none>"));
            });
            void* found = nullptr;
            ASSERT_EQ(type->FindMember(QX_MakeString("Text").Get(), IID_IQXWS_PropertyValue, &found), S_OK) << label;
            auto text = CQX_IfacePtr<IQXWS_PropertyValue>::Adopt(static_cast<IQXWS_PropertyValue*>(found));
            EXPECT_EQ(text->SetValue(QX_MakeString("Cancel").Get()), S_OK) << label;
            // The log has not been cleared since the objects were made, so a notification wrongly
            // sent by binding or by the step itself would show up here as an extra entry.
            answer.heard = log;
            EXPECT_EQ(answer.name, c.name) << label;
            EXPECT_NE(std::find(answer.members.begin(), answer.members.end(), c.text), answer.members.end()) << label;
            EXPECT_EQ(answer.heard, c.heard) << label;
        }
        // Goes further than the checks of each run: the full member list and its order must also
        // be the same whether the class was made early or late.
        EXPECT_EQ(answers[0], answers[1]) << c.label;
    }
}

// A load of another instance's values while an object waits for the class's members reaches
// the object unless guarded, as it did when the object was advised at binding.
TEST_F(ObjectRootTest, ALoadWhileAnObjectWaitsForTheMembersReachesItUnlessGuarded) {
    qxvm::ClassBuilder window(Table(), "w.qxl", "w_main", QXVM_CLASS_WINDOW);
    TypeId button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    window.Set(button, "Text", "OK");
    for (bool guarded : {true, false}) {
        RecordingObject* recording = MakeRecording();
        ObjectRef held(recording);
        ASSERT_EQ(InitFrom(recording, button), S_OK);
        void* found = nullptr;
        ASSERT_EQ(recording->QueryCollectionInterface(IID_IQXWS_ClassInstance, &found), S_OK);
        auto values = CQX_IfacePtr<IQXWS_ClassInstance>::Adopt(static_cast<IQXWS_ClassInstance*>(found));
        // An instance of the same class the object is already bound to. An unguarded load
        // therefore reports Text even though the text loaded is the one binding put there.
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), button);
        {
            // The guard covers the load alone and ends with the block, so the write further down
            // is heard in both rounds.
            std::optional<CQXWS_NotifyGuardScope> guard;
            if (guarded) guard.emplace();
            EXPECT_EQ(values->LoadFromInstance(instance), S_OK);
        }
        QXVM_DestroyInstance(Table(), instance);
        bool heard = std::find(recording->names.begin(), recording->names.end(), "Text") != recording->names.end();
        EXPECT_EQ(heard, !guarded) << guarded;
        recording->names.clear();
        EXPECT_EQ(SetMemberText(recording, "Text", "Cancel"), S_OK);
        // Exactly one entry: the object is still advised after the load, and the load has not
        // advised it a second time.
        EXPECT_EQ(recording->names, std::vector<std::string>{"Text"}) << guarded;
    }
}

// A property whose type is a class with an ancestor is not advised; plain values are.
TEST_F(ObjectRootTest, PropertiesOfClassTypesWithAnAncestorAreNotAdvised) {
    RecordingObject* recording = MakeRecording();
    ObjectRef held(recording);
    // The class has both kinds of member: "count" is a plain integer, and "page" has the type
    // u_page, which descends from the system user object.
    ASSERT_EQ(InitFrom(recording, HolderClass()), S_OK);
    ASSERT_TRUE(Member<IQXWS_Property>(recording, "page", IID_IQXWS_Property));
    EXPECT_TRUE(IsAdvised(recording, "count"));
    EXPECT_FALSE(IsAdvised(recording, "page"));
}

// InitNew destroys its temporary instance on every path; a failed step ends the sequence.
TEST_F(ObjectRootTest, InitNewLeavesNoInstanceBehind) {
    struct Case {
        const char* label;
        WORD typeCode;
        bool failReadInstance;
        HRESULT result;
        int readInstanceCalls;
    };
    // The type code drives the sequence: the data store code yields an instance, so ReadInstance
    // is reached once whether it succeeds or fails. QXVM_CLASS_NONE yields none, and InitNew ends
    // with E_FAIL before reading.
    const Case kCases[] = {
        {"success", QXVM_CLASS_DATASTORE, false, S_OK, 1},
        {"failing step", QXVM_CLASS_DATASTORE, true, E_FAIL, 1},
        {"no instance", QXVM_CLASS_NONE, false, E_FAIL, 0},
    };
    for (const Case& c : kCases) {
        // Taken before the object is made, so the final count must match it exactly, also on the
        // path where ReadInstance fails after the instance was created.
        size_t instances = qxvm::LiveInstanceCount();
        RecordingObject* recording = MakeRecording();
        ObjectRef held(recording);
        recording->TypeCode = c.typeCode;
        recording->failReadInstance = c.failReadInstance;
        EXPECT_EQ(recording->InitNew(FALSE, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID), c.result) << c.label;
        EXPECT_EQ(recording->readInstanceCalls, c.readInstanceCalls) << c.label;
        EXPECT_EQ(qxvm::LiveInstanceCount(), instances) << c.label;
    }
}

TEST_F(ObjectRootTest, ReleasingAnAdvisedObjectUnadvisesAndFreesEverything) {
    TypeId holder = HolderClass();
    auto bindAndRelease = [&] {
        // Held as a plain pointer because this helper ends the object itself: the Release below
        // must return 0, which shows that neither the class nor a member still keeps a reference
        // to it.
        RecordingObject* recording = MakeRecording();
        EXPECT_EQ(InitFrom(recording, holder), S_OK);
        // A class that holds objects makes its members when first looked at; then the object advises.
        EXPECT_TRUE(Member<IQXWS_Property>(recording, "count", IID_IQXWS_Property));
        EXPECT_GT(AdviseCount(*recording), 0);
        EXPECT_EQ(recording->Release(), 0u);
    };
    // The class's type object is cached from here on; the second binding's load makes the
    // members the first one's look-up left unmade.
    bindAndRelease();
    bindAndRelease();
    // The baseline is taken only after two full rounds, when cached type objects and late members
    // already exist. From then on a further round must give back every block it takes; measured
    // earlier, the caches would look like blocks left behind.
    size_t blocks = qxvm::LiveBlockCount();
    size_t heapBlocks = qxvm::HeapBlockCount(Context()->Heap);
    LONG live = CQXWS_Object::LiveObjectCount();
    bindAndRelease();
    EXPECT_EQ(CQXWS_Object::LiveObjectCount(), live);
    EXPECT_EQ(qxvm::LiveBlockCount(), blocks);
    EXPECT_EQ(qxvm::HeapBlockCount(Context()->Heap), heapBlocks);
}

TEST_F(ObjectRootTest, AccessorsReadAndWriteThroughTheMembers) {
    RecordingObject* recording = MakeRecording();
    ObjectRef held(recording);
    ASSERT_EQ(InitFrom(recording, HolderClass()), S_OK);

    IQXVM_String* count = nullptr;
    IQXVM_String* missing = nullptr;
    QXVM_NewString("count", &count);
    QXVM_NewString("no_such_member", &missing);
    EXPECT_EQ(recording->SetIntegerProperty(count, -12), S_OK);
    // An unknown name must fail without a notification, which is why the names recorded below
    // still hold "count" alone.
    EXPECT_TRUE(FAILED(recording->SetLongProperty(missing, 5)));
    EXPECT_EQ(recording->names, std::vector<std::string>{"count"});

    auto countProperty = Member<IQXWS_Property>(recording, "count", IID_IQXWS_Property);
    auto pageProperty = Member<IQXWS_Property>(recording, "page", IID_IQXWS_Property);
    EXPECT_EQ(recording->GetPropertyShort(countProperty.Get()), -12);
    EXPECT_EQ(recording->GetPropertyLong(countProperty.Get()), -12);

    size_t heapBlocks = qxvm::HeapBlockCount(Context()->Heap);
    // InstanceText starts as the shared empty text, which is not a block of this object. The first
    // call replaces it with a copy of "-12" on the context's heap, so the block count grows by
    // exactly one.
    recording->GetPropertyText(countProperty.Get(), &recording->Main().InstanceText);
    EXPECT_EQ(Text(recording->Main().InstanceText), "-12");
    EXPECT_EQ(qxvm::HeapBlockCount(Context()->Heap), heapBlocks + 1);
    recording->GetPropertyText(pageProperty.Get(), &recording->Main().InstanceText);  // no text: old copy freed
    EXPECT_EQ(recording->Main().InstanceText, nullptr);
    EXPECT_EQ(qxvm::HeapBlockCount(Context()->Heap), heapBlocks);

    // Three bytes hold two characters and the terminator, so "-12" is cut to "-1". The starting
    // "xx" shows that the buffer is really written, and emptied when the property has no text.
    char buffer[3] = "xx";
    recording->CopyPropertyText(countProperty.Get(), buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "-1");
    recording->CopyPropertyText(pageProperty.Get(), buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
    count->Release();
    missing->Release();
}

// The definition's instance binds the object; the frame fields come from the definition.
// Objects start with one shared copy of each constant text (no heap block each); a text an
// object is given is its own, and letting either go leaves the other objects' texts whole.
TEST_F(ObjectRootTest, ObjectsShareTheirStartingTextsAndOwnTheTextsTheyAreGiven) {
    TypeId holder = HolderClass();
    ObjectRef first(MakeRecording());  // the shared texts are kept from here on
    // Counted once the first object exists. Another object must then start without taking a heap
    // block, and the count must return to this value after it ends.
    const size_t heapBlocks = qxvm::HeapBlockCount(Context()->Heap);
    RecordingObject* second = MakeRecording();
    ObjectRef heldSecond(second);
    EXPECT_EQ(qxvm::HeapBlockCount(Context()->Heap), heapBlocks);
    EXPECT_EQ(second->Pointer(), first->Pointer());
    EXPECT_EQ(second->Main().InstanceText, first->Main().InstanceText);

    ASSERT_EQ(InitFrom(second, holder), S_OK);
    auto count = Member<IQXWS_Property>(second, "count", IID_IQXWS_Property);
    ASSERT_EQ(second->SetIntegerProperty(QX_MakeString("count").Get(), 7), S_OK);
    // Replaces the shared empty text in this object alone. The shared text must not be freed here,
    // because the first object still points at it, as the reads after the reset show.
    second->GetPropertyText(count.Get(), &second->Main().InstanceText);
    EXPECT_EQ(Text(second->Main().InstanceText), "7");
    EXPECT_NE(second->Main().InstanceText, first->Main().InstanceText);
    heldSecond.Reset();  // frees its own text, lets the shared pointer go
    EXPECT_EQ(Text(first->Pointer()), "Arrow!");
    EXPECT_EQ(Text(first->Main().InstanceText), "");
    EXPECT_EQ(qxvm::HeapBlockCount(Context()->Heap), heapBlocks);
}

// Objects holding the same Tag, Pointer and DragIcon share them; a text one of them is given
// changes that object only (an empty Tag is none), and its texts end with it.
TEST_F(ObjectRootTest, ATagTextGivenChangesThatObjectOnly) {
    ObjectRef first(MakeRecording());
    ObjectRef second(MakeRecording());
    // The three texts both objects start with, taken from the second because it is left alone;
    // they serve as the reference for its state in every row.
    const CQXWS_TagTexts::Texts made = {second->Tag(), second->Pointer(), second->DragIcon()};
    ASSERT_EQ(Text(made.pointer), "Arrow!");
    // At least two holders, the two objects here. The exact number is kept for comparison because
    // other holders may exist.
    const uint32_t holders = CQXWS_TagTexts::HoldersOf(made);
    EXPECT_GE(holders, 2u);
    using Texts = CQXWS_TagTexts::Texts;
    const struct {
        const char* Texts::*field;
        const char* text;
        const char *tag, *pointer, *dragIcon;
    } kCases[] = {
        {&Texts::pointer, "Hand of first!", "<null>", "Hand of first!", "<null>"},
        {&Texts::dragIcon, "drag of first.ico", "<null>", "Hand of first!", "drag of first.ico"},
        {&Texts::tag, "tag of first", "tag of first", "Hand of first!", "drag of first.ico"},
        {&Texts::tag, "", "<null>", "Hand of first!", "drag of first.ico"},
        {&Texts::pointer, nullptr, "<null>", "<null>", "drag of first.ico"},
        {&Texts::pointer, "Arrow!", "<null>", "Arrow!", "drag of first.ico"},
    };
    // The pointer to member picks the field, so one call serves all three texts.
    for (const auto& c : kCases) {
        SCOPED_TRACE(Text(c.text));
        first->SetTagText(c.field, c.text);
        EXPECT_EQ(Text(first->Tag()), c.tag);
        EXPECT_EQ(Text(first->Pointer()), c.pointer);
        EXPECT_EQ(Text(first->DragIcon()), c.dragIcon);
        EXPECT_EQ(Texts({second->Tag(), second->Pointer(), second->DragIcon()}), made);
    }
    // The first object left the common set at its first change, so one holder fewer remains.
    // Getting "Arrow!" back does not return it there, since its drag icon still differs.
    EXPECT_EQ(CQXWS_TagTexts::HoldersOf(made), holders - 1);
    EXPECT_EQ(CQXWS_CountedTexts::Process().HoldersOf("drag of first.ico"), 1u);
    // Setting the pointer to null let go of the only use of this text, so it is gone already,
    // while the icon text lives until the object is reset.
    EXPECT_EQ(CQXWS_CountedTexts::Process().HoldersOf("Hand of first!"), 0u);
    first.Reset();
    EXPECT_EQ(CQXWS_CountedTexts::Process().HoldersOf("drag of first.ico"), 0u);
    EXPECT_EQ(CQXWS_TagTexts::HoldersOf(made), holders - 1);
}

TEST_F(ObjectRootTest, InitFromDefinitionReadsTheFrameOfTheDefinition) {
    qxvm::ClassBuilder holder(Table(), "h.qxl", "n_holder", QXVM_CLASS_NONVISUALOBJECT);
    RuntimeInstance* instance = QXVM_CreateInstance(Table(), holder.Main());
    ASSERT_NE(instance, nullptr);
    struct Case {
        DWORD style;
        DWORD frameVisible;
    };
    for (const Case& c : {Case{WS_VISIBLE | WS_CAPTION, QXWS_FRAME_VISIBLE}, Case{WS_CAPTION, 0}}) {
        // Declared before the object, so it is destroyed after it: the object keeps this address
        // in its Definition field and not a copy.
        ControlDefinition definition{};
        definition.Instance = instance;
        definition.X = 10, definition.Y = 20, definition.Width = 300, definition.Height = 200;
        definition.Style = c.style;
        definition.ExStyle = WS_EX_CLIENTEDGE;
        definition.BackColor = 0x00FF00;
        CQXWS_Object* made = nullptr;
        ASSERT_EQ(QXWS_MakeObject<CQXWS_ApplicationObject>(Container(), &made), S_OK);
        ObjectRef object(made);
        EXPECT_EQ(object->InitFromDefinition(&definition, FALSE, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID), S_OK);
        EXPECT_EQ(object->Definition, &definition);
        EXPECT_EQ(object->ClassId, holder.Main());
        EXPECT_EQ(object->Main().FrameWidth, 300);
        EXPECT_EQ(object->Main().FrameHeight, 200);
        EXPECT_EQ(object->Main().FrameStyle, c.style);
        EXPECT_EQ(object->Main().FrameExStyle, DWORD(WS_EX_CLIENTEDGE));
        EXPECT_EQ(object->FrameFlags & QXWS_FRAME_VISIBLE, c.frameVisible);
        EXPECT_EQ(object->Main().FrameBackColor, 0x00FF00u);  // a plain colour is its own COLORREF
        EXPECT_NE(object->Main().FrameBrush, nullptr);
        // A null definition is refused with E_POINTER even on an object that is already bound.
        EXPECT_EQ(object->InitFromDefinition(nullptr, FALSE, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID), E_POINTER);
    }
    // One instance serves both rounds, so binding from a definition must not destroy it. It ends
    // here, after the objects that were bound through it.
    QXVM_DestroyInstance(Table(), instance);
}

// A nested control takes its visibility from its definition as a top-level object does; only
// the top-level one keeps the definition's frame.
TEST_F(ObjectRootTest, InitFromDefinitionTakesTheVisibilityOfNestedAndTopLevelObjects) {
    qxvm::ClassBuilder window(Table(), "w.qxl", "w_main", QXVM_CLASS_WINDOW);
    TypeId button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    struct Case {
        const char* label;
        TypeId id;
        DWORD style;
        DWORD frameVisible;
    };
    // The nested rows differ in WS_VISIBLE alone, and so do the window rows, so a difference in
    // the visible flag can only come from the definition's style.
    const Case kCases[] = {
        {"visible control", button, WS_VISIBLE | WS_CHILD, QXWS_FRAME_VISIBLE},
        {"hidden control", button, WS_CHILD, 0},
        {"visible window", window.Main(), WS_VISIBLE | WS_CAPTION, QXWS_FRAME_VISIBLE},
        {"hidden window", window.Main(), WS_CAPTION, 0},
    };
    for (const Case& c : kCases) {
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), c.id);
        ASSERT_NE(instance, nullptr) << c.label;
        ControlDefinition definition{};
        definition.Instance = instance;
        definition.Width = 300, definition.Height = 200;
        definition.Style = c.style;
        CQXWS_Object* made = nullptr;
        ASSERT_EQ(QXWS_MakeObject<CQXWS_ApplicationObject>(Container(), &made), S_OK);
        ObjectRef object(made);
        EXPECT_EQ(object->InitFromDefinition(&definition, FALSE, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID), S_OK);
        EXPECT_EQ(object->FrameFlags & QXWS_FRAME_VISIBLE, c.frameVisible) << c.label;
        // The frame size and style are checked for the windows only; for a nested control no frame
        // values are expected, just the visible flag.
        if ((object->BindingFlags & QXWS_BIND_NESTED) == 0) {
            EXPECT_EQ(object->Main().FrameStyle, c.style) << c.label;
            EXPECT_EQ(object->Main().FrameWidth, 300) << c.label;
        }
        // The object lives until the end of the round, but the instance that its definition names
        // is destroyed on the next line, so the link is cut first.
        object->Definition = nullptr;
        QXVM_DestroyInstance(Table(), instance);
    }
}

// A top-level object keeps its group's library, or the current library for a group without one.
TEST_F(ObjectRootTest, GroupTextIsTheGroupsLibraryOrTheCurrentOne) {
    // The first library of the list acts as the current one: the window built with an empty
    // library name is expected to report orders.qxl.
    host.SetLibraries({"/home/ann/apps/orders.qxl", "/tmp/qx/work.qxl", "/usr/share/qx/styles.qxl"});
    qxvm::ClassBuilder stored(Table(), "/home/ann/apps/stock.qxl", "w_stock", QXVM_CLASS_WINDOW);
    qxvm::ClassBuilder unsaved(Table(), "", "w_new", QXVM_CLASS_WINDOW);
    struct Case {
        TypeId id;
        const char* groupText;
    };
    for (const Case& c : {Case{stored.Main(), "/home/ann/apps/stock.qxl"}, Case{unsaved.Main(), "/home/ann/apps/orders.qxl"}}) {
        CQXWS_Object* made = nullptr;
        ASSERT_EQ(QXWS_MakeObject<CQXWS_ApplicationObject>(Container(), &made), S_OK);
        ObjectRef object(made);
        object->BindClass(c.id, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID);
        object->BindClass(c.id, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID);  // a second binding keeps one copy
        EXPECT_EQ(Text(object->GroupText()), c.groupText);
    }
}

// The last Release gives back the group lock the object holds.
TEST_F(ObjectRootTest, ReleaseUnlocksTheLockedGroup) {
    qxvm::ClassBuilder window(Table(), "w.qxl", "w_main", QXVM_CLASS_WINDOW);
    // Lock questions are answered from the view of the current owner. Owner 1 takes the lock, and
    // the test switches to owner 2 each time it looks, since it asks how the group appears to
    // somebody else.
    Table()->LockOwner = 1;
    ASSERT_TRUE(QXVM_LockGroup(Table(), window.Group(), 1));
    CQXWS_Object* made = nullptr;
    ASSERT_EQ(QXWS_MakeObject<CQXWS_ApplicationObject>(Container(), &made), S_OK);
    // Setting the field is what tells the object that it holds the lock; without it the last
    // Release would have nothing to unlock.
    made->LockedGroup = window.Group();
    Table()->LockOwner = 2;
    EXPECT_TRUE(QXVM_IsGroupLocked(Table(), window.Group()));
    // Back to the owner that took the lock before the object ends, so the unlocking in Release is
    // done in that owner's name.
    Table()->LockOwner = 1;
    made->Release();
    Table()->LockOwner = 2;
    EXPECT_FALSE(QXVM_IsGroupLocked(Table(), window.Group()));
}

// The object advises on the members in member order, and disconnecting takes every link back:
// with one member and with several.
TEST_F(ObjectRootTest, AdviseLinksKeepTheMembersOrder) {
    struct Case {
        const char* className;
        std::vector<const char*> members;
    };
    for (const Case& c : {Case{"n_one", {"only"}}, Case{"n_three", {"first", "second", "third"}}}) {
        qxvm::ClassBuilder holder(Table(), "h.qxl", c.className, QXVM_CLASS_NONVISUALOBJECT);
        for (const char* member : c.members) holder.AddInstanceVariable(holder.Main(), member, "integer", "1");
        RecordingObject* recording = MakeRecording();
        ObjectRef held(recording);
        ASSERT_EQ(InitFrom(recording, holder.Main()), S_OK);
        // Addresses in declared order, used for comparison only; the references that Member
        // returned are given up at once, as the class keeps its members alive while the object is
        // bound.
        std::vector<IQXWS_NotifySource*> sources;
        for (const char* member : c.members)
            sources.push_back(Member<IQXWS_NotifySource>(recording, member, IID_IQXWS_NotifySource).Get());
        std::vector<IQXWS_NotifySource*> advised;
        // The object may also be advised on members that the base class brings, so those are left
        // out and only the order of the declared ones is compared.
        recording->ForEachAdvised([&](IQXWS_NotifySource* member) {
            if (std::find(sources.begin(), sources.end(), member) != sources.end()) advised.push_back(member);
        });
        EXPECT_EQ(advised, sources) << c.className;
        EXPECT_EQ(recording->DisconnectPropertyNotify(), S_OK);
        EXPECT_EQ(AdviseCount(*recording), 0) << c.className;
        // An empty advise list alone would not prove much. Writing every member and hearing
        // nothing shows that the sources have dropped the object as well.
        for (const char* member : c.members) EXPECT_EQ(SetMemberText(recording, member, "4"), S_OK);
        EXPECT_TRUE(recording->names.empty()) << c.className;
    }
}

// Forgetting drops the advise list without unadvising: a later change still reaches the
// object; disconnecting unadvises, so it does not.
TEST_F(ObjectRootTest, ForgetKeepsTheAdvisesDisconnectEndsThem) {
    struct Case {
        // A pointer to member lets both operations run through the same steps; the number is how
        // many names one later change of "count" must record.
        HRESULT (CQXWS_Object::*drop)();
        size_t namesAfterChange;
    };
    for (const Case& c : {Case{&CQXWS_Object::ForgetPropertyNotify, 1}, Case{&CQXWS_Object::DisconnectPropertyNotify, 0}}) {
        RecordingObject* recording = MakeRecording();
        ObjectRef held(recording);
        ASSERT_EQ(InitFrom(recording, HolderClass()), S_OK);
        EXPECT_EQ((recording->*c.drop)(), S_OK);
        EXPECT_EQ(AdviseCount(*recording), 0);
        EXPECT_EQ(SetMemberText(recording, "count", "4"), S_OK);
        EXPECT_EQ(recording->names.size(), c.namesAfterChange);
        if (c.namesAfterChange != 0) {  // the source still holds the sink: take it back before the end
            auto source = Member<IQXWS_NotifySource>(recording, "count", IID_IQXWS_NotifySource);
            // The object has dropped the list that kept its cookies, so the cookie is formed again
            // from the sink's own address.
            source->Unadvise(reinterpret_cast<DWORD_PTR>(static_cast<IQXWS_PropertyNotifySink*>(recording)));
        }
    }
}

// The sink's unnamed operations refuse; MarkModifiedOnNotify marks unless guarded and refuses
// too; the object answers its sink and IUnknown only, and no collection before it is bound.
TEST_F(ObjectRootTest, SinkOperationsAndInterfaces) {
    CQXWS_Object* made = nullptr;
    ASSERT_EQ(QXWS_MakeObject<CQXWS_ApplicationObject>(Container(), &made), S_OK);
    ObjectRef object(made);
    // The four operations share one signature, so they can be called through a pointer to member;
    // each must refuse before it looks at the null argument.
    for (auto slot : {&CQXWS_Object::Slot03, &CQXWS_Object::Slot06, &CQXWS_Object::Slot07, &CQXWS_Object::Slot08})
        EXPECT_EQ((made->*slot)(nullptr), E_NOTIMPL);
    for (bool guarded : {true, false}) {
        Painter()->Modified = 0;
        std::optional<CQXWS_NotifyGuardScope> guard;
        if (guarded) guard.emplace();
        EXPECT_EQ(made->MarkModifiedOnNotify(nullptr), E_NOTIMPL);
        // The guard is tested before the argument: guarded, a null property is accepted and
        // ignored with S_OK, while unguarded it gives E_POINTER.
        EXPECT_EQ(made->OnPropertyChanged(nullptr), guarded ? S_OK : E_POINTER);
        // MarkModifiedOnNotify returns E_NOTIMPL either way, so its effect can be seen only in the
        // painter's flag.
        EXPECT_EQ(Painter()->Modified, guarded ? 0u : 1u);
    }
    struct Case {
        const IID* iid;
        HRESULT result;
    };
    for (const Case& c : {Case{&IID_IUnknown, S_OK}, Case{&IID_IQXWS_PropertyNotifySink, S_OK},
                          Case{&IID_IQXWS_NotifySink, E_NOINTERFACE}}) {
        void* found = nullptr;
        EXPECT_EQ(made->QueryInterface(*c.iid, &found), c.result);
        if (c.result != S_OK) continue;
        // Both interfaces must come back as the same address, since callers compare IUnknown
        // pointers to tell whether two interfaces belong to one object.
        EXPECT_EQ(found, static_cast<IQXWS_PropertyNotifySink*>(made));
        made->Release();
    }
    // Starts as a non-null value, so the test can see that a refused query clears the caller's
    // pointer instead of leaving it untouched.
    void* collection = reinterpret_cast<void*>(1);
    EXPECT_EQ(made->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &collection), E_NOINTERFACE);
    EXPECT_EQ(collection, nullptr);
    EXPECT_EQ(made->Rename(nullptr), E_NOTIMPL);
}


// A shared name reads as the text set, cut to a name field's length, the empty text for none;
// objects naming one ancestor share its text, and setting another name lets go of the first.
TEST(SharedNameTest, ReadsTheTextSetCutToANameFieldAndSharesEqualNames) {
    const std::string longName(200, 'a');
    struct Case {
        const char* label;
        const char* text;
        std::string expected;
    };
    // In the last row 200 characters are cut to QXWS_NAME_FIELD - 1, which leaves room for the
    // terminating zero. A null and an empty text both read as "", so a reader never has to test
    // for null.
    const Case kCases[] = {
        {"a name", "w_base", "w_base"},
        {"none", nullptr, ""},
        {"the empty text", "", ""},
        {"longer than a field", longName.c_str(), std::string(QXWS_NAME_FIELD - 1, 'a')},
    };
    for (const Case& c : kCases) {
        CQXWS_SharedName name;
        EXPECT_STREQ(name, "") << c.label;
        name = c.text;
        EXPECT_EQ(std::string(name.Text()), c.expected) << c.label;
    }
    CQXWS_SharedName first, second;
    first = "commandbutton";
    // Built at run time so its characters lie at another address than the literal above; equal
    // Text() pointers can then only come from sharing by content. The temporary string ends with
    // this statement, so the name must have kept a text of its own.
    second = std::string("command").append("button").c_str();
    EXPECT_EQ(first.Text(), second.Text());
    EXPECT_TRUE(first == second);
    // Renaming one holder may not disturb the other: second still reads "commandbutton" after
    // first has let that text go.
    first = "statictext";
    EXPECT_STREQ(first, "statictext");
    EXPECT_STREQ(second, "commandbutton");
    EXPECT_FALSE(first == second);
    // A name that was never set and one set to the empty text have to compare equal, so both must
    // end up in the same empty state.
    CQXWS_SharedName empty, emptied;
    emptied = "";
    EXPECT_TRUE(empty == emptied);
    EXPECT_FALSE(empty == first);
}

}  // namespace
