// Paste into an edit control from a clipboard text block of any bytes and size (another
// program's, so not always terminated): the text outside the selection stays, the pasted part
// is at most what the block holds, fits the length limit, has no line break in a single-line
// field, and the caret ends after it; a read-only field, or an empty text, changes nothing. An
// undo then gives back the text as it was.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/win32/headless.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

std::string TextOf(HWND edit) {
    std::string text(size_t(GetWindowTextLengthA(edit)) + 1, '\0');
    text.resize(size_t(GetWindowTextA(edit, text.data(), int(text.size()))));
    return text;
}

void PutOnClipboard(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (block == nullptr) return;
    if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    QX_FUZZ_CHECK(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

constexpr DWORD kStyles[] = {ES_MULTILINE, ES_UPPERCASE, ES_LOWERCASE, ES_READONLY, ES_PASSWORD, ES_AUTOHSCROLL};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const uint8_t styleBits = input.Byte();
    DWORD style = WS_POPUP;
    for (size_t i = 0; i < std::size(kStyles); ++i)
        if (styleBits & (1u << i)) style |= kStyles[i];
    const size_t limit = size_t(input.Number(2));  // 0: none
    const LONG_PTR from = LONG_PTR(input.Number(2)) - 1;
    const LONG_PTR to = LONG_PTR(input.Number(2)) - 1;
    const std::string initial = input.Text('\0');
    const std::string pasted = input.Rest();

    HWND edit = CreateWindowExA(0, "Edit", initial.c_str(), style, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    QX_FUZZ_CHECK(edit != nullptr);
    if (limit != 0) SendMessageA(edit, EM_LIMITTEXT, limit, 0);
    SendMessageA(edit, EM_SETSEL, WPARAM(from), LPARAM(to));
    const std::string before = TextOf(edit);
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    QX_FUZZ_CHECK(start <= end && end <= before.size());
    PutOnClipboard(pasted);

    SendMessageA(edit, WM_PASTE, 0, 0);
    const std::string after = TextOf(edit);
    if ((style & ES_READONLY) || strnlen(pasted.c_str(), pasted.size()) == 0) {
        QX_FUZZ_CHECK(after == before);
    } else {
        const std::string head = before.substr(0, start), tail = before.substr(end);
        QX_FUZZ_CHECK(after.size() >= head.size() + tail.size());
        QX_FUZZ_CHECK(after.compare(0, head.size(), head) == 0);
        QX_FUZZ_CHECK(after.compare(after.size() - tail.size(), tail.size(), tail) == 0);
        const std::string piece = after.substr(head.size(), after.size() - head.size() - tail.size());
        QX_FUZZ_CHECK(piece.size() <= strnlen(pasted.c_str(), pasted.size()));
        if (limit != 0) QX_FUZZ_CHECK(piece.empty() || after.size() <= limit);
        if (!(style & ES_MULTILINE)) QX_FUZZ_CHECK(piece.find_first_of("\r\n") == std::string::npos);
        DWORD caretStart = 0, caretEnd = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&caretStart), reinterpret_cast<LPARAM>(&caretEnd));
        QX_FUZZ_CHECK(caretStart == caretEnd && caretStart == start + piece.size());
    }
    SendMessageA(edit, EM_UNDO, 0, 0);
    QX_FUZZ_CHECK(TextOf(edit) == before);
    DestroyWindow(edit);
    qxwin::ResetClipboard();
    return 0;
}
