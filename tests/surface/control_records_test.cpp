/*
 * Checks how a painter's controls are found by window and by name, how they are all deleted, and
 * which window a new control is placed into. A test describes a window class with ClassBuilder,
 * Open turns it into objects in the control list, and helpers then put real windows into the
 * objects' definitions. Open has to come first, because the helpers find their control by name in
 * that list.
 */
#include "surface/control_records.h"

#include "framework/painter/command_ids.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/headless.h"
#include "surface/object_building.h"
#include "surface/objects/visual_object.h"
#include "tests/support/design_object_fixture.h"
#include "tests/support/strict_responder.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qxtest;
using qxvm::ClassBuilder;

constexpr const char* kLibrary = "records.qxl";

// Names in the order the objects ended. Open empties it, so a test sees just what ends after its
// window was built.
std::vector<std::string> g_released;

// A visual object that notes its name when it ends.
class NotingObject : public CQXWS_VisualObject {
public:
    using CQXWS_VisualObject::CQXWS_VisualObject;
    ~NotingObject() override { g_released.emplace_back(Name()); }
};

// A painter whose control list holds the objects built from one window class, each control
// given a window of its own by the test.
class ControlRecords : public ObjectTest {
protected:
    ControlRecords() {
        Painter()->ControlList = QXVM_ListCreate(Context()->Heap, 0);
        Painter()->SelectionList = QXVM_ListCreate(Context()->Heap, 0);
        // The creators have to be replaced before Open builds anything. These are the five types
        // the tests here use, and overrides_ keeps the replacements for the fixture's life.
        for (WORD type : {QXVM_CLASS_WINDOW, QXVM_CLASS_TAB, QXVM_CLASS_USEROBJECT, QXVM_CLASS_COMMANDBUTTON,
                          QXVM_CLASS_SINGLELINEEDIT})
            overrides_.push_back(std::make_unique<qxws::ObjectCreatorOverride>(type, &QXWS_MakeObject<NotingObject>));
        WNDCLASSA info{};
        info.lpfnWndProc = DefWindowProcA;
        info.lpszClassName = "RecordsSurface";
        // The fixture is made anew for each test, so within one process the name may already be
        // registered. The repeat call then fails and the earlier class stays in use.
        RegisterClassA(&info);
        surface_ = CreateWindowExA(0, "RecordsSurface", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                   nullptr, nullptr);
        Painter()->SurfaceWindow = surface_;
    }
    ~ControlRecords() override {
        // The nested definition is the fixture's own allocation, so it is unlinked and freed
        // before the controls go; otherwise uo_1's definition would point to freed memory while it
        // is being deleted. After NestButton, uo_1 must therefore still be listed with its
        // definition in place.
        if (extraDefinition_ != nullptr) {
            Named("uo_1")->Definition->FirstChild = nullptr;
            QXVM_HeapFree(Context()->Heap, extraDefinition_);
        }
        QXWS_DeleteAllControls(Painter());
        QXVM_ListDestroy(Painter()->ControlList);
        QXVM_ListDestroy(Painter()->SelectionList);
        Painter()->ControlList = Painter()->SelectionList = nullptr;
        DestroyWindow(surface_);
    }

    // Makes the object handed back as main the painted object, with the surface as its window. A
    // failed build ends Open but not the calling test, since ASSERT returns from the function it
    // stands in.
    void Open(const ClassBuilder& w) {
        CQXWS_Object* main = nullptr;
        ASSERT_EQ(QXWS_BuildObjectFromClass(Painter(), Painter()->ControlList, w.Main(), FALSE, TRUE, FALSE, 1, &main,
                                            nullptr),
                  S_OK);
        Painter()->PaintedObject = main;
        main->Definition->Window = surface_;
        g_released.clear();
    }
    // Names are compared with case, and null means none fits. Following the nodes directly leaves
    // the list's own cursor alone, which the tests of saved positions rely on.
    CQXWS_Object* Named(const char* name) {
        for (QXVM_ListNode* node = Painter()->ControlList->first; node != nullptr; node = node->next)
            if (std::strcmp(static_cast<CQXWS_Object*>(node->item)->Name(), name) == 0)
                return static_cast<CQXWS_Object*>(node->item);
        return nullptr;
    }
    HWND Child(HWND parent, const char* className, int x, int y, int width, int height) {
        return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE, x, y, width, height, parent, nullptr, nullptr,
                               nullptr);
    }
    // A window on the surface for the named control.
    HWND GiveWindow(const char* control, const char* className, int x, int y, int width, int height) {
        return Named(control)->Definition->Window = Child(surface_, className, x, y, width, height);
    }
    // A placed user object's button: a definition nested in the user object's, with a window
    // inside the user object's window, and no object of its own.
    void NestButton(const char* userObject) {
        extraDefinition_ = static_cast<ControlDefinition*>(QXVM_HeapAlloc(Context()->Heap, sizeof(ControlDefinition), 0));
        // Zeroed links make this the end of its chain: no sibling follows and nothing is nested
        // below.
        std::memset(extraDefinition_, 0, sizeof *extraDefinition_);
        extraDefinition_->TypeCode = QXVM_CLASS_COMMANDBUTTON;
        // The user object's window has to exist by now, as it becomes the button's parent.
        extraDefinition_->Window = Child(Named(userObject)->Definition->Window, "BUTTON", 2, 2, 40, 20);
        Named(userObject)->Definition->FirstChild = extraDefinition_;
    }
    // A tab window for the control with one page window per page control, the first page current.
    HWND GiveTab(const char* tab, HWND parent, int x, int y, int width, int height, std::initializer_list<const char*> pages) {
        HWND window = Child(parent, WC_TABCONTROLA, x, y, width, height);
        Named(tab)->Definition->Window = window;
        int index = 0;
        for (const char* page : pages) {
            TCITEMA item{TCIF_TEXT, 0, 0, const_cast<LPSTR>(page), 0, 0, 0};
            SendMessageA(window, TCM_INSERTITEMA, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
            RECT display{};
            GetClientRect(window, &display);
            // With FALSE the message turns the tab's client rectangle into the area left for a
            // page. Pages of one tab thus share a rectangle and are all visible, and the index
            // selected below is what marks the first as current.
            SendMessageA(window, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
            Named(page)->Definition->Window = Child(window, "STATIC", display.left, display.top,
                                                    display.right - display.left, display.bottom - display.top);
        }
        SendMessageA(window, TCM_SETCURSEL, 0, 0);
        return window;
    }

    HWND surface_ = nullptr;
    ControlDefinition* extraDefinition_ = nullptr;
    std::vector<std::unique_ptr<qxws::ObjectCreatorOverride>> overrides_;
};

TEST_F(ControlRecords, WindowLookupsFindListedControlsAndDefinitionsNestedInUserObjects) {
    ClassBuilder box(Table(), kLibrary, "u_box", QXVM_CLASS_USEROBJECT);
    ClassBuilder w(Table(), kLibrary, "w_lookup", QXVM_CLASS_WINDOW);
    w.AddInheritedControl("uo_1", box.Main(), w.Main());
    w.AddControl("sle_1", QXVM_CLASS_SINGLELINEEDIT);
    Open(w);
    GiveWindow("uo_1", "STATIC", 10, 10, 100, 50);
    HWND edit = GiveWindow("sle_1", "EDIT", 10, 70, 100, 20);
    NestButton("uo_1");
    HWND stranger = Child(surface_, "STATIC", 200, 200, 10, 10);

    struct Case {
        const char* label;
        HWND window;
        const char* control;  // expected out control, null for none
        ControlDefinition* definition;
    };
    const Case cases[] = {
        {"own window", edit, "sle_1", Named("sle_1")->Definition},
        {"button inside the user object", extraDefinition_->Window, "uo_1", extraDefinition_},
        {"window of no control", stranger, nullptr, nullptr},
        {"no window", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cursor is put on the second of three entries, so a look-up that rewinds the list or
        // runs through it without restoring the position shows up.
        QXVM_ListFirst(Painter()->ControlList);
        QXVM_ListNext(Painter()->ControlList);
        QXVM_LISTPOS before = QXVM_ListSavePos(Painter()->ControlList);
        // Both results start as a value that is neither null nor a real object, so the cases that
        // expect null pass only if the look-up writes null itself.
        CQXWS_Object* control = reinterpret_cast<CQXWS_Object*>(1);
        ControlDefinition* definition = reinterpret_cast<ControlDefinition*>(1);
        QXWS_FindControlByWindow(Painter(), c.window, nullptr, &control, &definition);
        EXPECT_EQ(control, c.control != nullptr ? Named(c.control) : nullptr);
        EXPECT_EQ(definition, c.definition);
        EXPECT_EQ(QXVM_ListSavePos(Painter()->ControlList), before);
    }
    // With a start definition only its chain is searched and the control is left as it was.
    CQXWS_Object* untouched = Named("w_lookup");
    ControlDefinition* found = nullptr;
    // untouched starts as w_lookup and not as uo_1, the button's owner, so writing the owner here
    // would change it.
    QXWS_FindControlByWindow(Painter(), extraDefinition_->Window, Named("uo_1")->Definition, &untouched, &found);
    EXPECT_EQ(found, extraDefinition_);
    EXPECT_EQ(untouched, Named("w_lookup"));

    // The nearest ancestor window that belongs to a control.
    EXPECT_EQ(QXWS_FindControlOfWindow(Painter(), extraDefinition_->Window), Named("uo_1"));
    // No definition has the stranger's window, so the search climbs to its parent, the surface,
    // which Open gave to w_lookup.
    EXPECT_EQ(QXWS_FindControlOfWindow(Painter(), stranger), Named("w_lookup"));
}

// The look-ups keep their answers; after each change of the controls, their windows or their
// definitions they still answer what a plain walk of the list answers, and leave the list's
// cursor as that walk does.
class WindowLookups : public ControlRecords {
protected:
    // The first listed control whose definition, or one nested in its user object or tab, has
    // the window, with that definition; the walk leaves the cursor past the end.
    std::pair<CQXWS_Object*, ControlDefinition*> Walked(HWND window, bool ownOnly) {
        // Depth first: a definition is compared, then what is nested in it, then its next sibling.
        // Only user objects and tabs are entered, so a button in a tab page is reached as tab,
        // page, button.
        std::function<ControlDefinition*(ControlDefinition*)> inChain = [&](ControlDefinition* first) -> ControlDefinition* {
            for (ControlDefinition* d = first; d != nullptr; d = d->NextSibling) {
                if (d->Window == window) return d;
                if (d->TypeCode == QXVM_CLASS_USEROBJECT || d->TypeCode == QXVM_CLASS_TAB)
                    if (ControlDefinition* nested = inChain(d->FirstChild)) return nested;
            }
            return nullptr;
        };
        for (QXVM_ListNode* node = Painter()->ControlList->first; node != nullptr; node = node->next) {
            auto* control = static_cast<CQXWS_Object*>(node->item);
            ControlDefinition* own = control->Definition;
            // A definition without a window holds null there, so a null window would match the
            // first of those; it has to count as found nowhere.
            if (own == nullptr || window == nullptr) continue;
            if (own->Window == window) return {control, own};
            if (ownOnly || (own->TypeCode != QXVM_CLASS_USEROBJECT && own->TypeCode != QXVM_CLASS_TAB)) continue;
            if (ControlDefinition* nested = inChain(own->FirstChild)) return {control, nested};
        }
        return {nullptr, nullptr};
    }
    // Starts with the window itself and climbs by GetParent until a listed control has that very
    // window. A child of the edit finds nothing at first, then its parent gives sle_1; a nested
    // button gives its user object.
    CQXWS_Object* WalkedOf(HWND window) {
        for (HWND current = window; current != nullptr; current = GetParent(current))
            if (CQXWS_Object* control = Walked(current, true).first) return control;
        return nullptr;
    }
    // The entry the cursor is expected on after QXWS_FindControlOfWindow succeeds.
    QXVM_ListNode* NodeOf(const CQXWS_Object* control) {
        for (QXVM_ListNode* node = Painter()->ControlList->first; node != nullptr; node = node->next)
            if (node->item == control) return node;
        return nullptr;
    }
    void CheckEachWindow(const std::vector<HWND>& windows) {
        QXVM_LIST list = Painter()->ControlList;
        for (HWND window : windows) {
            SCOPED_TRACE(testing::Message() << "window " << window);
            auto [control, definition] = Walked(window, false);
            QXVM_ListFirst(list);
            QXVM_LISTPOS before = QXVM_ListSavePos(list);
            CQXWS_Object* found = nullptr;
            ControlDefinition* foundDefinition = nullptr;
            QXWS_FindControlByWindow(Painter(), window, nullptr, &found, &foundDefinition);
            EXPECT_EQ(found, control);
            EXPECT_EQ(foundDefinition, definition);
            EXPECT_EQ(QXVM_ListSavePos(list), before);
            CQXWS_Object* of = WalkedOf(window);
            EXPECT_EQ(QXWS_FindControlOfWindow(Painter(), window), of);
            // The two look-ups differ in the cursor. By window it must stay where it was; this one
            // leaves it on the entry found, or past the end, read as null, when there is none. A
            // null window starts no walk, so the earlier position stands.
            EXPECT_EQ(QXVM_ListSavePos(list), window == nullptr ? before : of != nullptr ? NodeOf(of) : nullptr);
        }
    }
};

TEST_F(WindowLookups, AnswerAsTheListWalkAfterEachChange) {
    ClassBuilder box(Table(), kLibrary, "u_box", QXVM_CLASS_USEROBJECT);
    ClassBuilder w(Table(), kLibrary, "w_kept", QXVM_CLASS_WINDOW);
    TypeId tab = w.AddControl("tab_1", QXVM_CLASS_TAB);
    w.AddControl("tabpage_1", QXVM_CLASS_USEROBJECT, tab);
    w.AddControl("tabpage_2", QXVM_CLASS_USEROBJECT, tab);
    w.AddInheritedControl("uo_1", box.Main(), w.Main());
    w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    w.AddControl("sle_1", QXVM_CLASS_SINGLELINEEDIT);
    Open(w);
    HWND tabWindow = GiveTab("tab_1", surface_, 200, 10, 150, 150, {"tabpage_1", "tabpage_2"});
    HWND userObject = GiveWindow("uo_1", "STATIC", 10, 10, 100, 50);
    HWND button = GiveWindow("cb_1", "BUTTON", 10, 100, 40, 20);
    HWND edit = GiveWindow("sle_1", "EDIT", 10, 130, 100, 20);
    NestButton("uo_1");
    HWND inEdit = Child(edit, "STATIC", 1, 1, 5, 5);
    HWND stranger = Child(surface_, "STATIC", 300, 250, 10, 10);
    const std::vector<HWND> windows{surface_,   tabWindow, Named("tabpage_1")->Definition->Window,
                                    Named("tabpage_2")->Definition->Window, userObject, extraDefinition_->Window,
                                    button,     edit,      inEdit,
                                    stranger,   nullptr};
    QXVM_LIST list = Painter()->ControlList;
    // QXVM_ListRemove takes no item and works at the cursor, so the cursor is first stepped to the
    // named control.
    auto cursorOn = [&](const char* name) {
        for (void* item = QXVM_ListFirst(list); item != nullptr && item != Named(name); item = QXVM_ListNext(list)) {
        }
    };
    // Kept because Named can't find the control while it is out of the list, and a later change
    // puts this same object back.
    CQXWS_Object* moved = Named("cb_1");
    // The changes add up, each starting from what the one before left. The edit window goes from
    // sle_1 to cb_1, so once cb_1 leaves the list, that window's nearest control is w_kept, found
    // through the surface. When tabpage_1 loses its window, that window's nearest control becomes
    // tab_1. The second entry changes nothing, so repeated questions must get the same answers.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"as built", [] {}},
        {"answers kept", [] {}},
        {"a window moves to another control", [&] {
             Named("sle_1")->Definition->Window = nullptr;
             Named("cb_1")->Definition->Window = edit;
         }},
        {"a control leaves the list", [&] {
             cursorOn("cb_1");
             QXVM_ListRemove(list);
         }},
        {"it comes back first", [&] {
             QXVM_ListFirst(list);
             QXVM_ListInsert(list, moved);
         }},
        {"a page loses its window", [&] { Named("tabpage_1")->Definition->Window = nullptr; }},
        {"the user object's nested definition goes", [&] { Named("uo_1")->Definition->FirstChild = nullptr; }},
        {"a control's definition goes", [&] { Named("uo_1")->Definition = nullptr; }},
    };
    ControlDefinition* userObjectDefinition = Named("uo_1")->Definition;
    for (const auto& [label, change] : changes) {
        SCOPED_TRACE(label);
        change();
        CheckEachWindow(windows);
    }
    // The fixture's destructor goes through this definition to unlink the nested button, so it has
    // to be back in place by then.
    Named("uo_1")->Definition = userObjectDefinition;
}

TEST_F(ControlRecords, NameLookupIsExact) {
    ClassBuilder w(Table(), kLibrary, "w_names", QXVM_CLASS_WINDOW);
    w.AddControl("cb_Ok", QXVM_CLASS_COMMANDBUTTON);
    Open(w);
    // Case counts, so cb_ok doesn't find cb_Ok; an empty name and a null pointer are answered with
    // null.
    const std::pair<const char*, const char*> cases[] = {
        {"cb_Ok", "cb_Ok"}, {"cb_ok", nullptr}, {"CB_OK", nullptr}, {"", nullptr}, {nullptr, nullptr}};
    for (auto [name, expected] : cases) {
        SCOPED_TRACE(name != nullptr ? name : "<null>");
        EXPECT_EQ(QXWS_FindControlByName(Painter(), name), expected != nullptr ? Named(expected) : nullptr);
    }
}

TEST_F(ControlRecords, DeletingAllControlsEmptiesTheSelectionAndReleasesEachOnceMainFirst) {
    ClassBuilder w(Table(), kLibrary, "w_delete", QXVM_CLASS_WINDOW);
    w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    w.AddControl("sle_1", QXVM_CLASS_SINGLELINEEDIT);
    Open(w);
    QXVM_ListAppend(Painter()->SelectionList, Named("sle_1"));
    QXVM_ListAppend(Painter()->SelectionList, Named("cb_1"));

    QXWS_DeleteAllControls(Painter());
    // Both controls stood in two lists, and a release per list would note their names twice. After
    // the main object comes the order of the selection, which is the reverse of that in which the
    // class got the controls.
    EXPECT_EQ(g_released, (std::vector<std::string>{"w_delete", "sle_1", "cb_1"}));
    EXPECT_EQ(Painter()->SelectionList->count, 0u);
    EXPECT_EQ(Painter()->ControlList->count, 0u);
    EXPECT_EQ(Painter()->PaintedObject, nullptr);
}

// Lays two tabs over the same rectangle of the surface. The first page of tab_a holds a further
// tab with a page of its own, so a point can lie in several pages at once.
class PlacingParent : public ControlRecords {
protected:
    PlacingParent() {
        ClassBuilder w(Table(), kLibrary, "w_tabs", QXVM_CLASS_WINDOW);
        TypeId outer = w.AddControl("tab_a", QXVM_CLASS_TAB);
        TypeId first = w.AddControl("tabpage_1", QXVM_CLASS_USEROBJECT, outer);
        w.AddControl("tabpage_2", QXVM_CLASS_USEROBJECT, outer);
        TypeId inner = w.AddControl("tab_inner", QXVM_CLASS_TAB, first);
        w.AddControl("tabpage_in", QXVM_CLASS_USEROBJECT, inner);
        TypeId other = w.AddControl("tab_b", QXVM_CLASS_TAB);
        w.AddControl("tabpage_b", QXVM_CLASS_USEROBJECT, other);
        Open(w);
        HWND tabA = GiveTab("tab_a", surface_, 10, 10, 300, 250, {"tabpage_1", "tabpage_2"});
        // The inner tab is made inside tabpage_1's window, which exists only after the call for
        // tab_a.
        GiveTab("tab_inner", Named("tabpage_1")->Definition->Window, 10, 10, 150, 120, {"tabpage_in"});
        // tab_b lies exactly over tab_a.
        GiveTab("tab_b", surface_, 10, 10, 300, 250, {"tabpage_b"});
        (void)tabA;
    }
};

// bringToTop is searched for tab names, so it can carry both, as in tab_b|tab_a; their order in
// the text has no effect.
struct PlacingCase {
    const char* label;
    POINT point;               // surface client coordinates
    const char* bringToTop;    // the tab asking to be brought to the top, or null
    const char* page;          // the page expected to hold the control; "surface"; null for none
};

TEST_F(PlacingParent, InnermostCurrentPageUnderThePointHoldsTheControl) {
    // The outer tabs span x 10 to 310 and y 10 to 260. The inner tab is 150 wide and starts 10
    // inside its page, so x 100 falls within it and x 250 to its right. Point 350,50 is past the
    // tabs but on the surface, and 500,500 is off the 400 by 300 surface. With no tab flagged,
    // tab_a wins the overlap.
    const PlacingCase cases[] = {
        {"inner tab's page", {100, 120}, nullptr, "tabpage_in"},
        {"outer page beside the inner tab", {250, 200}, nullptr, "tabpage_1"},
        {"overlapping tab brought to the top", {250, 200}, "tab_b", "tabpage_b"},
        {"both brought to the top: the last in list order", {250, 200}, "tab_b|tab_a", "tabpage_b"},
        {"painted window beside the tabs", {350, 50}, nullptr, "surface"},
        {"outside the painted window", {500, 500}, nullptr, nullptr},
    };
    for (const PlacingCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one set of objects, so flags from the case before are cleared first.
        for (const char* tab : {"tab_a", "tab_b"}) Named(tab)->BindingFlags &= ~QXWS_BIND_BRING_TO_TOP;
        if (c.bringToTop != nullptr)
            for (const char* tab : {"tab_a", "tab_b"})
                if (std::strstr(c.bringToTop, tab) != nullptr) Named(tab)->BindingFlags |= QXWS_BIND_BRING_TO_TOP;
        // The coordinates go in relative to the surface and come back relative to the window
        // found, so each case needs fresh copies.
        LONG x = c.point.x, y = c.point.y;
        TypeId parentClass = QXVM_NONE_ID;
        HWND found = QXWS_FindPlacingParent(Painter(), &x, &y, &parentClass);
        if (c.page == nullptr) {
            EXPECT_EQ(found, nullptr);
            EXPECT_EQ(parentClass, QXVM_NONE_ID);
        } else if (std::string(c.page) == "surface") {
            EXPECT_EQ(found, surface_);
            EXPECT_EQ(parentClass, QXVM_NONE_ID);
            EXPECT_EQ(x, c.point.x);
            EXPECT_EQ(y, c.point.y);
        } else {
            CQXWS_Object* page = Named(c.page);
            EXPECT_EQ(found, page->Definition->Window);
            EXPECT_EQ(parentClass, page->ClassId);
            POINT expected = c.point;
            MapWindowPoints(surface_, page->Definition->Window, &expected, 1);
            EXPECT_EQ(x, expected.x);
            EXPECT_EQ(y, expected.y);
        }
    }
}

TEST_F(PlacingParent, APageThatIsAUserObjectOfItsOwnRefuses) {
    StrictResponder responder;
    responder.AnswerMessageBox(IDOK);
    // The other placing test finds this page at 250,200, so it is the flag that turns the same
    // point into a refusal.
    Named("tabpage_1")->BindingFlags |= QXWS_BIND_TAB_PAGE_IN_GROUP;
    // A placing tool is set first, so that the fall back to the selection tool can be seen.
    Painter()->CurrentTool = QXWS_CMD_TOOL_COMMANDBUTTON;
    LONG x = 250, y = 200;
    TypeId parentClass = QXVM_NONE_ID;
    EXPECT_EQ(QXWS_FindPlacingParent(Painter(), &x, &y, &parentClass), nullptr);
    EXPECT_EQ(parentClass, QXVM_NONE_ID);
    EXPECT_EQ(Painter()->CurrentTool, QXWS_CMD_TOOL_SELECTION);
    ASSERT_FALSE(qxwin::ShownModals().empty());
    EXPECT_EQ(qxwin::ShownModals().back().text, "Controls cannot be placed within a TabPage inherited from a User Object");
    EXPECT_EQ(qxwin::ShownModals().back().style & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
}

}  // namespace
