/*
 * Answers queries about the events and functions of a class, and adds, rewrites or removes them
 * for user classes. Lookups go through FindClass and FindRoutine into the table's class model;
 * answers are either pointers to the model's own texts or new blocks built with ResultBlock. A
 * script is kept by routine number in the extras of the class asked about, apart from the routine
 * itself, so a class can script an event that an ancestor declares. Routines 0 and 1 are create
 * and destroy, which OwnRoutine and QXVM_ClassOp2158 keep from being rewritten or removed.
 */
#include "platform/qxvm/routines.h"

#include "platform/qxvm/catalog/event_ids.h"
#include "platform/qxvm/class_model.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/event_text.h"
#include "platform/qxvm/result_block.h"

#include <algorithm>
#include <cstring>

using qxvm::ClassRecord;
using qxvm::Routine;

namespace {

// A null table gives null here, so callers need only the one check on the record.
ClassRecord* FindClass(ClassTableRecord* table, TypeId id) {
    return table == nullptr ? nullptr : qxvm::ModelOf(table).Find(id);
}

// The routine may come from an ancestor; declaring then tells which class it belongs to. When the
// class itself is not found, declaring is not written, so callers set it to null first.
const Routine* FindRoutine(ClassTableRecord* table, TypeId id, WORD number, ClassRecord** declaring = nullptr) {
    ClassRecord* record = FindClass(table, id);
    return record == nullptr ? nullptr : qxvm::ModelOf(table).FindRoutine(*record, number, declaring);
}

// An empty list comes back as null with a count of 0, because Release frees a block without
// records.
WORD* MakeNumberList(const std::vector<WORD>& numbers, DWORD* count) {
    qxvm::ResultBlock<WORD> result(numbers.size(), {});
    if (result.Records() == nullptr) return *count = 0, nullptr;
    std::copy(numbers.begin(), numbers.end(), result.Records());
    return result.Release(count);
}

// All texts are gathered first because the block is allocated once, with its final size. An
// argument "a" of type "long" without bounds reserves 2 + 5 + 1 = 8 bytes but writes 7; Release
// clears the spare one.
ArgumentRecord* MakeArgumentRecords(const Routine& routine, DWORD* count) {
    const std::vector<qxvm::Argument>& arguments = routine.declared.Read().arguments;
    std::vector<std::string> texts;
    for (const auto& a : arguments) texts.insert(texts.end(), {a.name, a.typeName, a.bounds});
    qxvm::ResultBlock<ArgumentRecord> result(arguments.size(), texts);
    if (result.Records() == nullptr) return *count = 0, nullptr;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const auto& a = arguments[i];
        result.Records()[i] = {result.Text(a.name), result.Text(a.typeName), a.passKind, DWORD(!a.bounds.empty()),
                               a.bounds.empty() ? nullptr : result.Text(a.bounds)};
    }
    return result.Release(count);
}

// Lets a caller pass null for an answer it does not want. Calls with a literal name T explicitly,
// since 0 is an int and would not match a DWORD pointer in deduction.
template <class T>
void Put(T* out, T value) {
    if (out != nullptr) *out = value;
}

// An event code is the position of the id in the catalogue, compared without regard to case: a
// match with the third id gives 2. A null or unknown id gives 0xFFFF.
WORD EventCodeOf(const char* eventIdText) {
    if (eventIdText == nullptr) return 0xFFFF;
    const auto ids = qxvm::catalog::EventIds();
    for (size_t code = 0; code < ids.size(); ++code)
        if (lstrcmpiA(ids[code], eventIdText) == 0) return WORD(code);
    return 0xFFFF;
}

// The first count entries of names and typeNames must not be null, since strings are built from
// them. Null passKinds means 0 for each argument, and a set suffix flag becomes the bounds "[]".
// The routine's number is left to the caller or to AddRoutine.
Routine DeclaredEvent(const char* name, const char* returnType, DWORD count, const DWORD* passKinds,
                      const char* const* typeNames, const char* const* names, const DWORD* suffixFlags) {
    Routine routine;
    routine.name = name;
    routine.declared->returnType = returnType == nullptr ? "" : returnType;
    for (DWORD i = 0; i < count; ++i)
        routine.declared->arguments.push_back({names[i], typeNames[i], passKinds == nullptr ? 0 : passKinds[i],
                                     suffixFlags != nullptr && suffixFlags[i] ? "[]" : ""});
    return routine;
}

// A non-zero size includes the terminator: "abcdef" with size 4 gives "abc", and with size 10 the
// copy stops at the text's own end. Size 0 takes the whole text, which must then be terminated.
std::string TextOf(const char* text, DWORD size) {
    return std::string(text, size == 0 ? std::strlen(text) : strnlen(text, size - 1));
}

// A user class's own routine of that number other than create and destroy.
Routine* OwnRoutine(ClassTableRecord* table, TypeId id, WORD number) {
    ClassRecord* declaring = nullptr;
    const Routine* found = FindRoutine(table, id, number, &declaring);
    // FindRoutine can answer an ancestor's routine; requiring the declaring class to be this one
    // keeps a change from reaching the ancestor and its other descendants.
    bool own = found != nullptr && declaring == FindClass(table, id) && number >= 2;
    return own && QXVM_IsUserWord(QXVM_ClassWord(id)) ? &qxvm::ClassModel::Changeable(*declaring, *found) : nullptr;
}

// Callers dereference FindClass without a check after this succeeds, so the test for a missing
// record has to stay. The argument arrays may be null only when count is 0.
bool Declarable(ClassTableRecord* table, TypeId id, const char* name, DWORD count, const char* const* typeNames,
                const char* const* names) {
    ClassRecord* record = FindClass(table, id);
    return record != nullptr && QXVM_IsUserWord(QXVM_ClassWord(id)) && qxvm::ValidName(name) &&
           (count == 0 || (typeNames != nullptr && names != nullptr));
}

}  // namespace

// Lists the class's own events, not inherited ones. Null with a count of 0 stands both for an
// unknown class and for a class without events.
WORD* QXVM_GetEventList(ClassTableRecord* table, TypeId id, UINT, DWORD* count) {
    Put<DWORD>(count, 0);
    ClassRecord* record = FindClass(table, id);
    return record == nullptr ? nullptr : MakeNumberList(qxvm::ModelOf(table).OwnRoutines(*record, true), count);
}

WORD* QXVM_GetFunctionList(ClassTableRecord* table, TypeId id, UINT, UINT, DWORD* count) {
    Put<DWORD>(count, 0);
    ClassRecord* record = FindClass(table, id);
    return record == nullptr ? nullptr : MakeNumberList(qxvm::ModelOf(table).OwnRoutines(*record, false), count);
}

// The pointer leads to the routine's own name, not to a block for the caller to free, and should
// not be held across a change to the routine.
const char* QXVM_ClassOp2656(ClassTableRecord* table, TypeId id, WORD routine) {
    const Routine* found = FindRoutine(table, id, routine);
    return found == nullptr || found->isEvent ? nullptr : found->name.c_str();
}

const char* QXVM_GetEventName(ClassTableRecord* table, TypeId id, WORD routine) {
    const Routine* found = FindRoutine(table, id, routine);
    return found == nullptr || !found->isEvent ? nullptr : found->name.c_str();
}

// Unlike QXVM_GetEventName, this answers for functions as well as events.
const char* QXVM_FindEvent(ClassTableRecord* table, TypeId id, WORD routine) {
    const Routine* found = FindRoutine(table, id, routine);
    return found == nullptr ? nullptr : found->name.c_str();
}

const char* QXVM_ClassOp2219(ClassTableRecord* table, TypeId id, WORD function) {
    const Routine* found = FindRoutine(table, id, function);
    return found == nullptr || found->isEvent ? nullptr : found->name.c_str();
}

// A null return also occurs for a routine without arguments, so a caller tells a missing routine
// by its null name. In that case access, hidden, inherited and external keep the values the caller
// had in them.
ArgumentRecord* QXVM_GetRoutineInfo(ClassTableRecord* table, TypeId id, WORD routine, DWORD* argumentCount,
                                    const char** name, const char** returnType, DWORD* access, DWORD* hidden,
                                    DWORD* excluded, WORD* eventCode, DWORD* inherited, DWORD* external) {
    ClassRecord* declaring = nullptr;
    const Routine* found = FindRoutine(table, id, routine, &declaring);
    Put<DWORD>(argumentCount, 0);
    Put<const char*>(name, nullptr);
    Put<const char*>(returnType, nullptr);
    Put<DWORD>(excluded, 0);
    Put<WORD>(eventCode, 0xFFFF);
    if (found == nullptr) return nullptr;
    Put<const char*>(name, found->name.c_str());
    Put<const char*>(returnType, found->declared.Read().returnType.c_str());
    Put<DWORD>(access, found->access);
    Put<DWORD>(hidden, found->name.starts_with("__"));
    Put<WORD>(eventCode, found->eventCode);
    // The routine counts as inherited when the class that declares it is not the one asked about.
    Put<DWORD>(inherited, !QXVM_SameTypeId(declaring->id, id));
    Put<DWORD>(external, found->external);
    return MakeArgumentRecords(*found, argumentCount);
}

ArgumentRecord* QXVM_GetRoutineArguments(ClassTableRecord* table, TypeId id, WORD routine, DWORD* count,
                                         const char** returnType, DWORD* access) {
    const Routine* found = FindRoutine(table, id, routine);
    Put<DWORD>(count, 0);
    Put<const char*>(returnType, nullptr);
    if (found == nullptr) return nullptr;
    // An empty return type is answered as the byte 1 followed by "void", so null is left to mean
    // that no routine was found. QXVM_GetRoutineInfo gives the empty text itself.
    Put<const char*>(returnType, found->declared.Read().returnType.empty() ? "\x01void" : found->declared.Read().returnType.c_str());
    Put<DWORD>(access, found->access);
    return MakeArgumentRecords(*found, count);
}

// For an event the text is its script, which may be an empty string if one was stored; for a
// function an empty declaration gives null.
const char* QXVM_GetRoutineDeclText(ClassTableRecord* table, TypeId id, WORD routine) {
    const Routine* found = FindRoutine(table, id, routine);
    if (found != nullptr && found->isEvent) return QXVM_GetEventScript(table, id, routine);
    return found == nullptr || found->declared.Read().declText.empty() ? nullptr : found->declared.Read().declText.c_str();
}

// Codes are catalogue positions already, so mapping is only a range check: with 10 ids, 9 comes
// back unchanged and 10 gives 0xFFFF.
WORD QXVM_MapEventId(ClassTableRecord*, TypeId, WORD eventCode) {
    return eventCode < qxvm::catalog::EventIds().size() ? eventCode : WORD(0xFFFF);
}

UINT QXVM_EventIdCount() { return UINT(qxvm::catalog::EventIds().size()); }

const char* QXVM_EventIdName(UINT index) {
    return index < QXVM_EventIdCount() ? qxvm::catalog::EventIds()[index] : nullptr;
}

const char* QXVM_MenuOp139(WORD eventCode) { return QXVM_EventIdName(eventCode); }

// Looks only in the scripts of the class asked about and does not walk to its ancestors.
const char* QXVM_GetEventScript(ClassTableRecord* table, TypeId id, WORD routine) {
    ClassRecord* record = FindClass(table, id);
    if (record == nullptr) return nullptr;
    const auto& scripts = record->Scripts();
    auto found = scripts.find(routine);
    return found == scripts.end() ? nullptr : found->second.c_str();
}

// The event may be inherited, but the script is stored with this class, which must be a user
// class.
BOOL QXVM_SetEventScript(ClassTableRecord* table, TypeId id, WORD routine, const char* text, DWORD size) {
    ClassRecord* record = FindClass(table, id);
    const Routine* found = FindRoutine(table, id, routine);
    if (record == nullptr || found == nullptr || !found->isEvent || !QXVM_IsUserWord(QXVM_ClassWord(id))) return FALSE;
    // Null text removes the script and succeeds whether or not there was one; an empty text is
    // stored as a script.
    if (text == nullptr) return record->EraseScript(routine), TRUE;
    record->extras->scripts[routine] = TextOf(text, size);
    // The signature at the time of storing is kept so that QXVM_ClassOp2872 can later tell whether
    // the event's arguments have changed under the script.
    record->extras->scriptArguments[routine] = found->ArgumentSignature();
    record->extras->lastScripted = routine;
    return TRUE;
}

// TRUE when the script was stored under another argument signature than the event has now, as can
// happen after QXVM_ClassOp2610 rewrites the event. Without a stored signature there is nothing to
// compare and the answer is FALSE.
BOOL QXVM_ClassOp2872(ClassTableRecord* table, TypeId id, WORD routine) {
    ClassRecord* record = FindClass(table, id);
    const Routine* found = FindRoutine(table, id, routine);
    if (record == nullptr || found == nullptr || !record->extras) return FALSE;
    const auto& stored = record->extras.Read().scriptArguments;
    auto kept = stored.find(routine);
    return kept != stored.end() && kept->second != found->ArgumentSignature() ? TRUE : FALSE;
}

WORD QXVM_ClassOp2037(ClassTableRecord* table, TypeId id) {
    ClassRecord* record = FindClass(table, id);
    return record == nullptr ? WORD(0xFFFF) : record->extras.Read().lastScripted;
}

BOOL QXVM_ClassOp2289(ClassTableRecord* table, const char* name) {
    return name != nullptr && !QXVM_IsNoneClass(QXVM_FindClassInGroup(table, QXVM_SYSTEM_GROUP, name)) ? TRUE : FALSE;
}

// Asks about the class that encloses this one, not the class itself; a class with no outer class
// gives FALSE.
BOOL QXVM_ClassOp2338(ClassTableRecord* table, TypeId id) {
    ClassRecord* record = FindClass(table, id);
    return record != nullptr && !QXVM_IsNoneClass(record->outer) && QXVM_IsInheritedClass(table, record->outer) ? TRUE : FALSE;
}

void QXVM_ClearEventScript(ClassTableRecord* table, TypeId id, WORD routine) {
    if (ClassRecord* record = FindClass(table, id)) record->EraseScript(routine);
}

// A stored script counts even when its text is empty.
BOOL QXVM_ClassOp2014(ClassTableRecord* table, TypeId id) {
    ClassRecord* record = FindClass(table, id);
    return record != nullptr && !record->Scripts().empty();
}

// Walks from the class up through its ancestors, so the nearest event of a name wins. If the class
// has "a" and its ancestor has "a" and "b", the table holds "a" from the class and "b" from the
// ancestor, each with its declaring class and its number there.
EventTableEntry* QXVM_ClassOp2161(ClassTableRecord* table, TypeId id, DWORD* count) {
    Put<DWORD>(count, 0);
    ClassRecord* record = FindClass(table, id);
    if (record == nullptr) return nullptr;
    qxvm::ClassModel& model = qxvm::ModelOf(table);
    // The entries point into the model, so nothing may change its routines before the result is
    // filled.
    struct Entry { const Routine* routine; TypeId declaring; WORD number; };
    std::vector<Entry> entries;
    std::vector<std::string> texts;
    for (ClassRecord* walk = record; walk != nullptr; walk = model.Ancestor(*walk))
        for (WORD number : model.OwnRoutines(*walk, true)) {
            const Routine* routine = model.FindRoutine(*walk, number);
            // Names are compared exactly, with case. Only events are gathered, so a function of
            // the same name hides nothing.
            bool shadowed = std::ranges::any_of(entries, [&](const Entry& e) { return e.routine->name == routine->name; });
            if (shadowed) continue;
            entries.push_back({routine, walk->id, number});
            texts.insert(texts.end(), {routine->name, routine->declared.Read().eventIdText});
        }
    qxvm::ResultBlock<EventTableEntry> result(entries.size(), texts);
    if (result.Records() == nullptr) return nullptr;
    for (size_t i = 0; i < entries.size(); ++i)
        result.Records()[i] = {result.Text(entries[i].routine->name), result.Text(entries[i].routine->declared.Read().eventIdText),
                               entries[i].declaring, entries[i].number};
    return result.Release(count);
}

// A function's body belongs to the class that declares it, so an inherited function gives FALSE.
// An inherited event can still give TRUE, because this class may have a script for it.
BOOL QXVM_ClassOp2162(ClassTableRecord* table, TypeId id, WORD routine) {
    ClassRecord* declaring = nullptr;
    const Routine* found = FindRoutine(table, id, routine, &declaring);
    if (found == nullptr) return FALSE;
    if (!found->isEvent)
        return declaring == FindClass(table, id) && qxvm::FunctionHasStatements(found->declared.Read().declText) ? TRUE : FALSE;
    const char* script = QXVM_GetEventScript(table, id, routine);
    return script != nullptr && qxvm::EventHasStatements(script) ? TRUE : FALSE;
}

// Asks only whether text is present, without looking for statements as QXVM_ClassOp2162 does. For
// an event, or a number with no routine, a stored script is enough, even an empty one.
BOOL QXVM_ClassOp2271(ClassTableRecord* table, TypeId id, WORD routine) {
    ClassRecord* declaring = nullptr;
    const Routine* found = FindRoutine(table, id, routine, &declaring);
    if (found != nullptr && !found->isEvent)
        return declaring == FindClass(table, id) && !found->declared.Read().declText.empty() ? TRUE : FALSE;
    return QXVM_GetEventScript(table, id, routine) != nullptr;
}

WORD QXVM_ClassOp2146(ClassTableRecord* table, TypeId id, const char* name, const char* eventIdText,
                      const char* returnType, DWORD count, const DWORD* passKinds, const char* const* typeNames,
                      const char* const* names, const DWORD* suffixFlags, UINT external) {
    if (!Declarable(table, id, name, count, typeNames, names)) return 0xFFFF;
    Routine routine = DeclaredEvent(name, returnType, count, passKinds, typeNames, names, suffixFlags);
    // The id text is kept even when the catalogue does not know it; the event code is then 0xFFFF.
    routine.declared->eventIdText = eventIdText == nullptr ? "" : eventIdText;
    routine.eventCode = EventCodeOf(eventIdText);
    routine.external = external != 0;
    return qxvm::ModelOf(table).AddRoutine(*FindClass(table, id), std::move(routine));
}

WORD QXVM_ClassOp2306(ClassTableRecord* table, TypeId id, const char* name, const char* returnType, DWORD count,
                      const DWORD* passKinds, const char* const* typeNames, const char* const* names,
                      const DWORD* suffixFlags, const char* script, DWORD size) {
    if (!Declarable(table, id, name, count, typeNames, names)) return 0xFFFF;
    Routine routine = DeclaredEvent(name, returnType, count, passKinds, typeNames, names, suffixFlags);
    WORD number = qxvm::ModelOf(table).AddRoutine(*FindClass(table, id), std::move(routine));
    // The script can be stored only now, because QXVM_SetEventScript looks the event up by the
    // number AddRoutine gave it.
    if (script != nullptr) QXVM_SetEventScript(table, id, number, script, size);
    return number;
}

BOOL QXVM_ClassOp2610(ClassTableRecord* table, TypeId id, WORD routine, const char* name, const char* eventIdText,
                      const char* returnType, DWORD count, const DWORD* passKinds, const char* const* typeNames,
                      const char* const* names, const DWORD* suffixFlags, UINT external, DWORD throwsCount,
                      const char* const* throwsNames) {
    Routine* found = OwnRoutine(table, id, routine);
    // These checks all come before the first change, so a refused call leaves the event as it was.
    // Null throwsNames is accepted when throwsCount is 0.
    if (found == nullptr || !found->isEvent || !Declarable(table, id, name, count, typeNames, names) ||
        (throwsCount > 0 && throwsNames == nullptr))
        return FALSE;
    // The new event replaces the old one whole, so whatever must survive has to be copied over, as
    // the number and declText are. The script lies in the class's extras and is not touched here.
    Routine rewritten = DeclaredEvent(name, returnType, count, passKinds, typeNames, names, suffixFlags);
    rewritten.number = found->number;
    rewritten.declared->eventIdText = eventIdText == nullptr ? "" : eventIdText;
    rewritten.eventCode = EventCodeOf(eventIdText);
    rewritten.external = external != 0;
    rewritten.declared->throws.assign(throwsNames, throwsNames + throwsCount);
    // This has to be read before the assignment below overwrites the old routine.
    rewritten.declared->declText = found->declared.Read().declText;
    *found = std::move(rewritten);
    return TRUE;
}

BOOL QXVM_ClassOp2158(ClassTableRecord* table, TypeId id, const char* eventName) {
    ClassRecord* record = FindClass(table, id);
    if (record == nullptr || eventName == nullptr || !QXVM_IsUserWord(QXVM_ClassWord(id))) return FALSE;
    ClassRecord* declaring = nullptr;
    const Routine* found = qxvm::ModelOf(table).FindRoutineByName(*record, eventName, &declaring);
    if (found == nullptr || !found->isEvent) return FALSE;
    // Only an event this class declares, other than create and destroy, is removed. For an
    // inherited event, or number 0 or 1, the declaration stays and just this class's script is
    // erased.
    if (declaring == record && found->number >= 2) return qxvm::ModelOf(table).RemoveRoutine(*record, found->number);
    return record->EraseScript(found->number);
}

BOOL QXVM_ClassOp2221(ClassTableRecord* table, TypeId id, WORD routine) {
    Routine* found = OwnRoutine(table, id, routine);
    // RemoveRoutine runs only for a function the user class declares itself; events are removed by
    // name through QXVM_ClassOp2158.
    return found != nullptr && !found->isEvent && qxvm::ModelOf(table).RemoveRoutine(*FindClass(table, id), routine);
}

BOOL QXVM_ClassOp2223(ClassTableRecord* table, TypeId id, WORD routine, const char* text, DWORD size) {
    Routine* found = OwnRoutine(table, id, routine);
    if (found == nullptr || text == nullptr) return FALSE;
    // Only the stored text changes; the routine's name, return type and arguments are not derived
    // from it here.
    found->declared->declText = TextOf(text, size);
    return TRUE;
}

WORD QXVM_ClassOp2224(ClassTableRecord* table, TypeId id) {
    ClassRecord* record = FindClass(table, id);
    // The remembered number is checked against the model, so one that no longer finds a routine is
    // answered as 0xFFFF.
    return record == nullptr || FindRoutine(table, id, record->lastMade) == nullptr ? WORD(0xFFFF) : record->lastMade;
}

// An event of the class's own besides the first two routines (create and destroy).
BOOL QXVM_ClassOp2315(ClassTableRecord* table, TypeId id) {
    ClassRecord* record = FindClass(table, id);
    // The size test must come first: with fewer than two routines, begin() + 2 would lie past the
    // end.
    return record != nullptr && record->routines.size() > 2 &&
           std::any_of(record->routines.begin() + 2, record->routines.end(), [](const Routine& routine) { return routine.isEvent; });
}

const char* QXVM_GetEventIdText(ClassTableRecord* table, TypeId id, WORD routine) {
    const Routine* found = FindRoutine(table, id, routine);
    // Only an external event answers its id text, which may be empty; any other routine gives
    // null.
    return found == nullptr || !found->isEvent || !found->external ? nullptr : found->declared.Read().eventIdText.c_str();
}

// The thrown classes share one group word, so the classes of the first thrown class's group are
// answered; a thrown name that names no class, or a class of another group, is left out.
BOOL QXVM_ClassOp2589(ClassTableRecord* table, TypeId id, WORD routine, WORD** classWords, DWORD* count, WORD* group) {
    Put<WORD*>(classWords, nullptr);
    Put<DWORD>(count, 0);
    Put<WORD>(group, QXVM_NO_GROUP);
    const Routine* found = FindRoutine(table, id, routine);
    if (found == nullptr || classWords == nullptr || count == nullptr) return FALSE;
    std::vector<WORD> words;
    WORD thrownGroup = QXVM_NO_GROUP;
    for (const std::string& name : found->declared.Read().throws) {
        TypeId thrown = QXVM_LookupClass(table, name.c_str(), nullptr);
        if (QXVM_IsNoneClass(thrown)) continue;
        // The first name that resolves fixes the group, and its word is always added, so an empty
        // list marks that none has resolved yet. Classes of groups 3, 4 and 3 give the words of
        // the first and third, with group 3.
        if (words.empty()) thrownGroup = QXVM_GroupWord(thrown);
        if (QXVM_GroupWord(thrown) == thrownGroup) words.push_back(QXVM_ClassWord(thrown));
    }
    if (words.empty()) return FALSE;
    *classWords = MakeNumberList(words, count);
    if (*classWords == nullptr) return FALSE;
    // Set only after the list exists, so a failed call leaves the group at QXVM_NO_GROUP.
    Put<WORD>(group, thrownGroup);
    return TRUE;
}
