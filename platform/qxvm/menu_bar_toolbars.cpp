/*
 * Keeps a window's toolbars as singly linked records, lays out their buttons and paints them with
 * GDI. QXVM_MenuBarCreate gives the state a heap of its own, from which toolbars and then their
 * buttons are made. Pictures live apart, in a list on the window context, and are counted by their
 * holders. A toolbar is painted only once the caller has set its Window and Ordinal, and its
 * buttons get their places from QXVM_MenuBarOp461, which has to run again after a change of
 * visibility, order or spacing.
 */
#include "platform/qxvm/menu_bar_toolbars.h"

#include "platform/qxvm/class_table.h"
#include "platform/qxvm/control_pictures.h"
#include "platform/qxvm/memory.h"
#include "platform/qxvm/picture_files.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Sizes of the drawing: a button is its picture with kButtonPadding on every side; a bar is one
// button high with kBarMargin above and below, its buttons start after a grip of kGripWidth.
constexpr LONG kDefaultPictureSide = 16;
constexpr LONG kButtonPadding = 3;
constexpr LONG kBarMargin = 3;
constexpr LONG kGripWidth = 6;

// A size of 0 or above 256 falls back to the default side of 16.
LONG PictureSideOf(const QXVM_MenuBarToolbar& toolbar) {
    DWORD side = toolbar.Description.PictureSize;
    return side != 0 && side <= 256 ? LONG(side) : kDefaultPictureSide;
}

// The padding counts on both sides: a picture of 16 makes a button of 22.
LONG ButtonSideOf(const QXVM_MenuBarToolbar& toolbar) { return PictureSideOf(toolbar) + 2 * kButtonPadding; }

// Record{} zeroes the fields, so links start null and counts at 0. No destructor is run when the
// record is freed, so a Record must not need one.
template <typename Record>
Record* NewRecord(QXVM_HEAP heap) {
    void* block = QXVM_HeapAlloc(heap, sizeof(Record), 0);
    return block != nullptr ? new (block) Record{} : nullptr;
}

// The link that points at the record in a singly linked list, or null when it is not there.
template <typename Record>
Record** LinkTo(Record** head, const Record* record) {
    // Walking the links instead of the records lets the caller unlink with one store, the head
    // included. The record is only compared by address, so one that is not in the list is not
    // read.
    for (Record** link = head; *link != nullptr; link = &(*link)->Next)
        if (*link == record) return link;
    return nullptr;
}

QXVM_MenuBarPicture* LoadPicture(WindowContextRecord& windowContext, const char* name) {
    std::filesystem::path path(name);
    // Without a class table a relative name goes to the picture reader as it stands.
    if (path.is_relative() && windowContext.ClassTable != nullptr)
        path = qxvm::LibraryFolderOf(windowContext, windowContext.ClassTable->CurrentClass) / path;
    std::optional<qxvm::DecodedPicture> decoded = qxvm::ReadPictureFile(path);
    if (!decoded) return nullptr;
    HBITMAP bitmap = CreateBitmap(decoded->width, decoded->height, 1, 32, decoded->pixels.data());
    if (bitmap == nullptr) return nullptr;
    void* block = QXVM_New(sizeof(QXVM_MenuBarPicture));
    char* copy = static_cast<char*>(QXVM_New(std::strlen(name) + 1));
    // Both allocations are tried before either is tested, so this one branch cleans up after both;
    // QXVM_Delete accepts the null one.
    if (block == nullptr || copy == nullptr) {
        QXVM_Delete(block);
        QXVM_Delete(copy);
        DeleteObject(bitmap);
        return nullptr;
    }
    std::strcpy(copy, name);
    // The new picture starts with one reference, the caller's, and is not linked yet;
    // QXVM_MenuBarAddItem puts it in the list.
    return new (block) QXVM_MenuBarPicture{nullptr, copy, bitmap, decoded->width, decoded->height, 1};
}

void DrawPicture(HDC dc, const QXVM_MenuBarPicture& picture, const RECT& box) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture.Bitmap);
    // The whole bitmap is stretched to the box, so a picture that is not square is drawn
    // distorted.
    StretchBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, source, 0, 0, picture.Width,
               picture.Height, SRCCOPY);
    // GDI does not delete a bitmap selected into a device context, so the picture's bitmap is
    // taken out again before the context goes.
    SelectObject(source, old);
    DeleteDC(source);
}

// One button at its place: pushed ones sunken on a light face with the picture one pixel down
// and right, highlighted ones raised; a grayed button shows an etched box in place of its
// picture.
void DrawButton(HDC dc, const QXVM_MenuBarToolbar& toolbar, const QXVM_MenuBarButton& button, LONG top) {
    // Place counts from the toolbar's corner; a copy is moved down, so the stored layout stays as
    // it was.
    RECT place = button.Place;
    OffsetRect(&place, 0, top);
    bool pushed = (button.Flags & QXVM_MENUBAR_BUTTON_PUSHED) != 0;
    if (pushed) {
        FillRect(dc, &place, GetSysColorBrush(COLOR_3DHILIGHT));
        DrawEdge(dc, &place, BDR_SUNKENOUTER, BF_RECT);
    } else if (button.Flags & QXVM_MENUBAR_BUTTON_HIGHLIGHTED) {
        DrawEdge(dc, &place, BDR_RAISEDINNER, BF_RECT);
    }
    LONG side = PictureSideOf(toolbar);
    LONG shift = pushed ? 1 : 0;
    // With a button at left 6 and a picture of 16, the box runs from 9 to 25, or from 10 to 26
    // when pushed.
    RECT box{place.left + kButtonPadding + shift, place.top + kButtonPadding + shift, 0, 0};
    box.right = box.left + side;
    box.bottom = box.top + side;
    if (button.Flags & QXVM_MENUBAR_BUTTON_GRAYED) DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
    else if (button.Picture != nullptr && button.Picture->Bitmap != nullptr) DrawPicture(dc, *button.Picture, box);
}

}  // namespace

QXVM_MenuBarState* QXVM_MenuBarCreate(HWND window, QXVM_HEAP heap) {
    if (heap == nullptr) return nullptr;
    // The state's own heap is made first, and destroyed again when the record cannot be had from
    // the caller's heap.
    QXVM_HEAP own = QXVM_HeapCreate();
    QXVM_MenuBarState* state = own != nullptr ? NewRecord<QXVM_MenuBarState>(heap) : nullptr;
    if (state == nullptr) {
        if (own != nullptr) QXVM_HeapDestroy(own);
        return nullptr;
    }
    state->Window = window;
    state->Heap = own;
    // 16 + 6 + 6 = 28 pixels. Layout and painting use this one height for each toolbar, whatever
    // its picture size.
    state->ToolbarHeight = kDefaultPictureSide + 2 * kButtonPadding + 2 * kBarMargin;
    return state;
}

void QXVM_MenuBarDestroy(QXVM_MenuBarState* state) {
    if (state == nullptr) return;
    // The toolbars' heap goes first, because its handle is read from the record that is freed
    // next.
    QXVM_HeapDestroy(state->Heap);
    QXVM_HeapFree(qxvm::HeapOf(state), state);
}

WORD QXVM_MenuBarOp170(QXVM_MenuBarState* state, const QXVM_MenuBarDescription* description) {
    if (state == nullptr || description == nullptr) return 0;
    QXVM_MenuBarToolbar* toolbar = NewRecord<QXVM_MenuBarToolbar>(state->Heap);
    if (toolbar == nullptr) return 0;
    // Ids are never 0 and never one a live toolbar holds.
    do {
        // The number wraps from 65535 to 0, so the loop steps past 0 as well as past ids still in
        // use.
        state->LastToolbarId = WORD(state->LastToolbarId + 1);
    } while (state->LastToolbarId == 0 || [&] {
        for (auto* walk = state->Toolbars; walk != nullptr; walk = walk->Next)
            if (walk->Id == state->LastToolbarId) return true;
        return false;
    }());
    toolbar->Id = state->LastToolbarId;
    toolbar->Description = *description;
    // Until the first layout the bar is just its grip and margin, 6 + 3 = 9 pixels wide.
    toolbar->Extent = {0, 0, kGripWidth + kBarMargin, state->ToolbarHeight};
    QXVM_MenuBarToolbar** end = &state->Toolbars;
    while (*end != nullptr) end = &(*end)->Next;
    *end = toolbar;
    return toolbar->Id;
}

QXVM_MenuBarButton* QXVM_MenuBarOp190(QXVM_MenuBarState* state, WORD toolbarId, WORD position, DWORD, DWORD) {
    if (state == nullptr) return nullptr;
    QXVM_MenuBarToolbar* toolbar = state->Toolbars;
    while (toolbar != nullptr && toolbar->Id != toolbarId) toolbar = toolbar->Next;
    if (toolbar == nullptr || toolbarId == 0) return nullptr;
    QXVM_MenuBarButton* button = NewRecord<QXVM_MenuBarButton>(state->Heap);
    if (button == nullptr) return nullptr;
    QXVM_MenuBarButton** link = &toolbar->Buttons;
    // A position past the last button also ends at the tail. With buttons A and B, position 1
    // steps over A once and the new button goes between them.
    for (WORD index = 0; *link != nullptr && (position == 0xFFFF || index < position); ++index) link = &(*link)->Next;
    button->Next = *link;
    *link = button;
    // The button is not visible yet and has an empty place; the caller fills it in and then has
    // the toolbar laid out.
    return button;
}

void QXVM_MenuBarRemoveButton(QXVM_MenuBarState* state, QXVM_MenuBarToolbar* toolbar, QXVM_MenuBarButton* button) {
    if (state == nullptr || toolbar == nullptr || button == nullptr) return;
    QXVM_MenuBarButton** link = LinkTo(&toolbar->Buttons, button);
    // A button that is not on this toolbar is left alone and not freed.
    if (link == nullptr) return;
    *link = button->Next;
    QXVM_HeapFree(state->Heap, button);
}

void QXVM_MenuBarRemoveToolbar(QXVM_MenuBarState* state, QXVM_MenuBarToolbar* toolbar) {
    if (state == nullptr || toolbar == nullptr) return;
    QXVM_MenuBarToolbar** link = LinkTo(&state->Toolbars, toolbar);
    if (link == nullptr) return;
    *link = toolbar->Next;
    while (toolbar->Buttons != nullptr) QXVM_MenuBarRemoveButton(state, toolbar, toolbar->Buttons);
    QXVM_HeapFree(state->Heap, toolbar);
}

QXVM_MenuBarPicture* QXVM_MenuBarFindItem(WindowContextRecord* windowContext, HWND, const char* name) {
    if (windowContext == nullptr || name == nullptr) return nullptr;
    for (QXVM_MenuBarPicture* picture = windowContext->MenuBarPictures; picture != nullptr; picture = picture->Next) {
        // The name is compared exactly, case included, so another spelling of the same file is
        // loaded as a picture of its own.
        if (std::strcmp(picture->Name, name) == 0) {
            ++picture->References;
            return picture;
        }
    }
    return nullptr;
}

QXVM_MenuBarPicture* QXVM_MenuBarAddItem(WindowContextRecord* windowContext, HWND window, const char* name, DWORD) {
    if (windowContext == nullptr || name == nullptr || *name == '\0') return nullptr;
    // QXVM_MenuBarFindItem has already counted the caller's reference, so none is added here.
    if (QXVM_MenuBarPicture* loaded = QXVM_MenuBarFindItem(windowContext, window, name)) return loaded;
    QXVM_MenuBarPicture* picture = LoadPicture(*windowContext, name);
    if (picture == nullptr) return nullptr;
    picture->Next = windowContext->MenuBarPictures;
    windowContext->MenuBarPictures = picture;
    return picture;
}

void QXVM_MenuBarFreeItem(WindowContextRecord* windowContext, QXVM_MenuBarPicture* picture) {
    if (windowContext == nullptr || picture == nullptr) return;
    QXVM_MenuBarPicture** link = LinkTo(&windowContext->MenuBarPictures, picture);
    // The list is searched before the count is touched, so a pointer that is not in it is neither
    // read nor changed.
    if (link == nullptr || --picture->References > 0) return;
    *link = picture->Next;
    DeleteObject(picture->Bitmap);
    QXVM_Delete(picture->Name);
    QXVM_Delete(picture);
}

// Works on a sorted copy of the button pointers, so the toolbar's own list keeps the positions
// QXVM_MenuBarOp190 counts by.
void QXVM_MenuBarOp461(QXVM_MenuBarState* state, QXVM_MenuBarToolbar* toolbar, DWORD) {
    if (state == nullptr || toolbar == nullptr) return;
    std::vector<QXVM_MenuBarButton*> shown;
    for (QXVM_MenuBarButton* button = toolbar->Buttons; button != nullptr; button = button->Next) {
        if (button->Visible) shown.push_back(button);
        else button->Place = {};
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const QXVM_MenuBarButton* a, const QXVM_MenuBarButton* b) { return a->Order < b->Order; });
    LONG side = ButtonSideOf(*toolbar);
    LONG x = kGripWidth;
    // With pictures of 16 and two buttons of Space 0 and 4, the first runs from 6 to 28, the
    // second from 32 to 54, and the bar is 57 wide.
    for (QXVM_MenuBarButton* button : shown) {
        x += button->Space;
        button->Place = {x, kBarMargin, x + side, kBarMargin + side};
        x += side;
    }
    toolbar->Extent = {0, 0, x + kBarMargin, state->ToolbarHeight};
}

void QXVM_MenuBarPaint(WindowContextRecord* windowContext, HWND window, HDC dc, int top) {
    if (windowContext == nullptr || windowContext->MenuBars == nullptr || dc == nullptr) return;
    const QXVM_MenuBarState& state = *windowContext->MenuBars;
    for (const QXVM_MenuBarToolbar* toolbar = state.Toolbars; toolbar != nullptr; toolbar = toolbar->Next) {
        if (toolbar->Window != window || toolbar->Ordinal == 0) continue;
        // The row follows from Ordinal, not from the place in the list: with top 0 and a height of
        // 28, ordinal 2 starts at 28.
        LONG y = top + LONG(toolbar->Ordinal - 1) * state.ToolbarHeight;
        RECT bar = toolbar->Extent;
        OffsetRect(&bar, 0, y);
        DrawEdge(dc, &bar, BDR_RAISEDINNER, BF_RECT);
        // The grip is a raised strip two pixels wide, within the room layout leaves before the
        // first button.
        RECT grip{bar.left + 2, bar.top + kBarMargin, bar.left + 4, bar.bottom - kBarMargin};
        DrawEdge(dc, &grip, BDR_RAISEDINNER, BF_RECT);
        for (const QXVM_MenuBarButton* button = toolbar->Buttons; button != nullptr; button = button->Next)
            if (button->Visible) DrawButton(dc, *toolbar, *button, y);
    }
}
