/*
 * Checks a user object in its different roles: custom or external control, the painted object
 * itself, and a tab page. The fixture registers a plain window class to play the external
 * library's part and gives the painter a control list, to which the live objects are added. One
 * group of tests looks at the property list, namely which entries each role hides and how the tab
 * text entry and the object's text follow each other. The others change type, class or library
 * name and examine the window and definition that result, the brush lent to a button inside, and
 * the starting values of new objects.
 */
#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxvm/type_codes.h"
#include "surface/paint_surface.h"
#include "surface/objects/user_object.h"

#include <string>
#include <vector>

namespace {

using namespace qxtest;
using Atom = QXWS_PropertyAtom;

// A window class of an "external" library, registered by the test.
constexpr const char* kExternalClass = "qx_test_external";

// Leaves every message to the default handling, so a window of this class adds no behaviour of its
// own to the results.
LRESULT CALLBACK ExternalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class UserObjectTest : public ControlClassTest {
protected:
    // The fixture is built anew for each test, so the class may already be registered from an
    // earlier one. The result of RegisterClassA is not looked at, since a second registration
    // fails and leaves the first in use.
    UserObjectTest() {
        WNDCLASSA info{};
        info.lpfnWndProc = ExternalProc;
        info.lpszClassName = kExternalClass;
        RegisterClassA(&info);
        painter->ControlList = QXVM_ListCreate(painter->Heap, 0);
    }
    // This runs before the base fixture's destructor, and clearing the pointer keeps that from
    // meeting a list already destroyed.
    ~UserObjectTest() override {
        QXVM_ListDestroy(painter->ControlList);
        painter->ControlList = nullptr;
    }

    // Gives null when no live object could be made, so callers check the result before using it.
    CQXWS_UserObjectObject* LiveUserObject() {
        auto* object = static_cast<CQXWS_UserObjectObject*>(Live(QXVM_CLASS_USEROBJECT));
        if (object != nullptr) QXVM_ListAppend(painter->ControlList, object);
        return object;
    }
    // An external user object of the test's window class.
    CQXWS_UserObjectObject* LiveExternal() {
        // The object starts as an ordinary user object; the type is changed to external first, and
        // then the class name decides which window it gets. EXPECT is used because the ASSERT
        // macros return without a value and so cannot stand in a function that returns one.
        CQXWS_UserObjectObject* object = LiveUserObject();
        if (object == nullptr) return nullptr;
        EXPECT_EQ(object->SetEnumProperty(QXWS_Atom(Atom::ObjectType), QXVM_USEROBJECT_EXTERNAL_VISUAL), S_OK);
        EXPECT_EQ(SetText(object, Atom::ClassName, kExternalClass), S_OK);
        return object;
    }
    // The local holder keeps the string alive until the property call has returned.
    static HRESULT SetText(CQXWS_Object* object, Atom name, const char* text) {
        CQX_StringPtr value = QX_MakeString(text);
        return object->SetStringProperty(QXWS_Atom(name), value.Get());
    }
    // The buffer starts zeroed, so a failed call gives an empty string, and a name over 63
    // characters would be cut short.
    static std::string ClassOf(HWND window) {
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        return name;
    }
};

// The entries a property list shows before the user object describes itself.
constexpr const char* kListed[] = {"Text", "LibraryName", "ClassName", "Style", "TabTextColor", "TabBackColor",
                                   "PictureName", "PictureMaskColor", "HintletText", "X", "Y", "Width", "Height",
                                   "Border", "DragAuto", "UnitsPerLine", "BackColor"};

// Puts one object through five roles by rewriting its binding flags, frame flags and object type,
// and checks for each which entries of a prepared list are hidden. The window is not remade
// between roles; only the description of the properties is under test.
TEST_F(UserObjectTest, EachRoleShowsItsOwnProperties) {
    CQXWS_UserObjectObject* object = LiveUserObject();
    ASSERT_NE(object, nullptr);
    struct Case {
        const char* role;
        DWORD bindingFlags;  // besides the object's own
        DWORD frameFlags;
        LONG objectType;
        std::vector<std::string> hidden;
        std::vector<std::string> shown;
        bool tabText;
    };
    // Strips the role bits from the object's flags, so that each case adds its own to the same
    // base and no role leaks into the next.
    const DWORD own = object->BindingFlags & ~DWORD(QXWS_BIND_NESTED | QXWS_BIND_TAB_PAGE);
    // An external control shows LibraryName, ClassName and Style, which a custom one hides. The
    // last row has the external type too but hides them, so being a tab page outweighs being
    // external.
    const Case cases[] = {
        {"custom control", QXWS_BIND_NESTED, 0, 0,
         {"LibraryName", "ClassName", "Style", "TabTextColor", "HintletText", "Text", "TabPageMember"},
         {"X", "BackColor", "ScrollMember"}, false},
        {"external control", QXWS_BIND_NESTED, 0, 1, {"TabTextColor", "PictureName", "HintletText", "TabPageMember"},
         {"LibraryName", "ClassName", "Style", "Text", "X", "ScrollMember"}, false},
        {"painted custom", 0, QXWS_FRAME_CUSTOM_VISUAL, 0, {"LibraryName", "ClassName", "Style", "Text"},
         {"TabTextColor", "X", "Width", "TabPageMember", "ScrollMember"}, true},
        {"page inside its tab", QXWS_BIND_NESTED | QXWS_BIND_TAB_PAGE_NO_GROUP, 0, 0,
         {"LibraryName", "Text", "X", "Y", "Width", "Height", "Border", "DragAuto", "UnitsPerLine", "ScrollMember"},
         {"TabTextColor", "BackColor", "TabPageMember"}, true},
        {"external page of a user object", QXWS_BIND_NESTED | QXWS_BIND_TAB_PAGE_IN_GROUP, 0, 1,
         {"LibraryName", "ClassName", "Style", "Text", "X", "Height"}, {"TabBackColor", "BackColor"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        object->BindingFlags = own | c.bindingFlags;
        object->FrameFlags = c.frameFlags;
        object->UserRecord()->ObjectType = c.objectType;
        CQX_IfacePtr<CQXDEV_PropertyList> list;
        // Each case gets a fresh list, as entries hidden for one role would otherwise still be
        // hidden for the next.
        list.Attach(new CQXDEV_PropertyList());
        for (const char* name : kListed) {
            IQXWS_PropertyEntry* entry = nullptr;
            ASSERT_EQ(list->AddProperty(QX_MakeString(name).Get(), QX_MakeString("").Get(), &entry), S_OK);
            // Only the test's own reference is given up; the list keeps the entry and finds it by
            // name further down.
            entry->Release();
        }
        // Members of the two groups a role may hide whole.
        for (const char* group : {"TabPage", "Scroll"}) {
            IQXWS_PropertyEntry* entry = nullptr;
            // The second text, such as "Group=TabPage", places the entry in a group. TabPageMember
            // is then hidden or shown with its whole group, without the object knowing its name.
            ASSERT_EQ(list->AddProperty(QX_MakeString(std::string(group) + "Member").Get(),
                                        QX_MakeString(std::string("Group=") + group).Get(), &entry),
                      S_OK);
            entry->Release();
        }
        object->DescribeProperties(list.Get(), FALSE);
        for (const std::string& name : c.hidden) EXPECT_FALSE(list->IsVisible(*list->Find(name))) << name;
        for (const std::string& name : c.shown) EXPECT_TRUE(list->IsVisible(*list->Find(name))) << name;
        // TabText is not among the listed names, so finding it means DescribeProperties added it.
        // The object must hold the entry exactly when the list has one.
        EXPECT_EQ(list->Find("TabText") != nullptr, c.tabText);
        EXPECT_EQ(bool(object->TabTextEntry), c.tabText);
    }
    // The object still holds the entry of the last case, whose list is already gone, so it is let
    // go here.
    object->TabTextEntry.Reset();
}

// The link runs both ways: applying the edited entry writes the object's text, and setting the
// Text property afterwards updates the same entry without the list being described again.
TEST_F(UserObjectTest, EditingTabTextSetsTheTextAndTheEntryFollowsTheText) {
    CQXWS_UserObjectObject* object = LiveUserObject();
    ASSERT_NE(object, nullptr);
    // The tab page flag has to be set before DescribeProperties, since only then is there a
    // TabText entry to find.
    object->BindingFlags |= QXWS_BIND_TAB_PAGE_NO_GROUP;
    CQX_IfacePtr<CQXDEV_PropertyList> list;
    list.Attach(new CQXDEV_PropertyList());
    object->DescribeProperties(list.Get(), FALSE);
    CQXDEV_PropertyEntry* entry = list->Find("TabText");
    ASSERT_NE(entry, nullptr);
    entry->SetText(QX_MakeString("Orders").Get());
    object->ApplyProperty(list.Get(), entry, FALSE);
    ASSERT_NE(object->Definition->Text, nullptr);
    EXPECT_STREQ(object->Definition->Text, "Orders");
    ASSERT_EQ(SetText(object, Atom::Text, "Lines"), S_OK);
    EXPECT_EQ(entry->Value(), "Lines");
    object->TabTextEntry.Reset();
}

// Starts from a record whose two names are null and expects the switch to the external type to
// supply empty strings, so that code reading the names of an external object finds text rather
// than null.
TEST_F(UserObjectTest, ObjectTypeExternalSuppliesEmptyNames) {
    CQXWS_UserObjectObject* object = LiveUserObject();
    ASSERT_NE(object, nullptr);
    for (char** name : {&object->UserRecord()->ClassName, &object->UserRecord()->LibraryName}) {
        // The names belong to the object's heap and are freed there. They are set to null at once,
        // or the property call would meet pointers to freed memory.
        QXVM_HeapFree(object->Heap(), *name);
        *name = nullptr;
    }
    ASSERT_EQ(object->SetEnumProperty(QXWS_Atom(Atom::ObjectType), QXVM_USEROBJECT_EXTERNAL_VISUAL), S_OK);
    ASSERT_NE(object->UserRecord()->ClassName, nullptr);
    ASSERT_NE(object->UserRecord()->LibraryName, nullptr);
    EXPECT_STREQ(object->UserRecord()->ClassName, "");
    EXPECT_STREQ(object->UserRecord()->LibraryName, "");
    EXPECT_TRUE(object->IsExternal());
}

// Sets text, colour, drag flag and a style bit on an external object, then changes its library
// name and checks that parent, place and all four settings are still there afterwards.
TEST_F(UserObjectTest, ANewClassRebuildsTheWindowInPlaceWithWhatCarriesOver) {
    CQXWS_UserObjectObject* object = LiveExternal();
    ASSERT_NE(object, nullptr);
    HWND first = object->Definition->Window;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ClassOf(first), kExternalClass);
    HWND parent = GetParent(first);
    ASSERT_EQ(SetText(object, Atom::Text, "hello"), S_OK);
    ASSERT_EQ(object->SetLongProperty(QXWS_Atom(Atom::BackColor), 0x00FF00), S_OK);
    ASSERT_EQ(object->SetBooleanProperty(QXWS_Atom(Atom::DragAuto), TRUE), S_OK);
    ASSERT_EQ(object->SetLongProperty(QXWS_Atom(Atom::Style), 0x4), S_OK);
    // This is a shallow copy: its pointers may be stale once the object has changed, so only the
    // plain numbers are read from it later.
    const ControlDefinition before = *object->Definition;
    ASSERT_EQ(SetText(object, Atom::LibraryName, "ext.dll"), S_OK);

    // The definition is fetched again after the change, not kept from before it, as a rebuild may
    // put another in its place.
    const ControlDefinition& now = *object->Definition;
    ASSERT_NE(now.Window, nullptr);
    EXPECT_TRUE(IsWindow(now.Window));
    EXPECT_EQ(ClassOf(now.Window), kExternalClass);
    EXPECT_EQ(GetParent(now.Window), parent);
    EXPECT_EQ(std::vector<LONG>({now.X, now.Y, now.Width, now.Height}),
              std::vector<LONG>({before.X, before.Y, before.Width, before.Height}));
    ASSERT_NE(now.Text, nullptr);
    EXPECT_STREQ(now.Text, "hello");
    EXPECT_EQ(now.BackColor, 0x00FF00u);
    EXPECT_EQ(now.DragAuto, 1u);
    EXPECT_EQ(now.Style & 0x4, 0x4u);
    // The bit has to be in the new window as well as in the definition, as either could lose it
    // alone.
    EXPECT_EQ(DWORD(GetWindowLongA(now.Window, GWL_STYLE)) & 0x4, 0x4u);
    EXPECT_STREQ(object->UserRecord()->LibraryName, "ext.dll");
    EXPECT_STREQ(object->UserRecord()->ClassName, kExternalClass);
    // A style bit cleared in the property stays in the definition.
    ASSERT_EQ(object->SetLongProperty(QXWS_Atom(Atom::Style), 0), S_OK);
    EXPECT_EQ(object->Definition->Style & 0x4, 0x4u);
}

// A class nobody registered gets the run-time's placeholder window in place of the old one.
TEST_F(UserObjectTest, AnUnknownClassGetsThePlaceholderWindowWhileTheDefinitionTakesTheName) {
    CQXWS_UserObjectObject* object = LiveExternal();
    ASSERT_NE(object, nullptr);
    HWND first = object->Definition->Window;
    // The unknown name is still accepted with S_OK; the failure shows only in the class of the
    // window that results.
    ASSERT_EQ(SetText(object, Atom::ClassName, "qx_nobody_registered"), S_OK);
    HWND placeholder = object->Definition->Window;
    EXPECT_NE(placeholder, first);
    EXPECT_FALSE(IsWindow(first));
    char className[32] = "";
    GetClassNameA(placeholder, className, sizeof className);
    EXPECT_STREQ(className, "qxextern90");
    EXPECT_STREQ(object->UserRecord()->ClassName, "qx_nobody_registered");
    // The window is the object's: a message to it reaches the design-time procedure.
    EXPECT_EQ(SendMessageA(placeholder, WM_SETCURSOR, 0, 0), 0);
}

// Sends the user object the message by which a button asks its parent for a background, with the
// device context and the button's window as parameters. The answer must be the user object's own
// brush, and the button's colour and brush must come through unchanged.
TEST_F(UserObjectTest, AButtonInsideACustomUserObjectBorrowsItsBackground) {
    CQXWS_UserObjectObject* object = LiveUserObject();
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->SetLongProperty(QXWS_Atom(Atom::BackColor), 0x112233), S_OK);
    CQXWS_Object* button = Live(QXVM_CLASS_COMMANDBUTTON);
    ASSERT_NE(button, nullptr);
    QXVM_ListAppend(painter->ControlList, button);
    // A colour different from the user object's makes it visible if one were written over the
    // other.
    button->Definition->BackColor = 0x445566;
    HBRUSH ownBrush = button->Definition->RuntimeBrush;
    HDC dc = GetDC(button->Definition->Window);
    const LRESULT brush = SendMessageA(object->Definition->Window, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(button->Definition->Window));
    ReleaseDC(button->Definition->Window, dc);
    // Checked first, because two null brushes would also compare equal below.
    ASSERT_NE(object->Definition->RuntimeBrush, nullptr);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), object->Definition->RuntimeBrush);
    // The button keeps its own colours.
    EXPECT_EQ(button->Definition->BackColor, 0x445566u);
    EXPECT_EQ(button->Definition->RuntimeBrush, ownBrush);
}

}  // namespace

namespace {

// A new user object: an external one opened new takes the external kind and a small size; any
// other takes the container colours for its tab.
TEST_F(UserObjectTest, NewUserObjectsTakeTheValuesOfTheirKind) {
    painter->StyleBarColors[6] = 0x00AA00;  // the container pair: background, text
    painter->StyleBarColors[7] = 0x0000BB;
    // The painter's mode decides the kind of the new object, so it is set before Make and put back
    // to 0 for the second one.
    painter->SurfaceMode = QXWS_OPEN_NEW_EXTERNAL_VISUAL;
    auto* external = static_cast<CQXWS_UserObjectObject*>(Make(QXVM_CLASS_USEROBJECT, TRUE));
    ASSERT_NE(external, nullptr);
    EXPECT_TRUE(external->IsExternal());
    // The expected size is three caption button widths by two caption button heights, give or take
    // one unit.
    EXPECT_NEAR(external->Definition->Width, 3 * GetSystemMetrics(SM_CXSIZE), 1);
    EXPECT_NEAR(external->Definition->Height, 2 * GetSystemMetrics(SM_CYSIZE), 1);
    EXPECT_EQ(external->Definition->BackColor, 0x00AA00u);
    painter->SurfaceMode = 0;
    auto* page = static_cast<CQXWS_UserObjectObject*>(Make(QXVM_CLASS_USEROBJECT, TRUE));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsExternal());
    // The tab takes its background from slot 6 and its text colour from slot 7, so swapped slots
    // would show here.
    EXPECT_EQ(page->UserRecord()->TabBackColor, 0x00AA00u);
    EXPECT_EQ(page->UserRecord()->TabTextColor, 0x0000BBu);
    EXPECT_EQ(page->UserRecord()->PictureMaskColor, 0x20000000u);
    // The object's own background comes from slot 6 for both kinds, not just for the external one.
    EXPECT_EQ(page->Definition->BackColor, 0x00AA00u);
}

}  // namespace
