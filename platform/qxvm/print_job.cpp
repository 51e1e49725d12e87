/*
 * Runs a print job from opening to close or cancel. Callers hold a handle that Live checks against
 * the set of open jobs; QXVM_PrintOpen adds to that set, and End removes the job from it and frees
 * it. Text is converted to UTF-8, wrapped and placed on the page in hand, while figures and
 * pictures are added to that page as given. FinishPage hands the page to the PDF and text outputs,
 * or to a PrintRecord when jobs are kept in memory. Destination, paper and that choice are read
 * from process-wide settings at opening.
 */
#include "platform/qxvm/print_job.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "platform/qxvm/display_units.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/picture_files.h"
#include "platform/qxvm/print_job_testing.h"
#include "platform/qxvm/print_libraries.h"
#include "platform/qxvm/print_output.h"

namespace {

namespace fs = std::filesystem;
using qxvm::PrintFont;

constexpr double kDefaultEmSize = 1000.0 / 6;  // 12 points
constexpr LONG kLineSpacingTenths = 10;
// Print units are thousandths of an inch, as the paper sizes show (letter is 8500 wide), so a
// pixel at 96 to the inch is about 10.4 units.
constexpr double kUnitsPerPixel = 1000.0 / 96;

struct PaperKind {
    const char* name;
    LONG width;
    LONG height;
};
constexpr PaperKind kPapers[] = {{"letter", 8500, 11000}, {"a4", 8268, 11693}};

// What the host set for the jobs to come.
struct PrintSettings {
    std::string nextDestination;
    std::function<std::string(const std::string&)> reader;
    bool inMemory = false;
    std::shared_ptr<qxvm::PrintRecord> lastRecord;
    std::function<void(int)> lineEndHook;
};

PrintSettings& Settings() {
    static PrintSettings settings;
    return settings;
}

std::string Setting(const std::string& key) { return Settings().reader ? Settings().reader(key) : ""; }

// An empty or unknown name leaves the paper as PrintPaper makes it; names compare without regard
// to case.
qxvm::PrintPaper PaperOfSettings() {
    qxvm::PrintPaper paper;
    const std::string name = Setting("Paper");
    for (const PaperKind& kind : kPapers)
        if (_stricmp(kind.name, name.c_str()) == 0) {
            paper.width = kind.width;
            paper.height = kind.height;
        }
    return paper;
}

// The destination set for the next job comes first, then the "Output" setting, then the title. The
// swap empties the first, so it serves one job only. A slash in the title would name a directory,
// so "a/b" becomes "a_b.pdf".
fs::path DestinationOf(const std::string& title) {
    std::string destination;
    std::swap(destination, Settings().nextDestination);
    if (destination.empty()) destination = Setting("Output");
    if (!destination.empty()) return destination;
    std::string file = title.empty() ? "print" : title;
    std::ranges::replace(file, '/', '_');
    return file + ".pdf";
}

// A converter from each code page to UTF-8, opened on first use and closed with the process.
class CodePageConverters {
public:
    CodePageConverters() = default;
    CodePageConverters(const CodePageConverters&) = delete;
    CodePageConverters& operator=(const CodePageConverters&) = delete;
    ~CodePageConverters() {
        for (const auto& [page, converter] : converters_)
            if (converter != kNoConverter) iconv_close(converter);
    }
    // The converter of the page; kNoConverter when the system has none.
    iconv_t Of(UINT page) {
        auto found = converters_.find(page);
        // A failed iconv_open is stored as well, so a page without a converter is not tried again
        // for each run.
        if (found == converters_.end()) found = converters_.emplace(page, iconv_open("UTF-8", page == 932 ? "CP932" : "CP1252")).first;
        return found->second;
    }
    static inline const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

private:
    std::map<UINT, iconv_t> converters_;
};

// The code page's bytes as UTF-8; a byte that is no character of the page reads as '?'.
std::string Utf8Of(const std::string& bytes) {
    static CodePageConverters converters;
    iconv_t converter = converters.Of(GetACP());
    if (converter == CodePageConverters::kNoConverter) return bytes;
    std::string out;
    std::string input = bytes;
    char* in = input.data();
    size_t inLeft = input.size();
    while (inLeft > 0) {
        char buffer[256];
        char* to = buffer;
        size_t toLeft = sizeof buffer;
        const size_t result = iconv(converter, &in, &inLeft, &to, &toLeft);
        // What was converted before a stop is kept in each case. E2BIG only means the buffer is
        // full, and the loop goes on with an empty one; any other error costs one input byte,
        // written as '?', and the converter is reset before the next byte. A lone lead byte at the
        // end therefore gives one '?' and the loop still ends.
        out.append(buffer, static_cast<size_t>(to - buffer));
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            out.push_back('?');
            ++in;
            --inLeft;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

// Where each character of a UTF-8 text begins, and its end.
std::vector<size_t> CharacterStarts(const std::string& utf8) {
    std::vector<size_t> starts;
    // Bytes of the form 10xxxxxx continue a character. "aé" is 61 C3 A9, which gives 0, 1 and the
    // end, 3.
    for (size_t at = 0; at < utf8.size(); ++at)
        if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80) starts.push_back(at);
    starts.push_back(utf8.size());
    return starts;
}

}  // namespace

// One run of a report: the page in hand, the position and the fonts, and where pages go.
struct QXVM_PrintJob {
    std::string title;
    ClassTableRecord* table = nullptr;
    qxvm::PrintPaper paper;
    LONG x = 0;
    LONG y = 0;
    int pageNumber = 1;
    // Shared with the texts already placed, so giving a number a new font does not change what is
    // on the page.
    std::map<int, std::shared_ptr<const PrintFont>> fonts;
    int currentFont = 0;
    qxvm::PrintedPage page;
    std::vector<std::unique_ptr<qxvm::PrintOutput>> outputs;
    std::shared_ptr<qxvm::PrintRecord> record;  // kept in memory instead of outputs
    std::set<std::string> facesNamed;  // the faces the log told were printed in another face

    // at() throws for an unknown number; number 0 is made at opening, and QXVM_PrintSetFont admits
    // only defined ones.
    const PrintFont& Font() const { return *fonts.at(currentFont); }
    LONG LineAdvance() const { return Font().LineHeight() * kLineSpacingTenths / 10; }

    void FinishPage() {
        for (auto& output : outputs) output->WritePage(page);
        if (record) record->pages.push_back(std::move(page));
        page = {};
    }
    void NewPage() {
        FinishPage();
        ++pageNumber;
        x = 0;
        y = 0;
        DispatchPending();
    }
    // A line end from the text calls the hook; a wrap inside PlaceRun does not. Neither breaks the
    // page: y may pass the bottom, and PlaceRun starts the new page only when there is more text
    // to place, so trailing line ends add no blank page.
    void LineEnd() {
        Wrap();
        if (Settings().lineEndHook) Settings().lineEndHook(pageNumber);
        DispatchPending();
    }
    void Wrap() {
        x = 0;
        y += LineAdvance();
    }
    // Lets the cancel window's button be pressed while the report prints.
    static void DispatchPending() {
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // PM_REMOVE has taken the quit off the queue, so it is posted again with its code for
            // the program's own message loop. Returning is needed, as this loop would otherwise
            // fetch the same message without end.
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    // The length of the longest start of the text (whole characters) that fits before the right
    // margin from x; 0 when not even one character does.
    size_t FittingLength(const std::string& utf8) const {
        // Bisects over the number of characters, relying on a longer start being no narrower. The
        // middle is rounded up so that low = middle moves on: with low 0 and high 1 it is 1, where
        // rounding down would give 0 for ever.
        const std::vector<size_t> starts = CharacterStarts(utf8);
        size_t low = 0;  // characters that fit
        size_t high = starts.size() - 1;
        while (low < high) {
            const size_t middle = (low + high + 1) / 2;
            if (x + Font().Width(utf8.substr(0, starts[middle])) <= paper.PrintableWidth()) low = middle;
            else high = middle - 1;
        }
        return starts[low];
    }
    // Puts a run of text without line ends at the position, on the page and within its margins.
    void PlaceRun(std::string utf8) {
        while (!utf8.empty()) {
            // A font taller than the page goes on the top of one (a new page would not help).
            if (y > 0 && y + Font().LineHeight() > paper.PrintableHeight()) NewPage();
            size_t fitting = FittingLength(utf8);
            // Nothing fits in the rest of the line, so the text is tried again from the left edge;
            // the loop then repeats the page check for the new line.
            if (fitting == 0 && x > 0) {
                Wrap();
                continue;
            }
            // At the left edge one character is placed even if it is too wide, otherwise the loop
            // would never end.
            if (fitting == 0) fitting = CharacterStarts(utf8)[1];
            const std::string piece = utf8.substr(0, fitting);
            page.texts.push_back({x, y, piece, currentFont, fonts.at(currentFont)});
            x += Font().Width(piece);
            utf8.erase(0, fitting);
            if (!utf8.empty()) Wrap();
        }
    }
    // Gathers bytes up to a tab or line end and places them as one run, so a two-byte character is
    // converted whole; CP932 trail bytes start at 0x40 and are never mistaken for these controls.
    // A tab adds a fixed width and does not seek a stop. "a\tb\r\n" places a, moves x on, places b
    // and ends one line; a lone '\r' only splits the run.
    void Write(const std::string& text) {
        std::string run;
        auto flush = [&] {
            if (!run.empty()) PlaceRun(Utf8Of(run));
            run.clear();
        };
        for (size_t at = 0; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '\t' || c == '\r' || c == '\n') flush();
            if (c == '\t') x += QXVM_PRINT_TAB_WIDTH;
            else if (c == '\n' || (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
                at += c == '\r' ? 1 : 0;
                LineEnd();
            } else if (c != '\r') run.push_back(c);
        }
        flush();
    }
    LONG Measure(const std::string& text) const {
        LONG width = 0;
        std::string run;
        // The added '\n' makes the loop measure the last run too. Line ends add no width, so the
        // runs of several lines are summed, and nothing is wrapped.
        for (char c : text + '\n') {
            if (c != '\t' && c != '\r' && c != '\n') {
                run.push_back(c);
                continue;
            }
            width += Font().Width(Utf8Of(run)) + (c == '\t' ? QXVM_PRINT_TAB_WIDTH : 0);
            run.clear();
        }
        return width;
    }
    // A relative name is taken from the folder of the first library in the table's list, and stays
    // relative when there is no table or the list is empty. The list is freed only after its first
    // entry has been copied into the path.
    fs::path PictureFile(const std::string& file) const {
        fs::path path = file;
        DWORD count = 0;
        const char** libraries = table != nullptr ? QXVM_GetLibraryList(table, &count) : nullptr;
        if (path.is_relative() && count > 0) path = fs::path(libraries[0]).parent_path() / path;
        if (libraries != nullptr) QXVM_ContextFree(table, libraries);
        return path;
    }
};

namespace {

// A handle is looked up here by value before it is read through, so null or one that is not open
// gives the call's failure value.
std::set<QXVM_PrintJob*>& LiveJobs() {
    static std::set<QXVM_PrintJob*> jobs;
    return jobs;
}

// The job when it is open, else null.
QXVM_PrintJob* Live(QXVM_PRINTJOB job) { return LiveJobs().contains(job) ? job : nullptr; }

void End(QXVM_PrintJob* job) {
    LiveJobs().erase(job);
    delete job;
}

int AddFigure(QXVM_PRINTJOB handle, qxvm::PrintedFigure figure) {
    QXVM_PrintJob* job = Live(handle);
    if (job == nullptr) return -1;
    job->page.figures.push_back(std::move(figure));
    return 0;
}

qxvm::PrintedFigure BoxFigure(qxvm::PrintedFigureKind kind, const QXVM_PrintBox& box) {
    return {kind, {POINT{box.left, box.top}, POINT{box.left + box.width, box.top + box.height}}, 0, 0};
}

}  // namespace

namespace qxvm {

// "report.pdf" gives "report.txt". A destination that ends in .txt already would be its own
// neighbour, so "report.txt" gives "report.txt.txt" and the two outputs stay apart.
std::filesystem::path PrintTextFileBeside(const std::filesystem::path& destination) {
    fs::path text = destination;
    text.replace_extension(".txt");
    return text == destination ? fs::path(destination.string() + ".txt") : text;
}

void SetNextPrintDestination(const std::string& path) { Settings().nextDestination = path; }
void SetPrinterSettingReader(std::function<std::string(const std::string& key)> reader) { Settings().reader = std::move(reader); }
void KeepPrintJobsInMemory(bool keep) {
    Settings().inMemory = keep;
    Settings().lastRecord.reset();
}
std::shared_ptr<const PrintRecord> LastPrintRecord() { return Settings().lastRecord; }
void SetPrintLineEndHook(std::function<void(int page)> hook) { Settings().lineEndHook = std::move(hook); }

}  // namespace qxvm

extern "C" {

QXVM_PRINTJOB QXVM_PrintOpen(HWND, const char* title, ClassTableRecord* table) {
    std::string unloaded;
    // Comes first, as the font made below already calls into these libraries.
    if (!qxvm::LoadPrintLibraries(unloaded)) {
        std::fprintf(stderr, "print job \"%s\" cannot start: %s\n", title != nullptr ? title : "", unloaded.c_str());
        return nullptr;
    }
    auto job = std::make_unique<QXVM_PrintJob>();
    job->title = title != nullptr ? title : "";
    job->table = table;
    job->paper = PaperOfSettings();
    job->fonts[0] = std::make_shared<PrintFont>("", kDefaultEmSize, 0);
    // Worked out even for a job kept in memory, so the destination set for the next job is used up
    // by it.
    const fs::path destination = DestinationOf(job->title);
    if (Settings().inMemory) {
        job->record = std::make_shared<qxvm::PrintRecord>();
        job->record->title = job->title;
        job->record->paper = job->paper;
        Settings().lastRecord = job->record;
    } else {
        auto pdf = qxvm::MakePdfOutput(destination, job->title, job->paper);
        auto text = qxvm::MakeTextOutput(qxvm::PrintTextFileBeside(destination));
        if (pdf == nullptr || text == nullptr) return nullptr;
        job->outputs.push_back(std::move(pdf));
        job->outputs.push_back(std::move(text));
    }
    LiveJobs().insert(job.get());
    return job.release();
}

int QXVM_PrintClose(QXVM_PRINTJOB handle) {
    QXVM_PrintJob* job = Live(handle);
    if (job == nullptr) return -1;
    job->FinishPage();
    bool written = true;
    // Finish stands before && so that the second output is finished even when the first one
    // failed. One failure discards both, and the handle is closed whatever the result.
    for (auto& output : job->outputs) written = output->Finish() && written;
    if (!written)
        for (auto& output : job->outputs) output->Discard();
    if (job->record) job->record->closed = true;
    End(job);
    return written ? 0 : -1;
}

int QXVM_PrintCancel(QXVM_PRINTJOB handle) {
    QXVM_PrintJob* job = Live(handle);
    if (job == nullptr) return -1;
    for (auto& output : job->outputs) output->Discard();
    if (job->record) {
        job->record->pages.push_back(job->page);
        job->record->cancelled = true;
    }
    End(job);
    return 0;
}

int QXVM_PrintSetMargin(QXVM_PRINTJOB handle, LONG margin) {
    QXVM_PrintJob* job = Live(handle);
    // The margins must leave some paper between them on the shorter side: on letter, 8500 wide,
    // 4249 passes and 4250 is refused.
    if (job == nullptr || margin < 0 || 2 * margin >= std::min(job->paper.width, job->paper.height)) return -1;
    job->paper.margin = margin;
    if (job->record) job->record->paper = job->paper;
    return 0;
}

LONG QXVM_PrintGetPageMetric(QXVM_PRINTJOB handle, int metric) {
    const QXVM_PrintJob* job = Live(handle);
    if (job == nullptr) return -1;
    switch (metric) {
    case QXVM_PRINT_METRIC_WIDTH: return job->paper.PrintableWidth();
    case QXVM_PRINT_METRIC_HEIGHT: return job->paper.PrintableHeight();
    case QXVM_PRINT_METRIC_LINE_SPACING: return kLineSpacingTenths;
    case QXVM_PRINT_METRIC_FONT: return job->currentFont;
    default: return -1;
    }
}

LONG QXVM_PrintGetX(QXVM_PRINTJOB handle) {
    const QXVM_PrintJob* job = Live(handle);
    return job != nullptr ? job->x : -1;
}

LONG QXVM_PrintGetY(QXVM_PRINTJOB handle) {
    const QXVM_PrintJob* job = Live(handle);
    return job != nullptr ? job->y : -1;
}

int QXVM_PrintNewPage(QXVM_PRINTJOB handle) {
    QXVM_PrintJob* job = Live(handle);
    if (job == nullptr) return -1;
    job->NewPage();
    return 0;
}

int QXVM_PrintTextLine(QXVM_PRINTJOB handle, const char* text) {
    QXVM_PrintJob* job = Live(handle);
    if (job == nullptr || text == nullptr) return -1;
    job->Write(text);
    return 0;
}

int QXVM_PrintTextAt(QXVM_PRINTJOB handle, const char* text, LONG x, LONG y, int keep) {
    QXVM_PrintJob* job = Live(handle);
    if (job == nullptr || text == nullptr) return -1;
    const POINT before{job->x, job->y};
    job->x = std::max<LONG>(x, 0);
    job->y = std::max<LONG>(y, 0);
    job->Write(text);
    // Restores the position only; if the text ran on to a new page, that page stays the one in
    // hand.
    if (keep == QXVM_PRINT_KEEP_POSITION) {
        job->x = before.x;
        job->y = before.y;
    }
    return 0;
}

int QXVM_PrintTextOnLine(QXVM_PRINTJOB handle, LONG x, const char* text, int keep) {
    const QXVM_PrintJob* job = Live(handle);
    return job != nullptr ? QXVM_PrintTextAt(handle, text, x, job->y, keep) : -1;
}

LONG QXVM_PrintTextWidth(QXVM_PRINTJOB handle, const char* text) {
    const QXVM_PrintJob* job = Live(handle);
    return job != nullptr && text != nullptr ? job->Measure(text) : 0;
}

LONG QXVM_PrintLineHeight(QXVM_PRINTJOB handle) {
    const QXVM_PrintJob* job = Live(handle);
    return job != nullptr ? job->Font().LineHeight() : 0;
}

int QXVM_PrintDefineFont(QXVM_PRINTJOB handle, int number, const char* face, LONG height, LONG weight, int, int, int, int) {
    QXVM_PrintJob* job = Live(handle);
    if (job == nullptr || height <= 0) return -1;
    const std::string requested = face != nullptr ? face : "";
    job->fonts[number] = std::make_shared<PrintFont>(requested, static_cast<double>(height), weight);
    // A face that resolves to another one is told once a job in the log (standard error).
    const std::string& printed = job->fonts[number]->Family();
    if (!requested.empty() && lstrcmpiA(requested.c_str(), printed.c_str()) != 0 && job->facesNamed.insert(requested).second)
        std::fprintf(stderr, "print job \"%s\": the font \"%s\" is printed as \"%s\"\n", job->title.c_str(), requested.c_str(),
                     printed.c_str());
    return 0;
}

LONG QXVM_PrintSetFont(QXVM_PRINTJOB handle, int number) {
    QXVM_PrintJob* job = Live(handle);
    if (job == nullptr || !job->fonts.contains(number)) return -1;
    job->currentFont = number;
    return job->Font().LineHeight();
}

LONG QXVM_PrintScaleUnits(QXVM_PRINTJOB handle, LONG value, int axis) {
    if (Live(handle) == nullptr) return 0;
    // Goes through pixels: a value that makes 96 pixels gives 1000 print units, 8 pixels give 83.
    // Axis 2 is vertical; other values are taken as horizontal.
    const LONG pixels = QXVM_PixelsToUnits(value, axis == 2 ? QXVM_UNITS_TO_PIXELS_Y : QXVM_UNITS_TO_PIXELS_X);
    return std::lround(pixels * kUnitsPerPixel);
}

int QXVM_PrintRect(QXVM_PRINTJOB job, const QXVM_PrintBox* box, int) {
    return box != nullptr ? AddFigure(job, BoxFigure(qxvm::PrintedFigureKind::Rectangle, *box)) : -1;
}

int QXVM_PrintOval(QXVM_PRINTJOB job, const QXVM_PrintBox* box, int) {
    return box != nullptr ? AddFigure(job, BoxFigure(qxvm::PrintedFigureKind::Oval, *box)) : -1;
}

int QXVM_PrintRoundRect(QXVM_PRINTJOB job, const QXVM_PrintBox* box, LONG cornerWidth, LONG cornerHeight, int) {
    if (box == nullptr) return -1;
    qxvm::PrintedFigure figure = BoxFigure(qxvm::PrintedFigureKind::RoundRectangle, *box);
    figure.cornerWidth = cornerWidth;
    figure.cornerHeight = cornerHeight;
    return AddFigure(job, std::move(figure));
}

int QXVM_PrintLine(QXVM_PRINTJOB job, const QXVM_PrintPoint* start, const QXVM_PrintPoint* end, int) {
    if (start == nullptr || end == nullptr) return -1;
    return AddFigure(job, {qxvm::PrintedFigureKind::Line, {POINT{start->x, start->y}, POINT{end->x, end->y}}, 0, 0});
}

int QXVM_PrintOp5657(QXVM_PRINTJOB job, const QXVM_PrintPoint* points, int count, LONG) {
    if (points == nullptr || count < 2) return -1;
    qxvm::PrintedFigure figure{qxvm::PrintedFigureKind::Polyline, {}, 0, 0};
    for (int at = 0; at < count; ++at) figure.points.push_back(POINT{points[at].x, points[at].y});
    return AddFigure(job, std::move(figure));
}

int QXVM_PrintOp5644(QXVM_HEAP, QXVM_PRINTJOB handle, const char* file, LONG left, LONG top, LONG width, LONG height) {
    QXVM_PrintJob* job = Live(handle);
    if (job == nullptr || file == nullptr || *file == '\0' || width <= 0 || height <= 0) return -1;
    // Decoded at once, so a picture that cannot be read is refused here and leaves the page
    // unchanged.
    std::optional<qxvm::DecodedPicture> pixels = qxvm::ReadPictureFile(job->PictureFile(file));
    if (!pixels) return -1;
    job->page.pictures.push_back({file, RECT{left, top, left + width, top + height},
                                  std::make_shared<const qxvm::DecodedPicture>(std::move(*pixels))});
    return 0;
}

void QXVM_GetDateTimeText(char* date, char* time) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The fields are within their ranges (month 1-12 …, year below 10000), so each text fits 16 bytes.
    const auto two = [](WORD value) { return static_cast<unsigned>(value % 100); };
    // Callers give at least 16 bytes: the date takes 11 with its closing zero and the time 9. The
    // remainders hold each field to its digits whatever the value.
    if (date != nullptr) std::snprintf(date, 16, "%02u/%02u/%04u", two(now.wMonth), two(now.wDay), now.wYear % 10000u);
    if (time != nullptr) std::snprintf(time, 16, "%02u:%02u:%02u", two(now.wHour), two(now.wMinute), two(now.wSecond));
}

// Gives the handle back without looking it up.
QXVM_PRINTJOB QXVM_FileOp5888(QXVM_PRINTJOB job) { return job; }

}  // extern "C"
