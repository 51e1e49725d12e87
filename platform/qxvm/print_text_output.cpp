// The print job's text file: what each page says, laid out on a grid of characters.
#include "platform/qxvm/print_output.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace qxvm {

namespace {

// The UTF-8 text cut into its characters.
std::vector<std::string> Characters(const std::string& utf8) {
    std::vector<std::string> characters;
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 1;
        while (at + length < utf8.size() && (static_cast<unsigned char>(utf8[at + length]) & 0xC0) == 0x80) ++length;
        characters.push_back(utf8.substr(at, length));
        at += length;
    }
    return characters;
}

// One row of the grid: its cells and which of them a run wrote.
struct TextRow {
    std::vector<std::string> cells;
    std::vector<bool> used;

    bool Used(size_t at) const { return at < used.size() && used[at]; }
    bool Shown(size_t at) const { return Used(at) && cells[at] != " "; }

    // The first column from `column` on where the run fits without overwriting a used cell and
    // with a blank on either side of it (its own first or last character, or a cell no run
    // shows): runs of one row never touch, whatever widths the body font gave them.
    size_t FreeColumn(size_t column, const std::vector<std::string>& characters) const {
        const size_t length = characters.size();
        const bool blankFirst = length > 0 && characters.front() == " ", blankLast = length > 0 && characters.back() == " ";
        const size_t before = column > 0 && !blankFirst ? column - 1 : column;
        const size_t after = blankLast ? column + length : column + length + 1;
        for (size_t at = before; at < after && at < used.size(); ++at)
            if (at >= column && at < column + length ? used[at] : Shown(at)) {
                size_t end = at;
                while (Used(end)) ++end;
                return FreeColumn(end + 1, characters);
            }
        return column;
    }

    void Write(size_t column, const std::vector<std::string>& characters) {
        const size_t start = FreeColumn(column, characters);
        if (cells.size() < start + characters.size()) {
            cells.resize(start + characters.size(), " ");
            used.resize(start + characters.size(), false);
        }
        for (size_t at = 0; at < characters.size(); ++at) {
            cells[start + at] = characters[at];
            used[start + at] = true;
        }
    }

    std::string Text() const {
        std::string text;
        for (const std::string& cell : cells) text += cell;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
};

size_t CellOf(LONG position, LONG size) {
    return position <= 0 ? 0 : static_cast<size_t>(std::lround(static_cast<double>(position) / size));
}

// Writes each page to the temporary file as it is handed over.
class TextOutput : public PrintOutput {
public:
    explicit TextOutput(const std::filesystem::path& destination) : file_(destination) {
        if (file_.Made()) out_ = std::fopen(file_.Temporary().c_str(), "wb");
    }
    ~TextOutput() override { Close(); }
    bool Made() const { return out_ != nullptr; }

    bool WritePage(const PrintedPage& page) override {
        std::string text = pages_++ > 0 ? "\f" : "";
        text += TextOfPage(page);
        written_ = written_ && out_ != nullptr && std::fwrite(text.data(), 1, text.size(), out_) == text.size();
        return written_;
    }
    bool Finish() override { return Close() && written_ && file_.Commit(); }
    void Discard() override {
        Close();
        file_.Remove();
    }

private:
    bool Close() {
        const bool closed = out_ != nullptr && std::fclose(out_) == 0;
        out_ = nullptr;
        return closed;
    }

    PendingFile file_;
    FILE* out_ = nullptr;
    int pages_ = 0;
    bool written_ = true;
};

}  // namespace

std::string TextOfPage(const PrintedPage& page) {
    std::map<size_t, TextRow> rows;
    for (const PrintedText& run : page.texts)
        rows[CellOf(run.y, kPrintTextRowHeight)].Write(CellOf(run.x, kPrintTextColumnWidth), Characters(run.text));
    if (rows.empty()) return "";
    std::string text;
    const size_t last = rows.rbegin()->first;
    for (size_t row = 0; row <= last; ++row) {
        auto found = rows.find(row);
        text += (found != rows.end() ? found->second.Text() : "") + "\n";
    }
    return text;
}

std::unique_ptr<PrintOutput> MakeTextOutput(const std::filesystem::path& destination) {
    auto output = std::make_unique<TextOutput>(destination);
    if (!output->Made()) return nullptr;
    return output;
}

}  // namespace qxvm
