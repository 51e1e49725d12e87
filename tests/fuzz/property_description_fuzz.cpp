// Property descriptions: tab-separated key=value pairs, list values split at '|'. The pairs a
// description is written from read back: each key's first value; a list joined again is the
// value; the choices pair every listed text with its value; a whole number reads as itself
// written again.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/qxdev/property_description.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

std::string Joined(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : std::string(1, separator)) + parts[i];
    return text;
}

void CheckNumber(const std::string& text) {
    LONG value = 0;
    if (!qxdev::ParseWholeNumber(text, value)) return;
    LONG again = 0;
    QX_FUZZ_CHECK(qxdev::ParseWholeNumber(std::to_string(value), again) && again == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    // The input is the pairs: a key up to '=', a value up to a tab; keys hold no tab.
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!input.Empty()) {
        std::string key = qxfuzz::UpToZero(input.Text('='));
        std::string value = qxfuzz::UpToZero(input.Text('\t'));
        if (key.empty() || key.find('\t') != std::string::npos) continue;
        pairs.emplace_back(key, value.substr(0, value.find('\t')));
    }
    std::vector<std::string> written;
    std::map<std::string, std::string> first;
    for (const auto& [key, value] : pairs) {
        written.push_back(key + "=" + value);
        first.emplace(key, value);
    }
    const CQXDEV_PropertyDescription description(Joined(written, '\t'));

    for (const auto& [key, value] : first) {
        QX_FUZZ_CHECK(description.Has(key));
        QX_FUZZ_CHECK(description.Get(key) == value);
        QX_FUZZ_CHECK(Joined(description.GetList(key), '|') == value);
        CheckNumber(value);
        LONG number = 0;
        QX_FUZZ_CHECK(description.GetNumber(key, -7) == (qxdev::ParseWholeNumber(value, number) ? number : -7));
    }
    const std::vector<QXDEV_PropertyChoice> listed = description.ListedChoices();
    const std::vector<std::string> texts = description.GetList("Items");
    const std::vector<std::string> values = description.GetList("Values");
    QX_FUZZ_CHECK(listed.size() == (texts.empty() ? values.size() : texts.size()));
    for (size_t i = 0; i < listed.size(); ++i) {
        if (!texts.empty()) QX_FUZZ_CHECK(listed[i].text == texts[i]);
        QX_FUZZ_CHECK(listed[i].value == (i < values.size() ? values[i] : listed[i].text));
    }
    const std::vector<QXDEV_PropertyChoice> choices = description.Choices();
    QX_FUZZ_CHECK(description.HasChoiceList() ? choices == listed : choices.empty());
    return 0;
}
