/*
 * Works out which properties the selected objects have in common, and reads, checks and writes
 * their values as text. Shared enumerates the class that declares the first object's properties,
 * drops the members that the filters or type rules leave out, and keeps those the other declaring
 * classes have with the same type. Each result carries a type rule, the choices and the selected
 * objects, so the later calls need no new enumeration. Typed text goes through Accepted, which
 * checks it and may rewrite it; Write does no check against the type. Interface calls that fail
 * become null pointers or empty texts, which the callers treat as "not there".
 */
#include "platform/qxdev/property_members.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <span>

#include "platform/qxdev/string_conversions.h"
#include "platform/qxvm/array_texts.h"
#include "platform/win32/windows.h"

// Which texts a type takes.
enum class QXDEV_ValueCheck { AnyText, Flag, Whole, Decimal, Date, Time, DateTime, Choice };

// CQXDEV_PropertyMembers keeps a pointer to its rule, so a rule has to be a constant that lives as
// long as the program. The range is read for Check::Whole alone; the other rules leave it 0.
struct QXDEV_TypeRule {
    const char* typeName;  // null for the enumerated types
    QXDEV_Editor editor;
    QXDEV_ValueCheck check;
    long long lowest = 0;  // the range of a whole number
    long long highest = 0;
};

namespace {

using Check = QXDEV_ValueCheck;

// The basic types whose values the property list edits; a type not listed here (a handle, a
// blob, a class) has no row.
const QXDEV_TypeRule kTypeRules[] = {
    {"string", QXDEV_Editor::Text, Check::AnyText},
    {"character", QXDEV_Editor::Text, Check::AnyText},
    {"boolean", QXDEV_Editor::CheckBox, Check::Flag},
    {"integer", QXDEV_Editor::Number, Check::Whole, -32768, 32767},
    {"unsignedinteger", QXDEV_Editor::Number, Check::Whole, 0, 65535},
    {"long", QXDEV_Editor::Number, Check::Whole, INT32_MIN, INT32_MAX},
    {"unsignedlong", QXDEV_Editor::Number, Check::Whole, 0, UINT32_MAX},
    {"longlong", QXDEV_Editor::Number, Check::Whole, LLONG_MIN, LLONG_MAX},
    {"real", QXDEV_Editor::Number, Check::Decimal},
    {"double", QXDEV_Editor::Number, Check::Decimal},
    {"decimal", QXDEV_Editor::Number, Check::Decimal},
    {"date", QXDEV_Editor::Text, Check::Date},
    {"time", QXDEV_Editor::Text, Check::Time},
    {"datetime", QXDEV_Editor::Text, Check::DateTime},
};
// One rule serves every enumerated type, as the values come from choices_. It stays out of
// kTypeRules because BasicRule compares each typeName there, and a null one cannot be made into a
// string.
const QXDEV_TypeRule kEnumeratedRule{nullptr, QXDEV_Editor::DropDown, Check::Choice};

// OneOf gives back these spellings, so a typed "TRUE" is stored as "true".
const std::string kFlagTexts[] = {"true", "false"};

// Null when the object is null or refuses the interface, so callers can chain lookups and test
// only the last result. The cast is unchecked: iid has to be the id of Interface. Adopt takes over
// the reference that QueryInterface added.
template <typename Interface>
CQX_IfacePtr<Interface> Ask(IUnknown* object, REFIID iid) {
    void* found = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(iid, &found))) found = nullptr;
    return CQX_IfacePtr<Interface>::Adopt(static_cast<Interface*>(found));
}

// Null when the member gives no type object; Shared then skips the member.
CQX_IfacePtr<IQXWS_PropertyCollection> TypeOf(IQXWS_Property* member) {
    void* found = nullptr;
    if (FAILED(member->QueryTypeInterface(IID_IQXWS_PropertyCollection, &found))) found = nullptr;
    return CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(static_cast<IQXWS_PropertyCollection*>(found));
}

// The name is kept as a string object, since FindMember takes one at every later lookup.
CQX_IfacePtr<IQXVM_String> NameObjectOf(IQXWS_Property* member) {
    IQXVM_String* name = nullptr;
    if (FAILED(member->GetName(&name))) name = nullptr;
    return CQX_IfacePtr<IQXVM_String>::Adopt(name);
}

// Null when the object has no member of that name. Shared, ValueOf and Write all use this to
// notice a missing member.
CQX_IfacePtr<IQXWS_Property> MemberNamed(IQXWS_PropertyCollection* object, IQXVM_String* name) {
    void* found = nullptr;
    if (FAILED(object->FindMember(name, IID_IQXWS_Property, &found))) found = nullptr;
    return CQX_IfacePtr<IQXWS_Property>::Adopt(static_cast<IQXWS_Property*>(found));
}

// A failed call gives the empty text, which matches no entry of kTypeRules, so a type without a
// name gets no row unless it is enumerated.
std::string TypeNameOf(IQXWS_PropertyCollection* type) {
    IQXVM_String* name = nullptr;
    if (FAILED(type->GetName(&name))) return {};
    CQX_IfacePtr<IQXVM_String> held = CQX_IfacePtr<IQXVM_String>::Adopt(name);
    return qxdev::TextOf(name);
}

// An object without attributes, a failed request and an attribute set to nothing all give the
// empty text. The filters below count on that: an attribute that is not there excludes nothing.
std::string AttributeOf(IUnknown* object, const char* key) {
    CQX_IfacePtr<IQXWS_AttributeSet> attributes = Ask<IQXWS_AttributeSet>(object, IID_IQXWS_AttributeSet);
    CQX_IfacePtr<IQXVM_String> name = CQX_IfacePtr<IQXVM_String>::Adopt(qxdev::NewString(key));
    IQXVM_String* value = nullptr;
    if (!attributes || FAILED(attributes->GetAttribute(name.Get(), &value))) return {};
    CQX_IfacePtr<IQXVM_String> held = CQX_IfacePtr<IQXVM_String>::Adopt(value);
    return qxdev::TextOf(value);
}

// Ignores case by the rules of the user's locale, as lstrcmpiA does.
bool SameText(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

// A mark that is missing counts as not set.
bool IsMarked(IUnknown* type, const char* mark) { return SameText(AttributeOf(type, mark), "true"); }

// The class that declares an object's ordinary properties: the first system class among the
// object's class and its ancestors (a window's or a control's fields are its system class's),
// or a structure itself. Its members are few, and asking it leaves the members of the
// object's own class unmade (a window's class holds one per control) until they are read or
// written, one at a time.
CQX_IfacePtr<IQXWS_PropertyCollection> DeclaringClassOf(IQXWS_PropertyCollection* object) {
    CQX_IfacePtr<IQXWS_PropertyCollection> current(object);
    // Climbs one ancestor at a time. When no class on the way is marked, the topmost one is the
    // answer, so an object that is not null always gets a class.
    for (;;) {
        if (IsMarked(current.Get(), "QL_IsSystemType") || IsMarked(current.Get(), "QL_IsStructure")) return current;
        void* found = nullptr;
        if (FAILED(current->GetAncestor(IID_IQXWS_PropertyCollection, &found)) || found == nullptr) return current;
        current = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(static_cast<IQXWS_PropertyCollection*>(found));
    }
}

// The declaring classes of the objects (null-terminated), each once.
std::vector<CQX_IfacePtr<IQXWS_PropertyCollection>> DeclaringClassesOf(IQXWS_PropertyCollection* const* objects) {
    std::vector<CQX_IfacePtr<IQXWS_PropertyCollection>> classes;
    for (; *objects != nullptr; ++objects) {
        CQX_IfacePtr<IQXWS_PropertyCollection> declaring = DeclaringClassOf(*objects);
        // Classes are told apart by their pointers. Objects whose classes are A, B, A give A, B;
        // the first object's class stays in front, which Shared needs for the member order.
        if (std::none_of(classes.begin(), classes.end(), [&](const auto& listed) { return listed.Get() == declaring.Get(); }))
            classes.push_back(std::move(declaring));
    }
    return classes;
}

// An attribute that keeps a member out of the list when it has the value (or, with a list of
// allowed values, when it has any other value than those and the empty text).
struct MemberFilter {
    const char* key;
    bool excludedWhenEqual;
    const char* value;
};
// The first two rows name a value that excludes, the last two a value that is required. A member
// with access "private" is left out, one with "public" or no access attribute stays.
const MemberFilter kMemberFilters[] = {
    {"hidden", true, "true"},
    {"QL_IsConstant", true, "true"},
    {"QL_ScopeQualifier", false, "field"},
    {"QL_AccessQualifier", false, "public"},
};

// One filter that excludes is enough. The condition reads as: for an excluding value, equal; for a
// required value, different and not empty.
bool IsOrdinaryProperty(IQXWS_Property* member) {
    for (const MemberFilter& filter : kMemberFilters) {
        const std::string value = AttributeOf(member, filter.key);
        const bool equal = SameText(value, filter.value);
        if (filter.excludedWhenEqual ? equal : !equal && !value.empty()) return false;
    }
    return true;
}

// An empty result also means "not an enumerated type": Shared then looks for a basic rule instead.
std::vector<std::string> EnumeratedValues(IQXWS_PropertyCollection* type) {
    ULONG count = 0;
    if (FAILED(type->GetEnumCount(&count)) || count == 0) return {};
    // The slots start with null names, so that one the call leaves unfilled is skipped below and
    // not released as a reference.
    std::vector<QXWS_EnumEntry> entries(count, QXWS_EnumEntry{nullptr, 0});
    QXWS_EnumEntry* first = entries.data();
    // The names are read from entries afterwards, so the call has to fill this buffer and not
    // point first at another one.
    if (FAILED(type->GetEnumValues(count, &first))) return {};
    std::vector<std::string> names;
    for (const QXWS_EnumEntry& entry : entries) {
        const auto name = CQX_IfacePtr<IQXVM_String>::Adopt(entry.name);  // the caller's reference
        if (name) names.push_back(qxdev::TextOf(name.Get()));
    }
    return names;
}

// Gives a pointer into the constant table, which may be kept. Null means the type has no row in
// the list.
const QXDEV_TypeRule* BasicRule(const std::string& typeName) {
    for (const QXDEV_TypeRule& rule : kTypeRules)
        if (SameText(typeName, rule.typeName)) return &rule;
    return nullptr;
}

// Expects the type that ValueTypeOf gave. An array of one dimension has been replaced by its
// element type by then, so a type that still answers with a dimension count is one the list cannot
// edit, such as an array of two dimensions.
bool HasValueTexts(IQXWS_PropertyCollection* type) {
    ULONG dimensions = 0;
    if (SUCCEEDED(type->GetArrayDimensionCount(&dimensions))) return false;
    return static_cast<bool>(Ask<IQXWS_ValueConversion>(type, IID_IQXWS_ValueConversion));
}

// The element type of an array type of one dimension (or none given); null for another type.
CQX_IfacePtr<IQXWS_PropertyCollection> ElementOf(IQXWS_PropertyCollection* type) {
    ULONG dimensions = 0;
    // A failed count marks a type that is no array. Counts of 0 and 1 go on, 2 and more are
    // refused.
    if (FAILED(type->GetArrayDimensionCount(&dimensions)) || dimensions > 1) return {};
    QXWS_ArrayBound bound{};
    void* found = nullptr;
    // The bound is only there because the call wants a place for it; the element type is what
    // counts.
    if (FAILED(type->GetArrayInfo(dimensions, &bound, IID_IQXWS_PropertyCollection, &found))) found = nullptr;
    return CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(static_cast<IQXWS_PropertyCollection*>(found));
}

// The type whose texts a member's value is written in: an array's elements', or the type itself.
// (The type objects of arrays are made anew for each request: two members share an array type
// when they share its element type.)
CQX_IfacePtr<IQXWS_PropertyCollection> ValueTypeOf(IQXWS_PropertyCollection* type, bool* array) {
    CQX_IfacePtr<IQXWS_PropertyCollection> element = ElementOf(type);
    *array = static_cast<bool>(element);
    // The flag says whether an element type was found. An array of two dimensions therefore comes
    // back as itself with the flag false, and HasValueTexts turns it away.
    return element ? element : CQX_IfacePtr<IQXWS_PropertyCollection>(type);
}

// An array's value text, "{"a","b"}", as the list editor shows it: one element a line.
std::string LinesOfArray(const std::string& value) {
    std::string lines;
    for (const std::string& element : qxvm::ArrayElements(value)) lines += (lines.empty() ? "" : "\r\n") + element;
    return lines;
}

// The lines typed in the list editor, without their line ends; the empty lines after the last
// value are no values.
std::vector<std::string> TypedLines(const std::string& typed) {
    std::vector<std::string> lines;
    // The comparison includes the end of the text, so that a last line without a line end is taken
    // too. "a\r\nb" has size 4: the first round takes "a" and goes on at 3, the second takes "b"
    // and sets at to 5, which ends the loop.
    for (size_t at = 0; at <= typed.size();) {
        // When no line end is left, find gives npos, and the minimum turns that into the end of
        // the text.
        size_t end = std::min(typed.find('\n', at), typed.size());
        std::string line = typed.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    // Empty text gives no lines at all, which Accepted writes as "{}". An empty line between two
    // values is kept: an empty text for a string array, a refusal for a number array.
    return lines;
}

// The result is written anew from the number, so "007" becomes "7". For the integer rule "32767"
// is taken and "32768" refused.
std::optional<std::string> WholeNumber(const std::string& typed, const QXDEV_TypeRule& rule) {
    long long value = 0;
    const char* end = typed.data() + typed.size();
    auto [stop, error] = std::from_chars(typed.data(), end, value);
    // from_chars skips no spaces and takes no plus sign, and it reports a number too large for
    // long long as an error. The stop test refuses trailing characters, as in "12x".
    if (typed.empty() || error != std::errc() || stop != end || value < rule.lowest || value > rule.highest)
        return std::nullopt;
    return std::to_string(value);
}

std::optional<std::string> DecimalNumber(const std::string& typed) {
    // strtod would skip leading white space, so it is refused here before the call.
    if (typed.empty() || std::isspace(static_cast<unsigned char>(typed.front()))) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would refuse a
    // good number.
    errno = 0;
    const double value = std::strtod(typed.c_str(), &end);
    // Refuses text left over after the number ("1.5x"), numbers out of range ("1e999") and the
    // words "inf" and "nan", which strtod reads. The typed text is kept as it is, so "1.50" keeps
    // its last zero.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return typed;
}

// The fields of a date or time text: digits at fixed places, each within its range.
struct DigitField {
    size_t at;
    size_t length;
    int lowest;
    int highest;
};
// The places match the pattern "dddd-dd-dd". The day goes up to 31 here for every month; IsDate
// checks the month's length.
const DigitField kDateFields[] = {{0, 4, 1, 9999}, {5, 2, 1, 12}, {8, 2, 1, 31}};
// The places match "dd:dd:dd"; a second of 60 is refused.
const DigitField kTimeFields[] = {{0, 2, 0, 23}, {3, 2, 0, 59}, {6, 2, 0, 59}};

// In the pattern a 'd' stands for a digit and any other character for itself. The fields have to
// lie on 'd' places, so that atoi sees digits alone.
bool FieldsFit(const std::string& text, const std::string& pattern, std::span<const DigitField> fields) {
    // The sizes have to agree before the loop, which uses one index for both strings.
    if (text.size() != pattern.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (pattern[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i]) return false;
    for (const DigitField& field : fields) {
        const int value = std::atoi(text.substr(field.at, field.length).c_str());
        if (value < field.lowest || value > field.highest) return false;
    }
    return true;
}

bool IsDate(const std::string& text) {
    // Has to come first: it makes sure that the month is 1 to 12 before it is used as an index
    // below.
    if (!FieldsFit(text, "dddd-dd-dd", kDateFields)) return false;
    const int year = std::atoi(text.substr(0, 4).c_str());
    const int month = std::atoi(text.substr(5, 2).c_str());
    const int day = std::atoi(text.substr(8, 2).c_str());
    // 2000 is a leap year, 1900 is not. "2023-02-29" passes the field test but fails against the
    // 28 days below.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return day <= days[month - 1];
}

// "hh:mm:ss", optionally followed by "." and one to six digits of the second's fraction.
bool IsTime(const std::string& text) {
    const size_t point = text.find('.');
    if (point == std::string::npos) return FieldsFit(text, "dd:dd:dd", kTimeFields);
    const std::string fraction = text.substr(point + 1);
    // "08:15:00.25" is split into "08:15:00" and "25". "08:15:00." fails for its empty fraction,
    // and a second point fails the digit test.
    return FieldsFit(text.substr(0, point), "dd:dd:dd", kTimeFields) && !fraction.empty() && fraction.size() <= 6 &&
           fraction.find_first_not_of("0123456789") == std::string::npos;
}

bool IsDateTime(const std::string& text) {
    // Splits at the first space. A second space would stay at the front of the time and fail its
    // pattern.
    const size_t space = text.find(' ');
    return space != std::string::npos && IsDate(text.substr(0, space)) && IsTime(text.substr(space + 1));
}

// Turns a yes or no check into the result form of the other checks, with the text unchanged.
std::optional<std::string> Kept(bool taken, const std::string& typed) {
    return taken ? std::optional<std::string>(typed) : std::nullopt;
}

// Gives the listed spelling, not the typed one, so the member gets the name as its type writes it.
std::optional<std::string> OneOf(const std::string& typed, std::span<const std::string> names) {
    for (const std::string& name : names)
        if (SameText(typed, name)) return name;
    return std::nullopt;
}

}  // namespace

// The name's text is read before the object is moved, because name_ is declared before nameObject_
// in the class; swapping the two declarations would read an emptied pointer. The objects are not
// set here: Shared adds them right after.
CQXDEV_PropertyMembers::CQXDEV_PropertyMembers(CQX_IfacePtr<IQXVM_String> name, const QXDEV_TypeRule& rule,
                                               std::string typeName, std::vector<std::string> choices, bool array)
    : name_(qxdev::TextOf(name.Get())), nameObject_(std::move(name)), rule_(&rule), typeName_(std::move(typeName)),
      choices_(std::move(choices)), array_(array) {}

std::vector<CQXDEV_PropertyMembers> CQXDEV_PropertyMembers::Shared(IQXWS_PropertyCollection* const* objects) {
    std::vector<CQXDEV_PropertyMembers> shared;
    // Past this test there is at least one object, so declaring has a front, and every result has
    // a first object for ValueText and FirstValueText.
    if (objects == nullptr || objects[0] == nullptr) return shared;
    std::vector<CQX_IfacePtr<IQXWS_PropertyCollection>> declaring = DeclaringClassesOf(objects);
    void* found = nullptr;
    if (FAILED(declaring.front()->EnumMembers(IID_IQXWS_Property, &found)) || found == nullptr) return shared;
    CQX_IfacePtr<IEnumUnknown> members = CQX_IfacePtr<IEnumUnknown>::Adopt(static_cast<IEnumUnknown*>(found));
    // The first class is the one enumerated, so only the rest are compared. When all objects share
    // one class this is empty, and all_of below is true for every member.
    const std::span<const CQX_IfacePtr<IQXWS_PropertyCollection>> others(declaring.begin() + 1, declaring.end());
    IUnknown* item = nullptr;
    while (members->Next(1, &item, nullptr) == S_OK && item != nullptr) {
        // The enumerator was asked for IQXWS_Property items, so the item is cast without another
        // query.
        CQX_IfacePtr<IQXWS_Property> member = CQX_IfacePtr<IQXWS_Property>::Adopt(static_cast<IQXWS_Property*>(item));
        // The pointer above now owns the reference; clearing item keeps an old pointer from being
        // adopted a second time.
        item = nullptr;
        CQX_IfacePtr<IQXWS_PropertyCollection> declared = TypeOf(member.Get());
        if (!declared || !IsOrdinaryProperty(member.Get())) continue;
        bool array = false;
        CQX_IfacePtr<IQXWS_PropertyCollection> type = ValueTypeOf(declared.Get(), &array);
        if (!HasValueTexts(type.Get())) continue;
        std::vector<std::string> choices = EnumeratedValues(type.Get());
        const std::string typeName = TypeNameOf(type.Get());
        // A type with value names is enumerated whatever its name is; only the others are looked
        // up by name.
        const QXDEV_TypeRule* rule = choices.empty() ? BasicRule(typeName) : &kEnumeratedRule;
        CQX_IfacePtr<IQXVM_String> name = NameObjectOf(member.Get());
        if (rule == nullptr || !name) continue;
        // Looks the member up by name in another declaring class and compares the value types, not
        // the declared ones, since array types are new objects at each request.
        auto sameMember = [&](const CQX_IfacePtr<IQXWS_PropertyCollection>& other) {
            CQX_IfacePtr<IQXWS_Property> same = MemberNamed(other.Get(), name.Get());
            CQX_IfacePtr<IQXWS_PropertyCollection> sameDeclared = same ? TypeOf(same.Get()) : CQX_IfacePtr<IQXWS_PropertyCollection>();
            bool sameArray = false;
            // The array flags are compared last because ValueTypeOf sets sameArray. Without them
            // an integer and an array of integers would count as the same type.
            return sameDeclared && ValueTypeOf(sameDeclared.Get(), &sameArray).Get() == type.Get() && sameArray == array;
        };
        if (!std::all_of(others.begin(), others.end(), sameMember)) continue;
        // The name is moved only here, after sameMember has used it for the last time.
        shared.push_back(CQXDEV_PropertyMembers(std::move(name), *rule, typeName, std::move(choices), array));
        // Takes every selected object, not the declaring classes: two objects of one class are
        // compared once but have two values to read and write.
        for (IQXWS_PropertyCollection* const* object = objects; *object != nullptr; ++object) shared.back().objects_.emplace_back(*object);
    }
    return shared;
}

// For an array the rule describes the elements, so its editor does not apply.
QXDEV_Editor CQXDEV_PropertyMembers::Editor() const { return array_ ? QXDEV_Editor::List : rule_->editor; }

// Asks the selected object itself; its declaring class served only to choose the properties.
CQX_IfacePtr<IQXWS_Property> CQXDEV_PropertyMembers::MemberOf(IQXWS_PropertyCollection* object) const {
    return MemberNamed(object, nameObject_.Get());
}

// Several objects show the value they share; reading stops at the first that differs.
std::string CQXDEV_PropertyMembers::ValueText() const {
    const std::string first = ValueOf(objects_.front().Get());
    for (size_t at = 1; at < objects_.size(); ++at)
        if (ValueOf(objects_[at].Get()) != first) return {};
    return first;
}

// Unlike ValueText, this is not emptied when the other objects hold something else.
std::string CQXDEV_PropertyMembers::FirstValueText() const { return ValueOf(objects_.front().Get()); }

std::vector<std::string> CQXDEV_PropertyMembers::EachValueText() const {
    std::vector<std::string> texts;
    for (const auto& object : objects_) texts.push_back(ValueOf(object.Get()));
    return texts;
}

// A missing member or a failed read gives the empty text, the same as an empty value. An array's
// text is turned into lines, the form that Accepted takes back.
std::string CQXDEV_PropertyMembers::ValueOf(IQXWS_PropertyCollection* object) const {
    CQX_IfacePtr<IQXWS_Property> member = MemberOf(object);
    IQXVM_String* value = nullptr;
    if (!member || FAILED(member->GetValue(&value))) return {};
    CQX_IfacePtr<IQXVM_String> held = CQX_IfacePtr<IQXVM_String>::Adopt(value);
    return array_ ? LinesOfArray(qxdev::TextOf(value)) : qxdev::TextOf(value);
}

// An array's lines, each a value of the element type, as its value text: texts quoted with
// their escapes, other values as taken.
std::optional<std::string> CQXDEV_PropertyMembers::Accepted(const std::string& typed) const {
    if (!array_) return AcceptedValue(typed);
    std::string value = "{";
    for (const std::string& line : TypedLines(typed)) {
        std::optional<std::string> element = AcceptedValue(line);
        // One line the element type does not take refuses the whole array.
        if (!element) return std::nullopt;
        // Longer than the opening brace means that an element is already there. This holds for an
        // empty text too, as its two quotes are in value.
        if (value.size() > 1) value += ',';
        if (rule_->check != Check::AnyText) {
            value += *element;
            continue;
        }
        value += '"';
        value += qxvm::EscapeTilde(*element);
        value += '"';
    }
    return value + "}";
}

// The result can differ from what was typed in case or in leading zeros, so it is the result that
// should be written. For an array this is called once per line.
std::optional<std::string> CQXDEV_PropertyMembers::AcceptedValue(const std::string& typed) const {
    switch (rule_->check) {
    case Check::AnyText: return typed;
    case Check::Flag: return OneOf(typed, kFlagTexts);
    case Check::Whole: return WholeNumber(typed, *rule_);
    case Check::Decimal: return DecimalNumber(typed);
    case Check::Date: return Kept(IsDate(typed), typed);
    case Check::Time: return Kept(IsTime(typed), typed);
    case Check::DateTime: return Kept(IsDateTime(typed), typed);
    case Check::Choice: return OneOf(typed, choices_);
    }
    return std::nullopt;
}

bool CQXDEV_PropertyMembers::Write(const std::string& text) const {
    // All the targets are gathered before the first value is set, so that a member missing from
    // one object leaves every object unchanged.
    std::vector<CQX_IfacePtr<IQXWS_PropertyValue>> targets;
    for (const auto& object : objects_) {
        CQX_IfacePtr<IQXWS_Property> member = MemberOf(object.Get());
        // A member that was not found is null here; Ask passes that on as a null target, and the
        // next line ends the write.
        targets.push_back(Ask<IQXWS_PropertyValue>(member.Get(), IID_IQXWS_PropertyValue));
        if (!targets.back()) return false;
    }
    CQX_IfacePtr<IQXVM_String> value = CQX_IfacePtr<IQXVM_String>::Adopt(qxdev::NewString(text));
    if (!value) return false;
    for (const auto& target : targets) target->SetValue(value.Get());
    return true;
}
