/*
 * Feeds one block of graph source to the reader and checks the record it fills. Each line assigns
 * a dotted path to a field, and the value is converted by that field's kind: number, quoted
 * string, enumerated word, boolean or date. Lines that aren't assignments to known fields are
 * mixed in to show that they do no harm.
 */
#include "platform/qxvm/graph_event_lines.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The lines the graph's source writer makes are read back into the record; other lines, and
// words a field does not know, leave it as it was.
TEST(GraphEventLines, TheWritersLinesReadBackIntoTheRecord) {
    QXVM_HEAP heap = QXVM_HeapCreate();
    GraphRecord record{};
    // Set beforehand so that the unknown word wavy! can be seen to leave it alone; a zero couldn't
    // be told from a reset.
    record.ValuesAxis.Frame = 4;
    const char kEvent[] =
        "on gr_1.create\r\nTitleDispAttr = create grDispAttr\r\n"
        "TitleDispAttr.TextSize=-14\r\nTitleDispAttr.FaceName=\"Arial\"\r\nTitleDispAttr.Italic=true\r\n"
        "Category.Label=\"Mon~\"ths\"\r\nCategory.LabelDispAttr.Alignment=Right!\r\nCategory.DispAttr.Format=\"#,##0\"\r\n"
        "Values.MajorGridLine=dot!\r\nValues.Frame=wavy!\r\nValues.MaximumValue=2.5\r\nValues.MajorDivisions=4\r\n"
        "Values.DataType=adtDate!\r\nValues.MinValDateTime=DateTime(2026-12-24,10:30:00.000000)\r\n"
        "Values.DispAttr.FontCharSet=Symbol!\r\nValues.DispAttr.FontFamily=Modern!\r\nValues.DispAttr.FontPitch=Fixed!\r\n"
        "TitleDispAttr.FontCharSet=Klingon!\r\nLegendDispAttr.TextColor=255\r\nPieDispAttr.AutoSize=true\r\nSeries.ScaleType=Log10!\r\nthis.x=1\r\nend on\r\n";
    qxvm::ReadGraphEventLines(kEvent, heap, record);
    EXPECT_EQ(record.TitleAttrs.Font.lfHeight, -14);
    EXPECT_STREQ(record.TitleAttrs.Font.lfFaceName, "Arial");
    EXPECT_EQ(record.TitleAttrs.Font.lfItalic, 1);
    ASSERT_NE(record.CategoryAxis.Label, nullptr);
    // The source escape ~" becomes a plain quote in the stored label.
    EXPECT_STREQ(record.CategoryAxis.Label, "Mon\"ths");
    EXPECT_EQ(record.CategoryAxis.LabelDispAttr.Alignment, 2);
    ASSERT_NE(record.CategoryAxis.DispAttr.Format, nullptr);
    EXPECT_STREQ(record.CategoryAxis.DispAttr.Format, "#,##0");
    EXPECT_EQ(record.ValuesAxis.MajorGridLine, 2);
    EXPECT_EQ(record.ValuesAxis.Frame, 4);
    EXPECT_EQ(record.ValuesAxis.MaximumValue, 2.5);
    EXPECT_EQ(record.ValuesAxis.MajorDivisions, 4);
    EXPECT_EQ(record.ValuesAxis.DataType, 4);
    // Years count from 1900 and months from 0, so 2026-12 is stored as 126 and 11.
    EXPECT_EQ(record.ValuesAxis.MinValDateTime.Year, 126);
    EXPECT_EQ(record.ValuesAxis.MinValDateTime.Month, 11);
    EXPECT_EQ(record.ValuesAxis.MinValDateTime.Hour, 10);
    EXPECT_EQ(record.ValuesAxis.DispAttr.Font.lfCharSet, 2);
    // Family and pitch share one byte: FF_MODERN (0x30) combined with FIXED_PITCH (0x01). The
    // second line must keep the bits set by the first.
    EXPECT_EQ(record.ValuesAxis.DispAttr.Font.lfPitchAndFamily, 0x31);
    // Klingon! is no known character set, so the zeroed record's 0 remains.
    EXPECT_EQ(record.TitleAttrs.Font.lfCharSet, 0);
    EXPECT_EQ(record.LegendAttrs.TextColor, 255u);
    EXPECT_TRUE(record.PieAttrs.AutoSize);
    EXPECT_EQ(record.SeriesAxis.ScaleType, 1);
    QXVM_HeapDestroy(heap);
}

}  // namespace
