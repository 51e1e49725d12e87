/*
 * Pointer questions are answered here by turning the cursor's screen position into the window's
 * client coordinates, asking the layout code what lies there and writing the result as text
 * through one shared helper. Setting the action code instead stores it in the window's state.
 */
#include "platform/qxrse/rowsheet_pointer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/qxrse/grid_control.h"
#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxrse/rowsheet_state.h"
#include "platform/qxrse/rowsheet_window.h"

namespace {

POINT PointerIn(HWND window) {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    return point;
}

// Cuts the text to size - 1 bytes and returns the length written, not the full length:
// "detail<TAB>3" gives 8, but 4 ("deta") in a buffer of 5.
LONG Answer(const std::string& text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    const size_t length = std::min(text.size(), size_t(size) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return LONG(length);
}

}  // namespace

LONG QXRSE_SetActionCode(HWND window, LONG code, LONG) {
    qxrse::RowsheetWindow* state = qxrse::FindWindowState(window);
    if (state == nullptr) return 0;
    state->action = code;
    return 1;
}

LONG QXRSE_GetBandAtPointer(HWND window, char* buffer, int size) {
    qxrse::BandRow found = qxrse::BandAtPoint(window, PointerIn(window));
    if (found.band < 0) return Answer("", buffer, size);
    return Answer(std::string(qxrse::kBandNames[size_t(found.band)]) + "\t" + std::to_string(found.row), buffer, size);
}

LONG QXRSE_GetObjectAtPointer(HWND window, char* buffer, int size) {
    // A grid window is tried first and is asked about its own stored pointer position, not the
    // cursor's present one.
    if (qxrse::GridWindow* grid = qxrse::FindGrid(window)) return Answer(qxrse::GridObjectAt(*grid, grid->lastPointer), buffer, size);
    int row = 0;
    std::string name = qxrse::ObjectAtPoint(window, PointerIn(window), &row);
    return Answer(name.empty() ? name : name + "\t" + std::to_string(row), buffer, size);
}

LONG QXRSE_GetBandTop(HWND window, LONG bandCode) {
    if (bandCode < 1 || size_t(bandCode) > qxrse::kBandNames.size()) return -1;
    return qxrse::BandTop(window, int(bandCode) - 1);
}
