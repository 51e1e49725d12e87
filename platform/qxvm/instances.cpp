#include "platform/qxvm/runtime_instance.h"

#include "platform/qxvm/array_texts.h"
#include "platform/qxvm/event_text.h"
#include "platform/qxvm/result_block.h"
#include "platform/qxvm/routines.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/type_codes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <string_view>

using qxvm::ClassModel;
using qxvm::ClassRecord;

namespace {

bool IsDateType(WORD typeWord) {
    return typeWord == QXVM_TYPE_DATE || typeWord == QXVM_TYPE_TIME || typeWord == QXVM_TYPE_DATETIME;
}

// The 12-byte date-time record: u32 -1, u16 year - 1900, then month (0-11), day, hour, minute,
// second and a zero byte.
void FillDateRecord(AttributeValue& value) {
    int year = 1900, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    const char* text = value.text.c_str();
    if (value.typeWord != QXVM_TYPE_TIME && std::sscanf(text, "%d-%d-%d", &year, &month, &day) == 3)
        text = std::strchr(text, ' ') == nullptr ? "" : std::strchr(text, ' ') + 1;
    std::sscanf(text, "%d:%d:%d", &hour, &minute, &second);
    DWORD marker = 0xFFFFFFFF;
    WORD years = WORD(year - 1900);
    std::memcpy(value.stored.dateRecord, &marker, 4);
    std::memcpy(value.stored.dateRecord + 4, &years, 2);
    BYTE rest[6] = {BYTE(month - 1), BYTE(day), BYTE(hour), BYTE(minute), BYTE(second), 0};
    std::memcpy(value.stored.dateRecord + 6, rest, 6);
}

// The 16-byte decimal, its text the decimal's own ("1.50" stays "1.50"; a text that is no number
// stores 0).
void FillDecimal(AttributeValue& value) {
    if (FAILED(QXVM_TextToDecimal(value.text.c_str(), &value.stored.decimal))) value.stored.decimal = {};
    char text[QXVM_DECIMAL_TEXT_SIZE];
    QXVM_DecimalToText(&value.stored.decimal, text);
    value.text = text;
    float real = 0;
    if (SUCCEEDED(QXVM_DecimalToReal(&value.stored.decimal, &real))) value.real = real;
}

// The number strtoll reads from the text (base 10). A text of digits alone, with a minus sign or
// none, is read here: most values are written so, and strtoll costs many times as much.
LONGLONG IntegerOf(const char* text) {
    const char* digits = text + (text[0] == '-');
    constexpr size_t kSafeDigits = 18;  // below 10^18: no overflow
    LONGLONG value = 0;
    size_t count = 0;
    for (; digits[count] >= '0' && digits[count] <= '9'; ++count) {
        if (count == kSafeDigits) return std::strtoll(text, nullptr, 10);
        value = value * 10 + (digits[count] - '0');
    }
    if (count == 0 || digits[count] != '\0') return std::strtoll(text, nullptr, 10);
    return digits == text ? value : -value;
}

LONGLONG EnumValue(ClassModel& model, WORD classWord, std::string text) {
    if (!text.empty() && text.back() == '!') text.pop_back();
    if (const auto* def = model.FindEnum(classWord))
        for (const auto& value : def->values)
            if (lstrcmpiA(value.name, text.c_str()) == 0) return value.value;
    return IntegerOf(text.c_str());
}

std::string EnumName(ClassModel& model, WORD classWord, LONGLONG number) {
    if (const auto* def = model.FindEnum(classWord))
        for (const auto& value : def->values)
            if (value.value == number) return value.name;
    return std::to_string(number);
}

// Fills a value that is as made (AttributeValue{}) from the text, in place.
void FillScalar(ClassModel& model, WORD typeWord, WORD flags, std::string_view text, AttributeValue& value) {
    value.typeWord = typeWord;
    value.text = text;
    const char* chars = value.text.c_str();
    if (flags & qxvm::kFlagEnumKind) {
        value.integer = EnumValue(model, typeWord, value.text);
        value.text = EnumName(model, typeWord, value.integer);
    } else if (typeWord == QXVM_TYPE_BOOLEAN) {
        value.integer = lstrcmpiA(chars, "true") == 0 ? 1 : IntegerOf(chars) != 0;
        value.text = value.integer ? "true" : "false";
    } else if (typeWord == QXVM_TYPE_CHARACTER) {
        value.integer = BYTE(text.empty() ? 0 : text[0]);
    } else if (typeWord == QXVM_TYPE_DECIMAL) {
        FillDecimal(value);
    } else if (typeWord == QXVM_TYPE_REAL || typeWord == QXVM_TYPE_DOUBLE) {
        value.real = std::strtod(chars, nullptr);
    } else if (IsDateType(typeWord)) {
        FillDateRecord(value);
    } else if (QXVM_IsBasicWord(typeWord) && typeWord != QXVM_TYPE_STRING) {
        value.integer = IntegerOf(chars);
    }
    value.realValue = FLOAT(value.real);
}

// An array's text is "{a,b,c}" (or a single value), its string elements in double quotes with
// their tilde escapes (array_texts.h).
void FillArray(ClassModel& model, const qxvm::Variable& variable, std::string_view text, AttributeValue& value) {
    value.typeWord = variable.typeWord;
    value.text = text;
    for (const std::string& element : qxvm::ArrayElements(text))
        FillScalar(model, variable.typeWord, variable.flags, element, value.array->elements.emplace_back());
}

// Fills a value that is as made (AttributeValue{}) with the variable's value of that text.
void FillValue(ClassModel& model, const qxvm::Variable& variable, std::string_view text, AttributeValue& value) {
    if (variable.flags & qxvm::kFlagArray)
        FillArray(model, variable, text, value);
    else
        FillScalar(model, variable.typeWord, variable.flags, text, value);
    value.flags = variable.flags;
}

const std::vector<WORD>* ControlOrder(std::span<ClassRecord* const> chain) {
    for (auto walk = chain.rbegin(); walk != chain.rend(); ++walk)
        if (!(*walk)->Controls().empty()) return &(*walk)->Controls();
    return nullptr;
}

void ApplyOverrides(ClassModel& model, RuntimeInstance& instance, std::span<ClassRecord* const> chain) {
    for (ClassRecord* owner : chain)
        for (auto value = owner->overrides.begin(), last = owner->overrides.end(); value != last;) {
            int number = -1;
            const auto [name, text] = value.Take(number);
            const int index = qxvm::FindValueMember(instance, name, number);
            if (index >= 0) FillValue(model, instance.Member(index), text, instance.FreshValue(index));
        }
}

void AddControls(ClassTableRecord* table, RuntimeInstance& instance, ClassRecord& record,
                 std::span<ClassRecord* const> chain) {
    const std::vector<WORD>* order = ControlOrder(chain);
    if (order == nullptr || record.controlArray >= instance.MemberCount()) return;
    WORD group = QXVM_GroupWord((*std::ranges::find_if(chain, [&](ClassRecord* c) { return &c->Controls() == order; }))->id);
    AttributeValue& array = instance.OwnValue(record.controlArray);
    instance.children.reserve(order->size());
    instance.controlElements = &*array.array;
    array.array->elements.reserve(array.array->elements.size() + order->size());
    for (WORD classWord : *order) {
        RuntimeInstance* child = QXVM_CreateInstance(table, QXVM_MakeTypeId(group, classWord));
        if (child == nullptr) continue;
        instance.children.push_back(child);
        array.array->elements.emplace_back().object = child;
    }
}

bool IsWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads one line of a create script: blanks, words and marks, blanks allowed between them.
class StatementReader {
public:
    explicit StatementReader(std::string_view line) : rest_(line) {}
    std::string_view Word() {
        SkipBlanks();
        size_t length = 0;
        while (length < rest_.size() && IsWordChar(rest_[length])) ++length;
        std::string_view word = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return word;
    }
    bool Mark(char mark) {
        SkipBlanks();
        if (rest_.empty() || rest_.front() != mark) return false;
        rest_.remove_prefix(1);
        return true;
    }
    bool AtEnd() {
        SkipBlanks();
        return rest_.empty();
    }

private:
    void SkipBlanks() {
        while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

// Calls visit(name, class name) for each "NAME = create CLASS" statement of a create script, in
// order (names as written): the name also after "this.", as a saved text writes it
// ("this.NAME=create CLASS").
template <class Visit>
void ForEachCreateStatement(std::string_view script, Visit visit) {
    while (!script.empty()) {
        const size_t end = std::min(script.find('\n'), script.size());
        StatementReader read(script.substr(0, end));
        script.remove_prefix(std::min(end + 1, script.size()));
        std::string_view name = read.Word();
        if (qxvm::SameFoldedName(name, "this") && read.Mark('.')) name = read.Word();
        if (name.empty() || !read.Mark('=') || !qxvm::SameFoldedName(read.Word(), "create")) continue;
        const std::string_view className = read.Word();
        if (!className.empty() && read.AtEnd()) visit(name, className);
    }
}

// The create script of a class: the one handed over (that of a compiled or saved class), else
// its create event's script.
std::string_view CreateScriptOf(ClassTableRecord* table, ClassRecord& record) {
    if (std::optional<std::string_view> handed = record.source.Get(qxvm::HandedSource::kCreate)) return *handed;
    const char* script = QXVM_GetEventScript(table, record.id, 0);
    return script == nullptr ? std::string_view() : qxvm::EventBodyOf(script);
}

// The class a create statement of the owner's script names: one of the owner's group (the
// class of its own that each non-visual object of a saved text has), else any of that name.
ClassRecord* CreatedClass(ClassTableRecord* table, ClassRecord& owner, const char* className) {
    ClassModel& model = qxvm::ModelOf(table);
    if (ClassRecord* own = model.FindInGroupIgnoringCase(QXVM_GroupWord(owner.id), className)) return own;
    return model.Find(QXVM_LookupClass(table, className, nullptr));
}

// A create script that creates its own class (directly or through others) would never end; the
// nesting stops here.
constexpr int kMaxMemberNesting = 16;

// Each instance variable that a create script of the chain gives a new non-visual object gets
// an instance of that class; a later statement for the same variable replaces the earlier one.
void AddScriptedMembers(ClassTableRecord* table, RuntimeInstance& instance, std::span<ClassRecord* const> chain) {
    static thread_local int nesting = 0;
    if (nesting >= kMaxMemberNesting) return;
    ++nesting;
    ClassModel& model = qxvm::ModelOf(table);
    for (ClassRecord* owner : chain) {
        ForEachCreateStatement(CreateScriptOf(table, *owner), [&](std::string_view name, std::string_view className) {
            ClassRecord* created = CreatedClass(table, *owner, std::string(className).c_str());
            // A descendant's instance holds its own class of an inherited object, as of a control.
            if (ClassRecord* own = created == nullptr || owner == chain.back() ? nullptr
                                   : model.FindInGroupIgnoringCase(QXVM_GroupWord(chain.back()->id), created->name.c_str());
                own != nullptr && QXVM_SameTypeId(own->outer, chain.back()->id))
                for (ClassRecord* walk = model.Ancestor(*own); walk != nullptr; walk = model.Ancestor(*walk))
                    if (walk == created) {
                        created = own;
                        break;
                    }
            if (created == nullptr || !model.DerivesFrom(*created, QXVM_CLASS_NONVISUALOBJECT)) return;
            int index = qxvm::FindAttribute(instance, std::string(name).c_str());
            if (index < 0 || !(instance.Member(index).varFlags & qxvm::kVarInstance)) return;
            RuntimeInstance* member = QXVM_CreateInstance(table, created->id);
            if (member == nullptr) return;
            auto same = std::ranges::find(instance.memberInstances, UINT(index), &std::pair<UINT, RuntimeInstance*>::first);
            if (same != instance.memberInstances.end()) {
                QXVM_DestroyInstance(table, same->second);
                same->second = member;
            } else {
                instance.memberInstances.emplace_back(UINT(index), member);
            }
        });
    }
    --nesting;
}

const AttributeValue* ValueAt(RuntimeInstance* instance, UINT index) {
    return instance == nullptr || index >= instance->MemberCount() ? nullptr : &instance->Value(index);
}

}  // namespace

namespace qxvm {
namespace {
size_t g_liveInstances = 0;
}
size_t LiveInstanceCount() { return g_liveInstances; }

namespace {
// Look-ups of instance variables answered by a scan before the instance makes its name index.
// A window's instance holds a variable per control and is asked a few dozen names while its
// definition is read: scans of its names (most differ in length, compared in a step) cost far
// less than an index of them all.
constexpr unsigned kScansBeforeIndex = 32;

// The bit of a name in variableNameBits: of its length and its first letter, case folded.
uint64_t NameBit(std::string_view name) {
    const size_t first = name.empty() ? 0 : uint8_t(FoldedChar(name[0]));
    return uint64_t(1) << ((name.size() * 7 + first) & 63);
}

int FindVariable(const RuntimeInstance& instance, const char* name) {
    const std::vector<Variable>& variables = instance.variables;
    if (variables.empty()) return -1;
    if (instance.variableNameBits == 0)
        for (const Variable& variable : variables) instance.variableNameBits |= NameBit(variable.name);
    const size_t length = std::strlen(name);
    if ((instance.variableNameBits & NameBit({name, length})) == 0) return -1;
    if (instance.variableIndex == nullptr && ++instance.scannedLookups <= kScansBeforeIndex) {
        for (size_t index = 0; index < variables.size(); ++index) {
            const qxvm::ShortText& variable = variables[index].name;
            if (variable.size() == length && lstrcmpiA(variable.c_str(), name) == 0) return int(index);
        }
        return -1;
    }
    if (instance.variableIndex == nullptr) {
        instance.variableIndex = std::make_unique<std::unordered_map<std::string, int>>();
        for (size_t index = 0; index < variables.size(); ++index)
            instance.variableIndex->emplace(FoldedName(variables[index].name), int(index));
    }
    auto found = instance.variableIndex->find(FoldedName(name));
    return found != instance.variableIndex->end() ? found->second : -1;
}

// The attributes of a system class as its instances start: made on the first instance, kept by
// the model for every later one, of the system class itself or of a user class (whose
// instances report the attributes inherited: QXVM_GetInstanceAttrRecords). The answer is the
// model's own pointer (null: none).
const std::shared_ptr<const AttributeTemplate>& TemplateFor(ClassModel& model, ClassRecord* system) {
    static const std::shared_ptr<const AttributeTemplate> kNone;
    if (system == nullptr || system->typeCode == QXVM_CLASS_STRUCTURE) return kNone;
    std::shared_ptr<const AttributeTemplate>& kept = model.attributeTemplates[QXVM_ClassWord(system->id)];
    if (kept != nullptr) return kept;
    auto made = std::make_shared<AttributeTemplate>();
    made->attributes = system->attributes;
    made->values.reserve(made->attributes.size());
    for (size_t index = 0; index < made->attributes.size(); ++index) {
        const Variable& attribute = made->attributes[index];
        FillValue(model, attribute, attribute.Value(), made->values.emplace_back());
        made->firstByName.emplace(attribute.name, int(index));
    }
    kept = std::move(made);
    return kept;
}
}  // namespace

namespace {
// number: the name's AttributeNames number, or -1 when the caller does not know it.
int FirstAttributeNamed(const AttributeTemplate& attributes, std::string_view name, int number = -1) {
    for (const AttributeTemplate::AskedName& asked : attributes.askedLast)
        if ((number >= 0 ? asked.number == number : asked.name == name) && asked.index != AttributeTemplate::kNotAsked)
            return asked.index;
    auto found = attributes.firstByName.find(name);
    AttributeTemplate::AskedName& kept = attributes.askedLast[attributes.nextAsked++ % attributes.askedLast.size()];
    kept.name = name;
    kept.index = found != attributes.firstByName.end() ? found->second : -1;
    kept.number = number;
    return kept.index;
}

int FindMember(const RuntimeInstance& instance, const char* name, int attribute) {
    if (attribute >= 0) return attribute;
    const int variable = FindVariable(instance, name);
    return variable < 0 ? -1 : int(instance.AttributeCount()) + variable;
}
}  // namespace

int FindAttribute(const RuntimeInstance& instance, const char* name) {
    if (name == nullptr) name = "";
    return FindMember(instance, name, instance.attributes != nullptr ? FirstAttributeNamed(*instance.attributes, name) : -1);
}

int FindValueMember(const RuntimeInstance& instance, std::string_view name, int number) {
    return FindMember(instance, name.data(), instance.attributes != nullptr ? FirstAttributeNamed(*instance.attributes, name, number) : -1);
}

// The slot's first answer, or an answer the template does not give (none, or a variable's).
int FindSlottedAttributeByName(const RuntimeInstance& instance, size_t slot, const char* name, size_t slots) {
    if (name == nullptr || instance.attributes == nullptr || slot >= slots) return FindAttribute(instance, name);
    std::vector<int>& kept = instance.attributes->bySlot;
    if (kept.size() < slots) kept.resize(slots, AttributeTemplate::kUnknownSlot);
    int& attribute = kept[slot];
    if (attribute == AttributeTemplate::kUnknownSlot) attribute = FirstAttributeNamed(*instance.attributes, name);
    return FindMember(instance, name, attribute);
}

namespace {
// The index FindAttribute gives the name in an instance of the template and the variables:
// the first attribute of the name, else the first variable of it, after the attributes.
int FreshIndexOf(const AttributeTemplate& attributes, std::span<const FreshValue> variables, std::string_view name, int number) {
    const int attribute = FirstAttributeNamed(attributes, name, number);
    if (attribute >= 0) return attribute;
    for (const FreshValue& variable : variables)
        if (SameFoldedName(variable.name, name)) return int(variable.index);
    return -1;
}
}  // namespace

constexpr size_t kMostPropertyValues = 8;

// The user classes of a record's chain, root first (ClassModel::UserChain), held in place unless
// the chain is longer than most; and its system class (null: none, as SystemAncestor).
class UserClasses {
public:
    UserClasses(ClassModel& model, ClassRecord* record) : system_(record) {
        for (; system_ != nullptr && QXVM_GroupWord(system_->id) != QXVM_SYSTEM_GROUP; system_ = model.Ancestor(*system_)) ++depth_;
        if (depth_ > inPlace_.size()) {
            longer_ = model.UserChain(*record);
            return;
        }
        size_t at = depth_;
        for (ClassRecord* walk = record; at > 0; walk = model.Ancestor(*walk)) inPlace_[--at] = walk;
    }
    std::span<ClassRecord* const> Chain() const {
        return depth_ > inPlace_.size() ? std::span<ClassRecord* const>(longer_) : std::span<ClassRecord* const>(inPlace_.data(), depth_);
    }
    ClassRecord* System() const { return system_; }

private:
    ClassRecord* system_;
    size_t depth_ = 0;
    std::array<ClassRecord*, 8> inPlace_;
    std::vector<ClassRecord*> longer_;
};

bool ReadFreshValues(ClassTableRecord* table, TypeId id, FreshValues& values) {
    values.Clear();
    if (table == nullptr) return false;
    ClassModel& model = ModelOf(table);
    ClassRecord* record = model.Find(id);
    const UserClasses classes(model, record);
    ClassRecord* system = classes.System();
    if (system == nullptr || system->abstract) return false;
    const std::span<ClassRecord* const> chain = classes.Chain();
    const AttributeTemplate* shared = TemplateFor(model, system).get();
    if (shared == nullptr || ControlOrder(chain) != nullptr) return false;
    values.shared = shared;
    values.system = system->id;
    values.sharedCount = shared->attributes.size();
    values.declaresVariables = !record->variables.empty();
    // Room for the variables and for as many property values as most classes set (counting
    // them would read every value one time more).
    size_t own = kMostPropertyValues;
    for (ClassRecord* owner : chain) own += owner->variables.size();
    values.own.reserve(own);
    // The instance variables with their initial values, then each property value of the chain
    // in order, a later one for the same member replacing the earlier. The variables stay last
    // (every attribute's index is lower), their names as they are.
    for (ClassRecord* owner : chain)
        for (const Variable& variable : owner->variables)
            values.own.push_back({UINT(values.sharedCount + values.own.size()), variable.name.c_str(), variable.typeWord,
                                  variable.flags, variable.Value().c_str()});
    const size_t variables = values.own.size();
    for (ClassRecord* owner : chain)
        for (auto value = owner->overrides.begin(), last = owner->overrides.end(); value != last;) {
            int number = -1;
            const auto [name, text] = value.Take(number);  // texts end in a NUL
            const int index = FreshIndexOf(*shared, std::span<const FreshValue>(values.own).last(variables), name, number);
            if (index < 0) continue;
            // (Most come in index order: after the last one.)
            auto place = values.own.empty() || values.own.back().index < UINT(index)
                             ? values.own.end()
                             : std::ranges::lower_bound(values.own, UINT(index), {}, &FreshValue::index);
            if (place != values.own.end() && place->index == UINT(index)) {
                place->text = text.data();
                continue;
            }
            const Variable& attribute = shared->attributes[index];
            values.own.insert(place, {UINT(index), attribute.name.c_str(), attribute.typeWord, attribute.flags, text.data()});
        }
    std::erase_if(values.own, [](const FreshValue& value) { return BYTE(value.name[0]) == 0x01; });
    return true;
}
}  // namespace qxvm

namespace {
bool ByIndex(const std::pair<UINT, AttributeValue>& own, size_t index) { return own.first < index; }
}  // namespace

AttributeValue& RuntimeInstance::OwnValue(size_t index) { return OwnSlot(index, false); }

AttributeValue& RuntimeInstance::FreshValue(size_t index) { return OwnSlot(index, true); }

// The instance's own value at the index: made afresh (a default value) when asked, else (for an
// attribute that has none yet) from the template's.
AttributeValue& RuntimeInstance::OwnSlot(size_t index, bool fresh) {
    const size_t shared = AttributeCount();
    if (index >= shared) {
        AttributeValue& value = variableValues[index - shared];
        if (fresh) value = AttributeValue{};
        return value;
    }
    // A class's values come in index order: most go after the last one given.
    auto own = ownAttributeValues.empty() || ownAttributeValues.back().first < index
                   ? ownAttributeValues.end()
                   : std::lower_bound(ownAttributeValues.begin(), ownAttributeValues.end(), index, ByIndex);
    if (own != ownAttributeValues.end() && own->first == index) {
        if (fresh) own->second = AttributeValue{};
        return own->second;
    }
    ownIndexBits |= OwnIndexBit(index);
    if (fresh)
        return ownAttributeValues.emplace(own, std::piecewise_construct, std::forward_as_tuple(UINT(index)), std::forward_as_tuple())->second;
    return ownAttributeValues.emplace(own, UINT(index), attributes->values[index])->second;
}

namespace {
// The class an instance of the id would be made of, with its system class; null, with the
// table's error word set, when none would be made.
ClassRecord* InstantiableClass(ClassTableRecord* table, TypeId id, ClassRecord*& system) {
    if (table == nullptr) return nullptr;
    ClassModel& model = qxvm::ModelOf(table);
    ClassRecord* record = model.Find(id);
    if (record == nullptr) return table->ErrorWord = QXVM_ERROR_NO_CLASS, nullptr;
    system = model.SystemAncestor(*record);
    if (system == nullptr || system->abstract) return table->ErrorWord = QXVM_ERROR_ABSTRACT_CLASS, nullptr;
    return record;
}
}  // namespace

BOOL QXVM_CanCreateInstance(ClassTableRecord* table, TypeId id) {
    ClassRecord* system = nullptr;
    return InstantiableClass(table, id, system) != nullptr;
}

namespace {
RuntimeInstance* NewInstance(ClassTableRecord* table, TypeId id, bool withChildren) {
    ClassRecord* system = nullptr;
    ClassRecord* record = InstantiableClass(table, id, system);
    if (record == nullptr) return nullptr;
    ClassModel& model = qxvm::ModelOf(table);
    const qxvm::UserClasses classes(model, record);
    const std::span<ClassRecord* const> chain = classes.Chain();
    auto* instance = new RuntimeInstance{};
    ++qxvm::g_liveInstances;
    instance->table = table;
    instance->classId = record->id;
    instance->attributes = qxvm::TemplateFor(model, system);
    model.ChainVariables(*record, chain, instance->variables);
    instance->variableValues.reserve(instance->variables.size());
    size_t overrides = ControlOrder(chain) != nullptr ? 2 : 1;  // the name, and a container's controls
    for (ClassRecord* owner : chain) overrides += owner->overrides.size();
    instance->ownAttributeValues.reserve(overrides);
    for (const auto& variable : instance->variables) FillValue(model, variable, variable.Value(), instance->variableValues.emplace_back());
    // The name is the first attribute: given first, the own values set after it follow it
    // instead of each being moved along to make room for it.
    if (instance->MemberCount() > 0 && instance->Member(0).name == "\x01Name") instance->OwnValue(0).text = record->name;
    ApplyOverrides(model, *instance, chain);
    if (!withChildren) return instance;
    AddControls(table, *instance, *record, chain);
    AddScriptedMembers(table, *instance, chain);
    return instance;
}
}  // namespace

RuntimeInstance* QXVM_CreateInstance(ClassTableRecord* table, TypeId id) { return NewInstance(table, id, true); }

RuntimeInstance* qxvm::CreateValueInstance(ClassTableRecord* table, TypeId id) { return NewInstance(table, id, false); }

bool qxvm::FillFreshValue(ClassTableRecord* table, RuntimeInstance* instance, size_t index, std::string_view text) {
    if (table == nullptr || instance == nullptr || index >= instance->MemberCount()) return false;
    FillValue(qxvm::ModelOf(table), instance->Member(index), text, instance->FreshValue(index));
    return true;
}

void qxvm::DestroyChildInstance(ClassTableRecord* table, RuntimeInstance* parent, RuntimeInstance* child, size_t place) {
    if (parent == nullptr || child == nullptr) return;
    std::vector<RuntimeInstance*>& children = parent->children;
    if (place >= children.size() || children[place] != child) {
        place = size_t(std::ranges::find(children, child) - children.begin());
        if (place == children.size()) return;
    }
    children[place] = nullptr;
    if (AttributeArray* controls = parent->controlElements; controls != nullptr && controls->elements.size() >= children.size()) {
        AttributeValue& element = controls->elements[controls->elements.size() - children.size() + place];
        if (element.object == child) element.object = nullptr;
    }
    QXVM_DestroyInstance(table, child);
}

RuntimeInstance* QXVM_ClassOp2501(ClassTableRecord* table, WORD typeCode) {
    return QXVM_CreateInstance(table, QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, typeCode));
}

void QXVM_DestroyInstance(ClassTableRecord* table, RuntimeInstance* instance) {
    if (instance == nullptr) return;
    for (RuntimeInstance* child : instance->children) QXVM_DestroyInstance(table, child);
    for (auto& [index, member] : instance->memberInstances) QXVM_DestroyInstance(table, member);
    delete instance;
    --qxvm::g_liveInstances;
}

TypeId QXVM_GetInstanceClass(ClassTableRecord*, RuntimeInstance* instance) {
    return instance == nullptr ? QXVM_NONE_ID : instance->classId;
}

namespace {
// The record of the instance's member at the index, its texts the instance's own.
VariableRecord MemberRecord(const RuntimeInstance& instance, size_t index, const qxvm::Variable& member,
                            const AttributeValue& value) {
    // A user class's instance has its system class's attributes by inheritance.
    const BYTE inherited = QXVM_GroupWord(instance.classId) != QXVM_SYSTEM_GROUP ? qxvm::kVarInherited : 0;
    VariableRecord record{};
    record.Name = member.name.c_str();
    record.TypeName = member.typeName.c_str();
    record.ValueText = value.text.c_str();
    record.Flags = member.flags;
    record.TypeWord = member.typeWord;
    record.Access = member.access, record.WriteAccess = member.writeAccess, record.ReadAccess = member.readAccess;
    record.VarFlags = index < instance.AttributeCount() ? member.varFlags | inherited : member.varFlags;
    return record;
}
}  // namespace

VariableRecord* QXVM_GetInstanceAttrRecords(ClassTableRecord*, RuntimeInstance* instance, DWORD* count, UINT) {
    if (count != nullptr) *count = 0;
    if (instance == nullptr) return nullptr;
    size_t textBytes = 0;
    instance->ForEachMember([&](size_t, const qxvm::Variable& member, const AttributeValue& value) {
        textBytes += member.name.size() + 1 + member.typeName.size() + 1 + value.text.size() + 1;
    });
    qxvm::ResultBlock<VariableRecord> result(instance->MemberCount(), textBytes);
    if (result.Records() == nullptr) return nullptr;
    instance->ForEachMember([&](size_t i, const qxvm::Variable& member, const AttributeValue& value) {
        VariableRecord& record = result.Records()[i];
        record = MemberRecord(*instance, i, member, value);
        record.Name = result.Text(member.name);
        record.TypeName = result.Text(member.typeName);
        record.ValueText = result.Text(value.text);
    });
    return result.Release(count);
}

void qxvm::VisitInstanceMembers(const RuntimeInstance* instance, PieceVisit visit, const void* context) {
    VariablePieces pieces(instance != nullptr ? DWORD(instance->MemberCount()) : 0, visit, context);
    if (instance != nullptr)
        instance->ForEachMember([&](size_t i, const qxvm::Variable& member, const AttributeValue& value) {
            pieces.Add(MemberRecord(*instance, i, member, value));
        });
    pieces.Finish();
}

VariableRecord* QXVM_GetAttrTable(ClassTableRecord* table, RuntimeInstance* instance, DWORD* count, UINT flag) {
    return QXVM_GetInstanceAttrRecords(table, instance, count, flag);
}

INT QXVM_GetAttrInt(ClassTableRecord*, RuntimeInstance* instance, UINT index) {
    const AttributeValue* value = ValueAt(instance, index);
    return value == nullptr ? 0 : INT(value->integer);
}

LONG QXVM_GetAttrLong(ClassTableRecord*, RuntimeInstance* instance, UINT index) {
    const AttributeValue* value = ValueAt(instance, index);
    return value == nullptr ? 0 : LONG(value->integer);
}

UINT QXVM_GetAttrUInt(ClassTableRecord*, RuntimeInstance* instance, UINT index) {
    const AttributeValue* value = ValueAt(instance, index);
    return value == nullptr ? 0 : UINT(value->integer);
}

ULONG QXVM_GetAttrULong(ClassTableRecord*, RuntimeInstance* instance, UINT index) {
    const AttributeValue* value = ValueAt(instance, index);
    return value == nullptr ? 0 : ULONG(value->integer);
}

FLOAT* QXVM_GetAttrReal(ClassTableRecord*, RuntimeInstance* instance, UINT index, FLOAT* buffer) {
    const AttributeValue* value = ValueAt(instance, index);
    if (value == nullptr || buffer == nullptr) return nullptr;
    *buffer = value->realValue;
    return buffer;
}

namespace qxvm {
const char* StoredBytes(const AttributeValue& value) {
    if (value.typeWord == QXVM_TYPE_DECIMAL) return reinterpret_cast<const char*>(&value.stored.decimal);
    if (value.typeWord == QXVM_TYPE_DOUBLE) return reinterpret_cast<const char*>(&value.real);
    if (value.typeWord == QXVM_TYPE_LONGLONG) return reinterpret_cast<const char*>(&value.integer);
    if (IsDateType(value.typeWord)) return reinterpret_cast<const char*>(value.stored.dateRecord);
    return value.text.c_str();
}
}  // namespace qxvm

const char* QXVM_GetAttrString(ClassTableRecord*, RuntimeInstance* instance, UINT index) {
    const AttributeValue* value = ValueAt(instance, index);
    return value == nullptr ? nullptr : qxvm::StoredBytes(*value);
}

AttributeArray* QXVM_GetArrayAttr(ClassTableRecord*, RuntimeInstance* instance, UINT index, DWORD* count) {
    if (count != nullptr) *count = 0;
    const AttributeValue* value = ValueAt(instance, index);
    if (value == nullptr || !(value->flags & qxvm::kFlagArray)) return nullptr;
    if (count != nullptr) *count = DWORD(value->array.Read().elements.size());
    return const_cast<AttributeArray*>(&value->array.Read());  // read only: QXVM_GetArrayElement
}

namespace {

// An integer element in a narrower form, made in the room the caller gives for it (an element
// keeps its 64-bit form alone); null without room.
template <class Narrow>
const void* NarrowFormIn(DWORD* room, LONGLONG integer) {
    static_assert(sizeof(Narrow) <= sizeof(DWORD));
    return room == nullptr ? nullptr : ::new (static_cast<void*>(room)) Narrow(Narrow(integer));
}

}  // namespace

const void* QXVM_GetArrayElement(ClassTableRecord*, AttributeArray* array, DWORD element, DWORD* scratch) {
    if (array == nullptr || element == 0 || element > array->elements.size()) return nullptr;
    const AttributeValue& value = array->elements[element - 1];
    if (value.object != nullptr) return value.object;
    switch (value.typeWord) {
    case QXVM_TYPE_STRING: return value.text.c_str();
    case QXVM_TYPE_INTEGER: return NarrowFormIn<SHORT>(scratch, value.integer);
    case QXVM_TYPE_LONGLONG: return &value.integer;
    case QXVM_TYPE_REAL: return &value.realValue;
    case QXVM_TYPE_DOUBLE: return &value.real;
    case QXVM_TYPE_DECIMAL: return &value.stored.decimal;
    default: return NarrowFormIn<LONG>(scratch, value.integer);
    }
}

const void* QXVM_ClassOp2288(ClassTableRecord* table, AttributeArray* array, DWORD element) {
    static DWORD room;
    return QXVM_GetArrayElement(table, array, element, &room);
}

InstanceVariableRecord* QXVM_ClassOp2396(ClassTableRecord* table, RuntimeInstance* instance, const char* name) {
    if (table == nullptr || instance == nullptr || name == nullptr) return nullptr;
    int index = qxvm::FindAttribute(*instance, name);
    if (index < 0 || !(instance->Member(index).varFlags & qxvm::kVarInstance)) return nullptr;
    auto* record = static_cast<InstanceVariableRecord*>(QXVM_New(sizeof(InstanceVariableRecord)));
    if (record == nullptr) return nullptr;
    *record = {WORD(index), 0};
    return record;
}

RuntimeInstance* QXVM_ClassOp2006(ClassTableRecord*, RuntimeInstance* instance, WORD variable) {
    if (instance == nullptr) return nullptr;
    for (auto& [index, member] : instance->memberInstances)
        if (index == variable) return member;
    return nullptr;
}
