/*
 * Checks how a class is turned into a list of design objects, and how those objects are then
 * paired with the objects of its ancestor. Each test describes classes with ClassBuilder, builds
 * them into a list with QXWS_BuildObjectFromClass, and reads the list's order, parent links,
 * definitions or live instances. The linking tests use a second list for the ancestor's objects,
 * which must be filled before QXWS_LinkAncestorControls runs, because linking takes its
 * counterparts from there and makes fresh ones where none fits.
 */
#include "surface/object_building.h"

#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/instances.h"
#include "platform/qxvm/runtime_instance.h"
#include "platform/qxvm/type_codes.h"
#include "surface/control_records.h"
#include "surface/objects/visual_object.h"
#include "tests/support/design_object_fixture.h"
#include "tests/support/strict_responder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qxtest;
using qxvm::ClassBuilder;

constexpr const char* kLibrary = "build.qxl";

// A creator that fails: installed for a type through ObjectCreatorOverride, it makes that type
// behave as one without a design-time class.
HRESULT MakeNothing(IQXWS_ServiceContainer*, CQXWS_Object** out) {
    *out = nullptr;
    return E_NOTIMPL;
}

// The design-time classes of these types are not all built: a plain visual or non-visual
// object stands in for each while the test runs.
class ObjectBuilding : public ObjectTest {
protected:
    ObjectBuilding() {
        list_ = QXVM_ListCreate(Context()->Heap, 0);
        for (WORD type : {QXVM_CLASS_WINDOW, QXVM_CLASS_TAB, QXVM_CLASS_USEROBJECT, QXVM_CLASS_COMMANDBUTTON,
                          QXVM_CLASS_SINGLELINEEDIT, QXVM_CLASS_MDICLIENT})
            overrides_.push_back(std::make_unique<qxws::ObjectCreatorOverride>(type, &QXWS_MakeObject<CQXWS_VisualObject>));
        overrides_.push_back(
            std::make_unique<qxws::ObjectCreatorOverride>(QXVM_CLASS_NONVISUALOBJECT, &QXWS_MakeObject<CQXWS_Object>));
    }
    ~ObjectBuilding() override {
        ReleaseAll(list_);
        QXVM_ListDestroy(list_);
    }

    // QXVM_ListLast also makes the last node the current one, which QXVM_ListRemove then takes
    // off. Each object leaves the list before it is deleted, so the list never holds a dead
    // pointer. A window comes after its controls in the list and therefore goes first; an empty
    // list ends the loop at once.
    void ReleaseAll(QXVM_LIST list) {
        while (auto* object = static_cast<CQXWS_Object*>(QXVM_ListLast(list))) {
            QXVM_ListRemove(list);
            QXWS_ObjectControlDelete(Painter(), object, TRUE);
        }
    }

    // Passes null for the instance result, so the caller gets no instance to destroy. A test that
    // needs to keep the instance calls QXWS_BuildObjectFromClass directly.
    HRESULT Build(TypeId classId, QXVM_LIST list, CQXWS_Object** object = nullptr, BOOL newFlag = FALSE) {
        CQXWS_Object* built = nullptr;
        HRESULT result = QXWS_BuildObjectFromClass(Painter(), list, classId, FALSE, !newFlag, newFlag, 1, &built, nullptr);
        if (object != nullptr) *object = built;
        return result;
    }

    static std::vector<std::string> Names(QXVM_LIST list) {
        std::vector<std::string> names;
        for (QXVM_ListNode* node = list->first; node != nullptr; node = node->next)
            names.emplace_back(static_cast<CQXWS_Object*>(node->item)->Name());
        return names;
    }
    // Compares with regard to case and gives null when no object has the name, so a test must
    // check the result before using it where the object may be absent.
    static CQXWS_Object* Named(QXVM_LIST list, const std::string& name) {
        for (QXVM_ListNode* node = list->first; node != nullptr; node = node->next)
            if (name == static_cast<CQXWS_Object*>(node->item)->Name()) return static_cast<CQXWS_Object*>(node->item);
        return nullptr;
    }

    QXVM_LIST list_ = nullptr;
    std::vector<std::unique_ptr<qxws::ObjectCreatorOverride>> overrides_;
};

// The list is in post-order: each control follows its own children, and siblings keep the order in
// which they were added. So cb_1 comes before tabpage_1, both pages before tab_1, and the window
// is last.
TEST_F(ObjectBuilding, ControlsComeAfterTheirChildrenWithParentLinksAndNoInstanceLeft) {
    ClassBuilder w(Table(), kLibrary, "w_main", QXVM_CLASS_WINDOW);
    TypeId tab = w.AddControl("tab_1", QXVM_CLASS_TAB);
    for (const char* page : {"tabpage_1", "tabpage_2"}) {
        TypeId pageClass = w.AddControl(page, QXVM_CLASS_USEROBJECT, tab);
        // page is a plain char pointer; the std::string makes this a comparison of text and not of
        // addresses.
        w.AddControl(page == std::string("tabpage_1") ? "cb_1" : "cb_2", QXVM_CLASS_COMMANDBUTTON, pageClass);
    }
    w.AddControl("sle_1", QXVM_CLASS_SINGLELINEEDIT);

    CQXWS_Object* main = nullptr;
    ASSERT_EQ(Build(w.Main(), list_, &main), S_OK);
    EXPECT_EQ(Names(list_),
              (std::vector<std::string>{"cb_1", "tabpage_1", "cb_2", "tabpage_2", "tab_1", "sle_1", "w_main"}));
    EXPECT_EQ(main, Named(list_, "w_main"));

    const std::pair<const char*, const char*> parents[] = {{"cb_1", "tabpage_1"}, {"tabpage_1", "tab_1"},
                                                           {"cb_2", "tabpage_2"}, {"tabpage_2", "tab_1"},
                                                           {"tab_1", "w_main"},   {"sle_1", "w_main"}};
    for (auto [child, parent] : parents) {
        SCOPED_TRACE(child);
        ASSERT_NE(Named(list_, child), nullptr);
        EXPECT_EQ(Named(list_, child)->ParentObject, Named(list_, parent));
    }
    EXPECT_EQ(main->ParentObject, nullptr);
    for (QXVM_ListNode* node = list_->first; node != nullptr; node = node->next) {
        auto* object = static_cast<CQXWS_Object*>(node->item);
        ASSERT_NE(object->Definition, nullptr) << object->Name();
        // The definition outlives the instance it was read from, so its pointer to that instance
        // must be null after the build.
        EXPECT_EQ(object->Definition->Instance, nullptr) << object->Name();
    }
}

// While the painted object's instance is kept for the steps after the build, its controls'
// instances are already gone: each went once its object was built, nested ones too, an MDI
// client's with its record.
TEST_F(ObjectBuilding, AKeptInstanceHoldsNoControlInstanceOnceBuilt) {
    ClassBuilder nested(Table(), kLibrary, "w_nested", QXVM_CLASS_WINDOW);
    TypeId tab = nested.AddControl("tab_1", QXVM_CLASS_TAB);
    TypeId page = nested.AddControl("tabpage_1", QXVM_CLASS_USEROBJECT, tab);
    nested.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON, page);
    nested.AddControl("sle_1", QXVM_CLASS_SINGLELINEEDIT);
    ClassBuilder frame(Table(), kLibrary, "w_frame", QXVM_CLASS_WINDOW);
    frame.AddControl("mdi_1", QXVM_CLASS_MDICLIENT);
    frame.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
    struct Case {
        const char* what;
        TypeId window;
        size_t objects;
    };
    // The first window gives five objects: cb_1, tabpage_1, tab_1, sle_1 and the window. The
    // second gives two, cb_2 and the window, because the MDI client becomes no object.
    const Case cases[] = {{"nested controls", nested.Main(), 5}, {"an MDI client and a button", frame.Main(), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QXVM_LIST list = QXVM_ListCreate(Context()->Heap, 0);
        // Taken before the build, so the checks below count only what this case adds.
        const size_t live = qxvm::LiveInstanceCount();
        CQXWS_Object* main = nullptr;
        RuntimeInstance* instance = nullptr;
        // A non-null last argument hands the window's instance to the caller, who then has to
        // destroy it.
        ASSERT_EQ(QXWS_BuildObjectFromClass(Painter(), list, c.window, FALSE, TRUE, FALSE, 1, &main, &instance), S_OK);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(qxvm::LiveInstanceCount(), live + 1);
        // The child slots stay in the instance, but each is set to null once its control's
        // instance is gone.
        EXPECT_TRUE(std::ranges::all_of(instance->children, [](RuntimeInstance* child) { return child == nullptr; }));
        size_t objects = 0;
        for (QXVM_ListNode* node = list->first; node != nullptr; node = node->next, ++objects) {
            auto* object = static_cast<CQXWS_Object*>(node->item);
            EXPECT_EQ(object->Definition->Instance, object == main ? instance : nullptr) << object->Name();
        }
        EXPECT_EQ(objects, c.objects);
        QXVM_DestroyInstance(Table(), instance);
        // The window's definition still points to the instance just destroyed. The pointers are
        // cleared before the objects are deleted, so that nothing follows a dangling one.
        QXWS_ClearInstancePointers(list, nullptr);
        EXPECT_EQ(qxvm::LiveInstanceCount(), live);
        ReleaseAll(list);
        QXVM_ListDestroy(list);
    }
}

TEST_F(ObjectBuilding, MdiClientChildGivesOnlyItsColour) {
    ClassBuilder w(Table(), kLibrary, "w_frame", QXVM_CLASS_WINDOW);
    TypeId client = w.AddControl("mdi_1", QXVM_CLASS_MDICLIENT);
    // The colour is set as text on the client's class and is expected as the number 255 in the
    // window's own record, since no object remains to hold it.
    w.Set(client, "BackColor", "255");
    w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);

    CQXWS_Object* main = nullptr;
    ASSERT_EQ(Build(w.Main(), list_, &main), S_OK);
    EXPECT_EQ(Names(list_), (std::vector<std::string>{"cb_1", "w_frame"}));
    EXPECT_EQ(main->Main().MdiClientColor, 255u);
    // The MDI client's record left the chain: only the button's remains.
    ASSERT_NE(main->Definition->FirstChild, nullptr);
    EXPECT_EQ(main->Definition->FirstChild->TypeCode, QXVM_CLASS_COMMANDBUTTON);
    EXPECT_EQ(main->Definition->FirstChild->NextSibling, nullptr);
}

TEST_F(ObjectBuilding, ControlFromAnotherEntryLocksItsGroupForItsLifetime) {
    ClassBuilder box(Table(), kLibrary, "u_box", QXVM_CLASS_USEROBJECT);
    box.AddControl("cb_in_box", QXVM_CLASS_COMMANDBUTTON);
    ClassBuilder w(Table(), kLibrary, "w_host", QXVM_CLASS_WINDOW);
    // u_box comes from its own ClassBuilder and so has another group than w_host. The placed
    // control needs that group to stay loaded and records it in LockedGroup; the window, built
    // from its own entry, records none.
    w.AddInheritedControl("uo_1", box.Main(), w.Main());

    ASSERT_EQ(Build(w.Main(), list_), S_OK);
    CQXWS_Object* placed = Named(list_, "uo_1");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->LockedGroup, box.Group());
    EXPECT_EQ(Named(list_, "w_host")->LockedGroup, QXVM_NO_GROUP);
    EXPECT_EQ(Names(list_), (std::vector<std::string>{"cb_in_box", "uo_1", "w_host"}));
    // The objects are deleted here and not left to the fixture, because the group's lock can be
    // tried only after they have gone.
    ReleaseAll(list_);
    EXPECT_TRUE(QXVM_LockGroup(Table(), box.Group(), 1));
    QXVM_UnlockGroup(Table(), box.Group());
}

TEST_F(ObjectBuilding, FailuresBuildNothing) {
    StrictResponder responder;
    qxws::ObjectCreatorOverride noStatic(QXVM_CLASS_STATICTEXT, &MakeNothing);
    qxws::ObjectCreatorOverride noPicture(QXVM_CLASS_PICTURE, &MakeNothing);
    ClassBuilder w(Table(), kLibrary, "w_odd", QXVM_CLASS_WINDOW);
    w.AddControl("st_1", QXVM_CLASS_STATICTEXT);  // its type gives no object: skipped
    struct Case {
        const char* label;
        TypeId classId;
        HRESULT result;
        bool message;
    };
    // The first id names a group that does not exist and brings up an error box. The second names
    // a system class whose creator gives no object, which fails with the same result but without a
    // box.
    const Case cases[] = {
        {"no such class", QXVM_MakeTypeId(0x7777, 0x8001), E_FAIL, true},
        {"type without design-time class", QXVM_MakeTypeId(Table()->SystemGroup, QXVM_CLASS_PICTURE), E_FAIL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        size_t shown = qxwin::ShownModals().size();
        // The answer is queued only for the case that shows a box.
        if (c.message) responder.AnswerMessageBox(IDOK);
        CQXWS_Object* built = reinterpret_cast<CQXWS_Object*>(1);
        EXPECT_EQ(Build(c.classId, list_, &built), c.result);
        EXPECT_EQ(built, nullptr);
        EXPECT_EQ(list_->count, 0u);
        ASSERT_EQ(qxwin::ShownModals().size(), shown + (c.message ? 1 : 0));
        if (c.message) {
            const qxwin::ModalRecord& box = qxwin::ShownModals().back();
            EXPECT_EQ(box.style & MB_ICONMASK, UINT(MB_ICONHAND));
            // A result of 0 from rfind with position 0 means that the text starts with this
            // prefix.
            EXPECT_EQ(box.text.rfind("Create of ", 0), 0u) << box.text;
        }
    }
    // A child whose type gives no object is left out; its parent is built.
    ASSERT_EQ(Build(w.Main(), list_), S_OK);
    EXPECT_EQ(Names(list_), (std::vector<std::string>{"w_odd"}));
    // The skipped child's record is gone from the window's definition too, not just from the list.
    EXPECT_EQ(Named(list_, "w_odd")->Definition->FirstChild, nullptr);
}

TEST_F(ObjectBuilding, NonVisualClassThroughUserClassesIsBuiltFromItsInstance) {
    ClassBuilder base(Table(), kLibrary, "n_base", QXVM_CLASS_NONVISUALOBJECT);
    ClassBuilder middle = ClassBuilder::Inheriting(Table(), kLibrary, "n_middle", base.Main());
    ClassBuilder leaf = ClassBuilder::Inheriting(Table(), kLibrary, "n_leaf", middle.Main());
    ClassBuilder w(Table(), kLibrary, "w_plain", QXVM_CLASS_WINDOW);

    // n_leaf reaches the non-visual system class only through n_middle and n_base, so the whole
    // ancestor chain has to be followed. The none id answers FALSE.
    const std::pair<TypeId, BOOL> classes[] = {{leaf.Main(), TRUE},
                                               {base.Main(), TRUE},
                                               {w.Main(), FALSE},
                                               {QXVM_NONE_ID, FALSE}};
    for (auto [classId, nonVisual] : classes) EXPECT_EQ(QXWS_IsNonVisualClass(Context(), classId), nonVisual);

    CQXWS_Object* built = nullptr;
    ASSERT_EQ(Build(leaf.Main(), list_, &built), S_OK);
    EXPECT_STREQ(built->Name(), "n_leaf");
    EXPECT_EQ(built->ParentObject, nullptr);
    EXPECT_EQ(Names(list_), (std::vector<std::string>{"n_leaf"}));
}

class AncestorLinking : public ObjectBuilding {
protected:
    AncestorLinking() { ancestors_ = QXVM_ListCreate(Context()->Heap, 0); }
    ~AncestorLinking() override {
        ReleaseAll(ancestors_);
        QXVM_ListDestroy(ancestors_);
    }
    QXVM_LIST ancestors_ = nullptr;
};

// The inherited flag is expected alike on the control and on its counterpart.
struct LinkExpectation {
    const char* control;
    const char* counterpart;  // its LinkedControl's name
    bool fromAncestorList;    // the counterpart was the ancestor's object, not a fresh one
    bool inherited;
};

// w_desc and its cb_1 inherit from w_anc and its cb_1, so they get the ancestor's own objects and
// are marked inherited. cb_own has no match there, so it gets a fresh object named after its
// system class, without the mark.
TEST_F(AncestorLinking, ControlsPairWithAncestorObjectsByClassOrNameElseFreshOnes) {
    ClassBuilder anc(Table(), kLibrary, "w_anc", QXVM_CLASS_WINDOW);
    TypeId ancButton = anc.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    ClassBuilder desc = ClassBuilder::Inheriting(Table(), kLibrary, "w_desc", anc.Main());
    desc.AddInheritedControl("cb_1", ancButton, desc.Main());
    desc.AddControl("cb_own", QXVM_CLASS_COMMANDBUTTON);

    ASSERT_EQ(Build(anc.Main(), ancestors_), S_OK);
    // The pointers are kept aside because linking empties the ancestor list; later they are only
    // compared, to tell the ancestor's objects from fresh ones.
    std::vector<CQXWS_Object*> ancestorObjects;
    for (QXVM_ListNode* node = ancestors_->first; node != nullptr; node = node->next)
        ancestorObjects.push_back(static_cast<CQXWS_Object*>(node->item));
    ASSERT_EQ(Build(desc.Main(), list_), S_OK);
    QXWS_LinkAncestorControls(Painter(), ancestors_, list_);

    const LinkExpectation expected[] = {
        {"cb_1", "cb_1", true, true},
        {"cb_own", "commandbutton", false, false},
        {"w_desc", "w_anc", true, true},
    };
    for (const LinkExpectation& e : expected) {
        SCOPED_TRACE(e.control);
        CQXWS_Object* control = Named(list_, e.control);
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->LinkedControl, nullptr);
        EXPECT_STREQ(control->LinkedControl->Name(), e.counterpart);
        bool fromList = std::find(ancestorObjects.begin(), ancestorObjects.end(), control->LinkedControl) !=
                        ancestorObjects.end();
        EXPECT_EQ(fromList, e.fromAncestorList);
        EXPECT_EQ((control->BindingFlags & QXWS_BIND_INHERITED) != 0, e.inherited);
        EXPECT_EQ((control->LinkedControl->BindingFlags & QXWS_BIND_INHERITED) != 0, e.inherited);
    }
    // Linked objects have left this list and are reached through LinkedControl, so the fixture
    // does not delete them a second time.
    EXPECT_EQ(ancestors_->count, 0u);
}

TEST_F(AncestorLinking, NamesDifferingInCaseLinkAndAnExhaustedListGivesFreshCounterparts) {
    ClassBuilder anc(Table(), kLibrary, "w_other", QXVM_CLASS_WINDOW);
    // This window is no ancestor of w_new, so the two buttons can pair only by name, CB_OK with
    // cb_ok.
    anc.AddControl("CB_OK", QXVM_CLASS_COMMANDBUTTON);
    ClassBuilder w(Table(), kLibrary, "w_new", QXVM_CLASS_WINDOW);
    w.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    w.AddControl("sle_name", QXVM_CLASS_SINGLELINEEDIT);

    ASSERT_EQ(Build(anc.Main(), ancestors_), S_OK);
    // Only the button is offered: the ancestor list runs out after it.
    QXVM_ListLast(ancestors_);
    // QXVM_ListLast has made the window's node the current one; QXVM_ListRemove takes it off and
    // returns its object for deletion.
    QXWS_ObjectControlDelete(Painter(), static_cast<CQXWS_Object*>(QXVM_ListRemove(ancestors_)), TRUE);
    // Looked up before linking, which takes the button off this list.
    CQXWS_Object* ancestorButton = Named(ancestors_, "CB_OK");
    ASSERT_EQ(Build(w.Main(), list_), S_OK);

    QXWS_LinkAncestorControls(Painter(), ancestors_, list_);
    EXPECT_EQ(Named(list_, "cb_ok")->LinkedControl, ancestorButton);
    ASSERT_NE(Named(list_, "sle_name")->LinkedControl, nullptr);
    EXPECT_STREQ(Named(list_, "sle_name")->LinkedControl->Name(), "singlelineedit");
    ASSERT_NE(Named(list_, "w_new")->LinkedControl, nullptr);
    EXPECT_STREQ(Named(list_, "w_new")->LinkedControl->Name(), "window");
    EXPECT_EQ(Named(list_, "w_new")->LinkedControl->Definition->Instance, nullptr);
}

// Controls whose ancestor is one class share one fresh counterpart, which lives until the last
// of them goes; another class, and the painted object, each have their own.
TEST_F(AncestorLinking, ControlsOfOneAncestorClassShareAFreshCounterpartUntilTheLastGoes) {
    ClassBuilder w(Table(), kLibrary, "w_new", QXVM_CLASS_WINDOW);
    w.AddControl("sle_1", QXVM_CLASS_SINGLELINEEDIT);
    w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    w.AddControl("sle_2", QXVM_CLASS_SINGLELINEEDIT);
    ASSERT_EQ(Build(w.Main(), list_), S_OK);

    // The ancestor list is empty here, so each counterpart is a fresh one: one for both edits, one
    // for the button and one for the window.
    QXWS_LinkAncestorControls(Painter(), ancestors_, list_);
    CQXWS_Object* first = Named(list_, "sle_1");
    CQXWS_Object* second = Named(list_, "sle_2");
    ASSERT_NE(second->LinkedControl, nullptr);
    EXPECT_EQ(first->LinkedControl, second->LinkedControl);
    EXPECT_NE(Named(list_, "cb_1")->LinkedControl, second->LinkedControl);
    EXPECT_STREQ(Named(list_, "cb_1")->LinkedControl->Name(), "commandbutton");
    EXPECT_STREQ(Named(list_, "w_new")->LinkedControl->Name(), "window");

    // Besides checking the order, this call makes sle_1 the current node, which the next line
    // removes.
    ASSERT_EQ(QXVM_ListFirst(list_), first);
    QXWS_ObjectControlDelete(Painter(), static_cast<CQXWS_Object*>(QXVM_ListRemove(list_)), TRUE);
    // sle_1 has gone, yet the counterpart it shared must still be readable through sle_2; deleting
    // it with the first control would leave this pointer dangling.
    EXPECT_STREQ(second->LinkedControl->Name(), "singlelineedit");
    EXPECT_EQ(second->LinkedControl->Definition->Instance, nullptr);
}

}  // namespace
