// A property description string: the tab-separated key=value pairs with which an object
// describes one property to the property list ("Group=General\tOrder=1\tStyle=EditText\t
// Label=Name\tHelp=Class name\tMax=40"). List values (Items, Values, Headers …) are
// separated by '|'.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win32/windows.h"

// One choice of an entry: the text shown and the value it stands for.
struct QXDEV_PropertyChoice {
    std::string text;
    std::string value;
    bool operator==(const QXDEV_PropertyChoice&) const = default;
};

class CQXDEV_PropertyDescription {
public:
    CQXDEV_PropertyDescription() = default;
    explicit CQXDEV_PropertyDescription(const std::string& text);

    const std::string& Text() const { return text_; }
    bool Has(const std::string& key) const;
    // The value of the first pair with that key (keys are exact), or the empty text.
    const std::string& Get(const std::string& key) const;
    // A whole decimal number, else the fallback.
    LONG GetNumber(const std::string& key, LONG fallback) const;
    std::vector<std::string> GetList(const std::string& key) const;

    const std::string& Group() const { return Get("Group"); }
    const std::string& Style() const { return Get("Style"); }
    const std::string& Label() const { return Get("Label"); }
    const std::string& Help() const { return Get("Help"); }
    LONG Order() const { return GetNumber("Order", 0); }
    LONG Max() const { return GetNumber("Max", 0); }

    // The choices of Items (texts) paired with Values (values); either alone gives both.
    // None unless the description has a choice list.
    std::vector<QXDEV_PropertyChoice> Choices() const;
    // The Items/Values pairing whatever the style.
    std::vector<QXDEV_PropertyChoice> ListedChoices() const;
    // True for the styles that choose from a list and whenever Items are given (a grid's
    // "Values=Pipe" names its cell format, not choices).
    bool HasChoiceList() const;

private:
    std::string text_;
    std::vector<std::pair<std::string, std::string>> pairs_;
};

namespace qxdev {
std::vector<std::string> SplitText(const std::string& text, char separator);
// A whole decimal number (optional sign); false for anything else, the empty text included.
bool ParseWholeNumber(const std::string& text, LONG& value);
}  // namespace qxdev
