/*
 * Lists the code assistants by category, creates them and runs their checks on a class. A caller
 * gets a category's entries from the catalog, takes an assistant's create function by its CLSID,
 * attaches the new assistant to a property collection and calls Check for the problem texts. The
 * assistants reach the class table through the context that the catalog's constructor puts in a
 * global, so Check fails once that catalog is gone. The problem functions at the end read the
 * class table and know nothing of the COM objects.
 */
#include "platform/host/code_assist_catalog.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "platform/host/context_record.h"
#include "platform/qxvm/catalog/basic_types.h"
#include "platform/qxvm/catalog/name_prefixes.h"
#include "platform/qxvm/class_operations.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/class_interface.h"
#include "platform/qxvm/type_codes.h"

namespace qxhost {

namespace {

// The context the assistants read: the host's, of which a process has one at a time.
ContextRecord* g_assistContext = nullptr;

// Looked up afresh at each use, so an assistant that outlives its catalog gets null here instead
// of a table kept from before.
ClassTableRecord* Table() { return g_assistContext != nullptr ? g_assistContext->ClassTable : nullptr; }

using ProblemCheck = std::vector<std::string> (*)(ClassTableRecord* table, TypeId id);

// An assistant: attached to a property collection, it checks the class that collection is of.
class Assistant final : public CQX_ComObject<IQXWS_CodeAssistant, IQXWS_CodeAssistCategory> {
public:
    explicit Assistant(ProblemCheck check) : check_(check) {}

    // Only the class id is kept, not the collection, so no reference on the object outlasts the
    // call. When the object is null or is no class instance, the id of an earlier attachment stays
    // in place.
    HRESULT Attach(IQXWS_TypeInfoService*, IQXWS_PropertyCollection* object) override {
        if (object == nullptr) return E_INVALIDARG;
        void* found = nullptr;
        if (FAILED(object->QueryInterface(IID_IQXWS_ClassInstance, &found)) || found == nullptr) return E_NOINTERFACE;
        auto* instance = static_cast<IQXWS_ClassInstance*>(found);
        const HRESULT result = instance->GetClassId(&class_);
        instance->Release();
        return result;
    }

    // Attached to the object, the assistant answers itself.
    HRESULT SelectObject(IQXWS_TypeInfoService* service, IQXWS_PropertyCollection* object, IUnknown** answer) override {
        if (answer == nullptr) return E_POINTER;
        *answer = nullptr;
        const HRESULT result = Attach(service, object);
        if (FAILED(result)) return result;
        *answer = static_cast<IQXWS_CodeAssistant*>(this);
        // The answer is this same assistant, not a new one; the added reference is the caller's to
        // release.
        AddRef();
        return S_OK;
    }

    HRESULT Check(ULONG capacity, IQXVM_String** messages, ULONG* count) override {
        // A null array is accepted with capacity 0, which asks only whether there are problems.
        if (count == nullptr || (messages == nullptr && capacity > 0)) return E_POINTER;
        *count = 0;
        if (Table() == nullptr || class_ == QXVM_NONE_ID) return E_FAIL;
        const std::vector<std::string> problems = check_(Table(), class_);
        for (const std::string& problem : problems) {
            if (*count == capacity) break;
            // The count moves on only when the string was made, so a failed one leaves its slot to
            // the next problem and the filled slots stay contiguous.
            if (SUCCEEDED(QXVM_NewString(problem.c_str(), &messages[*count]))) ++*count;
        }
        // The result tells of the problems found, not of those delivered: three problems with
        // capacity 2 give two messages and E_FAIL. E_FAIL with a count of 0 can also mean that
        // there was no class or no table.
        return problems.empty() ? S_OK : E_FAIL;
    }

private:
    ProblemCheck check_;
    TypeId class_ = QXVM_NONE_ID;
};

// The check is a template argument because the create function's signature has no room for it;
// each instance is thus a plain function whose address fits in the table.
template <ProblemCheck check>
HRESULT CreateAssistant(IQXWS_CodeAssistSite*, REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    auto* made = new Assistant(check);
    if (made == nullptr) return E_OUTOFMEMORY;
    const HRESULT result = made->QueryInterface(iid, object);
    // Drops the construction reference. After a successful query the caller's reference keeps the
    // assistant alive; after a failed one this destroys it.
    made->Release();
    return result;
}

// {7E1B5A60-3C21-4B8E-9F40-2A6D0C3E1B01} and the two after it.
QX_DEFINE_GUID(CLSID_ComponentAssistant, 0x7E1B5A60, 0x3C21, 0x4B8E, 0x9F, 0x40, 0x2A, 0x6D, 0x0C, 0x3E, 0x1B, 0x01);
QX_DEFINE_GUID(CLSID_TorvanAssistant, 0x7E1B5A60, 0x3C21, 0x4B8E, 0x9F, 0x40, 0x2A, 0x6D, 0x0C, 0x3E, 0x1B, 0x02);
QX_DEFINE_GUID(CLSID_ControlNamesAssistant, 0x7E1B5A60, 0x3C21, 0x4B8E, 0x9F, 0x40, 0x2A, 0x6D, 0x0C, 0x3E, 0x1B, 0x03);

struct AssistantEntry {
    const CLSID* clsid;
    const char* name;
    LONG image;  // its glyph in the image list service's code assistant list
    QXWS_CodeAssistCreate create;
    const char* categories[2];
};
// The order here is the order in which a category's entries are listed. Entries are handed on by
// pointer and reference, so the table must last as long as the process.
const AssistantEntry kAssistants[] = {
    {&CLSID_ComponentAssistant, "COM/MTS", 0, &CreateAssistant<&ComponentProblems>, {"CodeAssistMainNonVisualCustom", nullptr}},
    {&CLSID_TorvanAssistant, "Torvan", 1, &CreateAssistant<&TorvanProblems>, {"CodeAssistMainNonVisualCustom", nullptr}},
    {&CLSID_ControlNamesAssistant, "Control Names", 2, &CreateAssistant<&ControlNameProblems>,
     {"CodeAssistMainVisual", "CodeAssistControl"}},
};

// The comparison is exact, case included; an unused category slot is null and is skipped.
bool InCategory(const AssistantEntry& entry, const std::string& category) {
    return std::any_of(std::begin(entry.categories), std::end(entry.categories),
                       [&](const char* listed) { return listed != nullptr && category == listed; });
}

class CatalogEntry final : public CQX_ComObject<IQXWS_CodeAssistInfo> {
public:
    explicit CatalogEntry(const AssistantEntry& entry) : entry_(entry) {}
    // Each output is optional, and only the making of the name can fail.
    HRESULT GetInfo(CLSID* clsid, IQXVM_String** name, LONG* imageIndex) override {
        if (clsid != nullptr) *clsid = *entry_.clsid;
        if (imageIndex != nullptr) *imageIndex = entry_.image;
        return name != nullptr ? QXVM_NewString(entry_.name, name) : S_OK;
    }

private:
    const AssistantEntry& entry_;
};

// The entries of one category, walked with Next and Reset.
class CategoryEntries final : public CQX_ComObject<IEnumUnknown> {
public:
    // An unknown category gives an empty list, not an error.
    explicit CategoryEntries(const std::string& category) {
        for (const AssistantEntry& entry : kAssistants)
            if (InCategory(entry, category)) entries_.push_back(&entry);
    }
    // Each item is a new object whose construction reference passes to the caller. With two
    // entries left and three asked for, two are given, fetched is 2 and the result is S_FALSE; the
    // next call gives none.
    HRESULT Next(ULONG count, IUnknown** items, ULONG* fetched) override {
        if (items == nullptr) return E_POINTER;
        ULONG given = 0;
        for (; given < count && next_ < entries_.size(); ++given, ++next_) {
            items[given] = static_cast<IQXWS_CodeAssistInfo*>(new CatalogEntry(*entries_[next_]));
            if (items[given] == nullptr) break;
        }
        if (fetched != nullptr) *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override {
        next_ = std::min(entries_.size(), next_ + count);
        return next_ < entries_.size() ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        next_ = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumUnknown** copy) override {
        if (copy == nullptr) return E_POINTER;
        *copy = nullptr;
        return E_NOTIMPL;
    }

private:
    std::vector<const AssistantEntry*> entries_;
    size_t next_ = 0;
};

// The text is copied into the result. A null string or a failed read counts as empty, so callers
// need no check of their own.
std::string TextOf(IQXVM_String* string) {
    const char* text = nullptr;
    return string != nullptr && SUCCEEDED(string->GetText(&text)) && text != nullptr ? text : "";
}

class Catalog final : public CQX_ComObject<IQXWS_CodeAssistCatalog> {
public:
    explicit Catalog(ContextRecord* context) : context_(context) { g_assistContext = context; }
    // The global is cleared only while it still holds this catalog's context, so a later catalog
    // over another context is not cut off when this one goes.
    ~Catalog() override {
        if (g_assistContext == context_) g_assistContext = nullptr;
    }

    HRESULT Reserved3() override { return E_NOTIMPL; }
    HRESULT Reserved4() override { return E_NOTIMPL; }
    HRESULT Reserved5() override { return E_NOTIMPL; }
    HRESULT Reserved6() override { return E_NOTIMPL; }
    HRESULT Reserved7() override { return E_NOTIMPL; }
    HRESULT GetCategory(IQXVM_String* name, IEnumUnknown** entries) override {
        if (entries == nullptr) return E_POINTER;
        *entries = new CategoryEntries(TextOf(name));
        return *entries != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    // The address is that of a plain function and carries no reference; the caller must cast it
    // back to QXWS_CodeAssistCreate. A null CLSID or any name but "CreateFunc" is an invalid
    // argument, while an unknown CLSID gives E_FAIL.
    HRESULT GetEntry(const CLSID* clsid, IQXVM_String* entryName, void** address) override {
        if (address == nullptr) return E_POINTER;
        *address = nullptr;
        if (clsid == nullptr || TextOf(entryName) != "CreateFunc") return E_INVALIDARG;
        for (const AssistantEntry& entry : kAssistants)
            if (*entry.clsid == *clsid) {
                *address = reinterpret_cast<void*>(entry.create);
                return S_OK;
            }
        return E_FAIL;
    }

private:
    ContextRecord* context_;
};

// A type a component's interface can carry: a standard data type, not an object type and not
// the "any" type or one of the run-time's own.
bool IsStandardType(const std::string& type) {
    // These are refused before the basic types are searched, so a name on this list fails even if
    // it is found there too.
    static constexpr const char* kNotStandard[] = {"void", "any", "cursor", "dbproc", "basictype", "objhandle"};
    // An empty type is not standard, which is why a caller that allows a function without a return
    // type must test for that first.
    if (type.empty()) return false;
    for (const char* excluded : kNotStandard)
        if (type == excluded) return false;
    const std::span<const char* const> basic = qxvm::catalog::BasicTypeNames();
    return std::find(basic.begin(), basic.end(), type) != basic.end();
}

// The controls nested in the class, at any depth, with their type codes.
void CollectControls(ClassTableRecord* table, TypeId id, std::vector<std::pair<std::string, WORD>>* controls) {
    DWORD count = 0;
    GroupClassEntry* nested = QXVM_GetGroupClassesOfType(table, QXVM_GroupWord(id), QXVM_ClassWord(id), &count);
    for (DWORD at = 0; at < count; ++at) {
        controls->emplace_back(nested[at].Name != nullptr ? nested[at].Name : "", WORD(QXVM_GetClassTypeCode(table, nested[at].ClassId)));
        // A control is added before those nested in it: a page holding two buttons gives the page,
        // then the buttons. The array is freed after the loop, since its entries are still read
        // once the recursion returns.
        CollectControls(table, nested[at].ClassId, controls);
    }
    if (nested != nullptr) QXVM_ContextFree(table, nested);
}


}  // namespace

// The catalog leaves with its construction reference, which the caller must release.
IUnknown* NewCodeAssistCatalog(ContextRecord* context) { return static_cast<IQXWS_CodeAssistCatalog*>(new Catalog(context)); }

// The problems come in a fixed order: variables, then each function with its arguments, then the
// class itself. A Check with little capacity therefore drops the later kinds first.
std::vector<std::string> ComponentProblems(ClassTableRecord* table, TypeId id) {
    std::vector<std::string> problems;
    for (const std::string& variable : qxvm::PublicInstanceVariablesOf(table, id))
        problems.push_back(std::string("The instance variable ") += variable + " is public: a component exposes no instance variables.");
    for (const qxvm::PublicFunction& function : qxvm::PublicFunctionsOf(table, id)) {
        // A function without a return type passes. One that returns "any" and takes an "any"
        // argument yields two messages, one from here and one from the loop below.
        if (!function.returnType.empty() && !IsStandardType(function.returnType))
            problems.push_back(std::string("The function ") += function.name + " returns " + function.returnType +
                               ", which is not a standard data type.");
        for (const qxvm::FunctionArgument& argument : function.arguments)
            if (!IsStandardType(argument.type))
                problems.push_back(std::string("The argument ") += argument.name + " of " + function.name + " is of type " +
                                   argument.type + ", which is not a standard data type.");
    }
    if (QXVM_ClassOp2621(table, id))
        problems.emplace_back("The class is autoinstantiated: a component must be created by its clients.");
    return problems;
}

std::vector<std::string> TorvanProblems(ClassTableRecord* table, TypeId id) {
    std::vector<std::string> problems;
    const std::vector<qxvm::PublicFunction> functions = qxvm::PublicFunctionsOf(table, id);
    // Without public functions the loop below has nothing to visit, so this is then the only
    // message.
    if (functions.empty()) problems.emplace_back("The class has no public function for the component's interface.");
    for (const qxvm::PublicFunction& function : functions)
        for (const qxvm::FunctionArgument& argument : function.arguments)
            if (argument.passKind == QXVM_PASS_BY_REFERENCE)
                problems.push_back(std::string("The argument ") += argument.name + " of " + function.name +
                                   " is passed by reference: a component takes its arguments by value.");
    return problems;
}

std::vector<std::string> ControlNameProblems(ClassTableRecord* table, TypeId id) {
    std::vector<std::pair<std::string, WORD>> controls;
    CollectControls(table, id, &controls);
    std::vector<std::string> problems;
    for (const auto& [name, typeCode] : controls) {
        const std::string prefix = ControlNamePrefix(typeCode);
        // A type without a prefix has no naming rule. The match is case-sensitive and at the start
        // only: were the prefix "cb_", "cb_ok" would pass while "CB_ok", "ok" and an empty name
        // would be reported.
        if (prefix.empty() || name.compare(0, prefix.size(), prefix) == 0) continue;
        problems.push_back(std::string("The control ") += name + " does not begin with \"" + prefix + "\".");
    }
    return problems;
}

const char* ControlNamePrefix(WORD typeCode) {
    const char* prefix = qxvm::catalog::DefaultNamePrefix(typeCode);
    // Null becomes an empty text because the caller builds a std::string from the result, which
    // must not be done from a null pointer.
    return prefix != nullptr ? prefix : "";
}

}  // namespace qxhost
