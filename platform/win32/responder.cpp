/*
 * Answers modal windows from a script: answers are queued in the order the windows are expected,
 * and each window shown takes the front one if its kind matches. A mismatch, or a modal loop that
 * doesn't settle, becomes a problem kept by the responder and passed to its callback. The
 * installed responder and the list of shown modals are shared by the whole process, and the list
 * is kept whether or not a responder is installed.
 */
#include "platform/win32/responder.h"

#include <map>
#include <utility>

#include "platform/win32/message_pump.h"

namespace qxwin {
namespace {

// Not owned: whoever installs a responder must install another, or null, before destroying it.
Responder* g_responder = nullptr;

std::vector<ModalRecord>& Shown() {
    static std::vector<ModalRecord> shown;
    return shown;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A new ModalKind needs an entry here, as at() throws for a kind that is missing.
const char* KindName(ModalKind kind) {
    static const std::map<ModalKind, const char*> kNames = {{ModalKind::MessageBox, "message box"},
                                                            {ModalKind::Dialog, "dialog"},
                                                            {ModalKind::PropertySheet, "property sheet"},
                                                            {ModalKind::PopupMenu, "popup menu"},
                                                            {ModalKind::FileDialog, "file dialog"}};
    return kNames.at(kind);
}

}  // namespace

// A dialog with template 120, caption Options and text Saved reads: dialog 120 "Options": "Saved".
// A zero template or an empty string drops its part.
std::string ModalRecord::Describe() const {
    std::string description = KindName(kind);
    if (templateId != 0) description.append(1, ' ').append(std::to_string(templateId));
    if (!caption.empty()) description.append(" ").append(Quoted(caption));
    if (!text.empty()) description.append(": ").append(Quoted(text));
    return description;
}

Responder::Responder(ResponderMode mode, std::function<void(const std::string&)> onFailure)
    : mode_(mode), onFailure_(std::move(onFailure)) {}

// The queueing methods fill Answer by position: kind, button, command, dialog handler, sheet
// handler, file path, menu text. A member added or moved must be matched in each of them.
void Responder::AnswerMessageBox(int button) { answers_.push_back({ModalKind::MessageBox, button, 0, {}, {}, {}, {}}); }

// With first set, the answer goes ahead of those already waiting, for a dialog that opens before
// them.
void Responder::HandleDialog(DialogHandler handler, bool first) {
    Answer answer{ModalKind::Dialog, 0, 0, std::move(handler), {}, {}, {}};
    if (first) answers_.push_front(std::move(answer));
    else answers_.push_back(std::move(answer));
}

void Responder::HandleSheet(SheetHandler handler) {
    answers_.push_back({ModalKind::PropertySheet, 0, 0, {}, std::move(handler), {}, {}});
}

void Responder::PickMenuCommand(UINT command) { answers_.push_back({ModalKind::PopupMenu, 0, command, {}, {}, {}, {}}); }

// Leaves the command 0 and carries the item's text instead.
void Responder::PickMenuItem(const std::string& text) {
    answers_.push_back({ModalKind::PopupMenu, 0, 0, {}, {}, {}, text});
}

void Responder::AnswerFile(const std::string& path) { answers_.push_back({ModalKind::FileDialog, 0, 0, {}, {}, path, {}}); }

// Only the front answer is looked at. If a message box appears while a dialog answer is in front,
// it is reported as unanswered and the queue stays whole, even with a message box answer further
// back.
bool Responder::Take(const ModalRecord& modal, Answer* answer) {
    if (answers_.empty() || answers_.front().kind != modal.kind) {
        Report("unanswered " + modal.Describe());
        return false;
    }
    *answer = std::move(answers_.front());
    answers_.pop_front();
    return true;
}

// The problem is stored before the callback runs, so it is kept even if the callback throws.
void Responder::Report(const std::string& problem) {
    problems_.push_back(mode_ == ResponderMode::Strict ? problem : problem + " (default answer taken)");
    if (onFailure_) onFailure_(problems_.back());
}

void InstallResponder(Responder* responder) { g_responder = responder; }
Responder* InstalledResponder() { return g_responder; }

const std::vector<ModalRecord>& ShownModals() { return Shown(); }
void ClearShownModals() { Shown().clear(); }

void RecordModal(const ModalRecord& modal) { Shown().push_back(modal); }

// False without a responder is silent; with one, Take has already reported the problem.
bool TakeAnswer(const ModalRecord& modal, Responder::Answer* answer) {
    if (g_responder == nullptr) return false;
    return g_responder->Take(modal, answer);
}

void ReportModalProblem(const std::string& problem) {
    if (g_responder != nullptr) g_responder->Report(problem);
}

// Without a responder the step limit is 10000 and a loop that doesn't settle shows only in the
// result.
bool PumpModal(const ModalRecord& modal) {
    PumpResult result = Pump(g_responder != nullptr ? g_responder->StepLimit() : 10000);
    if (!result.settled) ReportModalProblem(modal.Describe() + " did not settle: " + result.loop);
    return result.settled;
}

}  // namespace qxwin
