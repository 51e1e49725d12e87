// The modal user interface of a session run: the answers the session gives to the next
// message box or dialog, the message boxes it expects, and the log of every modal shown. It
// installs a lenient responder for the run: a modal that the session did not answer takes its
// default answer and is printed as `modal: "CAPTION": "TEXT" -> BUTTON`.
//
// Ownership: a session's runner makes one SessionModals for the run; it owns the responder and
// installs it while it lives (removed when it goes).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "tools/qxhost/session_parser.h"

namespace qxhost {

// What went wrong, with the line of the session it belongs to.
struct SessionFailure {
    int line = 0;
    std::string message;
};

// The text of the first warning or error box among the modals shown from that place of the
// list on, expected or not.
std::optional<std::string> WarningBoxSince(size_t shownBefore);

class SessionModals {
public:
    SessionModals();
    ~SessionModals();
    SessionModals(const SessionModals&) = delete;
    SessionModals& operator=(const SessionModals&) = delete;

    void AnswerMessageBox(int line, int button);
    // answer dialog [ID] set ITEM "TEXT" … press BUTTON; first: the answer of the next modal,
    // ahead of those already given (which then answer the modals it leads to).
    void AnswerDialog(const SessionCommand& command, bool first = false);
    // answer sheet "CAPTION" [page "TITLE"] set … press ok|cancel|apply; a sheet still open
    // after the press (a page refused to apply) is cancelled, which the log shows.
    void AnswerSheet(const SessionCommand& command);
    // answer file "PATH" | cancel (an empty path)
    void AnswerFile(int line, const std::string& path);
    // answer popup "ITEM": the next popup menu's item of that text
    void AnswerPopup(int line, const std::string& item);
    void ExpectMessageBox(int line, const std::string& text);
    // window "CAPTION" set … press BUTTON: the steps on the open window of that caption at once;
    // the problem when it is not open or a step cannot be taken.
    std::optional<std::string> DriveWindow(const SessionCommand& command);
    // Answers the next message boxes "no" (those without a No button take their default):
    // for the save prompts of painters closed at the end of a run.
    void DeclineSaves(size_t count);

    // After each command: logs the modals shown since the last call (printing those that took
    // their default answer) and checks them against the expected message boxes. The first
    // failure: a box whose text is not the one expected, or a problem of an answer.
    std::optional<SessionFailure> Settle(int line);
    // After a command that is not itself an answer: a popup answer given before it that no
    // popup menu took (the click meant to open the menu missed), which would else be taken by
    // a later modal.
    std::optional<SessionFailure> UntakenPopup() const;
    // At the end of the run: an expected box that never came, an answer never taken.
    std::optional<SessionFailure> Finish();

    const std::vector<std::string>& Log() const { return log_; }

    // The text of the first warning or error box (exclamation or stop icon) among the modals
    // shown from that place of the list on: what a save reports its failure with. None while the
    // session expects a message box (the expectation judges what is shown).
    std::optional<std::string> WarningSince(size_t shownBefore) const;

private:
    struct QueuedAnswer {
        int line;
        qxwin::ModalKind kind;
        int button;               // of a message box
        std::string description;  // "ok", "press \"OK\""
    };
    struct Expected {
        int line;
        std::string text;
    };
    void Note(const qxwin::ModalRecord& modal);

    qxwin::Responder responder_;
    std::deque<QueuedAnswer> answers_;
    std::deque<Expected> expected_;
    std::vector<std::string> log_;
    std::vector<std::string> problems_;
    std::optional<SessionFailure> mismatch_;
    size_t seen_ = 0;
};

}  // namespace qxhost
