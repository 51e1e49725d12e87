/*
 * Drives a window object through property changes and checks that its attribute flags, texts,
 * frame styles and property-list entries stay in step. Open builds the object from an instance of
 * the fixture's class, makes it the painted object and has it describe itself into a new list; the
 * other helpers read that object and that list, so a test calls Open first. Changing the window
 * type also makes or removes the MDI client class mdi_1 in the window's group. The remaining tests
 * cover undo of the MDI colour, binding to an existing surface window and the client size.
 */
#include "surface/objects/window_object.h"

#include "framework/types/name_atoms.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/instances.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/headless.h"
#include "surface/paint_surface.h"
#include "tests/support/design_object_fixture.h"

#include <initializer_list>
#include <string>

namespace {

using namespace qxtest;
using Atom = QXWS_PropertyAtom;

// The names whose entries the window object keeps, as the painter's property list holds them.
constexpr const char* kListedProperties[] = {"MenuName", "Border", "TitleBar", "ControlMenu", "Resizable", "Title",
                                             "MinBox", "MaxBox", "ContextHelp", "PaletteWindow", "HScrollBar",
                                             "VScrollBar", "UnitsPerLine", "UnitsPerColumn", "LinesPerPage",
                                             "ColumnsPerPage"};

// Adopt takes over the reference that QXVM_NewString hands out, so a string made inside a call is
// released at the end of that statement.
CQX_IfacePtr<IQXVM_String> Str(const char* text) {
    IQXVM_String* made = nullptr;
    QXVM_NewString(text, &made);
    return CQX_IfacePtr<IQXVM_String>::Adopt(made);
}

// A painted window of a class of its own, described into a property list.
class WindowObjectTest : public ObjectTest {
protected:
    WindowObjectTest() : builder_(Table(), "win.qxl", "w_main", QXVM_CLASS_WINDOW) {}
    // The painter's plain pointer is cleared first, so that it does not outlast the window; the
    // window goes before the list whose entries it refers to.
    ~WindowObjectTest() override {
        Painter()->PaintedObject = nullptr;
        window_.Reset();
        list_.Reset();
    }

    // May be called again within a test: the previous window is released and a new list replaces
    // the old one. The returned pointer is borrowed from window_.
    CQXWS_WindowObject* Open(bool asNew) {
        auto* window = new CQXWS_WindowObject(Container());
        window_.Reset();
        // Stored directly, so window_ takes over the reference the object was created with and
        // adds none.
        window_.object = window;
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), builder_.Main());
        EXPECT_NE(instance, nullptr);
        EXPECT_EQ(window->InitFromInstance(instance, asNew ? TRUE : FALSE, QXVM_NONE_ID, builder_.Group(), builder_.Main()),
                  S_OK);
        QXVM_DestroyInstance(Table(), instance);
        // The instance was destroyed just above, and the record must not go on pointing to it.
        window->Definition->Instance = nullptr;
        Painter()->PaintedObject = window;
        list_.Attach(new CQXDEV_PropertyList());
        // The entries must exist before DescribeProperties, which looks for them in the list.
        // MDIClientColor is not among them because the window adds that entry itself. Each local
        // reference is released, as the list keeps its own.
        for (const char* name : kListedProperties) {
            IQXWS_PropertyEntry* entry = nullptr;
            list_->AddProperty(Str(name).Get(), Str("Group=General").Get(), &entry);
            entry->Release();
        }
        EXPECT_EQ(window->DescribeProperties(list_.Get(), FALSE), S_OK);
        return window;
    }
    CQXWS_WindowObject* Window() { return static_cast<CQXWS_WindowObject*>(window_.object); }

    // Gives a property's value as text, with distinct answers for a property that does not exist
    // and for one without a value. The characters are copied before the string that owns them is
    // released.
    std::string Value(const char* name) {
        IQXWS_Property* property = nullptr;
        if (FAILED(Window()->PropertyCollection()->FindMember(Str(name).Get(), IID_IQXWS_Property,
                                                            reinterpret_cast<void**>(&property))))
            return "<none>";
        IQXVM_String* value = nullptr;
        std::string text = "<no value>";
        if (SUCCEEDED(property->GetValue(&value)) && value != nullptr) {
            const char* chars = nullptr;
            value->GetText(&chars);
            text = chars != nullptr ? chars : "";
            value->Release();
        }
        property->Release();
        return text;
    }
    // Also false when the list has no such entry, so a false answer alone does not prove that the
    // entry is there and disabled.
    bool Editable(const char* name) {
        CQXDEV_PropertyEntry* entry = list_->Find(name);
        return entry != nullptr && entry->IsEnabled();
    }
    bool Attribute(DWORD bit) { return (Window()->AttributeFlags & bit) != 0; }
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void SetType(SHORT type) { ASSERT_EQ(Window()->SetEnumProperty(QXWS_Atom(Atom::WindowType), type), S_OK); }
    // Looks the class up anew on each call and gives a none id while the group has no mdi_1.
    TypeId MdiClass() { return QXVM_FindClassInGroup(Table(), builder_.Group(), "mdi_1"); }

    qxvm::ClassBuilder builder_;
    ObjectRef window_;
    CQX_IfacePtr<CQXDEV_PropertyList> list_;
};

TEST_F(WindowObjectTest, NewWindowTakesTheDefaultFrame) {
    Open(true);
    // The product comes before the division: a screen 1024 wide gives 1024 * 13 / 24 = 554, while
    // dividing first would give 546. The last argument selects the direction, 1 for the width and
    // 2 for the height.
    EXPECT_EQ(Value("Width"), std::to_string(QXVM_PixelsToUnits(GetSystemMetrics(SM_CXSCREEN) * 13 / 24, 1)));
    EXPECT_EQ(Value("Height"), std::to_string(QXVM_PixelsToUnits(GetSystemMetrics(SM_CYSCREEN) * 11 / 24, 2)));
    EXPECT_EQ(Value("Title"), "Untitled");
    EXPECT_EQ(Value("Icon"), "AppIcon!");
    EXPECT_STREQ(Window()->Texts().Title, "Untitled");
    for (DWORD bit : std::initializer_list<DWORD>{QXWS_ATTR_TITLE_BAR, QXWS_ATTR_CONTROL_MENU, QXWS_ATTR_MIN_BOX, QXWS_ATTR_MAX_BOX,
                      QXWS_ATTR_RESIZABLE, QXWS_ATTR_BORDER})
        EXPECT_TRUE(Attribute(bit)) << std::hex << bit;
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so the whole mask is compared; a
    // test for nonzero would accept a mere border.
    EXPECT_EQ(Window()->Main().FrameStyle & (WS_CAPTION | WS_THICKFRAME), DWORD(WS_CAPTION | WS_THICKFRAME));
    EXPECT_EQ(Window()->Main().FrameStyle & (WS_CHILD | WS_POPUP), 0u);
    EXPECT_NE(Window()->FrameFlags & QXWS_WINDOW_MAIN, 0u);
}

// The frame is disabled only for a window whose Enabled property is false.
TEST_F(WindowObjectTest, TheFrameIsDisabledOnlyWhenTheWindowIs) {
    for (const char* enabled : {"true", "false"}) {
        // Set on the class before Open, because the window takes the value from an instance of it.
        // The second pass changes the same class and opens it again.
        builder_.Set(builder_.Main(), "Enabled", enabled);
        Open(false);
        EXPECT_EQ((Window()->Main().FrameStyle & WS_DISABLED) != 0, std::string(enabled) == "false") << enabled;
        EXPECT_EQ(Attribute(QXWS_ATTR_ENABLED), std::string(enabled) == "true") << enabled;
    }
}

TEST_F(WindowObjectTest, ChildTypeBringsItsDefaultsAndEditableEntries) {
    Open(true);
    // Gives the window a menu, so that the change to a child window has something to clear.
    ASSERT_EQ(Window()->SetStringProperty(QXWS_Atom(Atom::MenuName), Str("m_main").Get()), S_OK);
    EXPECT_EQ(Window()->Main().HasMenu, 1u);
    SetType(QXWS_WINDOWTYPE_CHILD);

    for (DWORD bit : std::initializer_list<DWORD>{QXWS_ATTR_TITLE_BAR, QXWS_ATTR_CONTROL_MENU, QXWS_ATTR_MIN_BOX, QXWS_ATTR_MAX_BOX, QXWS_ATTR_RESIZABLE})
        EXPECT_FALSE(Attribute(bit)) << std::hex << bit;
    EXPECT_TRUE(Attribute(QXWS_ATTR_BORDER));
    EXPECT_STREQ(Window()->Texts().MenuNameText, "");
    EXPECT_EQ(Window()->Main().HasMenu, 0u);
    // Being off does not make an entry read-only: the child type turns title bar and resizable
    // off, yet both can be turned on again. The menu and palette entries can't be edited.
    const std::pair<const char*, bool> editable[] = {
        {"MenuName", false}, {"PaletteWindow", false}, {"Border", true}, {"TitleBar", true}, {"Resizable", true}};
    for (auto [name, expected] : editable) EXPECT_EQ(Editable(name), expected) << name;
    EXPECT_NE(Window()->Main().FrameStyle & WS_CHILD, 0u);
    EXPECT_NE(Window()->FrameFlags & QXWS_WINDOW_CHILD, 0u);
    EXPECT_EQ(Window()->FrameFlags & QXWS_WINDOW_MAIN, 0u);
}

TEST_F(WindowObjectTest, TitleBarOffEmptiesTitleAndClearsItsBoxes) {
    Open(true);
    // Switched on first, so that its removal together with the title bar can be seen.
    ASSERT_EQ(Window()->SetBooleanProperty(QXWS_Atom(Atom::ContextHelp), TRUE), S_OK);
    EXPECT_NE(Window()->Main().FrameExStyle & WS_EX_CONTEXTHELP, 0u);
    ASSERT_EQ(Window()->SetBooleanProperty(QXWS_Atom(Atom::TitleBar), FALSE), S_OK);
    EXPECT_STREQ(Window()->Texts().Title, "");
    for (DWORD bit : std::initializer_list<DWORD>{QXWS_ATTR_TITLE_BAR, QXWS_ATTR_MIN_BOX, QXWS_ATTR_MAX_BOX, QXWS_ATTR_CONTROL_MENU})
        EXPECT_FALSE(Attribute(bit)) << std::hex << bit;
    EXPECT_EQ(Window()->Main().FrameExStyle & WS_EX_CONTEXTHELP, 0u);
    for (const char* name : {"Title", "ControlMenu", "MinBox", "MaxBox", "ContextHelp"}) EXPECT_FALSE(Editable(name)) << name;
    // Only the full caption must be gone; its WS_BORDER bit may remain for a window that still has
    // a border.
    EXPECT_NE(Window()->Main().FrameStyle & WS_CAPTION, DWORD(WS_CAPTION));
}

// Walks one window from MDI to MDI with help and back to a main window. The client class appears
// at the first step, keeps its id at the second and is gone at the third.
TEST_F(WindowObjectTest, MdiClientClassLivesWhileTheWindowIsAnMdiFrame) {
    Open(true);
    struct Step {
        SHORT type;
        bool classExists;
    };
    const Step steps[] = {{QXWS_WINDOWTYPE_MDI, true}, {QXWS_WINDOWTYPE_MDI_HELP, true}, {QXWS_WINDOWTYPE_MAIN, false}};
    TypeId made = QXVM_NONE_ID;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.type);
        SetType(step.type);
        TypeId client = MdiClass();
        EXPECT_EQ(!QXVM_IsNoneClass(client), step.classExists);
        if (step.classExists) {
            EXPECT_EQ(QXVM_GetClassTypeCode(Table(), client), QXVM_CLASS_MDICLIENT);
            if (!QXVM_IsNoneClass(made)) {
                EXPECT_EQ(client, made);  // made once, then left alone
            }
            made = client;
            EXPECT_TRUE(Window()->MdiClientColorEntry && list_->Find("MDIClientColor")->IsEnabled());
        }
    }
    // The entry stays in the list after the class is removed and only becomes read-only.
    EXPECT_FALSE(list_->Find("MDIClientColor")->IsEnabled());
}

// The counterpart of the test above: here mdi_1 comes from the ancestor w_frame, so leaving the
// MDI type must not take it out of the group.
TEST_F(WindowObjectTest, InheritedMdiClientClassIsNeverRemoved) {
    qxvm::ClassBuilder frame(Table(), "win.qxl", "w_frame", QXVM_CLASS_WINDOW);
    TypeId ancestorClient = frame.AddControl("mdi_1", QXVM_CLASS_MDICLIENT);
    frame.Set(frame.Main(), "WindowType", "mdi");
    // Replaces the fixture's class before Open, which creates its instance from builder_. The
    // ancestor's client is then added as an inherited control, so the new group has an mdi_1 of
    // its own to look up.
    builder_ = qxvm::ClassBuilder::Inheriting(Table(), "win.qxl", "w_sheet", frame.Main());
    builder_.AddInheritedControl("mdi_1", ancestorClient, builder_.Main());
    Open(false);
    ASSERT_FALSE(QXVM_IsNoneClass(MdiClass()));
    SetType(QXWS_WINDOWTYPE_MAIN);
    EXPECT_FALSE(QXVM_IsNoneClass(MdiClass()));
}

TEST_F(WindowObjectTest, MdiClientColorChangeIsOnePropertyChangeStep) {
    Open(true);
    SetType(QXWS_WINDOWTYPE_MDI);
    // Written straight into the window's data, which records no undo step; describing the window
    // again brings the entry to the same value.
    Window()->Main().MdiClientColor = 0x10000000;
    ASSERT_EQ(Window()->DescribeProperties(list_.Get(), FALSE), S_OK);
    ASSERT_TRUE(Window()->MdiClientColorEntry);
    IQXWS_UndoManager* undo = Painter()->undoManager.Get();
    ASSERT_NE(undo, nullptr);
    // Drops the steps left by the set-up, so that the colour change is the only one to undo.
    undo->Clear();

    // Changes the entry alone; the window takes the value over in ApplyProperty.
    Window()->MdiClientColorEntry->SetLong(255);
    ASSERT_EQ(Window()->ApplyProperty(list_.Get(), Window()->MdiClientColorEntry.Get(), FALSE), S_OK);
    EXPECT_EQ(Window()->Main().MdiClientColor, 255u);
    IQXVM_String* description = nullptr;
    ASSERT_EQ(undo->GetUndoDescription(&description), S_OK);
    const char* text = nullptr;
    description->GetText(&text);
    EXPECT_STREQ(text, "Property Change");
    description->Release();

    // Member pointers let undo and redo share the checks: the colour goes from 255 back to
    // 0x10000000 and then to 255 again, in the window's data and in the entry alike.
    const std::pair<HRESULT (IQXWS_UndoManager::*)(), DWORD> steps[] = {{&IQXWS_UndoManager::Undo, 0x10000000},
                                                                        {&IQXWS_UndoManager::Redo, 255}};
    for (auto [step, colour] : steps) {
        ASSERT_EQ((undo->*step)(), S_OK);
        EXPECT_EQ(Window()->Main().MdiClientColor, colour);
        LONG shown = 0;
        Window()->MdiClientColorEntry->GetLong(&shown);
        EXPECT_EQ(static_cast<DWORD>(shown), colour);
    }
    // Starts as TRUE, so a call that writes nothing makes the test fail.
    BOOL canRedo = TRUE;
    undo->CanRedo(&canRedo);
    EXPECT_FALSE(canRedo);
}

TEST_F(WindowObjectTest, MdiClientColorIsReadOnlyUnlessMdiAndAbsentInForms) {
    Open(false);
    ASSERT_TRUE(Window()->MdiClientColorEntry);
    EXPECT_FALSE(list_->Find("MDIClientColor")->IsEnabled());
    // Changed after Open, so the next DescribeProperties has to go by the painter's current kind.
    // The list is emptied first, as an entry from the first description would otherwise still be
    // found, and the window must drop its own reference too.
    Painter()->PainterKind = QXWS_PAINTER_FORM;
    list_->RemoveAllEntries();
    Window()->DescribeProperties(list_.Get(), FALSE);
    EXPECT_FALSE(Window()->MdiClientColorEntry);
    EXPECT_EQ(list_->Find("MDIClientColor"), nullptr);
}

// The setters answer S_OK although they leave the record alone, so a caller can't learn from the
// result that nothing changed. One position goes through SetIntegerProperty, the other through
// SetProperty.
TEST_F(WindowObjectTest, XAndYChangeNothing) {
    Open(false);
    Window()->Definition->X = 0;
    Window()->Definition->Y = 0;
    for (Atom name : {Atom::Y}) EXPECT_EQ(Window()->SetIntegerProperty(QXWS_Atom(name), 40), S_OK);
    IQXWS_Property* x = nullptr;
    ASSERT_EQ(Window()->PropertyCollection()->FindMember(Str("X").Get(), IID_IQXWS_Property, reinterpret_cast<void**>(&x)),
              S_OK);
    EXPECT_EQ(Window()->SetProperty(x, Str("X").Get()), S_OK);
    x->Release();
    EXPECT_EQ(Window()->Definition->X, 0);
    EXPECT_EQ(Window()->Definition->Y, 0);
}

// The window object uses the given surface as its own window and creates no child in it.
// DestroyControlWindow only lets go of the handle, so the surface lives on and the test destroys
// it itself.
TEST_F(WindowObjectTest, BindsToTheSurfaceWithoutMakingAWindow) {
    Open(false);
    WNDCLASSA info{};
    info.lpfnWndProc = DefWindowProcA;
    info.lpszClassName = "WindowObjectSurface";
    RegisterClassA(&info);
    HWND surface = CreateWindowExA(0, "WindowObjectSurface", "", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr,
                                   nullptr, nullptr);
    // A nonzero start makes the reset to 0 during binding visible.
    Window()->Definition->X = 12;
    ASSERT_EQ(Window()->CreateControlWindow(surface), S_OK);
    EXPECT_EQ(Window()->Definition->Window, surface);
    EXPECT_EQ(Window()->Definition->X, 0);
    EXPECT_EQ(GetWindow(surface, GW_CHILD), nullptr);
    ASSERT_EQ(Window()->DestroyControlWindow(), S_OK);
    EXPECT_EQ(Window()->Definition->Window, nullptr);
    EXPECT_TRUE(IsWindow(surface));
    DestroyWindow(surface);
}

TEST_F(WindowObjectTest, ClientSizeSubtractsEveryFramePart) {
    Open(false);
    qxwin::SetSystemMetric(SM_CYSIZE, 20);  // the caption height the non-client metrics give
    Window()->Definition->Height = 400;
    Window()->Definition->Width = 600;
    struct Case {
        const char* label;
        DWORD style;
        DWORD exStyle;
        DWORD hasMenu;
        LONG height;
        LONG width;
    };
    const int frameY = GetSystemMetrics(SM_CYFRAME), frameX = GetSystemMetrics(SM_CXFRAME);
    const int border = GetSystemMetrics(SM_CYBORDER);
    // A negative amount that is added to the height. With a border of 1 and a caption metric of 23
    // it is 1 - 23 + 4 = -18, so the caption takes 18 from the client area.
    const int caption = border - GetSystemMetrics(SM_CYCAPTION) + (20 - 16);
    // Menu, caption and horizontal scroll bar reduce only the height, the vertical scroll bar only
    // the width, and the client edge takes 4 from both. With a border of 1, the border-only case
    // leaves 398 by 598.
    const Case cases[] = {
        {"bare", 0, 0, 0, 400, 600},
        {"all five parts", WS_THICKFRAME | WS_CAPTION | WS_HSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE, 1,
         400 - 2 * frameY + caption - GetSystemMetrics(SM_CYHSCROLL) - GetSystemMetrics(SM_CYMENU) - 4,
         600 - 2 * frameX - GetSystemMetrics(SM_CXVSCROLL) - 4},
        {"border only", WS_BORDER, 0, 0, 400 - 2 * border, 600 - 2 * GetSystemMetrics(SM_CXBORDER)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The frame data is written directly, so no property setter can adjust one part to fit
        // another.
        Window()->Main().FrameStyle = c.style;
        Window()->Main().FrameExStyle = c.exStyle;
        Window()->Main().HasMenu = c.hasMenu;
        LONG height = 0, width = 0;
        QXWS_GetMainObjectSize(Window(), &height, &width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(width, c.width);
    }
    // The changed metric is not tied to the fixture, so it is put back for later tests. The checks
    // in the loop are all EXPECT, so a failed one does not skip this line.
    qxwin::ResetSystemSettings();
}

}  // namespace
