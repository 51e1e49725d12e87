/*
 * Writes structure members as tab-separated lines and reads such lines back. The reader cuts one
 * line off the front of the caller's view and fills a fresh record from it, so the caller repeats
 * the call until it answers false. The record holds copies of its texts and doesn't depend on the
 * block afterwards.
 */
#include "painters/structure/structure_clip.h"

#include <cstdlib>

namespace {

bool IsFieldEnd(char c) { return c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

void SkipSeparators(std::string_view& line) {
    while (!line.empty() && (line.front() == '\t' || line.front() == '\r' || line.front() == '\n'))
        line.remove_prefix(1);
}

std::string_view TakeField(std::string_view& line) {
    size_t end = 0;
    while (end < line.size() && !IsFieldEnd(line[end])) ++end;
    std::string_view field = line.substr(0, end);
    line.remove_prefix(end);
    return field;
}

}  // namespace

bool QXWS_ParseClipLine(std::string_view* rest, ClipLineRecord* record) {
    *record = ClipLineRecord{};
    const size_t zero = rest->find('\0');
    // Whatever follows the first zero byte is dropped, even if it holds further lines.
    if (zero != std::string_view::npos) *rest = rest->substr(0, zero);
    if (rest->empty()) return false;
    const size_t feed = rest->find('\n');
    if (feed == std::string_view::npos || feed < 2) return false;
    std::string_view line = rest->substr(0, feed);
    rest->remove_prefix(feed + 1);
    while (!line.empty() && (line.front() == '\t' || line.front() == '\r')) line.remove_prefix(1);
    record->Type = std::string(TakeField(line));
    if (record->Type == "decimal") {
        record->DecimalFlag = 1;
        SkipSeparators(line);
        std::string_view field = TakeField(line);
        if (!field.empty() && field.front() == '{') {
            // atoi stops at the brace, so "{2}" gives 2; without a closing brace the places stay
            // 0.
            if (field.find('}') != std::string_view::npos) record->DecimalPlaces = DWORD(std::atoi(std::string(field.substr(1)).c_str()));
        } else {
            record->Name = std::string(field);
        }
    }
    // After "decimal" a field without a leading brace is already the name; after "{2}" the name is
    // still to be read here.
    if (record->Name.empty()) {
        SkipSeparators(line);
        record->Name = std::string(TakeField(line));
    }
    return true;
}

std::string QXWS_ClipLine(const std::string& type, const std::string& name) {
    std::string line(1, '\t');
    ((line += type) += "\t\t") += name;
    return line += "\r\n";
}
