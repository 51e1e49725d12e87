/*
 * Shows a graph in a window of its own class, drawing from the settings kept in the graph model.
 * The graph handle travels as the creation parameter into the window's user data, and WM_PAINT
 * fetches it from there. Paint draws the title, the legend box and sample bars or a pie; the
 * shapes depend on the graph type and not on its data. No message handler frees the graph.
 */
#include "platform/qxrse/graph_window.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kMargin = 4;
constexpr int kTitleHeight = 16;
constexpr int kLegendSize = 14;
constexpr LONG kPieTypes[] = {12, 14};
constexpr LONG kBarTypes[] = {1, 2, 3, 4, 5};  // bars lie; columns and the rest stand
constexpr int kSampleHeights[] = {40, 70, 55};  // percent of the plot area

bool IsOneOf(LONG type, const auto& table) { return std::find(std::begin(table), std::end(table), type) != std::end(table); }

// A legend takes 42 pixels at the left or right and 14 at the top or bottom. In a 200 by 100
// client with legend 4 the plot is 4, 20, 196, 82.
RECT PlotArea(const RECT& client, LONG legend) {
    RECT plot{client.left + kMargin, client.top + kMargin + kTitleHeight, client.right - kMargin, client.bottom - kMargin};
    switch (legend) {
    case 1: plot.left += kLegendSize * 3; break;
    case 2: plot.right -= kLegendSize * 3; break;
    case 3: plot.top += kLegendSize; break;
    case 4: plot.bottom -= kLegendSize; break;
    default: break;
    }
    return plot;
}

// Needs the plot already cut by PlotArea for the same legend value, as the box lies in the strip
// that was cut off: 4, 84, 196, 96 in that example. Without a legend the box is empty.
RECT LegendArea(const RECT& client, const RECT& plot, LONG legend) {
    switch (legend) {
    case 1: return {client.left + kMargin, plot.top, plot.left - kMargin, plot.bottom};
    case 2: return {plot.right + kMargin, plot.top, client.right - kMargin, plot.bottom};
    case 3: return {plot.left, plot.top - kLegendSize, plot.right, plot.top - 2};
    case 4: return {plot.left, plot.bottom + 2, plot.right, plot.bottom + kLegendSize};
    default: return {};
    }
}

void DrawBars(HDC dc, const RECT& plot, bool lying) {
    const int count = int(std::size(kSampleHeights));
    for (int i = 0; i < count; ++i) {
        RECT bar{};
        if (lying) {
            const int band = (plot.bottom - plot.top) / count;
            bar = {plot.left, plot.top + i * band + 2, plot.left + (plot.right - plot.left) * kSampleHeights[i] / 100, plot.top + (i + 1) * band - 2};
        } else {
            // For the same plot a band is 192 / 3 = 64 wide, so the first column runs from x 6 to
            // 66 and is 62 * 40 / 100 = 24 high.
            const int band = (plot.right - plot.left) / count;
            bar = {plot.left + i * band + 2, plot.bottom - (plot.bottom - plot.top) * kSampleHeights[i] / 100, plot.left + (i + 1) * band - 2, plot.bottom};
        }
        Rectangle(dc, bar.left, bar.top, bar.right, bar.bottom);
    }
}

void DrawPie(HDC dc, const RECT& plot) {
    // The largest circle that fits, centred; the two lines from its centre mark off the upper
    // right quarter.
    const int size = std::min(plot.right - plot.left, plot.bottom - plot.top);
    const int left = plot.left + (plot.right - plot.left - size) / 2, top = plot.top + (plot.bottom - plot.top - size) / 2;
    Ellipse(dc, left, top, left + size, top + size);
    MoveToEx(dc, left + size / 2, top + size / 2, nullptr);
    LineTo(dc, left + size, top + size / 2);
    MoveToEx(dc, left + size / 2, top + size / 2, nullptr);
    LineTo(dc, left + size / 2, top);
}

void Paint(HWND window, QXRSE_GRAPH graph) {
    // BeginPaint and EndPaint run even without a graph, since a window left unvalidated would get
    // WM_PAINT again and again.
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    if (dc != nullptr && graph != nullptr) {
        RECT client{};
        GetClientRect(window, &client);
        HBRUSH back = CreateSolidBrush(QXRSE_GraphGetBackColor(graph) & 0xFFFFFF);
        FillRect(dc, &client, back);
        DeleteObject(back);
        HGDIOBJ frame = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, client.left, client.top, client.right, client.bottom);
        SelectObject(dc, frame);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, QXRSE_GraphGetTextColor(graph) & 0xFFFFFF);
        std::string title = QXRSE_GraphGetTitle(graph);
        RECT titleBox{client.left, client.top + kMargin, client.right, client.top + kMargin + kTitleHeight};
        DrawTextA(dc, title.c_str(), int(title.size()), &titleBox, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        const LONG legend = QXRSE_GraphGetLegend(graph);
        const RECT plot = PlotArea(client, legend);
        const RECT legendBox = LegendArea(client, plot, legend);
        if (legendBox.right > legendBox.left) FrameRect(dc, &legendBox, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        HBRUSH shade = CreateSolidBrush(QXRSE_GraphGetShadeColor(graph) & 0xFFFFFF);
        HGDIOBJ previous = SelectObject(dc, shade);
        const LONG type = QXRSE_GraphGetType(graph);
        if (IsOneOf(type, kPieTypes)) DrawPie(dc, plot);
        else DrawBars(dc, plot, IsOneOf(type, kBarTypes));
        // The brush must be out of the device context before it is deleted.
        SelectObject(dc, previous);
        DeleteObject(shade);
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK GraphProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        // Stored at WM_NCCREATE, before WM_CREATE and painting, and then passed on, since
        // DefWindowProcA must answer TRUE for creation to go on.
        SetWindowLongPtrA(window, GWLP_USERDATA, LONG_PTR(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        break;
    case WM_ERASEBKGND:
        // Reports the background as erased, because Paint fills the client area itself when there
        // is a graph.
        return 1;
    case WM_PAINT:
        Paint(window, QXRSE_GraphOfWindow(window));
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterGraphClass() {
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    if (GetClassInfoExA(nullptr, QXRSE_GRAPH_CLASS, &info)) return;
    info = {sizeof(WNDCLASSEXA), CS_DBLCLKS | CS_GLOBALCLASS, GraphProc, 0, 0, nullptr, nullptr,
            LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr, QXRSE_GRAPH_CLASS, nullptr};
    RegisterClassExA(&info);
}

// Guards the cast of user data to a graph, as windows of other classes may keep their own values
// there. Longer class names are cut to 31 characters.
bool IsGraphWindow(HWND window) {
    char name[32] = {};
    return window != nullptr && GetClassNameA(window, name, sizeof name) > 0 && std::string(name) == QXRSE_GRAPH_CLASS;
}

}  // namespace

HWND QXRSE_CreateGraphWindow(const char* text, DWORD style, DWORD exStyle, int x, int y, int width, int height,
                             HWND parent, UINT_PTR id, QXRSE_GRAPH graph) {
    RegisterGraphClass();
    return CreateWindowExA(exStyle, QXRSE_GRAPH_CLASS, text != nullptr ? text : "", style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(id), nullptr, graph);
}

QXRSE_GRAPH QXRSE_GraphOfWindow(HWND window) {
    return IsGraphWindow(window) ? reinterpret_cast<QXRSE_GRAPH>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

// The former graph is not freed; its owner still has to do that.
void QXRSE_SetGraphOfWindow(HWND window, QXRSE_GRAPH graph) {
    if (!IsGraphWindow(window)) return;
    SetWindowLongPtrA(window, GWLP_USERDATA, LONG_PTR(graph));
    InvalidateRect(window, nullptr, TRUE);
}
