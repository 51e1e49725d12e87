/*
 * Cuts strips into image list pictures and draws them, directly and through list view and tree
 * view controls. Strip paints the source bitmap, MaskedList puts it in a list with a white
 * background, and Target supplies a fresh blue surface. The colour found at a pixel therefore
 * tells whether the picture, the list's background or the untouched target shows there. The
 * control tests render a window and sample one pixel where the item's image should be.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/win32/headless.h"
#include "tests/support/strict_responder.h"

namespace {

using namespace qxwin;

// Differs from the picture and target colours, so a masked pixel that was drawn by mistake can be
// told from the rest.
constexpr COLORREF kMask = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A strip of two 4x4 pictures: the first all red, the second green with a mask-coloured top row.
HBITMAP Strip() {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP strip = CreateBitmap(8, 4, 1, 32, nullptr);
    HGDIOBJ previous = SelectObject(dc, strip);
    // Columns 0 to 3 form the first picture and 4 to 7 the second; the mask colour is used only in
    // the second one's row 0.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) SetPixel(dc, x, y, x < 4 ? kRed : y == 0 ? kMask : kGreen);
    // Puts the old bitmap back so that the strip is not selected in a DC when the callers hand it
    // on or delete it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    // The caller owns the bitmap and has to delete it.
    return strip;
}

// A 10x10 blue target in a memory DC.
struct Target {
    // The members declared below are initialised before this body runs, so dc and bitmap already
    // exist here.
    Target() {
        SelectObject(dc, bitmap);
        RECT all{0, 0, 10, 10};
        HBRUSH blue = CreateSolidBrush(kBlue);
        FillRect(dc, &all, blue);
        DeleteObject(blue);
    }
    ~Target() {
        // The DC goes first because the bitmap is still selected into it, and GDI does not delete
        // a bitmap while it is selected.
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    COLORREF At(int x, int y) const { return BitmapPixels(bitmap).At(x, y); }
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(10, 10, 1, 32, nullptr);
};

TEST(ImageListTest, CutsStripsAndCountsThem) {
    // Starts with room for two pictures and grows by two, so adding the second strip goes past the
    // initial size.
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2);
    HBITMAP strip = Strip();
    // Both add calls return the index of the first new picture. A strip 8 pixels wide gives 8 / 4
    // = 2 pictures, so the results are 0 and 2 and the count is 4.
    EXPECT_EQ(ImageList_AddMasked(list, strip, kMask), 0);
    EXPECT_EQ(ImageList_Add(list, strip, nullptr), 2);
    EXPECT_EQ(ImageList_GetImageCount(list), 4);
    HBITMAP narrow = CreateBitmap(3, 4, 1, 32, nullptr);
    // At 3 pixels the bitmap is narrower than one 4-pixel picture, so there is nothing to cut and
    // the call returns -1.
    EXPECT_EQ(ImageList_Add(list, narrow, nullptr), -1);
    EXPECT_EQ(ImageList_AddMasked(list, nullptr, kMask), -1);
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 4);
    // Four pictures have indexes 0 to 3, so 4 is one past the end.
    EXPECT_FALSE(ImageList_Remove(list, 4));
    EXPECT_TRUE(ImageList_Remove(list, 0));
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    Target target;
    // The removal left three pictures, so index 3, valid a moment ago, no longer is.
    EXPECT_FALSE(ImageList_Draw(list, 3, target.dc, 0, 0, ILD_NORMAL));
    EXPECT_TRUE(ImageList_Destroy(list));
    // A destroyed list is unknown from then on: destroying it again fails and its count is 0.
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_Create(0, 16, 0, 1, 1), nullptr);
    DeleteObject(strip);
    DeleteObject(narrow);
}

// A masked list of the strip's two pictures, with a white background.
HIMAGELIST MaskedList(HBITMAP strip) {
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2);
    ImageList_AddMasked(list, strip, kMask);
    ImageList_SetBkColor(list, RGB(255, 255, 255));
    // The caller destroys the list and still has to delete the strip.
    return list;
}

TEST(ImageListTest, ATransparentDrawLeavesTheMaskColoursPixelsAlone) {
    HBITMAP strip = Strip();
    HIMAGELIST list = MaskedList(strip);
    struct Case {
        UINT style;
        COLORREF maskRow;  // what the picture's top row leaves on the target
        COLORREF body;
    };
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // A selected picture is blended half and half with the highlight colour, channel by channel
    // with the fraction dropped. If the highlight's green were 120, the result would be (255 +
    // 120) / 2 = 187.
    COLORREF selectedGreen = RGB((0 + GetRValue(highlight)) / 2, (255 + GetGValue(highlight)) / 2, (0 + GetBValue(highlight)) / 2);
    const Case cases[] = {
        {ILD_TRANSPARENT, kBlue, kGreen},
        {ILD_NORMAL, RGB(255, 255, 255), kGreen},  // with a background colour the mask shows it
        {ILD_TRANSPARENT | ILD_SELECTED, kBlue, selectedGreen},
    };
    for (const Case& c : cases) {
        Target target;
        // Drawn at (3, 3), the 4x4 picture covers 3 to 6 both ways. So (4, 3) lies in its
        // mask-coloured top row, (4, 5) in its green body and (8, 5) beside it.
        EXPECT_TRUE(ImageList_Draw(list, 1, target.dc, 3, 3, c.style));
        EXPECT_EQ(target.At(4, 3), c.maskRow) << c.style;
        EXPECT_EQ(target.At(4, 5), c.body) << c.style;
        EXPECT_EQ(target.At(8, 5), kBlue) << c.style;  // outside the picture
    }
    ImageList_Destroy(list);
    DeleteObject(strip);
}

// Drawing a picture again shows what the list holds now: a new background colour, and after a
// removal the picture that took the removed one's index.
TEST(ImageListTest, ADrawAfterAChangeShowsTheChange) {
    HBITMAP strip = Strip();
    HIMAGELIST list = MaskedList(strip);
    struct Step {
        const char* change;
        std::function<void()> make;
        int index;
        COLORREF maskRow, body;
    };
    // The steps share one list and build on each other, so their order matters: the background
    // removed in the third step is still absent in the fourth, which is why the mask row stays
    // blue there.
    const Step steps[] = {
        {"first draw", [] {}, 1, RGB(255, 255, 255), kGreen},
        {"new background", [&] { ImageList_SetBkColor(list, kRed); }, 1, kRed, kGreen},
        {"no background", [&] { ImageList_SetBkColor(list, CLR_NONE); }, 1, kBlue, kGreen},
        {"first picture removed", [&] { ImageList_Remove(list, 0); }, 0, kBlue, kGreen},
    };
    for (const Step& step : steps) {
        step.make();
        // The second draw follows with no change in between and goes to a new target, so it has to
        // give the same pixels as the first.
        for (int twice = 0; twice < 2; ++twice) {
            Target target;
            EXPECT_TRUE(ImageList_Draw(list, step.index, target.dc, 3, 3, ILD_NORMAL));
            EXPECT_EQ(target.At(4, 3), step.maskRow) << step.change;
            EXPECT_EQ(target.At(4, 5), step.body) << step.change;
        }
    }
    ImageList_Destroy(list);
    DeleteObject(strip);
}

TEST(ImageListTest, AListViewDrawsItsItemsImages) {
    qxtest::StrictResponder responder;
    HWND parent = CreateWindowExA(0, "Static", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND view = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_LIST, 0, 0, 200, 100, parent, nullptr, nullptr, nullptr);
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2);
    HBITMAP strip = Strip();
    ImageList_AddMasked(list, strip, kMask);
    SendMessageA(view, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(list));
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    // The text field is not const because the same structure also serves to read text back; the
    // insert only reads it.
    item.pszText = const_cast<LPSTR>("red");
    item.iImage = 0;
    SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    UpdateWindow(view);
    // The left field carries the request in: LVIR_ICON asks for the icon's part of the item. The
    // message then overwrites the structure with the rectangle.
    RECT icon{LVIR_ICON, 0, 0, 0};
    SendMessageA(view, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&icon));
    Image picture = RenderWindow(view);
    // Two pixels in from the corner is still inside a 4x4 picture drawn from there.
    EXPECT_EQ(picture.At(icon.left + 2, icon.top + 2), kRed);
    // Destroying the parent destroys the child control with it.
    DestroyWindow(parent);
    ImageList_Destroy(list);
    DeleteObject(strip);
}

TEST(ImageListTest, ATreeViewDrawsEachItemsImageAndTheSelectedImageForTheCaret) {
    qxtest::StrictResponder responder;
    HWND parent = CreateWindowExA(0, "Static", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, parent, nullptr, nullptr, nullptr);
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2);
    HBITMAP strip = Strip();
    ImageList_AddMasked(list, strip, kMask);
    SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
    TVINSERTSTRUCTA insert{TVI_ROOT, TVI_LAST, {}};
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPSTR>("item");
    insert.item.iImage = 0;          // red
    insert.item.iSelectedImage = 1;  // green
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    RECT label{};
    // TRUE asks for the rectangle of the text alone, which gives the position the image is
    // measured back from.
    ASSERT_TRUE(TreeView_GetItemRect(tree, item, &label, TRUE));
    UpdateWindow(tree);
    // The image is expected to start 16 pixels left of the text; the sample is taken 1 pixel into
    // it and 2 pixels down.
    int x = label.left - 16 + 1, y = label.top + 2;
    EXPECT_EQ(RenderWindow(tree).At(x, y), kRed);
    // The same pixel is read before and after the item becomes the caret, so the change from red
    // to green shows the switch from iImage to iSelectedImage.
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    UpdateWindow(tree);
    EXPECT_EQ(RenderWindow(tree).At(x, y), kGreen);
    DestroyWindow(parent);
    ImageList_Destroy(list);
    DeleteObject(strip);
}

}  // namespace
