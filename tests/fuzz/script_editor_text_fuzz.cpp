// Any bytes as a script editor's text, through SetText, through a paste from the clipboard and
// as a file's text inserted at the caret (lone CR, LF, CR LF, NUL, a double-byte lead at a line's
// end, long lines, no final line end): the text comes back with CR LF line ends only, as many
// lines as line breaks plus one, unchanged by a second SetText of itself, and the caret and the
// selection stay inside it. A file's text with a NUL is refused and changes nothing.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/qxscr/qxscr.h"
#include "platform/qxscr/script_editor.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/headless.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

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

void CheckText(const qxscr::EditorText& model) {
    const std::string text = model.Text();
    size_t breaks = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') QX_FUZZ_CHECK(at > 0 && text[at - 1] == '\r');
        if (text[at] == '\r') {
            QX_FUZZ_CHECK(at + 1 < text.size() && text[at + 1] == '\n');
            ++breaks;
        }
        QX_FUZZ_CHECK(text[at] != '\0');
    }
    QX_FUZZ_CHECK(model.LineCount() == breaks + 1);
    for (qxscr::TextPlace place : {model.Caret(), model.Anchor()}) {
        QX_FUZZ_CHECK(place.line < model.LineCount());
        QX_FUZZ_CHECK(place.column <= model.Line(place.line).size());
        QX_FUZZ_CHECK(model.Clamped(place) == place);
    }
    qxscr::EditorText again;
    again.SetText(text);
    QX_FUZZ_CHECK(again.Text() == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const uint8_t flags = input.Byte();
    const UINT previousCodePage = GetACP();
    qxwin::SetCodePage((flags & 1) != 0 ? 932 : 1252);
    const size_t from = size_t(input.Number(2));
    const size_t to = size_t(input.Number(2));
    const std::string initial = input.Text('\0');
    const std::string pasted = input.Rest();

    ContextRecord context{};
    context.Heap = QXVM_HeapCreate();
    HWND parent = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    QX_FUZZ_CHECK(parent != nullptr);
    CQXSCR_Editor* editor = new CQXSCR_Editor(&context, FALSE);
    QX_FUZZ_CHECK(SUCCEEDED(editor->CreateWindowIn(parent)));
    editor->SetText(initial.c_str());
    CheckText(editor->Model());
    editor->SetSelection(DWORD(from), DWORD(to));
    CheckText(editor->Model());
    PutOnClipboard(pasted);
    editor->Paste();
    CheckText(editor->Model());
    const std::string beforeFile = editor->Model().Text();
    const HRESULT inserted = editor->InsertFileText(pasted);
    QX_FUZZ_CHECK(inserted == (pasted.find('\0') == std::string::npos ? S_OK : E_INVALIDARG));
    if (inserted != S_OK) QX_FUZZ_CHECK(editor->Model().Text() == beforeFile);
    CheckText(editor->Model());
    char* text = nullptr;
    DWORD length = 0;
    QX_FUZZ_CHECK(SUCCEEDED(editor->GetText(&length, &text)));
    QX_FUZZ_CHECK(length == std::strlen(text) && length == editor->Model().TextLength());
    QXVM_HeapFree(context.Heap, text);
    editor->DestroyControl();
    editor->Release();
    DestroyWindow(parent);
    QXVM_HeapDestroy(context.Heap);
    qxwin::SetCodePage(previousCodePage);
    return 0;
}
