// The display format of a column or computed field in the property list: the Format entry, an
// edit menu of the formats the database connection offers for the object's kind of data, and
// the read-only Sample entry, a fixed value of that kind shown in the current format. The
// object's format is read and written through the rowsheet painter library's FormatInfo.
#pragma once

#include "platform/ole/iface_ptr.h"
#include "platform/qxdev/property_entry.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxrsp/format_info.h"

class CQXWS_ControlPainter;
class CQXWS_FormObject;

// The kind of data a format applies to.
enum PF_FormatKind : DWORD {
    PF_FORMAT_OTHER = 0,
    PF_FORMAT_TEXT = 80,
    PF_FORMAT_NUMBER = 81,
    PF_FORMAT_DATE = 82,
    PF_FORMAT_TIME = 83,
    PF_FORMAT_DATETIME = 84,
};

// The data type PF_UtilGetFormatInfo asks the rowsheet for.
constexpr WORD PF_DATA_TYPE_OF_COLUMN = 0xFFFF;

// A new context for the object (in an allocation group of its own, the previous context in
// *info freed first) with its current format read by the library.
void PF_UtilGetFormatInfo(CQXWS_ControlPainter* painter, CQXWS_FormObject* object, FormatInfo** info, WORD dataType);
// The context's current format written into the object.
void PF_UtilUpdateFormatInfo(FormatInfo* info);
// Frees the context with its group; *info becomes null.
void PF_UtilFreeFormatInfo(FormatInfo** info);

// The kind of the rowsheet type ("char(20)", "number", "date" ...); "real" is a number only
// where realIsNumber is set (columns).
DWORD PF_FormatKindOfType(const char* coltype, bool realIsNumber);
// The kind of the object's "coltype" as the rowsheet describes it.
DWORD PF_DescribeFormatKind(HWND rowsheet, const char* objectName, bool realIsNumber);

// The entry's choices become the connection's formats of the kind ("[General]" and the current
// format when it has none), the current format listed last when the connection lacks it; the
// connection's formats are loaded on first use.
void PF_BuildFormatMenu(IQXWS_PropertyEntry* formatEntry, DbTransaction* transaction, DWORD kind, const char* current);
// The kind's sample value in the format (the kind's default format for none or an empty one),
// the bare sample text when the format cannot be prepared; a heap text in the context's group.
char* PF_RenderFormatSample(const FormatInfo* info, DWORD kind, const char* format);

// What a column or computed field keeps of its format entries.
//
// Ownership: the context (freed with its group when the record ends or describes again) and one
// reference on each entry of the property list that described the object last.
struct PF_FormatEntries {
    PF_FormatEntries() = default;
    PF_FormatEntries(const PF_FormatEntries&) = delete;
    PF_FormatEntries& operator=(const PF_FormatEntries&) = delete;
    ~PF_FormatEntries() { PF_UtilFreeFormatInfo(&Context); }

    FormatInfo* Context = nullptr;
    DWORD Kind = PF_FORMAT_OTHER;  // as found by the last describe
    CQX_IfacePtr<IQXWS_PropertyEntry> Format;
    CQX_IfacePtr<IQXWS_PropertyEntry> Sample;
};

// Describes the object's format: holds the given Format entry (none: no menu) and the kind,
// builds a new context, gives the entry its menu and value, adds the Sample entry and shows the
// sample.
void PF_DescribeFormatEntries(PF_FormatEntries& entries, CQXWS_FormObject* object, IQXWS_PropertyList* list,
                              CQX_IfacePtr<IQXWS_PropertyEntry> formatEntry, WORD dataType, DWORD kind);
// For the held Format entry: its value becomes the object's format and the sample is shown in
// it; false for any other entry.
bool PF_ApplyFormatEntry(PF_FormatEntries& entries, IQXWS_PropertyEntry* entry);
// The format the collection wrote into the object becomes the context's and the sample is shown
// in it (a change made through the collection's Format member reaches the object this way).
void PF_TakeFormat(PF_FormatEntries& entries, const char* format);
// The menu and the sample shown again with the held context and kind.
void PF_ShowFormatEntries(PF_FormatEntries& entries);
