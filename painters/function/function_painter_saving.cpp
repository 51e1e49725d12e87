// The function painter's Save and Save As, the store of its class, the prompt to save and the
// close query.

#include <utility>

#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/default_layouts.h"
#include "painters/function/function_painter.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxlib/library_dialogs.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "resources/function_painter_strings.h"
#include "resources/string_ids.h"

namespace {

// Saves the function being edited, under its own or another name and library, and decides whether
// the painter may close. Both commands go through Save, which settles library, name and comment,
// has the script compiled by a broadcast and leaves compiling and storing the class to SaveClass.
// The flags modified, untitled, saving and closing are shared by these methods and steer them.
// QueryClose relies on QuerySave, which sends the save command to the window and reads its result.
constexpr char kLayoutName[] = "Function";
constexpr DWORD kStatusFlags = 0x40000000;
constexpr UINT kCallerClosed = 1063;

bool SameText(const std::string& a, const std::string& b) { return QX_StrICmp(a.c_str(), b.c_str()) == 0; }

// The loop ends by its flag instead of an early return, so the list is handed back to
// QXVM_ContextFree on a match too. Null entries are skipped before SameText would build a string
// from them.
bool InSearchList(ClassTableRecord* table, const std::string& library) {
    DWORD count = 0;
    const char** paths = QXVM_GetLibraryList(table, &count);
    bool found = false;
    for (DWORD at = 0; at < count && !found; ++at) found = paths[at] != nullptr && SameText(paths[at], library);
    QXVM_ContextFree(table, paths);
    return found;
}

}  // namespace

SaveNotice CQXWS_FunctionPainter::MakeSaveNotice(bool withGroup) const {
    SaveNotice record;
    if (withGroup) record.ClassGroup = QXVM_GroupWord(classId);
    record.ClassId = classId;
    record.EntryName = name.c_str();
    record.LibraryPath = libraryPath.c_str();
    return record;
}

// The answer starts as S_OK, so silence from the listeners counts as consent. Record and answer
// are locals: a listener must not keep their addresses after the broadcast.
HRESULT CQXWS_FunctionPainter::BroadcastSave(UINT message, bool withGroup) {
    SaveNotice record = MakeSaveNotice(withGroup);
    HRESULT answer = S_OK;
    bus->Broadcast(nullptr, message, reinterpret_cast<WPARAM>(&record), reinterpret_cast<LPARAM>(&answer));
    return answer;
}

bool CQXWS_FunctionPainter::PrototypeMissing() {
    if (routineNumber != QXWS_NO_ROUTINE) return false;
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_PROTOTYPE_NEEDED, kStatusFlags);
    return true;
}

LRESULT CQXWS_FunctionPainter::CommandSave() {
    // Goes out first, so that whatever its listeners change is in place before the routine check
    // and the save.
    bus->Broadcast(nullptr, QXWSN_COMMITEDITS, 0, 0);
    if (PrototypeMissing()) return 0;
    saving = 1;
    // Only E_FAIL stops the save; another failure code lets it go on.
    if (BroadcastSave(QXWSN_BEFORESAVE, false) == E_FAIL) return 0;
    LONG result = 0;
    if (untitled) {
        // SaveClass returns 1 without storing when modified is zero, so an untitled function has
        // to count as modified.
        modified = 1;
        result = Save(TRUE);
        if (result == 1) untitled = 0;
    } else {
        result = Save(FALSE);
    }
    if (result == 0) {
        QXSYS_UpdateToolbars(context, Window());
        return 0;
    }
    // Built after Save, so the notice carries the name, library and class that the save settled
    // on.
    BroadcastSave(QXWSN_AFTERSAVE, true);
    modified = saving = 0;
    SetCaption();
    QXSYS_UpdateToolbars(context, Window());
    return result;
}

LRESULT CQXWS_FunctionPainter::CommandSaveAs() {
    if (PrototypeMissing()) return 0;
    saving = 1;
    const LONG result = Save(TRUE);
    if (result == 1) {
        BroadcastSave(QXWSN_BEFORESAVE, false);
        BroadcastSave(QXWSN_AFTERSAVE, true);
        modified = untitled = saving = 0;
        SetCaption();
    }
    return result;
}

// Returns what SaveClass returned, or 0 when the person declines, the dialog is cancelled or the
// script compile is refused.
LONG CQXWS_FunctionPainter::Save(BOOL saveAs) {
    if (saveAs) BroadcastValue(QXWSN_SWITCHFUNCTIONSCRIPT, 1);
    // SaveClass may already have moved classId to a copied group when it fails, so the class is
    // kept along with the texts.
    const std::string keptLibrary = libraryPath, keptName = name, keptComment = comment;
    const TypeId keptClass = classId;
    ClassTableRecord* table = context->ClassTable;
    if (!libraryPath.empty() && !InSearchList(table, libraryPath)) {
        if (ShowMessage(MB_YESNO | MB_ICONQUESTION, QXWS_IDS_LIBRARY_NOT_SEARCHED, libraryPath.c_str()) == IDNO) {
            if (saveAs) BroadcastValue(QXWSN_SWITCHFUNCTIONSCRIPT, 0);
            return 0;
        }
        // Agreeing to go on turns a plain Save into a Save As, so the dialog opens even for an
        // unmodified function.
        saveAs = TRUE;
    }
    SaveAsRecord record{};
    if (saveAs || modified) {
        record = QXLIB_SaveAsDialog(context, QXWS_FUNCTION_ENTRY_TYPE, Window(), name.c_str(),
                                    libraryPath.empty() ? nullptr : libraryPath.c_str(), saveAs ? 0 : 1);
    } else {
        // With no dialog to fill the record, the current values go in, and the steps below can
        // treat both cases alike.
        QX_StrCpyBounded(record.Text, sizeof record.Text, comment.c_str());
        QX_StrCpyBounded(record.EntryName, sizeof record.EntryName, name.c_str());
        QX_StrCpyBounded(record.LibraryPath, sizeof record.LibraryPath, libraryPath.c_str());
    }
    LONG result = 0;
    if (record.Cancelled != 1) {
        // Both comparisons need the old values, so they come before the members are overwritten.
        // An empty old path does not count as another library.
        const BOOL otherLibrary = !libraryPath.empty() && !SameText(libraryPath, record.LibraryPath);
        // Choosing the entry's own library and name makes this a plain save: the lock is kept and
        // no prototype texts are sent.
        if (SameText(libraryPath, record.LibraryPath) && SameText(name, record.EntryName)) saveAs = FALSE;
        libraryPath = record.LibraryPath;
        name = record.EntryName;
        comment = record.Text;
        BroadcastValue(QXWSN_SETCOMPILECLASS, 1);
        if (saveAs) {
            if (!untitled) ReleaseFunctionLock();
            PrototypeTextsRecord entry{name.c_str(), libraryPath.c_str(), untitled};
            DWORD answer = 0;
            bus->Broadcast(nullptr, QXWSN_SETPROTOTYPETEXTS, reinterpret_cast<WPARAM>(&entry), reinterpret_cast<LPARAM>(&answer));
        }
        FunctionCompileRequest compile{routineNumber, classId, 1, 1};
        // Stays 0 unless a listener writes to it; any other value skips SaveClass and leaves the
        // result at 0.
        DWORD refused = 0;
        bus->Broadcast(nullptr, QXWSN_COMPILESCRIPT, reinterpret_cast<WPARAM>(&compile), reinterpret_cast<LPARAM>(&refused));
        if (refused == 0) result = SaveClass(otherLibrary, saveAs);
        if (saveAs && result == 0) {
            // What the Save As named goes back, and the function is locked again.
            libraryPath = keptLibrary;
            name = keptName;
            comment = keptComment;
            classId = keptClass;
            if (!untitled && lockedGroup == QXVM_NO_GROUP) LockFunction(classId);
            // Sent a second time with the restored name and library, to undo the broadcast made
            // before the compile.
            PrototypeTextsRecord entry{name.c_str(), libraryPath.c_str(), untitled};
            DWORD answer = 0;
            bus->Broadcast(nullptr, QXWSN_SETPROTOTYPETEXTS, reinterpret_cast<WPARAM>(&entry), reinterpret_cast<LPARAM>(&answer));
        }
    }
    if (saveAs) BroadcastValue(QXWSN_SWITCHFUNCTIONSCRIPT, 0);
    return result;
}

LONG CQXWS_FunctionPainter::SaveClass(BOOL otherLibrary, BOOL saveAs) {
    if (!modified) return 1;
    if (saving) bus->Broadcast(nullptr, QXWSN_UPDATEPROTOTYPE, 0, 0);
    ClassTableRecord* table = context->ClassTable;
    WORD saveKey = QXVM_GroupWord(classId);
    const char* groupName = QXVM_GetGroupName(table, saveKey);
    // A copy is needed when the library changes, the group has no name, or the entry is renamed:
    // saving group f_old as f_new copies it, while f_old in its own library is only recompiled.
    if (otherLibrary || groupName == nullptr || !SameText(name, groupName)) {
        // The entry is named after its function: a name the function does not have stores nothing.
        const char* functionName = QXVM_FindEvent(table, classId, routineNumber);
        const WORD copy = functionName != nullptr && SameText(name, functionName)
                              ? QXVM_GroupOp2018(table, saveKey, name.c_str(), libraryPath.c_str())
                              : QXVM_NO_GROUP;
        if (copy == QXVM_NO_GROUP) {
            ShowMessage(MB_ICONEXCLAMATION, QXWS_IDS_FUNCTION_SAVE_FAILED);
            return 0;
        }
        saveKey = copy;
        classId = QXVM_FindClassInGroup(table, copy, name.c_str());
        // The length passed on includes the closing null: for the name f_add the text has 50
        // characters and 51 is passed.
        const std::string text = "global type " + name + " from function_object\r\nend type\r\n";
        QXVM_AddClassDeclSource(table, classId, text.c_str(), DWORD(text.size() + 1));
        QXCMP_ResetErrors(context->Compiler);
        if (QXCMP_CompileClass(context->Compiler, saveKey) == 0) {
            QXSYS_ShowCompileErrors(context, Window());
            ShowMessage(MB_ICONEXCLAMATION, QXWS_IDS_FUNCTION_SAVE_FAILED);
            return 0;
        }
        LockFunction(classId);
    } else if (!GroupCompiles(saveKey)) {
        return 0;
    }
    if (QXVM_ClassOp2016(table, saveKey, libraryPath.c_str(), comment.c_str()) != 1) {
        ShowMessage(MB_ICONEXCLAMATION, QXWS_IDS_FUNCTION_SAVE_FAILED);
        return 0;
    }
    TypeId saved = QXVM_NONE_ID;
    // The painter goes on with the routine number and class obtained here, since the stored class
    // may not be the one that was edited.
    routineNumber = QXVM_ClassOp2242(table, name.c_str(), libraryPath.c_str(), &saved);
    if (!QXVM_IsNoneClass(saved)) {
        classId = saved;
        // The lock also moves on a plain save if the class now sits in a group other than the
        // locked one.
        if (saveAs || lockedGroup != QXVM_GroupWord(saved)) LockFunction(saved);
    }
    SetCaption();
    return 1;
}

// Whatever reached the class, the entry is stored only from a text that compiles: a refused
// compile shows its messages and stores nothing.
bool CQXWS_FunctionPainter::GroupCompiles(WORD group) {
    QXCMP_ResetErrors(context->Compiler);
    if (QXCMP_CompileClass(context->Compiler, group) != 0) return true;
    QXSYS_ShowCompileErrors(context, Window());
    ShowMessage(MB_ICONEXCLAMATION, QXWS_IDS_FUNCTION_SAVE_FAILED);
    return false;
}

// Returns 1 when the caller may go on and 0 when it must stay, the reverse of QueryClose.
LONG CQXWS_FunctionPainter::QuerySave(BOOL withCancel) {
    if (!untitled && !modified) return 1;
    const UINT style = (withCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION;
    const int answer = libraryPath.empty()
                           ? ShowMessage(style, QXWS_IDS_SAVE_FUNCTION_CHANGES, name.c_str())
                           : ShowMessage(style, QXWS_IDS_SAVE_FUNCTION_CHANGES_IN, libraryPath.c_str(), name.c_str());
    bool cancelled = answer == IDCANCEL;
    // SendMessageA waits for the save command, so a save that returns 0 is treated like Cancel and
    // the changes are not lost by closing.
    if (answer == IDYES && SendMessageA(Window(), WM_COMMAND, QXWS_CMD_SAVE_WINDOW, 0) == 0) cancelled = true;
    if (answer == IDNO && closing) {
        bus->Broadcast(nullptr, QXWSN_SUSPENDFIELDCOMMIT, reinterpret_cast<WPARAM>(&closing), 0);
        name.clear();
    }
    if (!cancelled) return 1;
    // Reset before the broadcast, because the listeners get the address of closing and would
    // otherwise read the old value.
    closing = 0;
    bus->Broadcast(nullptr, QXWSN_SUSPENDFIELDCOMMIT, reinterpret_cast<WPARAM>(&closing), 0);
    return 0;
}

// Returns 0 to let the close happen and 1 to refuse it. The layout is stored first, even if the
// close is then refused.
LONG CQXWS_FunctionPainter::QueryClose(CloseQuery query) {
    QXWS_StoreLayout(context, layoutManager.Get(), kLayoutName);
    // A close the person has already agreed to (the host asked first) is not asked again; a
    // painter that was never given a function has nothing to discard.
    if (routineNumber == QXWS_NO_ROUTINE && untitled != 0 && closing && !query.noPrompt) {
        if (ShowMessage(MB_YESNO | MB_ICONQUESTION, QXWS_IDS_DISCARD_AND_CLOSE) == IDNO) {
            QXSYS_UpdateToolbars(context, Window());
            QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_PROTOTYPE_NEEDED, kStatusFlags);
            return 1;
        }
        return 0;
    }
    if (QXVM_IsNoneClass(classId)) return 0;
    const bool goOn = query.noPrompt || QuerySave(TRUE) != 0;
    if (!goOn) return 1;
    // The child may still refuse by a nonzero answer, so it is asked before the caller is told and
    // the lock released.
    if (query.closing && childPainterWindow != nullptr && SendMessageA(childPainterWindow, WM_CLOSE, 0, 0) != 0) return 1;
    if (query.closing) {
        // The exchange empties callerWindow before the message is sent, so a close query nested
        // inside that call cannot notify the caller twice.
        if (callerWindow != nullptr) SendMessageA(std::exchange(callerWindow, nullptr), kCallerClosed, reinterpret_cast<WPARAM>(Frame()), 0);
        ReleaseFunctionLock();
    }
    return 0;
}
