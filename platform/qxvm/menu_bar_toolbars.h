// The run-time's toolbar facility for the toolbars a menu gives its window: a state holding the
// toolbars of one window, each with its buttons; pictures loaded by name and shared, counted, in
// the window context; the arrangement of a toolbar's buttons by their order; and the drawing of
// bars and buttons.
//
// Ownership: QXVM_MenuBarCreate's caller owns the state and frees it with QXVM_MenuBarDestroy,
// which frees every toolbar and button record with it (the records live in the state's own
// heap). A button's picture is a reference its holder took (FindItem or AddItem) and gives back
// with FreeItem; destroying the state gives back no picture. The caller may read and write the
// records' fields; it adds and removes records only through the operations below.
#pragma once

#include "platform/qxvm/heap.h"
#include "platform/qxvm/window_context.h"
#include "platform/win32/windows.h"

// A picture loaded by name, shared by every holder in the window context.
struct QXVM_MenuBarPicture {
    QXVM_MenuBarPicture* Next;  // the window context's list
    char* Name;
    HBITMAP Bitmap;             // owned
    LONG Width;
    LONG Height;
    LONG References;            // freed when the last holder gives it back
};

// One button of a toolbar.
struct QXVM_MenuBarButton {
    QXVM_MenuBarButton* Next;
    WORD Kind;                        // 2: a cascading menu item's button
    SHORT Id;
    WORD Flags;                       // QXVM_MENUBAR_BUTTON_...
    QXVM_MenuBarPicture* Picture;     // the holder's reference; null: drawn empty
    BOOL Visible;
    WORD Order;                       // buttons are arranged by ascending order
    WORD Space;                       // pixels of room before the button
    RECT Place;                       // laid out by QXVM_MenuBarOp461, from the toolbar's corner
};

inline constexpr WORD QXVM_MENUBAR_BUTTON_CASCADE = 0x2;      // Kind
inline constexpr WORD QXVM_MENUBAR_BUTTON_GRAYED = 0x2;       // Flags
inline constexpr WORD QXVM_MENUBAR_BUTTON_PUSHED = 0x4;
inline constexpr WORD QXVM_MENUBAR_BUTTON_HIGHLIGHTED = 0x40;

// What a new toolbar is made from.
struct QXVM_MenuBarDescription {
    WORD Kind;          // 1000
    WORD BarSlot;       // the bar index - 1
    DWORD Offset;       // 0
    DWORD Visible;      // 1
    WORD Rows;          // 1
    WORD ShowPictures;  // 1
    DWORD PictureSize;  // the side of a button's picture, 16
    DWORD Enabled;      // 1
    DWORD Reserved18[4];
    DWORD Text;         // 0: no title
    WORD Alignment;     // 2: along the top
    WORD Reserved2E;
};
static_assert(sizeof(QXVM_MenuBarDescription) == 48);

struct QXVM_MenuBarToolbar {
    QXVM_MenuBarToolbar* Next;
    WORD Id;
    WORD Ordinal;                     // its row when painted, 1 first; 0 until told
    HWND Window;                      // the window it is painted in; null until told
    QXVM_MenuBarButton* Buttons;
    RECT Extent;                      // from its corner: right after its last button, one toolbar high
    QXVM_MenuBarDescription Description;
};

struct QXVM_MenuBarState {
    HWND Window;                      // the window the state was made for
    QXVM_HEAP Heap;                   // the state's own: toolbar and button records
    QXVM_MenuBarToolbar* Toolbars;    // in the order they were made
    LONG ToolbarHeight;
    WORD LastToolbarId;
};

extern "C" {
// A state for the window; the record itself comes from the heap given. Null when out of memory.
QXVM_MenuBarState* QXVM_MenuBarCreate(HWND window, QXVM_HEAP heap);
void QXVM_MenuBarDestroy(QXVM_MenuBarState* state);

// A new toolbar from the description; answers its id (never 0), 0 when it cannot be made.
WORD QXVM_MenuBarOp170(QXVM_MenuBarState* state, const QXVM_MenuBarDescription* description);
// A zeroed button on the toolbar of that id, at the end (position 0xFFFF) or before the button at
// that position; 0 for an unknown toolbar.
QXVM_MenuBarButton* QXVM_MenuBarOp190(QXVM_MenuBarState* state, WORD toolbarId, WORD position, DWORD, DWORD);
// The button leaves its toolbar and is freed (its picture is the caller's to give back).
void QXVM_MenuBarRemoveButton(QXVM_MenuBarState* state, QXVM_MenuBarToolbar* toolbar, QXVM_MenuBarButton* button);
// The toolbar leaves the state and is freed with its remaining buttons.
void QXVM_MenuBarRemoveToolbar(QXVM_MenuBarState* state, QXVM_MenuBarToolbar* toolbar);

// The picture of that name already loaded in the window context, with a reference for the
// caller; 0 when it is not loaded.
QXVM_MenuBarPicture* QXVM_MenuBarFindItem(WindowContextRecord* windowContext, HWND window, const char* name);
// Loads the picture (a file name, relative ones from the folder of the current class's library)
// or takes another reference on it when loaded; 0 for a name it cannot load.
QXVM_MenuBarPicture* QXVM_MenuBarAddItem(WindowContextRecord* windowContext, HWND window, const char* name, DWORD);
// Gives a reference back; the picture goes with the last one.
void QXVM_MenuBarFreeItem(WindowContextRecord* windowContext, QXVM_MenuBarPicture* picture);

// Lays the toolbar's visible buttons out by ascending order (equal orders keep their places) and
// sets its extent.
void QXVM_MenuBarOp461(QXVM_MenuBarState* state, QXVM_MenuBarToolbar* toolbar, DWORD);

// Paints, from the top y down, the toolbars of the window context's current state that are told
// this window, one toolbar height per ordinal: the bars, then their visible buttons, highlighted,
// pushed and grayed as their flags say.
void QXVM_MenuBarPaint(WindowContextRecord* windowContext, HWND window, HDC dc, int top);
}
