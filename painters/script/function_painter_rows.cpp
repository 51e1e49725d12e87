// What the function painter tells its script views while it saves a global function, and what
// the view showing one of the function's declare sections hears of the function's declaration:
// the class the save compiles (QXWSN_SETCOMPILECLASS), the class a compile of the function
// renewed (QXWSN_SETSCRIPTCLASS), the switch to the function's script around a Save As and back
// to the declare section shown before (QXWSN_SWITCHFUNCTIONSCRIPT), the name and library a Save As gives the function
// (QXWSN_SETPROTOTYPETEXTS), the function's text stored again as its class declares it
// (QXWSN_UPDATEPROTOTYPE), and the function the other view has just declared
// (QXWSN_DECLARATIONAPPLIED).
#include "framework/painter/bus_messages.h"
#include "painters/script/declaration_token.h"
#include "painters/script/script_view.h"

namespace {

// The longest prototype text the view keeps.
constexpr size_t kPrototypeTextLimit = 4095;

const char* TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

void CQXWS_ScriptView::OnSetCompileClass(TypeId classId) { compileClassId = classId; }

void CQXWS_ScriptView::OnSetScriptClass(TypeId classId) { currentClassId = classId; }

void CQXWS_ScriptView::OnSetPrototypeTexts(const PrototypeTextsRecord& record, DWORD& taken) {
    if (!OwnsViewGroup() || wsvFlag) return;
    TakePrototypeTexts(&record);
    taken = 1;
}

// A view whose text is changed stores it by its compile; the others rebuild the text from what
// the class declares.
void CQXWS_ScriptView::OnUpdatePrototype() {
    if (IsEditorModified()) return;
    rebuildMissingArguments = TRUE;
    StoreFunctionPrototype();
    rebuildMissingArguments = FALSE;
}

void CQXWS_ScriptView::OnSwitchFunctionScript(DWORD toFunction) {
    if (OwnsViewGroup() && !wsvFlag) SwitchFunctionScript(toFunction != 0);
}

void CQXWS_ScriptView::OnFunctionDeclared(const DeclarationChange& change) {
    if (objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION && (scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS))
        FollowDeclaredFunction(&change);
}

// Before a Save As the view shows the function's own script, so that the save compiles it; after
// it, a declare section the view showed before comes back on the class of the globals.
void CQXWS_ScriptView::SwitchFunctionScript(bool toFunction) {
    if (toFunction) {
        savedSectionMode = scriptMode;
        if (scriptMode == QXWS_MODE_FUNCTION || bus == nullptr) return;
        EntryLocation locator{};
        locator.ClassId = currentClassId;
        locator.RoutineNumber = currentRoutine;
        locator.Text = prototypeText.c_str();
        locator.RoutineKind = QXWS_ENTRY_GLOBAL_FUNCTION;
        locator.ViewCode = "WSS";
        locator.DeclarationKind = QXWS_SCRIPT_GLOBAL_FUNCTION;
        locator.LibraryPath = functionName.c_str();
        locator.NotOpenedFlag = 1;
        DWORD handled = 0;
        bus->Broadcast(nullptr, QXWSN_OPENOBJECT, reinterpret_cast<WPARAM>(&locator), reinterpret_cast<LPARAM>(&handled));
        return;
    }
    if (savedSectionMode == QXWS_MODE_FUNCTION) return;
    EntryLocation locator{};
    locator.ClassId = SectionClassOf(QXWS_ENTRY_GLOBAL_VARIABLES, currentClassId);
    locator.RoutineNumber = QXWS_NO_ROUTINE;
    locator.RoutineKind = savedSectionMode == QXWS_MODE_VARIABLES ? QXWS_ENTRY_GLOBAL_VARIABLES : QXWS_ENTRY_GLOBAL_EXTERNALS;
    locator.DeclarationKind = objectKind;
    SelectScript(&locator);
}

// The function is saved under the name and library the record gives: its script is compiled
// again with the save, and the pane shows and declares the function under them.
void CQXWS_ScriptView::TakePrototypeTexts(const PrototypeTextsRecord* record) {
    if (editor != nullptr) editor->SetModified(TRUE);
    prototypeShownCopy = prototypePaneShown;
    ShowPrototypeView();
    WithPrototype([&](CQXWS_PrototypeView& prototype) { prototype.SetPrototypeTexts(record); });
}

// A view showing a declare section of the function keeps the function its other view declared,
// so that the function's text can be stored from here too.
void CQXWS_ScriptView::FollowDeclaredFunction(const DeclarationChange* change) {
    if (!QXVM_IsNoneClass(change->RoutineClass) && !QXVM_SameTypeId(change->RoutineClass, currentClassId)) {
        currentRoutine = change->NewRoutineIndex;
        currentClassId = mainClassId = change->RoutineClass;
        prototypeText = std::string(TextOrEmpty(change->Name)).substr(0, kPrototypeTextLimit);
        functionName = TextOrEmpty(change->LibraryPath);
    }
    if (quickfillEngine && quickfillOn != 0) quickfillEngine->SetArguments(currentClassId, currentRoutine, quickfillOn);
}

// The name and library of a Save As: the fields take them, and a declaration they change is
// compiled again with the editor's body into the function of that name and library. The
// function the painter had open keeps its routine, titled or not: the entry it came from is
// still there to open.
void CQXWS_PrototypeView::SetPrototypeTexts(const PrototypeTextsRecord* record) {
    const std::string name = TextOrEmpty(record->Name);
    const std::string library = TextOrEmpty(record->LibraryPath);
    if (!QXWS_SameIgnoringCase(name, TextOf(nameField)) || !QXWS_SameIgnoringCase(library, libraryPath)) modified = TRUE;
    SetText(nameField, name);
    committedName = validatedName = name;
    libraryPath = library;
    QXWS_CompileDeclaration(TRUE);
}
