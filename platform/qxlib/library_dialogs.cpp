/*
 * Runs the modal dialogs in which the user names, picks or deletes library entries, and shows the
 * message boxes that go with them. A dialog's caller fills a DialogState on its own stack; the
 * dialog procedure changes it as the user acts, and the caller reads the choice from it
 * afterwards. The state starts as cancelled and only Finish sets another action. Kinds of entry
 * are looked up through TypeOf and told apart by extension. Save As looks for name clashes after
 * its dialog has closed, and deleting a form asks once more before it writes.
 */
#include "platform/qxlib/library_dialogs.h"

#include "platform/host/context_record.h"
#include "platform/qxlib/object_names.h"
#include "platform/qxvm/library_file.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/resource_registry.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The entry types the environment passes, the kind of entry each lists, and its word.
struct EntryType {
    // Several types share an extension: 0xF, 0x15 and 0x16 all list ".sru" entries, so code that
    // compares kinds compares extensions, not these numbers.
    UINT type;
    const char* extension;
    const char* word;
};
constexpr EntryType kEntryTypes[] = {
    {0, ".sra", "Application"}, {2, ".srf", "Function"},     {7, ".srm", "Menu"},
    {9, ".srs", "Structure"},   {0xF, ".sru", "User Object"}, {0x10, ".srw", "Window"},
    {0x15, ".sru", "User Object"}, {0x16, ".sru", "User Object"}, {0x1D, ".srq", "Query"}, {0x24, ".srx", "Proxy"},
};
constexpr EntryType kAnyEntry = {0xFFFF, ".sr", "Object"};

// An unlisted type falls back to kAnyEntry instead of failing. The result refers to a constant
// table, so a DialogState can keep its address.
const EntryType& TypeOf(UINT type) {
    auto found = std::find_if(std::begin(kEntryTypes), std::end(kEntryTypes), [&](const EntryType& e) { return e.type == type; });
    return found == std::end(kEntryTypes) ? kAnyEntry : *found;
}

constexpr DWORD kItemStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// A label's mnemonic moves the focus to the control after it, so each label stands directly before
// its field. The list box has no LBS_SORT and the combo box no CBS_SORT, because a row's index is
// used as the index into the state's vectors.
constexpr qxwin::DialogItemTemplate kSaveAsItems[] = {
    {"Static", "&Name:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 7, 50, 8},
    {"Edit", "", QXLIB_ITEM_NAME, kItemStyle | WS_BORDER | ES_AUTOHSCROLL, 0, 60, 5, 150, 12},
    {"Static", "&Comments:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 22, 50, 8},
    {"Edit", "", QXLIB_ITEM_COMMENT, kItemStyle | WS_BORDER | ES_AUTOHSCROLL, 0, 60, 20, 150, 12},
    {"ListBox", "", QXLIB_ITEM_ENTRIES, kItemStyle | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 7, 37, 203, 70},
    {"Static", "&Library:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 113, 50, 8},
    {"ComboBox", "", QXLIB_ITEM_LIBRARY, kItemStyle | CBS_DROPDOWNLIST, 0, 60, 111, 150, 60},
    {"Button", "OK", IDOK, kItemStyle | BS_DEFPUSHBUTTON, 0, 218, 5, 50, 14},
    {"Button", "Cancel", IDCANCEL, kItemStyle, 0, 218, 22, 50, 14},
};
// The comment is a Static here and an Edit in the Save As dialog, under the same id, so
// EntryPicked serves both without knowing which one runs.
constexpr qxwin::DialogItemTemplate kEntryItems[] = {
    {"Static", "&Name:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 7, 50, 8},
    {"Edit", "", QXLIB_ITEM_NAME, kItemStyle | WS_BORDER | ES_AUTOHSCROLL, 0, 60, 5, 150, 12},
    {"ListBox", "", QXLIB_ITEM_ENTRIES, kItemStyle | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 7, 22, 203, 70},
    {"Static", "", QXLIB_ITEM_COMMENT, WS_CHILD | WS_VISIBLE, 0, 7, 95, 203, 8},
    {"Static", "&Library:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 110, 50, 8},
    {"ComboBox", "", QXLIB_ITEM_LIBRARY, kItemStyle | CBS_DROPDOWNLIST, 0, 60, 108, 150, 60},
    {"Button", "OK", IDOK, kItemStyle | BS_DEFPUSHBUTTON, 0, 218, 5, 50, 14},
    {"Button", "Cancel", IDCANCEL, kItemStyle, 0, 218, 22, 50, 14},
    {"Button", "&Inherit", QXLIB_ITEM_INHERIT, kItemStyle, 0, 218, 39, 50, 14},
    {"Button", "Ne&w", QXLIB_ITEM_NEW, kItemStyle, 0, 218, 56, 50, 14},
};
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr qxwin::DialogResource kDialogs[] = {
    {QXLIB_DIALOG_SAVE_AS, kDialogStyle, 0, 0, 0, 275, 130, "Save As", 8, "MS Sans Serif", kSaveAsItems},
    {QXLIB_DIALOG_ENTRY, kDialogStyle, 0, 0, 0, 275, 130, "Select Entry", 8, "MS Sans Serif", kEntryItems},
};
constexpr qxwin::ResourceTables kResources = {.dialogs = kDialogs};

HINSTANCE LibraryInstance() { return qxwin::InstanceOfTables(kResources); }

struct ListedEntry {
    std::string name;  // without its extension
    std::string comment;
};

// What one run of a dialog works with and answers.
struct DialogState {
    // Callers fill this aggregate by position, some as far as okAction, so a new field belongs
    // after the existing ones.
    ContextRecord* context;
    const EntryType* type;
    std::string caption;
    std::string name;
    std::string library;
    // In the order of the combo box rows.
    std::vector<std::string> libraries;
    // In the order of the list box rows; FillEntries replaces them together.
    std::vector<ListedEntry> entries;
    std::string comment;
    WORD okAction = QXLIB_ACTION_OPEN;  // what OK answers: inheriting dialogs answer the inherit action
    WORD action = QXLIB_ACTION_CANCEL;
    bool formsOnly = false;  // only windows with rowsheet objects are listed, and no Inherit or New is offered
};

std::vector<ListedEntry> EntriesOf(const std::string& library, const EntryType& type) {
    std::vector<ListedEntry> entries;
    // The extension becomes a pattern anchored at the end: ".srw" gives "\.srw$", while the
    // shorter ".sr" of kAnyEntry gets a dot in place of its last letter and gives "\.sr.$".
    std::string pattern = std::string("\\") + type.extension + (type.extension[3] == '\0' ? "." : "") + "$";
    // The lambda captures nothing, so it can be passed as a plain function pointer; the vector
    // reaches it through the context argument.
    QXVM_FormOp5583(library.c_str(), pattern.c_str(), [](const LibEntryRecord* entry, void* context) -> BOOL {
        std::string name = entry->Name;
        // Cuts at the last dot, so "w_main.srw" is listed as "w_main"; a name without a dot is
        // kept whole, since npos takes the full string.
        static_cast<std::vector<ListedEntry>*>(context)->push_back({name.substr(0, name.rfind('.')), entry->Comment});
        return TRUE;
    }, &entries);
    return entries;
}

// A form's entries in the library: its window, then its rowsheet objects' "NAME@N.rso" and
// "NAME@N.srr" (N digits only); none when the window has no rowsheet object there.
std::vector<std::string> FormEntriesOf(const std::string& library, const std::string& form) {
    std::string error;
    auto file = qxvm::LibraryFile::Open(library, false, error);
    // A library that cannot be opened gives the same empty answer as a window without rowsheet
    // objects.
    if (!file) return {};
    std::vector<std::string> entries;
    const std::string prefix = form + "@";
    for (const qxvm::LibraryEntry& entry : file->List(error)) {
        const std::string_view name = entry.name;
        // For the form "w_main" the prefix has 7 characters, so a name needs at least 12: prefix,
        // one digit and a 4-character extension. This also keeps the subtraction below from
        // wrapping around. The prefix is compared without regard to case.
        if (name.size() <= prefix.size() + 4 || lstrcmpiA(std::string(name.substr(0, prefix.size())).c_str(), prefix.c_str()) != 0) continue;
        const std::string_view number = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        const std::string_view extension = name.substr(name.size() - 4);
        if (!std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; })) continue;
        if (extension == ".rso" || extension == ".srr") entries.emplace_back(name);
    }
    // The window is added only once a rowsheet object was found, so FillEntries and QXLIB_Op60 can
    // read an empty result as "not a form".
    if (entries.empty()) return {};
    entries.insert(entries.begin(), form + ".srw");
    return entries;
}

// Puts the proposed library first, then those of the search list that are not yet present,
// compared without regard to case: proposed "b" with the list "a", "B" gives "b", "a". InitDialog
// relies on this order when it selects row 0.
std::vector<std::string> LibrariesOf(ContextRecord* context, const std::string& proposed) {
    std::vector<std::string> libraries;
    if (!proposed.empty()) libraries.push_back(proposed);
    DWORD count = 0;
    ClassTableRecord* table = context == nullptr ? nullptr : context->ClassTable;
    const char** list = QXVM_GetLibraryList(table, &count);
    for (DWORD i = 0; i < count; ++i)
        if (std::none_of(libraries.begin(), libraries.end(), [&](const std::string& l) { return lstrcmpiA(l.c_str(), list[i]) == 0; }))
            libraries.emplace_back(list[i]);
    // The names were copied into the vector above, so the list can be released here, with the same
    // table it was obtained from.
    QXVM_ContextFree(table, list);
    return libraries;
}

std::string ItemText(HWND dialog, int id) {
    // Longer text is cut to 299 characters, since the terminator takes the last byte.
    char text[300] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Reads the entries of state.library anew and shows them. It has to run after each change of
// state.library, or the rows would no longer match what the dialog works with.
void FillEntries(HWND dialog, DialogState& state) {
    state.entries = state.library.empty() ? std::vector<ListedEntry>{} : EntriesOf(state.library, *state.type);
    // The filter runs before the list box is filled, so that rows and vector keep the same
    // indexes. It opens the library and reads its list again for each window, so its cost grows
    // with their number.
    if (state.formsOnly)
        std::erase_if(state.entries, [&](const ListedEntry& entry) { return FormEntriesOf(state.library, entry.name).empty(); });
    SendDlgItemMessageA(dialog, QXLIB_ITEM_ENTRIES, LB_RESETCONTENT, 0, 0);
    for (const ListedEntry& entry : state.entries)
        SendDlgItemMessageA(dialog, QXLIB_ITEM_ENTRIES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
}

void InitDialog(HWND dialog, DialogState& state) {
    // The dialog procedure finds the state through this slot on later messages.
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    SetWindowTextA(dialog, state.caption.c_str());
    SetDlgItemTextA(dialog, QXLIB_ITEM_NAME, state.name.c_str());
    for (const std::string& library : state.libraries)
        SendDlgItemMessageA(dialog, QXLIB_ITEM_LIBRARY, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(library.c_str()));
    // The entry dialogs start without a library and take the first one; Save As brings its
    // proposed library, which LibrariesOf has put first. Either way row 0 is the current library.
    if (state.library.empty() && !state.libraries.empty()) state.library = state.libraries.front();
    SendDlgItemMessageA(dialog, QXLIB_ITEM_LIBRARY, CB_SETCURSEL, 0, 0);
    if (state.formsOnly)
        for (int button : {QXLIB_ITEM_INHERIT, QXLIB_ITEM_NEW}) ShowWindow(GetDlgItem(dialog, button), SW_HIDE);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the first filling has to be done here.
    FillEntries(dialog, state);
}

// Picking an entry puts its name (and comment) in the fields.
void EntryPicked(HWND dialog, DialogState& state) {
    LRESULT index = SendDlgItemMessageA(dialog, QXLIB_ITEM_ENTRIES, LB_GETCURSEL, 0, 0);
    // Without a selected row LB_GETCURSEL gives LB_ERR, which is -1.
    if (index < 0 || size_t(index) >= state.entries.size()) return;
    SetDlgItemTextA(dialog, QXLIB_ITEM_NAME, state.entries[size_t(index)].name.c_str());
    SetDlgItemTextA(dialog, QXLIB_ITEM_COMMENT, state.entries[size_t(index)].comment.c_str());
}

void LibraryPicked(HWND dialog, DialogState& state) {
    LRESULT index = SendDlgItemMessageA(dialog, QXLIB_ITEM_LIBRARY, CB_GETCURSEL, 0, 0);
    if (index < 0 || size_t(index) >= state.libraries.size()) return;
    state.library = state.libraries[size_t(index)];
    // Only the list is refreshed; the name and comment fields keep their text.
    FillEntries(dialog, state);
}

// Ends the dialog with an action once the name is a valid object name.
void Finish(HWND dialog, DialogState& state, WORD action) {
    std::string name = ItemText(dialog, QXLIB_ITEM_NAME);
    // New needs neither a valid name nor a library and skips both checks. For the other actions a
    // failed check leaves the dialog open, so the user can correct the input.
    if (action != QXLIB_ACTION_NEW && !QXLIB_CheckName(state.context, name.c_str(), 0)) {
        std::string text = "'" + name + "' is an invalid object name.";
        MessageBoxA(dialog, text.c_str(), state.caption.c_str(), MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    if (action != QXLIB_ACTION_NEW && state.library.empty()) {
        MessageBoxA(dialog, "Choose a library.", state.caption.c_str(), MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    // The answer is written only after the checks, so a refused attempt followed by Cancel still
    // reads as cancelled.
    state.name = name;
    state.comment = ItemText(dialog, QXLIB_ITEM_COMMENT);
    state.action = action;
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK LibraryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        InitDialog(dialog, *reinterpret_cast<DialogState*>(lParam));
        return TRUE;
    }
    // Messages that arrive before WM_INITDIALOG find a null state and are left to the default
    // handling.
    auto state = reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (message != WM_COMMAND || state == nullptr) return FALSE;
    int id = LOWORD(wParam);
    int code = HIWORD(wParam);
    // OK takes its action from the state, so the same button can mean open in one dialog and
    // inherit in another.
    const std::pair<int, WORD> buttons[] = {
        {IDOK, state->okAction}, {QXLIB_ITEM_INHERIT, QXLIB_ACTION_INHERIT}, {QXLIB_ITEM_NEW, QXLIB_ACTION_NEW}};
    for (const auto& [button, action] : buttons)
        if (id == button && code == BN_CLICKED) Finish(dialog, *state, action);
    // Escape and the close box also arrive as IDCANCEL with code 0, which is BN_CLICKED. The
    // action is left at cancel.
    if (id == IDCANCEL && code == BN_CLICKED) EndDialog(dialog, IDCANCEL);
    if (id == QXLIB_ITEM_ENTRIES && code == LBN_SELCHANGE) EntryPicked(dialog, *state);
    if (id == QXLIB_ITEM_LIBRARY && code == CBN_SELCHANGE) LibraryPicked(dialog, *state);
    return TRUE;
}

// A given owner wins, then the context's dialog owner, then its frame window. Without a context a
// null owner stays null.
HWND OwnerOf(ContextRecord* context, HWND owner) {
    if (owner != nullptr || context == nullptr) return owner;
    return context->DialogOwner != nullptr ? context->DialogOwner : context->FrameWindow;
}

void RunDialog(UINT templateId, HWND owner, DialogState& state) {
    // The call is modal, so a state on the caller's stack outlives the dialog. The result is
    // dropped: a dialog that could not be created leaves the action at cancel, just as a cancelled
    // one does.
    DialogBoxParamA(LibraryInstance(), MAKEINTRESOURCEA(templateId), OwnerOf(state.context, owner), LibraryDialogProc,
                    reinterpret_cast<LPARAM>(&state));
}

// Cuts the text to fit and ends it with a zero: with size 4, "w_main" becomes "w_m". The size must
// be at least 1, because size - 1 would wrap around at 0.
void Copy(char* target, size_t size, const std::string& text) {
    size_t length = std::min(text.size(), size - 1);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

// The first library of the search list: the host's current library.
std::string CurrentLibrary(ContextRecord* context) {
    std::vector<std::string> libraries = LibrariesOf(context, "");
    return libraries.empty() ? "" : libraries.front();
}

// Serves the open, inherit and select dialogs. okAction decides only what the OK button answers;
// Inherit and New stay on offer, so a caller has to look at Mode before it uses the names.
PainterRequest RunEntryDialog(ContextRecord* context, UINT entryType, HWND owner, const char* caption, const char* name,
                              WORD okAction = QXLIB_ACTION_OPEN) {
    DialogState state{context, &TypeOf(entryType), caption, name == nullptr ? "" : name, "", {}, {}, {}, okAction};
    state.libraries = LibrariesOf(context, CurrentLibrary(context));
    RunDialog(QXLIB_DIALOG_ENTRY, owner, state);
    PainterRequest request{};
    // A cancel gives two empty strings. After New the name is whatever stood in the field,
    // possibly nothing, since Finish does not check it then.
    Copy(request.EntryName, sizeof request.EntryName, state.action == QXLIB_ACTION_CANCEL ? "" : state.name);
    Copy(request.LibraryPath, sizeof request.LibraryPath, state.action == QXLIB_ACTION_CANCEL ? "" : state.library);
    request.Mode = state.action;
    return request;
}

void Report(ContextRecord* context, HWND owner, const std::string& text) {
    MessageBoxA(OwnerOf(context, owner), text.c_str(), "Library", MB_ICONEXCLAMATION | MB_OK);
}

// The kinds whose entries name a global object: one name serves one of them only.
constexpr UINT kNamingTypes[] = {0, 2, 7, 9, 0x10, 0xF};

// Comparing extensions makes 0x15 and 0x16 count too, through ".sru", although kNamingTypes lists
// only 0xF. Queries, proxies and the fallback kind do not count.
bool NamesObject(const EntryType& type) {
    return std::ranges::any_of(kNamingTypes, [&](UINT naming) { return std::string_view(TypeOf(naming).extension) == type.extension; });
}

// A library that cannot be opened counts as not holding the entry.
bool HoldsEntry(const std::string& library, const std::string& entry) {
    std::string error;
    auto file = qxvm::LibraryFile::Open(library, false, error);
    return file && file->Find(entry, error, false).has_value();
}

// Another kind's entry of that name, in the chosen library or one of the search list, as
// "Window w_main.srw in library L"; empty when there is none.
std::string OtherKindHolding(ContextRecord* context, const EntryType& type, const std::string& name,
                             const std::string& library) {
    // The chosen library is searched first, even when it is not in the search list.
    for (const std::string& searched : LibrariesOf(context, library)) {
        // One open of the library for every kind: an open reads its schema and checks its format.
        std::string error;
        auto file = qxvm::LibraryFile::Open(searched, false, error);
        if (!file) continue;
        for (UINT naming : kNamingTypes) {
            const EntryType& other = TypeOf(naming);
            // Saving the window "w_main" looks for w_main.sra, .srf, .srm, .srs and .sru; an
            // existing w_main.srw is left to the replace question in MayStoreUnder.
            if (std::string_view(other.extension) == type.extension) continue;
            const std::string entry = name + other.extension;
            if (file->Find(entry, error, false)) return std::string(other.word) + " " + entry + " in library " + searched;
        }
    }
    return {};
}

// Whether the chosen name may be stored: another kind's entry of the name refuses it; an entry
// of the same kind (but the object's own) is replaced only when the user says so (No by default).
bool MayStoreUnder(ContextRecord* context, HWND owner, const DialogState& state, const std::string& ownName,
                   const std::string& ownLibrary) {
    if (!NamesObject(*state.type)) return true;
    HWND shownBy = OwnerOf(context, owner);
    const std::string holder = OtherKindHolding(context, *state.type, state.name, state.library);
    if (!holder.empty()) {
        const std::string text = "The name " + state.name + " is taken by the " + holder + ". Choose another name.";
        MessageBoxA(shownBy, text.c_str(), state.caption.c_str(), MB_ICONEXCLAMATION | MB_OK);
        return false;
    }
    // Name and library must both match: the same name in another library is a different entry and
    // still brings the question.
    const bool own = lstrcmpiA(state.name.c_str(), ownName.c_str()) == 0 && lstrcmpiA(state.library.c_str(), ownLibrary.c_str()) == 0;
    if (own || !HoldsEntry(state.library, state.name + state.type->extension)) return true;
    const std::string question = "Replace existing " + std::string(state.type->word) + " " + state.name + "?";
    return MessageBoxA(shownBy, question.c_str(), state.caption.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

extern "C" {

SaveAsRecord QXLIB_SaveAsDialog(ContextRecord* context, UINT entryType, HWND owner, const char* name,
                                const char* library, UINT plainSave) {
    SaveAsRecord record{};
    std::string proposedName = name == nullptr ? "" : name;
    std::string proposedLibrary = library == nullptr ? CurrentLibrary(context) : library;
    // An object that already has a name is stored back without a dialog or the clash checks, and
    // the zeroed record already says "not cancelled". A plain save without a name still has to
    // ask.
    if (plainSave && !proposedName.empty()) {
        Copy(record.EntryName, sizeof record.EntryName, proposedName);
        Copy(record.LibraryPath, sizeof record.LibraryPath, proposedLibrary);
        return record;
    }
    DialogState state{context, &TypeOf(entryType), std::string("Save ") + TypeOf(entryType).word, proposedName,
                      proposedLibrary, {}, {}, {}};
    state.libraries = LibrariesOf(context, proposedLibrary);
    RunDialog(QXLIB_DIALOG_SAVE_AS, owner, state);
    const bool chosen = state.action != QXLIB_ACTION_CANCEL;
    // MayStoreUnder runs only after an accepted dialog, so a cancel brings no further box. Its
    // refusal ends the whole call as cancelled; the dialog is not shown again.
    record.Cancelled = chosen && MayStoreUnder(context, owner, state, proposedName, proposedLibrary) ? 0 : 1;
    if (!record.Cancelled) {
        Copy(record.Text, sizeof record.Text, state.comment);
        Copy(record.EntryName, sizeof record.EntryName, state.name);
        Copy(record.LibraryPath, sizeof record.LibraryPath, state.library);
    }
    return record;
}

PainterRequest QXLIB_OpenEntryDialog(ContextRecord* context, UINT entryType, HWND owner) {
    return RunEntryDialog(context, entryType, owner, (std::string("Open ") + TypeOf(entryType).word).c_str(), nullptr);
}

PainterRequest QXLIB_SelectEntryDialog(ContextRecord* context, UINT entryType, HWND owner) {
    // With this okAction, OK and the Inherit button give the same answer.
    return RunEntryDialog(context, entryType, owner, (std::string("Inherit From ") + TypeOf(entryType).word).c_str(),
                          nullptr, QXLIB_ACTION_INHERIT);
}

PainterRequest QXLIB_SelectObjectDialog(ContextRecord* context, UINT entryType, HWND owner, const char* name, DWORD,
                                        DWORD) {
    // The given name is proposed in the name field; the two unnamed arguments have no effect.
    return RunEntryDialog(context, entryType, owner, (std::string("Select ") + TypeOf(entryType).word).c_str(), name);
}

void QXLIB_ReportLoadError(ContextRecord* context, UINT entryType, HWND owner, const char* name, const char* library) {
    std::string text = std::string(TypeOf(entryType).word) + " " + (name == nullptr ? "" : name) +
                       " could not be loaded from library " + (library == nullptr ? "" : library) + ".";
    // The library error text, when there is one, goes on a second line below the sentence.
    std::string why = QXVM_LibErrorText();
    if (!why.empty()) text += "\n" + why;
    Report(context, owner, text);
}

void QXLIB_ReportEntryTypeMismatch(ContextRecord* context, UINT entryType, HWND owner, const char* name) {
    Report(context, owner, std::string(name == nullptr ? "" : name) + " is not a " + TypeOf(entryType).word + ".");
}

// Answers TRUE only once the deletion was written. An unknown operation, a cancel, a "No" and a
// failure all give FALSE; of these, only the failures show a message.
BOOL QXLIB_Op60(ContextRecord* context, DWORD operation, HWND owner) {
    if (operation != QXLIB_OP_DELETE_FORM) return FALSE;
    const char* caption = "Delete Form";
    DialogState state{context, &TypeOf(0x10), caption, "", "", {}, {}, {}};
    state.formsOnly = true;
    state.libraries = LibrariesOf(context, CurrentLibrary(context));
    RunDialog(QXLIB_DIALOG_ENTRY, owner, state);
    if (state.action != QXLIB_ACTION_OPEN) return FALSE;
    // The name may have been typed instead of picked from the filtered list, so it is checked
    // again here.
    const std::vector<std::string> entries = FormEntriesOf(state.library, state.name);
    if (entries.empty()) {
        Report(context, owner, state.name + " is not a form of library " + state.library + ".");
        return FALSE;
    }
    const std::string question = "Delete the form " + state.name + " and its rowsheet objects from library " + state.library + "?";
    if (MessageBoxA(OwnerOf(context, owner), question.c_str(), caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
    std::string error;
    auto file = qxvm::LibraryFile::Open(state.library, true, error);
    // The window and its rowsheet objects are handed over in a single Write.
    if (!file || !file->Write({}, entries, error)) {
        Report(context, owner, state.name + " could not be deleted: " + error);
        return FALSE;
    }
    return TRUE;
}

// Tries to open the library for writing and closes it at once. The answer is about the library as
// a whole, with the name used only in the message, and it holds just for the moment of the call,
// since no handle is kept.
BOOL QXLIB_CheckEntryModifiable(ContextRecord* context, HWND owner, const char* name, const char* library) {
    QXVM_LIBRARY opened = QXVM_LibOpen(nullptr, library, QXVM_LIB_WRITE, 0);
    if (opened != nullptr) {
        QXVM_LibClose(opened);
        return TRUE;
    }
    Report(context, owner, std::string(name == nullptr ? "" : name) + " cannot be modified: " + QXVM_LibErrorText());
    return FALSE;
}
}
