// The data block of the list clipboards (FUNCTIONLISTCLIP90, EVENTLISTCLIP90,
// STRUCTURELISTCLIP90) as far as the painter base frees it: the list views that copy write
// heap copies (context heap) into its words, and the painter base frees them when the
// clipboard it owns is emptied. The views name the words' meanings.
#pragma once

#include "platform/win32/windows.h"

struct QXWS_ListClipBlock {
    void* word[12];  // heap copies, or 0 where a word holds none
    DWORD processId;  // the copying process
};
