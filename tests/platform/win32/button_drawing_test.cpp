// The faces and texts that buttons and statics draw themselves, read off the window's picture.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/graphics_testing.h"
#include "tests/support/window_test.h"

namespace {

class ControlFaces : public qxtest::WindowTest {
protected:
    // The control of the class and style, alone in a popup parent at (0, 0), painted.
    HWND Place(const char* className, DWORD style, const char* text, int width, int height) {
        parent_ = Make(WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 200, 100});
        HWND control = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(100)), nullptr, nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return control;
    }
    // How many pixels of the colour lie in the rectangle of the parent's picture.
    int Count(const RECT& area, COLORREF colour) {
        UpdateWindow(parent_);
        const qxwin::Image picture = qxwin::RenderWindow(parent_);
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) count += picture.At(x, y) == colour;
        return count;
    }
    COLORREF At(int x, int y) {
        UpdateWindow(parent_);
        return qxwin::RenderWindow(parent_).At(x, y);
    }
    HWND parent_ = nullptr;
};

const COLORREF kText = GetSysColor(COLOR_BTNTEXT);

// A push button: the raised edge, its text in the middle (grayed while disabled, where no
// pixel keeps the text colour), the sunken edge while pushed.
TEST_F(ControlFaces, APushButtonDrawsItsEdgeAndText) {
    HWND button = Place("Button", BS_PUSHBUTTON, "OK", 80, 24);
    const RECT face{12, 12, 88, 32};
    EXPECT_EQ(At(10, 10), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(At(89, 33), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_GT(Count(face, kText), 0);
    EXPECT_EQ(Count(RECT{12, 12, 30, 32}, kText), 0) << "the text is centred";

    SendMessageA(button, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(At(10, 10), GetSysColor(COLOR_3DSHADOW));
    SendMessageA(button, BM_SETSTATE, FALSE, 0);

    EnableWindow(button, FALSE);
    InvalidateRect(button, nullptr, TRUE);
    EXPECT_EQ(Count(face, kText), 0);
    EXPECT_GT(Count(face, GetSysColor(COLOR_GRAYTEXT)), 0);
}

// Check boxes and radio buttons: the mark at the left on the window colour, ticked or dotted
// only when checked, the text to its right.
TEST_F(ControlFaces, CheckBoxesAndRadioButtonsShowTheirState) {
    struct Case {
        const char* name;
        DWORD style;
        UINT check;
        bool marked;
    };
    const Case cases[] = {
        {"check box, unchecked", BS_AUTOCHECKBOX, BST_UNCHECKED, false},
        {"check box, checked", BS_AUTOCHECKBOX, BST_CHECKED, true},
        {"radio button, unchecked", BS_AUTORADIOBUTTON, BST_UNCHECKED, false},
        {"radio button, checked", BS_AUTORADIOBUTTON, BST_CHECKED, true},
    };
    const COLORREF mark = GetSysColor(COLOR_WINDOWTEXT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND button = Place("Button", c.style, "Choice", 120, 20);
        SendMessageA(button, BM_SETCHECK, c.check, 0);
        const RECT inside{13, 16, 20, 23};  // within the 13-pixel mark, 3 pixels in
        EXPECT_GT(Count(inside, GetSysColor(COLOR_WINDOW)), 0);
        EXPECT_EQ(Count(inside, mark) > 0, c.marked);
        EXPECT_GT(Count(RECT{27, 10, 130, 30}, kText), 0) << "the text";
        DestroyWindow(parent_);
    }
}

// A group box: the etched frame, broken at the top by its text; a static draws its text where
// its style puts it, and an empty one draws none.
TEST_F(ControlFaces, GroupBoxesAndStaticsDrawTheirText) {
    Place("Button", BS_GROUPBOX, "Group", 150, 60);
    EXPECT_EQ(At(10, 50), GetSysColor(COLOR_3DSHADOW));
    EXPECT_GT(Count(RECT{18, 10, 60, 25}, kText), 0);
    DestroyWindow(parent_);

    struct Case {
        const char* name;
        DWORD style;
        const char* text;
        RECT inked;  // where the text shows; empty: nowhere
    };
    const Case cases[] = {
        {"left", SS_LEFT, "Name:", {10, 10, 50, 30}},
        {"right", SS_RIGHT, "Name:", {100, 10, 150, 30}},
        {"empty", SS_LEFT, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place("Static", c.style, c.text, 140, 20);
        const int all = Count(RECT{10, 10, 150, 30}, kText);
        EXPECT_EQ(Count(c.inked, kText), all);
        EXPECT_EQ(all > 0, c.text[0] != '\0');
        DestroyWindow(parent_);
    }
}

// An edit draws its field on the brush its parent gives it (a read-only one the static's),
// covering what was drawn over it before, then its text where its style puts it (a password
// as stars, which ink as much as the text of as many letters would not).
TEST_F(ControlFaces, EditsDrawTheirFieldAndText) {
    struct Case {
        const char* name;
        DWORD style;
        const char* text;
        RECT inked;  // where the text shows; empty: nowhere
        int field;   // the system colour of the field
    };
    const Case cases[] = {
        {"left", ES_LEFT, "Name", {10, 10, 50, 30}, COLOR_WINDOW},
        {"right", ES_RIGHT, "Name", {100, 10, 150, 30}, COLOR_WINDOW},
        {"multi-line", ES_MULTILINE, "Name", {10, 10, 50, 30}, COLOR_WINDOW},
        {"read-only", ES_READONLY, "Name", {10, 10, 50, 30}, COLOR_3DFACE},
        {"password", ES_PASSWORD, "Name", {10, 10, 50, 30}, COLOR_WINDOW},
        {"empty", ES_LEFT, "", {}, COLOR_WINDOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = Place("Edit", c.style, c.text, 140, 20);
        UpdateWindow(parent_);
        HDC dc = GetDC(edit);  // drawn over the field, as a painter's handles are
        RECT corner{136, 16, 140, 20};
        FillRect(dc, &corner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(edit, dc);
        RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
        EXPECT_EQ(At(149, 29), GetSysColor(c.field));
        const int all = Count(RECT{10, 10, 150, 30}, kText);
        EXPECT_EQ(Count(c.inked, kText), all);
        EXPECT_EQ(all > 0, c.text[0] != '\0');
        DestroyWindow(parent_);
    }
}

}  // namespace

// An owner-drawn button or static hands its parent a device context of its own window for
// WM_DRAWITEM: what the parent draws there shows in the control's own picture, on the face the
// parent's colour brush filled (the button face's when the parent answers none).
TEST_F(ControlFaces, OwnerDrawnControlsShowWhatTheParentDrawsOnThem) {
    const COLORREF drawnColour = RGB(255, 0, 0), parentColour = RGB(0, 0, 255);
    HBRUSH drawn = CreateSolidBrush(drawnColour);
    HBRUSH parentBrush = CreateSolidBrush(parentColour);
    HWND drawnFor = nullptr;
    Answer(WM_DRAWITEM, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        drawnFor = item.hwndItem;
        const RECT corner{0, 0, 10, 10};
        FillRect(item.hDC, &corner, drawn);
        return TRUE;
    });
    struct Case {
        const char* name;
        const char* className;
        DWORD style;
        UINT colourMessage;
        HBRUSH answered;
        COLORREF background;
    };
    const Case cases[] = {
        {"a button on its parent's brush", "Button", BS_OWNERDRAW, WM_CTLCOLORBTN, parentBrush, parentColour},
        {"a button on the face", "Button", BS_OWNERDRAW, WM_CTLCOLORBTN, nullptr, GetSysColor(COLOR_BTNFACE)},
        {"a static on its parent's brush", "Static", SS_OWNERDRAW, WM_CTLCOLORSTATIC, parentBrush, parentColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.colourMessage, [&c](HWND, WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(c.answered); });
        HWND control = Place(c.className, c.style, "", 40, 30);
        UpdateWindow(parent_);
        EXPECT_EQ(drawnFor, control);
        const qxwin::Image own = qxwin::RenderWindow(control);
        EXPECT_EQ(own.At(5, 5), drawnColour);
        EXPECT_EQ(own.At(30, 20), c.background);
        DestroyWindow(parent_);
        drawnFor = nullptr;
    }
    DeleteObject(drawn);
    DeleteObject(parentBrush);
}
