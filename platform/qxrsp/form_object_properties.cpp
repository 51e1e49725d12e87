// The members of each kind of form object, and of a column by its edit style.
#include "platform/qxrsp/form_object_properties.h"

#include "platform/qxrsp/rowsheet_properties.h"

namespace {

using Kind = QXRSP_ValueKind;

// Closes the table list of each object made through QXRSP_COLLECTION; the rowsheet control itself
// does without these rows.
constexpr QXRSP_MemberRow kCommon[] = {{"Visible", Kind::Number}, {"Tag", Kind::Text}};
// For objects placed as a box; a line takes kLineEnds instead.
constexpr QXRSP_MemberRow kGeometry[] = {
    {"X", Kind::Number}, {"Y", Kind::Number}, {"Width", Kind::Number}, {"Height", Kind::Number}};
// A line is held by its two end points, so it has no Width or Height row.
constexpr QXRSP_MemberRow kLineEnds[] = {
    {"X1", Kind::Number}, {"Y1", Kind::Number}, {"X2", Kind::Number}, {"Y2", Kind::Number}};
constexpr QXRSP_MemberRow kBorder[] = {{"Border", Kind::Number}};
// Taken by text, compute and column objects; the drawn shapes carry their colours in kPen and
// kBrush.
constexpr QXRSP_MemberRow kColors[] = {
    {"color", Kind::Number}, {"background.color", Kind::Number}, {"background.mode", Kind::Number}};
// Shared by text, compute and column objects, so a row added here shows up in eight creators: one
// for text, one for compute and six for columns.
constexpr QXRSP_MemberRow kFont[] = {
    {"font.face", Kind::Text},        {"font.height", Kind::Number},   {"font.weight", Kind::Number},
    {"font.family", Kind::Number},    {"font.pitch", Kind::Number},    {"font.charset", Kind::Number},
    {"font.italic", Kind::Number},    {"font.underline", Kind::Number}, {"font.strikethrough", Kind::Number}};
constexpr QXRSP_MemberRow kAutoSize[] = {{"height.autosize", Kind::Text}};  // "yes" or "no"
// Lines and closed shapes both take the pen; only the closed shapes add kBrush.
constexpr QXRSP_MemberRow kPen[] = {{"pen.color", Kind::Number}, {"pen.style", Kind::Number}, {"pen.width", Kind::Number}};
constexpr QXRSP_MemberRow kBrush[] = {{"brush.color", Kind::Number}, {"brush.hatch", Kind::Number}};
// Alignment is already here for text objects, so their list leaves out kAlignment, which would add
// the row a second time.
constexpr QXRSP_MemberRow kText[] = {{"Text", Kind::Text}, {"Alignment", Kind::Number}};
constexpr QXRSP_MemberRow kCompute[] = {{"Expression", Kind::Text}, {"Format", Kind::Text}};
// Format stands both here and in kCompute; no creator passes both tables, so an object gets a
// single Format row.
constexpr QXRSP_MemberRow kColumn[] = {{"TabSequence", Kind::Number}, {"Format", Kind::Text}};
constexpr QXRSP_MemberRow kAlignment[] = {{"Alignment", Kind::Number}};
constexpr QXRSP_MemberRow kPicture[] = {{"filename", Kind::Text}, {"invert", Kind::Number}};
constexpr QXRSP_MemberRow kRowsheetControl[] = {{"color", Kind::Number}, {"Pointer", Kind::Text}};

// This table and those after it, down to kEditMaskStyle, each belong to one edit style; a column
// creator passes exactly one of them.
constexpr QXRSP_MemberRow kEditStyle[] = {
    {"Edit.CodeTable", Kind::Text}, {"Edit.ValidateCode", Kind::Text}, {"Values", Kind::Text}};
constexpr QXRSP_MemberRow kDdlbStyle[] = {{"ddlb.ShowList", Kind::Text}, {"ddlb.Sorted", Kind::Text}, {"Values", Kind::Text}};
// The one style table without a Values row: the choices come from a drop-down rowsheet, not from a
// code-table text.
constexpr QXRSP_MemberRow kDdrsStyle[] = {{"ddrs.AllowEdit", Kind::Text},
                                          {"ddrs.AutoHScroll", Kind::Text},
                                          {"ddrs.Limit", Kind::Number},
                                          {"ddrs.Case", Kind::Text}};
constexpr QXRSP_MemberRow kCheckBoxStyle[] = {{"Checkbox.LeftText", Kind::Text}, {"Values", Kind::Text}};
constexpr QXRSP_MemberRow kRadioButtonsStyle[] = {
    {"radiobuttons.Columns", Kind::Number}, {"radiobuttons.LeftText", Kind::Text}, {"Values", Kind::Text}};
constexpr QXRSP_MemberRow kEditMaskStyle[] = {{"Editmask.Codetable", Kind::Text}, {"Editmask.ReadOnly", Kind::Text},
                                              {"Editmask.SpinRange", Kind::Text}, {"Editmask.SpinIncr", Kind::Number},
                                              {"Editmask.Spin", Kind::Text},      {"Values", Kind::Text}};

}  // namespace

// Each collection lists its kind's name and its member tables.
#define QXRSP_COLLECTION(function, kind, ...)                                                                  \
    HRESULT function(IQXWS_ServiceContainer* site, HWND rowsheet, const char* name, IQXWS_PropertyCollection** out) { \
        return QXRSP_MakeObjectProperties(site, rowsheet, name, kind, {__VA_ARGS__}, out);                    \
    }
// Expands to four tables whose commas carry through into the braces of the
// QXRSP_MakeObjectProperties call. A shape thus gets 4 + 3 + 2 + 2 = 11 rows.
#define QXRSP_SHAPE kGeometry, kPen, kBrush, kCommon
// The frame shared by the six column creators, in which only the style table differs. An edit
// column gets 4 + 1 + 2 + 1 + 3 + 9 + 1 + 3 + 2 = 26 rows, a ddrs column 27.
#define QXRSP_COLUMN(style) kGeometry, kBorder, kColumn, kAlignment, kColors, kFont, kAutoSize, style, kCommon

// Written out because it gives "rowsheet" as both name and kind, whereas the macro forwards the
// caller's object name.
HRESULT QXRSP_CreateRSControlProperties(IQXWS_ServiceContainer* site, HWND rowsheet, const char*, IQXWS_PropertyCollection** out) {
    return QXRSP_MakeObjectProperties(site, rowsheet, "rowsheet", "rowsheet", {kRowsheetControl}, out);
}
// The second argument is the kind text handed to QXRSP_MakeObjectProperties, which can differ from
// the function's name: an oval is "ellipse", a picture is "bitmap", and a column is "column"
// whatever its edit style. The definitions get their C linkage from the extern "C" declarations in
// the header, so a new creator has to be declared there too.
QXRSP_COLLECTION(QXRSP_CreateTextProperties, "text", kGeometry, kBorder, kText, kColors, kFont, kAutoSize, kCommon)
QXRSP_COLLECTION(QXRSP_CreateComputeProperties, "compute", kGeometry, kBorder, kCompute, kAlignment, kColors, kFont, kAutoSize,
                 kCommon)
QXRSP_COLLECTION(QXRSP_CreateLineProperties, "line", kLineEnds, kPen, kCommon)
QXRSP_COLLECTION(QXRSP_CreateOvalProperties, "ellipse", QXRSP_SHAPE)
QXRSP_COLLECTION(QXRSP_CreateRectangleProperties, "rectangle", QXRSP_SHAPE)
QXRSP_COLLECTION(QXRSP_CreateRoundRectProperties, "roundrectangle", QXRSP_SHAPE)
QXRSP_COLLECTION(QXRSP_CreatePictureProperties, "bitmap", kGeometry, kBorder, kPicture, kCommon)
QXRSP_COLLECTION(QXRSP_CreateEditColumnProperties, "column", QXRSP_COLUMN(kEditStyle))
QXRSP_COLLECTION(QXRSP_CreateDdlbColumnProperties, "column", QXRSP_COLUMN(kDdlbStyle))
QXRSP_COLLECTION(QXRSP_CreateDdrsColumnProperties, "column", QXRSP_COLUMN(kDdrsStyle))
QXRSP_COLLECTION(QXRSP_CreateCheckBoxColumnProperties, "column", QXRSP_COLUMN(kCheckBoxStyle))
QXRSP_COLLECTION(QXRSP_CreateRadioButtonsColumnProperties, "column", QXRSP_COLUMN(kRadioButtonsStyle))
QXRSP_COLLECTION(QXRSP_CreateEditMaskColumnProperties, "column", QXRSP_COLUMN(kEditMaskStyle))
