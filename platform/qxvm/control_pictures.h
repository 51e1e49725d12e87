// Pictures of the picture controls (Picture, PictureHyperLink, PictureButton): their extension
// records, the run-time's picture object and its loading. The picture object belongs to the
// record (the first field of its second extension record) and goes with QXVM_FreeControlWindow;
// a new load replaces it. The window of the record knows the loaded picture and draws it.
#pragma once

#include "platform/qxvm/control_definition.h"

#include <filesystem>

// The run-time's loaded picture.
struct QXVM_Picture {
    HBITMAP Bitmap;     // owned
    WORD Width;         // the picture's own size in pixels
    WORD Height;
    LONG DrawWidth;     // the size it is drawn at: its own until the surface sets another
    LONG DrawHeight;
};

// First extension record of a Picture or PictureHyperLink.
struct PictureDefinitionExtension {
    DWORD OriginalSize;
    char* PictureName;
    DWORD Invert;
    DWORD FocusRectangle;
    DWORD Map3DColors;
    char* URL;
    char* HintletText;
    DWORD MaskColor;
};

// First extension record of a PictureButton.
struct PictureButtonDefinitionExtension {
    DWORD Cancel;
    DWORD Default;
    DWORD Map3DColors;
    DWORD OriginalSize;
    char* PictureName;
    char* DisabledName;
    char* HintletText;
    LONG HTextAlign;
    LONG VTextAlign;
    DWORD MaskColor;
};

// Second extension record of all three.
struct PictureDefinitionExtension2 {
    QXVM_Picture* Picture;  // 0 while none is loaded
    DWORD RuntimeArea[2];
};

extern "C" {
// Loads the picture the record names (a relative name from the folder of the library of the
// record's class, else of the current application's) into a new picture object that replaces
// the old one, and repaints the window. A missing file, a corrupt one, another format or a
// picture above 4096 x 4096 pixels leaves no picture and answers FALSE; the record's size is
// kept either way.
BOOL QXVM_LoadControlPicture(WindowContextRecord* windowContext, ControlDefinition* definition);
}

namespace qxvm {
// The folder of the library that holds the class's group; empty when it is not known.
std::filesystem::path LibraryFolderOf(const WindowContextRecord& windowContext, TypeId owner);
bool IsPictureControl(DWORD typeCode);
QXVM_Picture* PictureOf(const ControlDefinition& definition);  // null when none is loaded
void FreeRuntimePicture(ControlDefinition& definition);
// The picture a picture window shows: the one last loaded for it (null for none).
QXVM_Picture* PictureOfWindow(HWND window);
}  // namespace qxvm
