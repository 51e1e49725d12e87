/*
 * Sets properties on static texts and hyperlinks and checks how far each change reaches: the
 * record in Extension1, the definition, the painter's state and the messages sent to the window.
 * Counted runs an action under a message trace, so a test can demand a repaint or a new frame, or
 * show that the window was not touched at all. New controls take their colours and alignment from
 * the painter, which is why that test fills in the painter before calling Make.
 */
#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "framework/painter/command_ids.h"
#include "platform/qxvm/button_edit_records.h"
#include "platform/win32/headless.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/static_text_objects.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using namespace qxtest;

class StaticTextObjectsTest : public ControlClassTest {
protected:
    // Dereferences Extension1 without a check, so the control must already have its definition and
    // record.
    static StaticTextDefinitionExtension& Record(CQXWS_Object* text) {
        return *static_cast<StaticTextDefinitionExtension*>(text->Definition->Extension1);
    }
    // The messages of the kinds sent to the window while the action ran.
    template <typename Action>
    static size_t Counted(HWND window, std::initializer_list<UINT> messages, Action action) {
        // The trace is not bound to one window, so the count below filters by handle as well as by
        // message. Actions must not call Counted themselves, as they would restart the trace that
        // is running.
        qxwin::StartMessageTrace();
        action();
        qxwin::StopMessageTrace();
        const auto& trace = qxwin::MessageTrace();
        return size_t(std::count_if(trace.begin(), trace.end(), [&](const qxwin::TracedMessage& traced) {
            return traced.window == window && std::find(messages.begin(), messages.end(), traced.message) != messages.end();
        }));
    }
};

TEST_F(StaticTextObjectsTest, AlignmentMovesThePaintersButtonAndRefreshesTheColours) {
    CQXWS_Object* text = Live(QXVM_CLASS_STATICTEXT);
    HWND window = text->Definition->Window;
    ASSERT_EQ(text->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::Alignment), 1), S_OK);
    EXPECT_EQ(painter->CurrentAlign, QXWS_CMD_ALIGN_TEXT_CENTER);
    EXPECT_NE(text->AttributeFlags & QXWS_ATTR_ALIGN_CENTER, 0u);
    EXPECT_EQ(Record(text).Alignment, 1);

    // The record's alignment changed, so the colours are given to the window again (it repaints).
    const size_t repaints = Counted(window, {WM_SETFONT, WM_ERASEBKGND, WM_PAINT, WM_NCPAINT}, [&] {
        // A failing ASSERT inside the lambda leaves only the lambda; the test goes on with the
        // checks after it.
        ASSERT_EQ(text->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::Alignment), 0), S_OK);
        // Makes a pending repaint happen now. Without it WM_PAINT would wait in the queue until
        // after the trace had stopped.
        UpdateWindow(window);
    });
    EXPECT_GT(repaints, 0u);
    EXPECT_EQ(painter->CurrentAlign, QXWS_CMD_ALIGN_TEXT_LEFT);
    // Left has no attribute bit of its own, so it shows as both the centre and the right bit being
    // clear.
    EXPECT_EQ(text->AttributeFlags & (QXWS_ATTR_ALIGN_CENTER | QXWS_ATTR_ALIGN_RIGHT), 0u);
    EXPECT_EQ(Record(text).Alignment, 0);
    EXPECT_EQ(text->Definition->Window, window);  // restyled in place, never made again
}

TEST_F(StaticTextObjectsTest, BorderColourRecalculatesTheFrameAndFocusRectangleOnlyTheRecord) {
    CQXWS_Object* text = Live(QXVM_CLASS_STATICTEXT);
    HWND window = text->Definition->Window;
    // A window is sent WM_NCCALCSIZE when its frame is worked out anew, which makes the message
    // the sign that the border was recalculated.
    const size_t frameChanges = Counted(window, {WM_NCCALCSIZE}, [&] {
        ASSERT_EQ(text->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::BorderColor), 0x00FF00), S_OK);
    });
    EXPECT_GT(frameChanges, 0u);
    EXPECT_EQ(Record(text).BorderColor, 0x00FF00u);

    const DWORD style = text->Definition->Style;
    // These four kinds cover the frame, the button style, the font and the position; a count of
    // zero means that the change stayed in the record.
    const size_t touched = Counted(window, {WM_NCCALCSIZE, BM_SETSTYLE, WM_SETFONT, WM_WINDOWPOSCHANGED}, [&] {
        ASSERT_EQ(text->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::FocusRectangle), TRUE), S_OK);
    });
    EXPECT_EQ(touched, 0u);
    EXPECT_EQ(Record(text).FocusRectangle, 1u);
    EXPECT_EQ(text->Definition->Style, style);
}

TEST_F(StaticTextObjectsTest, BorderStyleWaitsForTheBorderAndDisabledLookOnlyRepaints) {
    CQXWS_Object* text = Live(QXVM_CLASS_STATICTEXT);
    ASSERT_EQ(text->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Border), FALSE), S_OK);
    // Accepted but held back: the definition stays at 0 while Border is off, and the 6 appears
    // once Border is turned on, without being set again.
    EXPECT_EQ(text->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::BorderStyle), 6), S_OK);
    EXPECT_EQ(text->Definition->BorderStyle, 0u);
    ASSERT_EQ(text->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Border), TRUE), S_OK);
    EXPECT_EQ(text->Definition->BorderStyle, 6u);
    EXPECT_EQ(Record(text).Border, 1u);

    HWND window = text->Definition->Window;
    const DWORD style = text->Definition->Style;
    SetWindowPos(window, nullptr, 0, 0, 80, 16, SWP_NOMOVE | SWP_NOZORDER);  // a class's controls start at size 0
    // Empties the update region, so that the one found at the end can only come from the disabled
    // look.
    ValidateRect(window, nullptr);
    const size_t restyles = Counted(window, {BM_SETSTYLE}, [&] {
        ASSERT_EQ(text->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::disabledlook), TRUE), S_OK);
    });
    EXPECT_EQ(restyles, 0u);
    EXPECT_EQ(Record(text).DisabledLook, 1u);
    EXPECT_EQ(text->Definition->Style, style);
    EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE));  // waits for its repaint
}

TEST_F(StaticTextObjectsTest, NewStaticTextsTakeTheirKindsColoursAlignmentAndPointer) {
    // COLORREF values are 0x00BBGGRR, so the plain text is dark red and the hyperlink text blue.
    // Being different, they show which slot a new control took its text colour from.
    painter->StyleBarColors[4] = 0x00C0C0C0;  // plain background, shared by hyperlinks
    painter->StyleBarColors[5] = 0x00000080;  // plain text
    painter->StyleBarColors[8] = 0x00FF0000;  // hyperlink text
    struct Case {
        WORD type;
        UINT align;
        LONG alignment;
        DWORD textColour;
        const char* pointer;
    };
    const Case cases[] = {
        {QXVM_CLASS_STATICTEXT, 0, 0, 0x00000080, "Arrow!"},  // no alignment button yet: left
        {QXVM_CLASS_STATICTEXT, QXWS_CMD_ALIGN_TEXT_RIGHT, 2, 0x00000080, "Arrow!"},
        {QXVM_CLASS_STATICHYPERLINK, QXWS_CMD_ALIGN_TEXT_CENTER, 1, 0x00FF0000, "HyperLink!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Has to be set before Make, since the alignment is taken over when the control is
        // created.
        painter->CurrentAlign = c.align;
        CQXWS_Object* text = Make(c.type, TRUE);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(Record(text).Alignment, c.alignment);
        EXPECT_EQ(text->Definition->BackColor, 0x00C0C0C0u);
        EXPECT_EQ(text->Definition->TextColor, c.textColour);
        EXPECT_STREQ(text->Pointer(), c.pointer);
        EXPECT_EQ(Record(text).FocusRectangle, 0u);
    }
}

// A hyperlink keeps a copy of its URL of its own; a copy of its definition shares it.
TEST_F(StaticTextObjectsTest, HyperlinkCopiesItsUrlWhenReadingItsDefinition) {
    CQXWS_Object* link = Make(QXVM_CLASS_STATICHYPERLINK);
    // An address known to the test, so that comparing pointers tells a copy from the original even
    // though the text is equal.
    static char runtimeUrl[] = "http://example.invalid/";
    Record(link).URL = runtimeUrl;
    // Reads the object's own definition in place, which must exchange the URL pointer for one to
    // the object's copy.
    ASSERT_EQ(link->ReadDefinition(link->Definition), S_OK);
    ASSERT_NE(Record(link).URL, nullptr);
    EXPECT_NE(Record(link).URL, runtimeUrl);
    EXPECT_STREQ(Record(link).URL, runtimeUrl);

    ControlDefinition* copy = nullptr;
    ASSERT_EQ(link->DuplicateDefinition(&copy), S_OK);
    EXPECT_EQ(static_cast<StaticTextDefinitionExtension*>(copy->Extension1)->URL, Record(link).URL);
    link->FreeDefinition(copy);
    // The duplicate held the same pointer, so freeing it must leave the URL to the object that
    // owns it.
    EXPECT_STREQ(Record(link).URL, runtimeUrl);
}

}  // namespace
