/*
 * Makes a graph's data rowsheet on request and maps text objects to its columns. The graph itself
 * keeps the window handle, in the place DataRowsheetPlace gives, so later requests answer the same
 * window while it lives.
 */
#include "platform/qxrse/graph_data_rowsheet.h"

#include "platform/qxrse/rowsheet_objects.h"
#include "platform/qxrse/rowsheet_window.h"

namespace {

constexpr char kDataSyntax[] =
    "release 9;\r\ntable(column=(type=char(20) name=category) column=(type=number name=value) "
    "column=(type=char(20) name=series))\r\n";

struct TextColumn {
    LONG textObject;
    LONG column;
};
// Column numbers follow the order of the columns in kDataSyntax, counted from 1, so both change
// together.
constexpr TextColumn kTextColumns[] = {
    {QXRSE_TEXT_CATEGORY_LABEL, 1}, {QXRSE_TEXT_CATEGORY, 1}, {QXRSE_TEXT_VALUES_LABEL, 2},
    {QXRSE_TEXT_VALUES, 2},         {QXRSE_TEXT_SERIES_LABEL, 3}, {QXRSE_TEXT_SERIES, 3},
};

HWND MakeDataRowsheet() {
    QXRSE_OBJECT object = QXRSE_CreateFromSyntax(kDataSyntax, nullptr, 0, 0);
    if (object == nullptr) return nullptr;
    HWND window = QXRSE_CreateControl(QXRSE_CONTROL_CLASS, "", WS_POPUP, 0, 0, 0, 0, nullptr, 0, nullptr, object);
    QXRSE_FreeObject(object);
    return window;
}

}  // namespace

BOOL QXRSE_GraphGetDataRowsheet(QXRSE_GRAPH graph, HWND* rowsheet) {
    if (rowsheet == nullptr) return FALSE;
    *rowsheet = nullptr;
    HWND* place = qxrse::DataRowsheetPlace(graph);
    if (place == nullptr) return FALSE;
    // A handle whose window is gone is replaced; a failed creation stores null, so the next call
    // tries again.
    if (*place == nullptr || !IsWindow(*place)) *place = MakeDataRowsheet();
    *rowsheet = *place;
    return *rowsheet != nullptr;
}

BOOL QXRSE_GraphGetExpressionRowsheet(QXRSE_GRAPH graph, HWND, HWND* rowsheet, LONG) {
    return QXRSE_GraphGetDataRowsheet(graph, rowsheet);
}

LONG QXRSE_GraphGetTextColumn(QXRSE_GRAPH, LONG textObject) {
    for (const TextColumn& row : kTextColumns)
        if (row.textObject == textObject) return row.column;
    return 0;
}
