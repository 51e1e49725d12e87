/*
 * Saves the painted object in one pass held by a SaveRun on the stack. Run settles the name and
 * library, lets the views refuse, writes the name into the object, regenerates the source text,
 * moves or names the class group, then has it compiled and, with store, written to the library.
 * The object's Name, GroupId, ClassId and LockedGroup are shared by these steps, so name and group
 * must be settled before QXWS_CompileSavedClass looks the class up by them. Succeeded then binds
 * the design-time objects to the new classes, or RollBack returns the names and ids.
 */
#include "surface/group_save.h"

#include "framework/controls/captions_status.h"
#include "framework/controls/painter_kind_traits.h"
#include "framework/controls/selection.h"
#include "framework/controls/sub_objects.h"
#include "framework/module/module_startup.h"
#include "framework/module/wait_cursor.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/types/type_info_service.h"
#include "platform/qxcmp/qxcmp.h"
#include "surface/live_edit_build.h"
#include "surface/ole_control_data.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/library_entries.h"
#include "resources/string_ids.h"
#include "surface/control_records.h"
#include "surface/objects/object_root.h"
#include "surface/saving_pieces.h"
#include "surface/source_lines.h"
#include "surface/source_writer.h"
#include "platform/qxdev/qxdev.h"
#include "surface/window_source.h"

#include <cstring>
#include <string>

namespace {

// What differs by painter kind.
struct SaveKind {
    UINT painterKind;
    UINT statusText;
    UINT entryType;    // of the Save As dialog
    WORD typeCode;     // of the entry's main class
    UINT lockMessage;  // the entry is held by another painter
    // Template id of the word that fills the lock message ahead of the entry name.
    UINT kindWord;
};

// A form has its own dialog entry type but is looked up with the window's class type code.
constexpr SaveKind kSaveKinds[] = {
    {QXWS_PAINTER_USER_OBJECT, QXWS_IDS_SAVING_USER_OBJECT, 0x0F, QXVM_CLASS_USEROBJECT, QXWS_IDS_USER_OBJECT_LOCKED,
     QXWS_IDS_USER_OBJECT_KIND},
    {QXWS_PAINTER_WINDOW, QXWS_IDS_SAVING_WINDOW, 0x10, QXVM_CLASS_WINDOW, QXWS_IDS_WINDOW_LOCKED,
     QXWS_IDS_WINDOW_SECTION},
    {QXWS_PAINTER_FORM, QXWS_IDS_SAVING_FORM, 0x17, QXVM_CLASS_WINDOW, QXWS_IDS_USER_OBJECT_LOCKED,
     QXWS_IDS_WINDOW_SECTION},
    {QXWS_PAINTER_APPLICATION, QXWS_IDS_SAVING_APPLICATION, 0x00, QXVM_CLASS_APPLICATION, QXWS_IDS_APPLICATION_LOCKED,
     QXWS_IDS_APPLICATION_KIND},
};

constexpr UINT kProxyEntryType = 0x24;
constexpr char kApplicationExtension[] = ".qxl";

// Null for a painter kind outside the table, which makes QXWS_GroupSave answer FALSE before a run
// starts.
const SaveKind* KindOf(const CQXWS_ControlPainter* painter) {
    for (const SaveKind& kind : kSaveKinds)
        if (kind.painterKind == painter->PainterKind) return &kind;
    return nullptr;
}

ClassTableRecord* TableOf(CQXWS_ControlPainter* painter) { return painter->Context->ClassTable; }

bool SameIgnoringCase(const char* a, const char* b) { return QX_StrICmp(a, b) == 0; }

std::string PainterTitle(CQXWS_ControlPainter* painter) {
    char title[260] = {};
    QXWS_UtilPainterTitle(painter, title, sizeof title);
    return title;
}

void ShowStatus(CQXWS_ControlPainter* painter, UINT id) {
    QXSYS_StatusMessage(painter->Context, g_qxwsProcess.workspaceInstance, id, 0);
}
void ResetStatus(CQXWS_ControlPainter* painter) { QXSYS_StatusMessage(painter->Context, nullptr, kStatusIdleText, 0); }

void Exclaim(CQXWS_ControlPainter* painter, UINT id) {
    QXWS_UtilMessageBox(painter, painter->Window(), id, MB_ICONEXCLAMATION);
}

// An object without a library gives "" here, so callers can compare and copy without a null test.
std::string LibraryOf(const CQXWS_Object* object) {
    return object->GroupText() != nullptr ? object->GroupText() : "";
}

// The copy is made before the old text is freed, so a failed allocation loses nothing. It comes
// from the object's own heap because the next call frees it there.
void SetLibrary(CQXWS_Object* object, const std::string& library) {
    char* copy = static_cast<char*>(QXVM_HeapAlloc(object->Heap(), library.size() + 1, 0));
    if (copy == nullptr) return;  // the old path stays
    std::memcpy(copy, library.c_str(), library.size() + 1);
    if (object->Main().GroupText != nullptr) QXVM_HeapFree(object->Heap(), object->Main().GroupText);
    object->Main().GroupText = copy;
}

void SetName(CQXWS_Object* object, const std::string& name) {
    object->SetName(name.c_str());
}

// Without a bus nobody is told, and a verdict passed in lParam keeps the value the caller gave it.
void Broadcast(CQXWS_ControlPainter* painter, UINT message, WPARAM wParam, LPARAM lParam) {
    if (painter->bus) painter->bus->Broadcast(nullptr, message, wParam, lParam);
}

// One save: the choices made and the state to put back when it fails.
class SaveRun {
public:
    SaveRun(CQXWS_ControlPainter* painter, const SaveKind& kind, BOOL saveAs, BOOL store)
        : painter_(painter), painted_(painter->PaintedObject), kind_(kind), saveAs_(saveAs), store_(store) {}

    BOOL Run();

private:
    bool NeedsMenu() const;
    bool ChooseName();
    bool Vetoed();
    bool EntryHeldElsewhere();
    void Commit();
    void MoveGroupForSaveAs();
    void NameNewGroup();
    void Succeeded();
    void RollBack();
    void RebindObjects(WORD oldGroup);

    CQXWS_ControlPainter* painter_;
    CQXWS_Object* painted_;
    // Refers into the static table, so it outlives the run.
    const SaveKind& kind_;
    // What was asked for at first; cleared when the object is untitled or when the chosen name and
    // library are the ones it already has.
    BOOL saveAs_;
    BOOL store_;
    // Taken from the empty name before Commit fills it in, since afterwards the object no longer
    // shows that it was new.
    bool untitled_ = false;
    SaveAsRecord record_{};
    // The GroupName before the save, not Name(): for an untitled object this is the name its group
    // and class get back in RollBack.
    std::string previousEntry_;
    std::string previousLibrary_;
    // Class and group as they were before the group is moved; RollBack returns to them and
    // Succeeded rebinds from them.
    TypeId oldClass_ = QXVM_NONE_ID;
    WORD oldGroup_ = QXVM_NO_GROUP;
    std::vector<qxvm::LibraryEntry> formEntries_;  // stored with the object's own entries
};

bool SaveRun::NeedsMenu() const {
    return QXWS_PainterKindTraitsOf(painter_).savesWindowMenu && (painted_->FrameFlags & QXWS_FRAME_MDI) && QXWS_WindowMenuName(painted_).empty();
}

// Steps of the name and library: the dialogs (with store) or the object's own (without).
bool SaveRun::ChooseName() {
    untitled_ = painted_->Name()[0] == '\0';
    std::string library = LibraryOf(painted_);
    // Compiling only asks nothing: the entry name is the group's present name, so an untitled
    // object is compiled under that one.
    if (!store_) {
        QX_StrCpyBounded(record_.EntryName, sizeof record_.EntryName, painted_->Texts().GroupName);
        QX_StrCpyBounded(record_.LibraryPath, sizeof record_.LibraryPath, library.c_str());
        return true;
    }
    // An untitled object has no stored entry to copy from, so Save As becomes a first save.
    if (untitled_) saveAs_ = FALSE;
    HWND owner = painter_->Window();
    // A custom class that names a proxy gets a dialog for the proxy first, on a plain save of a
    // named object only. Of its answer only the cancellation is used; cancelling it gives up the
    // whole save.
    bool namesProxy = (painted_->FrameFlags & QXWS_FRAME_CUSTOM_CLASS) && painted_->Main().InstanceText != nullptr &&
                      painted_->Main().InstanceText[0] != '\0';
    if (!untitled_ && !saveAs_ && namesProxy &&
        QXLIB_SaveAsDialog(painter_->Context, kProxyEntryType, owner, painted_->Main().InstanceText, library.c_str(), 0)
            .Cancelled == 1)
        return false;
    record_ = QXLIB_SaveAsDialog(painter_->Context, kind_.entryType, owner, untitled_ ? nullptr : painted_->Name(),
                                 untitled_ ? nullptr : library.c_str(), !untitled_ && !saveAs_ ? 1 : 0);
    if (record_.Cancelled == 1) return false;
    // The name is tested before the saving status appears; QXWS_CheckSaveName shows its own
    // message when it refuses.
    if (!QXWS_CheckSaveName(painter_, record_.EntryName)) return false;
    ShowStatus(painter_, kind_.statusText);
    std::string chosen = record_.LibraryPath;
    // The terminator is not counted, so this is 4 for ".qxl". The size test must come first, as a
    // shorter path would make the subtraction wrap. "orders" becomes "orders.qxl", while
    // "ORDERS.QXL" stays as it is because letter case is ignored.
    size_t extension = sizeof kApplicationExtension - 1;
    bool hasExtension = chosen.size() >= extension &&
                        SameIgnoringCase(chosen.c_str() + chosen.size() - extension, kApplicationExtension);
    if (QXWS_PainterKindTraitsOf(painter_).savesApplicationRecord && !hasExtension)
        QX_StrCpyBounded(record_.LibraryPath, sizeof record_.LibraryPath, (chosen + kApplicationExtension).c_str());
    return true;
}

// A view that refuses the save says why on the status line, which then keeps its reason.
bool SaveRun::Vetoed() {
    ResetStatus(painter_);
    Broadcast(painter_, QXWSN_COMMITEDITS, 0, 0);
    // Built after the pending edits were asked for. Notice and verdict live in this call's frame,
    // so a view must not keep the pointers it receives.
    SaveNotice notice{untitled_, DWORD(saveAs_), painted_->GroupId, painted_->ClassId, record_.EntryName,
                            record_.LibraryPath};
    // Starts as success, so the save goes on when no view writes a verdict.
    HRESULT verdict = S_OK;
    Broadcast(painter_, QXWSN_BEFORESAVE, reinterpret_cast<WPARAM>(&notice), reinterpret_cast<LPARAM>(&verdict));
    return FAILED(verdict);
}

bool SaveRun::EntryHeldElsewhere() {
    // Only a save that goes to a different entry can meet someone else's; a plain save goes to the
    // object's own group.
    if (!store_ || !(untitled_ || saveAs_)) return false;
    WORD group = QXVM_NO_GROUP;
    TypeId existing = QXVM_ClassOp2069(TableOf(painter_), record_.EntryName, record_.LibraryPath, &group, kind_.typeCode);
    // The target is free when it holds no class of this kind or when its group is not locked.
    if (QXVM_IsNoneClass(existing) || !QXVM_IsGroupReadLocked(TableOf(painter_), group)) return false;
    std::string word = QXWS_LoadTemplate(kind_.kindWord);
    QXSYS_MessageBoxFmt(painter_->Context, painter_->Window(), PainterTitle(painter_).c_str(), MB_ICONEXCLAMATION,
                        g_qxwsProcess.workspaceInstance, kind_.lockMessage, word.c_str(), record_.EntryName);
    return true;
}

void SaveRun::Commit() {
    // Both old values are read before the lines below overwrite them; MoveGroupForSaveAs and
    // RollBack depend on them.
    previousEntry_ = painted_->Texts().GroupName;
    previousLibrary_ = LibraryOf(painted_);
    SetName(painted_, record_.EntryName);
    // A run that only compiles leaves the object's library alone.
    if (store_) SetLibrary(painted_, record_.LibraryPath);
    // The title follows the entry name only while it still equals the untitled template, so a
    // title that was already changed stays.
    std::string untitledTitle = QXWS_LoadTemplate(QXWS_IDS_UNTITLED_TITLE);
    if (QXWS_PainterKindTraitsOf(painter_).titleFromEntryName && untitled_ && untitledTitle == painted_->Texts().Title)
        QX_StrCpyBounded(painted_->Texts().Title, sizeof painted_->Texts().Title, record_.EntryName);
}

// Takes the object from its old group to the one under the new entry name and library, and moves
// the lock along. It relies on the names kept by Commit and the ids kept by Run.
void SaveRun::MoveGroupForSaveAs() {
    ClassTableRecord* table = TableOf(painter_);
    if (QXWS_PainterKindTraitsOf(painter_).savesApplicationRecord)
        QXWS_AddToLibraryList(painter_, previousEntry_.c_str(), previousLibrary_.c_str(), record_.EntryName,
                              record_.LibraryPath);
    QXVM_GroupOp2018(table, oldGroup_, record_.EntryName, record_.LibraryPath);
    // LockedGroup is emptied together with the unlock, so it does not name a group the painter has
    // let go, even if the lock at the end fails.
    QXVM_UnlockGroup(table, oldGroup_);
    painted_->LockedGroup = QXVM_NO_GROUP;
    QXVM_GroupOp2291(table, oldGroup_);
    painted_->GroupId = QXVM_FindGroup(table, record_.LibraryPath, record_.EntryName, kind_.typeCode);
    // The group is already found under the new name, but the class in it still carries the old
    // one. Saving w_a as w_b looks for group w_b, then class w_a, and only then hands w_b to the
    // class.
    painted_->ClassId = QXVM_FindClassInGroup(table, painted_->GroupId, previousEntry_.c_str());
    QXVM_GroupOp2028(table, painted_->ClassId, record_.EntryName);
    if (QXVM_LockGroup(table, painted_->GroupId, 1)) painted_->LockedGroup = painted_->GroupId;
}

// For a first store the group and class ids stay the same and only take the chosen library and
// name, so RollBack has no ids to return.
void SaveRun::NameNewGroup() {
    ClassTableRecord* table = TableOf(painter_);
    QXVM_GroupOp2110(table, painted_->GroupId, record_.LibraryPath);
    QXVM_GroupOp2017(table, painted_->GroupId, record_.EntryName);
    QXVM_GroupOp2028(table, painted_->ClassId, record_.EntryName);
}

// The controls of the old group take the compiled classes of their names, then the painted
// object its new class.
void SaveRun::RebindObjects(WORD oldGroup) {
    // An id with the old group and no class stands for the group as a whole, not for one class in
    // it.
    TypeId oldGroupClass = QXVM_MakeTypeId(oldGroup, QXVM_CLASS_NONE);
    QXWS_RebindClassObjects(painter_, painted_, oldGroupClass, painted_->GroupId);
    painted_->BindClass(painted_->ClassId, oldGroupClass, painted_->GroupId, QXVM_NONE_ID);
}

// Runs once the class is compiled and, with store, written. ClassId is by now the one
// QXWS_CompileSavedClass looked up, while oldClass_ and oldGroup_ still name the state before.
void SaveRun::Succeeded() {
    ClassTableRecord* table = TableOf(painter_);
    if (saveAs_) {
        // The group left behind by a Save As is the old one here; RollBack makes the same call for
        // the new group and ends with QXVM_GroupOp2293 instead.
        QXVM_GroupOp2020(table, oldGroup_);
        QXVM_GroupOp2292(table);
    }
    // The group name is brought up to the object's name, because the next run reads it as the
    // previous entry and, without store, as the entry to compile.
    QX_StrCpyBounded(painted_->Texts().GroupName, sizeof painted_->Texts().GroupName, painted_->Name());
    painted_->ForgetPropertyNotify();
    void* found = nullptr;
    // The service is optional. Adopt takes over the reference QueryService handed out, so it is
    // released when the block ends.
    if (painter_->serviceContainer &&
        SUCCEEDED(painter_->serviceContainer->QueryService(IID_IQXWS_TypeInfoService, &found))) {
        auto service = CQX_IfacePtr<IQXWS_TypeInfoService>::Adopt(static_cast<IQXWS_TypeInfoService*>(found));
        service->RebindClass(oldClass_, painted_->ClassId);
    }
    RebindObjects(oldGroup_);
    // The undo units refer to the classes as they were; only a stored object drops them.
    if (painter_->undoManager) painter_->undoManager->Clear();
    SaveNotice notice{untitled_, DWORD(saveAs_), painted_->GroupId, painted_->ClassId, painted_->Name(),
                            painted_->GroupText()};
    Broadcast(painter_, QXWSN_AFTERSAVE, reinterpret_cast<WPARAM>(&notice), 0);
    if (painter_->SelectionFlag != 0) {
        // Cleared before posting, so the next save does not ask again. The command is posted and
        // therefore runs from the message loop, not inside the save.
        painter_->SelectionFlag = 0;
        PostMessageA(painter_->Window(), WM_COMMAND, QXWS_CMD_PUBLISH_SELECTION, 0);
    }
    // The build's answer is not looked at: a failed live edit build leaves the save successful.
    if (QXWS_NotifyCodeAssistantsSaved(painter_)) QXWS_LiveEditBuild(painter_, TRUE);
    if (QXWS_PainterKindTraitsOf(painter_).savesApplicationRecord) QXWS_UpdateApplicationRecord(painter_);
    // Nothing reached the library in this case, so the modified mark and the caption stay as they
    // are.
    if (!store_) {
        // A new object compiled under its class's temporary name stays untitled: its first
        // store still asks for a name.
        if (untitled_) painted_->SetName("");
        return;
    }
    painter_->Modified = 0;
    QXWS_UtilSetCaption(painter_, painted_->Name(), painted_->AncestorName);
}

// Undoes by case: an untitled object gives back its names and library, a Save As also returns to
// the old group and its lock, and a plain save of a named object has no move to undo.
void SaveRun::RollBack() {
    ClassTableRecord* table = TableOf(painter_);
    if (untitled_) {
        painted_->SetName("");
        QXVM_GroupOp2017(table, painted_->GroupId, previousEntry_.c_str());
        QXVM_GroupOp2028(table, painted_->ClassId, previousEntry_.c_str());
        SetLibrary(painted_, previousLibrary_);
        return;
    }
    if (!saveAs_) return;
    SetLibrary(painted_, previousLibrary_);
    SetName(painted_, previousEntry_);
    // GroupId still names the new group here. The unlock and the QXVM_GroupOp2020 call must come
    // before the old ids are put back, or they would act on the old group.
    QXVM_UnlockGroup(table, painted_->GroupId);
    painted_->LockedGroup = QXVM_NO_GROUP;
    QXVM_GroupOp2020(table, painted_->GroupId);
    QXVM_GroupOp2293(table);
    painted_->GroupId = oldGroup_;
    painted_->ClassId = oldClass_;
    if (QXVM_LockGroup(table, oldGroup_, 1)) painted_->LockedGroup = oldGroup_;
    // The application was put on the library list under its new names, so the old library and
    // entry are stored as the application again.
    if (QXWS_PainterKindTraitsOf(painter_).savesApplicationRecord) {
        QXDEV_StoreApplication(painter_->Context, previousLibrary_.c_str(), previousEntry_.c_str(), 0, 0);
        QXVM_ClassOp2203(table, previousLibrary_.c_str(), previousEntry_.c_str());
    }
}

BOOL SaveRun::Run() {
    if (NeedsMenu()) {
        Exclaim(painter_, QXWS_IDS_MDI_FRAME_NEEDS_MENU);
        return FALSE;
    }
    if (!ChooseName()) return FALSE;
    if (Vetoed()) return FALSE;
    CQX_WaitCursor wait;
    // Clears the status line on each return below this point. It is declared after the Vetoed
    // test, so a view's reason for refusing is not wiped.
    struct ExitStatus {
        CQXWS_ControlPainter* painter;
        ~ExitStatus() { ResetStatus(painter); }
    } exitStatus{painter_};
    // A Save As onto the object's own entry is a plain save: w_main in orders.qxl saved as W_MAIN
    // in ORDERS.QXL clears the flag. This must precede EntryHeldElsewhere, which would otherwise
    // test the object's own group, and Commit, which overwrites the name compared here.
    if (saveAs_ && SameIgnoringCase(record_.EntryName, painted_->Name()) &&
        SameIgnoringCase(record_.LibraryPath, LibraryOf(painted_).c_str()))
        saveAs_ = FALSE;
    if (EntryHeldElsewhere()) return FALSE;
    // The new library must exist before Commit changes the object; a failure here leaves its name
    // and library untouched.
    if (store_ && saveAs_ && QXWS_PainterKindTraitsOf(painter_).savesApplicationRecord &&
        !QXWS_EnsureLibraryExists(painter_, record_.LibraryPath))
        return FALSE;
    Commit();
    // A form's rowsheets are stored in the transaction that stores the form (a Save As stores
    // every one of them with its copy).
    if (store_ && !QXWS_SubObjectsOf(painter_).StoredEntries(painter_, record_.LibraryPath, saveAs_ != FALSE, formEntries_))
        return FALSE;
    // A text the writer could not complete is never compiled: the save fails as a store would.
    bool written = QXWS_WriteObjectSource(painter_);
    // Last moment at which the object still carries its old ids, as the next step may replace
    // them.
    oldClass_ = painted_->ClassId;
    oldGroup_ = painted_->GroupId;
    // Done even when the text could not be written, so RollBack meets the same state after that
    // failure as after a failed compile.
    if (store_ && saveAs_) MoveGroupForSaveAs();
    else if (store_ && untitled_) NameNewGroup();
    BOOL saved = FALSE;
    if (!written)
        Exclaim(painter_, QXWS_IDS_SAVE_FAILED);
    else
        saved = QXWS_CompileSavedClass(painter_, record_, store_, formEntries_);
    // The sub-objects are told only after their entries went into the library along with the
    // object's.
    if (saved && store_) QXWS_SubObjectsOf(painter_).Stored(painter_);
    if (saved) Succeeded();
    else RollBack();
    return saved;
}

}  // namespace

// FALSE without any message for a null painter, a kind outside the table, or a painter lacking its
// object or context.
BOOL QXWS_GroupSave(CQXWS_ControlPainter* painter, BOOL saveAs, BOOL store) {
    const SaveKind* kind = painter != nullptr ? KindOf(painter) : nullptr;
    if (kind == nullptr || painter->PaintedObject == nullptr || painter->Context == nullptr) return FALSE;
    return SaveRun(painter, *kind, saveAs, store).Run();
}

BOOL QXWS_CheckSaveName(CQXWS_ControlPainter* painter, const char* name) {
    CQXWS_Object* painted = painter->PaintedObject;
    ClassTableRecord* table = TableOf(painter);
    std::string chosen = name != nullptr ? name : "";
    // A null name counts as empty, and an empty name is refused when the window names no menu,
    // since the two then compare equal.
    bool refused = SameIgnoringCase(chosen.c_str(), QXWS_WindowMenuName(painted).c_str()) ||
                   SameIgnoringCase(chosen.c_str(), painted->AncestorName.Text());
    DWORD count = 0;
    GroupClassEntry* classes = QXVM_GetGroupClassesOfType(table, painted->GroupId, QXVM_CLASS_BASEOBJECT, &count);
    for (DWORD index = 0; index < count && !refused; ++index) {
        // The object's own class is passed over; otherwise saving again under the present name
        // would be refused.
        bool own = QXVM_IsNoneClass(classes[index].ClassId) || QXVM_SameTypeId(classes[index].ClassId, painted->ClassId);
        refused = !own && SameIgnoringCase(chosen.c_str(), classes[index].Name);
    }
    // The list belongs to this method and is freed whether or not the name was refused.
    if (classes != nullptr) QXVM_ContextFree(table, classes);
    if (!refused) return TRUE;
    QXSYS_MessageBoxFmt(painter->Context, painter->Window(), PainterTitle(painter).c_str(), MB_ICONEXCLAMATION,
                        g_qxwsProcess.workspaceInstance, QXWS_IDS_INVALID_OBJECT_NAME, chosen.c_str());
    ResetStatus(painter);
    return FALSE;
}

BOOL QXWS_CompileSavedClass(CQXWS_ControlPainter* painter, const SaveAsRecord& record, BOOL store,
                            const std::vector<qxvm::LibraryEntry>& moreEntries) {
    CQXWS_Object* painted = painter->PaintedObject;
    ClassTableRecord* table = TableOf(painter);
    CompilerRecord* compiler = painter->Context->Compiler;
    // The compiler's errors are dropped on each way out, after any message about them has been
    // shown.
    struct ResetAtEnd {
        CompilerRecord* compiler;
        ~ResetAtEnd() { QXCMP_ResetErrors(compiler); }
    } reset{compiler};
    // The text compiled is the text stored: it is put together once.
    std::string text;
    if (qxcmp::CompileClassKeepingText(compiler, painted->GroupId, &text) != 1) {
        QXSYS_ShowCompileErrors(painter->Context, painter->Window());
        return FALSE;
    }
    QXSYS_CompileSucceeded(painter->Context);
    // The painter's lock is let go while the compiled class is looked up and tested, and taken
    // again below.
    QXVM_UnlockGroup(table, painted->GroupId);
    painted->LockedGroup = QXVM_NO_GROUP;
    // The compiled class is found anew by the object's name, which therefore has to match the name
    // given to the class before compiling.
    painted->ClassId = QXVM_FindClassInGroup(table, painted->GroupId, painted->Name());
    QXVM_ClassOp2866(table);
    // The group is locked again on every path: the painter still holds the object.
    // The saved class must make instances; asking makes none.
    const bool instantiable = QXVM_CanCreateInstance(table, painted->ClassId) != 0;
    // Locked before either failure is answered, so a class that cannot make instances still leaves
    // the object held.
    bool relocked = QXVM_LockGroup(table, painted->GroupId, 1) != 0;
    if (relocked) painted->LockedGroup = painted->GroupId;
    if (!instantiable) return FALSE;
    if (!relocked) {
        Exclaim(painter, QXWS_IDS_INTERNAL_ERROR);
        return FALSE;
    }
    if (!store) return TRUE;
    // One open of the library serves the group's entries and those of its OLE data. A failed
    // open or write is told with the library's message, which names the file and the cause.
    QXVM_LIBRARY file = QXVM_LibOpen(painter->Heap, record.LibraryPath, QXVM_LIB_WRITE, 0);
    // A library that did not open skips the store and fails the same way as a failed write. The
    // text is moved into the call and must not be used afterwards.
    const bool stored = file != nullptr && qxvm::StoreGroupText(table, painted->GroupId, std::move(text), file, record.Text, moreEntries);
    // Read straight after the failed open or write, before other library calls are made.
    const std::string cause = stored ? "" : QXVM_LibErrorText();
    // The OLE data follows only when the group's own entries are in, and uses the same open file.
    if (stored) QXWS_SaveOleBinaryData(painter, file, painted->Name());
    QXVM_LibClose(file);
    if (!stored) {
        QXSYS_MessageBoxFmt(painter->Context, painter->Window(), PainterTitle(painter).c_str(), MB_ICONEXCLAMATION,
                            g_qxwsProcess.workspaceInstance, QXWS_IDS_SAVE_FAILED_BECAUSE, cause.c_str());
        return FALSE;
    }
    // The proxy is stored by library path, so this waits until the file above is closed. Its
    // failure does not change the answer.
    QXWS_SaveProxy(painter, record.LibraryPath);
    return TRUE;
}

void QXWS_SaveOleBinaryData(CQXWS_ControlPainter* painter, QXVM_LIBRARY file, const char* name) {
    CQXWS_Object* painted = painter->PaintedObject;
    std::string entry = std::string(name) + QXWS_LoadTemplate(QXWS_IDS_BINARY_EXTENSION);
    if (file == nullptr) return;
    if (painted->Main().OleIndexCounter == 0) {
        // No OLE data: only an entry an earlier save left goes.
        if (QXVM_LibFindEntry(file, entry.c_str()) == 0) QXVM_LibEntryDelete(file, entry.c_str());
        return;
    }
    const std::vector<BYTE> bytes = QXWS_OleDataRecords(QXWS_OleControlsOfKey(painter, QXWS_OleStorageKeyOf(painter)));
    // Starts at -1 so that an entry that fails to open is reported even when there are 0 bytes to
    // write. A short write, say 80 of 120 bytes, is reported too; either way the save itself
    // stands.
    int written = -1;
    if (QXVM_LibEntryOpen(file, entry.c_str(), QXVM_LIB_WRITE, 0) == 0) {
        written = QXVM_LibEntryWrite(file, bytes.data(), DWORD(bytes.size()));
        QXVM_LibEntryClose(file);
    }
    if (written != int(bytes.size())) {
        std::string title = PainterTitle(painter);
        QXSYS_MessageBoxFmt(painter->Context, painter->Window(), title.c_str(), MB_ICONEXCLAMATION,
                            g_qxwsProcess.workspaceInstance, QXWS_IDS_OLE_DATA_SAVE_FAILED);
    }
}

// Does nothing unless the object is a custom class with a proxy name.
void QXWS_SaveProxy(CQXWS_ControlPainter* painter, const char* library) {
    CQXWS_Object* painted = painter->PaintedObject;
    if (!(painted->FrameFlags & QXWS_FRAME_CUSTOM_CLASS) || painted->Main().InstanceText == nullptr || painted->Main().InstanceText[0] == '\0')
        return;
    CompilerRecord* compiler = painter->Context->Compiler;
    // Emptied first so that the list shown on failure holds the proxy's errors only, and emptied
    // again once they are shown.
    QXCMP_ResetErrors(compiler);
    int stored = QXVM_ClassOp2236(TableOf(painter), painted->ClassId, painted->Main().InstanceText, library, "", 0);
    if (stored < 0) QXSYS_ShowCompileErrors(painter->Context, painter->Window());
    QXCMP_ResetErrors(compiler);
    if (stored < 0) Exclaim(painter, QXWS_IDS_PROXY_SAVE_FAILED);
}
