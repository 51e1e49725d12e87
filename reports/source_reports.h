// The reports printed from an entry's source text: the query and structure reports here, the
// pipeline report in pipeline_report.h. Each reads the entry whole from its library and prints it under its own
// page header, named by the entry's name up to its first period.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"

// The whole text of the entry; none when the library or the entry cannot be opened or read whole.
std::optional<std::string> PW_ReadEntryText(const char* libraryPath, const char* entryName);
// An entry's source split into its sections by the run-time, which get them back when it goes.
class EntrySource {
public:
    EntrySource() = default;
    EntrySource(const EntrySource&) = delete;
    EntrySource& operator=(const EntrySource&) = delete;
    ~EntrySource();

    std::span<const SourceSectionRecord> Sections() const { return {sections_, count_}; }
    std::string Text(size_t index) const { return std::string(sections_[index].Text, sections_[index].Length); }

private:
    friend bool PW_LoadEntrySource(ContextRecord* context, const char* libraryPath, const char* entryName,
                                   EntrySource& source);
    ClassTableRecord* table_ = nullptr;
    SourceSectionRecord* sections_ = nullptr;
    DWORD count_ = 0;
};
// The entry read whole and split; false when the library or the entry cannot be opened or read.
bool PW_LoadEntrySource(ContextRecord* context, const char* libraryPath, const char* entryName, EntrySource& source);
// The index of the first section from start on of that kind, or -1.
int PW_FindSection(const EntrySource& source, int start, DWORD kind);

// The entry's name up to its first period.
std::string PW_EntryDisplayName(const char* entryName);

// A query's text in lines: a line ends behind a blank once it holds 55 characters (56 the
// first) or behind any character once it holds 75 (76 the first).
void PW_PrintQueryText(QXVM_PRINTJOB job, const std::string& text);
