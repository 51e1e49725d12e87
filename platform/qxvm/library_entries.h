// Groups stored as library entries and read back, and the group operations of naming and Save
// As. A group is stored as two entries written in one transaction: its source text (every text
// handed over, in one fixed order, then its declaration sections, event scripts and functions)
// under the name and the kind's source extension, and its compiled form beside it. Reading an
// entry compiles its text into a new group through the compiler the host registered; a group
// the table already holds (another painter has it open) is answered as it is.
#pragma once

#include "platform/qxvm/class_table.h"
#include "platform/qxvm/library_operations.h"

#include <string>
#include <utility>
#include <vector>

// Compiles an entry's text into the (empty) group and hands its texts over; false with the
// faults in the message. Registered by the compiler when it is made. The text is the compiler's
// to keep: it is the compiled source's own copy.
typedef bool (*QXVM_ENTRYCOMPILER)(ClassTableRecord* table, WORD group, std::string text, std::string& message);

// Splits a source text into its parts: kind (QXVM_SECTION_…) and text, in text order; nothing
// for a text that does not parse.
typedef std::vector<std::pair<DWORD, std::string>> (*QXVM_SOURCESPLITTER)(const std::string& text);

// Puts a fault of the run-time's into the message list of the compilers that serve the table.
typedef void (*QXVM_COMPILERREPORT)(ClassTableRecord* table, const char* text);

// A part of a stored source for the reports (QXVM_ClassOp2254).
struct SourceSectionRecord {
    DWORD Kind;  // QXVM_SECTION_…
    const char* Text;
    DWORD Length;
};
// The kinds: the global and shared variables; the "global NAME NAME" lines; a type block (the
// object's, a control's, a structure's); a script of an event ("on …" and "event …"); a function;
// a subroutine; the external function prototypes; the instance variables.
constexpr DWORD QXVM_SECTION_VARIABLES = 1, QXVM_SECTION_GLOBAL = 2, QXVM_SECTION_TYPE = 3, QXVM_SECTION_SCRIPT = 4,
                QXVM_SECTION_FUNCTION = 5, QXVM_SECTION_SUBROUTINE = 6, QXVM_SECTION_PROTOTYPES = 7,
                QXVM_SECTION_INSTANCE_VARIABLES = 8;

extern "C" {
void QXVM_SetEntryCompiler(QXVM_ENTRYCOMPILER compiler, QXVM_SOURCESPLITTER splitter, QXVM_COMPILERREPORT report);

// Stores the group in its library (comment: a text, or null / empty to keep the entry's); 1
// stored, 0 failed with the message for QXVM_LibErrorText and the library as it was. Once stored,
// other groups held for that name and library (an entry the store replaced) are dropped with the
// groups built on them, so that the next open reads what the library holds; while a painter
// holds one of them, they stay.
BOOL QXVM_ClassOp2016(ClassTableRecord* table, WORD group, const char* library, const char* comment);
// Drops the group of that name and type code kept for the library, with its classes, when the
// library holds no entry of it: what a first save made for an entry that was never stored.
// Nothing is written.
void QXVM_ClassOp2197(ClassTableRecord* table, const char* library, const char* name, WORD typeCode);
// The main class of the entry of that name (type code 0: of any kind), loaded with its group;
// none (class word 0xC000, group 0xFFFF) when the library has no such entry or it does not compile.
TypeId QXVM_ClassOp2069(ClassTableRecord* table, const char* name, const char* library, WORD* group, WORD typeCode);
// Splits a stored source into its parts, in text order, each beginning with its first word (the
// empty lines before it end the part before); freed with QXVM_ContextFree. The group is not used.
SourceSectionRecord* QXVM_ClassOp2254(ClassTableRecord* table, const char* text, DWORD size, DWORD* count, WORD group);

// The application's library search list: the paths in search order, freed with QXVM_ContextFree;
// the host sets it from its settings.
const char** QXVM_GetLibraryList(ClassTableRecord* table, DWORD* count);
void QXVM_SetLibraryList(ClassTableRecord* table, const char* const* paths, DWORD count);

// Naming: a new library for the group, a new name for it, a new name for a class.
BOOL QXVM_GroupOp2110(ClassTableRecord* table, WORD group, const char* library);
BOOL QXVM_GroupOp2017(ClassTableRecord* table, WORD group, const char* name);
BOOL QXVM_GroupOp2028(ClassTableRecord* table, TypeId id, const char* name);
// Save As: 2018 copies the group under the new name into the new library (its classes keep their
// names and class words), first dropping what is held of the entry it replaces, as a store does; 2291 marks the old group as the one being saved away from; the caller
// then compiles and stores the copy. 2292 (success) and 2293 (failure) end it; the old entry is
// never written by a Save As, so it stays in force whatever happens to the copy.
WORD QXVM_GroupOp2018(ClassTableRecord* table, WORD group, const char* name, const char* library);
void QXVM_GroupOp2291(ClassTableRecord* table, WORD group);
void QXVM_GroupOp2292(ClassTableRecord* table);
void QXVM_GroupOp2293(ClassTableRecord* table);
}

namespace qxvm {
// The entry names of a group kind: its source and compiled extensions (".srw", ".win").
struct EntryExtensions {
    const char* source;
    const char* compiled;
};
EntryExtensions ExtensionsOf(WORD typeCode);
// The type code of the group kind whose source extension the entry name has; 0 for another name.
WORD SourceTypeCode(const std::string& entryName);
// Whether groups of those type codes are entries of one kind (one source extension: every user
// object's code gives ".sru"); 0 stands for any kind.
bool SameEntryKind(WORD a, WORD b);
// Why a group compiled from the text of the entry cannot stand for it: the text declares no type
// of the entry's name, or one of another kind than the entry's extension; empty when it can.
std::string EntryTypeFault(ClassTableRecord* table, WORD group, const std::string& entryName);
// Stores an object's source text and its compiled form as the entries of its kind, in one
// transaction (comment: null or empty keeps the entry's); false with the library's message.
bool StoreObjectSource(const char* library, const std::string& name, WORD typeCode, std::string text,
                       const char* comment);
// The same in a library the caller opened for writing (and closes), with the more entries given
// in the same transaction.
bool StoreObjectSource(QXVM_LIBRARY library, const std::string& name, WORD typeCode, std::string text,
                       const char* comment, const std::vector<LibraryEntry>& moreEntries = {});
// What ClassOp2016 stores (with the more entries, in one transaction), in a library the caller
// opened for writing, so that further entries of one save (its OLE data) are written through the
// same open library.
bool StoreGroupSource(ClassTableRecord* table, WORD group, QXVM_LIBRARY library, const char* comment,
                      const std::vector<LibraryEntry>& moreEntries = {});
// The same with the group's text given: the text GroupSourceText answers, as the save's compile
// gave it back.
bool StoreGroupText(ClassTableRecord* table, WORD group, std::string text, QXVM_LIBRARY library, const char* comment,
                    const std::vector<LibraryEntry>& moreEntries);
// The whole text ClassOp2016 stores for the group.
std::string GroupSourceText(ClassTableRecord* table, WORD group);
// Reports a fault to the table's compilers (nothing when no compiler was made).
void ReportToCompiler(ClassTableRecord* table, const char* text);
}  // namespace qxvm
