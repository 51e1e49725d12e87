// What the rowsheet engine keeps of each window it knows: the object it shows (one reference
// held), the rows inserted after the first, whether it draws (WM_SETREDRAW) and the texts handed
// to Modify (the latest kModifyTextsKept). Windows are known from QXRSE_CreateControl until they are destroyed.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/qxrse/column_resize.h"
#include "platform/qxrse/rowsheet_object.h"
#include "platform/win32/windows.h"

namespace qxrse {

inline constexpr size_t kModifyTextsKept = 64;

struct RowsheetWindow {
    RowsheetObject* object = nullptr;  // one reference
    bool placeholder = false;          // made without an object: it shows an empty one, and gives none
    int extraRows = 0;                 // detail rows inserted with the insert-row message
    bool redraw = true;
    bool childrenDisabled = false;
    int action = 0;                    // the action code of the pending notification
    ColumnResize resize;               // a grid presentation's column boundary being dragged
    std::string resizedColumn;         // the name of that column's object
    std::deque<std::string> modifyTexts;  // the oldest dropped first, so a long session does not grow it

    void RecordModify(const char* text);
};

// The window's state, null for a window the engine does not know.
RowsheetWindow* FindWindowState(HWND window);
// The engine knows the window from now on, showing the object (a reference is taken).
RowsheetWindow& AttachWindow(HWND window, RowsheetObject* object);
// The window is forgotten and its reference released.
void DetachWindow(HWND window);

}  // namespace qxrse
