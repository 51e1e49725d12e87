// For the host and tests: the responder that answers modal user interface, which never blocks
// here. A message box, dialog, property sheet or popup menu takes the next queued answer when it
// is of its kind; every modal shown is recorded. Strict responders report a modal that nothing
// answers (and answers queued but never taken) through their failure callback; lenient ones
// log it. Either way the modal then takes the default answer: a message box its default button,
// a dialog or sheet is cancelled, a popup menu picks nothing. A run that does not settle within
// the step limit is reported and cancelled the same way.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/windows.h"

namespace qxwin {

enum class ModalKind { MessageBox, Dialog, PropertySheet, PopupMenu, FileDialog };

// An item of a popup menu as it was shown (after the owner's WM_INITMENUPOPUP).
struct ModalMenuItem {
    UINT command = 0;  // 0 for separators and items that open a submenu
    std::string text;
    UINT state = 0;    // GetMenuState bits: MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR ...
};

struct ModalRecord {
    ModalKind kind = ModalKind::MessageBox;
    HWND owner = nullptr;
    UINT templateId = 0;             // dialogs
    std::string caption;             // box, dialog or sheet caption
    std::string text;                // a message box's text
    UINT style = 0;                  // MB_ style of a box, TPM_ flags of a menu
    std::vector<std::string> texts;  // item texts of a dialog when shown, page titles, menu item texts
    std::vector<ModalMenuItem> menuItems;

    // "message box "Caption": "Text"", "dialog 6151 "Caption"" ...
    std::string Describe() const;
};

// What a person does with an open dialog. Every action delivers the messages the real action
// gives; nothing posted is dispatched until Pump.
class DialogDriver {
public:
    explicit DialogDriver(HWND dialog) : dialog_(dialog) {}
    virtual ~DialogDriver() = default;

    HWND Dialog() const { return dialog_; }
    HWND Item(int id) const;
    std::string Text(int id) const;
    // Replaces the text of an edit (a combo box's edit) as typing does: EN_UPDATE, EN_CHANGE.
    void Type(int id, const std::string& text);
    void Click(int id);                    // BM_CLICK: BN_CLICKED, auto boxes toggling first
    void Check(int id, bool checked);      // clicks when the state differs
    bool IsChecked(int id) const;
    void Select(int id, int index);        // a list or combo item chosen by the mouse
    void PressEnter();                     // the default button
    void PressEscape();                    // IDCANCEL
    bool Ended() const;                    // EndDialog was called
    bool Pump();                           // false when the step limit stopped it

protected:
    HWND dialog_;
};

// A property sheet, driven page by page: the sheet's own buttons are its items (IDOK,
// IDCANCEL, IDHELP and the Apply button), the active page's items are driven through Page().
class SheetDriver : public DialogDriver {
public:
    explicit SheetDriver(HWND sheet) : DialogDriver(sheet) {}
    HWND Sheet() const { return dialog_; }

    int PageCount() const;
    int CurrentPage() const;
    std::string PageTitle(int index) const;
    // As a click on the page's tab: false when the active page refuses to be left.
    bool SelectPage(int index);
    // The active page, driven like a dialog.
    DialogDriver Page() const;

    void PressOk() { Click(IDOK); }
    void PressCancel() { Click(IDCANCEL); }
    void PressApply();
    void PressHelp() { Click(IDHELP); }
    bool IsApplyEnabled() const;
};

using DialogHandler = std::function<void(DialogDriver&)>;
using SheetHandler = std::function<void(SheetDriver&)>;

enum class ResponderMode { Strict, Lenient };

class Responder {
public:
    explicit Responder(ResponderMode mode, std::function<void(const std::string&)> onFailure = {});

    void AnswerMessageBox(int button);
    // The handler ends the dialog by a button (or EndDialog); first: it answers the next modal,
    // before the answers queued so far.
    void HandleDialog(DialogHandler handler, bool first = false);
    void HandleSheet(SheetHandler handler);
    void PickMenuCommand(UINT command);         // 0 picks nothing
    // The popup's item of that text (without its "&" marks and what follows a tab).
    void PickMenuItem(const std::string& text);
    void AnswerFile(const std::string& path);   // an open-file dialog's choice; "" cancels it

    ResponderMode Mode() const { return mode_; }
    size_t StepLimit() const { return stepLimit_; }
    void SetStepLimit(size_t steps) { stepLimit_ = steps; }
    size_t Pending() const { return answers_.size(); }
    // What went unanswered or wrong so far (also given to the failure callback at once).
    const std::vector<std::string>& Problems() const { return problems_; }

    struct Answer {
        ModalKind kind;
        int button = 0;
        UINT command = 0;
        DialogHandler dialog;
        SheetHandler sheet;
        std::string path;  // a file dialog's choice; empty: cancelled
        std::string item;  // a popup menu's item picked by its text
    };
    // For the modal functions: the next answer if it is of the modal's kind.
    bool Take(const ModalRecord& modal, Answer* answer);
    void Report(const std::string& problem);

private:
    ResponderMode mode_;
    std::function<void(const std::string&)> onFailure_;
    std::deque<Answer> answers_;
    std::vector<std::string> problems_;
    size_t stepLimit_ = 10000;
};

// The responder consulted by every modal (none: lenient defaults); not owned.
void InstallResponder(Responder* responder);
Responder* InstalledResponder();

// Every modal shown since the last clear, in order.
const std::vector<ModalRecord>& ShownModals();
void ClearShownModals();

// For the modal functions: records a modal as shown, and takes its answer from the installed
// responder (false, after reporting it, when there is none).
void RecordModal(const ModalRecord& modal);
bool TakeAnswer(const ModalRecord& modal, Responder::Answer* answer);
// Reports a problem of a modal run to the installed responder (logged when there is none).
void ReportModalProblem(const std::string& problem);
// Pumps within the responder's step limit; false (after reporting it) when the run did not settle.
bool PumpModal(const ModalRecord& modal);

}  // namespace qxwin
