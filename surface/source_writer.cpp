/*
 * Builds the source text of a painted object and hands it to the class table: first the group's
 * forward section, then the declaration, create and destroy texts of the object's own class, then
 * a type block per control of its group. QXWS_WriteObjectSource opens a run, and g_run points at
 * its state for as long as it lasts. Helpers keep the children by owner, the menu name and the
 * type-information service there, so the controls and classes must stay unchanged until the run
 * ends; without a run for their painter they look these up afresh. A section that fails only
 * clears the run's complete flag, and the writing goes on to the end.
 */
#include "surface/source_writer.h"

#include "framework/controls/control_traits.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/types/unmade_members.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/source_handover.h"
#include "resources/string_ids.h"
#include "surface/container_source.h"
#include "surface/event_prototypes.h"
#include "surface/nonvisual_source.h"
#include "surface/objects/nonvisual_container.h"
#include "surface/objects/object_root.h"
#include "surface/objects/user_object.h"
#include "surface/source_lines.h"
#include "surface/source_pieces.h"
#include "surface/source_values.h"
#include "surface/window_source.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

using qxws_controls::IsTabPage;

namespace {

// Room a control's type block starts with: its header and a few property lines.
constexpr size_t kTypeBlockReserve = 256;

// The kinds of painted object whose texts differ.
enum class PaintedKind { Window, Form, CustomVisual, StandardVisual, ExternalVisual, NonVisual, Application };

// The painter kinds whose painted objects are of one kind; a user object's kind is its frame's.
constexpr std::pair<UINT, PaintedKind> kPainterKindsPainted[] = {
    {QXWS_PAINTER_WINDOW, PaintedKind::Window},
    {QXWS_PAINTER_FORM, PaintedKind::Form},
    {QXWS_PAINTER_APPLICATION, PaintedKind::Application},
};

// The painter kind decides first; the frame flags are read only for painters outside the table.
// The flag tests are ordered, so an object with both the custom visual and the tab flag counts as
// CustomVisual, and one with none of these flags ends as NonVisual.
PaintedKind KindOf(const CQXWS_ControlPainter* painter) {
    for (auto [painterKind, painted] : kPainterKindsPainted)
        if (painterKind == painter->PainterKind) return painted;
    DWORD flags = painter->PaintedObject->FrameFlags;
    if (flags & QXWS_FRAME_CUSTOM_VISUAL) return PaintedKind::CustomVisual;
    if (flags & QXWS_FRAME_EXTERNAL_VISUAL) return PaintedKind::ExternalVisual;
    if (flags & (QXWS_FRAME_STANDARD_VISUAL | QXWS_FRAME_TAB)) return PaintedKind::StandardVisual;
    return PaintedKind::NonVisual;
}

bool IsWindowKind(PaintedKind kind) { return kind == PaintedKind::Window || kind == PaintedKind::Form; }

// The painter's non-visual objects; a form painter never asks for them.
CQX_IfacePtr<CQXWS_NonVisualContainer> ContainerOf(CQXWS_ControlPainter* painter) {
    // Callers test the holder, so a painter kind without non-visual objects and a site without a
    // container take the same path and write nothing.
    if (!QXWS_PainterKindTraitsOf(painter).nonVisualObjects) return {};
    return CQXWS_NonVisualContainer::OfSite(painter->serviceContainer.Get());
}

// Appends what the container writes for its own objects (nothing without a container).
void WriteNonVisual(CQXWS_ControlPainter* painter, HRESULT (CQXWS_NonVisualContainer::*write)(std::string&),
                    std::string& text) {
    // The member pointer lets one function serve the declarations, the create statements and the
    // destroy statements; the holder keeps its reference until the call is over.
    if (CQX_IfacePtr<CQXWS_NonVisualContainer> container = ContainerOf(painter)) (container.Get()->*write)(text);
}

// The state of the run in progress: the debug copy, whether every piece was written and, once
// asked for, the painted object's controls by owner (the run writes; it does not add, remove
// or move controls, so one pass over the control list serves every owner's children).
struct SourceRun {
    // HFILE_ERROR means no debug copy: none was asked for, it could not be opened, or it was
    // dropped after a failed write.
    HFILE debugCopy = HFILE_ERROR;
    // Starts true and is only ever cleared, so one failed piece decides the answer of the whole
    // run.
    bool complete = true;
    // The cached answers below belong to this painter; helpers called with another painter pass
    // them by.
    CQXWS_ControlPainter* painter = nullptr;
    // The optional tells "not asked yet" from "no controls". The pointers own nothing; the
    // painter's control list must keep the objects alive during the run.
    std::optional<std::unordered_map<const CQXWS_Object*, std::vector<CQXWS_Object*>>> childrenByOwner;
    std::optional<std::string> paintedMenuName;  // once asked for
    std::vector<std::string> spareTexts;         // of type blocks written, kept for their room
    std::optional<CQX_IfacePtr<IQXWS_TypeInfoService>> typeInfo;  // the painter's, once asked for
};
// Null outside a run, otherwise the address of run_ in the innermost SourceRunScope.
SourceRun* g_run = nullptr;

// Holds the run for the scope of QXWS_WriteObjectSource; the debug copy is closed at its end.
class SourceRunScope {
public:
    // The run before this one is saved so that runs can nest. g_run is set last, when the debug
    // copy is open and the painter's own handle agrees with it.
    explicit SourceRunScope(CQXWS_ControlPainter* painter) : painter_(painter), previous_(g_run) {
        run_.painter = painter;
        run_.debugCopy = OpenDebugCopy(painter);
        painter->DebugFile = run_.debugCopy;
        g_run = &run_;
    }
    ~SourceRunScope() {
        // The test is needed because AppendToDebugCopy may already have closed the file and put
        // HFILE_ERROR here.
        if (run_.debugCopy != HFILE_ERROR) _lclose(run_.debugCopy);
        painter_->DebugFile = HFILE_ERROR;
        // Puts the outer run back instead of null, so an enclosing run goes on with its own cached
        // answers.
        g_run = previous_;
    }
    SourceRunScope(const SourceRunScope&) = delete;
    SourceRunScope& operator=(const SourceRunScope&) = delete;
    bool Complete() const { return run_.complete; }

private:
    static HFILE OpenDebugCopy(CQXWS_ControlPainter* painter) {
        char path[MAX_PATH] = {};
        QXSYS_GetProfileString(painter->Context, "Window", "debug", "", path, sizeof path);
        // An empty path means that no debug copy is wanted, which is not a failure of the run.
        if (path[0] == '\0') return HFILE_ERROR;
        OFSTRUCT record{};
        // OF_CREATE empties a file that already exists, so the copy holds the text of the latest
        // run only. A failed open gives HFILE_ERROR, and the run goes on without a copy.
        return QXVM_OpenFile(path, &record, OF_CREATE | OF_WRITE);
    }

    CQXWS_ControlPainter* painter_;
    SourceRun* previous_;
    SourceRun run_;
    // This scope and the two below are opened before the constructor's body and closed after the
    // destructor's, so they cover the whole time that g_run points here.
    CQXWS_InheritedValueScope inheritedValues_;  // the run changes no value it reads
    CQXWS_UnmadeMemberScope unmadeMembers_;      // nor any class
    CQXWS_TemplateScope templates_;              // nor the module's strings
};

void AppendToDebugCopy(const std::string& text) {
    if (g_run == nullptr || g_run->debugCopy == HFILE_ERROR || text.empty()) return;
    // _lwrite answers the number of bytes written, so a short write fails the test as an error
    // does: 120 written of 300 drops the copy.
    if (_lwrite(g_run->debugCopy, text.data(), UINT(text.size())) != text.size()) {
        _lclose(g_run->debugCopy);  // a failing copy is dropped, the run goes on
        // Stops later texts from reaching the closed handle and keeps the scope's destructor from
        // closing it again.
        g_run->debugCopy = HFILE_ERROR;
    }
}

ClassTableRecord* TableOf(CQXWS_ControlPainter* painter) { return painter->Context->ClassTable; }

// Compares the group part of the control's class with the painted object's group; an inherited
// control can pass this test, which is why IsOwnControl asks for more.
bool InPaintedGroup(CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    return QXVM_GroupWord(control->ClassId) == painter->PaintedObject->GroupId;
}

// A control that the painted object itself adds: in its group and not from the ancestor.
bool IsOwnControl(CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    return InPaintedGroup(painter, control) && !QXWS_IsInheritedControl(control);
}

// The definition's type code wins; the control's own code serves only when it has no definition.
WORD DefinitionTypeCode(const CQXWS_Object* control) {
    return control->Definition != nullptr ? WORD(control->Definition->TypeCode) : control->TypeCode;
}

std::string MdiClientName() { return QXWS_LoadTemplate(QXWS_IDS_MDI_CLIENT_NAME); }

// The class's own events as the run-time lists them: those it declares besides create and
// destroy (the run-time lists those two as declared by every class).
std::vector<EventTableEntry> OwnEvents(ClassTableRecord* table, TypeId classId, EventTableEntry** block) {
    // The block goes back to the caller, who must free it with QXVM_ContextFree once done with the
    // entries, as QXWS_WriteOwnEvents does.
    DWORD count = 0;
    *block = QXVM_ClassOp2161(table, classId, &count);
    std::vector<EventTableEntry> own;
    // Keeps entries declared by this very class with a routine number above 1. Of own entries
    // numbered 0, 1 and 5 only 5 stays, and an entry declared by an ancestor is dropped whatever
    // its number.
    for (DWORD index = 0; index < count; ++index)
        if (QXVM_SameTypeId((*block)[index].DeclaringClass, classId) && (*block)[index].RoutineNumber > 1)
            own.push_back((*block)[index]);
    return own;
}

// The painter's type-information service, asked for once in a run (the run adds none).
CQX_IfacePtr<IQXWS_TypeInfoService> TypeInfoOf(CQXWS_ControlPainter* painter) {
    auto ask = [painter] {
        return QueryServiceAs<IQXWS_TypeInfoService>(painter->serviceContainer.Get(), IID_IQXWS_TypeInfoService);
    };
    // Without a run for this painter the service is asked for on each call and nothing is kept.
    if (g_run == nullptr || g_run->painter != painter) return ask();
    // An empty answer is kept too, so a site without the service is asked once and not again for
    // each control.
    if (!g_run->typeInfo) g_run->typeInfo = ask();
    return *g_run->typeInfo;
}

// The control's changed values; a class the control waits for unmade is read as its type object
// would answer once made, and stays unmade (most of a painted window's controls are never looked at).
void WriteControlValues(CQXWS_ControlPainter* painter, CQXWS_Object* control, std::string& text) {
    CQX_IfacePtr<IQXWS_TypeInfoService> service;
    // Only a control whose class is unmade costs a service lookup; for the others the holder stays
    // empty and the type object is read below.
    if (control->ClassUnmade()) service = TypeInfoOf(painter);
    BOOL freshValues = FALSE;
    // Needs exactly S_OK: any other answer, another success code included, falls through to the
    // type object.
    if (service && service->GetUnmadeClass(control->ClassId, &freshValues) == S_OK) {
        QXWS_WriteInitialValues(
            FALSE, {painter->serviceContainer.Get(), service.Get(), TableOf(painter), control->ClassId, freshValues != FALSE},
            text);
        return;
    }
    QXWS_WriteInitialValues(FALSE, QXWS_TypeObjectOf(control).Get(), text);
}

void AppendTypeLine(std::string& text, std::string_view name, std::string_view ancestor, std::string_view parent) {
    QXWS_AppendResource(text, QXWS_IDS_SOURCE_TYPE_WITHIN, {name, ancestor, parent});
}

// Tab controls and tab pages of the group are declared once more after their children, with a
// member line per child.
bool RedeclaresWithMembers(CQXWS_Object* control) {
    return DefinitionTypeCode(control) == QXVM_CLASS_TAB ||
           (DefinitionTypeCode(control) == QXVM_CLASS_USEROBJECT && (control->BindingFlags & QXWS_BIND_TAB_PAGE_NO_GROUP));
}

// Whether the auto-instantiate header form applies: a custom class that is auto-instantiated
// while its ancestor is not.
bool AutoInstantiatedOverAncestor(CQXWS_ControlPainter* painter) {
    CQXWS_Object* painted = painter->PaintedObject;
    if (!(painted->FrameFlags & QXWS_FRAME_CUSTOM_CLASS)) return false;
    ClassTableRecord* table = TableOf(painter);
    // An ancestor that is auto-instantiated already makes this false, so the keyword appears only
    // on the class that introduces it.
    return QXVM_ClassOp2621(table, painted->ClassId) &&
           !QXVM_ClassOp2621(table, QXVM_GetAncestorClass(table, painted->ClassId));
}

// The main object's property lines by kind; FALSE when its kind's writer is not built.
BOOL WriteMainProperties(CQXWS_ControlPainter* painter, PaintedKind kind, std::string& text) {
    // The window, form, non-visual and application cases answer TRUE whatever they wrote; the user
    // object and control writers pass on their own answer, and a FALSE makes
    // QXWS_WriteMainTypeBlock mark the run incomplete.
    CQXWS_Object* painted = painter->PaintedObject;
    switch (kind) {
        case PaintedKind::Window:
        case PaintedKind::Form: QXWS_WriteWindowPropertyValues(painter, painted, text); return TRUE;
        case PaintedKind::CustomVisual:
        case PaintedKind::ExternalVisual: return QXWS_WriteUserObjectPropertyValues(painter, painted, text);
        case PaintedKind::StandardVisual:
            return QXWS_WriteControlProperties(painter, painted, painted->Definition, text, FALSE);
        case PaintedKind::NonVisual:
        case PaintedKind::Application:
            QXWS_WriteInitialValues(FALSE, QXWS_TypeObjectOf(painted).Get(), text);
            return TRUE;
    }
    return FALSE;
}

// The scripts the main-sections writer builds itself: non-visual user objects and the standard
// and external visual kinds ("on NAME.create" … "end on").
std::string WriteSimpleScript(CQXWS_ControlPainter* painter, PaintedKind kind, bool create) {
    // A non-visual object that is not inherited gets for create: the "on" line, call
    // super::create, the container's create statements, the constructor trigger, "end on". A
    // standard or external visual that is not inherited gets only the container's statements
    // between "on" and "end on".
    CQXWS_Object* painted = painter->PaintedObject;
    bool descendant = (painted->FrameFlags & QXWS_FRAME_INHERITED) != 0;
    std::string text;
    text.append("on ").append(painted->Name()).append(create ? ".create\r\n" : ".destroy\r\n");
    bool nonVisual = kind == PaintedKind::NonVisual;
    // The destructor event is triggered ahead of the super call and the destroy statements, while
    // the contained objects still exist. A descendant writes no trigger and only calls its
    // ancestor's script.
    if (!create && nonVisual && !descendant) text += "TriggerEvent( this, \"destructor\" )\r\n";
    if (nonVisual || descendant) text += create ? "call super::create\r\n" : "call super::destroy\r\n";
    WriteNonVisual(painter,
                   create ? &CQXWS_NonVisualContainer::WriteCreateStatements
                          : &CQXWS_NonVisualContainer::WriteDestroyStatements,
                   text);
    // The constructor event comes last, when the contained objects have been created and its
    // script can use them.
    if (create && nonVisual && !descendant) text += "TriggerEvent( this, \"constructor\" )\r\n";
    text += "end on\r\n";
    return text;
}

// A standard visual object of graph or tab type gets neither script. QXWS_WriteMainSections then
// leaves both parts null, so the class keeps what it had there.
bool HasNoScriptsOfItsOwn(CQXWS_ControlPainter* painter, PaintedKind kind) {
    WORD code = DefinitionTypeCode(painter->PaintedObject);
    return kind == PaintedKind::StandardVisual && (code == QXVM_CLASS_GRAPH || code == QXVM_CLASS_TAB);
}

// The default takes the standard visual, external visual and non-visual kinds. Only the custom
// visual and application writers can answer FALSE, which leaves the class's create part as it was.
BOOL WriteMainCreateScript(CQXWS_ControlPainter* painter, PaintedKind kind, std::string& text) {
    switch (kind) {
        case PaintedKind::Window:
        case PaintedKind::Form: text = QXWS_WriteWindowCreateScript(painter); return TRUE;
        case PaintedKind::CustomVisual: return QXWS_WriteUserObjectCreateScript(painter, text);
        case PaintedKind::Application: return QXWS_WriteApplicationCreateScript(painter, text);
        default: text = WriteSimpleScript(painter, kind, true); return TRUE;
    }
}

// Unlike for create, a custom visual object shares the window's destroy writer, so here only the
// application writer can answer FALSE.
BOOL WriteMainDestroyScript(CQXWS_ControlPainter* painter, PaintedKind kind, std::string& text) {
    switch (kind) {
        case PaintedKind::Window:
        case PaintedKind::Form:
        case PaintedKind::CustomVisual: text = QXWS_WriteDestroyScript(painter); return TRUE;
        case PaintedKind::Application: return QXWS_WriteApplicationDestroyScript(painter, text);
        default: text = WriteSimpleScript(painter, kind, false); return TRUE;
    }
}

// A class's texts by part, null where a part is left as it was.
using ClassTexts = std::array<const std::string*, qxvm::HandedSource::kParts>;

// Hands a class the texts given at once (its source block is rebuilt once), each appended to the
// debug copy in part order.
void HandOverClassTexts(CQXWS_ControlPainter* painter, TypeId id, const ClassTexts& texts) {
    // Bit n stands for part n: with parts 0 and 2 given the mask is 1 + 4 = 5, and a null part
    // leaves its bit clear and its view empty.
    uint8_t given = 0;
    qxvm::HandedSource::Views views;
    for (int part = 0; part < qxvm::HandedSource::kParts; ++part) {
        if (texts[part] == nullptr) continue;
        // The debug copy gets the text before the class table is asked to take it, so it also
        // shows texts that were refused.
        AppendToDebugCopy(*texts[part]);
        given |= uint8_t(1u << part);
        // The view points into the caller's string, which must stay alive and unchanged until
        // HandClassTexts returns.
        views[part] = std::string_view(texts[part]->c_str());  // up to a NUL, as a handed C text
    }
    if (!qxvm::HandClassTexts(TableOf(painter), id, given, views)) QXWS_SourceRunFailed();
}

// The control block's header: "type NAME from ANCESTOR within PARENT", for an inherited
// control "type NAME from OBJECTANCESTOR`NAME within PARENT".
void AppendControlHeader(CQXWS_ControlPainter* painter, CQXWS_Object* control, std::string& text) {
    // A control without a parent object lies directly on the painted object, so that object's name
    // stands after "within".
    const char* parent = control->ParentObject != nullptr ? control->ParentObject->Name() : painter->PaintedObject->Name();
    if (!QXWS_IsInheritedControl(control)) {
        AppendTypeLine(text, control->Name(), control->AncestorName.Text(), parent);
        return;
    }
    // For a control cb_1 that w_child inherits from w_base this gives "type cb_1 from w_base`cb_1
    // within w_child": the ancestor named is the control of the same name in the painted object's
    // ancestor.
    text.append("type ").append(control->Name()).append(" from ").append(painter->PaintedObject->AncestorName);
    text.append("`").append(control->Name()).append(" within ").append(parent).append("\r\n");
}

// The text a control's type block is written in: in a run, one an earlier block was written in
// (a tab's pages are written while its own block is, so each block takes one of its own), given
// back to the run when the block is written.
class BlockText {
public:
    BlockText() {
        if (g_run == nullptr || g_run->spareTexts.empty()) {
            text_.reserve(kTypeBlockReserve);
            return;
        }
        // The text is taken out of the spare list, not shared, so a block begun while this one is
        // still being written gets another.
        text_ = std::move(g_run->spareTexts.back());
        g_run->spareTexts.pop_back();
        // The spare text still holds the earlier block; clearing drops the characters and is meant
        // to keep the room.
        text_.clear();
    }
    ~BlockText() {
        // Whatever Text() returned must not be used after this. Outside a run the text is simply
        // freed.
        if (g_run != nullptr) g_run->spareTexts.push_back(std::move(text_));
    }
    BlockText(const BlockText&) = delete;
    BlockText& operator=(const BlockText&) = delete;
    std::string& Text() { return text_; }

private:
    std::string text_;
};

void WriteControlTypeBlock(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    ClassTableRecord* table = TableOf(painter);
    bool hasEvents = QXVM_ClassOp2315(table, control->ClassId) != 0;
    BlockText block;
    std::string& text = block.Text();
    AppendControlHeader(painter, control, text);
    if (hasEvents) QXWS_WriteOwnEvents(table, control->ClassId, text);
    // Set only for an inherited control that declares no events of its own. Just the graph and tab
    // writers receive it.
    BOOL flag = QXWS_IsInheritedControl(control) && !hasEvents;
    if (QXWS_WriteControlProperties(painter, control, control->Definition, text, flag)) {
        QXWS_AppendLoaded(text, QXWS_IDS_SOURCE_END_TYPE);
        QXWS_HandOverSource(painter, QXWS_SourcePart::Declaration, control->ClassId, &text);
    } else {
        // A FALSE from the property writer does not make the run incomplete: the class is handed a
        // null declaration of size 0, and the header and events gathered so far are discarded.
        QXWS_HandOverSource(painter, QXWS_SourcePart::Declaration, control->ClassId, nullptr);
    }
    // All four tests must hold for a destroy script: a user object that is neither external, nor a
    // tab page, nor inherited. For uo_1 with ancestor u_base the text is "on uo_1.destroy", "call
    // u_base::destroy", "end on".
    bool ownUserObject = DefinitionTypeCode(control) == QXVM_CLASS_USEROBJECT &&
                         !(control->BindingFlags & QXWS_BIND_EXTERNAL_USER_OBJECT) && !IsTabPage(control) &&
                         !QXWS_IsInheritedControl(control);
    if (!ownUserObject) return;
    std::string destroy;
    destroy.append("on ").append(control->Name()).append(".destroy\r\n");
    destroy.append("call ").append(control->AncestorName).append("::destroy\r\nend on\r\n");
    QXWS_HandOverSource(painter, QXWS_SourcePart::Destroy, control->ClassId, &destroy);
}

}  // namespace

void QXWS_WriteOwnEvents(ClassTableRecord* table, TypeId classId, std::string& text) {
    EventTableEntry* block = nullptr;
    for (const EventTableEntry& event : OwnEvents(table, classId, &block)) QXWS_WriteEventPrototypes(table, text, event);
    // The block is the run-time's memory, so it goes back through the same class table, and only
    // after the last prototype is written.
    if (block != nullptr) QXVM_ContextFree(table, block);
}

bool QXWS_IsInheritedControl(const CQXWS_Object* control) { return (control->BindingFlags & QXWS_BIND_INHERITED) != 0; }

// Gives the list as it stands: the painted object is included if it is listed, which
// QXWS_ChildrenOf leaves out.
std::vector<CQXWS_Object*> QXWS_ListedControls(CQXWS_ControlPainter* painter) {
    std::vector<CQXWS_Object*> controls;
    if (painter->ControlList == nullptr) return controls;
    for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next)
        controls.push_back(static_cast<CQXWS_Object*>(node->item));
    return controls;
}

namespace {

// Calls take(owner, control) for every listed control but the painted object, in list order;
// the owner of a control without a parent object is the painted object.
template <typename Take>
void ForEachOwnedControl(CQXWS_ControlPainter* painter, Take take) {
    CQXWS_Object* painted = painter->PaintedObject;
    for (QXVM_ListNode* node = painter->ControlList != nullptr ? painter->ControlList->first : nullptr; node != nullptr;
         node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        // The painted object must be skipped. Without a parent object it would count as its own
        // child, and the recursion in QXWS_WriteControlForwardTypes would never end.
        if (control != painted) take(control->ParentObject != nullptr ? control->ParentObject : painted, control);
    }
}

}  // namespace

std::vector<CQXWS_Object*> QXWS_ChildrenOf(CQXWS_ControlPainter* painter, CQXWS_Object* parent) {
    if (g_run != nullptr && g_run->painter == painter) {
        // The first call in a run sorts the whole control list by owner; later calls, for whatever
        // parent, only look up. A control added after that would be missed until the next run.
        if (!g_run->childrenByOwner) {
            auto& byOwner = g_run->childrenByOwner.emplace();
            ForEachOwnedControl(painter, [&](CQXWS_Object* owner, CQXWS_Object* control) { byOwner[owner].push_back(control); });
        }
        // Looks up with find because operator[] would add an empty entry for each control without
        // children.
        auto found = g_run->childrenByOwner->find(parent);
        return found != g_run->childrenByOwner->end() ? found->second : std::vector<CQXWS_Object*>{};
    }
    // Without a run the list is walked on each call; the result and its order are the same as from
    // the map.
    std::vector<CQXWS_Object*> children;
    ForEachOwnedControl(painter, [&](CQXWS_Object* owner, CQXWS_Object* control) {
        if (owner == parent) children.push_back(control);
    });
    return children;
}

std::string QXWS_PaintedMenuName(CQXWS_ControlPainter* painter) {
    if (g_run == nullptr || g_run->painter != painter) return QXWS_WindowMenuName(painter->PaintedObject);
    // The optional is tested, not the string, so an empty name, meaning no menu, is remembered as
    // well.
    if (!g_run->paintedMenuName) g_run->paintedMenuName = QXWS_WindowMenuName(painter->PaintedObject);
    return *g_run->paintedMenuName;
}

bool QXWS_HasOwnMdiClient(CQXWS_ControlPainter* painter) {
    CQXWS_Object* painted = painter->PaintedObject;
    // Only a window or form with the MDI flag can have a client of its own; for the rest the class
    // table is not asked.
    if (!IsWindowKind(KindOf(painter)) || !(painted->FrameFlags & QXWS_FRAME_MDI)) return false;
    ClassTableRecord* table = TableOf(painter);
    std::string name = MdiClientName();
    TypeId client = QXVM_FindClassInGroup(table, painted->GroupId, name.c_str());
    // A client class already in the painted object's group settles the question: it is the
    // object's own unless the class table calls it inherited.
    if (!QXVM_IsNoneClass(client)) return !QXVM_IsInheritedClass(table, client);
    // No client class yet (the writer makes it): an ancestor window's client is inherited.
    TypeId ancestor = QXVM_GetAncestorClass(table, painted->ClassId);
    WORD ancestorGroup = QXVM_GroupWord(ancestor);
    // The client is the object's own when the ancestor is a system class, when there is no
    // ancestor, or when the ancestor's group has no class of the client's name. If that group has
    // one, the client is inherited and the answer is false.
    return ancestorGroup == QXVM_SYSTEM_GROUP || QXVM_IsNoneClass(ancestor) ||
           QXVM_IsNoneClass(QXVM_FindClassInGroup(table, ancestorGroup, name.c_str()));
}

void QXWS_HandOverSource(CQXWS_ControlPainter* painter, QXWS_SourcePart part, TypeId id, const std::string* text,
                         QXWS_DebugCopy copy) {
    const char* data = text != nullptr ? text->c_str() : nullptr;
    // The size counts the closing NUL: a text of 40 characters is handed over as 41 bytes, a null
    // text as 0.
    DWORD size = text != nullptr ? DWORD(text->size() + 1) : 0;
    // A null text adds nothing to the debug copy, and a caller can keep a text out of it through
    // the copy argument.
    if (text != nullptr && copy == QXWS_DebugCopy::Append) AppendToDebugCopy(*text);
    ClassTableRecord* table = TableOf(painter);
    BOOL taken = FALSE;
    switch (part) {
        // The forward text belongs to a group, so only the group part of the id is used; the other
        // parts go to the class itself.
        case QXWS_SourcePart::Forward: taken = QXVM_SetClassForwardSource(table, QXVM_GroupWord(id), data, size); break;
        case QXWS_SourcePart::Declaration: taken = QXVM_AddClassDeclSource(table, id, data, size); break;
        case QXWS_SourcePart::Create: taken = QXVM_SetCreateEventSource(table, id, data, size); break;
        case QXWS_SourcePart::Destroy: taken = QXVM_SetDestroyEventSource(table, id, data, size); break;
    }
    // The failure is noted in the run and not returned, so the caller continues with its remaining
    // sections.
    if (!taken) QXWS_SourceRunFailed();
}

void QXWS_SourceRunFailed() {
    // Outside a run there is nowhere to note the failure, and the call does nothing.
    if (g_run != nullptr) g_run->complete = false;
}

BOOL QXWS_WriteObjectSource(CQXWS_ControlPainter* painter) {
    if (painter == nullptr || painter->PaintedObject == nullptr || painter->Context == nullptr) return FALSE;
    // Reset for each run, so the count does not carry on from an earlier one.
    painter->PaintedObject->Main().OleIndexCounter = 0;
    // The words for true and false are loaded into the painter before any section is written, so
    // that writers find them ready there.
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_TRUE, painter->TrueText, sizeof painter->TrueText);
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_FALSE, painter->FalseText, sizeof painter->FalseText);
    // Must be opened before the first section: the debug copy, the cached answers and the complete
    // flag exist only from here on.
    SourceRunScope run(painter);
    QXWS_WriteMainSections(painter);
    QXWS_WriteControlTypeBlocks(painter, painter->PaintedObject);
    // TRUE means that no piece reported a failure. After a FALSE the pieces that did succeed have
    // still been handed over.
    return run.Complete();
}

void QXWS_WriteMainSections(CQXWS_ControlPainter* painter) {
    CQXWS_Object* painted = painter->PaintedObject;
    PaintedKind kind = KindOf(painter);
    std::string forward = QXWS_WriteForwardSection(painter);
    // The forward section belongs to the whole group, so the id carries the group with class part
    // 0.
    QXWS_HandOverSource(painter, QXWS_SourcePart::Forward, QXVM_MakeTypeId(painted->GroupId, 0), &forward);
    const std::string block = QXWS_WriteMainTypeBlock(painter);
    // Declared outside the block below because texts keeps pointers to them until
    // HandOverClassTexts has run.
    std::string create, destroy;
    ClassTexts texts = {&block, nullptr, nullptr};
    if (!HasNoScriptsOfItsOwn(painter, kind)) {
        // The pointer is set only on success. After a FALSE it stays null, so the class keeps its
        // earlier script while the run counts as incomplete.
        if (WriteMainCreateScript(painter, kind, create)) texts[qxvm::HandedSource::kCreate] = &create;
        else QXWS_SourceRunFailed();
        if (WriteMainDestroyScript(painter, kind, destroy)) texts[qxvm::HandedSource::kDestroy] = &destroy;
        else QXWS_SourceRunFailed();
    }
    HandOverClassTexts(painter, painted->ClassId, texts);
}

std::string QXWS_WriteForwardSection(CQXWS_ControlPainter* painter) {
    CQXWS_Object* painted = painter->PaintedObject;
    ClassTableRecord* table = TableOf(painter);
    std::string text;
    text.append("global type ").append(painted->Name()).append(" from ").append(painted->AncestorName).append("\r\n");
    QXWS_AppendLoaded(text, QXWS_IDS_SOURCE_END_TYPE);
    // The client has its own block here because it need not be in the control list that
    // QXWS_WriteControlForwardTypes walks; its class may not have been made yet.
    if (QXWS_HasOwnMdiClient(painter)) {
        const char* clientClass = QXVM_GetClassName(table, QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_CLASS_MDICLIENT));
        AppendTypeLine(text, MdiClientName().c_str(), clientClass != nullptr ? clientClass : "", painted->Name());
        QXWS_AppendLoaded(text, QXWS_IDS_SOURCE_END_TYPE);
    }
    QXWS_WriteControlForwardTypes(painter, painted, text);
    QXWS_WriteStructureForwardTypes(table, painted->GroupId, painted->Name(), text);
    if (CQX_IfacePtr<CQXWS_NonVisualContainer> container = ContainerOf(painter))
        container->WriteForwardTypes(text, painted->Name());
    // The globals are asked for only for an application; if their writer fails, the section is
    // still returned with what it holds.
    if (KindOf(painter) == PaintedKind::Application && !QXWS_WriteApplicationGlobals(painter, text))
        QXWS_SourceRunFailed();
    return text;
}

void QXWS_WriteStructureForwardTypes(ClassTableRecord* table, WORD group, std::string_view parent, std::string& text) {
    DWORD count = 0;
    GroupClassEntry* structures = QXVM_GetGroupClassesOfType(table, group, QXVM_CLASS_STRUCTURE, &count);
    const char* structureClass = QXVM_GetClassName(table, QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_CLASS_STRUCTURE));
    for (DWORD index = 0; index < count; ++index) {
        AppendTypeLine(text, structures[index].Name, structureClass != nullptr ? structureClass : "", parent);
        QXWS_AppendLoaded(text, QXWS_IDS_SOURCE_END_TYPE);
    }
    // The array comes from the class table's context and is given back to it; the names in it are
    // read only before this.
    if (structures != nullptr) QXVM_ContextFree(table, structures);
}

void QXWS_WriteControlForwardTypes(CQXWS_ControlPainter* painter, CQXWS_Object* control, std::string& text) {
    for (CQXWS_Object* child : QXWS_ChildrenOf(painter, control)) {
        // A control that is not the object's own gets no block but is still descended into, since
        // an inherited control may hold own ones.
        bool own = IsOwnControl(painter, child);
        if (own) {
            AppendTypeLine(text, child->Name(), child->AncestorName.Text(), control->Name());
            QXWS_AppendLoaded(text, QXWS_IDS_SOURCE_END_TYPE);
        }
        // Goes depth first, after the control's own block. An own tab tab_1 with pages p1 and p2
        // gives tab_1, p1, p2, and then tab_1 again with the member lines "p1 p1" and "p2 p2".
        QXWS_WriteControlForwardTypes(painter, child, text);
        if (!own || !RedeclaresWithMembers(child)) continue;
        AppendTypeLine(text, child->Name(), child->AncestorName.Text(), control->Name());
        for (CQXWS_Object* member : QXWS_ChildrenOf(painter, child))
            if (InPaintedGroup(painter, member)) text.append(member->Name()).append(" ").append(member->Name()).append("\r\n");
        QXWS_AppendLoaded(text, QXWS_IDS_SOURCE_END_TYPE);
    }
}

std::string QXWS_WriteMainTypeBlock(CQXWS_ControlPainter* painter) {
    CQXWS_Object* painted = painter->PaintedObject;
    PaintedKind kind = KindOf(painter);
    CQX_IfacePtr<IQXWS_PropertyCollection> type = QXWS_TypeObjectOf(painted);
    std::string descriptors;
    // The result can be ignored: when the type has no descriptors nothing is written, and the
    // empty text adds nothing to the header.
    QXWS_WriteDescriptors(type.Get(), QXWS_AncestorTypeOf(type.Get()).Get(), descriptors);
    std::string text;
    text.append("global type ").append(painted->Name()).append(" from ").append(painted->AncestorName);
    // The keyword stands between the ancestor's name and the descriptors, all on the header line,
    // which is why the descriptors were gathered beforehand.
    if (AutoInstantiatedOverAncestor(painter)) text += " autoinstantiate";
    text += descriptors;
    text += "\r\n";
    if (!WriteMainProperties(painter, kind, text)) QXWS_SourceRunFailed();
    QXWS_WriteOwnEvents(TableOf(painter), painted->ClassId, text);
    // Standard and external visual objects get no member lines for an MDI client or for controls;
    // the container's declarations below are written for them too.
    bool ownsControls = kind != PaintedKind::StandardVisual && kind != PaintedKind::ExternalVisual;
    if (ownsControls) {
        if (QXWS_HasOwnMdiClient(painter)) {
            std::string client = MdiClientName();
            text.append(client).append(" ").append(client).append("\r\n");
        }
        // Member lines name own controls only. Tab pages are left out here, as their tab lists
        // them when the forward section declares it again.
        for (CQXWS_Object* child : QXWS_ChildrenOf(painter, painted))
            if (IsOwnControl(painter, child) && !IsTabPage(child))
                text.append(child->Name()).append(" ").append(child->Name()).append("\r\n");
    }
    WriteNonVisual(painter, &CQXWS_NonVisualContainer::WriteDeclarations, text);
    QXWS_AppendLoaded(text, QXWS_IDS_SOURCE_END_TYPE);
    // Asks only about the class itself, unlike the header keyword: a non-visual object whose
    // ancestor is auto-instantiated already has no keyword but still loses the "global NAME NAME"
    // line.
    bool autoInstantiated = kind == PaintedKind::NonVisual && QXVM_ClassOp2621(TableOf(painter), painted->ClassId);
    if (!autoInstantiated) text.append("global ").append(painted->Name()).append(" ").append(painted->Name()).append("\r\n");
    return text;
}

std::string QXWS_WriteDestroyScript(CQXWS_ControlPainter* painter) {
    CQXWS_Object* painted = painter->PaintedObject;
    std::string text;
    text.append("on ").append(painted->Name()).append(".destroy\r\n");
    // The ancestor's script is called first, before the object destroys its own menu, client and
    // controls.
    if (painted->FrameFlags & QXWS_FRAME_INHERITED) text += "call super::destroy\r\n";
    // The menu statement is written for windows and forms that name a menu; a custom visual
    // object, which shares this writer, never gets it.
    if (IsWindowKind(KindOf(painter)) && !QXWS_PaintedMenuName(painter).empty()) {
        QXWS_AppendResource(text, QXWS_IDS_SOURCE_DESTROY_IF_VALID, {"MenuID", "MenuID"});
    }
    if (QXWS_HasOwnMdiClient(painter)) text.append("destroy(this.").append(MdiClientName()).append(")\r\n");
    // The same choice of children as for the member lines in QXWS_WriteMainTypeBlock; the two must
    // stay in step so that each statement names a declared member.
    for (CQXWS_Object* child : QXWS_ChildrenOf(painter, painted))
        if (IsOwnControl(painter, child) && !IsTabPage(child))
            text.append("destroy(this.").append(child->Name()).append(")\r\n");
    WriteNonVisual(painter, &CQXWS_NonVisualContainer::WriteDestroyStatements, text);
    text += "end on\r\n";
    return text;
}

// Writes the rest of a create script whose opening lines the caller has already put into text: the
// create statements, the Control array and the closing "end on".
void QXWS_WriteControlCreates(CQXWS_ControlPainter* painter, CQXWS_Object* parent, std::string& text,
                              BOOL descendant) {
    const bool ownClient = parent == painter->PaintedObject && QXWS_HasOwnMdiClient(painter);
    // Must outlive entries, which holds a view into this string and not a copy.
    const std::string client = ownClient ? MdiClientName() : std::string();
    std::vector<std::string_view> entries;  // the names in the objects, kept as they are meanwhile
    if (ownClient) entries.push_back(client);
    for (CQXWS_Object* child : QXWS_ChildrenOf(painter, parent))
        if (IsOwnControl(painter, child)) entries.push_back(child->Name());
    for (std::string_view name : entries) text.append("this.").append(name).append("=create ").append(name).append("\r\n");
    // Non-visual objects are created once, with the painted object's own controls, and never enter
    // the Control array.
    if (parent == painter->PaintedObject) WriteNonVisual(painter, &CQXWS_NonVisualContainer::WriteCreateStatements, text);
    if (!entries.empty() && descendant) {
        // A descendant adds to the array its ancestor has filled. If UpperBound gives 3, two
        // entries go to Control[iCurrent+1] and Control[iCurrent+2], places 4 and 5.
        text += "iCurrent=UpperBound(this.Control)\r\n";
        for (size_t index = 0; index < entries.size(); ++index)
            text.append("this.Control[iCurrent+").append(std::to_string(index + 1)).append("]=this.")
                .append(entries[index]).append("\r\n");
    } else if (!entries.empty()) {
        // Without an ancestor's entries the array is set whole, with "&" continuing the line: cb_1
        // and cb_2 give "this.Control[]={this.cb_1,&" and then "this.cb_2}".
        text += "this.Control[]={";
        for (size_t index = 0; index < entries.size(); ++index)
            text.append("this.").append(entries[index]).append(index + 1 < entries.size() ? ",&\r\n" : "}\r\n");
    }
    // Closes the script even when there were no entries, so the caller must not add its own "end
    // on".
    text += "end on\r\n";
}

void QXWS_WriteControlTypeBlocks(CQXWS_ControlPainter* painter, CQXWS_Object* parent) {
    if (parent == painter->PaintedObject && QXWS_HasOwnMdiClient(painter)) QXWS_WriteMdiClientSource(painter);
    // Takes inherited controls of the group as well, since they may have changed values, while the
    // forward section lists own ones only. The loop itself stays on one level.
    for (CQXWS_Object* child : QXWS_ChildrenOf(painter, parent))
        if (InPaintedGroup(painter, child)) WriteControlTypeBlock(painter, child);
    CQX_IfacePtr<CQXWS_NonVisualContainer> container = ContainerOf(painter);
    // The container's objects belong to the painted object, so a call for the children of another
    // control stops here.
    if (!container || parent != painter->PaintedObject) return;
    IEnumUnknown* walk = nullptr;
    IQXWS_PropertyCollection* item = nullptr;
    CQXWS_NonVisualContainer::InstanceNames names;
    // walk starts null and carries the position from one call to the next; any answer but S_OK
    // ends the loop.
    while (container->NextInstance(&walk, &item, &names) == S_OK) {
        // The holder takes over the item's reference and releases it at the end of each turn,
        // after the block has been written.
        CQX_IfacePtr<IQXWS_PropertyCollection> held = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(item);
        QXWS_WriteNonVisualTypeBlock(
            painter, {item, names.name, names.ancestorName, names.holderAncestorName, names.inherited}, parent->Name());
    }
}

BOOL QXWS_WriteControlProperties(CQXWS_ControlPainter* painter, CQXWS_Object* control,
                                 ControlDefinition* definition, std::string& text, BOOL flag) {
    // Uses the definition passed in, not the control's own; a null definition falls back to the
    // control's type code.
    WORD code = definition != nullptr ? WORD(definition->TypeCode) : control->TypeCode;
    // The storage key of an OLE control is made before the values are written, so it is in place
    // when they are read.
    if (code == QXVM_CLASS_OLECONTROL || code == QXVM_CLASS_OLECUSTOMCONTROL) QXWS_MakeOleStorageKey(painter, control);
    // The changed values come first for all kinds; user objects, graphs and tabs then add their
    // own source, and for the rest the values are all there is.
    WriteControlValues(painter, control, text);
    switch (code) {
        case QXVM_CLASS_USEROBJECT: return QXWS_WriteUserObjectControlSource(painter, control, definition, text);
        case QXVM_CLASS_GRAPH: return QXWS_WriteGraphSource(painter, control, definition, text, flag);
        case QXVM_CLASS_TAB: return QXWS_WriteTabControlSource(painter, control, definition, text, flag);
        default: return TRUE;
    }
}
