/*
 * Offers display formats for a form object and shows a sample value in the current one.
 * PF_DescribeFormatEntries fills a PF_FormatEntries with the Format and Sample entries, the format
 * kind and a FormatInfo context, and the later calls work from that state. Applying a changed
 * Format stores it in the context, renders the sample again and then passes the context to
 * QXRSP_UpdateFormatInfo. The context and its strings share one heap group, so freeing the group
 * releases them together.
 */
#include "painters/form/display_format_entries.h"

#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "framework/module/multibyte_strings.h"
#include "painters/form/form_property_entries.h"
#include "platform/qxdts/qxdts.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxrsp/format_list.h"
#include "platform/qxvm/qxvm.h"
#include "surface/objects/form_object.h"

#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr char kSampleName[] = "SampleFormat";
constexpr char kSampleDescription[] = "DataType=string\tGroup=Format\tOrder=0\tStyle=StaticText\tLabel=Sample\thelp=";
// What the Sample entry shows at most, as the rowsheet painter library's output buffer holds it.
constexpr size_t kSampleSize = 254;
// Sizes double from 254, so the last one tried is 65024; the next, 130048, is over this limit.
constexpr size_t kLargestOutput = 1 << 16;

// With prefix set, coltype need only begin the type, so "char(10)" matches "char". Other rows need
// the whole text, which keeps "datetime" from matching "date".
struct TypeKind {
    std::string_view coltype;
    DWORD kind;
    bool prefix;
};
constexpr TypeKind kTypeKinds[] = {
    {"char", PF_FORMAT_TEXT, true},     {"timestamp", PF_FORMAT_TEXT, false}, {"datetime", PF_FORMAT_DATETIME, false},
    {"date", PF_FORMAT_DATE, false},    {"time", PF_FORMAT_TIME, false},      {"number", PF_FORMAT_NUMBER, false},
    {"long", PF_FORMAT_NUMBER, false},  {"decimal", PF_FORMAT_NUMBER, true},
};

// The text is the value formatted for text and date kinds, and what is shown if formatting fails.
// The table is indexed by kind minus PF_FORMAT_TEXT, so its rows must stay in the order of the
// kinds.
struct KindSample {
    const char* text;
    const char* defaultFormat;
};
// Kinds 80 to 84.
constexpr KindSample kSamples[] = {
    {"ABCDEFG", "[GENERAL]"},
    {"1234567890", "[GENERAL]"},
    {"1/2/34", "[SHORTDATE]"},
    {"1:2:34", "[TIME]"},
    {"1/2/34 5:6:7", "[SHORTDATE] [TIME]"},
};
// Number formats are applied to this value; the number row's text in kSamples serves only as the
// fallback.
constexpr double kNumberSample = 1234.5678;
constexpr int kParseKinds[] = {QXVM_PARSE_DATE, QXVM_PARSE_TIME, QXVM_PARSE_DATETIME};  // kinds 82 to 84

// The prepared format applied to the kind's sample, or none when formatting fails.
std::optional<std::string> FormattedSample(const char* prepared, DWORD kind) {
    QXVM_DateTime when{};
    // Date kinds need a parsed value first. Kind 83 takes "1:2:34" from row 3 of kSamples and
    // QXVM_PARSE_TIME from row 1 of kParseKinds.
    if (kind >= PF_FORMAT_DATE && QXVM_ParseDateTime(&when, kSamples[kind - PF_FORMAT_TEXT].text, kParseKinds[kind - PF_FORMAT_DATE]) != 0)
        return std::nullopt;
    // A negative length is retried with a buffer twice as large, whatever its cause, until the
    // limit is passed.
    for (size_t size = kSampleSize; size <= kLargestOutput; size *= 2) {
        std::string out(size, '\0');
        const int length = kind == PF_FORMAT_TEXT     ? QXVM_FormatString(out.data(), int(size), prepared, kSamples[0].text, 0)
                           : kind == PF_FORMAT_NUMBER ? QXVM_FormatNumber(out.data(), int(size), prepared, kNumberSample, 0)
                                                      : QXVM_FormatDateTime(out.data(), int(size), prepared, &when, 0);
        // Length 0 is a success and gives an empty sample, not the fallback text.
        if (length >= 0) return out.substr(0, size_t(length));
    }
    return std::nullopt;
}

}  // namespace

void PF_UtilFreeFormatInfo(FormatInfo** info) {
    if (info == nullptr || *info == nullptr) return;
    // The FormatInfo itself lies in this group, so nothing may be read through *info afterwards.
    // No destructor runs, so its members must not need one.
    QXVM_HeapFreeGroup((*info)->Heap, (*info)->Group);
    *info = nullptr;
}

void PF_UtilGetFormatInfo(CQXWS_ControlPainter* painter, CQXWS_FormObject* object, FormatInfo** info, WORD dataType) {
    if (info == nullptr) return;
    // *info must be null or an earlier context on entry. Freeing it before the other checks means
    // that an early return leaves it null, not stale.
    PF_UtilFreeFormatInfo(info);
    if (painter == nullptr || object == nullptr || painter->Heap == nullptr) return;
    // A group of its own lets one call release the block and the strings added to it later.
    const QXVM_GROUP group = QXVM_HeapNewGroup(painter->Heap);
    void* block = QXVM_HeapAlloc(painter->Heap, sizeof(FormatInfo), group);
    if (block == nullptr) {
        QXVM_HeapFreeGroup(painter->Heap, group);
        return;
    }
    auto* made = new (block) FormatInfo{};
    made->PainterWindow = painter->PainterWindow;
    made->RowsheetWindow = PF_HoldingRowsheet(object);
    made->Heap = painter->Heap;
    made->Painter = painter;
    made->LibraryInstance = QXRSP_GetInstance();
    made->Context = painter->Context;
    made->Group = group;
    made->FormName = QXVM_HeapStrDup(painter->Heap, "Form", group);
    // The name is copied into the group, so the context does not depend on the object's own
    // string.
    made->ObjectName = QXVM_HeapStrDup(painter->Heap, object->Name(), group);
    made->Transaction = painter->Context != nullptr ? painter->Context->Database : nullptr;
    made->DataType = dataType;
    // PF_DATA_TYPE_OF_COLUMN is a marker, not a type: it is replaced by the type the rowsheet
    // gives for the column of this name.
    if (dataType == PF_DATA_TYPE_OF_COLUMN)
        made->DataType = WORD(QXRSE_GetColumnDataType(made->RowsheetWindow, QXRSE_GetColumnNumber(made->RowsheetWindow, object->Name())));
    // Runs once the windows, names and transaction are set, and before the caller's pointer is, so
    // *info receives only a completed context.
    QXRSP_GetFormatInfo(made);
    *info = made;
}

void PF_UtilUpdateFormatInfo(FormatInfo* info) { QXRSP_UpdateFormatInfo(info); }

DWORD PF_FormatKindOfType(const char* coltype, bool realIsNumber) {
    if (coltype == nullptr) return PF_FORMAT_OTHER;
    const std::string_view type(coltype);
    // The first matching row decides and case counts. "decimal(2)" is a number by its prefix;
    // "real" matches no row and is left to the caller's flag.
    for (const TypeKind& row : kTypeKinds)
        if (row.prefix ? type.substr(0, row.coltype.size()) == row.coltype : type == row.coltype) return row.kind;
    return realIsNumber && type == "real" ? PF_FORMAT_NUMBER : PF_FORMAT_OTHER;
}

DWORD PF_DescribeFormatKind(HWND rowsheet, const char* objectName, bool realIsNumber) {
    const std::string expression = std::string(objectName != nullptr ? objectName : "") + ".coltype";
    char* answer = QXRSE_Describe(rowsheet, expression.c_str());
    // The kind is worked out before the answer is freed, because the comparison reads the answer's
    // own characters. A null answer gives PF_FORMAT_OTHER.
    const DWORD kind = PF_FormatKindOfType(answer, realIsNumber);
    QXRSE_FreeText(rowsheet, answer);
    return kind;
}

void PF_BuildFormatMenu(IQXWS_PropertyEntry* formatEntry, DbTransaction* transaction, DWORD kind, const char* current) {
    auto choices = formatEntry != nullptr ? QueryAs<IQXWS_PropertyEntryEdit>(formatEntry) : CQX_IfacePtr<IQXWS_PropertyEntryEdit>();
    if (!choices) return;
    // Clearing first keeps repeated calls from piling up menus; the whole menu is added as a
    // single item.
    choices->RemoveAll();
    choices->AddItem(QX_MakeString(qxrsp::DisplayFormatMenu(transaction, kind, current)).Get(), FALSE);
}

char* PF_RenderFormatSample(const FormatInfo* info, DWORD kind, const char* format) {
    if (info == nullptr) return nullptr;
    // Must come before the table lookup: a kind outside the five rows would index past kSamples,
    // so it is treated as text.
    if (kind < PF_FORMAT_TEXT || kind > PF_FORMAT_DATETIME) kind = PF_FORMAT_TEXT;
    const KindSample& sample = kSamples[kind - PF_FORMAT_TEXT];
    // An empty format counts as none, so a date without one is shown in "[SHORTDATE]".
    const char* used = format != nullptr && *format != '\0' ? format : sample.defaultFormat;
    void* prepared = QXDTS_FormatSample(info->Context, used, int(kind), info->PainterWindow, "form");
    std::optional<std::string> shown = prepared != nullptr ? FormattedSample(static_cast<const char*>(prepared), kind) : std::nullopt;
    if (prepared != nullptr) QXVM_HeapFree(info->Context->Heap, prepared);
    char out[kSampleSize];
    // However long the formatted text is, the sample is cut to fit the 254 bytes of out. The
    // returned copy belongs to the context's group.
    QX_StrCpyBounded(out, sizeof out, shown ? shown->c_str() : sample.text);
    return QXVM_HeapStrDup(info->Heap, out, info->Group);
}

void PF_ShowFormatEntries(PF_FormatEntries& entries) {
    const DWORD kind = entries.Kind;
    const char* current = entries.Context != nullptr ? entries.Context->CurrentFormat : nullptr;
    PF_BuildFormatMenu(entries.Format.Get(), entries.Context != nullptr ? entries.Context->Transaction : nullptr, kind, current);
    if (entries.Sample) entries.Sample->SetText(QX_MakeString(PF_RenderFormatSample(entries.Context, kind, current)).Get());
}

void PF_DescribeFormatEntries(PF_FormatEntries& entries, CQXWS_FormObject* object, IQXWS_PropertyList* list,
                              CQX_IfacePtr<IQXWS_PropertyEntry> formatEntry, WORD dataType, DWORD kind) {
    entries.Format = std::move(formatEntry);
    entries.Kind = kind;
    // Frees the context of the previous describe, so pointers into it, such as its CurrentFormat,
    // end here. The current format is therefore read only afterwards.
    PF_UtilGetFormatInfo(object != nullptr ? object->Painter() : nullptr, object, &entries.Context, dataType);
    const char* current = entries.Context != nullptr && entries.Context->CurrentFormat != nullptr ? entries.Context->CurrentFormat : "";
    if (entries.Format) entries.Format->SetText(QX_MakeString(current).Get());
    entries.Sample = PF_AddPropertyEntry(list, kSampleName, kSampleDescription);
    // Comes last because it reads the entries, kind and context set above.
    PF_ShowFormatEntries(entries);
}

bool PF_ApplyFormatEntry(PF_FormatEntries& entries, IQXWS_PropertyEntry* entry) {
    // The null test keeps a null entry from matching a Format entry that was not found. False
    // tells the caller that the entry was not handled.
    if (entry == nullptr || entry != entries.Format.Get() || entries.Context == nullptr) return false;
    // The new text must be in the context before the update, which is given nothing but the
    // context.
    PF_TakeFormat(entries, PF_EntryText(entry).c_str());
    PF_UtilUpdateFormatInfo(entries.Context);
    return true;
}

void PF_TakeFormat(PF_FormatEntries& entries, const char* format) {
    if (entries.Context == nullptr || format == nullptr) return;
    FormatInfo& context = *entries.Context;
    // The old string is freed before format is copied, so format must not point to CurrentFormat
    // itself. PF_ApplyFormatEntry passes the text of a temporary that lives until the call ends.
    if (context.CurrentFormat != nullptr) QXVM_HeapFree(context.Heap, context.CurrentFormat);
    context.CurrentFormat = QXVM_HeapStrDup(context.Heap, format, context.Group);
    // Only the sample is shown again; the menu stays as built, and the rowsheet is not told from
    // here.
    if (entries.Sample) entries.Sample->SetText(QX_MakeString(PF_RenderFormatSample(&context, entries.Kind, context.CurrentFormat)).Get());
}
