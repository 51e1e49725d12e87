/*
 * Keeps four name lists, for variables, for variables offered when nothing is typed, for events
 * and for functions, and hands them out as enumerators. The refresh and scope calls replace parts
 * of the lists, reading types through currentClass_ and steering themselves by the quickfill_
 * bits, which they store first. A query analyses the text into parse_, then enumerates either the
 * standing lists or, after a dot, new collections made from the qualifier's type. The insert text
 * of a picked item is worked out from that same parse_, which is cleared afterwards, so a query
 * has to come before each pick.
 */
#include "painters/script/quickfill_provider.h"

#include "painters/script/quickfill_items.h"

#include "framework/language/argument_block.h"
#include "framework/module/multibyte_strings.h"
#include "framework/types/member_object.h"
#include "painters/script/call_template.h"
#include "platform/host/context_record.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

using quickfill::Ask;
using quickfill::MakeString;
using quickfill::TextOf;

constexpr const char* kQualifierAttribute = "MemberQualifier";
// Indexed by Category, so the order here must follow that enum; the check below compares the
// counts and would not notice two texts swapped.
constexpr const char* kCategoryTexts[] = {
    "argument",        "local",         "class field",  "object field", "object instance", "class instance",
    "shared",          "global",        "class event",  "object event", "class function",  "object function",
};
static_assert(std::size(kCategoryTexts) == CQXWS_QuickfillProvider::kCategoryCount);
// Indexed by AttributeName: a new attribute needs its text at the same place in this table.
constexpr const char* kAttributeTexts[] = {"QL_ScopeQualifier", "QL_AccessQualifier", "hidden", "QL_RoutineType"};
static_assert(std::size(kAttributeTexts) == CQXWS_QuickfillProvider::kAttributeCount);

// The class whose global variables completion lists: the current application's, as the class
// table names it.
TypeId GlobalsClassOf(const ContextRecord* context) {
    // Without a context or class table the none id comes back; TypeObjectOf then yields an empty
    // holder and RefreshGlobals adds no variables.
    return context != nullptr && context->ClassTable != nullptr ? context->ClassTable->CurrentClass : QXVM_NONE_ID;
}

// Equal class words and, unless the class word is the none word, equal groups.
bool SameTypeIdentifier(TypeId a, TypeId b) {
    if (QXVM_ClassWord(a) != QXVM_ClassWord(b)) return false;
    // Two ids whose class word is the none word count as equal even when their groups differ; for
    // other classes both words must match.
    return QXVM_IsNoneClass(a) || QXVM_GroupWord(a) == QXVM_GroupWord(b);
}

// A copy of the text on the class table's heap, or null.
char* HeapCopy(const std::string& text) {
    // One byte more than the length, for the terminator that c_str supplies. The block belongs to
    // whoever receives it.
    auto* block = static_cast<char*>(QXVM_New(text.size() + 1));
    if (block != nullptr) std::memcpy(block, text.c_str(), text.size() + 1);
    return block;
}

// The variable's name, or an empty holder.
CQX_IfacePtr<IQXVM_String> NameOfVariable(IQXWS_Property* variable) {
    IQXVM_String* name = nullptr;
    CQX_IfacePtr<IQXVM_String> held;
    // Attach takes over the reference GetName handed out, so the holder releases it once and the
    // callers need no release of their own.
    if (SUCCEEDED(variable->GetName(&name))) held.Attach(name);
    return held;
}

// Whether the word being completed, which starts at start, follows the keyword "event" (any
// case) and blanks or tabs: the keyword is then typed already.
bool FollowsEventKeyword(const char* text, size_t start) {
    constexpr size_t kKeyword = 5;
    // The keyword's five letters and one blank must fit before the word, so a word starting below
    // offset 6 cannot follow it.
    if (start < kKeyword + 1) return false;
    // Walks back over the blanks. In "event  clo" the word starts at 7 and end stops at 5, just
    // behind the keyword; the bound of five keeps the comparison below from reading before the
    // text.
    size_t end = start;
    while (end > kKeyword && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    // No blank was skipped, so the word touches what stands before it and that cannot be a
    // separate keyword.
    if (end == start) return false;
    for (size_t at = 0; at < kKeyword; ++at)
        if (std::tolower(static_cast<unsigned char>(text[end - kKeyword + at])) != "event"[at]) return false;
    return true;
}

}  // namespace

// Stores the arguments and does no work that can fail; that is left to Construct. A null context
// is accepted and leaves classTable_ null, which AddArguments tests for.
CQXWS_QuickfillProvider::CQXWS_QuickfillProvider(IQXWS_ServiceContainer* container, IQXSCR_Editor* editor,
                                                 ContextRecord* context, TypeId classId, DWORD quickfill,
                                                 DWORD quickfillType)
    : container_(container),
      editor_(editor),
      classTable_(context != nullptr ? context->ClassTable : nullptr),
      classId_(classId),
      globalsId_(GlobalsClassOf(context)),
      quickfill_(quickfill),
      quickfillType_(quickfillType),
      context_(context) {}

CQXWS_QuickfillProvider::~CQXWS_QuickfillProvider() {
    // The items go first, while the class, the service and the container they were made with are
    // still held.
    EmptyClassLists();
    // This runs after a failed Construct too, when the list may not have been made yet.
    if (noContextVariables_) noContextVariables_->RemoveAll();
    currentClass_.Attach(nullptr);
    typeInfo_.Attach(nullptr);
    container_.Attach(nullptr);
}

HRESULT CQXWS_QuickfillProvider::Create(IQXWS_ServiceContainer* container, IQXSCR_Editor* editor,
                                        ContextRecord* context, TypeId classId, DWORD quickfill, DWORD quickfillType,
                                        IQXWS_QuickfillProvider** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // Adopt takes over the new object's first reference, so a failed Construct destroys the
    // half-made engine when the holder goes out of scope.
    auto made = CQX_IfacePtr<CQXWS_QuickfillProvider>::Adopt(
        new CQXWS_QuickfillProvider(container, editor, context, classId, quickfill, quickfillType));
    // Whatever makes Construct fail is reported as lack of memory, and out stays null.
    if (!made || !made->Construct()) return E_OUTOFMEMORY;
    *out = made.Detach();
    return S_OK;
}

HRESULT QXWS_CreateQuickfillProvider(IQXWS_ServiceContainer* container, IQXSCR_Editor* editor,
                                     ContextRecord* context, TypeId classId, DWORD quickfill, DWORD quickfillType,
                                     IQXWS_QuickfillProvider** out) {
    return CQXWS_QuickfillProvider::Create(container, editor, context, classId, quickfill, quickfillType, out);
}

// Makes the lists and strings, takes the service, fills the class's and the globals' lists and,
// last (so that a failed creation leaves nothing in the editor), hands the editor the sink.
bool CQXWS_QuickfillProvider::Construct() {
    // Lists are made before anything else because the later methods call through these holders
    // without testing them.
    for (CQX_IfacePtr<IQXVM_NameIndex>* list : {&variables_, &noContextVariables_, &events_, &functions_}) {
        void* made = nullptr;
        if (FAILED(QXVM_NewObject(QXVM_OBJECT_NAME_INDEX, QXVM_NAME_INDEX_EXACT, &made)) || made == nullptr)
            return false;
        list->Attach(static_cast<IQXVM_NameIndex*>(made));
    }
    void* service = nullptr;
    // A missing container or service does not fail the creation: typeInfo_ stays empty, type
    // look-ups give empty holders and the lists stay empty.
    if (container_ && SUCCEEDED(container_->QueryService(IID_IQXWS_TypeInfoService, &service)))
        typeInfo_.Attach(static_cast<IQXWS_TypeInfoService*>(service));
    qualifierName_ = MakeString(kQualifierAttribute);
    if (!qualifierName_) return false;
    // These strings must exist before UseClassCategories runs, since it copies their bare pointers
    // into the current slots. They are not replaced afterwards, which keeps the borrowed pointers
    // valid.
    for (int category = 0; category < kCategoryCount; ++category) {
        categories_[category] = MakeString(kCategoryTexts[category]);
        if (!categories_[category]) return false;
    }
    for (int attribute = 0; attribute < kAttributeCount; ++attribute) {
        attributeNames_[attribute] = MakeString(kAttributeTexts[attribute]);
        if (!attributeNames_[attribute]) return false;
    }
    UseClassCategories();
    currentClass_ = TypeObjectOf(classId_);
    // Lack of memory is the one result that stops the creation. An id without a type object gives
    // E_INVALIDARG from BuildClassLists, which is accepted and leaves an engine with no class
    // members until a later Reset or refresh.
    if (BuildClassLists() == E_OUTOFMEMORY || RefreshGlobals(quickfill_) == E_OUTOFMEMORY) return false;
    if (editor_ != nullptr) editor_->RegisterService(static_cast<IQXWS_QuickfillEditorSink*>(this));
    return true;
}

void* CQXWS_QuickfillProvider::FindInterface(REFIID iid) {
    // IUnknown is answered through the main interface, so that a client asking for it repeatedly
    // gets the same pointer, as COM identity demands.
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IQXWS_QuickfillProvider))
        return static_cast<IQXWS_QuickfillProvider*>(this);
    return nullptr;
}

CQX_IfacePtr<IQXWS_PropertyCollection> CQXWS_QuickfillProvider::TypeObjectOf(TypeId id) const {
    IQXWS_PropertyCollection* type = nullptr;
    CQX_IfacePtr<IQXWS_PropertyCollection> held;
    // No service, the none class and a failed look-up all end in an empty holder, so callers have
    // a single case to test.
    if (typeInfo_ && !QXVM_IsNoneClass(id) && SUCCEEDED(typeInfo_->GetTypeObject(id, &type))) held.Attach(type);
    return held;
}

// Sets all four slots to the class's own strings. Callers choose the slots before they fill a
// list, because an item's category depends on them at that time.
void CQXWS_QuickfillProvider::UseClassCategories() {
    current_[kCurrentField] = CategoryString(kClassField);
    current_[kCurrentInstance] = CategoryString(kClassInstance);
    current_[kCurrentEvent] = CategoryString(kClassEvent);
    current_[kCurrentFunction] = CategoryString(kClassFunction);
}

// Switches the variable slots and leaves the routine slots alone, so that SetScope can move either
// half without the other.
void CQXWS_QuickfillProvider::UseObjectVariableCategories() {
    current_[kCurrentField] = CategoryString(kObjectField);
    current_[kCurrentInstance] = CategoryString(kObjectInstance);
}

void CQXWS_QuickfillProvider::UseObjectRoutineCategories() {
    current_[kCurrentEvent] = CategoryString(kObjectEvent);
    current_[kCurrentFunction] = CategoryString(kObjectFunction);
}

void CQXWS_QuickfillProvider::EmptyClassLists() {
    // The list for the case with nothing typed is not touched here; BuildNoContextLists empties it
    // on each call. The null test serves the destructor after a failed Construct.
    for (IQXVM_NameIndex* list : {variables_.Get(), events_.Get(), functions_.Get()})
        if (list != nullptr) list->RemoveAll();
    // locals_ names entries of variables_, so the two must be emptied together.
    locals_.clear();
}

HRESULT CQXWS_QuickfillProvider::AddRoutinesOf(IQXWS_PropertyCollection* type, IQXVM_Collection* functionCollection,
                                               IQXVM_NameIndex* functionList, IQXVM_Collection* eventCollection,
                                               IQXVM_NameIndex* eventList) {
    // EnumerateRoutinesOf may pass a null type when a look-up failed; the result is then an empty
    // enumeration instead of a crash.
    if (type == nullptr) return E_FAIL;
    void* routines = nullptr;
    HRESULT result = type->EnumRoutines(IID_IQXWS_MemberCollection, &routines);
    if (FAILED(result)) return result;
    CQX_IfacePtr<IEnumUnknown> walk;
    // The holder owns the enumerator from here on and releases it when the method returns.
    walk.Attach(static_cast<IEnumUnknown*>(routines));
    return AddRoutines(walk.Get(), functionCollection, functionList, eventCollection, eventList);
}

HRESULT CQXWS_QuickfillProvider::BuildClassLists() {
    EmptyClassLists();
    // The lists are empty by now, so a class that could not be found shows nothing rather than the
    // members of the class before it.
    if (!currentClass_) return E_INVALIDARG;
    HRESULT result = S_OK;
    // The kind bits alone decide here; the partial-name bit that the refresh methods also require
    // is not consulted.
    if (quickfill_ & quickfill::kClassVariables) {
        result = AddVariables(currentClass_.Get(), currentClass_.Get(), nullptr, variables_.Get(), kClassListsMode);
    }
    if (quickfill_ & quickfill::kRoutines) {
        result = AddRoutinesOf(currentClass_.Get(), nullptr, functions_.Get(), nullptr, events_.Get());
    }
    return result;
}

HRESULT CQXWS_QuickfillProvider::Reset(DWORD quickfill, DWORD quickfillType, TypeId classId) {
    // The none class is refused before anything changes. A class without a type object is refused
    // further down, when the lists are already empty and the new id and bits are stored.
    if (QXVM_IsNoneClass(classId)) return E_INVALIDARG;
    EmptyClassLists();
    quickfill_ = quickfill;
    quickfillType_ = quickfillType;
    classId_ = classId;
    // Must precede BuildClassLists: an earlier scope or dot query may have left the slots on the
    // object strings.
    UseClassCategories();
    currentClass_ = TypeObjectOf(classId_);
    if (!currentClass_) return E_INVALIDARG;
    // The results of both fills are dropped: once the class is found, Reset succeeds even if a
    // list stays empty.
    BuildClassLists();
    RefreshGlobals(quickfill_);
    return S_OK;
}

HRESULT CQXWS_QuickfillProvider::RefreshGlobals(DWORD quickfill) {
    quickfill_ = quickfill;
    // With either bit off the new bits are kept, but the list and currentClass_ stay as they are.
    if (!(quickfill & quickfill::kPartialNameLists) || !(quickfill & quickfill::kGlobals)) return S_OK;
    // Old globals are taken out first, also when no globals type can be found below; other
    // categories stay listed.
    RemoveVariablesOfCategory(CategoryString(kGlobal));
    CQX_IfacePtr<IQXWS_PropertyCollection> globals = TypeObjectOf(globalsId_);
    HRESULT result = S_OK;
    if (globals) {
        globalsMode_ = true;
        // currentClass_ stands in as the globals' type for the length of this one fill, with
        // globalsMode_ on, and both are put back afterwards.
        currentClass_ = globals;
        result = AddVariables(globals.Get(), globals.Get(), nullptr, variables_.Get(), kClassListsMode);
        globalsMode_ = false;
    }
    // Looked up again from classId_ instead of restoring a saved pointer, so a scope chosen with
    // SetScope ends here as well.
    currentClass_ = TypeObjectOf(classId_);
    // Failures other than lack of memory count as success, since missing globals must not make
    // Construct give up.
    return result == E_OUTOFMEMORY ? result : S_OK;
}

// The class id is taken before the class is read again, so that the lists are the given class's.
HRESULT CQXWS_QuickfillProvider::RefreshVariables(TypeId classId, DWORD quickfill) {
    quickfill_ = quickfill;
    if ((quickfill & quickfill::kPartialNameLists) && (quickfill & quickfill::kClassVariables)) {
        classId_ = classId;
        currentClass_ = TypeObjectOf(classId_);
        UseClassCategories();
        // This drops arguments, locals and scope members along with the class's variables.
        // RefreshGlobals below puts the globals back; arguments and locals return with the next
        // SetArguments and ParseLocals.
        variables_->RemoveAll();
        locals_.clear();
        if (currentClass_) {
            AddVariables(currentClass_.Get(), currentClass_.Get(), nullptr, variables_.Get(), kClassListsMode);
        }
        return RefreshGlobals(quickfill);
    }
    // With the bits off the given class id is ignored: currentClass_ goes back to the class
    // already stored, ending any scope.
    currentClass_ = TypeObjectOf(classId_);
    return S_OK;
}

HRESULT CQXWS_QuickfillProvider::RefreshRoutines(TypeId classId, DWORD quickfill) {
    quickfill_ = quickfill;
    if ((quickfill & quickfill::kPartialNameLists) && (quickfill & quickfill::kRoutines)) {
        classId_ = classId;
        currentClass_ = TypeObjectOf(classId_);
        // Emptied before the class is tested, so that an id without a type object leaves no
        // routines of the former class behind.
        events_->RemoveAll();
        functions_->RemoveAll();
        if (currentClass_) {
            AddRoutinesOf(currentClass_.Get(), nullptr, functions_.Get(), nullptr, events_.Get());
        }
        return S_OK;
    }
    currentClass_ = TypeObjectOf(classId_);
    return S_OK;
}

HRESULT CQXWS_QuickfillProvider::SetScope(TypeId scopeId, DWORD quickfill) {
    quickfill_ = quickfill;
    // A scope that cannot be found leaves currentClass_ as it was. classId_ is not changed, which
    // is how a later refresh finds its way back to the class.
    if (CQX_IfacePtr<IQXWS_PropertyCollection> scope = TypeObjectOf(scopeId)) currentClass_ = scope;
    if (!(quickfill & quickfill::kPartialNameLists) || !currentClass_) return S_OK;
    if (quickfill & (quickfill::kInstances | quickfill::kProperties)) {
        // The slots are switched before the fill so that new items count as the object's. The two
        // removals then take out the former scope's items by category, while the class's own stay
        // listed.
        UseObjectVariableCategories();
        RemoveVariablesOfCategory(CategoryString(kObjectField));
        RemoveVariablesOfCategory(CategoryString(kObjectInstance));
        AddVariables(currentClass_.Get(), currentClass_.Get(), nullptr, variables_.Get(), kClassListsMode);
    }
    if (quickfill & quickfill::kRoutines) {
        // Same exchange for routines: the former object's events and functions leave, the class's
        // stay, and the new scope's are added beside them.
        RemoveRoutinesOfCategory(events_.Get(), CategoryString(kObjectEvent));
        RemoveRoutinesOfCategory(functions_.Get(), CategoryString(kObjectFunction));
        UseObjectRoutineCategories();
        AddRoutinesOf(currentClass_.Get(), nullptr, functions_.Get(), nullptr, events_.Get());
    }
    return S_OK;
}

HRESULT CQXWS_QuickfillProvider::SetArguments(TypeId id, WORD routine, DWORD quickfill) {
    quickfill_ = quickfill;
    if (!(quickfill & quickfill::kPartialNameLists) || !(quickfill & quickfill::kArguments)) return S_OK;
    // The former routine's arguments must go first, or they would be offered inside the new one.
    // The result of the fill is dropped, so a routine without arguments is no failure.
    RemoveVariablesOfCategory(CategoryString(kArgument));
    AddArguments(id, routine, variables_.Get());
    return S_OK;
}

// An argument's item is named as the argument is written in a script: without the array
// bounds the display entry adds, and a variable argument list ("...") has none.
HRESULT CQXWS_QuickfillProvider::AddArguments(TypeId id, WORD routine, IQXVM_NameIndex* list) {
    if (classTable_ == nullptr || context_ == nullptr) return E_FAIL;
    DWORD count = 0;
    ArgumentRecord* records = QXVM_GetRoutineArguments(classTable_, id, routine, &count, nullptr, nullptr);
    ArgumentBlock* block = QXWS_BuildArgumentBlock(context_, records, count);
    // Without a block there is nothing to list and nothing to free; S_FALSE tells this apart from
    // an error.
    if (block == nullptr) return S_FALSE;
    HRESULT result = S_OK;
    for (DWORD at = 0; at < block->Count; ++at) {
        std::string name = block->Entries()[at].Name;
        // "names[10]" becomes "names". Without a bracket find gives npos, and substr then keeps
        // the whole name.
        name = name.substr(0, name.find('['));
        if (name.empty() || name == "...") continue;
        CQX_IfacePtr<IQXVM_String> nameString = MakeString(name.c_str());
        IQXWS_Property* made = nullptr;
        if (!nameString) continue;
        // The type is passed as null, so argument items carry a name and a category but no type.
        result = CQXWS_MemberObject::Create(container_.Get(), currentClass_.Get(), nullptr, nameString.Get(), nullptr,
                                            &made);
        // A failed item is skipped rather than ending the loop, which also makes sure the block is
        // freed below. The method returns the result of the last creation tried.
        if (FAILED(result)) continue;
        CQX_IfacePtr<IQXWS_Property> member;
        member.Attach(made);
        SetCategory(member.Get(), CategoryString(kArgument));
        list->Add(nameString.Get(), member.Get());
    }
    // The block is given back to the context's heap; the names were copied into strings before
    // use.
    QXVM_HeapFree(context_->Heap, block);
    return result;
}

HRESULT CQXWS_QuickfillProvider::RemoveLocals() {
    if (!variables_) return E_POINTER;
    std::vector<CQX_IfacePtr<IQXWS_Property>> gone;
    // The swap empties locals_ at once, while gone keeps a reference on each item until it has
    // been taken out of the list.
    gone.swap(locals_);
    for (const CQX_IfacePtr<IQXWS_Property>& local : gone)
        if (CQX_IfacePtr<IQXVM_String> name = NameOfVariable(local.Get())) variables_->Remove(name.Get(), local.Get());
    return S_OK;
}

HRESULT CQXWS_QuickfillProvider::ParseLocals(const char* text) {
    // With the bits off nothing is touched: locals listed earlier and the last parse both stay.
    if (!(quickfill_ & quickfill::kPartialNameLists) || !(quickfill_ & quickfill::kLocals)) return S_OK;
    if (!currentClass_) return E_UNEXPECTED;
    // Removal and reset come before the length test, so that an emptied script also loses its old
    // locals.
    RemoveLocals();
    parse_ = ParseState{};
    // A type, a blank and a name take at least three characters, as in "T a", so shorter text
    // cannot declare anything.
    if (text == nullptr || std::strlen(text) <= 2) return S_OK;
    return ParseLocalDeclarations(text, variables_.Get());
}

HRESULT CQXWS_QuickfillProvider::Query(const char* text, DWORD ignored, DWORD caret, IEnumUnknown** variables,
                                       IEnumUnknown** functions, IEnumUnknown** events, BOOL* unchanged,
                                       DWORD wordSize, char* word, LONG* typedLength, LONG* trailingLength) {
    // The word typed is empty wherever the query ends before it reads one.
    if (word != nullptr && wordSize > 0) word[0] = '\0';
    if (text == nullptr) return E_UNEXPECTED;
    // Empty text, no bits or a caret at 0 succeed without touching the enumerators, the flag or
    // the lengths; the caller must not read those outputs as fresh.
    if (*text == '\0') return S_OK;
    if (!currentClass_) return E_UNEXPECTED;
    if (quickfill_ == 0 || caret == 0) return S_OK;
    // A caret past the end is pulled back to it: 9 in a text of 5 characters becomes 5.
    caret = DWORD(std::min<size_t>(caret, std::strlen(text)));
    BOOL noCompletion = FALSE;
    BOOL wordTyped = FALSE;
    BOOL listsUnchanged = FALSE;
    char typed[128] = "";
    ParseContext(text, ignored, caret, &noCompletion, &wordTyped, &listsUnchanged, sizeof typed, typed);
    // "Unchanged" tells the caller to keep the enumerators it holds. If it holds none for
    // variables, there is nothing to keep and the lists have to be built.
    if (variables == nullptr || *variables == nullptr) listsUnchanged = FALSE;
    if (noCompletion) {
        // ReleaseLists sets the flag itself: the caller hears of a change if something was held,
        // and of none if it had no lists anyway.
        ReleaseLists(variables, functions, events, &listsUnchanged);
        parse_.qualifier.Attach(nullptr);
    } else if (!listsUnchanged) {
        ReleaseLists(variables, functions, events, &listsUnchanged);
        // ReleaseLists reports 1 when nothing was held, which would be wrong here because new
        // lists follow.
        listsUnchanged = FALSE;
        BuildLists(variables, functions, events);
    }
    const bool checkWord = (quickfill_ & quickfill::kCheckTypedWord) || (quickfillType_ & quickfill::kTypeCheckTypedWord);
    // Also done for unchanged lists: the word may have grown since they were built, and the items
    // that matched "cl" need not match "clx".
    if (wordTyped && checkWord &&
        !AnyItemStartsWith(typed, variables ? *variables : nullptr, functions ? *functions : nullptr,
                           events ? *events : nullptr)) {
        ReleaseLists(variables, functions, events, &listsUnchanged);
        listsUnchanged = FALSE;
        parse_.qualifier.Attach(nullptr);
    }
    if (unchanged != nullptr) *unchanged = listsUnchanged;
    if (word != nullptr && wordSize > 0) QX_StrCpyBounded(word, wordSize, typed);
    if (typedLength != nullptr) *typedLength = parse_.typedLength;
    if (trailingLength != nullptr) *trailingLength = parse_.trailingLength;
    return S_OK;
}

void CQXWS_QuickfillProvider::EnumerateRoutinesOf(IQXWS_PropertyCollection* type, IEnumUnknown** functions,
                                                  IEnumUnknown** events) {
    // The first collection takes functions, the second events. Both are made even if one output is
    // null, because a single walk sorts the routines into the two.
    CQX_IfacePtr<IQXVM_Collection> made[2];
    if (SUCCEEDED(QXVM_NewCollection(made[0].Receive())) && SUCCEEDED(QXVM_NewCollection(made[1].Receive()))) {
        AddRoutinesOf(type, made[0].Get(), nullptr, made[1].Get(), nullptr);
        if (functions != nullptr) made[0]->NewEnum(functions);
        if (events != nullptr) made[1]->NewEnum(events);
    }
}

HRESULT CQXWS_QuickfillProvider::BuildLists(IEnumUnknown** variables, IEnumUnknown** functions,
                                            IEnumUnknown** events) {
    IQXWS_PropertyCollection* qualifier = parse_.qualifier.Get();
    // With no qualifier the standing lists are enumerated under the quickfill_ bits. After a dot,
    // new collections are filled from the qualifier's type under the quickfillType_ bits, and the
    // standing lists are left alone.
    if (qualifier == nullptr) {
        if (variables != nullptr && (quickfill_ & quickfill::kAnyVariable)) variables_->NewEnum(variables);
        if (functions != nullptr && (quickfill_ & quickfill::kFunctions)) functions_->NewEnum(functions);
        if (events != nullptr && (quickfill_ & quickfill::kEvents)) events_->NewEnum(events);
        return S_OK;
    }
    if (variables != nullptr && (quickfillType_ & (quickfill::kDotProperties | quickfill::kDotInstances))) {
        UseObjectVariableCategories();
        CQX_IfacePtr<IQXVM_Collection> made;
        if (SUCCEEDED(QXVM_NewCollection(made.Receive()))) {
            AddVariables(qualifier, nullptr, made.Get(), nullptr, kAfterDotMode);
            made->NewEnum(variables);
        }
    }
    if ((functions != nullptr || events != nullptr) && (quickfillType_ & quickfill::kDotMethods)) {
        UseObjectRoutineCategories();
        EnumerateRoutinesOf(qualifier, functions, events);
    }
    return S_OK;
}

HRESULT CQXWS_QuickfillProvider::BuildNoContextLists(const char* text, TypeId classId, TypeId scopeId, WORD routine,
                                                     IEnumUnknown** variables, IEnumUnknown** functions,
                                                     IEnumUnknown** events) {
    BOOL released = FALSE;
    ReleaseLists(variables, functions, events, &released);
    // The list is reused between calls, so the items of the previous place must go first.
    noContextVariables_->RemoveAll();
    CQX_IfacePtr<IQXWS_PropertyCollection> lastType;
    if (variables != nullptr && (quickfillType_ & quickfill::kBareVariables)) {
        if (quickfillType_ & (quickfill::kBareProperties | quickfill::kBareInstances)) {
            lastType = TypeObjectOf(classId);
            if (lastType) AddVariables(lastType.Get(), nullptr, nullptr, noContextVariables_.Get(), kNoContextMode);
            // When the scope is the class itself its variables are already in; a second pass is
            // needed just for a different object.
            if (!SameTypeIdentifier(scopeId, classId)) {
                if (CQX_IfacePtr<IQXWS_PropertyCollection> scope = TypeObjectOf(scopeId)) {
                    AddVariables(scope.Get(), nullptr, nullptr, noContextVariables_.Get(), kNoContextMode);
                    lastType = scope;
                }
            }
        }
        if (quickfillType_ & quickfill::kBareArguments) AddArguments(scopeId, routine, noContextVariables_.Get());
        // Locals come last because DeclareLocal replaces a listed item of the same name and
        // another type, which lets a local hide a variable or argument. These locals are not
        // recorded in locals_, so RemoveLocals does not concern them.
        if ((quickfillType_ & quickfill::kBareLocals) && text != nullptr && *text != '\0')
            ParseLocalDeclarations(text, noContextVariables_.Get());
        noContextVariables_->NewEnum(variables);
    }
    if ((functions != nullptr || events != nullptr) && (quickfillType_ & quickfill::kBareMethods)) {
        // The type found for the variables is used again; a look-up is needed when that part did
        // not run or found nothing.
        if (!lastType) lastType = TypeObjectOf(classId);
        EnumerateRoutinesOf(lastType.Get(), functions, events);
    }
    return S_OK;
}

// The insert text of a variable is its name; of a routine, its call template, with "event " in
// front for an event whose keyword is not typed already.
HRESULT CQXWS_QuickfillProvider::InsertTextOf(IUnknown* item, const char* text, std::string* insert) {
    if (auto variable = Ask<IQXWS_Property>(item, IID_IQXWS_Property)) {
        CQX_IfacePtr<IQXVM_String> name = NameOfVariable(variable.Get());
        if (!name) return E_FAIL;
        *insert = TextOf(name.Get());
        return S_OK;
    }
    auto routine = Ask<IQXWS_MemberCollection>(item, IID_IQXWS_MemberCollection);
    if (!routine) return E_UNEXPECTED;
    CQX_IfacePtr<IQXVM_String> prototype;
    HRESULT result = routine->GetPrototypeText(prototype.Receive());
    if (FAILED(result)) return result;
    char* call = nullptr;
    result = QXWS_MakeCallTemplate(TextOf(prototype.Get()), &call);
    if (FAILED(result)) return result;
    *insert = call;
    // The template is a block of its own, freed as soon as the string holds a copy.
    QXVM_Delete(call);
    // Uses the caret of the last query, to which typedLength belongs. For "event clo" with caret 9
    // and 3 typed characters the word starts at 6, the keyword is found before it and no second
    // "event " is added. The bound below guards against text that has become shorter since.
    const size_t wordStart = size_t(std::max<LONG>(0, LONG(parse_.caret) - parse_.typedLength));
    if (IsEventRoutine(routine.Get()) && !FollowsEventKeyword(text, std::min(wordStart, std::strlen(text))))
        insert->insert(0, "event ");
    return S_OK;
}

HRESULT CQXWS_QuickfillProvider::GetInsertText(IUnknown* item, const char* text, DWORD caret, char** insert,
                                               LONG* before, LONG* after) {
    if (item == nullptr) return E_POINTER;
    if (text == nullptr) text = "";
    std::string made;
    const HRESULT result = InsertTextOf(item, text, &made);
    if (FAILED(result)) return result;
    // Running out of memory here leaves parse_ intact, so the caller can ask again.
    if (insert != nullptr && (*insert = HeapCopy(made)) == nullptr) return E_OUTOFMEMORY;
    // How far the caret has moved since the query. With caret 9, typed 3 and trailing 1 then, a
    // caret at 10 now gives moved 1: before becomes 4 and after 0. The floor for after is -1, the
    // value that means no characters follow.
    const LONG moved = LONG(std::min<size_t>(caret, std::strlen(text))) - LONG(parse_.caret);
    if (before != nullptr) *before = std::max<LONG>(0, parse_.typedLength + moved);
    if (after != nullptr) *after = std::max<LONG>(-1, parse_.trailingLength - moved);
    // The parse is used up. A second call without a new query would measure from caret 0 with no
    // typed word.
    parse_ = ParseState{};
    return S_OK;
}

bool CQXWS_QuickfillProvider::IsEventRoutine(IUnknown* item) {
    CQX_IfacePtr<IQXVM_String> kind = AttributeOf(item, kRoutineTypeAttribute);
    // The comparison respects case, and an item without the attribute counts as a function.
    return kind && std::strcmp(TextOf(kind.Get()), "event") == 0;
}

HRESULT CQXWS_QuickfillProvider::GetItemKind(IUnknown* item, LONG* kind) {
    if (kind == nullptr) return E_POINTER;
    struct KindOfCategory {
        Category category;
        QuickfillItemKind kind;
    };
    // Class and object categories share a kind, because the caller is told what an item is and not
    // whose it is.
    static constexpr KindOfCategory kVariableKinds[] = {
        {kLocal, QUICKFILL_ITEM_LOCAL},           {kArgument, QUICKFILL_ITEM_ARGUMENT},
        {kClassInstance, QUICKFILL_ITEM_INSTANCE}, {kObjectInstance, QUICKFILL_ITEM_INSTANCE},
        {kClassField, QUICKFILL_ITEM_FIELD},      {kObjectField, QUICKFILL_ITEM_FIELD},
        {kShared, QUICKFILL_ITEM_SHARED},         {kGlobal, QUICKFILL_ITEM_GLOBAL},
    };
    static constexpr KindOfCategory kRoutineKinds[] = {
        {kClassFunction, QUICKFILL_ITEM_FUNCTION}, {kObjectFunction, QUICKFILL_ITEM_FUNCTION},
        {kClassEvent, QUICKFILL_ITEM_EVENT},       {kObjectEvent, QUICKFILL_ITEM_EVENT},
    };
    // The first matching category wins. If none matches, *kind keeps the value the caller put
    // there although the method returns S_OK, so callers should set it beforehand.
    auto kindOf = [&](const auto& table) {
        for (const KindOfCategory& entry : table)
            if (HasCategory(item, CategoryString(entry.category))) {
                *kind = entry.kind;
                return;
            }
    };
    if (Ask<IQXWS_Property>(item, IID_IQXWS_Property)) {
        kindOf(kVariableKinds);
    } else if (Ask<IQXWS_MemberCollection>(item, IID_IQXWS_MemberCollection)) {
        kindOf(kRoutineKinds);
    } else {
        *kind = Ask<IQXWS_TextItem>(item, IID_IQXWS_TextItem) ? QUICKFILL_ITEM_TEXT : QUICKFILL_ITEM_LOCAL;
    }
    return S_OK;
}
