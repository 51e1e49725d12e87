/*
 * Builds the text of a session's dumps from live objects, windows, a library file and recorded
 * drawings. The functions do not call one another and keep no state between calls; each walks its
 * source in order and appends lines to one string. Where something asked for by name may be
 * missing, the function returns false and hands back a reason: ReadEntrySource in its error
 * string, DescribeOutputPane in the text itself.
 */
#include "tools/qxhost/session_dumps.h"

#include "platform/qxvm/library_file.h"
#include "platform/win32/graphics_testing.h"
#include "tools/qxhost/session_parser.h"

namespace qxhost {

std::string DescribeRun(const std::string& caption, std::vector<QXSYS_RunRowsheet>& rowsheets) {
    // Puts the separator before each value but the first: a and b become "    a | b". Without
    // values the line is the indent alone.
    auto joined = [](const std::vector<std::string>& values) {
        std::string line = "    ";
        for (size_t i = 0; i < values.size(); ++i) line += (i ? " | " : "") + values[i];
        return line + "\n";
    };
    std::string text = "run " + caption + "\n";
    for (QXSYS_RunRowsheet& rowsheet : rowsheets) {
        const size_t rows = rowsheet.RowCount();
        text += "  " + rowsheet.Control + " " + rowsheet.DataObject + " " + std::to_string(rows) + (rows == 1 ? " row\n" : " rows\n");
        text += joined(rowsheet.Columns());
        for (size_t row = 0; row < rows; ++row) {
            const QXRSE_Row* values = rowsheet.RowAt(row);
            std::vector<std::string> shown;
            // A row that cannot be fetched still prints an indented empty line, so the lines agree
            // with the count above. Values beyond the known displays are shown raw, as are those
            // of check boxes.
            for (size_t i = 0; values != nullptr && i < values->size(); ++i)
                shown.push_back(i < rowsheet.Displays.size() && !rowsheet.Displays[i].checkBox ? rowsheet.Displays[i].Shown((*values)[i])
                                                                                               : (*values)[i]);
            text += joined(shown);
        }
    }
    return text;
}

std::string DescribeViews(const std::vector<QXDEV_ShownView>& views) {
    std::string text;
    for (const QXDEV_ShownView& view : views) {
        RECT bounds{};
        if (view.window != nullptr) {
            GetWindowRect(view.window, &bounds);
            // Turns the two corners from screen coordinates into the parent's, so the printed
            // position does not change when the whole frame is moved. A view without a window
            // keeps zeros and is printed as hidden.
            MapWindowPoints(nullptr, GetParent(view.window), reinterpret_cast<LPPOINT>(&bounds), 2);
        }
        text += view.code + (view.active ? " active" : " -") +
                (view.window != nullptr && IsWindowVisible(view.window) ? " visible" : " hidden") + " (" +
                std::to_string(bounds.left) + "," + std::to_string(bounds.top) + ")-(" + std::to_string(bounds.right) + "," +
                std::to_string(bounds.bottom) + ")\n";
    }
    return text;
}

bool ReadEntrySource(const std::string& library, const std::string& name, std::string* text, std::string* error) {
    auto file = qxvm::LibraryFile::Open(library, false, *error);
    if (!file) return false;
    std::string entryName = name;
    // A name that already carries a known kind is looked up as it stands. Otherwise the list is
    // searched for an entry with that name before its last dot and a kind beginning with "sr"; the
    // loop does not stop at a match, so the last one wins.
    if (!qxvm::EntryKind(name)) {
        for (const qxvm::LibraryEntry& entry : file->List(*error))
            if (entry.name.substr(0, entry.name.rfind('.')) == name && entry.kind.rfind("sr", 0) == 0) entryName = entry.name;
    }
    std::optional<qxvm::LibraryEntry> entry = file->Find(entryName, *error);
    if (!entry) {
        // Find may have left a reason of its own, which is kept; the general one is only for an
        // empty error.
        if (error->empty()) *error = "library " + library + " has no entry " + name;
        return false;
    }
    text->clear();
    for (char c : entry->data)
        if (c != '\r') text->push_back(c);
    // Ends the last line if the source did not: "a\r\nb" becomes "a\nb\n", while an empty entry
    // stays empty.
    if (!text->empty() && text->back() != '\n') text->push_back('\n');
    return true;
}

std::string DescribeProperties(const CQXDEV_PropertyList& list) {
    std::string text;
    for (const QXDEV_PropertyRow& row : qxdev::PropertyRows(list)) {
        // A row without an entry is a group's header.
        if (row.entry == nullptr) {
            text += "[" + row.group + "]\n";
            continue;
        }
        const CQXDEV_PropertyEntry& entry = *row.entry;
        // Entries without a label show their name in its place, so the name then appears twice on
        // the line.
        const std::string& label = entry.Description().Label();
        text += "  " + (label.empty() ? entry.Name() : label) + " (" + entry.Name() + ") = " + qxdev::ShownValue(entry) +
                (entry.IsEnabled() ? "" : " (read-only)") + "\n";
    }
    return text;
}

std::string DescribeDrawnProperties(const CQXDEV_PropertiesView& view) {
    const qxwin::DisplayList* drawing = qxwin::WindowDisplayList(view.Window());
    if (drawing == nullptr) return {};
    // Goes through the drawing in painting order and lets later text replace earlier text. A text
    // belongs to the cell that holds its first point once the origin in force is added: point
    // (4,2) with origin (0,40) is tested as (4,42). PtInRect leaves out the right and bottom
    // edges, so a point on the border of two cells counts for one only.
    auto lastTextIn = [drawing](const RECT& cell) {
        std::string text;
        for (const qxwin::ListedOp& listed : drawing->Ops()) {
            const qxwin::DrawOp& op = listed.Op();
            if (op.kind != qxwin::DrawKind::Text || op.Points().empty()) continue;
            const POINT at{op.Points()[0].x + op.State().origin.x, op.Points()[0].y + op.State().origin.y};
            if (PtInRect(&cell, at)) text = op.Text();
        }
        return text;
    };
    std::string text;
    const std::vector<QXDEV_PropertyRow> rows = view.Rows();
    for (size_t row = 0; row < rows.size(); ++row) {
        RECT value{};
        // Group headers and rows without a value cell at present are left out.
        if (rows[row].entry == nullptr || !view.ValueCell(row, &value)) continue;
        // The name cell is not asked for but derived: it spans from the window's left edge to
        // where the value cell begins, at the same height.
        const RECT name{0, value.top, value.left, value.bottom};
        text += "  " + lastTextIn(name) + " = " + lastTextIn(value) + "\n";
    }
    return text;
}

std::string DescribeOleObject(const std::string& name, QXVM_OleObject& object) {
    char className[64] = {};
    QXVM_OleOp3921(&object, className, sizeof className);
    DWORD state[2] = {};
    QXVM_OleQueryState(&object, state);
    std::string text = name + ": " + (className[0] != '\0' ? className : "(empty)") + " contents=" + (state[0] != 0 ? "yes" : "no") +
                       " display=" + (object.DisplayType == 1 ? "icon" : "content") + "\n";
    // Without a server there are no properties to ask for, so the first line is the whole
    // description.
    if (object.Server.Get() == nullptr) return text;
    for (const char* property : object.Server->PropertyNames()) {
        std::string value;
        object.Server->GetProperty(property, &value);
        text += std::string("  ") + property + "=" + QuoteText(value) + "\n";
    }
    return text;
}

bool DescribeOutputPane(const OutputPaneState& pane, const std::string& tab, std::string* text) {
    if (tab.empty()) {
        *text = std::string("output: ") + (pane.visible ? "visible" : "hidden") + ", front " +
                (pane.front.empty() ? "(none)" : pane.front) + "\n";
        for (const OutputTab& shown : pane.tabs)
            *text += "  " + shown.name + " " + QuoteText(shown.title) + " (" + std::to_string(shown.lines.size()) + " lines)\n";
        return true;
    }
    // An unknown tab leaves the loop and ends in the reason below; a tab without lines is a
    // success with empty text.
    for (const OutputTab& shown : pane.tabs) {
        if (shown.name != tab) continue;
        text->clear();
        for (const std::string& line : shown.lines) *text += line + "\n";
        return true;
    }
    *text = "the output pane has no tab " + tab;
    return false;
}

}  // namespace qxhost
