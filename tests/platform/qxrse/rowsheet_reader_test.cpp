/*
 * Parses one fixed syntax text into a rowsheet object and walks it through the C reader calls. The
 * reader carries the position: a column step moves from column to column, a band step picks the
 * current band, and an object step moves within that band. Record calls then fill a caller's
 * struct for the object handed to them. The tests therefore depend on call order, since the First
 * and Next calls act on whatever position the earlier ones left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_object.h"

namespace {

// The order of the statements matters: the header band holds t_1, e_1, r_1, rr_1 and b_1 in that
// sequence, and the tests below step through them by position rather than by name.
constexpr char kSyntax[] =
    "rowsheet(color=255 pointer='Arrow!' grid.lines=1)\r\n"
    "table(column=(type=char(10) name=id dbname='cust.id' key=yes) column=(type=decimal(2) name=amount) "
    "column=(type=datetime name=seen) column=(type=ulong name=n))\r\n"
    "header(height=20)\r\n"
    "text(name=t_1 band=header x=1 y=2 width=30 height=10 text='Id' alignment=2 font.face='Arial' font.height=-10 border=0)\r\n"
    "column(name=id band=detail id=1 x=1 y=2 width=30 height=10 edit.style=ddlb tabsequence=20 font.weight=700)\r\n"
    "compute(name=c_1 band=summary x=5 y=0 width=40 height=10 expression='sum(amount)' format='#,##0')\r\n"
    "line(name=l_1 band=footer x1=0 y1=1 x2=90 y2=1 pen.style=2 pen.width=1 pen.color=0)\r\n"
    "ellipse(name=e_1 band=header x=40 y=1 width=8 height=8 brush.color=65280 brush.hatch=6)\r\n"
    "rectangle(name=r_1 band=header x=50 y=1 width=8 height=8)\r\n"
    "roundrectangle(name=rr_1 band=header x=60 y=1 width=8 height=8)\r\n"
    "bitmap(name=b_1 band=header x=70 y=1 width=8 height=8 filename='logo.png' invert=1)\r\n";

// The reader is closed before the object it was opened on is freed, the reverse of the set-up. The
// constructor uses EXPECT because gtest's fatal ASSERT macros cannot be used in a constructor, so
// a failed parse is recorded there and does not stop the constructor.
struct RowsheetReader : ::testing::Test {
    RowsheetReader() {
        std::string error;
        object = qxrse::RowsheetObject::FromSyntax(kSyntax, error);
        EXPECT_NE(object, nullptr) << error;
        EXPECT_TRUE(QXRSE_OpenReader(object, &reader));
    }
    ~RowsheetReader() override {
        QXRSE_CloseReader(&reader);
        QXRSE_FreeObject(object);
    }
    QXRSE_OBJECT object = nullptr;
    QXRSE_Reader reader{};
};

TEST_F(RowsheetReader, SettingsAndColumnsWithTheirValueTypes) {
    QXRSE_RowsheetRecord settings{};
    ASSERT_TRUE(QXRSE_GetRowsheetAttrs(&reader, &settings));
    EXPECT_EQ(settings.Color, 255u);
    EXPECT_STREQ(settings.Pointer, "Arrow!");
    const struct {
        const char* name;
        SHORT type;
        // Takes the number in the parentheses of the type: 10 for char(10), 2 for decimal(2), and
        // 0 for datetime and ulong, which have none.
        DWORD length;
        BYTE key;
    } kColumns[] = {{"id", 1, 10, 1}, {"amount", 10, 2, 0}, {"seen", 3, 0, 0}, {"n", 11, 0, 0}};
    QXRSE_ColumnRecord column{};
    // The answer of the previous step is checked at the top of the next turn, so a missing column
    // fails inside the loop and a fifth one fails the check after it.
    BOOL more = QXRSE_FirstColumn(&reader, &column);
    for (const auto& c : kColumns) {
        ASSERT_TRUE(more) << c.name;
        EXPECT_STREQ(column.Name, c.name);
        EXPECT_EQ(column.ValueType, c.type) << c.name;
        EXPECT_EQ(column.Length, c.length) << c.name;
        EXPECT_EQ(column.IsKey, c.key) << c.name;
        more = QXRSE_NextColumn(&reader, &column);
    }
    EXPECT_FALSE(more);
    // Starting over works after the end was reached: the first column comes back, with its
    // database name read without the quotes.
    ASSERT_TRUE(QXRSE_FirstColumn(&reader, &column));
    EXPECT_STREQ(column.DbName, "cust.id");
}

// Bands in order with their codes, each band's objects back to front with their kinds.
TEST_F(RowsheetReader, BandsInOrderAndTheirObjectsByKind) {
    const struct {
        const char* band;
        SHORT code;
        std::vector<SHORT> kinds;
    } kBands[] = {{"header", 1, {7, 3, 5, 6, 0}}, {"detail", 2, {1}}, {"summary", 3, {2}}, {"footer", 4, {4}}};
    QXRSE_BandRecord band{};
    BOOL more = QXRSE_FirstBand(&reader, &band);
    for (const auto& c : kBands) {
        ASSERT_TRUE(more) << c.band;
        EXPECT_STREQ(band.Name, c.band);
        EXPECT_EQ(band.Code, c.code);
        std::vector<SHORT> kinds;
        // The object calls take no band: they follow the one the last FirstBand or NextBand
        // settled on, and a null item ends it.
        for (QXRSE_READER_OBJECT item = QXRSE_FirstObject(&reader); item != nullptr; item = QXRSE_NextObject(&reader))
            kinds.push_back(QXRSE_GetObjectKind(&reader, item));
        EXPECT_EQ(kinds, c.kinds) << c.band;
        more = QXRSE_NextBand(&reader, &band);
    }
    EXPECT_FALSE(more);
}

// Each kind's record gives its attributes by field; an absent one is null, and a record of
// another kind is refused.
TEST_F(RowsheetReader, EachKindsRecordGivesItsFields) {
    QXRSE_BandRecord band{};
    ASSERT_TRUE(QXRSE_FirstBand(&reader, &band));
    QXRSE_READER_OBJECT text = QXRSE_FirstObject(&reader);
    QXRSE_TextRecord textRecord{};
    ASSERT_TRUE(QXRSE_GetTextAttrs(&reader, text, &textRecord));
    EXPECT_STREQ(textRecord.Name, "t_1");
    EXPECT_STREQ(textRecord.Text, "Id");
    EXPECT_STREQ(textRecord.Alignment, "2");
    EXPECT_STREQ(textRecord.Font.Face, "Arial");
    EXPECT_STREQ(textRecord.Font.Height, "-10");
    EXPECT_EQ(textRecord.Color, nullptr);
    QXRSE_ShapeRecord shape{};
    // Asking for the wrong kind does not move the reader; the next step still goes from t_1 to
    // e_1.
    EXPECT_FALSE(QXRSE_GetEllipseAttrs(&reader, text, &shape));
    QXRSE_READER_OBJECT ellipse = QXRSE_NextObject(&reader);
    ASSERT_TRUE(QXRSE_GetEllipseAttrs(&reader, ellipse, &shape));
    EXPECT_STREQ(shape.BrushColor, "65280");
    EXPECT_STREQ(shape.BrushHatch, "6");
    // Passes over r_1 and rr_1 so that the following step lands on b_1, the fifth header object.
    QXRSE_NextObject(&reader);
    QXRSE_NextObject(&reader);
    QXRSE_BitmapRecord bitmap{};
    ASSERT_TRUE(QXRSE_GetBitmapAttrs(&reader, QXRSE_NextObject(&reader), &bitmap));
    EXPECT_STREQ(bitmap.FileName, "logo.png");
    EXPECT_STREQ(bitmap.Invert, "1");
    ASSERT_TRUE(QXRSE_NextBand(&reader, &band));
    QXRSE_ColumnObjectRecord column{};
    ASSERT_TRUE(QXRSE_GetColumnAttrs(&reader, QXRSE_FirstObject(&reader), &column));
    // The edit style and tab sequence arrive as numbers, ddlb as 2, while attributes such as the
    // font weight stay text.
    EXPECT_EQ(column.EditStyleCode, 2);
    EXPECT_EQ(column.TabSequence, 20);
    EXPECT_STREQ(column.Font.Weight, "700");
    ASSERT_TRUE(QXRSE_NextBand(&reader, &band));
    QXRSE_ComputeRecord compute{};
    ASSERT_TRUE(QXRSE_GetComputeAttrs(&reader, QXRSE_FirstObject(&reader), &compute));
    EXPECT_STREQ(compute.Expression, "sum(amount)");
    EXPECT_STREQ(compute.Format, "#,##0");
    ASSERT_TRUE(QXRSE_NextBand(&reader, &band));
    QXRSE_LineRecord line{};
    ASSERT_TRUE(QXRSE_GetLineAttrs(&reader, QXRSE_FirstObject(&reader), &line));
    EXPECT_STREQ(line.X2, "90");
    EXPECT_STREQ(line.PenStyle, "2");
}

// A refused open must leave the zeroed reader usable: stepping answers FALSE or null, and closing
// it is still allowed.
TEST(RowsheetReaderOpen, NoObjectGivesNoReader) {
    QXRSE_Reader reader{};
    EXPECT_FALSE(QXRSE_OpenReader(nullptr, &reader));
    QXRSE_BandRecord band{};
    EXPECT_FALSE(QXRSE_FirstBand(&reader, &band));
    EXPECT_EQ(QXRSE_FirstObject(&reader), nullptr);
    QXRSE_CloseReader(&reader);
}

}  // namespace
