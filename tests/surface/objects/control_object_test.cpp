/*
 * Tests the control object's common behaviour: making, binding and destroying its window, font and
 * text properties, geometry with its move bracket and undo units, the design-time window
 * procedure, visibility, and renaming. MakeControl fills an object's definition from a short-lived
 * instance without a window; MakeLiveControl adds a window under a parent that is created on first
 * use. ControlNames extends the fixture with a window class holding two named buttons. The painter
 * is shared state: tests that set its painted object set it back to null before that object goes,
 * and the fixture's destructor takes down undo units, listener, control list and parent window in
 * that order.
 */
#include "tests/support/design_object_fixture.h"

#include "framework/painter/bus_messages.h"
#include "framework/module/multibyte_strings.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/display_units.h"
#include "platform/qxvm/instances.h"
#include "platform/qxvm/type_codes.h"
#include "surface/objects/control_object.h"
#include "surface/objects/picture_objects.h"
#include "surface/objects/object_subclass.h"
#include "tests/support/code_page_scope.h"
#include "tests/support/strict_responder.h"
#include "platform/qxdev/property_list.h"
#include "tests/support/bus_listener.h"
#include "tests/support/test_object.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace qxtest;

// A control object that counts the moves and sizes its window receives.
class CountingControl final : public CQXWS_ControlObject {
public:
    explicit CountingControl(IQXWS_ServiceContainer* container) : CQXWS_ControlObject(container) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Windows sends this message once per completed SetWindowPos, so a move and a size done
        // together count as one. It also arrives for show and stacking changes, which is why a
        // test zeroes the counter just before the part it measures.
        if (message == WM_WINDOWPOSCHANGED) ++placements;
        return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
    }
    int placements = 0;
};

// A control object that notes its label each time a window is bound to it.
class AttachRecording final : public CQXWS_ControlObject {
public:
    explicit AttachRecording(IQXWS_ServiceContainer* container) : CQXWS_ControlObject(container) {}
    LRESULT OnAttach() override {
        // The label is noted before the base handler runs, so the order in the vector is the order
        // of binding. Without a vector nothing is noted.
        if (attached != nullptr) attached->push_back(label);
        return CQXWS_ControlObject::OnAttach();
    }
    // Borrowed from the test, which must keep the vector alive for as long as a window can still
    // be bound.
    std::vector<std::string>* attached = nullptr;
    std::string label;
};

class ControlObjects : public ObjectTest {
protected:
    ~ControlObjects() override {
        // Recorded units hold their objects: they go while the painter and the windows still live.
        Painter()->undoManager->Clear();
        // The bus was given the address of a member, and members are destroyed after this body, so
        // the listener must be taken off here.
        if (listening_) Painter()->bus->Unadvise(&listener);
        if (Painter()->ControlList != nullptr) QXVM_ListDestroy(Painter()->ControlList);
        // The painter outlives this body and must not keep a pointer to the destroyed list.
        Painter()->ControlList = nullptr;
        // Destroying the parent destroys the child windows still in it, so it goes last.
        if (parent_ != nullptr) DestroyWindow(parent_);
    }

    // A control object of the class (the system class of the type when none), its definition
    // read from a new instance; the class owns its text and has Enabled.
    template <typename Class = CQXWS_ControlObject>
    CQXWS_Object* MakeControl(WORD type, TypeId classId = QXVM_NONE_ID, WORD group = QXVM_NO_GROUP) {
        CQXWS_Object* made = nullptr;
        EXPECT_EQ(QXWS_MakeObject<Class>(Container(), &made), S_OK);
        // Flags and type code are set before the definition is read, so that InitFromInstance
        // already finds them.
        made->AttributeFlags |= QXWS_ATTR_OWN_TEXT | QXWS_ATTR_ENABLED_SUPPORTED;
        made->TypeCode = type;
        // A system class is addressed by the system group and the type code, so a test without a
        // class of its own needs only the type.
        if (QXVM_IsNoneClass(classId)) classId = QXVM_MakeTypeId(Table()->SystemGroup, type);
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), classId);
        EXPECT_NE(instance, nullptr);
        EXPECT_EQ(made->InitFromInstance(instance, FALSE, QXVM_NONE_ID, group, QXVM_NONE_ID), S_OK);
        // The instance serves only as the source of the definition and is gone when the object is
        // returned.
        QXVM_DestroyInstance(Table(), instance);
        return made;
    }
    // The same with its live window under a visible parent.
    template <typename Class = CQXWS_ControlObject>
    CQXWS_Object* MakeLiveControl(WORD type) {
        CQXWS_Object* control = MakeControl<Class>(type);
        // The bit must be in the definition before the window is created, as the window takes its
        // style from there.
        control->Definition->Style |= WS_VISIBLE;
        EXPECT_EQ(control->CreateControlWindow(Parent()), S_OK);
        return control;
    }
    HWND Parent() {
        // The parent is visible because IsWindowVisible answers false for a child whose parent is
        // hidden, however its own style stands.
        if (parent_ == nullptr)
            parent_ = CreateWindowExA(0, "Static", "", WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        return parent_;
    }
    void Listen() {
        // If this fails the function returns before the flag is set, and the destructor does not
        // take off a listener that was never added.
        ASSERT_EQ(Painter()->bus->Advise(&listener), S_OK);
        listening_ = true;
    }
    static RECT PlaceInParent(HWND window) {
        RECT place{};
        GetWindowRect(window, &place);
        // A null source window means screen coordinates, and the count of 2 converts both corners
        // of the rectangle. The result can be compared with the definition's X, which is relative
        // to the parent.
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
        return place;
    }
    // Definitions hold pixels while the integer properties take units. The tests pass code 1 here,
    // the horizontal direction; the conversion rounds, so a value may come back a pixel off.
    static SHORT Units(LONG pixels, int code) { return static_cast<SHORT>(QXVM_PixelsToUnits(pixels, code)); }
    static CQX_IfacePtr<IQXVM_String> String(const char* text) {
        IQXVM_String* made = nullptr;
        QXVM_NewString(text, &made);
        CQX_IfacePtr<IQXVM_String> held;
        held.Attach(made);
        // Called as String(text).Get(), the temporary lives until the end of the whole statement.
        // That is long enough for a setter call, but the bare pointer must not be stored.
        return held;
    }

    BusListener listener;

private:
    HWND parent_ = nullptr;
    bool listening_ = false;
};

// ---- Control: the live window ----

TEST_F(ControlObjects, TheWindowIsMadeOnceBoundAndTakenDown) {
    ObjectRef button(MakeLiveControl(QXVM_CLASS_COMMANDBUTTON));
    HWND window = button->Definition->Window;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CQX_Wnd::FromWindow(window), button.object);
    EXPECT_EQ(button->window, window);

    // A second request must fail and leave the first window bound, since overwriting the handle
    // would leave a window that nothing destroys.
    EXPECT_EQ(button->CreateControlWindow(Parent()), E_FAIL);
    EXPECT_EQ(button->Definition->Window, window);
    EXPECT_TRUE(IsWindow(window));

    EXPECT_EQ(button->DestroyControlWindow(), S_OK);
    EXPECT_FALSE(IsWindow(window));
    // The handle is kept twice, in the definition and in the window wrapper, and both must be
    // cleared or one would name a dead window.
    EXPECT_EQ(button->Definition->Window, nullptr);
    EXPECT_EQ(button->window, nullptr);
    EXPECT_EQ(button->DestroyControlWindow(), E_FAIL);
}

TEST_F(ControlObjects, ARecordThatKeepsItsOwnProcedureIsNotBoundAndStillShows) {
    ObjectRef button(MakeControl(QXVM_CLASS_COMMANDBUTTON));
    // Must be set before the window is created, because creation is also where the binding
    // happens.
    button->Definition->NoDesignSubclass = 1;
    button->Definition->Style |= WS_VISIBLE;
    ASSERT_EQ(button->CreateControlWindow(Parent()), S_OK);
    HWND window = button->Definition->Window;
    // The definition still owns a working window; only the wrapper knows nothing of it.
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(CQX_Wnd::FromWindow(window), nullptr);
    EXPECT_EQ(button->window, nullptr);
}

TEST_F(ControlObjects, TrackAndProgressBarsGetDoubleClicksAndButtonsKeepTheirBorders) {
    struct Case {
        WORD type;
        bool doubleClicks;  // the class must have CS_DBLCLKS afterwards
        bool borderBits;    // the box border's WS_BORDER reaches the style
    };
    // False in the second column means that the class style is not checked, not that CS_DBLCLKS
    // must be absent.
    const Case kCases[] = {
        {QXVM_CLASS_HTRACKBAR, true, true},
        {QXVM_CLASS_VTRACKBAR, true, true},
        {QXVM_CLASS_HPROGRESSBAR, true, true},
        {QXVM_CLASS_VPROGRESSBAR, true, true},
        {QXVM_CLASS_SINGLELINEEDIT, false, true},
        {QXVM_CLASS_COMMANDBUTTON, false, false},
        {QXVM_CLASS_GROUPBOX, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        ObjectRef control(MakeControl(c.type));
        control->Definition->BorderStyle = 2;
        // With the bit cleared first, a WS_BORDER found afterwards can only come from the border
        // style during creation.
        control->Definition->Style &= ~WS_BORDER;
        ASSERT_EQ(control->CreateControlWindow(Parent()), S_OK);
        HWND window = control->Definition->Window;
        if (c.doubleClicks) {
            // This style belongs to the window class and not to one window, so a change to it also
            // reaches other windows of the class.
            EXPECT_NE(GetClassLongA(window, GCL_STYLE) & CS_DBLCLKS, 0u);
        }
        EXPECT_EQ((control->Definition->Style & WS_BORDER) != 0, c.borderBits);
    }
}

// A user object's nested controls are bound before the user object; a control whose record
// keeps its own window procedure is skipped.
TEST_F(ControlObjects, AUserObjectsNestedControlsAreBoundFirstUnlessTheyKeepTheirProcedure) {
    Painter()->ControlList = QXVM_ListCreate(Painter()->Heap, 0);
    std::vector<std::string> attached;
    struct Part {
        const char* label;
        WORD type;
        bool keepsProcedure;
    };
    // The panel is first here because its window has to exist before it can be the parent of the
    // others.
    const Part kParts[] = {
        {"uo_panel", QXVM_CLASS_USEROBJECT, false},
        {"cb_first", QXVM_CLASS_COMMANDBUTTON, false},
        {"cb_own", QXVM_CLASS_COMMANDBUTTON, true},
        {"sle_last", QXVM_CLASS_SINGLELINEEDIT, false},
    };
    ObjectRef parts[std::size(kParts)];
    for (size_t i = 0; i < std::size(kParts); ++i) {
        const Part& part = kParts[i];
        parts[i].object = MakeControl<AttachRecording>(part.type);
        auto* object = static_cast<AttachRecording*>(parts[i].object);
        object->label = part.label;
        object->attached = &attached;
        object->Definition->NoDesignSubclass = 1;  // made unbound, then bound below
        object->Definition->Style |= WS_VISIBLE;
        // On the first pass this is the object being set up itself, which then gets the test's
        // parent window and no parent object.
        CQXWS_Object* panel = parts[0].object;
        if (object != panel) object->ParentObject = panel;
        ASSERT_EQ(object->CreateControlWindow(object == panel ? Parent() : panel->Definition->Window), S_OK);
        // The real setting returns once the window exists: cb_own keeps 1 and the other three go
        // to 0, which lets the call below bind them.
        object->Definition->NoDesignSubclass = part.keepsProcedure ? 1 : 0;
    }
    // Children stand before their parent in the control list.
    for (size_t i = 1; i < std::size(parts); ++i) QXVM_ListAppend(Painter()->ControlList, parts[i].object);
    QXVM_ListAppend(Painter()->ControlList, parts[0].object);
    // Nothing is bound yet, so each label found later comes from the one call below.
    ASSERT_TRUE(attached.empty());

    QXWS_ObjectSubClass(Painter(), parts[0].object);
    // The nested controls appear in list order, cb_own is missing, and the panel comes last
    // although its window was created first.
    EXPECT_EQ(attached, (std::vector<std::string>{"cb_first", "sle_last", "uo_panel"}));
    for (size_t i = 0; i < std::size(parts); ++i) {
        HWND window = parts[i]->Definition->Window;
        // For cb_own the lookup gives null, so the comparison is false, which is what its row
        // expects.
        EXPECT_EQ(CQX_Wnd::FromWindow(window) == parts[i].object, !kParts[i].keepsProcedure) << kParts[i].label;
    }
}

// ---- Control: shared properties ----

TEST_F(ControlObjects, FontPropertiesWriteTheirBitsAndAskForAFontRefresh) {
    struct Case {
        QXWS_PropertyAtom property;
        BYTE before;
        SHORT value;
        BYTE after;
    };
    // The family goes into the high four bits and the pitch into the low three. Family 2 over 0xFF
    // gives 0x07 | 0x20 = 0x27; pitch 1 over 0xFF gives 0xF8 | 0x01 = 0xF9. The last row changes
    // no bit and must still ask for the refresh.
    const Case kCases[] = {
        {QXWS_PropertyAtom::FontFamily, 0xFF, 2, 0x27},  // pitch bits 0-2 kept, bit 3 cleared
        {QXWS_PropertyAtom::FontFamily, 0x02, 5, 0x52},
        {QXWS_PropertyAtom::FontPitch, 0xFF, 1, 0xF9},   // bits 3-7 kept
        {QXWS_PropertyAtom::FontPitch, 0x32, 2, 0x32},
    };
    ObjectRef button(MakeLiveControl(QXVM_CLASS_COMMANDBUTTON));
    for (const Case& c : kCases) {
        button->Definition->Font.Edit([&](LOGFONTA& f) { f.lfPitchAndFamily = c.before; });
        // Zeroed for each row, so the refresh bit seen below was set by this setter.
        Painter()->StyleBarRefresh = 0;
        EXPECT_EQ(button->SetEnumProperty(QXWS_Atom(c.property), c.value), S_OK);
        EXPECT_EQ(button->Definition->Font->lfPitchAndFamily, c.after) << int(c.before) << " " << c.value;
        EXPECT_EQ(Painter()->StyleBarRefresh, 0x4u);
    }
}

TEST_F(ControlObjects, AFaceNameIsCutAt31BytesWithoutSplittingACharacter) {
    // In code page 932 the byte 0x82 starts a two-byte character, which is what makes the last
    // case a question of where to cut.
    CodePageScope doubleByte(932);
    const std::string thirty(30, 'a');
    struct Case {
        std::string face;
        std::string kept;
    };
    // LOGFONT has room for 32 bytes, the last of them for the terminator. In the third row the
    // two-byte character fills bytes 31 and 32, so a plain cut at 31 would leave half of it; the
    // name ends after the thirty letters. The literal is split before the c because the
    // hexadecimal escape would otherwise take it in as another digit.
    const Case kCases[] = {
        {"Arial", "Arial"},
        {std::string(40, 'b'), std::string(31, 'b')},
        {thirty + "\x82\xA0" "c", thirty},  // the double-byte character would end past byte 31
    };
    ObjectRef button(MakeControl(QXVM_CLASS_COMMANDBUTTON));
    for (const Case& c : kCases) {
        EXPECT_EQ(button->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::FaceName), String(c.face.c_str()).Get()),
                  S_OK);
        EXPECT_EQ(std::string(button->Definition->Font->lfFaceName), c.kept);
    }
}

TEST_F(ControlObjects, UnderlineIsRememberedForTheNextControlOfItsKind) {
    struct Case {
        WORD type;
        BOOL value;
        UINT underline;           // FontUnderline afterwards
        UINT hyperlinkUnderline;  // HyperlinkFontUnderline afterwards
    };
    // The rows build on each other. Static text sets only the common value, the hyperlink then
    // clears only its own, and the button clears the common one again.
    const Case kCases[] = {
        {QXVM_CLASS_STATICTEXT, TRUE, 1, 1},
        {QXVM_CLASS_STATICHYPERLINK, FALSE, 1, 0},
        {QXVM_CLASS_COMMANDBUTTON, FALSE, 0, 0},
    };
    // The two values start opposite to what the first change to each of them writes, so neither
    // change can go unnoticed.
    Painter()->FontUnderline = 0;
    Painter()->HyperlinkFontUnderline = 1;
    for (const Case& c : kCases) {
        ObjectRef control(MakeControl(c.type));
        EXPECT_EQ(control->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::UnderLine), c.value), S_OK);
        EXPECT_EQ(control->Definition->Font->lfUnderline, c.value);
        EXPECT_EQ(Painter()->FontUnderline, c.underline) << c.type;
        EXPECT_EQ(Painter()->HyperlinkFontUnderline, c.hyperlinkUnderline) << c.type;
    }
}

TEST_F(ControlObjects, BringToTopOffClearsTheRequestAndOnSetsItAgain) {
    ObjectRef button(MakeControl(QXVM_CLASS_COMMANDBUTTON));
    // The third pass shows that switching off leaves nothing behind that would block a later
    // request.
    for (BOOL value : {TRUE, FALSE, TRUE}) {
        EXPECT_EQ(button->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::BringToTop), value), S_OK);
        EXPECT_EQ((button->BindingFlags & QXWS_BIND_BRING_TO_TOP) != 0, value != FALSE);
        EXPECT_EQ(button->Definition->BringToTop, static_cast<DWORD>(value));
    }
}

// A longer text widens a button to the text's extent and two average character widths; a
// shorter one never shrinks it.
TEST_F(ControlObjects, ALongerTextWidensAButtonAndAShorterOneLeavesIt) {
    ObjectRef button(MakeLiveControl(QXVM_CLASS_COMMANDBUTTON));
    HWND window = button->Definition->Window;
    // Starts from a button about 20 pixels wide, so that the long caption has to widen it.
    ASSERT_EQ(button->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), Units(20, 1)), S_OK);
    const LONG narrow = button->Definition->Width;

    const char* longText = "A rather long caption for a button";
    ASSERT_EQ(button->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Text), String(longText).Get()), S_OK);
    HDC dc = GetDC(window);
    // Measures with the font the window really draws with, since the extent in the device
    // context's default font would differ.
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc, longText, static_cast<int>(std::strlen(longText)), &extent);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // The window's font is taken out of the context before the context is released; the font
    // itself belongs to the control and is not deleted.
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    const LONG needed = extent.cx + 2 * metrics.tmAveCharWidth;
    // Without this the width checks could pass on a caption that had fitted from the start.
    ASSERT_GT(needed, narrow);

    const LONG widened = button->Definition->Width;
    EXPECT_GE(widened, needed - 1);  // through property units and back
    EXPECT_LE(widened, needed + 2);
    EXPECT_EQ(PlaceInParent(window).right - PlaceInParent(window).left, widened);
    char shown[64] = {};
    GetWindowTextA(window, shown, sizeof shown);
    EXPECT_STREQ(shown, longText);
    EXPECT_STREQ(button->Definition->Text, longText);

    ASSERT_EQ(button->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Text), String("OK").Get()), S_OK);
    // The short text fits with room to spare, and the width must still be the widened one.
    EXPECT_EQ(button->Definition->Width, widened);
    EXPECT_STREQ(button->Definition->Text, "OK");
}

// ---- Visual: initial values and geometry ----

TEST_F(ControlObjects, ANewControlStartsWithTheDefaultSizeAndTextNoneButDropDownsEmpty) {
    struct Case {
        WORD type;
        const char* text;
    };
    const Case kCases[] = {
        {QXVM_CLASS_COMMANDBUTTON, "none"},
        {QXVM_CLASS_DROPDOWNLISTBOX, ""},
        {QXVM_CLASS_DROPDOWNPICTURELISTBOX, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        ObjectRef control(MakeControl(c.type));
        ASSERT_EQ(control->PushInitialValues(), S_OK);
        // The default size follows the system's caption button metrics, five wide and six high.
        // With buttons 36 pixels wide it is 180, give or take a pixel for the conversion to units
        // and back.
        EXPECT_NEAR(control->Definition->Width, 5 * GetSystemMetrics(SM_CXSIZE), 1);
        EXPECT_NEAR(control->Definition->Height, 6 * GetSystemMetrics(SM_CYSIZE), 1);
        ASSERT_NE(control->Definition->Text, nullptr);
        EXPECT_STREQ(control->Definition->Text, c.text);
    }
}


TEST_F(ControlObjects, GeometryMovesTheWindowUnlessABracketIsOpen) {
    ObjectRef made(MakeLiveControl<CountingControl>(QXVM_CLASS_COMMANDBUTTON));
    auto* button = static_cast<CountingControl*>(made.object);
    HWND window = button->Definition->Window;

    // With no bracket open the setter moves the window at once.
    ASSERT_EQ(button->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::XPosition), Units(40, 1)), S_OK);
    EXPECT_EQ(PlaceInParent(window).left, button->Definition->X);
    EXPECT_NEAR(button->Definition->X, 40, 1);

    button->BeginMoveSize();
    // Zeroed after the bracket is opened, so that whatever opening it sends to the window does not
    // count.
    button->placements = 0;
    const RECT before = PlaceInParent(window);
    button->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::XPosition), Units(80, 1));
    button->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), Units(150, 1));
    // Inside the bracket the setters still write the definition; only the window waits.
    EXPECT_NEAR(button->Definition->X, 80, 1);
    EXPECT_NEAR(button->Definition->Width, 150, 1);
    EXPECT_EQ(PlaceInParent(window).left, before.left);
    EXPECT_EQ(PlaceInParent(window).right, before.right);
    EXPECT_EQ(button->placements, 0);

    button->EndMoveSize();
    // Closing the bracket applies X and width in one placement, not one for each setter.
    EXPECT_EQ(button->placements, 1);
    const RECT after = PlaceInParent(window);
    EXPECT_EQ(after.left, button->Definition->X);
    EXPECT_EQ(after.right - after.left, button->Definition->Width);
    EXPECT_FALSE(button->MoveSizeOpen);
}

// The painted object's window is only sized: its place on the surface is not its X and Y.
TEST_F(ControlObjects, ThePaintedObjectIsSizedButNotMoved) {
    ObjectRef main(MakeLiveControl(QXVM_CLASS_COMMANDBUTTON));
    HWND window = main->Definition->Window;
    Painter()->PaintedObject = main.object;
    const RECT before = PlaceInParent(window);
    // Asks for a place 60 pixels further right, so that a move would show against the rectangle
    // taken before.
    main->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::XPosition), Units(before.left + 60, 1));
    main->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), Units(222, 1));
    const RECT after = PlaceInParent(window);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right - after.left, main->Definition->Width);
    // The frame width is a second record of the painted object's size and has to follow the
    // definition.
    EXPECT_EQ(main->Main().FrameWidth, main->Definition->Width);
    // Set back while the object still exists, as the painter outlives it.
    Painter()->PaintedObject = nullptr;
}

// Begin and End each record a unit; undoing them moves the control back through the same two
// calls, which record nothing while the manager undoes (else the redo stack would be lost).
TEST_F(ControlObjects, TheBracketRecordsABeginAndAnEndUnitAndUndoingThemRecordsNone) {
    ObjectRef button(MakeLiveControl(QXVM_CLASS_COMMANDBUTTON));
    IQXWS_UndoManager* manager = Painter()->undoManager.Get();
    // Making the control may have left units behind, and the counts below need an empty stack.
    ASSERT_EQ(manager->Clear(), S_OK);
    button->BeginMoveSize();
    button->EndMoveSize();
    BOOL possible = FALSE;
    // Units come off in reverse order, so the first Undo takes back the end of the bracket and the
    // second its beginning.
    for (int step = 0; step < 2; ++step) {
        ASSERT_EQ(manager->CanUndo(&possible), S_OK);
        EXPECT_TRUE(possible) << step;
        EXPECT_EQ(manager->Undo(), S_OK) << step;
    }
    manager->CanUndo(&possible);
    // If undoing had recorded units of its own, there would still be something to undo here.
    EXPECT_FALSE(possible);
    // Two successful Redo calls show that undoing left the redo stack whole.
    for (int step = 0; step < 2; ++step) EXPECT_EQ(manager->Redo(), S_OK) << step;
    manager->CanRedo(&possible);
    EXPECT_FALSE(possible);
    EXPECT_FALSE(static_cast<CQXWS_VisualObject*>(button.object)->MoveSizeOpen);

    // A suspended manager gets no units.
    manager->Clear();
    manager->SetSuspended(TRUE);
    button->BeginMoveSize();
    button->EndMoveSize();
    // Suspension ends before the question is asked, so the answer tells what is on the stack and
    // not what a suspended manager would say.
    manager->SetSuspended(FALSE);
    manager->CanUndo(&possible);
    EXPECT_FALSE(possible);
}

// The design-time window procedure keeps the control from acting on the mouse and the cursor;
// a group box's background is erased from its own record.
TEST_F(ControlObjects, TheWindowProcedureAnswersForTheSurface) {
    struct Case {
        WORD type;
        UINT message;
        LRESULT result;
    };
    // Zero for the mouse messages means that they were handled without reaching the button's own
    // procedure; 1 for the erase message tells Windows that the background is done.
    const Case kCases[] = {
        {QXVM_CLASS_COMMANDBUTTON, WM_SETCURSOR, 0},
        {QXVM_CLASS_COMMANDBUTTON, WM_LBUTTONDOWN, 0},
        {QXVM_CLASS_COMMANDBUTTON, WM_LBUTTONDBLCLK, 0},
        {QXVM_CLASS_GROUPBOX, WM_ERASEBKGND, 1},
    };
    // Set before the first row, because the WM_SETCURSOR answer puts up this cursor.
    Painter()->CrossCursor = LoadCursorA(nullptr, IDC_CROSS);
    for (const Case& c : kCases) {
        ObjectRef control(MakeLiveControl(c.type));
        HWND window = control->Definition->Window;
        HDC dc = GetDC(window);
        // WM_ERASEBKGND carries the device context to paint on in wParam; the other messages get
        // zero.
        const WPARAM wParam = c.message == WM_ERASEBKGND ? reinterpret_cast<WPARAM>(dc) : 0;
        EXPECT_EQ(SendMessageA(window, c.message, wParam, 0), c.result) << c.message;
        EXPECT_EQ(GetCapture(), nullptr) << c.message;  // a button pressed for real would capture
        ReleaseDC(window, dc);
    }
    // The cursor was set by the first row, so this also shows that the rows after it left it
    // alone.
    EXPECT_EQ(GetCursor(), Painter()->CrossCursor);
}

// Four horizontal dialog units are one average character (plus one pixel) of the definition's
// font at the screen's resolution, eight vertical ones its height; a taller font makes a
// control bigger.
TEST_F(ControlObjects, DialogUnitsFollowTheDefinitionsFont) {
    ObjectRef button(MakeControl(QXVM_CLASS_COMMANDBUTTON));
    LONG previousWidth = 0, previousHeight = 0;
    for (LONG points : {8, 16}) {
        SCOPED_TRACE(points);
        // The definition keeps its font height in points, as a negative number.
        button->Definition->Font.Edit([&](LOGFONTA& f) { f.lfHeight = -points; });
        HDC dc = GetDC(nullptr);
        LOGFONTA scaled = button->Definition->Font;
        // Converts points to pixels for the screen: at 96 dots per inch, 8 points become 11 pixels
        // and 16 become 21. The negative sign asks for the character height without the internal
        // leading.
        scaled.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
        HFONT font = CreateFontIndirectA(&scaled);
        HGDIOBJ previous = SelectObject(dc, font);
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        // A font that is still selected into a context cannot be deleted, so the old one goes back
        // in first.
        SelectObject(dc, previous);
        DeleteObject(font);
        ReleaseDC(nullptr, dc);

        LONG width = 0, height = 0;
        // Four by eight units are exactly one character cell, so the expected size comes straight
        // from the metrics with no division to round.
        static_cast<CQXWS_VisualObject*>(button.object)->DefaultSizeFromDialogUnits(4, 8, &width, &height);
        EXPECT_EQ(width, QXVM_PixelsToUnits(metrics.tmAveCharWidth + 1, 1));
        EXPECT_EQ(height, QXVM_PixelsToUnits(metrics.tmHeight, 2));
        // Both start at zero, so the first pass only asks for a positive size and the second for a
        // larger one.
        EXPECT_GT(width, previousWidth);
        EXPECT_GT(height, previousHeight);
        previousWidth = width;
        previousHeight = height;
    }
}

TEST_F(ControlObjects, APictureWithoutALoadedPictureRealizesNoPalette) {
    ObjectRef picture(MakeLiveControl<CQXWS_PictureObject>(QXVM_CLASS_PICTURE));
    HWND window = picture->Definition->Window;
    auto* control = static_cast<CQXWS_ControlObject*>(picture.object);
    // Called directly with a definition that has no picture and then with no definition at all,
    // and last through the window procedure. Zero tells Windows that no palette was realized.
    EXPECT_EQ(control->RealizePicturePalette(window, WM_QUERYNEWPALETTE, 0, picture->Definition), 0);
    EXPECT_EQ(control->RealizePicturePalette(window, WM_QUERYNEWPALETTE, 0, nullptr), 0);
    EXPECT_EQ(SendMessageA(window, WM_QUERYNEWPALETTE, 0, 0), 0);
}

// ---- Visual: Visible and Enabled ----

TEST_F(ControlObjects, VisibleBroadcastsEvenWhenUnchangedAndTheMainObjectKeepsItsWindow) {
    struct Case {
        bool mainObject;
        BOOL value;
        bool windowShown;
    };
    const Case kCases[] = {
        {false, TRUE, true},    // already visible: nothing changes, the bus still hears it
        {false, FALSE, false},  // a control's window is hidden
        {true, FALSE, true},    // the painted object's window stays
    };
    Listen();
    for (const Case& c : kCases) {
        ObjectRef control(MakeLiveControl(QXVM_CLASS_COMMANDBUTTON));
        // The style bit set for the live window does not stand in for this attribute, so the
        // starting state is completed by hand.
        control->AttributeFlags |= QXWS_ATTR_VISIBLE;
        Painter()->PaintedObject = c.mainObject ? control.object : nullptr;
        // Cleared after the control is made, so that the list holds just what the setter sends.
        listener.messages.clear();
        EXPECT_EQ(control->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Visible), c.value), S_OK);
        // The attribute follows the value in each row, also for the painted object, whose window
        // stays on show while the attribute is off.
        EXPECT_EQ((control->AttributeFlags & QXWS_ATTR_VISIBLE) != 0, c.value != FALSE);
        EXPECT_EQ(IsWindowVisible(control->Definition->Window) != FALSE, c.windowShown);
        // Both notices are expected once each and in this order.
        EXPECT_EQ(listener.messages, (std::vector<UINT>{QXWSN_CONTROLSCHANGED, QXWSN_SELECTIONCHANGED}));
        Painter()->PaintedObject = nullptr;
    }
}

TEST_F(ControlObjects, EnabledFollowsTheWindowAndTheStyle) {
    ObjectRef button(MakeLiveControl(QXVM_CLASS_COMMANDBUTTON));
    HWND window = button->Definition->Window;
    ASSERT_TRUE(IsWindowEnabled(window));
    // The button starts enabled, so switching off first makes both passes a real change.
    for (BOOL value : {FALSE, TRUE}) {
        EXPECT_EQ(button->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Enabled), value), S_OK);
        EXPECT_EQ(IsWindowEnabled(window), value);
        EXPECT_EQ((button->Definition->Style & WS_DISABLED) == 0, value != FALSE);
    }
}

// ---- Names ----

class ControlNames : public ControlObjects {
protected:
    // The window class and its two buttons are built in the class table, so a rename has a real
    // class to change and a second name to collide with. The control list created here is
    // destroyed by the base fixture.
    ControlNames() : window_(Table(), "w.qxl", "w_main", QXVM_CLASS_WINDOW) {
        buttonClass_ = window_.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        otherClass_ = window_.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
        Painter()->ControlList = QXVM_ListCreate(Painter()->Heap, 0);
    }
    // The control object of the class (cb_1 when none), listed among the painter's controls.
    CQXWS_Object* MakeButton(TypeId classId = QXVM_NONE_ID) {
        CQXWS_Object* button = MakeControl(QXVM_CLASS_COMMANDBUTTON,
                                           QXVM_IsNoneClass(classId) ? buttonClass_ : classId, window_.Group());
        // A control takes part as one of the painter's controls only once it is in this list.
        QXVM_ListAppend(Painter()->ControlList, button);
        return button;
    }
    CQX_IfacePtr<CQXDEV_PropertyList> Describe(CQXWS_Object* object, BOOL several = FALSE) {
        // A new list for each call, so that text typed in an earlier case does not carry over.
        CQX_IfacePtr<CQXDEV_PropertyList> list;
        list.Attach(new CQXDEV_PropertyList());
        object->DescribeProperties(list.Get(), several);
        return list;
    }
    // Types the name into the object's Name entry and applies it.
    void TypeName(CQXWS_Object* object, CQXDEV_PropertyList* list, const char* name, BOOL several = FALSE) {
        CQXDEV_PropertyEntry* entry = list->Find("Name");
        ASSERT_NE(entry, nullptr);
        // Setting the text changes only the entry. ApplyProperty is what makes the object take the
        // name or put the old one back.
        entry->SetText(String(name).Get());
        object->ApplyProperty(list, entry, several);
    }
    // Reads the name from the class table and not from the object, so a rename that reached only
    // one of them shows.
    std::string ClassName() { return QXVM_GetClassName(Table(), buttonClass_); }

    StrictResponder responder_;
    qxvm::ClassBuilder window_;
    TypeId buttonClass_ = QXVM_NONE_ID;
    TypeId otherClass_ = QXVM_NONE_ID;
};

TEST_F(ControlNames, AnAcceptedNameRenamesTheClassTheObjectAndTheEntry) {
    ObjectRef button(MakeButton());
    ASSERT_STREQ(button->Name(), "cb_1");
    auto list = Describe(button.object);
    ASSERT_NE(list->Find("Name"), nullptr);
    EXPECT_EQ(list->Find("Name")->Value(), "cb_1");
    EXPECT_TRUE(list->Find("Name")->IsEnabled());
    Listen();
    // Zeroed after the entry has been described, so that the count below belongs to the rename.
    Painter()->Modified = 0;

    TypeName(button.object, list.Get(), "cb_ok");
    EXPECT_STREQ(button->Name(), "cb_ok");
    EXPECT_EQ(ClassName(), "cb_ok");
    EXPECT_EQ(list->Find("Name")->Value(), "cb_ok");
    EXPECT_EQ(Painter()->Modified, 1u);
    EXPECT_EQ(listener.messages, std::vector<UINT>{QXWSN_CONTROLSCHANGED});
    EXPECT_EQ(Painter()->CurrentControl, nullptr);

    // One rename unit: its Undo brings the old name back, its Redo the new one.
    IQXWS_UndoManager* manager = Painter()->undoManager.Get();
    ASSERT_EQ(manager->Undo(), S_OK);
    EXPECT_STREQ(button->Name(), "cb_1");
    EXPECT_EQ(ClassName(), "cb_1");
    // Starts as TRUE, so a call that failed to write its answer would not pass as an empty stack.
    BOOL more = TRUE;
    manager->CanUndo(&more);
    EXPECT_FALSE(more);
    ASSERT_EQ(manager->Redo(), S_OK);
    EXPECT_STREQ(button->Name(), "cb_ok");
}

TEST_F(ControlNames, ACaseChangeARefusedNameOrSeveralSelectedChangeNothing) {
    struct Case {
        const char* typed;
        BOOL several;
        bool refused;
        const char* entryAfter;
    };
    // In the first two rows the entry keeps what was typed although object and class stay cb_1;
    // only a refusal writes the old name back into it.
    const Case kCases[] = {
        {"CB_1", FALSE, false, "CB_1"},  // letter case only
        {"cb_9", TRUE, false, "cb_9"},   // the entry belongs to several selected objects
        {"cb_2", FALSE, true, "cb_1"},   // another control's name: refused, the old name back
        {"9x", FALSE, true, "cb_1"},
    };
    ObjectRef button(MakeButton());
    ObjectRef other(MakeButton(otherClass_));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typed);
        auto list = Describe(button.object);
        // The answer has to be queued before the name is applied, because a refusal opens its
        // message box inside that call.
        if (c.refused) responder_.AnswerMessageBox(IDOK);
        const size_t shownBefore = qxwin::ShownModals().size();
        TypeName(button.object, list.Get(), c.typed, c.several);
        // Compares the count of boxes shown, so the silent rows must stay silent and a refusal
        // must speak just once.
        EXPECT_EQ(qxwin::ShownModals().size(), shownBefore + (c.refused ? 1 : 0));
        EXPECT_STREQ(button->Name(), "cb_1");
        EXPECT_EQ(ClassName(), "cb_1");
        EXPECT_EQ(list->Find("Name")->Value(), c.entryAfter);
        BOOL recorded = TRUE;
        Painter()->undoManager->CanUndo(&recorded);
        EXPECT_FALSE(recorded);
    }
}

TEST_F(ControlNames, TheEntryIsForOneNestedObjectAndReadOnlyWhenInherited) {
    CQXWS_Object main(Container());
    main.AncestorName = "w_base";
    // With another object as the painted one, the button counts as nested, which is what gives it
    // a Name entry.
    Painter()->PaintedObject = &main;
    ObjectRef button(MakeButton());

    EXPECT_EQ(Describe(button.object, TRUE)->Find("Name"), nullptr);
    EXPECT_EQ(button->BindingFlags & QXWS_BIND_NESTED, QXWS_BIND_NESTED);

    button->BindingFlags |= QXWS_BIND_INHERITED;
    auto list = Describe(button.object);
    ASSERT_NE(list->Find("Name"), nullptr);
    // An inherited control shows the painted object's ancestor in front of its own name, joined by
    // two colons, and cannot be renamed here.
    EXPECT_EQ(list->Find("Name")->Value(), "w_base::cb_1");
    EXPECT_FALSE(list->Find("Name")->IsEnabled());
    // The painted object is a local variable here, so the painter must let go of it before the
    // function ends.
    Painter()->PaintedObject = nullptr;
}

// The painted object of a kind whose place its container fixes shows X and Y read-only.
TEST_F(ControlNames, XAndYAreReadOnlyForAPaintedObjectPlacedByItsContainer) {
    struct Case {
        DWORD frameFlags;
        bool editable;
    };
    const Case kCases[] = {
        {QXWS_FRAME_WINDOW, true},
        {QXWS_FRAME_CUSTOM_VISUAL, false},
        {QXWS_FRAME_STANDARD_VISUAL, false},
        {QXWS_FRAME_TAB, false},
        {QXWS_FRAME_EXTERNAL_VISUAL, false},
    };
    ObjectRef object(MakeControl(QXVM_CLASS_USEROBJECT));
    for (const Case& c : kCases) {
        object->FrameFlags = c.frameFlags;
        CQX_IfacePtr<CQXDEV_PropertyList> list;
        list.Attach(new CQXDEV_PropertyList());
        // The entries are put into the list by hand, so that X and Y exist when the object
        // describes itself and can be made read-only.
        for (const char* name : {"X", "Y", "Width"}) {
            IQXWS_PropertyEntry* entry = nullptr;
            ASSERT_EQ(list->AddProperty(String(name).Get(), String("Group=General").Get(), &entry), S_OK);
            // AddProperty hands out a reference of its own; the list still finds the entry after
            // this one is released.
            entry->Release();
        }
        object->DescribeProperties(list.Get(), FALSE);
        EXPECT_EQ(list->Find("X")->IsEnabled(), c.editable) << c.frameFlags;
        EXPECT_EQ(list->Find("Y")->IsEnabled(), c.editable) << c.frameFlags;
        // Width serves as the counter-check: the size stays editable even where the place is
        // fixed.
        EXPECT_TRUE(list->Find("Width")->IsEnabled());
        EXPECT_EQ(list->Find("Name"), nullptr);  // the painted object is not nested
    }
}

}  // namespace
