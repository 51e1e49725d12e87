// The attribute lines of each control type, as one table: a row per type code (or pair of
// codes) lists the attributes it prints in their order, each with its index, its name and how
// it prints. A type printer prints the control's heading, then, with the WindowObjectsAttributes
// option, the lines of its row. Types without a row have no type printer.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/host/host.h"
#include "reports/control_records.h"

enum class AttributeKind {
    Int,              // "%s = %i", always
    NonZeroInt,       // "%s = %i" when not 0
    Long,             // "%s = %ld", always
    Colour,           // "%s = %lu", always
    NonZeroUnsigned,  // a signed value as "%s = %lu" when not 0
    Flag,             // "%s = true" when not 0
    Text,             // "%s = \"%s\"" when not empty
    Enum,             // "%s = %s!" when the attribute table holds a value text
    Char,             // "%s = %c" when not 0
    TextArray,
    IntArray,
    Font,             // the font group from the index on (eight attributes)
    Fill,             // the fill group: the fill pattern at the index, line style and thickness behind
    Align,            // the alignment at the index and the text case
};

// Whether an entry is looked at: always, or only when the row's last flag line before it was
// printed, or was not.
enum class EntryCondition { Always, FlagPrinted, FlagNotPrinted };

struct AttributeEntry {
    UINT index;  // the fill pattern or alignment for those groups; 0 when the selector does not print it
    const char* name;
    AttributeKind kind;
    EntryCondition condition = EntryCondition::Always;
    WORD onlyFor = 0;  // the one type code of its row the entry is printed for; 0 every one
    UINT second = 0;   // the fill group's line style, the align group's text case
    UINT third = 0;    // the fill group's line thickness
    char selector = 0; // the fill and align groups' selector letter
};

struct TypePrinterRow {
    std::span<const WORD> typeCodes;
    std::span<const AttributeEntry> entries;
    bool headingFormZero = false;  // prints the plain or holder's heading whatever form it is given
};

std::span<const TypePrinterRow> PW_TypePrinterRows();
const TypePrinterRow* PW_TypePrinterOf(DWORD typeCode);
// The attributes an entry reads, by index and the name the run-time gives them, in line order.
std::vector<std::pair<UINT, const char*>> PW_EntryAttributes(const AttributeEntry& entry);

// Prints the entries in order on the values' object: an entry only for another type code is
// skipped, and a conditional entry looks at the last unconditional flag line before it.
class ControlAttributes;
void PW_PrintAttributeEntries(ControlAttributes& values, std::span<const AttributeEntry> entries, DWORD typeCode);

// The type printer of the record's type code: the heading, then the attribute lines when the
// WindowObjectsAttributes option is on. Nothing for a type without a row (false).
bool PW_PrintControlType(ContextRecord* context, const ControlPrintRecord* control, const ObjectReportRecord* object,
                         int headingForm);
