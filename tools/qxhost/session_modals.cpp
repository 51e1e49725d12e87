/*
 * Answers the modals a session brings up and checks them against what the session expects. Each
 * answer is queued twice: with the responder, which acts when the modal appears, and in answers_,
 * from which Note later tells what was answered. Settle goes through the modals shown since its
 * last call, passes each to Note, and hands out the first failure, which the handlers or Note have
 * left in mismatch_. Finish and UntakenPopup report what is still queued, so they mean something
 * only once Settle has caught up. DriveWindow stands apart: it works at once on a window that is
 * already open.
 */
#include "tools/qxhost/session_modals.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/win32/common_controls.h"
#include "tools/qxhost/session_vocabulary.h"

namespace qxhost {
namespace {

// Drops each '&', so that a session can write "Save" for a button captioned "&Save". At most 255
// characters are read.
std::string PlainCaption(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    std::string plain;
    for (const char* c = text; *c != 0; ++c)
        if (*c != '&') plain.push_back(*c);
    return plain;
}

// A dialog's control by id, by its own caption, or by the caption of the label before it.
HWND FindItem(HWND dialog, const DialogItem& item) {
    // An item not given by caption is either a button word or a number: a word ButtonOfWord does
    // not know gives 0, and the text is then read as a control id.
    if (!item.byCaption) {
        int button = ButtonOfWord(item.item);
        return GetDlgItem(dialog, button != 0 ? button : std::atoi(item.item.c_str()));
    }
    // The siblings are walked in their window order, which for a dialog is the order of its
    // template; that is why the control after a label is the one it describes.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (PlainCaption(child) != item.item) continue;
        char className[32] = {};
        GetClassNameA(child, className, sizeof className);
        HWND next = GetWindow(child, GW_HWNDNEXT);
        // A label stands for the control behind it, such as the edit box after "Name:". A static
        // text with nothing after it stands for itself.
        return _stricmp(className, "Static") == 0 && next != nullptr ? next : child;
    }
    return nullptr;
}

// A dialog whose caption is not the one the answer expects: the caption expected, the one the
// dialog shows and, when its template gives another, the template's.
std::string CaptionMismatch(const std::string& expected, const qxwin::ModalRecord& shown, HWND dialog) {
    const std::string showing = PlainCaption(dialog);
    std::string message = "answer dialog: expected the dialog " + QuoteText(expected) + ", got the dialog " + QuoteText(showing);
    if (shown.caption != showing) message += " (dialog " + std::to_string(shown.templateId) + " " + QuoteText(shown.caption) + ")";
    return message;
}

std::string ItemText(const DialogItem& item) { return item.byCaption ? QuoteText(item.item) : item.item; }

// The entry of a list box, a combo box's list or a list view whose text is exactly that; -1
// when none is.
int ListEntry(HWND list, const std::string& text) {
    char className[32] = {};
    GetClassNameA(list, className, sizeof className);
    // A list view knows neither of the find messages of list boxes and combo boxes, so it is
    // searched with its own.
    if (_stricmp(className, WC_LISTVIEWA) == 0) {
        LVFINDINFOA find{};
        find.flags = LVFI_STRING;
        find.psz = text.c_str();
        const LRESULT found = SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find));
        return found < 0 ? -1 : static_cast<int>(found);
    }
    // Whatever is not a combo box is asked as a list box. The start index of -1 makes the search
    // cover the list from its first entry.
    const bool combo = _stricmp(className, "ComboBox") == 0;
    const LRESULT found = SendMessageA(list, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text.c_str()));
    return found < 0 ? -1 : static_cast<int>(found);
}

// What an item shows: a list's chosen entry ("" for none), else its text.
std::string ShownText(HWND item) {
    char className[32] = {};
    GetClassNameA(item, className, sizeof className);
    const bool combo = _stricmp(className, "ComboBox") == 0;
    if (!combo && _stricmp(className, "ListBox") != 0) {
        // One more than the length, for the closing zero that GetWindowTextA writes; the resize to
        // the copied count takes it off again. A text of 5 characters gets a buffer of 6 and ends
        // at size 5.
        std::string text(size_t(GetWindowTextLengthA(item)) + 1, '\0');
        text.resize(size_t(GetWindowTextA(item, text.data(), int(text.size()))));
        return text;
    }
    const LRESULT chosen = SendMessageA(item, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    // Both messages answer a negative value when nothing is chosen.
    if (chosen < 0) return {};
    // An error answer is negative too; raised to 0 it still leaves a buffer of one character
    // instead of a huge or empty one.
    std::string text(size_t(std::max<LRESULT>(0, SendMessageA(item, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, WPARAM(chosen), 0))) + 1, '\0');
    text.resize(size_t(std::max<LRESULT>(0, SendMessageA(item, combo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(chosen), reinterpret_cast<LPARAM>(text.data())))));
    return text;
}

// A further entry of a multiple-selection list chosen with Ctrl held: it joins the selection.
void PickFurther(HWND list, int entry) {
    SendMessageA(list, LB_SETSEL, TRUE, entry);
    // LB_SETSEL tells the parent nothing, so the notice a real click would cause is sent by hand;
    // without it the dialog would not react to the longer selection.
    SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// Does what the setting says to the item as a person would; the problem when it cannot.
std::optional<std::string> ApplySetting(qxwin::DialogDriver& dialog, HWND item, const DialogSetting& setting) {
    // The driver's calls take a control id while the plain messages go to the window itself, so
    // both are used below.
    const int id = GetDlgCtrlID(item);
    switch (setting.action) {
    case DialogAction::Set:
        dialog.Type(id, setting.text);
        return std::nullopt;
    case DialogAction::Check:
        // Any text but "on" clears the box.
        dialog.Check(id, setting.text == "on");
        return std::nullopt;
    case DialogAction::Page:
        // AnswerSheet deals with page settings itself and never passes them here, so this is
        // reached from a dialog or a window only.
        return "a page can only be chosen in a sheet";
    case DialogAction::Click:
        // A drawn button takes the press of the mouse; a push button its click.
        SendMessageA(item, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageA(item, WM_LBUTTONUP, 0, 0);
        dialog.Pump();
        return std::nullopt;
    case DialogAction::Scroll:
        // A scroll bar control tells its parent, as a click on its arrows or in its shaft does.
        SendMessageA(GetParent(item), WM_VSCROLL, MAKEWPARAM(ScrollCodeOfWord(setting.text), 0), reinterpret_cast<LPARAM>(item));
        dialog.Pump();
        return std::nullopt;
    case DialogAction::Pick: {
        // The first entry is chosen as a plain click would, and the ones in more join it. An entry
        // that is not found ends the work there, with the earlier ones left chosen.
        std::vector<std::string> entries{setting.text};
        entries.insert(entries.end(), setting.more.begin(), setting.more.end());
        for (size_t i = 0; i < entries.size(); ++i) {
            const int entry = ListEntry(item, entries[i]);
            if (entry < 0) return "its list " + ItemText(setting.item) + " has no entry " + QuoteText(entries[i]);
            if (i == 0) dialog.Select(id, entry);
            else PickFurther(item, entry);
            dialog.Pump();
        }
        return std::nullopt;
    }
    case DialogAction::Expect: {
        // Changes nothing: it compares the whole text, case included. A list box or combo box with
        // no entry chosen matches only an empty text.
        const std::string shown = ShownText(item);
        if (shown != setting.text) return ItemText(setting.item) + " shows " + QuoteText(shown) + ", not " + QuoteText(setting.text);
        return std::nullopt;
    }
    case DialogAction::Select: {
        const int entry = ListEntry(item, setting.text);
        if (entry < 0) return "its list " + ItemText(setting.item) + " has no entry " + QuoteText(setting.text);
        dialog.Select(id, entry);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

}  // namespace

// The responder is a member and its callback holds this object's address, so the object has to
// stay where it is while installed. Problems starting with "unanswered " are left out because Note
// already reports a modal without an answer, and that does not fail the session.
SessionModals::SessionModals()
    : responder_(qxwin::ResponderMode::Lenient, [this](const std::string& problem) {
          if (problem.rfind("unanswered ", 0) != 0) problems_.push_back(problem);
      }) {
    // The record of shown modals is shared by the whole process; emptied here, it holds only what
    // appears from now on, and seen_ can count through it.
    qxwin::ClearShownModals();
    qxwin::InstallResponder(&responder_);
}

// Taken out before the member responder_ is destroyed, so that no later modal calls into it.
SessionModals::~SessionModals() { qxwin::InstallResponder(nullptr); }

void SessionModals::AnswerMessageBox(int line, int button) {
    responder_.AnswerMessageBox(button);
    // The button is kept with the answer so that Note can tell whether the box shown really had
    // it.
    answers_.push_back({line, qxwin::ModalKind::MessageBox, button, WordOfButton(button)});
}

// Queues a handler that checks the dialog, applies the settings in order and presses the closing
// button. The command must have a press, as it is read without a test; a dialog number and a
// caption are optional, and each is checked only when given.
void SessionModals::AnswerDialog(const SessionCommand& command, bool first) {
    const int line = command.line;
    const std::optional<int> wanted = command.numbers.empty() ? std::nullopt : std::optional<int>(command.numbers[0]);
    const std::vector<DialogSetting> settings = command.settings;
    const DialogItem press = *command.press;
    const std::string caption = command.target;
    // Runs when the dialog appears, which may be after the command is gone, so it captures copies
    // of all it needs from it.
    responder_.HandleDialog([this, line, wanted, settings, press, caption](qxwin::DialogDriver& dialog) {
        // A copy: the dialog may show more modals before it ends, which grows the list.
        const qxwin::ModalRecord shown = qxwin::ShownModals().back();
        // Only the first mismatch is kept, as later ones tend to follow from it. Escape is pressed
        // so that the dialog ends and the program under it can go on; Settle then reports the
        // failure.
        auto refuse = [&](const std::string& why) {
            if (!mismatch_) mismatch_ = SessionFailure{line, why};
            dialog.PressEscape();
        };
        if (wanted && static_cast<int>(shown.templateId) != *wanted)
            return refuse("answer dialog: expected dialog " + std::to_string(*wanted) + ", got " + shown.Describe());
        // The caption as the dialog shows it (its procedure may set it when it starts, so the
        // template's caption in the record is not the one compared).
        if (!caption.empty() && PlainCaption(dialog.Dialog()) != caption) return refuse(CaptionMismatch(caption, shown, dialog.Dialog()));
        // Each item is looked up just before its setting is applied, since an earlier setting may
        // have changed captions or controls.
        for (const DialogSetting& setting : settings) {
            HWND item = FindItem(dialog.Dialog(), setting.item);
            if (item == nullptr) return refuse("answer dialog: " + shown.Describe() + " has no item " + ItemText(setting.item));
            if (std::optional<std::string> problem = ApplySetting(dialog, item, setting))
                return refuse("answer dialog: " + shown.Describe() + ": " + *problem);
        }
        HWND button = FindItem(dialog.Dialog(), press);
        if (button == nullptr) return refuse("answer dialog: " + shown.Describe() + " has no button " + ItemText(press));
        dialog.Click(GetDlgCtrlID(button));
        // A dialog that turns down its input stays open after the press; that counts as a
        // mismatch, and refuse dismisses it.
        if (!dialog.Ended()) refuse("answer dialog: " + shown.Describe() + " did not close on " + ItemText(press));
    }, first);
    const QueuedAnswer answer{line, qxwin::ModalKind::Dialog, 0, "press " + ItemText(press)};
    // Must go to the same end as the handler given to the responder with first, or Note would pair
    // the modals with the wrong answers.
    if (first) answers_.push_front(answer);
    else answers_.push_back(answer);
}

// The counterpart of AnswerDialog for property sheets. Here the caption is always compared, and
// with the one in the record; settings may also turn to another page. The command must have a
// press.
void SessionModals::AnswerSheet(const SessionCommand& command) {
    const int line = command.line;
    const std::string caption = command.target;
    const std::vector<DialogSetting> settings = command.settings;
    const std::string press = command.press->item;
    responder_.HandleSheet([this, line, caption, settings, press](qxwin::SheetDriver& sheet) {
        const qxwin::ModalRecord shown = qxwin::ShownModals().back();
        auto refuse = [&](const std::string& why) {
            if (!mismatch_) mismatch_ = SessionFailure{line, why};
            sheet.PressCancel();
        };
        if (shown.caption != caption) return refuse("answer sheet: expected the sheet " + QuoteText(caption) + ", got " + shown.Describe());
        for (const DialogSetting& setting : settings) {
            // Pages are found by title, counting up from 0; reaching PageCount means that no title
            // matched. The sheet can also refuse to leave the page shown, which fails the answer.
            if (setting.action == DialogAction::Page) {
                int page = 0;
                while (page < sheet.PageCount() && sheet.PageTitle(page) != setting.text) ++page;
                if (page == sheet.PageCount()) return refuse("answer sheet: " + shown.Describe() + " has no page " + QuoteText(setting.text));
                if (!sheet.SelectPage(page)) return refuse("answer sheet: the page shown refused to go to " + QuoteText(setting.text));
                continue;
            }
            // Fetched anew for each setting, as a page setting before it may have changed which
            // page is in front.
            qxwin::DialogDriver page = sheet.Page();
            HWND item = FindItem(page.Dialog(), setting.item);
            if (item == nullptr) return refuse("answer sheet: its page has no item " + ItemText(setting.item));
            if (std::optional<std::string> problem = ApplySetting(page, item, setting)) return refuse("answer sheet: " + *problem);
        }
        if (press == "ok") sheet.PressOk();
        else if (press == "apply") sheet.PressApply();
        else sheet.PressCancel();
        // Not a mismatch: applying, for one, leaves a sheet open by design. It is cancelled so
        // that the modal ends, and the printed line tells of it.
        if (!sheet.Ended()) {
            std::printf("modal: sheet %s stayed open after %s -> cancel\n", QuoteText(caption).c_str(), press.c_str());
            sheet.PressCancel();
        }
    });
    answers_.push_back({line, qxwin::ModalKind::PropertySheet, 0, "press " + press});
}

void SessionModals::AnswerFile(int line, const std::string& path) {
    responder_.AnswerFile(path);
    // An empty path stands for cancelling the file dialog.
    answers_.push_back({line, qxwin::ModalKind::FileDialog, 0, path.empty() ? "cancel" : "choose " + QuoteText(path)});
}

void SessionModals::AnswerPopup(int line, const std::string& item) {
    responder_.PickMenuItem(item);
    answers_.push_back({line, qxwin::ModalKind::PopupMenu, 0, "pick " + QuoteText(item)});
}

void SessionModals::DeclineSaves(size_t count) {
    for (size_t i = 0; i < count; ++i) AnswerMessageBox(0, IDNO);
}

// Needs no queue, since the window is open already: the settings and the press are carried out
// before this returns, and a problem goes straight back to the caller. Settings applied before the
// problem stay applied. The command must have a press.
std::optional<std::string> SessionModals::DriveWindow(const SessionCommand& command) {
    struct Search {
        std::string caption;
        HWND found = nullptr;
    } search{command.target};
    // The callback of EnumWindows cannot capture, so the search travels through its LPARAM.
    // Returning FALSE ends the walk at the first visible window with that caption.
    EnumWindows([](HWND window, LPARAM data) -> BOOL {
        auto* wanted = reinterpret_cast<Search*>(data);
        if (!IsWindowVisible(window) || PlainCaption(window) != wanted->caption) return TRUE;
        wanted->found = window;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) return "no window " + QuoteText(command.target) + " is open";
    qxwin::DialogDriver window(search.found);
    for (const DialogSetting& setting : command.settings) {
        HWND item = FindItem(search.found, setting.item);
        if (item == nullptr) return QuoteText(command.target) + " has no item " + ItemText(setting.item);
        if (std::optional<std::string> problem = ApplySetting(window, item, setting)) return QuoteText(command.target) + ": " + *problem;
    }
    HWND button = FindItem(search.found, *command.press);
    if (button == nullptr) return QuoteText(command.target) + " has no button " + ItemText(*command.press);
    window.Click(GetDlgCtrlID(button));
    // Lets what the click posted be handled before the caller looks at the result.
    window.Pump();
    return std::nullopt;
}

void SessionModals::ExpectMessageBox(int line, const std::string& text) { expected_.push_back({line, text}); }

// Pairs one shown modal with the front of answers_, writes the log line, and checks a message box
// against the next expected text.
void SessionModals::Note(const qxwin::ModalRecord& modal) {
    std::string answer;
    // Only the front answer is looked at. When its kind differs it stays queued for a later modal,
    // and this one counts as unanswered.
    bool answered = !answers_.empty() && answers_.front().kind == modal.kind;
    if (answered) {
        answer = answers_.front().description;
        // An answer naming a button the box lacks is used up all the same, but logged as the
        // default button and marked "(default)": a "no" queued for a box with only OK is logged
        // with the word for OK.
        const bool buttonShown = modal.kind != qxwin::ModalKind::MessageBox || qxwin::MessageBoxHasButton(modal.style, answers_.front().button);
        answers_.pop_front();
        if (!buttonShown) answer = WordOfButton(qxwin::MessageBoxDefaultButton(modal.style));
        answered = buttonShown;
    } else if (modal.kind == qxwin::ModalKind::MessageBox) {
        answer = WordOfButton(qxwin::MessageBoxDefaultButton(modal.style));
    } else {
        answer = modal.kind == qxwin::ModalKind::PopupMenu ? "nothing" : "cancel";
    }
    // Answered modals go to the log alone; unanswered ones are printed as well, so that a surprise
    // shows in the output.
    if (!answered) {
        std::string shown = modal.kind == qxwin::ModalKind::MessageBox
                                ? QuoteText(modal.caption) + ": " + QuoteText(modal.text)
                                : modal.Describe();
        std::printf("modal: %s -> %s\n", shown.c_str(), answer.c_str());
    }
    log_.push_back(modal.Describe() + " -> " + answer + (answered ? "" : " (default)"));
    // Each message box uses up one expectation while any are left, whether the text matches or
    // not, so expectations must be queued in the order the boxes appear.
    if (modal.kind != qxwin::ModalKind::MessageBox || expected_.empty()) return;
    Expected expected = std::move(expected_.front());
    expected_.pop_front();
    if (expected.text != modal.text && !mismatch_)
        mismatch_ = SessionFailure{expected.line, "expect messagebox: expected " + QuoteText(expected.text) + ", got " +
                                                      QuoteText(modal.text)};
}

// Call it after a command, with that command's line. A mismatch carries the line of its own answer
// or expectation; a problem from the responder has none and gets the line given here.
std::optional<SessionFailure> SessionModals::Settle(int line) {
    const std::vector<qxwin::ModalRecord>& shown = qxwin::ShownModals();
    // seen_ is kept between calls, so each modal is noted once.
    for (; seen_ < shown.size(); ++seen_) Note(shown[seen_]);
    std::optional<SessionFailure> failure = std::move(mismatch_);
    // Moving out of an optional leaves it holding a value, so without the reset the same failure
    // would block later ones and be reported again.
    mismatch_.reset();
    // A mismatch goes before the responder's problems, and of those only the first is reported;
    // the rest are dropped below.
    if (!failure && !problems_.empty()) failure = SessionFailure{line, problems_.front()};
    problems_.clear();
    return failure;
}

std::optional<std::string> SessionModals::WarningSince(size_t shownBefore) const {
    // While an expectation is queued a box is foreseen, so none is reported as a warning. Note
    // takes expectations off the queue, so it matters whether this is asked before or after
    // Settle.
    if (!expected_.empty()) return std::nullopt;
    return WarningBoxSince(shownBefore);
}

std::optional<std::string> WarningBoxSince(size_t shownBefore) {
    const std::vector<qxwin::ModalRecord>& shown = qxwin::ShownModals();
    for (size_t at = shownBefore; at < shown.size(); ++at) {
        // The mask leaves the icon bits alone: MB_YESNO with MB_ICONEXCLAMATION is 0x34, which
        // gives 0x30. Information and question boxes do not count as warnings.
        const UINT icon = shown[at].style & MB_ICONMASK;
        if (shown[at].kind == qxwin::ModalKind::MessageBox && (icon == MB_ICONEXCLAMATION || icon == MB_ICONHAND)) return shown[at].text;
    }
    return std::nullopt;
}

// Answers of other kinds may wait for a later command and are passed over. The queue is left as it
// is.
std::optional<SessionFailure> SessionModals::UntakenPopup() const {
    for (const QueuedAnswer& answer : answers_)
        if (answer.kind == qxwin::ModalKind::PopupMenu)
            return SessionFailure{answer.line, "answer popup: no popup menu took this answer (" + answer.description +
                                                   "): the command after it opened none"};
    return std::nullopt;
}

// For the end of the session, after the last Settle. A missing message box is reported before an
// unused answer, and only the first of either.
std::optional<SessionFailure> SessionModals::Finish() {
    if (!expected_.empty())
        return SessionFailure{expected_.front().line, "expect messagebox: expected " + QuoteText(expected_.front().text) +
                                                          ", but no message box was shown"};
    if (!answers_.empty())
        return SessionFailure{answers_.front().line, "answer: no modal took this answer (" + answers_.front().description + ")"};
    return std::nullopt;
}

}  // namespace qxhost
