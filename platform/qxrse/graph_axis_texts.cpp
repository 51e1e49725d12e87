/*
 * Converts the range of a graph axis between its stored values and the text a user edits. Data
 * types 3 to 5 take the date path and the others the number path, in both directions. The axis
 * record is read anew on each call, so no state is kept here. A value that cannot be formatted
 * gives an empty text, and a text that cannot be read answers 1 with the range not set.
 */
#include "platform/qxrse/graph_axis_texts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

bool IsDateAxis(const GraphAxisRecord& axis) { return axis.DataType >= 3 && axis.DataType <= 5; }

// The date form of each date data type (3 date-time, 4 date, 5 time) and what reads it.
const char* DateFormatOf(LONG dataType) {
    return dataType == 4 ? "m/d/yyyy" : dataType == 5 ? "h:mm:ss" : "m/d/yyyy h:mm:ss";
}
int DateKindOf(LONG dataType) {
    return dataType == 4 ? QXVM_PARSE_DATE : dataType == 5 ? QXVM_PARSE_TIME : QXVM_PARSE_DATETIME;
}

std::string DateText(const QXVM_DateTime& value, LONG dataType) {
    char prepared[300], out[100];
    if (QXVM_PrepareDateFormat(prepared, DateFormatOf(dataType), sizeof prepared) != 0) return {};
    return QXVM_FormatDateTime(out, sizeof out, prepared, &value, 0) >= 0 ? out : "";
}

void CopyOut(const std::string& text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return;
    // One byte is kept for the terminator: "12.5" with size 4 becomes "12.".
    const size_t length = std::min(text.size(), size_t(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

void RangeText(QXRSE_GRAPH graph, LONG axis, bool maximum, char* buffer, int size) {
    GraphAxisRecord record{};
    // An axis that cannot be read empties the buffer, so the caller does not see old contents.
    if (!QXRSE_GraphGetAxis(graph, axis, &record)) return CopyOut({}, buffer, size);
    if (IsDateAxis(record))
        return CopyOut(DateText(maximum ? record.MaxValDateTime : record.MinValDateTime, record.DataType), buffer, size);
    CopyOut(qxrse::GeneralNumberText(maximum ? record.MaximumValue : record.MinimumValue), buffer, size);
}

bool ReadNumber(const char* text, double* value) {
    char* end = nullptr;
    *value = std::strtod(text, &end);
    // The whole text must be used up: "10" is read, while "10%" and an empty text are refused.
    return end != text && *end == '\0';
}

}  // namespace

std::string qxrse::GeneralNumberText(double value) {
    char prepared[300], out[100];
    if (QXVM_PrepareNumberFormat(prepared, "[GENERAL]", sizeof prepared) != 0) return {};
    return QXVM_FormatNumber(out, sizeof out, prepared, value, 0) >= 0 ? out : "";
}

void QXRSE_GraphGetMinimumValue(QXRSE_GRAPH graph, LONG axis, char* buffer, int size) {
    RangeText(graph, axis, false, buffer, size);
}

void QXRSE_GraphGetMaximumValue(QXRSE_GRAPH graph, LONG axis, char* buffer, int size) {
    RangeText(graph, axis, true, buffer, size);
}

LONG QXRSE_GraphSetMinMaxText(QXRSE_GRAPH graph, LONG axis, const char* minimum, const char* maximum) {
    GraphAxisRecord record{};
    if (minimum == nullptr || maximum == nullptr || !QXRSE_GraphGetAxis(graph, axis, &record)) return 1;
    if (IsDateAxis(record)) {
        QXVM_DateTime low{}, high{};
        const int kind = DateKindOf(record.DataType);
        // Both ends are read before either is set, so a bad maximum leaves the minimum alone too.
        if (QXVM_ParseDateTime(&low, minimum, kind) != 0 || QXVM_ParseDateTime(&high, maximum, kind) != 0) return 1;
        // The setter gets plain addresses, so what they point to must fit the axis: QXVM_DateTime
        // values here, doubles below.
        return QXRSE_GraphSetMinMax(graph, axis, &low, &high);
    }
    double low = 0, high = 0;
    if (!ReadNumber(minimum, &low) || !ReadNumber(maximum, &high)) return 1;
    return QXRSE_GraphSetMinMax(graph, axis, &low, &high);
}

LONG QXRSE_GraphGetAutoTextSize(QXRSE_GRAPH graph, LONG textObject) {
    GraphTextAttributes attributes{};
    // The height is passed on as the font record holds it, sign included; 0 also stands for
    // attributes that cannot be read.
    return QXRSE_GraphGetTextAttrs(graph, textObject, &attributes) ? attributes.Font.lfHeight : 0;
}
