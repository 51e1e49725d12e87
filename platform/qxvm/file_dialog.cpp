/*
 * Answers an open-file request from the responder and writes the choice into the caller's record.
 * The modal is recorded first, then the hook runs, and the answer is taken after that. The choice
 * is checked against the file system and the buffer sizes before the offsets are set.
 */
#include "platform/qxvm/file_dialog.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/win32/headless.h"

namespace {

// A null buffer means the text is not wanted and counts as a fit. The size includes the
// terminator, so 8 characters need 9 bytes.
bool CopyFits(LPSTR buffer, DWORD size, const std::string& text) {
    if (buffer == nullptr) return true;
    if (text.size() >= size) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

// The hook is told the dialog starts, on a window that stands for the dialog.
void TellHook(OPENFILENAMEA* record) {
    if ((record->Flags & OFN_ENABLEHOOK) == 0 || record->lpfnHook == nullptr) return;
    HWND dialog = CreateWindowExA(0, "Static", record->lpstrTitle, WS_POPUP, 0, 0, 0, 0, record->hwndOwner, nullptr, nullptr, nullptr);
    record->lpfnHook(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(record));
    if (dialog != nullptr) DestroyWindow(dialog);
}

}  // namespace

BOOL QXVM_WndOp5716(OPENFILENAMEA* record) {
    if (record == nullptr || record->lpstrFile == nullptr || record->nMaxFile == 0) return FALSE;
    qxwin::ModalRecord modal;
    modal.kind = qxwin::ModalKind::FileDialog;
    modal.owner = record->hwndOwner;
    modal.caption = record->lpstrTitle != nullptr ? record->lpstrTitle : "Open";
    qxwin::RecordModal(modal);
    TellHook(record);
    qxwin::Responder::Answer answer;
    if (!qxwin::TakeAnswer(modal, &answer) || answer.path.empty()) return FALSE;
    std::error_code ignored;
    // The error code overload reports a failed look-up as false instead of throwing; a folder
    // fails the test too.
    if ((record->Flags & OFN_FILEMUSTEXIST) != 0 && !std::filesystem::is_regular_file(answer.path, ignored)) {
        qxwin::ReportModalProblem(modal.Describe() + ": " + answer.path + " does not exist");
        return FALSE;
    }
    const size_t slash = answer.path.find_last_of("/\\:");
    const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    const std::string title = answer.path.substr(nameAt);
    if (!CopyFits(record->lpstrFile, record->nMaxFile, answer.path) ||
        !CopyFits(record->lpstrFileTitle, record->nMaxFileTitle, title))
        return FALSE;
    // For "C:\docs\a.txt" the name offset is 8 and the extension offset 10; without a dot the
    // extension offset is the path's length.
    const size_t dot = title.rfind('.');
    record->nFileOffset = static_cast<WORD>(nameAt);
    record->nFileExtension = static_cast<WORD>(dot == std::string::npos ? answer.path.size() : nameAt + dot + 1);
    return TRUE;
}
