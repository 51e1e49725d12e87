/*
 * Carries a report run from start to end. PW_Print and PW_PrintLibrary open it with StartRun,
 * which fills g_reportRun and opens the print job and the cancel window, and finish it with
 * EndRun, which closes or cancels the job. For a list, PW_PrintEntry looks up each entry's
 * extension in kEntryKinds and passes the entry to the matching report. The cancel window's
 * procedure only raises AbortFlag, and the loops test it between entries. PW_DoPrintReport wraps a
 * single entry in a list and goes through PW_Print.
 */
#include "reports/report_run.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "platform/qxrsp/qxrsp.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/type_codes.h"
#include "reports/directory_report.h"
#include "reports/library_reports.h"
#include "reports/object_reports.h"
#include "reports/report_text.h"
#include "resources/string_ids.h"

// Initialised by position, so the values must stay in the field order of ReportRunState.
ReportRunState g_reportRun{0, nullptr, {0, 2000, 4000, 6000}, FALSE, 0, 0, {}, {}, REPORT_ALL_OPTIONS, nullptr, 1,
                           0, QXVM_NO_GROUP, QXVM_NONE_ID, nullptr};

namespace {

constexpr char kRunTitle[] = "Vellumark Report";
constexpr char kQuitClass[] = "WPrtQuit";
constexpr char kLibrarySection[] = "library";
constexpr int kCancelFontId = 13;
constexpr DWORD kQuitWindowStyle = 0x90C80000;  // WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU
constexpr DWORD kCancelButtonStyle = 0x50000001;  // WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON

// The option keys in the order they are read, with their flags.
struct OptionKey {
    UINT keyId;
    ReportOptions flag;
};
constexpr OptionKey kOptionKeys[] = {
    {QXWS_IDS_WINDOW_PICTURE_KEY, REPORT_WINDOW_PICTURE},
    {QXWS_IDS_WINDOW_ATTRIBUTES_KEY, REPORT_WINDOW_ATTRIBUTES},
    {QXWS_IDS_WINDOW_SCRIPTS_KEY, REPORT_WINDOW_SCRIPTS},
    {QXWS_IDS_WINDOW_OBJECTS_KEY, REPORT_WINDOW_OBJECTS},
    {QXWS_IDS_WINDOW_OBJECTS_ATTRIBUTES_KEY, REPORT_WINDOW_OBJECTS_ATTRIBUTES},
    {QXWS_IDS_WINDOW_OBJECTS_SCRIPTS_KEY, REPORT_WINDOW_OBJECTS_SCRIPTS},
    {QXWS_IDS_MENU_ATTRIBUTES_KEY, REPORT_MENU_ATTRIBUTES},
    {QXWS_IDS_MENU_SCRIPTS_KEY, REPORT_MENU_SCRIPTS},
    {QXWS_IDS_APPLICATION_SCRIPTS_KEY, REPORT_APPLICATION_SCRIPTS},
    {QXWS_IDS_APPLICATION_EXPLOSION_KEY, REPORT_APPLICATION_EXPLOSION},
};

// How an entry of a source extension is printed.
enum class EntryPrinter { RowSheet, Object, Source };

// An Object or Source row sets exactly one report pointer, a RowSheet row neither. The pointer
// that the printer value implies is called without a test, so a new row must keep the two in step.
struct EntryKind {
    const char* extension;
    const char* status;  // the cancel window's title, with the display name
    EntryPrinter printer;
    WORD typeCode;                 // the class type code of an object entry
    PW_ObjectReport objectReport;  // an object entry's report
    PW_SourceReport sourceReport;  // a source entry's report
};
// In the order they are tested.
constexpr EntryKind kEntryKinds[] = {
    {".srr", "RowSheet:  %s", EntryPrinter::RowSheet, 0, nullptr, nullptr},
    {".srw", "Window: %s", EntryPrinter::Object, QXVM_CLASS_WINDOW, PW_PrintWindow, nullptr},
    {".sru", "User Object: %s", EntryPrinter::Object, QXVM_CLASS_USEROBJECT, PW_PrintUserObject, nullptr},
    {".srx", "Proxy: %s", EntryPrinter::Object, QXVM_CLASS_PROXY, PW_PrintUserObject, nullptr},
    {".srm", "Menu: %s", EntryPrinter::Object, QXVM_CLASS_MENU, PW_PrintMenu, nullptr},
    {".sra", "Application:  %s", EntryPrinter::Source, 0, nullptr, PW_WriteApplicationReport},
    {".srf", "Function:  %s", EntryPrinter::Source, 0, nullptr, PW_WriteFunctionReport},
    {".srq", "Query:  %s", EntryPrinter::Source, 0, nullptr, PW_WriteQueryReport},
    {".srs", "Structure:  %s", EntryPrinter::Source, 0, nullptr, PW_WriteStructureReport},
    {".srp", "Data Pipeline:  %s", EntryPrinter::Source, 0, nullptr, PW_WritePipelineReport},
};

// The extension of each report kind of PW_DoPrintReport, by kind 1 to 5.
constexpr const char* kKindExtensions[] = {".srw", ".srm", ".sru", ".sra", ".srf"};

// The entry name from its first period on; none when it has no period.
const char* ExtensionOf(const char* entryName) { return QX_MbsChr(entryName, '.'); }

const EntryKind* KindOfExtension(const char* extension) {
    for (const EntryKind& kind : kEntryKinds)
        if (extension != nullptr && QX_StrICmp(extension, kind.extension) == 0) return &kind;
    return nullptr;
}

// The entry name without a four-character extension at its end.
std::string DisplayName(const std::string& entryName) {
    // More than 4 characters are required, so a bare ".srw" stays whole and the unsigned length -
    // 4 cannot wrap; "w_main.srw" becomes "w_main".
    const size_t length = entryName.size();
    return length > 4 && entryName[length - 4] == '.' ? entryName.substr(0, length - 4) : entryName;
}

void ShowEntryStatus(const EntryKind& kind, const std::string& displayName) {
    PW_ShowPrintStatus(PW_FormatText(kind.status, displayName.c_str()).c_str());
}

// An open run: its job and the cancel button's font, both released by EndRun.
struct ReportRun {
    QXVM_PRINTJOB job = nullptr;
    HFONT font = nullptr;
};

// The start of a run: the run state set, the job opened with its margin and page size, the
// cancel window shown; no job when it could not be opened (the box says so).
ReportRun StartRun(ContextRecord* context, HWND owner) {
    ReportRunState& run = g_reportRun;
    QXVM_GetDateTimeText(run.DateText, run.TimeText);
    const LONG tabStops[kReportTabStops] = {0, 2000, 4000, 6000};
    std::copy(std::begin(tabStops), std::end(tabStops), run.TabStops);
    run.AbortFlag = 0;
    run.CancelWindow = nullptr;
    run.ColumnMode = FALSE;
    PW_ReadReportOptions(context);
    ReportRun opened;
    opened.job = QXVM_PrintOpen(owner, kRunTitle, context->ClassTable);
    // No window or font exists yet at this point, so callers return on a null job without calling
    // EndRun.
    if (opened.job == nullptr) {
        PW_MessageBox(owner, QXWS_IDS_PRINT_START_FAILED, nullptr, QXWS_IDS_PRINT_ERROR, nullptr, MB_ICONHAND);
        return opened;
    }
    QXVM_PrintSetMargin(opened.job, kReportMargin);
    // Read once, after the margin is set; wrapping and page breaks compare against these stored
    // values for the rest of the run.
    run.PageWidth = QXVM_PrintGetPageMetric(opened.job, QXVM_PRINT_METRIC_WIDTH);
    run.PageHeight = QXVM_PrintGetPageMetric(opened.job, QXVM_PRINT_METRIC_HEIGHT);
    opened.font = QXSYS_CreateFont(context, kCancelFontId);
    PW_OpenQuitWindow(owner, opened.font);
    return opened;
}

// The end of a run: the job discarded after a cancel, else closed; true when it was closed.
bool EndRun(const ReportRun& run) {
    const bool cancelled = g_reportRun.AbortFlag != 0;
    if (cancelled) QXVM_PrintCancel(run.job);
    else QXVM_PrintClose(run.job);
    // The window goes before the font, because its button uses the font until then and WM_SETFONT
    // hands over no ownership.
    PW_CloseQuitWindow();
    if (run.font != nullptr) DeleteObject(run.font);
    return !cancelled;
}

void ReleaseEntryAllocations(ContextRecord* context) {
    if (g_reportRun.EntryAllocationGroup != 0) QXVM_HeapFreeGroup(context->Heap, g_reportRun.EntryAllocationGroup);
    g_reportRun.EntryAllocationGroup = 0;
}

}  // namespace

void PW_ReadReportOptions(ContextRecord* context) {
    g_reportRun.Options = REPORT_ALL_OPTIONS;
    for (const OptionKey& option : kOptionKeys) {
        const std::string key = PW_LoadText(option.keyId);
        // A missing key yields the default of -1 and leaves the flag on, as does a key name that
        // cannot be loaded. A 0 for REPORT_WINDOW_OBJECTS turns 0x3FF into 0x3F7.
        if (!key.empty() && QXSYS_GetProfileInt(context, kLibrarySection, key.c_str(), -1) == 0)
            g_reportRun.Options &= static_cast<ReportOptions>(~option.flag);
    }
}

void PW_OpenQuitWindow(HWND owner, HFONT font) {
    HINSTANCE instance = g_qxwsProcess.reportsInstance;
    WNDCLASSA quitClass{};
    quitClass.lpfnWndProc = PW_PrtQuitProc;
    quitClass.hInstance = instance;
    quitClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    quitClass.lpszClassName = kQuitClass;
    RegisterClassA(&quitClass);
    const std::string title = PW_LoadText(QXWS_IDS_PRINTING);
    HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME, kQuitClass, title.c_str(), kQuitWindowStyle, 100, 120, 400, 92, owner,
                                  nullptr, instance, nullptr);
    g_reportRun.CancelWindow = window;
    // Without a window the run still goes on; the status and closing code test CancelWindow for
    // null.
    if (window == nullptr) return;
    const std::string cancel = PW_LoadText(QXWS_IDS_PRINT_CANCEL);
    // For a child window the menu argument is its id, so a click reaches PW_PrtQuitProc as
    // IDCANCEL. At 155 and 90 wide, the button's middle is 155 + 45 = 200, half the window's
    // width.
    HWND button = CreateWindowExA(0, "BUTTON", cancel.c_str(), kCancelButtonStyle, 155, 18, 90, 28, window,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDCANCEL)), instance, nullptr);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    UpdateWindow(window);
}

void PW_CloseQuitWindow() {
    // Windows does not unregister a class while a window of it exists, so the window is destroyed
    // first. After a cancel, CancelWindow is already null and only the unregistering remains.
    if (g_reportRun.CancelWindow != nullptr) DestroyWindow(g_reportRun.CancelWindow);
    g_reportRun.CancelWindow = nullptr;
    UnregisterClassA(kQuitClass, g_qxwsProcess.reportsInstance);
}

void PW_ShowPrintStatus(const char* text) {
    // The loaded string serves as the format, so it must hold exactly one %s.
    const std::string title = PW_FormatText(PW_LoadText(QXWS_IDS_PRINTING_ITEM).c_str(), text);
    if (g_reportRun.CancelWindow != nullptr) SetWindowTextA(g_reportRun.CancelWindow, title.c_str());
}

LRESULT CALLBACK PW_PrtQuitProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        g_reportRun.AbortFlag = 0;
        break;
    case WM_COMMAND:
        // A button click has notification code 0 in the high word, so wParam as a whole equals
        // IDCANCEL.
        if (wParam != IDCANCEL) break;
        // The handle is dropped before the window goes, so that PW_ShowPrintStatus and
        // PW_CloseQuitWindow do not use it afterwards.
        g_reportRun.CancelWindow = nullptr;
        g_reportRun.AbortFlag = 1;
        EnableWindow(GetParent(window), TRUE);
        DestroyWindow(window);
        return 0;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command internally: 0xF063 masked gives 0xF060,
        // which is SC_CLOSE.
        if ((wParam & 0xFFF0) != SC_CLOSE) break;
        g_reportRun.CancelWindow = nullptr;
        g_reportRun.AbortFlag = 1;
        // DefWindowProcA answers SC_CLOSE with WM_CLOSE, whose default handling destroys the
        // window.
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int PW_LoadEntryClass(ContextRecord* context, const char* libraryPath, const char* entryName) {
    // Reset first, so a failure at a step below leaves EntryInstance null, which
    // PW_ReleaseEntryClass takes as nothing to release.
    g_reportRun.EntryGroup = QXVM_NO_GROUP;
    g_reportRun.EntryClass = QXVM_NONE_ID;
    g_reportRun.EntryInstance = nullptr;
    const char* extension = ExtensionOf(entryName);
    const EntryKind* kind = KindOfExtension(extension);
    if (kind == nullptr || kind->printer != EntryPrinter::Object) return 0;
    const std::string bareName(entryName, static_cast<size_t>(extension - entryName));
    ClassTableRecord* table = context->ClassTable;
    g_reportRun.EntryGroup = QXVM_FindGroup(table, libraryPath, bareName.c_str(), kind->typeCode);
    if (g_reportRun.EntryGroup == QXVM_NO_GROUP) return 0;
    // The group goes in by address, so the call can change it; PW_PrintObjectEntry therefore reads
    // it from the run state afterwards.
    g_reportRun.EntryClass = QXVM_ClassOp2069(table, bareName.c_str(), libraryPath, &g_reportRun.EntryGroup, kind->typeCode);
    if (QXVM_IsNoneClass(g_reportRun.EntryClass)) return 0;
    g_reportRun.EntryInstance = QXVM_CreateInstance(table, g_reportRun.EntryClass);
    return g_reportRun.EntryInstance != nullptr ? 1 : 0;
}

void PW_ReleaseEntryClass(ContextRecord* context) {
    if (g_reportRun.EntryInstance == nullptr) return;
    QXVM_DestroyInstance(context->ClassTable, g_reportRun.EntryInstance);
    g_reportRun.EntryGroup = QXVM_NO_GROUP;
    g_reportRun.EntryClass = QXVM_NONE_ID;
    g_reportRun.EntryInstance = nullptr;
}

int PW_PrintObjectEntry(ContextRecord* context, HWND owner, QXVM_PRINTJOB job, const char* libraryPath, const char* entryName) {
    const std::string name = entryName;
    // The name needs a period four characters from its end and something before it. Returning 0
    // here shows no box, yet through PW_PrintEntry it still ends the walk of the list.
    if (name.size() <= 4 || name[name.size() - 4] != '.') return 0;
    if (!PW_LoadEntryClass(context, libraryPath, entryName)) {
        PW_MessageBox(owner, QXWS_IDS_PRINT_FAILED, nullptr, QXWS_IDS_PRINT_ERROR, nullptr, MB_ICONHAND);
        return 0;
    }
    // Not null here, because PW_LoadEntryClass succeeds only for an extension found in
    // kEntryKinds.
    const EntryKind& kind = *KindOfExtension(ExtensionOf(entryName));
    ShowEntryStatus(kind, DisplayName(name));
    kind.objectReport(context, owner, job, g_reportRun.EntryInstance, g_reportRun.EntryGroup, g_reportRun.EntryClass);
    PW_ReleaseEntryClass(context);
    return g_reportRun.AbortFlag != 0 ? 0 : 1;
}

int PW_PrintEntry(ContextRecord* context, HWND owner, QXVM_PRINTJOB job, const char* libraryPath, const char* entryName) {
    const char* extension = ExtensionOf(entryName);
    if (extension == nullptr) return 0;
    // Set before the report starts, because PW_PrintPageHeader prints it. Only the pointer is
    // kept, so the path must stay valid while the entry prints.
    g_reportRun.CurrentLibrary = libraryPath;
    const EntryKind* kind = KindOfExtension(extension);
    if (kind != nullptr && kind->printer == EntryPrinter::RowSheet) {
        ShowEntryStatus(*kind, DisplayName(entryName));
        QXRSP_PrintEntry(context, libraryPath, entryName, g_reportRun.CancelWindow, QXVM_FileOp5888(job));
        // Returns 1 even after a cancel; the loops in PW_Print test AbortFlag themselves.
        return 1;
    }
    if (kind != nullptr && kind->printer == EntryPrinter::Object) return PW_PrintObjectEntry(context, owner, job, libraryPath, entryName);
    if (kind != nullptr) {
        ShowEntryStatus(*kind, DisplayName(entryName));
        kind->sourceReport(context, owner, libraryPath, entryName, job);
    }
    // An entry with an unknown extension gets here too: nothing is printed for it and the walk
    // goes on.
    ReleaseEntryAllocations(context);
    return g_reportRun.AbortFlag != 0 ? 0 : 1;
}

LONG WINAPI PW_Print(ContextRecord* context, HWND owner, QXVM_LIST entries, UINT copies) {
    const ReportRun run = StartRun(context, owner);
    if (run.job == nullptr) return 0;
    // The copies loop is outside the list loop, so two copies of A and B come out as A, B, A, B.
    for (UINT copy = 0; copy < copies && g_reportRun.AbortFlag == 0; ++copy) {
        for (void* item = QXVM_ListFirst(entries); item != nullptr && g_reportRun.AbortFlag == 0; item = QXVM_ListNext(entries)) {
            const auto* entry = static_cast<const ReportEntryRecord*>(item);
            // The entry begins at position 0, so its first header finds an empty page and does not
            // raise the number set to 1 here.
            if (QXVM_PrintGetY(run.job) != 0) QXVM_PrintNewPage(run.job);
            g_reportRun.PageNumber = 1;
            if (!PW_PrintEntry(context, owner, run.job, entry->LibraryPath, entry->EntryName)) break;
        }
    }
    EndRun(run);
    return 0;
}

LONG WINAPI PW_PrintLibrary(ContextRecord* context, HWND owner, const char* libraryPath) {
    const ReportRun run = StartRun(context, owner);
    if (run.job == nullptr) return 0;
    PW_ShowPrintStatus(PW_FormatText("Directory:  %s", libraryPath).c_str());
    PW_PrintDirectory(context, owner, run.job, libraryPath);
    return EndRun(run) ? 1 : 0;
}

void WINAPI PW_DoPrintReport(ContextRecord* context, const char* entryName, const char* libraryPath, UINT kind, UINT copies) {
    QXVM_LIST list = QXVM_ListCreate(context->Heap, 0);
    auto* record = static_cast<ReportEntryRecord*>(QXVM_HeapAlloc(context->Heap, sizeof(ReportEntryRecord), 0));
    // The lower bound also rejects 0 before kind - 1 could wrap. Kind 3 picks index 2, ".sru"; an
    // unknown kind leaves the name as given, so it can bring its own extension.
    const bool known = kind >= 1 && kind <= std::size(kKindExtensions);
    const std::string name = std::string(entryName) + (known ? kKindExtensions[kind - 1] : "");
    char* storedName = QXVM_HeapStrDup(context->Heap, name.c_str(), 0);
    if (list != nullptr && record != nullptr && storedName != nullptr) {
        record->LibraryPath = libraryPath;
        record->EntryName = storedName;
        if (QXVM_ListAppend(list, record) != nullptr) PW_Print(context, context->FrameWindow, list, copies);
    }
    // The list goes before the record it refers to; PW_Print has returned by now and needs
    // neither.
    if (list != nullptr) QXVM_ListDestroy(list);
    QXVM_HeapFree(context->Heap, storedName);
    QXVM_HeapFree(context->Heap, record);
}
