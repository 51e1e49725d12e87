// Running an object as the run-time would, as far as this environment can: a window class opens
// as a run window of its own (class "qxrun90", titled with the class's name) that shows the rows
// each of its rowsheet controls retrieves from the session's database, each value in its
// column's display format and a check box column as check boxes. Scripts are not run: there is
// no interpreter here. What Run follows of them is the master/detail script a form generates: a
// click on a row of the master makes it the master's current row and retrieves the detail with
// that row's values, as the script says (the first row is current after the retrieval).
//
// The rows are read as they come into view (a stretch around the lines shown is kept), from a
// connection of the window's own to the session's database file.
//
// Ownership: the run window owns its results and frees them when it is destroyed; it is closed
// as any window is.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qxrse/column_display.h"
#include "platform/qxrse/rowsheet_retrieve.h"
#include "platform/qxvm/type_id.h"
#include "platform/win32/windows.h"

struct ContextRecord;

inline constexpr char QXSYS_RUN_WINDOW_CLASS[] = "qxrun90";

// What one rowsheet control of a run shows.
struct QXSYS_RunRowsheet {
    struct ObjectReleaser {
        void operator()(qxrse::RowsheetObject* object) const;
    };
    // The master columns (places in Displays) whose values of the current row the detail
    // rowsheet (its place among the run's) is retrieved with.
    struct DetailLink {
        size_t detail = 0;
        std::vector<size_t> masterColumns;
    };

    std::string Control;     // the control's name
    std::string DataObject;  // the rowsheet object it names
    std::unique_ptr<qxrse::RowsheetObject, ObjectReleaser> Object;
    std::vector<qxrse::ColumnDisplay> Displays;  // one for each retrieved column
    std::unique_ptr<qxrse::RowReader> Rows;      // no rows until retrieved
    size_t CurrentRow = 0;
    std::optional<DetailLink> Detail;
    // The rows read last, from CachedFirst on.
    size_t CachedFirst = 0;
    std::vector<QXRSE_Row> Cached;

    size_t RowCount() const { return Rows != nullptr ? Rows->RowCount() : 0; }
    const std::vector<std::string>& Columns() const;
    // The row's values as retrieved (read into the stretch kept when it lies outside); null past
    // the end or when the database fails.
    const QXRSE_Row* RowAt(size_t row);
};

extern "C" {
// Opens the run window of the class, owned by the frame; FALSE, with a box owned by the window
// saying why, when the class has no instance or a rowsheet control's rows cannot be read.
BOOL QXSYS_RunObject(ContextRecord* context, HWND owner, TypeId classId);
}

namespace qxsys {
// The rowsheets of a run window, in control order; null for any other window.
std::vector<QXSYS_RunRowsheet>* RunRowsheetsOf(HWND window);
}  // namespace qxsys
