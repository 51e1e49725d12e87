// Insert File: the Open dialog asks for a file and its text goes in at the caret as one change of
// the editor (one step of its own Undo, the site told once). A file the editor cannot read, or
// one that holds NUL bytes (no text a script can keep), is refused with a message and nothing
// changes.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/qxscr/script_editor.h"
#include "platform/qxvm/file_dialog.h"

namespace {

constexpr char kInsertFileCaption[] = "Insert File";

// The dialog's filter: the texts between the commas, each ended by NUL, the list by another.
std::string DialogFilter(const char* filter) {
    std::string pairs = filter != nullptr ? filter : "";
    for (char& c : pairs)
        if (c == ',') c = '\0';
    if (pairs.empty() || pairs.back() != '\0') pairs.push_back('\0');
    pairs.push_back('\0');
    return pairs;
}

bool ReadWholeFile(const char* path, std::string* bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

}  // namespace

HRESULT CQXSCR_Editor::InsertFile(DWORD, const char* extension, const char* filter) {
    if (readOnly_) {
        MessageBeep(MB_OK);
        return S_FALSE;
    }
    const std::string filterPairs = DialogFilter(filter);
    char path[MAX_PATH] = {};
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = window_;
    request.lpstrFilter = filterPairs.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = path;
    request.nMaxFile = sizeof path;
    request.lpstrTitle = kInsertFileCaption;
    request.lpstrDefExt = extension;
    // A missing file is told by the read below, as an unreadable one is.
    request.Flags = OFN_HIDEREADONLY;
    if (!QXVM_WndOp5716(&request)) return S_FALSE;
    std::string bytes;
    const char* refusal = nullptr;
    if (!ReadWholeFile(path, &bytes)) refusal = "cannot be read";
    else if (std::memchr(bytes.data(), '\0', bytes.size()) != nullptr) refusal = "is not a text file";
    if (refusal != nullptr) {
        const std::string message = std::string("The file ") + path + " " + refusal + ".";
        MessageBoxA(window_, message.c_str(), kInsertFileCaption, MB_OK | MB_ICONSTOP);
        return E_FAIL;
    }
    return InsertFileText(bytes);
}

HRESULT CQXSCR_Editor::InsertFileText(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) return E_INVALIDARG;
    text_.PlaceCaret(text_.Caret(), false);
    return EditInOneGo(std::string(bytes)) ? S_OK : S_FALSE;
}
