/*
 * Reads a location text as named values, looks the wanted routine or structure up in the class
 * table and hands the outcome to the painter's views as an EntryLocation. QXWS_GoToLocation
 * follows a single branch, tried in the order function, event, structure, view, and a failed
 * lookup ends in Report before anything is broadcast. QXWS_ShowRoutine sends the record over the
 * bus, and for routines and views the line number follows it. The record, the answer flag and the
 * line number are passed as pointers to locals, so receivers must be done with them when Broadcast
 * returns.
 */
#include "framework/controls/go_to_location.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/controls/captions_status.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/module/qx_string.h"
#include "framework/painter/bus_messages.h"
#include "platform/qxlib/prototype_format.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"

namespace {

struct ObjectKindCode {
    UINT painterKind;
    DWORD code;
};
constexpr ObjectKindCode kObjectKindCodes[] = {
    {QXWS_PAINTER_USER_OBJECT, 1043}, {QXWS_PAINTER_APPLICATION, 1040}, {QXWS_PAINTER_MENU, 1042},
    {QXWS_PAINTER_WINDOW, 1041},      {QXWS_PAINTER_FORM, 1041},
};

DWORD ObjectKindOf(const CQXWS_ControlPainter* painter) {
    for (const ObjectKindCode& kind : kObjectKindCodes)
        if (kind.painterKind == painter->PainterKind) return kind.code;
    return 0;
}

// The named values of the location text.
class Location {
public:
    // A string that cannot be made or parsed leaves set_ null, so callers ask Parsed() before
    // Value(), which uses set_ unchecked.
    explicit Location(const char* text) {
        CQX_String source(text);
        IQXVM_KeyValueSet* parsed = nullptr;
        if (source.Object() != nullptr && SUCCEEDED(QXVM_SvcOp9125(source.Object(), &parsed))) set_.Attach(parsed);
    }
    bool Parsed() const { return set_ != nullptr; }
    // A missing name gives nullopt, but a name whose text is null gives an empty string and so
    // still counts as present when the caller picks its branch.
    std::optional<std::string> Value(const char* name) const {
        CQX_String key(name);
        IQXVM_String* value = nullptr;
        if (key.Object() == nullptr || FAILED(set_->Lookup(key.Object(), &value)) || value == nullptr) return std::nullopt;
        CQX_IfacePtr<IQXVM_String> held;
        held.Attach(value);
        const char* text = nullptr;
        value->GetText(&text);
        return std::string(text != nullptr ? text : "");
    }

private:
    CQX_IfacePtr<IQXVM_KeyValueSet> set_;
};

// The routine numbers of a list the run-time hands out, freed with the table.
class RoutineList {
public:
    // Takes ownership of the numbers; copying is deleted because two lists would free the same
    // array twice.
    RoutineList(ClassTableRecord* table, WORD* numbers, DWORD count) : table_(table), numbers_(numbers), count_(count) {}
    ~RoutineList() { QXVM_ContextFree(table_, numbers_); }
    RoutineList(const RoutineList&) = delete;
    RoutineList& operator=(const RoutineList&) = delete;
    const WORD* begin() const { return numbers_; }
    const WORD* end() const { return numbers_ != nullptr ? numbers_ + count_ : numbers_; }

private:
    ClassTableRecord* table_;
    WORD* numbers_;
    DWORD count_;
};

std::string RoutineName(ClassTableRecord* table, TypeId id, WORD routine, std::string* prototype) {
    DWORD count = 0, access = 0, hidden = 0, excluded = 0, inherited = 0, external = 0;
    WORD eventCode = 0;
    const char* name = nullptr;
    const char* returnType = nullptr;
    ArgumentRecord* arguments = QXVM_GetRoutineInfo(table, id, routine, &count, &name, &returnType, &access, &hidden,
                                                    &excluded, &eventCode, &inherited, &external);
    // The first call has no buffer and only supplies the length; the second fills one that is a
    // character longer, for the terminating null.
    DWORD length = QXLIB_FormatPrototype(nullptr, nullptr, 0, name, count, arguments, returnType);
    std::vector<char> text(length + 1);
    QXLIB_FormatPrototype(nullptr, text.data(), length + 1, name, count, arguments, returnType);
    *prototype = text.data();
    std::string routineName = name != nullptr ? name : "";
    QXVM_ContextFree(table, arguments);
    return routineName;
}

// How a function's value is compared: the whole prototype, the prototype with a missing return
// type written out, or the bare name.
enum class FunctionMatch { kPrototype, kPrototypeWithReturns, kName };

// Returns the first routine that matches, so with kName functions sharing a name are not told
// apart.
std::optional<WORD> FindFunction(ClassTableRecord* table, TypeId id, const std::string& value, FunctionMatch match) {
    DWORD count = 0;
    UINT all = match == FunctionMatch::kPrototype ? 0 : 1;
    WORD* numbers = QXVM_GetFunctionList(table, id, 0, all, &count);
    RoutineList functions(table, numbers, count);
    for (WORD routine : functions) {
        std::string prototype;
        std::string name = RoutineName(table, id, routine, &prototype);
        // A prototype formatted as "f ()" is compared as "f () returns (none)", so the location's
        // text has to spell out that ending too.
        if (match == FunctionMatch::kPrototypeWithReturns && prototype.find("returns") == std::string::npos)
            prototype += " returns (none)";
        const std::string& compared = match == FunctionMatch::kName ? name : prototype;
        if (QX_StrICmp(compared.c_str(), value.c_str()) == 0) return routine;
    }
    return std::nullopt;
}

std::optional<WORD> FindEvent(ClassTableRecord* table, TypeId id, const std::string& value) {
    DWORD count = 0;
    WORD* numbers = QXVM_GetEventList(table, id, 0, &count);
    RoutineList events(table, numbers, count);
    for (WORD routine : events) {
        const char* name = QXVM_GetEventName(table, id, routine);
        if (name != nullptr && QX_StrICmp(name, value.c_str()) == 0) return routine;
    }
    return std::nullopt;
}

// Reports what the location names and the painter cannot find.
void Report(CQXWS_ControlPainter* painter, UINT stringId, const std::string& name) {
    char title[260];
    QXWS_UtilPainterTitle(painter, title, sizeof title);
    QXSYS_MessageBoxFmt(painter->Context, painter->Window(), title, MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance,
                        stringId, name.c_str());
}

// A GroupId of 0xFFFF means the object's own class id serves as the group: 0xFFFF with ClassId 12
// gives 12, while GroupId 7 gives 7.
DWORD GroupOf(const CQXWS_Object* object) {
    return object->GroupId == 0xFFFF ? object->ClassId : object->GroupId;
}

}  // namespace

void QXWS_GoToLocation(CQXWS_ControlPainter* painter, const char* text) {
    if (text == nullptr || painter->PaintedObject == nullptr) return;
    Location location(text);
    if (!location.Parsed()) return;
    ClassTableRecord* table = painter->Context->ClassTable;
    CQXWS_Object* object = painter->PaintedObject;
    std::optional<std::string> line = location.Value("line");
    // A missing line and one that does not start with a number both become 0.
    int lineNumber = line ? std::atoi(line->c_str()) : 0;

    EntryLocation record{};
    record.ClassId = object->ClassId;
    record.ViewCode = "WSS";
    record.DeclarationKind = ObjectKindOf(painter);
    std::optional<std::string> prototypeValue = location.Value("functionproto");
    std::optional<std::string> functionValue = location.Value("function");
    std::optional<std::string> eventValue = location.Value("event");
    std::optional<std::string> structureValue = location.Value("structure");
    std::optional<std::string> viewValue = location.Value("view");
    std::string functionText;

    if (prototypeValue || functionValue) {
        functionText = prototypeValue ? *prototypeValue : *functionValue;
        // functionproto wins when both values are given. A function value such as "f(long a)" is
        // compared as a prototype because of its parenthesis, while "f" is compared as a name.
        FunctionMatch match = prototypeValue                                    ? FunctionMatch::kPrototype
                              : functionText.find('(') != std::string::npos ? FunctionMatch::kPrototypeWithReturns
                                                                                : FunctionMatch::kName;
        std::optional<WORD> routine = FindFunction(table, object->ClassId, functionText, match);
        if (!routine) return Report(painter, QXWS_IDS_FUNCTION_NOT_FOUND, functionText);
        record.RoutineNumber = *routine;
        record.RoutineKind = QXWS_ROUTINE_FUNCTION;
        // Points into functionText, which is declared outside the branches so that it outlives the
        // broadcasts below.
        record.Text = functionText.c_str();
    } else if (eventValue) {
        TypeId eventClass = object->ClassId;
        if (std::optional<std::string> control = location.Value("control")) {
            eventClass = QXVM_FindClassInGroup(table, GroupOf(object), control->c_str());
            if (QXVM_IsNoneClass(eventClass)) return Report(painter, QXWS_IDS_CONTROL_NOT_FOUND, *control);
        }
        std::optional<WORD> routine = FindEvent(table, eventClass, *eventValue);
        if (!routine) return Report(painter, QXWS_IDS_EVENT_NOT_FOUND, *eventValue);
        record.ClassId = eventClass;
        record.RoutineNumber = *routine;
        record.RoutineKind = QXWS_ROUTINE_EVENT;
    } else if (structureValue) {
        TypeId structure = QXVM_FindClassInGroup(table, GroupOf(object), structureValue->c_str());
        if (QXVM_IsNoneClass(structure)) return Report(painter, QXWS_IDS_STRUCTURE_NOT_FOUND, *structureValue);
        // The lookup by name may return a class of another type, so the type code is checked and a
        // wrong kind gets its own message.
        if (QXVM_GetClassTypeCode(table, structure) != QXVM_CLASS_STRUCTURE)
            return Report(painter, QXWS_IDS_NOT_A_STRUCTURE, *structureValue);
        record.ClassId = structure;
        record.ViewCode = "WSX";
        // The scope names the painted object's class, whose structures are to be listed, while the
        // record names the structure itself.
        StructureScope scope{QXWS_STRUCTURE_SCOPE_CLASS, object->ClassId};
        QXWS_ShowRoutine(painter, &record, &scope);
        // Leaves before the line number is broadcast, so a line given with a structure has no
        // effect.
        return;
    } else if (viewValue) {
        record.RoutineKind = QX_StrICmp(viewValue->c_str(), "INSTANCE") == 0 ? QXWS_ROUTINE_INSTANCE_VIEW : QXWS_ROUTINE_VIEW;
    } else {
        // A text holding only a line ends here without a broadcast.
        return;
    }
    QXWS_ShowRoutine(painter, &record, nullptr);
    // Sent last, since the view that should move to the line may only have been made by the call
    // above.
    painter->bus->Broadcast(nullptr, QXWSN_GOTOLINE, reinterpret_cast<WPARAM>(&lineNumber), 0);
}

// Asks the views to show the record; when none answers, the view of the record's code is made
// and asked once more.
void QXWS_ShowRoutine(CQXWS_ControlPainter* painter, EntryLocation* record, const StructureScope* structures) {
    BOOL answered = FALSE;
    painter->bus->Broadcast(nullptr, QXWSN_OPENOBJECT, reinterpret_cast<WPARAM>(record), reinterpret_cast<LPARAM>(&answered));
    if (answered) return;
    CQX_String code(record->ViewCode);
    if (painter->layoutManager != nullptr) painter->layoutManager->ShowView(code.Object(), 3, nullptr);
    // Goes out before the record is sent again, so that a newly made view knows whose structures
    // to list when asked for one.
    if (structures != nullptr)
        painter->bus->Broadcast(nullptr, QXWSN_PAINTERINFO, reinterpret_cast<WPARAM>(structures), 0);
    // The flag is not read again: if still no view answers, nothing is reported.
    painter->bus->Broadcast(nullptr, QXWSN_OPENOBJECT, reinterpret_cast<WPARAM>(record), reinterpret_cast<LPARAM>(&answered));
}
