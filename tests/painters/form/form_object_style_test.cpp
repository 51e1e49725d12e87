/*
 * Checks what the style operations on a form's objects send to the rowsheet as Modify texts, and
 * what they leave in the object and its record. One test runs a list of edits in order on a single
 * free form, so an edit starts from the state the ones before it left. Another sets edit styles in
 * the rowsheet by text and reads them back through the painter as codes. The grid test changes one
 * column or heading and looks for the effect on its neighbours and on the band. Place supplies the
 * shapes, the line and the picture, which the tests add to the new form by tool.
 */
#include "painters/form/form_object_style.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/painter/command_ids.h"
#include "painters/form/form_object_records.h"
#include "painters/form/form_painter_pending.h"
#include "platform/qxrse/rowsheet_testing.h"
#include "platform/qxvm/display_units.h"
#include "surface/objects/control_style_steps.h"
#include "tests/painters/form/free_form_fixture.h"

namespace {

using qxtest::StrictResponder;

constexpr const char* kCustomers =
    "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40), city VARCHAR(30));";

// The Modify texts the rowsheet received since the mark.
std::vector<std::string> SentSince(HWND rowsheet, size_t mark) {
    std::vector<std::string> sent = qxrse::ModifyTexts(rowsheet);
    // The clamp makes a mark beyond the end give an empty list instead of an iterator past the
    // end.
    return std::vector<std::string>(sent.begin() + static_cast<long>(std::min(mark, sent.size())), sent.end());
}

class FormObjectStyleTest : public qxtest::FreeFormTest {
protected:
    const char* Schema() const override { return kCustomers; }

    // A new object of the tool at the point, with the style bar's colours A and B.
    CQXWS_FormObject* Place(HWND frame, UINT tool, const char* name) {
        CQXWS_FormPainter* painter = FormOf(frame);
        // A colour is 0x00BBGGRR, so these two are red and green, or 255 and 65280 in the decimal
        // form the Modify texts carry.
        painter->StyleBarColors[0] = 0x0000FF;
        painter->StyleBarColors[1] = 0x00FF00;
        painter->CurrentTool = tool;
        // The low word is x and the high word y, so the click is at (40, 200). The tool and the
        // colours must be set before this call, which makes its object from them.
        PF_FormRSControlCreate(painter, 0, MAKELPARAM(40, 200));
        return Named(frame, name);
    }
};

// What each operation sends for an object of a free form, and what it keeps.
TEST_F(FormObjectStyleTest, EachOperationSendsItsTemplateAndKeepsItsRecord) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    HWND rowsheet = RowsheetOf(frame)->Definition->Window;
    CQXWS_FormObject* label = Named(frame, "city_t");
    CQXWS_FormObject* shape = Place(frame, QXWS_CMD_TOOL_RECTANGLE, "r_1");
    CQXWS_FormObject* line = Place(frame, QXWS_CMD_TOOL_LINE, "ln_1");
    CQXWS_FormObject* picture = Place(frame, QXWS_CMD_TOOL_PICTURE, "p_1");
    ASSERT_TRUE(label != nullptr && shape != nullptr && line != nullptr && picture != nullptr);
    // The record type must fit the tool that made the object, since static_cast checks nothing at
    // run time.
    auto* shapeRecord = static_cast<FormShapeRecord*>(shape->Definition->Extension1);
    auto* pictureRecord = static_cast<FormPictureRecord*>(picture->Definition->Extension1);
    ASSERT_TRUE(shapeRecord != nullptr && pictureRecord != nullptr);
    // Converted by the platform's own call rather than written as a number, so that the expected
    // text follows the units per pixel in use.
    const int penUnits = int(QXVM_PixelsToUnits(3, QXVM_PIXELS_TO_UNITS_X));

    const struct {
        const char* what;
        void (*edit)(CQXWS_FormPainter*, CQXWS_FormObject*);
        CQXWS_FormObject* object;
        // The whole list is compared, so an empty one demands that the edit send nothing.
        std::vector<std::string> sent;
    } kCases[] = {
        {"transparent text", [](CQXWS_FormPainter* p, CQXWS_FormObject* o) {
             // The red stays in the label's definition: the next case sets the background alone
             // and still expects color='255'.
             o->Definition->TextColor = 255;
             // Goes out as mode 1 with 553648127, which is 0x20FFFFFF; its non-zero top byte keeps
             // it apart from a plain RGB colour.
             o->Definition->BackColor = QXWS_FORM_TRANSPARENT;
             PF_FormRSObjSetColor(p, o, o->Definition);
         }, label, {"city_t.color='255'\tcity_t.background.mode='1'\tcity_t.background.color='553648127'"}},
        {"opaque text", [](CQXWS_FormPainter* p, CQXWS_FormObject* o) {
             // An ordinary colour turns the mode back to 0; 0x808080 is 8421504 in decimal.
             o->Definition->BackColor = 0x808080;
             PF_FormRSObjSetColor(p, o, o->Definition);
         }, label, {"city_t.color='255'\tcity_t.background.mode='0'\tcity_t.background.color='8421504'"}},
        {"centred", [](CQXWS_FormPainter* p, CQXWS_FormObject* o) {
             // The right flag is cleared first so that right and centre are not both set.
             o->AttributeFlags = (o->AttributeFlags & ~QXWS_ATTR_ALIGN_RIGHT) | QXWS_ATTR_ALIGN_CENTER;
             PF_FormRSObjSetAlignment(p, o);
         }, label, {"city_t.alignment='2'"}},
        {"border", [](CQXWS_FormPainter* p, CQXWS_FormObject* o) { PF_FormRSObjSetBorder(p, o, 5); }, label,
         {"city_t.border='5'"}},
        {"shape colours, hatch 6", [](CQXWS_FormPainter* p, CQXWS_FormObject* o) { PF_FormRSObjSetColor(p, o, o->Definition); },
         shape, {"r_1.pen.color='255'\tr_1.brush.color='65280'\tr_1.background.color='255'"}},
        {"fill pattern 0", [](CQXWS_FormPainter* p, CQXWS_FormObject* o) { PF_FormRSObjSetFill(p, o, o->Definition, 0); },
         shape, {"r_1.brush.hatch='6'\tr_1.brush.color='65280'\tr_1.background.color='255'"}},
        {"fill pattern 4", [](CQXWS_FormPainter* p, CQXWS_FormObject* o) { PF_FormRSObjSetFill(p, o, o->Definition, 4); },
         shape, {"r_1.brush.hatch='1'\tr_1.brush.color='255'\tr_1.background.color='65280'"}},
        {"fill of a text", [](CQXWS_FormPainter* p, CQXWS_FormObject* o) { PF_FormRSObjSetFill(p, o, o->Definition, 4); },
         label, {}},
        {"line pen colour", [](CQXWS_FormPainter* p, CQXWS_FormObject* o) { PF_FormRSObjSetColor(p, o, o->Definition); }, line,
         {"ln_1.pen.color='65280'"}},
        {"invert 5", [](CQXWS_FormPainter* p, CQXWS_FormObject* o) { PF_FormRSObjSetInvert(p, o, o->Definition, 5); }, picture,
         {"p_1.invert='1'"}},
        {"picture file", [](CQXWS_FormPainter* p, CQXWS_FormObject* o) {
             // A tilde goes in front of each single quote, double quote and tilde, while the
             // backslash stays as it is: it's~ is sent as it~'s~~.
             PF_FormRSObjSetPicture(p, o, o->Definition, "c:\\it's~\"x\".bmp");
         }, picture, {"p_1.filename='c:\\it~'s~~~\"x~\".bmp'"}},
        {"no picture file", [](CQXWS_FormPainter* p, CQXWS_FormObject* o) { PF_FormRSObjSetPicture(p, o, o->Definition, nullptr); },
         picture, {"p_1.filename=''"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Taken afresh before each edit, so that a case sees its own texts and not those of
        // earlier ones.
        const size_t mark = qxrse::ModifyTexts(rowsheet).size();
        c.edit(painter, c.object);
        EXPECT_EQ(SentSince(rowsheet, mark), c.sent);
    }
    // Border holds the digit as a character, not the number 5.
    EXPECT_EQ(label->Border, '5');
    // Pattern 4 was the shape's last fill and became hatch 1, with the two colours changing
    // places; pattern 0 had given hatch 6.
    EXPECT_EQ(shapeRecord->brushHatch, 1);
    // The rowsheet was sent '1', but the record keeps the number the caller passed.
    EXPECT_EQ(pictureRecord->invert, 5);
    // The null name replaced the one stored by the case before it.
    EXPECT_STREQ(pictureRecord->fileName, "");
    EXPECT_EQ(Described(rowsheet, "city_t.alignment"), "2");

    const size_t mark = qxrse::ModifyTexts(rowsheet).size();
    PF_FormRSObjSetLineStyle(painter, shape, shape->Definition, 2, 3);
    EXPECT_EQ(SentSince(rowsheet, mark), std::vector<std::string>{"r_1.pen.style='2'\tr_1.pen.width='" + std::to_string(penUnits) + "'"});
    EXPECT_EQ(shapeRecord->penStyle, 2);
    // The record keeps the width in pixels as passed; the text above carried it in rowsheet units.
    EXPECT_EQ(shapeRecord->penWidth, 3);
    // The answer has to wait in the responder before Close brings up the prompt about unsaved
    // changes.
    responder.AnswerMessageBox(IDNO);
    Close(frame);
}

// The edit style code from the first letters of the style, whatever their case, and the two
// criteria switches.
TEST_F(FormObjectStyleTest, TheEditStyleOfAColumnIsReadBackAsItsCode) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    HWND rowsheet = RowsheetOf(frame)->Definition->Window;
    CQXWS_FormObject* column = Named(frame, "city");
    // DdRs and ddlb part at the third letter, edit and EditMask at the fifth, so a shorter
    // comparison would mix up their codes. A style outside the known ones, here spin, gives 0.
    const struct {
        const char* style;
        DWORD code;
    } kStyles[] = {{"DdRs", 16}, {"ddlb", 2}, {"EditMask", 32}, {"edit", 1}, {"checkbox", 4}, {"RadioButtons", 8}, {"spin", 0}};
    for (const auto& c : kStyles) {
        QXRSE_FreeText(rowsheet, QXRSE_Modify(rowsheet, (std::string("city.edit.style=") + c.style).c_str()));
        // The null pointers leave out the two criteria switches when the code alone is wanted.
        EXPECT_EQ(PF_FormRSObjGetEdit(painter, column, nullptr, nullptr), c.code) << c.style;
    }
    QXRSE_FreeText(rowsheet, QXRSE_Modify(rowsheet, "city.criteria.override_edit=Yes city.criteria.required=no"));
    // 7 is neither of the expected answers, so a switch the call leaves unwritten fails the checks
    // below.
    DWORD overrideEdit = 7, required = 7;
    PF_FormRSObjGetEdit(painter, column, &overrideEdit, &required);
    EXPECT_EQ(overrideEdit, 1u);
    EXPECT_EQ(required, 0u);
    responder.AnswerMessageBox(IDNO);
    Close(frame);
}

// The inherited NewFreeForm presses the button named here, so in these tests it builds a grid in
// spite of its name.
class FormGridStyleTest : public FormObjectStyleTest {
protected:
    UINT StyleButton() const override { return QXWS_FORM_FIRST_STYLE + 1; }
};

// In a grid a border or colour of one column goes to every column, with one repaint, and an
// opaque colour to the band; a heading's colour to the header band.
TEST_F(FormGridStyleTest, AGridsColumnsTakeOneColumnsBorderAndColourTogether) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    HWND rowsheet = RowsheetOf(frame)->Definition->Window;
    CQXWS_FormObject* column = Named(frame, "cust_name");
    PF_FormRSObjSetBorder(painter, column, 2);
    column->Definition->TextColor = 255;
    // 0xC0C0C0 is 12632256, the number expected below for the detail band and for the rowsheet
    // itself.
    column->Definition->BackColor = 0xC0C0C0;
    PF_FormRSObjSetColor(painter, column, column->Definition);
    for (const char* name : {"cust_id", "cust_name", "city"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Described(rowsheet, std::string(name) + ".border"), "2");
        EXPECT_EQ(Described(rowsheet, std::string(name) + ".color"), "255");
        // The neighbours' own objects must follow too, or the painter would disagree with what the
        // rowsheet draws.
        EXPECT_EQ(Named(frame, name)->Border, '2');
    }
    // Headings keep their border: the spreading stops at the columns.
    EXPECT_EQ(Described(rowsheet, "cust_id_t.border"), "0");
    EXPECT_EQ(Described(rowsheet, "rowsheet.detail.color"), "12632256");
    EXPECT_EQ(Described(rowsheet, "rowsheet.color"), "12632256");
    EXPECT_NE(RowsheetOf(frame)->FormRecord()->styleCode & QXWS_FORM_STYLE_GRID, 0u);
    CQXWS_FormObject* heading = Named(frame, "city_t");
    heading->Definition->BackColor = 0x00FFFF;
    PF_FormRSObjSetColor(painter, heading, heading->Definition);
    EXPECT_EQ(Described(rowsheet, "rowsheet.header.color"), "65535");
    // This is not the heading that was edited: the background has spread across the header as
    // well.
    EXPECT_EQ(Described(rowsheet, "cust_id_t.background.color"), "65535");
    responder.AnswerMessageBox(IDNO);
    Close(frame);
}

}  // namespace
