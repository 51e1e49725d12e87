/*
 * Turns a box's type bits into a list of buttons and accepts an answer only when its button is in
 * that list.
 */
#include "platform/win32/message_box.h"

#include <algorithm>
#include <vector>

#include "platform/win32/responder.h"

namespace {

// The buttons of each type of box, left to right.
const std::vector<int>& ButtonsOf(UINT type) {
    // Indexed by the low four bits of the type, so the order must follow MB_OK (0) to
    // MB_RETRYCANCEL (5); a larger value gets the OK box.
    static const std::vector<std::vector<int>> kButtons = {
        {IDOK}, {IDOK, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO}, {IDRETRY, IDCANCEL},
    };
    UINT index = type & MB_TYPEMASK;
    return kButtons[index < kButtons.size() ? index : 0];
}

}  // namespace

namespace qxwin {

bool MessageBoxHasButton(UINT type, int button) {
    const std::vector<int>& buttons = ButtonsOf(type);
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

int MessageBoxDefaultButton(UINT type) {
    const std::vector<int>& buttons = ButtonsOf(type);
    // MB_DEFBUTTON2 is 0x100, so the shift gives index 1, which for MB_YESNO is IDNO.
    // MB_DEFBUTTON3 on a two-button box is past the end and falls back to the first button.
    size_t index = (type & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

}  // namespace qxwin

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    qxwin::ModalRecord modal;
    modal.kind = qxwin::ModalKind::MessageBox;
    modal.owner = owner;
    modal.caption = caption != nullptr ? caption : "Error";
    modal.text = text != nullptr ? text : "";
    modal.style = type;
    qxwin::RecordModal(modal);
    qxwin::Responder::Answer answer;
    if (!qxwin::TakeAnswer(modal, &answer)) return qxwin::MessageBoxDefaultButton(type);
    if (qxwin::MessageBoxHasButton(type, answer.button)) return answer.button;
    qxwin::ReportModalProblem(modal.Describe() + " has no button " + std::to_string(answer.button));
    return qxwin::MessageBoxDefaultButton(type);
}
