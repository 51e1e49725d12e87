/*
 * Drives track bars, progress bars and scroll bars through their property setters and checks the
 * stored definition as well as the real window behind it. A test takes a control from the fixture,
 * sets a property by name, then compares Definition and its extension record with what the window
 * answers through its style, messages or rectangle. Several setters replace the window, so a
 * handle read earlier serves just for comparison and Definition->Window has to be read again. The
 * painter belongs to the fixture, and its ShowInvisibles setting decides whether a hidden
 * control's new window is shown.
 */
#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/memory.h"
#include "platform/qxvm/range_control_records.h"
#include "platform/win32/headless.h"
#include "platform/win32/range_controls.h"
#include "surface/objects/range_objects.h"

namespace {

using namespace qxtest;

class RangeObjectsTest : public ControlClassTest {
protected:
    // Asks the window itself and not Definition->Style, so a change that was stored but never
    // reached the window is noticed.
    static DWORD WindowStyle(CQXWS_Object* object) {
        return DWORD(GetWindowLongA(object->Definition->Window, GWL_STYLE));
    }
    static HRESULT SetInteger(CQXWS_Object* object, QXWS_PropertyAtom name, SHORT value) {
        return object->SetIntegerProperty(QXWS_Atom(name), value);
    }
};

// A track bar's own property gives it a new window on top of its siblings; a hidden one stays
// hidden unless the painter shows invisible controls.
TEST_F(RangeObjectsTest, TrackBarRebuildsItsWindowOnTop) {
    for (UINT showInvisibles : {0u, 1u}) {
        SCOPED_TRACE(showInvisibles);
        CQXWS_Object* bar = Live(QXVM_CLASS_HTRACKBAR);
        Live(QXVM_CLASS_HTRACKBAR);  // a sibling above it
        painter->ShowInvisibles = showInvisibles;
        ASSERT_EQ(bar->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Visible), FALSE), S_OK);
        // Read after Visible was changed, so that a different handle below is the effect of
        // Position alone.
        HWND old = bar->Definition->Window;
        ASSERT_EQ(SetInteger(bar, QXWS_PropertyAtom::Position, 30), S_OK);
        HWND made = bar->Definition->Window;
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made, old);
        EXPECT_FALSE(IsWindow(old));
        // GW_CHILD answers the child at the top of the Z order. The sibling was made after the
        // bar, so equality means the new window was put above it.
        EXPECT_EQ(GetWindow(Parent(), GW_CHILD), made);
        // Visible is FALSE in both rounds, so the painter's setting alone decides: 0 expects a
        // hidden window, 1 a shown one. IsWindowVisible also looks at the ancestors, so the second
        // round needs a visible parent.
        EXPECT_EQ(IsWindowVisible(made) != FALSE, showInvisibles != 0);
        EXPECT_EQ(static_cast<TrackBarDefinitionExtension*>(bar->Definition->Extension1)->Position, 30);
        EXPECT_EQ(SendMessageA(made, TBM_GETPOS, 0, 0), 30);
    }
    painter->ShowInvisibles = 0;
}

TEST_F(RangeObjectsTest, TickMarksLeaveOneTickStyle) {
    // One bar runs through all the cases, so a step must also clear the bit of the step before:
    // going from 3 to 1 has to drop TBS_NOTICKS and set TBS_TOP. The last value, 0, leaves none of
    // the three bits.
    const std::pair<SHORT, DWORD> cases[] = {{3, TBS_NOTICKS}, {1, TBS_TOP}, {2, TBS_BOTH}, {0, 0}};
    CQXWS_Object* bar = Live(QXVM_CLASS_HTRACKBAR);
    for (const auto& [marks, style] : cases) {
        SCOPED_TRACE(marks);
        ASSERT_EQ(bar->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::TickMarks), marks), S_OK);
        EXPECT_EQ(bar->Definition->Style & (TBS_TOP | TBS_BOTH | TBS_NOTICKS), style);
        EXPECT_EQ(WindowStyle(bar) & (TBS_TOP | TBS_BOTH | TBS_NOTICKS), style);
    }
    // Slider works inversely on the style: FALSE sets TBS_NOTHUMB and TRUE takes it away.
    ASSERT_EQ(bar->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Slider), FALSE), S_OK);
    EXPECT_NE(WindowStyle(bar) & TBS_NOTHUMB, 0u);
    ASSERT_EQ(bar->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Slider), TRUE), S_OK);
    EXPECT_EQ(WindowStyle(bar) & TBS_NOTHUMB, 0u);
}

TEST_F(RangeObjectsTest, SmoothScrollRebuildsTheProgressBar) {
    CQXWS_Object* bar = Live(QXVM_CLASS_VPROGRESSBAR);
    ASSERT_EQ(bar->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::SmoothScroll), TRUE), S_OK);
    EXPECT_NE(WindowStyle(bar) & PBS_SMOOTH, 0u);
    // The orientation comes from the class and has to survive the change of another style bit.
    EXPECT_NE(WindowStyle(bar) & PBS_VERTICAL, 0u);
    HWND old = bar->Definition->Window;
    ASSERT_EQ(bar->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::SmoothScroll), FALSE), S_OK);
    EXPECT_NE(bar->Definition->Window, old);
    EXPECT_EQ(WindowStyle(bar) & PBS_SMOOTH, 0u);
    EXPECT_EQ(static_cast<ProgressBarDefinitionExtension*>(bar->Definition->Extension1)->SmoothScroll, 0u);
}

// StdHeight (StdWidth on a vertical bar) turned on gives the system's thickness; turned off it
// changes nothing on the surface.
TEST_F(RangeObjectsTest, StandardThicknessComesBackWhenAskedFor) {
    struct Case {
        WORD type;
        const char* name;
    };
    for (const Case& c : {Case{QXVM_CLASS_VSCROLLBAR, "StdWidth"}, Case{QXVM_CLASS_HSCROLLBAR, "StdHeight"}}) {
        SCOPED_TRACE(c.type);
        const bool vertical = c.type == QXVM_CLASS_VSCROLLBAR;
        CQXWS_Object* bar = Live(c.type);
        // Turned off before the thickness is given. The same call after it is then a repeat, which
        // must leave the given thickness alone.
        ASSERT_EQ(bar->SetBooleanProperty(QX_MakeString(c.name).Get(), FALSE), S_OK);
        const QXWS_PropertyAtom thickness = vertical ? QXWS_PropertyAtom::Width : QXWS_PropertyAtom::Height;
        const int code = vertical ? QXVM_PIXELS_TO_UNITS_X : QXVM_PIXELS_TO_UNITS_Y;
        // The property takes units while the definition holds pixels. Converting 40 pixels there
        // and back may round, so the test keeps whatever arrived and asks just that it be above
        // 30.
        ASSERT_EQ(SetInteger(bar, thickness, SHORT(QXVM_PixelsToUnits(40, code))), S_OK);
        // Bound once and read after further setters, so the test counts on them updating the same
        // Definition in place.
        LONG& field = vertical ? bar->Definition->Width : bar->Definition->Height;
        const LONG given = field;
        ASSERT_GT(given, 30);
        ASSERT_EQ(bar->SetBooleanProperty(QX_MakeString(c.name).Get(), FALSE), S_OK);
        EXPECT_EQ(field, given);

        ASSERT_EQ(bar->SetBooleanProperty(QX_MakeString(c.name).Get(), TRUE), S_OK);
        const LONG standard = GetSystemMetrics(vertical ? SM_CXVSCROLL : SM_CYHSCROLL);
        EXPECT_EQ(field, standard);
        // The window is measured too, because the field could change without the window being
        // resized.
        RECT place{};
        GetWindowRect(bar->Definition->Window, &place);
        EXPECT_EQ(vertical ? place.right - place.left : place.bottom - place.top, standard);
    }
}

// A click on a scroll bar's arrow goes to the surface: the bar does not scroll.
TEST_F(RangeObjectsTest, AClickOnAnArrowDoesNotScroll) {
    CQXWS_Object* bar = Live(QXVM_CLASS_HSCROLLBAR);
    HWND window = bar->Definition->Window;
    const LRESULT before = SendMessageA(window, SBM_GETPOS, 0, 0);
    // The point (2, 2) lies at the left end of the horizontal bar, on its arrow. SendMessageA
    // returns after the message is handled, so press and release are both over when the position
    // is read again.
    EXPECT_EQ(SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2)), 0);
    EXPECT_EQ(SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(2, 2)), 0);
    EXPECT_EQ(SendMessageA(window, SBM_GETPOS, 0, 0), before);
    // A press may leave the mouse captured, which would carry over into later tests.
    if (GetCapture() != nullptr) ReleaseCapture();
}

TEST_F(RangeObjectsTest, RebuildsLeaveNothingBehind) {
    CQXWS_Object* bar = Live(QXVM_CLASS_HTRACKBAR);
    CQXWS_Object* progress = Live(QXVM_CLASS_HPROGRESSBAR);
    // Counted once both bars exist, so that only the rebuilds can change the numbers.
    const size_t runtimeBlocks = qxvm::LiveBlockCount();
    const size_t heapBlocks = qxvm::HeapBlockCount(bar->Heap());
    // Through ApplyStyle itself, so that no undo step is recorded.
    for (int i = 0; i < 10; ++i) {
        for (CQXWS_Object* object : {bar, progress}) {
            ControlDefinition* copy = nullptr;
            // The copy stays the caller's after ApplyStyle and has to be freed in each round, or
            // the counts below would rise.
            ASSERT_EQ(object->DuplicateDefinition(&copy), S_OK);
            ASSERT_EQ(object->ApplyStyle(copy), S_OK);
            object->FreeDefinition(copy);
        }
    }
    EXPECT_NE(bar->Definition->Window, nullptr);
    // Two objects are rebuilt ten times each, so one block lost per rebuild would show as 20 too
    // many.
    EXPECT_EQ(qxvm::LiveBlockCount(), runtimeBlocks);
    EXPECT_EQ(qxvm::HeapBlockCount(bar->Heap()), heapBlocks);
}

TEST_F(RangeObjectsTest, PlacedBarsTakeTheirSizesByOrientation) {
    CQXWS_Object* horizontal = Make(QXVM_CLASS_HTRACKBAR, TRUE);
    CQXWS_Object* vertical = Make(QXVM_CLASS_VTRACKBAR, TRUE);
    // Only the proportion is checked, so the default sizes may change as long as the long side
    // follows the orientation.
    EXPECT_GT(horizontal->Definition->Width, horizontal->Definition->Height);
    EXPECT_GT(vertical->Definition->Height, vertical->Definition->Width);
    EXPECT_EQ(static_cast<TrackBarDefinitionExtension*>(horizontal->Definition->Extension1)->MaxPosition, 100);
    CQXWS_Object* progress = Make(QXVM_CLASS_HPROGRESSBAR, TRUE);
    const auto* record = static_cast<ProgressBarDefinitionExtension*>(progress->Definition->Extension1);
    EXPECT_EQ(record->Position, 50);
    EXPECT_EQ(record->SetStep, 10);
}

}  // namespace
