#include "painters/form/check_box_text.h"

#include <algorithm>

namespace {

std::string Doubled(const std::string& part) {
    std::string doubled;
    for (char c : part) {
        if (c == '/') doubled += '/';
        doubled += c;
    }
    return doubled;
}

// The display text as a pair holds it: a blank before a leading "/", and in the first pair a
// blank for an empty text.
std::string LeadingText(const std::string& text, bool first) {
    if (text.empty()) return first ? " " : "";
    return (text[0] == '/' ? " " : "") + Doubled(text);
}

}  // namespace

PF_CheckBoxParts PF_ReadCheckBoxText(const std::string& text) {
    PF_CheckBoxParts parts;
    std::string* values[] = {&parts.On, &parts.Off, &parts.Other};
    size_t valuesRead = 0;
    std::string part;
    auto endValue = [&] {
        if (valuesRead < std::size(values)) *values[valuesRead++] = part;
        part.clear();
    };
    for (size_t i = text.empty() || text[0] != '/' ? 0 : 1; i < text.size() && valuesRead < std::size(values); ++i) {
        const char c = text[i];
        if (c == '\t') {
            if (valuesRead == 0) parts.Text = part;
            part.clear();
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            part += '/';
            ++i;
        } else if (c == '/') {
            if (i + 1 < text.size()) endValue();
        } else {
            part += c;
        }
    }
    if (valuesRead < std::size(values)) endValue();
    return parts;
}

std::string PF_BuildCheckBoxText(const PF_CheckBoxParts& parts, bool threeStates) {
    std::string text =
        LeadingText(parts.Text, true) + "\t" + Doubled(parts.On) + "/" + LeadingText(parts.Text, false) + "\t" + Doubled(parts.Off);
    // A blank before a leading "/" here too: the third pair's "/" and a "//" after it would read
    // as a "/" of the off value.
    if (threeStates) text += "/" + LeadingText(parts.Text, false) + "\t" + Doubled(parts.Other);
    return text;
}

PF_SpinRange PF_ReadSpinRange(const std::string& text) {
    const size_t tilde = text.size() > 1 ? text.find('~', 1) : std::string::npos;
    if (tilde == std::string::npos) return {};
    std::string max = text.substr(tilde);
    max.erase(std::remove(max.begin(), max.end(), '~'), max.end());
    return {text.substr(0, tilde), max};
}

std::string PF_BuildSpinRange(const PF_SpinRange& range) { return range.Min + "~~" + range.Max; }
