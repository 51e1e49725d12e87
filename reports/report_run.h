// The state of the one report run that can be active, and the steps of a run that the entry
// points share: the report options read from section "library", the cancel-printing window,
// the dispatch of each entry to the report of its source extension and the loading of an
// object entry's class. The run state is module-wide (a run is not re-entrant); each run sets
// the fields it uses at its start.
#pragma once

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/windows.h"

// The report options: ten flags, each switching on one section of the object reports.
typedef WORD ReportOptions;
constexpr ReportOptions REPORT_WINDOW_PICTURE = 0x001;
constexpr ReportOptions REPORT_WINDOW_ATTRIBUTES = 0x002;
constexpr ReportOptions REPORT_WINDOW_SCRIPTS = 0x004;
constexpr ReportOptions REPORT_WINDOW_OBJECTS = 0x008;
constexpr ReportOptions REPORT_WINDOW_OBJECTS_ATTRIBUTES = 0x010;
constexpr ReportOptions REPORT_WINDOW_OBJECTS_SCRIPTS = 0x020;
constexpr ReportOptions REPORT_MENU_ATTRIBUTES = 0x040;
constexpr ReportOptions REPORT_MENU_SCRIPTS = 0x080;
constexpr ReportOptions REPORT_APPLICATION_SCRIPTS = 0x100;
constexpr ReportOptions REPORT_APPLICATION_EXPLOSION = 0x200;
constexpr ReportOptions REPORT_ALL_OPTIONS = 0x3FF;

// The fonts of the reports: 0 is the job's own; the object reports define the others.
enum ReportFont : int {
    REPORT_FONT_TEXT = 0,       // all report text unless font 1 is defined
    REPORT_FONT_NORMAL = 1,     // the "NormalFont" setting, for window and user object reports
    REPORT_FONT_CONDENSED = 2,  // control texts of the window picture ("Courier 17cpi" unless set)
    REPORT_FONT_HEADING = 3,    // headings of an object and its controls, bold
};

constexpr LONG kReportMargin = 300;
constexpr int kReportTabStops = 4;

struct ReportRunState {
    LONG AbortFlag;                      // 1 once the cancel-printing window was used
    HWND CancelWindow;                   // null when there is none
    LONG TabStops[kReportTabStops];      // 0, 2000, 4000, 6000
    BOOL ColumnMode;                     // off at the start of a run
    LONG PageWidth;                      // printable, in print units
    LONG PageHeight;
    char DateText[16];                   // the run's start, printed in every page header
    char TimeText[16];
    ReportOptions Options;
    const char* CurrentLibrary;          // the library of the entry being printed (borrowed)
    LONG PageNumber;                     // 1 at the start of each entry's report
    QXVM_GROUP EntryAllocationGroup;     // what one entry's report allocates on the context heap
    WORD EntryGroup;                     // of the loaded entry class; 0xFFFF none
    TypeId EntryClass;                   // class word 0xC000 none
    RuntimeInstance* EntryInstance;      // null none
};
extern ReportRunState g_reportRun;

// The flags of section "library": every flag on, but those whose key is set to exactly 0.
void PW_ReadReportOptions(ContextRecord* context);

void PW_OpenQuitWindow(HWND owner, HFONT font);
void PW_CloseQuitWindow();
// "Printing TEXT . . ." as the title of the cancel-printing window, when there is one.
void PW_ShowPrintStatus(const char* text);

// Prints one entry of a list: nonzero to go on with the next entry, 0 to stop walking the list.
int PW_PrintEntry(ContextRecord* context, HWND owner, QXVM_PRINTJOB job, const char* libraryPath, const char* entryName);
// A window, user object, proxy or menu entry: 1 when its report was printed, 0 otherwise.
int PW_PrintObjectEntry(ContextRecord* context, HWND owner, QXVM_PRINTJOB job, const char* libraryPath, const char* entryName);
// The entry's class and an instance of it into the run state: 1 loaded, 0 not.
int PW_LoadEntryClass(ContextRecord* context, const char* libraryPath, const char* entryName);
void PW_ReleaseEntryClass(ContextRecord* context);
