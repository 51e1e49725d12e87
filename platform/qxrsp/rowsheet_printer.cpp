/*
 * Reads a whole library entry into memory and prints it under a page header, one text line at a
 * time. The header is printed even when the entry cannot be read; only the body is then left out.
 */
#include "platform/qxrsp/rowsheet_printer.h"

#include <sstream>
#include <string>

#include "platform/host/context_record.h"
#include "platform/qxvm/library_operations.h"

namespace {

// The entry's stored bytes; none when the library or the entry cannot be read.
bool ReadEntry(ContextRecord* context, const char* libraryPath, const char* entryName, std::string* text) {
    QXVM_LIBRARY library = QXVM_LibOpen(context != nullptr ? context->Heap : nullptr, libraryPath, QXVM_LIB_READ, 0);
    if (library == nullptr) return false;
    bool read = QXVM_LibEntryOpen(library, entryName, QXVM_LIB_READ, 0) == 0;
    char buffer[4096];
    // A read of 0 bytes ends the entry and a negative one makes the result false; text may then
    // hold a part, which the caller ignores.
    for (int got = 0; read && (got = QXVM_LibEntryRead(library, buffer, sizeof buffer)) != 0;) {
        if (got < 0) read = false;
        else text->append(buffer, static_cast<size_t>(got));
    }
    QXVM_LibClose(library);
    return read;
}

void PrintHeader(QXVM_PRINTJOB job, const std::string& name, const char* libraryPath) {
    // A position below the top means the page is already in use, so the entry starts on a new one.
    if (QXVM_PrintGetY(job) > 0) QXVM_PrintNewPage(job);
    char date[16] = {};
    char time[16] = {};
    QXVM_GetDateTimeText(date, time);
    QXVM_PrintTextLine(job, std::string("RowSheet:  ").append(name).c_str());
    const char page[] = "Page:  1";
    QXVM_PrintTextAt(job, page, QXVM_PrintGetPageMetric(job, QXVM_PRINT_METRIC_WIDTH) - QXVM_PrintTextWidth(job, page), 0, 0);
    QXVM_PrintTextLine(job, std::string("\r\nLibrary: ").append(libraryPath).append("\r\n").c_str());
    QXVM_PrintTextLine(job, std::string("Date: ").append(date).append("    Time: ").append(time).append("\r\n\r\n").c_str());
}

}  // namespace

void QXRSP_PrintEntry(ContextRecord* context, const char* libraryPath, const char* entryName, HWND cancelWindow,
                      QXVM_PRINTJOB job) {
    if (libraryPath == nullptr || entryName == nullptr) return;
    std::string name = entryName;
    // Only the heading loses its extension: "d_list.srr" prints as "d_list", and a name without a
    // dot stays whole. The library is still asked for the full entry name.
    name = name.substr(0, name.find('.'));
    std::string syntax;
    const bool read = ReadEntry(context, libraryPath, entryName, &syntax);
    PrintHeader(job, name, libraryPath);
    if (!read) return;
    std::istringstream lines(syntax);
    for (std::string line; std::getline(lines, line);) {
        // Asked before each line, so a cancel takes effect in the middle of an entry; a null
        // window means that there is nothing to cancel with.
        if (cancelWindow != nullptr && !IsWindow(cancelWindow)) return;
        // getline cuts at the line feed and leaves the carriage return, which would otherwise be
        // printed twice with the "\r\n" added below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        QXVM_PrintTextLine(job, (line + "\r\n").c_str());
    }
}
