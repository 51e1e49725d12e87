/*
 * Parses description strings into ordered key and value pairs and answers typed questions about
 * them. The constructor splits the text once; the getters then search the pairs, so a missing key
 * ends as an empty text, the fallback number or an empty list. Choices are derived from the pairs
 * on each call and are not stored.
 */
#include "platform/qxdev/property_description.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {
const char* const kChoiceStyles[] = {"SingleChoice", "EditMenu", "Enum"};
}  // namespace

namespace qxdev {

// Empty parts are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty part, so
// the result is never empty.
std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// On failure value is left unchanged. Leading white space passes because strtol skips it, but
// anything after the digits fails, so " 12" is read and "12 " is not.
bool ParseWholeNumber(const std::string& text, LONG& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long parsed = std::strtol(text.c_str(), &end, 10);
    // Both range tests are needed: where long has 32 bits an overflow shows only as ERANGE, where
    // it has 64 bits the comparison catches it.
    if (*end != '\0' || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    value = static_cast<LONG>(parsed);
    return true;
}

}  // namespace qxdev

CQXDEV_PropertyDescription::CQXDEV_PropertyDescription(const std::string& text) : text_(text) {
    for (const std::string& pair : qxdev::SplitText(text, '\t')) {
        if (pair.empty()) continue;
        // Only the first '=' separates, so "Label=a=b" has the value "a=b". A pair without '='
        // becomes a key with an empty value, which Has still finds.
        size_t equals = pair.find('=');
        if (equals == std::string::npos)
            pairs_.emplace_back(pair, std::string());
        else
            pairs_.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    }
}

bool CQXDEV_PropertyDescription::Has(const std::string& key) const {
    for (const auto& pair : pairs_)
        if (pair.first == key) return true;
    return false;
}

const std::string& CQXDEV_PropertyDescription::Get(const std::string& key) const {
    // Static because a reference is returned and must outlive the call.
    static const std::string kNone;
    for (const auto& pair : pairs_)
        if (pair.first == key) return pair.second;
    return kNone;
}

LONG CQXDEV_PropertyDescription::GetNumber(const std::string& key, LONG fallback) const {
    LONG value = 0;
    return qxdev::ParseWholeNumber(Get(key), value) ? value : fallback;
}

std::vector<std::string> CQXDEV_PropertyDescription::GetList(const std::string& key) const {
    // Without this test a missing key would yield one empty part, just as "Items=" does.
    if (!Has(key)) return {};
    return qxdev::SplitText(Get(key), '|');
}

std::vector<QXDEV_PropertyChoice> CQXDEV_PropertyDescription::Choices() const {
    return HasChoiceList() ? ListedChoices() : std::vector<QXDEV_PropertyChoice>();
}

std::vector<QXDEV_PropertyChoice> CQXDEV_PropertyDescription::ListedChoices() const {
    std::vector<std::string> texts = GetList("Items");
    std::vector<std::string> values = GetList("Values");
    if (texts.empty()) texts = values;
    std::vector<QXDEV_PropertyChoice> choices;
    // A text without a matching value stands for itself: "Items=a|b" with "Values=1" gives a/1 and
    // b/b. Surplus values are dropped.
    for (size_t i = 0; i < texts.size(); ++i) choices.push_back({texts[i], i < values.size() ? values[i] : texts[i]});
    return choices;
}

bool CQXDEV_PropertyDescription::HasChoiceList() const {
    if (Has("Items")) return true;
    for (const char* style : kChoiceStyles)
        if (Style() == style) return true;
    return false;
}
