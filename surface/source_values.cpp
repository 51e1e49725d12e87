#include "surface/source_values.h"

#include "framework/language/string_literals.h"
#include "framework/module/com_helpers.h"
#include "framework/types/class_type_object.h"
#include "framework/types/member_interfaces.h"
#include "framework/types/unmade_members.h"
#include "platform/qxvm/attribute_set.h"
#include "platform/qxvm/folded_name.h"
#include "surface/objects/object_root.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using StringPtr = CQX_IfacePtr<IQXVM_String>;

template <typename Interface, typename Query>
CQX_IfacePtr<Interface> Ask(Query ask) {
    void* found = nullptr;
    if (FAILED(ask(&found))) found = nullptr;
    return CQX_IfacePtr<Interface>::Adopt(static_cast<Interface*>(found));
}

// The text of a string object, valid while the object lives.
std::string_view ViewOf(IQXVM_String* string) {
    const char* text = nullptr;
    return string != nullptr && SUCCEEDED(string->GetText(&text)) && text != nullptr ? text : "";
}

std::string TextOf(IQXVM_String* string) { return std::string(ViewOf(string)); }

// How a member's type writes its values.
enum class ValueForm { Plain, Quoted, Date, Time, DateTime };

struct TypeNameForm {
    const char* name;
    ValueForm form;
};

constexpr TypeNameForm kValueForms[] = {
    {"string", ValueForm::Quoted}, {"character", ValueForm::Quoted}, {"date", ValueForm::Date},
    {"datetime", ValueForm::DateTime}, {"time", ValueForm::Time},
};

ValueForm FormOf(const std::string& typeName) {
    for (const TypeNameForm& entry : kValueForms)
        if (lstrcmpiA(typeName.c_str(), entry.name) == 0) return entry.form;
    return ValueForm::Plain;
}

// The member type's name; an array type gives its element type's name, and array is set.
std::string MemberTypeName(IQXWS_PropertyCollection* type, bool& array) {
    array = false;
    if (type == nullptr) return "";
    IQXVM_String* name = nullptr;
    if (SUCCEEDED(type->GetName(&name)) && name != nullptr) return TextOf(StringPtr::Adopt(name).Get());
    array = true;
    auto element = Ask<IQXWS_PropertyCollection>(
        [&](void** out) { return type->GetArrayInfo(0, nullptr, IID_IQXWS_PropertyCollection, out); });
    if (!element || FAILED(element->GetName(&name)) || name == nullptr) return "";
    return TextOf(StringPtr::Adopt(name).Get());
}

// The value as the source writes it: quoted with escapes, wrapped for dates and times.
// value views a NUL-terminated text.
void AppendValue(std::string& text, ValueForm form, std::string_view value) {
    const std::string_view plain = value;
    switch (form) {
        case ValueForm::Quoted:
            text.push_back('"');
            QXWS_AppendEscapedLiteral(text, value.data());
            text.push_back('"');
            break;
        case ValueForm::Date: text.append("Date(\"").append(plain).append("\")"); break;
        case ValueForm::Time: text.append("Time(\"").append(plain).append("\")"); break;
        case ValueForm::DateTime: {
            size_t blank = plain.find(' ');
            std::string_view date = plain.substr(0, blank);
            std::string_view time = blank == std::string_view::npos ? "" : plain.substr(blank + 1);
            text.append("DateTime(Date(\"").append(date).append("\"), Time(\"").append(time).append("\"))");
            break;
        }
        case ValueForm::Plain: text += plain; break;
    }
}

// What an ancestor answers for one member name: no such member, the member without a value,
// or the member's value (compared byte for byte: an exact comparison of texts of one code page
// is equal exactly when their bytes are).
struct Inherited {
    enum class Kind { Missing, NoValue, Value } kind;
    std::string value;
};

Inherited LookUpInherited(std::string_view name, IQXWS_PropertyCollection* ancestor) {
    CQX_StringPtr named = QX_MakeString(std::string(name));
    auto inherited = Ask<IQXWS_Property>([&](void** out) { return ancestor->FindMember(named.Get(), IID_IQXWS_Property, out); });
    if (!inherited) return {Inherited::Kind::Missing, {}};
    IQXVM_String* value = nullptr;
    if (FAILED(inherited->GetValue(&value)) || value == nullptr) return {Inherited::Kind::NoValue, {}};
    StringPtr held = StringPtr::Adopt(value);
    const char* text = nullptr;
    if (FAILED(held->GetText(&text)) || text == nullptr) return {Inherited::Kind::NoValue, {}};
    return {Inherited::Kind::Value, text};
}

// Member names are looked up as views of their texts.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// How a member type is written: its name (an array's element type's), whether it is an array,
// and the form of its values.
struct TypeForm {
    std::string name;
    bool array = false;
    ValueForm form = ValueForm::Plain;
};

TypeForm FormOfType(IQXWS_PropertyCollection* type) {
    TypeForm form;
    form.name = MemberTypeName(type, form.array);
    form.form = form.array ? ValueForm::Plain : FormOf(form.name);
    return form;
}

// How a member's line is written for a member type and line form: the start of the line up to
// its value ("TYPE NAME = ", "TYPE NAME[] = ", or with assignment "this.NAME = ") and the
// form of its value.
struct LineForm {
    IQXWS_PropertyCollection* type = nullptr;
    BOOL assignment = FALSE;
    bool made = false;
    TypeForm typeForm;
    std::string start;
    // The value a line of the form was last written for, and that line (empty: none yet): the
    // controls of one class mostly give a member the same value.
    std::string lastValue;
    std::string lastLine;
};

}  // namespace

// The answers of the ancestors looked up in the scope, by ancestor and member name as written,
// and the forms of the member types written. The controls of one class ask their ancestor for
// the same names in the same order, so the answer that followed the last one given the time
// before is tried before the names' index. A name met first is answered from every member's
// answer, read in one visit of the ancestor's members (which makes none of them).
struct CQXWS_InheritedValueScope::Memo {
    struct Answer {
        std::string name;
        Inherited inherited;
        size_t follower = SIZE_MAX;  // the answer asked for next the last time
        // How the member's line was last written (the forms memo holds the type, so its address
        // names it for the scope's life).
        LineForm line;
    };
    struct Ancestor {
        CQX_IfacePtr<IQXWS_PropertyCollection> held;  // keeps the address from being reused
        std::vector<Answer> answers;                  // in the order first asked
        std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> placeOfName;
        size_t last = SIZE_MAX;  // the answer given last
        // By name as the ancestor finds its members (case-blind): the first member of each name.
        std::optional<std::unordered_map<std::string, Inherited, qxvm::FoldedNameHasher, qxvm::FoldedNameEquality>> members;
    };
    std::unordered_map<IQXWS_PropertyCollection*, Ancestor> ancestors;
    struct HeldForm {
        CQX_IfacePtr<IQXWS_PropertyCollection> held;  // keeps the address from being reused
        TypeForm form;
    };
    std::unordered_map<IQXWS_PropertyCollection*, HeldForm> forms;
};

namespace {

CQXWS_InheritedValueScope::Memo* g_inheritedMemo = nullptr;

const TypeForm& RememberedForm(IQXWS_PropertyCollection* type, TypeForm& unremembered) {
    if (g_inheritedMemo == nullptr || type == nullptr) return unremembered = FormOfType(type);
    auto [slot, added] = g_inheritedMemo->forms.try_emplace(type);
    if (added) slot->second = {CQX_IfacePtr<IQXWS_PropertyCollection>(type), FormOfType(type)};
    return slot->second.form;
}

// What one ancestor answers for member names: from the scope's memo when one is alive.
class AncestorAnswers {
public:
    explicit AncestorAnswers(IQXWS_PropertyCollection* ancestor) : ancestor_(ancestor) {
        if (g_inheritedMemo == nullptr) return;
        auto [slot, added] = g_inheritedMemo->ancestors.try_emplace(ancestor);
        remembered_ = &slot->second;
        if (added) remembered_->held = CQX_IfacePtr<IQXWS_PropertyCollection>(ancestor);
    }

    const Inherited& Of(const char* named) {
        if (remembered_ == nullptr) return unremembered_ = LookUpInherited(named, ancestor_);
        return AnswerOf(named).inherited;
    }

    // The ancestor has the member with another value (or without one).
    bool Changed(const char* name, const char* value) { return Differs(Of(name), value); }

    // Appends the member's line when the ancestor has the member with another value (or without
    // one): "TYPE NAME = VALUE", "TYPE NAME[] = VALUE", "TYPE NAME[]" for the empty array, or with
    // assignment "this.NAME = VALUE".
    void WriteLine(BOOL assignment, const char* name, const char* value, IQXWS_PropertyCollection* type, std::string& text) {
        if (remembered_ == nullptr) {
            if (!Differs(Of(name), value)) return;
            LineForm line;
            MakeLineForm(assignment, name, type, line);
            AppendLine(line, name, value, text);
            return;
        }
        Memo::Answer& answer = AnswerOf(name);
        LineForm& line = answer.line;
        const bool formKept = line.made && line.type == type && line.assignment == assignment;
        // The value a line was last written for differs from the ancestor's, as only such values
        // are written: the same value again needs no second look at the ancestor's.
        if (formKept && !line.lastLine.empty() && std::strcmp(line.lastValue.c_str(), value) == 0) {
            text.append(line.lastLine);
            return;
        }
        if (!Differs(answer.inherited, value)) return;
        if (!formKept) MakeLineForm(assignment, name, type, line);
        const size_t start = text.size();
        AppendLine(line, name, value, text);
        line.lastValue.assign(value);
        line.lastLine.assign(text, start);
    }

private:
    using Memo = CQXWS_InheritedValueScope::Memo;

    // (The value is a C text, as an inherited value is: neither holds a NUL.)
    static bool Differs(const Inherited& inherited, const char* value) {
        if (inherited.kind == Inherited::Kind::Missing) return false;
        return inherited.kind != Inherited::Kind::Value || std::strcmp(inherited.value.c_str(), value) != 0;
    }

    static void MakeLineForm(BOOL assignment, std::string_view name, IQXWS_PropertyCollection* type, LineForm& line) {
        TypeForm unremembered;
        line = {type, assignment, true, RememberedForm(type, unremembered), {}, {}, {}};
        if (assignment) line.start.append("this.").append(name).append(" = ");
        else line.start.append(line.typeForm.name).append(" ").append(name).append(line.typeForm.array ? "[] = " : " = ");
    }

    static void AppendLine(const LineForm& line, std::string_view name, std::string_view value, std::string& text) {
        if (!line.assignment && line.typeForm.array && value == "{}") {
            text.append(line.typeForm.name).append(" ").append(name).append("[]\r\n");
            return;
        }
        text.append(line.start);
        if (value == "{}") text.append("{}");
        else AppendValue(text, line.typeForm.form, value);
        text.append("\r\n");
    }

    Memo::Answer& AnswerOf(const char* named) {
        auto& answers = remembered_->answers;
        const size_t last = remembered_->last;
        size_t place = last < answers.size() ? answers[last].follower : 0;
        if (place >= answers.size() || std::strcmp(answers[place].name.c_str(), named) != 0) {
            auto found = remembered_->placeOfName.find(std::string_view(named));
            if (found == remembered_->placeOfName.end()) {
                found = remembered_->placeOfName.emplace(named, answers.size()).first;
                Inherited inherited = MemberAnswer(named);
                Memo::Answer& added = answers.emplace_back();
                added.name = named;
                added.inherited = std::move(inherited);
            }
            place = found->second;
        }
        if (last < answers.size()) answers[last].follower = place;
        remembered_->last = place;
        return answers[place];
    }

    Inherited MemberAnswer(std::string_view name) {
        auto& members = remembered_->members;
        if (!members) {
            members.emplace();
            // A scope of its own: the run's lists are those of its classes, not of their ancestors.
            CQXWS_UnmadeMemberScope alone;
            QXWS_ForEachMemberValue(ancestor_, [&members](const char* member, const char* value, IQXWS_PropertyCollection*) {
                if (member == nullptr) return;
                members->try_emplace(member, value != nullptr ? Inherited{Inherited::Kind::Value, value}
                                                              : Inherited{Inherited::Kind::NoValue, {}});
            });
        }
        auto found = members->find(name);
        return found != members->end() ? found->second : Inherited{Inherited::Kind::Missing, {}};
    }

    IQXWS_PropertyCollection* ancestor_;
    CQXWS_InheritedValueScope::Memo::Ancestor* remembered_ = nullptr;
    Inherited unremembered_;
};

// The descriptor names and values of a type object's attribute set, in their order.
struct Descriptor {
    StringPtr name;
    StringPtr value;
};

std::vector<Descriptor> DescriptorsOf(IQXWS_PropertyCollection* type) {
    std::vector<Descriptor> descriptors;
    if (type == nullptr) return descriptors;
    auto set = Ask<IQXWS_AttributeSet>([&](void** out) { return type->QueryInterface(IID_IQXWS_AttributeSet, out); });
    IQXVM_EnumString* names = nullptr;
    if (!set || FAILED(set->EnumNames(&names)) || names == nullptr) return descriptors;
    CQX_IfacePtr<IQXVM_EnumString> walk = CQX_IfacePtr<IQXVM_EnumString>::Adopt(names);
    IQXVM_String* name = nullptr;
    ULONG fetched = 0;
    while (walk->Next(1, &name, &fetched) == S_OK && fetched == 1) {
        Descriptor descriptor{StringPtr::Adopt(name), {}};
        IQXVM_String* value = nullptr;
        if (SUCCEEDED(set->GetAttribute(name, &value))) descriptor.value = StringPtr::Adopt(value);
        descriptors.push_back(std::move(descriptor));
    }
    return descriptors;
}

int Compared(IQXVM_String* a, IQXVM_String* b) {
    int order = 0;
    return SUCCEEDED(a->Compare(b, &order)) ? order : 0;
}

bool DiffersFromAncestor(const Descriptor& own, const std::vector<Descriptor>& inherited) {
    for (const Descriptor& other : inherited) {
        if (Compared(own.name.Get(), other.name.Get()) != 0) continue;
        if (!own.value || !other.value) return false;
        return Compared(own.value.Get(), other.value.Get()) != 0;
    }
    return true;
}

}  // namespace

namespace {

// The lines of the members that forEachMember(visit, filter) visits, against the ancestor's.
template <typename ForEachMember>
void WriteChangedValues(BOOL assignment, IQXWS_PropertyCollection* ancestor, ForEachMember forEachMember,
                        std::string& text) {
    AncestorAnswers answers(ancestor);
    // A class whose members were never made answers from its variables without making them;
    // the members that keep their template's value, when the ancestor gives it too, need no
    // look at all (the answer is kept per ancestor for every class of that member list).
    static constexpr char kWrittenWhenChanged = 0;
    const QXWS_UnchangedFilter unchanged{
        ancestor, &kWrittenWhenChanged,
        [&](const char* name, const char* value, IQXWS_PropertyCollection*) {
            return value == nullptr || !answers.Changed(name, value);
        }};
    // The visit holds one reference, so that it is made without an allocation.
    struct Writing {
        BOOL assignment;
        AncestorAnswers& answers;
        std::string& text;
    } writing{assignment, answers, text};
    forEachMember(
        [&writing](const char* name, const char* value, IQXWS_PropertyCollection* memberType) {
            if (name != nullptr && value != nullptr) writing.answers.WriteLine(writing.assignment, name, value, memberType, writing.text);
        },
        &unchanged);
}

}  // namespace

HRESULT QXWS_WriteInitialValues(BOOL assignment, IQXWS_PropertyCollection* type, std::string& text) {
    if (type == nullptr) return S_OK;
    auto ancestor = Ask<IQXWS_PropertyCollection>(
        [&](void** out) { return type->GetAncestor(IID_IQXWS_PropertyCollection, out); });
    if (!ancestor) return S_OK;
    WriteChangedValues(assignment, ancestor.Get(),
                       [type](const QXWS_MemberValueVisit& visit, const QXWS_UnchangedFilter* filter) {
                           QXWS_ForEachMemberValue(type, visit, filter);
                       },
                       text);
    return S_OK;
}

HRESULT QXWS_WriteInitialValues(BOOL assignment, const CQXWS_ClassTypeObject::Unmade& unmade, std::string& text) {
    auto ancestor = Ask<IQXWS_PropertyCollection>(
        [&](void** out) { return CQXWS_ClassTypeObject::GetUnmadeAncestor(unmade, IID_IQXWS_PropertyCollection, out); });
    if (!ancestor) return S_OK;
    WriteChangedValues(assignment, ancestor.Get(),
                       [&unmade](const QXWS_MemberValueVisit& visit, const QXWS_UnchangedFilter* filter) {
                           CQXWS_ClassTypeObject::ForEachUnmadeMemberValue(unmade, visit, filter);
                       },
                       text);
    return S_OK;
}

HRESULT QXWS_WriteDescriptors(IQXWS_PropertyCollection* type, IQXWS_PropertyCollection* ancestor, std::string& text) {
    std::vector<Descriptor> own = DescriptorsOf(type);
    if (own.empty()) return E_FAIL;
    std::vector<Descriptor> inherited = DescriptorsOf(ancestor);
    for (const Descriptor& descriptor : own) {
        if (!DiffersFromAncestor(descriptor, inherited)) continue;
        text.append(" descriptor \"").append(TextOf(descriptor.name.Get())).append("\" = \"");
        text.append(TextOf(descriptor.value.Get())).append("\" ");
    }
    return S_OK;
}

CQXWS_InheritedValueScope::CQXWS_InheritedValueScope() : memo_(std::make_unique<Memo>()), previous_(g_inheritedMemo) {
    g_inheritedMemo = memo_.get();
}

CQXWS_InheritedValueScope::~CQXWS_InheritedValueScope() { g_inheritedMemo = previous_; }

CQX_IfacePtr<IQXWS_PropertyCollection> QXWS_TypeObjectOf(CQXWS_Object* object) {
    void* found = nullptr;
    if (FAILED(object->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found))) found = nullptr;
    return CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(static_cast<IQXWS_PropertyCollection*>(found));
}

CQX_IfacePtr<IQXWS_PropertyCollection> QXWS_AncestorTypeOf(IQXWS_PropertyCollection* type) {
    void* found = nullptr;
    if (type == nullptr || FAILED(type->GetAncestor(IID_IQXWS_PropertyCollection, &found))) found = nullptr;
    return CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(static_cast<IQXWS_PropertyCollection*>(found));
}
