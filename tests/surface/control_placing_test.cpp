/*
 * Checks how controls come to be placed on a painted surface. Most tests lay out the window with
 * Build, choose a tool and click through the simulated mouse, then look at the control, the
 * selection, the mouse mode and the undo step that result. Others call the functions beneath the
 * click directly: adding a control with kept property values, making a default name, or checking a
 * user object before it is placed. Dragging the window's bottom edge and the colour request of a
 * button are covered on the same fixture. Existing buttons are added before Build, since the
 * surface and its windows are used after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/module/com_helpers.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "platform/qxvm/ole_objects.h"
#include "platform/qxvm/control_drawing.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/group_locks.h"
#include "platform/win32/graphics_testing.h"
#include "platform/win32/headless.h"
#include "surface/control_adding.h"
#include "surface/control_placing.h"
#include "surface/objects/nonvisual_container.h"
#include "surface/surface_mouse.h"
#include "tests/support/painted_surface_fixture.h"
#include "tests/support/test_object.h"

namespace {

using qxtest::PaintedSurfaceTest;
using qxwin::MouseButton;

constexpr UINT kButtonTool = QXWS_CMD_TOOL_COMMANDBUTTON;

// The bus messages the views heard.
class BusMessages final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    // Other messages are dropped, so that a test can compare the order of these two without regard
    // to what else passes on the bus.
    HRESULT OnNotify(UINT message, WPARAM, LPARAM) override {
        if (message == QXWSN_CONTROLSCHANGED || message == QXWSN_SELECTIONCHANGED) heard.push_back(message);
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    std::vector<UINT> heard;
};

class ControlPlacingTest : public PaintedSurfaceTest {
protected:
    // Sets both halves of the state a click reads: the mode says that a press places something,
    // the tool says what. A placing without Shift resets both, so a test chooses again before its
    // next click.
    void ChooseTool(UINT tool) {
        painter->CurrentTool = tool;
        painter->MouseMode = QXWS_MOUSE_PLACING;
    }
    // The clock is moved past the double-click time so that a following click, even at the same
    // point, counts as a new single click. The shape test clicks four times at one point.
    void ClickAt(int x, int y) {
        qxwin::Click(MouseButton::Left, OnSurface(x, y));
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
    }
    std::vector<std::string> Selected() {
        std::vector<std::string> names;
        for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next)
            names.push_back(static_cast<CQXWS_Object*>(node->item)->Name());
        return names;
    }
    // Property value texts as the control clipboard keeps them, by name.
    CQX_IfacePtr<IQXVM_NameIndex> KeptValues(std::initializer_list<std::pair<const char*, std::string>> kept) {
        // The texts are numbers as properties store them, so sizes are given in units and not in
        // pixels; callers convert with QXVM_PixelsToUnits.
        void* made = nullptr;
        EXPECT_EQ(QXVM_NewObject(QXVM_OBJECT_NAME_INDEX, QXVM_NAME_INDEX_EXACT, &made), S_OK);
        auto values = QX_Adopt(static_cast<IQXVM_NameIndex*>(made));
        for (const auto& [name, text] : kept) {
            EXPECT_EQ(values->Add(QX_MakeString(name).Get(), QX_MakeString(text.c_str()).Get()), S_OK);
        }
        return values;
    }
    // Only asks for the name and adds no control, so asking twice without a change in between
    // gives the same answer.
    std::string NameFor(WORD typeCode, BOOL tabPage = FALSE) {
        char name[QXWS_CONTROL_NAME_LENGTH + 1] = {};
        QXWS_MakeDefaultControlName(painter, {.tabPage = tabPage != FALSE}, name, nullptr, typeCode);
        return name;
    }
};

TEST_F(ControlPlacingTest, AClickWithTheButtonToolPlacesOneSelectedButtonInOneUndoStep) {
    Build();
    BusMessages messages;
    // Listening starts after Build, which keeps the messages of laying out the window out of the
    // list.
    painter->bus->Advise(&messages);
    ChooseTool(kButtonTool);
    ClickAt(13, 21);
    // The sink is a local of this test, so it leaves the bus as soon as the click is over, and the
    // undo and redo below are not heard.
    painter->bus->Unadvise(&messages);
    // The size is unsigned: with fewer than two messages the index below would wrap round, so the
    // test stops here.
    ASSERT_GE(messages.heard.size(), 2u);
    // The change of the list is told before the change of the selection, so a view hears of the
    // new control before it hears that the selection moved to it.
    EXPECT_EQ(messages.heard[messages.heard.size() - 2], QXWSN_CONTROLSCHANGED);
    EXPECT_EQ(messages.heard.back(), QXWSN_SELECTIONCHANGED);
    CQXWS_Object* button = Control("cb_1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(X("cb_1"), 13);
    EXPECT_EQ(Y("cb_1"), 21);
    EXPECT_NE(button->Definition->Window, nullptr);
    EXPECT_EQ(GetParent(button->Definition->Window), surface);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"cb_1"}));
    EXPECT_EQ(button->Definition->TabOrder, 10);
    EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_IDLE);
    EXPECT_EQ(painter->CurrentTool, QXWS_CMD_TOOL_SELECTION);
    EXPECT_EQ(painter->Modified, 1u);
    EXPECT_EQ(UndoDescription(), "Control Add");

    EXPECT_EQ(painter->undoManager->Undo(), S_OK);
    EXPECT_EQ(Control("cb_1"), nullptr);
    // Nothing is left to undo after one step, so adding and selecting the button did not leave
    // separate steps behind.
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(painter->undoManager->Redo(), S_OK);
    // Looked up by name again; the pointer taken before the undo is not used for the control that
    // redo brings back.
    ASSERT_NE(Control("cb_1"), nullptr);
    EXPECT_EQ(X("cb_1"), 13);
}

TEST_F(ControlPlacingTest, AShapeToolPlacesAWindowlessShapeAndALineKeepsItsExtent) {
    Build();
    // The size a shape gets from a plain click is twice a title bar button in each direction.
    const LONG across = 2 * GetSystemMetrics(SM_CXSIZE), down = 2 * GetSystemMetrics(SM_CYSIZE);
    const struct {
        UINT tool;
        const char* name;
        RECT place;  // a line's begin and end point
    } kCases[] = {
        {QXWS_CMD_TOOL_LINE, "ln_1", {13, 21, 13 + across, 21 + down}},
        {QXWS_CMD_TOOL_OVAL, "ov_1", {13, 21, across, down}},
        {QXWS_CMD_TOOL_RECTANGLE, "r_1", {13, 21, across, down}},
        {QXWS_CMD_TOOL_ROUNDRECTANGLE, "rr_1", {13, 21, across, down}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each shape goes to the same point, on top of those before it, so the click must place a
        // new one even where a shape already lies.
        ChooseTool(c.tool);
        ClickAt(13, 21);
        CQXWS_Object* shape = Control(c.name);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->Definition->Window, nullptr);
        EXPECT_NE(shape->AttributeFlags & QXWS_ATTR_EMBEDDED, 0u);
        EXPECT_EQ(static_cast<LineDefinitionExtension*>(shape->Definition->Extension1)->LineThickness, 1);
        // The rectangle only carries four numbers to compare. For a line, Width and Height of the
        // record hold the end point, hence 13 + across in its case; for the other shapes they hold
        // a size, hence plain across.
        const RECT placed{X(c.name), Y(c.name), Width(c.name), shape->Definition->Height};
        EXPECT_TRUE(EqualRect(&placed, &c.place)) << placed.left << "," << placed.top << " " << placed.right << ","
                                                  << placed.bottom;
    }
}

TEST_F(ControlPlacingTest, TheSurfacePaintsAPlacedRectangleFromItsRecord) {
    Build();
    ChooseTool(QXWS_CMD_TOOL_RECTANGLE);
    ClickAt(13, 21);
    CQXWS_Object* rectangle = Control("r_1");
    ASSERT_NE(rectangle, nullptr);
    ASSERT_EQ(rectangle->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::LineColor), LONG(RGB(255, 0, 0))), S_OK);
    ASSERT_EQ(rectangle->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::FillColor), LONG(RGB(0, 0, 255))), S_OK);
    // Carries out the pending painting before the picture is taken.
    UpdateWindow(surface);
    const qxwin::Image picture = qxwin::RenderWindow(surface);
    EXPECT_EQ(picture.At(13, 21 + 5), RGB(255, 0, 0));      // the left edge
    EXPECT_EQ(picture.At(13 + 5, 21 + 5), RGB(0, 0, 255));  // inside
}

TEST_F(ControlPlacingTest, OnTheGridAPlacedControlStartsAtTheGridPointBeforeTheClick) {
    Build();
    painter->GridOn = 1;
    ChooseTool(kButtonTool);
    ClickAt(13, 21);
    ASSERT_NE(Control("cb_1"), nullptr);
    // The point is rounded down to a multiple of 8, not to the nearest one: 13 gives 8 where the
    // nearest would be 16, and 21 gives 16 where it would be 24.
    EXPECT_EQ(X("cb_1"), 8);
    EXPECT_EQ(Y("cb_1"), 16);
}

TEST_F(ControlPlacingTest, ShiftKeepsTheToolForTheNextClick) {
    Build();
    ChooseTool(kButtonTool);
    // Held over both clicks, since without it the first placing would return to the selection tool
    // and the second click would place nothing.
    qxwin::KeyDown(VK_SHIFT);
    ClickAt(20, 20);
    ClickAt(120, 20);
    qxwin::KeyUp(VK_SHIFT);
    EXPECT_NE(Control("cb_1"), nullptr);
    EXPECT_NE(Control("cb_2"), nullptr);
    // Letting Shift go does not end the placing by itself; the mode stays until the right press
    // below.
    EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_PLACING);
    EXPECT_EQ(painter->CurrentTool, kButtonTool);
    // A right press gives the pointer back and places nothing.
    qxwin::Click(MouseButton::Right, OnSurface(220, 20));
    EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_IDLE);
    EXPECT_EQ(Control("cb_3"), nullptr);
}

TEST_F(ControlPlacingTest, DefaultNamesTakeThePrefixAndTheFirstFreeNumber) {
    AddButton("cb_1", {10, 10, 60, 30});
    AddButton("CB_2", {70, 10, 120, 30});
    Build();
    // Longer than a name may be: the prefix is cut to 39 characters, so that with the digit 1 the
    // name has 40.
    const std::string longPrefix(60, 'p');
    const struct {
        const char* setting;
        WORD typeCode;
        BOOL tabPage;
        std::string expected;
    } kCases[] = {
        {nullptr, QXVM_CLASS_COMMANDBUTTON, FALSE, "cb_3"},
        {nullptr, QXVM_CLASS_STATICTEXT, FALSE, "st_1"},
        {nullptr, QXVM_CLASS_USEROBJECT, TRUE, "tabpage_1"},
        {"btn_", QXVM_CLASS_COMMANDBUTTON, FALSE, "btn_1"},
        {longPrefix.c_str(), QXVM_CLASS_COMMANDBUTTON, FALSE, std::string(39, 'p') + "1"},
    };
    for (const auto& c : kCases) {
        // Written on every pass, so that the prefix of one case does not carry over into the next.
        // Numbers are counted for each prefix apart: btn_ starts at 1 although cb_1 and CB_2 are
        // taken.
        QXSYS_SetProfileString(Context(), "Window", "commandbutton", c.setting != nullptr ? c.setting : "");
        EXPECT_EQ(NameFor(c.typeCode, c.tabPage), c.expected);
    }
}

// A refusal must show its message and leave neither a group nor an instance held. One case places
// the user object in its own painter, under a name that differs in case only; the other finds its
// group locked by another painter.
TEST_F(ControlPlacingTest, ARefusedUserObjectLeavesNoGroupLocked) {
    qxvm::ClassBuilder userObject(Table(), "u.qxl", "u_box", QXVM_CLASS_USEROBJECT);
    Build();
    const struct {
        const char* refusal;
        UINT painterKind;
        const char* paintedName;
        bool lockedElsewhere;
        const char* message;
    } kCases[] = {
        {"recursive", QXWS_PAINTER_USER_OBJECT, "U_BOX", false, "User Objects cannot be recursively defined."},
        {"open elsewhere", QXWS_PAINTER_WINDOW, "w_main", true,
         "User Object u_box cannot be included on object surface because it is already open in another User "
         "Object Painter."},
    };
    for (const auto& c : kCases) {
        painter->PainterKind = c.painterKind;
        main->SetName(c.paintedName);
        DWORD_PTR otherPainter = 0x5150;
        if (c.lockedElsewhere) {
            // The lock is taken under another owner's number, then the owner is set back to 0, so
            // that the check below meets a lock that is not its own.
            Table()->LockOwner = otherPainter;
            QXVM_LockGroup(Table(), userObject.Group(), 1);
            Table()->LockOwner = 0;
        }
        qxwin::ClearShownModals();
        // The answer is set up before the call, because the message box is shown, and must be
        // answered, inside it.
        responder.AnswerMessageBox(IDOK);
        EXPECT_FALSE(QXWS_PrepareUserObjectForPlacing(painter, "u_box", TRUE)) << c.refusal;
        ASSERT_FALSE(qxwin::ShownModals().empty()) << c.refusal;
        EXPECT_EQ(qxwin::ShownModals().back().text, c.message);
        EXPECT_EQ(painter->PlacingGroup, 0xFFFF) << c.refusal;
        EXPECT_EQ(painter->PlacingInstance, nullptr) << c.refusal;
        if (c.lockedElsewhere) {
            // The lock is given back under the owner that took it. Any lock still found afterwards
            // would be one the refused check had left.
            Table()->LockOwner = otherPainter;
            QXVM_UnlockGroup(Table(), userObject.Group());
            Table()->LockOwner = 0;
        }
        EXPECT_FALSE(QXVM_IsGroupLocked(Table(), userObject.Group())) << c.refusal;
    }
    painter->PainterKind = QXWS_PAINTER_WINDOW;
    // Accepted, the check holds the group and an instance until the placing or the next check.
    EXPECT_TRUE(QXWS_PrepareUserObjectForPlacing(painter, "u_box", TRUE));
    // Acceptance keeps the group and the instance held after the call returns, so a caller that
    // does not go on to place the object must release the hold, as is done here.
    EXPECT_EQ(painter->PlacingGroup, userObject.Group());
    EXPECT_NE(painter->PlacingInstance, nullptr);
    QXWS_ReleasePlacingHold(painter);
    EXPECT_EQ(painter->PlacingGroup, 0xFFFF);
}

TEST_F(ControlPlacingTest, DraggingTheBottomEdgeResizesThePaintedWindowUpTo32767Units) {
    Build();
    RECT bounds{};
    GetWindowRect(surface, &bounds);
    LONG width = bounds.right - bounds.left;
    SendMessageA(surface, WM_SIZE, 0, MAKELPARAM(width, bounds.bottom - bounds.top));
    // The mouse reaches only the screen: a far drag is given to the surface as its point.
    const struct {
        // Both numbers are pixels. 32767 / 4 is 8191 in whole numbers; at four units to a pixel
        // that makes 32764, while one pixel more would make 32768 and pass the limit.
        LONG drag;
        LONG height;
    } kCases[] = {
        {20, 319},
        {20000, 32767 / 4},
    };
    for (const auto& c : kCases) {
        // Read again for each case, because the drag before it has moved the bottom edge.
        GetWindowRect(surface, &bounds);
        POINT edge{bounds.left + 100, bounds.bottom - 1};
        // The pointer is first moved onto the edge without a button down, and the sizing cursor
        // shows that the edge was recognised before the press.
        qxwin::MouseMove(edge);
        ASSERT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(surface, GCLP_HCURSOR)), LoadCursorA(nullptr, IDC_SIZENS));
        qxwin::MouseDown(MouseButton::Left, edge);
        ASSERT_EQ(painter->MouseMode, QXWS_MOUSE_SIZING_WINDOW);
        // The pointer also drifts 30 pixels sideways, which must not matter: the width is checked
        // to be unchanged below.
        POINT to{edge.x + 30, edge.y + c.drag};
        // A mouse move carries client coordinates, packed into 16 bits each; the far drag of 20000
        // still fits as a positive number.
        ScreenToClient(surface, &to);
        QXWS_SurfaceMouseMove(painter, nullptr, MAKELPARAM(to.x, to.y), WM_MOUSEMOVE);
        QXWS_SurfaceMouseUp(painter, surface, TRUE);
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        RECT client{};
        GetClientRect(surface, &client);
        EXPECT_EQ(client.right, width);
        EXPECT_EQ(client.bottom, c.height);
        EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_IDLE);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(UndoDescription(), "Size/Move");
        EXPECT_EQ(main->Main().FrameHeight, c.height);
        EXPECT_LE(QXVM_PixelsToUnits(main->Main().FrameHeight, QXVM_PIXELS_TO_UNITS_Y), 32767);
    }
}

}  // namespace

namespace {

// The placing says that the control cannot be made yet.
// An OLE container placed with no object chosen is added, with an empty object.
TEST_F(ControlPlacingTest, AnOleContainerPlacedWithoutAnObjectHoldsAnEmptyOne) {
    Build();
    ChooseTool(QXWS_CMD_TOOL_OLE);
    ClickAt(40, 40);
    // Messages still waiting after the click are handled before the control is looked for.
    qxwin::Pump();
    CQXWS_Object* placed = Control("ole_1");
    ASSERT_NE(placed, nullptr);
    // Filled with a value other than the expected 0, so that a zero can only come from the query.
    DWORD state[2] = {7, 7};
    EXPECT_EQ(QXVM_OleQueryState(QXVM_OleObjectOf(placed->Definition), state), S_OK);
    EXPECT_EQ(state[0], 0u);
    EXPECT_TRUE(CanUndo());
    EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_IDLE);
}

TEST_F(ControlPlacingTest, AButtonBorrowsThePaintedWindowsColourForOneColourRequest) {
    AddButton("cb_1", {10, 10, 60, 30});
    Build();
    ControlDefinition* definition = Control("cb_1")->Definition;
    const DWORD ownColour = definition->BackColor;
    const HBRUSH ownBrush = definition->RuntimeBrush;
    main->Main().FrameBackColor = 0x00FF00;
    main->Main().FrameBrush = CreateSolidBrush(0x00FF00);
    HDC dc = GetDC(definition->Window);
    // The button's parent is asked, as Windows does before a button is drawn, and the result is
    // the brush for its background.
    LRESULT brush = SendMessageA(surface, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(definition->Window));
    ReleaseDC(definition->Window, dc);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), main->Main().FrameBrush);
    // The painted window's colour and brush served for this one answer; the button's own record
    // must hold its former values again afterwards.
    EXPECT_EQ(definition->BackColor, ownColour);
    EXPECT_EQ(definition->RuntimeBrush, ownBrush);
    // The brush was made by this test, so it is deleted here and the field cleared, leaving no
    // dead handle in the painted window's record.
    DeleteObject(main->Main().FrameBrush);
    main->Main().FrameBrush = nullptr;
}

}  // namespace

namespace {

TEST_F(ControlPlacingTest, APastedControlTakesTheGivenValuesAndIsNotSelected) {
    AddButton("cb_1", {10, 10, 80, 30});
    Build();
    // The kept width of 70 pixels is to be taken over, while a name that matches no property must
    // not stop the adding.
    auto values = KeptValues({
        {"Width", std::to_string(QXVM_PixelsToUnits(70, 1))},
        {"X", "0"},  // the given point wins over a kept position
        {"NoSuchProperty", "1"},
    });
    // The group number goes into the low word of a type id and the class code into the high word.
    TypeId button = MAKELONG(Table()->SystemGroup, QXVM_CLASS_COMMANDBUTTON);
    CQXWS_Object* pasted =
        QXWS_AddControl(painter, 100, 50, button, main->ClassId, surface, {.isNew = true}, values.Get(), 0, nullptr);
    ASSERT_NE(pasted, nullptr);
    EXPECT_STREQ(pasted->Name(), "cb_2");
    EXPECT_EQ(X("cb_2"), 100);
    EXPECT_EQ(Y("cb_2"), 50);
    EXPECT_EQ(Width("cb_2"), 70);
    // Unlike a control placed by a click, this one leaves the selection empty, yet it still makes
    // an undo step.
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(UndoDescription(), "Control Add");
}

// A line given its points, as a pasted one is, moves its begin point to the given place and
// keeps its extent, a level line staying level.
TEST_F(ControlPlacingTest, ALinePlacedWithItsPointsKeepsItsExtent) {
    Build();
    auto values = KeptValues({{"BeginX", "0"}, {"BeginY", "0"}, {"EndX", std::to_string(QXVM_PixelsToUnits(50, 1))}, {"EndY", "0"}});
    TypeId line = MAKELONG(Table()->SystemGroup, QXVM_CLASS_LINE);
    CQXWS_Object* placed =
        QXWS_AddControl(painter, 10, 10, line, main->ClassId, surface, {.isNew = true}, values.Get(), 0, nullptr);
    ASSERT_NE(placed, nullptr);
    const ControlDefinition* points = placed->Definition;
    const RECT got{points->X, points->Y, points->Width, points->Height};
    // The begin point moves from 0,0 to 10,10 and the end point moves with it, from 50,0 to 60,10;
    // the last two numbers are that end point, not a size.
    const RECT want{10, 10, 60, 10};
    EXPECT_TRUE(EqualRect(&got, &want)) << got.left << "," << got.top << " " << got.right << "," << got.bottom;
}

}  // namespace

namespace {

TEST_F(ControlPlacingTest, ANameOfANonVisualObjectIsSkipped) {
    Build();
    CQX_IfacePtr<CQXWS_NonVisualContainer> container =
        CQXWS_NonVisualContainer::OfSite(painter->serviceContainer.Get());
    ASSERT_TRUE(container);
    // DeclareInstance hands out a reference, which the test gives back once it has put the member
    // into the container.
    IQXWS_PropertyCollection* member = nullptr;
    ASSERT_EQ(container->DeclareInstance("CB_1", "nonvisualobject", main->ClassId, &member), S_OK);
    container->Insert(member, nullptr);
    member->Release();
    // The window has no control at all, so cb_1 is passed over only because of the non-visual
    // object, whose name matches without regard to case.
    EXPECT_EQ(NameFor(QXVM_CLASS_COMMANDBUTTON), "cb_2");
}

}  // namespace
