// The list clipboards' heap copies: put on the clipboard by the list views through the painter,
// freed on WM_DESTROYCLIPBOARD. The control clip is kept by the control clipboard itself.
#include <initializer_list>

#include "framework/painter/list_clipboard.h"
#include "framework/painter/painter.h"

namespace {

struct ListClipRelease {
    UINT QXWS_PainterClipFormats::*format;
    std::initializer_list<int> words;          // always freed
    std::initializer_list<int> optionalWords;  // freed when not 0
};

void FreeWord(ContextRecord* context, void* block) {
    if (block != nullptr) QXVM_HeapFree(context->Heap, block);
}

}  // namespace

HANDLE CQXWS_Painter::SetListClipboardData(UINT format, HGLOBAL block) {
    HANDLE set = SetClipboardData(format, block);
    if (set != nullptr) listClipData = set;
    return set;
}

// The words of a block hold pointers into this painter's context heap only when this painter
// set the block: any other block under a list format (another program's, of any size) is not
// read at all. The clipboard is being emptied, so the remembered block is forgotten either way.
void CQXWS_Painter::ReleaseClipboardData() {
    const HANDLE own = listClipData;
    listClipData = nullptr;
    static const ListClipRelease kReleases[] = {
        {&QXWS_PainterClipFormats::functionList, {0, 2, 1, 6}, {9, 11}},
        {&QXWS_PainterClipFormats::eventList, {0, 2, 1, 6, 4}, {9, 11}},
        {&QXWS_PainterClipFormats::structureList, {0}, {}},
    };
    for (const ListClipRelease& release : kReleases) {
        UINT format = ClipFormats().*release.format;
        if (!IsClipboardFormatAvailable(format)) continue;
        // The clipboard stays open: whoever is emptying it closes it.
        OpenClipboard(Window());
        HGLOBAL data = GetClipboardData(format);
        if (data == nullptr || data != own || GlobalSize(data) < sizeof(QXWS_ListClipBlock)) return;
        auto* block = static_cast<QXWS_ListClipBlock*>(GlobalLock(data));
        if (block == nullptr) return;
        for (int word : release.words) FreeWord(context, block->word[word]);
        for (int word : release.optionalWords) FreeWord(context, block->word[word]);
        GlobalUnlock(data);
        return;
    }
}
