#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxrse/rowsheet_testing.h"
#include "platform/qxvm/library_file.h"
#include "platform/win32/graphics_testing.h"
#include "platform/win32/headless.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/strict_responder.h"
#include "tests/support/temporary_directory.h"

namespace {

// In the rowsheet's units (9 across and 4 down a pixel): bands 20 pixels high; t_1 at (2,2) and
// r_1 at (50,2), 40 and 20 by 14 pixels; the column as t_1 in the detail band.
constexpr char kSyntax[] =
    "rowsheet(color=16777215 show.definition=1)\r\n"
    "table(column=(type=char(10) name=id) column=(type=decimal(2) name=amount) column=(type=date name=due))\r\n"
    "header(height=80)\r\ndetail(height=80)\r\nsummary(height=0)\r\nfooter(height=0)\r\n"
    "text(name=t_1 band=header x=9 y=8 width=180 height=56 text='Id' color=255)\r\n"
    "rectangle(name=r_1 band=header x=225 y=8 width=90 height=56 brush.color=65280 pen.color=0)\r\n"
    "column(name=id band=detail id=1 x=9 y=8 width=180 height=56)\r\n";

struct RowsheetWindow : ::testing::Test {
    RowsheetWindow() {
        parent = CreateWindowExA(0, "Static", "", WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
        std::string error;
        QXRSE_OBJECT object = qxrse::RowsheetObject::FromSyntax(kSyntax, error);
        window = QXRSE_CreateControl(QXRSE_CONTROL_CLASS, nullptr, WS_CHILD | WS_VISIBLE, 10, 10, 300, 300, parent, 1, nullptr, object);
        QXRSE_FreeObject(object);
    }
    ~RowsheetWindow() override { DestroyWindow(parent); }

    // The band names drawn at the left edge since the mark.
    int DrawnBands(size_t mark, std::string_view name) const {
        int count = 0;
        for (const qxwin::DrawOp* op : qxwin::WindowDisplayList(window)->Since(mark))
            if (op->kind == qxwin::DrawKind::Text && op->Text() == name) ++count;
        return count;
    }
    void PointAt(int x, int y) const {
        POINT point{x, y};
        ClientToScreen(window, &point);
        SetCursorPos(point.x, point.y);
    }

    HWND parent = nullptr;
    HWND window = nullptr;
};

// The window holds its own reference: the object a caller got stays whole after the window goes.
TEST_F(RowsheetWindow, TheObjectOutlivesTheWindowThatShowedIt) {
    QXRSE_OBJECT object = QXRSE_GetControlObject(window);
    ASSERT_NE(object, nullptr);
    DestroyWindow(window);
    EXPECT_EQ(QXRSE_GetControlObject(window), nullptr);
    EXPECT_NE(object->Find("t_1"), nullptr);
    EXPECT_NE(object->Syntax().find("rectangle(name=r_1 band=header"), std::string::npos);
    QXRSE_FreeObject(object);
}

// Each inserted row repeats the detail band; nothing is drawn while redraw is off, one paint
// follows when it comes back on.
TEST_F(RowsheetWindow, InsertedRowsRepeatTheDetailBandAndRedrawOffDrawsNothing) {
    // Tall enough to show every row: what is drawn out of view is not recorded.
    MoveWindow(parent, 0, 0, 400, 2000, FALSE);
    MoveWindow(window, 10, 10, 300, 1900, FALSE);
    for (int row = 1; row <= 15; ++row) SendMessageA(window, QXRSE_INSERT_ROW, 0, row);
    size_t mark = qxwin::MarkWindowDrawing(window);
    UpdateWindow(window);
    EXPECT_EQ(DrawnBands(mark, "detail"), 16);
    EXPECT_EQ(DrawnBands(mark, "header"), 1);
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(window, nullptr, TRUE);
    mark = qxwin::MarkWindowDrawing(window);
    UpdateWindow(window);
    EXPECT_TRUE(qxwin::WindowDisplayList(window)->Since(mark).empty());
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    UpdateWindow(window);
    EXPECT_EQ(DrawnBands(mark, "detail"), 16);
}

// A paint of a part draws the objects that reach into it, an object cut by its edge among them,
// and draws none of those wholly outside it.
TEST_F(RowsheetWindow, APaintOfAPartDrawsTheObjectsReachingIntoIt) {
    for (int row = 1; row <= 3; ++row) SendMessageA(window, QXRSE_INSERT_ROW, 0, row);
    UpdateWindow(window);
    // The detail rows' tops are 34, 68, 102 and 136; the column "id" is (2,2) to (42,16) in each.
    const struct {
        RECT part;
        std::vector<LONG> tops;  // of the "id" columns drawn
    } kCases[] = {
        {{30, 80, 60, 90}, {70}},          // the second row's lower right corner
        {{0, 0, 300, 300}, {36, 70, 104, 138}},
        {{41, 36, 42, 37}, {36}},          // one pixel of the first row's column
        {{42, 36, 60, 300}, {}},           // right of every column
        {{0, 84, 300, 104}, {}},           // between the second row's column and the third's
    };
    for (const auto& c : kCases) {
        InvalidateRect(window, &c.part, TRUE);
        const size_t mark = qxwin::MarkWindowDrawing(window);
        UpdateWindow(window);
        std::vector<LONG> tops;
        for (const qxwin::DrawOp* op : qxwin::WindowDisplayList(window)->Since(mark))
            if (op->kind == qxwin::DrawKind::FormattedText && op->Text() == "id") tops.push_back(op->rect.top);
        EXPECT_EQ(tops, c.tops) << c.part.left << "," << c.part.top;
    }
}

TEST_F(RowsheetWindow, BandsAndObjectsUnderThePointer) {
    SendMessageA(window, QXRSE_INSERT_ROW, 0, 1);
    // Header 0..20 and its separator bar to 34; detail rows of 20 plus 14 each.
    const struct {
        int x, y;
        const char* band;
        const char* object;
    } kCases[] = {
        {5, 5, "header\t1", "t_1\t1"},   {55, 5, "header\t1", "r_1\t1"},  {100, 5, "header\t1", ""},
        {5, 38, "detail\t1", "id\t1"},   {5, 72, "detail\t2", "id\t2"},   {5, 299, "", ""},
    };
    for (const auto& c : kCases) {
        PointAt(c.x, c.y);
        char band[32] = {}, object[32] = {};
        QXRSE_GetBandAtPointer(window, band, sizeof band);
        QXRSE_GetObjectAtPointer(window, object, sizeof object);
        EXPECT_STREQ(band, c.band) << c.x << "," << c.y;
        EXPECT_STREQ(object, c.object) << c.x << "," << c.y;
    }
    EXPECT_EQ(QXRSE_SetActionCode(window, 2, 0), 1);
    EXPECT_EQ(QXRSE_SetActionCode(parent, 2, 0), 0);
}

// The window draws the rowsheet's units as the pixels the painters convert them to (9 units
// to 2 pixels across, 4 to 1 down, halves away from zero), each part of a place converted on
// its own, below its band's top; the band tops follow the converted heights and their bars.
TEST_F(RowsheetWindow, TheWindowDrawsItsUnitsAsThePaintersPixels) {
    struct Case {
        int x, y, width, height;  // units
        RECT drawn;               // pixels in the detail band's first row, whose top is 34
    };
    const Case kCases[] = {
        {0, 0, 9, 4, {0, 34, 2, 35}},        {9, 8, 180, 56, {2, 36, 42, 50}},    {10, 6, 13, 2, {2, 36, 5, 37}},
        {5, 2, 4, 6, {1, 35, 2, 37}},        {450, 400, 45, 40, {100, 134, 110, 144}},
    };
    for (const Case& c : kCases) {
        const std::string create = "create rectangle(name=r_x band=detail x=" + std::to_string(c.x) + " y=" + std::to_string(c.y) +
                                   " width=" + std::to_string(c.width) + " height=" + std::to_string(c.height) + ")";
        QXRSE_FreeText(window, QXRSE_Modify(window, create.c_str()));
        const size_t mark = qxwin::MarkWindowDrawing(window);
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
        RECT drawn{};
        for (const qxwin::DrawOp* op : qxwin::WindowDisplayList(window)->Since(mark))
            if (op->kind == qxwin::DrawKind::Rectangle && op->rect.top >= 34) drawn = op->rect;
        EXPECT_TRUE(EqualRect(&drawn, &c.drawn)) << c.x << " " << c.y << " " << c.width << " " << c.height << ": " << drawn.left
                                                 << " " << drawn.top << " " << drawn.right << " " << drawn.bottom;
        QXRSE_FreeText(window, QXRSE_Modify(window, "destroy r_x"));
    }
    // Header 80 units (20 pixels) and its 14-pixel bar; the detail band's 80 units and its bar.
    const struct {
        LONG band;
        LONG top;
    } kTops[] = {{1, 0}, {2, 34}, {3, 68}, {4, 82}, {0, -1}, {5, -1}};
    for (const auto& t : kTops) EXPECT_EQ(QXRSE_GetBandTop(window, t.band), t.top) << t.band;
    EXPECT_EQ(QXRSE_GetBandTop(parent, 2), -1);
}

// The horizontal scroll range follows the objects' extent, also after a change.
TEST_F(RowsheetWindow, TheScrollRangeFollowsTheObjects) {
    int low = 0, high = 0;
    GetScrollRange(window, SB_HORZ, &low, &high);
    EXPECT_EQ(high, 70);
    QXRSE_FreeText(window, QXRSE_Modify(window, "r_1.x=1800"));
    GetScrollRange(window, SB_HORZ, &low, &high);
    EXPECT_EQ(high, 420);
}

TEST_F(RowsheetWindow, ZOrderMovesAndColumnQueries) {
    EXPECT_TRUE(QXRSE_SetObjectZOrder(window, "T_1", 0, 1));
    EXPECT_EQ(qxrse::Objects(window), (std::vector<std::string>{"r_1", "id", "t_1"}));
    EXPECT_TRUE(QXRSE_SetObjectZOrder(window, "id", 0, 0));
    EXPECT_EQ(qxrse::Objects(window), (std::vector<std::string>{"id", "r_1", "t_1"}));
    EXPECT_FALSE(QXRSE_SetObjectZOrder(window, "none", 0, 1));
    const struct {
        LONG number;
        LONG type;
    } kTypes[] = {{1, 1}, {2, 10}, {3, 4}, {4, 0}, {0, 0}};
    for (const auto& c : kTypes) EXPECT_EQ(QXRSE_GetColumnDataType(window, c.number), c.type) << c.number;
    EXPECT_EQ(QXRSE_GetColumnNumber(window, "Amount"), 2);
}

// The picture: the text in its colour, the rectangle filled with its brush.
TEST_F(RowsheetWindow, TheSnapshotShowsTheTextAndTheRectangle) {
    UpdateWindow(window);
    const qxwin::Image picture = qxwin::RenderWindow(window);
    EXPECT_EQ(picture.At(60, 9), RGB(0, 255, 0));
    bool red = false;
    for (int x = 2; x < 40 && !red; ++x)
        for (int y = 2; y < 16 && !red; ++y) red = picture.At(x, y) == RGB(255, 0, 0);
    EXPECT_TRUE(red);
    EXPECT_EQ(picture.At(150, 9), RGB(255, 255, 255));
}

// A bitmap draws its PNG file in its box; a file that gives no picture leaves its frame.
TEST_F(RowsheetWindow, ABitmapDrawsItsPictureElseItsFrame) {
    const qxtest::TemporaryDirectory folder;
    const std::string png = (folder / "rowsheet_bitmap.png").string();
    {
        std::ofstream out(png, std::ios::binary);
        out << qxtest::PngBytes(4, 4, RGB(0, 128, 255));
    }
    const std::string create = "create bitmap(name=b_1 band=header x=450 y=8 width=36 height=32 filename=\"" + png + "\")\t"
                               "create bitmap(name=b_2 band=header x=540 y=8 width=36 height=32 filename=\"missing.png\")";
    QXRSE_FreeText(window, QXRSE_Modify(window, create.c_str()));
    UpdateWindow(window);
    const qxwin::Image picture = qxwin::RenderWindow(window);
    EXPECT_EQ(picture.At(104, 6), RGB(0, 128, 255));
    EXPECT_EQ(picture.At(120, 2), RGB(0, 0, 0));     // the missing picture's frame
    EXPECT_EQ(picture.At(124, 6), RGB(255, 255, 255));
    std::remove(png.c_str());
}

// Stored objects: saved in one library, found along a list from its second library; a missing
// entry and bytes of another kind give none.
// A grid presentation: two columns side by side under their headings, and a text right of them.
// In units: id 50 pixels wide from 0, city 80 from 50, bands 20 pixels high.
constexpr char kGridSyntax[] =
    "rowsheet(processing=1 show.definition=0)\r\n"
    "table(column=(type=char(10) name=id) column=(type=char(20) name=city))\r\n"
    "header(height=80)\r\ndetail(height=80)\r\nsummary(height=0)\r\nfooter(height=0)\r\n"
    "text(name=id_t band=header x=0 y=8 width=225 height=64 text='Id')\r\n"
    "text(name=city_t band=header x=225 y=8 width=360 height=64 text='City')\r\n"
    "column(name=id band=detail id=1 x=0 y=8 width=225 height=64)\r\n"
    "column(name=city band=detail id=2 x=225 y=8 width=360 height=64)\r\n";

TEST(RowsheetGrid, AHeaderBoundaryDraggedResizesTheColumnAndMovesThoseRightOfIt) {
    HWND parent = CreateWindowExA(0, "Static", "", WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
    struct Case {
        const char* syntax;
        int pressX, pressY, releaseX;
        // In units: id's width and its heading's, city's x, its heading's x and its width, syntax modified.
        const char* after;
    };
    // Pressed and let go in pixels: id's edge at 50 taken to 70 makes it 315 units wide and
    // moves city and its heading as much; city's edge at 130 taken to 100 narrows it to 225.
    for (Case c : {Case{kGridSyntax, 50, 8, 70, "315\n315\n315\n315\n360\nyes"},
                   Case{kGridSyntax, 130, 8, 100, "225\n225\n225\n225\n225\nyes"},
                   Case{kGridSyntax, 50, 30, 70, "225\n225\n225\n225\n360\nno"},
                   Case{kGridSyntax, 30, 8, 70, "225\n225\n225\n225\n360\nno"}, Case{kSyntax, 42, 8, 70, "180\n?\n?\n?\n?\nno"}}) {
        std::string error;
        QXRSE_OBJECT object = qxrse::RowsheetObject::FromSyntax(c.syntax, error);
        HWND window = QXRSE_CreateControl(QXRSE_CONTROL_CLASS, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 300, parent, 1, nullptr, object);
        QXRSE_FreeObject(object);
        qxwin::MouseDown(qxwin::MouseButton::Left, qxwin::ScreenPoint(window, c.pressX, c.pressY));
        qxwin::MouseMove(qxwin::ScreenPoint(window, c.releaseX, c.pressY));
        qxwin::MouseUp(qxwin::MouseButton::Left, qxwin::ScreenPoint(window, c.releaseX, c.pressY));
        char* text = QXRSE_Describe(window, "id.width\tid_t.width\tcity.x\tcity_t.x\tcity.width\trowsheet.syntax.modified");
        EXPECT_STREQ(text, c.after) << c.pressX << "," << c.pressY;
        QXRSE_FreeText(window, text);
        DestroyWindow(window);
    }
    DestroyWindow(parent);
}

TEST(RowsheetStore, SavedObjectsLoadAlongTheLibraryList) {
    const qxtest::TemporaryDirectory folder;
    const std::string first = (folder / "rs_first.qxl").string(), second = (folder / "rs_second.qxl").string();
    std::string error;
    ASSERT_TRUE(qxvm::LibraryFile::Create(first, error)) << error;
    ASSERT_TRUE(qxvm::LibraryFile::Create(second, error)) << error;
    QXRSE_OBJECT object = qxrse::RowsheetObject::FromSyntax(kSyntax, error);
    ASSERT_EQ(QXRSE_SaveObject(object, second.c_str(), "d_a.rso"), 0);
    EXPECT_EQ(QXRSE_SaveObject(object, (folder / "none/x.qxl").string().c_str(), "d_a.rso"), -1);
    {
        auto library = qxvm::LibraryFile::Open(first, true, error);
        qxvm::LibraryEntry other{"d_b.rso", "rso", "", "not a rowsheet", 0, 0};
        ASSERT_TRUE(library->Write({other}, {}, error)) << error;
    }
    const char* list[] = {first.c_str(), second.c_str()};
    QXRSE_OBJECT loaded = QXRSE_LoadObject(list, 2, "d_a", nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Syntax(), object->Syntax());
    EXPECT_EQ(QXRSE_LoadObject(list, 2, "d_b", nullptr), nullptr);
    EXPECT_EQ(QXRSE_LoadObject(list, 2, "d_c", nullptr), nullptr);
    EXPECT_EQ(QXRSE_LoadObject(list, 1, "d_a", nullptr), nullptr);
    QXRSE_FreeObject(loaded);
    QXRSE_FreeObject(object);
    std::remove(first.c_str());
    std::remove(second.c_str());
}

// The expression dialog lists the table's columns; choosing one inserts it at the caret; OK
// gives the edited text in a new text, Cancel leaves the caller's text.
TEST_F(RowsheetWindow, TheExpressionDialogEditsWithTheColumnNames) {
    qxtest::StrictResponder responder;
    std::string listed;
    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        char caption[64] = {};
        GetWindowTextA(dialog.Dialog(), caption, sizeof caption);
        EXPECT_STREQ(caption, "Modify Expression");
        const HWND list = dialog.Item(102);
        for (int i = 0; i < int(SendMessageA(list, LB_GETCOUNT, 0, 0)); ++i) {
            char name[64] = {};
            SendMessageA(list, LB_GETTEXT, WPARAM(i), LPARAM(name));
            listed += std::string(name) + " ";
        }
        EXPECT_EQ(dialog.Text(101), "amount > 0");
        dialog.Type(101, "amount > 0 and ");
        SendMessageA(dialog.Item(101), EM_SETSEL, 15, 15);
        dialog.Select(102, 2);
        dialog.Click(IDOK);
    });
    char start[] = "amount > 0";
    char* text = start;
    EXPECT_EQ(QXRSE_EditExpressionDialog(window, parent, "id", &text, 1), 0);
    EXPECT_EQ(listed, "id amount due ");
    ASSERT_NE(text, start);
    EXPECT_STREQ(text, "amount > 0 and due");
    QXRSE_FreeText(window, text);

    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.Click(IDCANCEL); });
    text = start;
    EXPECT_EQ(QXRSE_EditComputeExpression(window, parent, "id", &text, 1), 1);
    EXPECT_EQ(text, start);
}

}  // namespace
