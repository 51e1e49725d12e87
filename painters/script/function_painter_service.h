// IQXWS_FunctionPainter: what the function painter tells the script views that edit its
// function, found in the painter's service container. The function painter implements it;
// tests serve their own.
#pragma once

#include "platform/ole/ole.h"
#include "platform/qxvm/type_id.h"

// {00E541A5-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXWS_FunctionPainter, 0x00E541A5, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

struct IQXWS_FunctionPainter : IUnknown {
    virtual TypeId GetClassId() = 0;      // class word 0xC000: none
    virtual WORD GetCurrentRoutine() = 0;  // 0xFFFF: none
    virtual HWND GetWindow() = 0;
    virtual HWND GetFrameWindow() = 0;
    virtual const char* GetLibraryName() = 0;
    virtual const char* GetReturnType() = 0;
    // Counts the script views set up for the function: the new count (1 for the first).
    virtual LONG CountSetUp() = 0;
};

// The wParam of QXWSN_FUNCTIONTEXT: a closing script view's text, and the painter's answer
// (nonzero: it keeps the text for the views that follow).
struct FunctionTextRecord {
    DWORD Answer;
    const char* Text;
};

// The wParam of QXWSN_LOADFUNCTIONSCRIPT: the text a closing script view handed over, for the
// view of the new layout.
struct HandOverRecord {
    TypeId ClassId;
    WORD RoutineNumber;
    const char* Text;
};

// The wParam of QXWSN_SETPROTOTYPETEXTS: the name and library a Save As gives the function,
// and whether it was untitled until then.
struct PrototypeTextsRecord {
    const char* Name;
    const char* LibraryPath;
    DWORD Untitled;
};

// The wParam of QXWSN_COMPILESCRIPT: the function a save is about to store; its lParam points
// to a 32-bit answer that a view whose script of it does not compile sets nonzero.
#pragma pack(push, 1)
struct FunctionCompileRequest {
    WORD RoutineNumber;
    TypeId ClassId;
    DWORD First;
    DWORD Second;
};
#pragma pack(pop)
static_assert(sizeof(FunctionCompileRequest) == 14);
