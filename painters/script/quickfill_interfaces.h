// The interfaces of code completion: IQXWS_QuickfillProvider (what the script view asks the
// completion engine), IQXWS_QuickfillEditorSink (what the engine hands the script editor
// control) and IQXWS_TextItem (an entry the script view adds to the engine's lists itself, a
// statement template). Operations without a caller keep their places as ReservedNN or SlotNN,
// NN being the slot; they answer E_NOTIMPL.
#pragma once

#include "platform/qxvm/qxvm.h"

// {EE58E221-24F1-42E7-89D7-B1B65041F57F}
QX_DEFINE_IID(IQXWS_QuickfillProvider, 0xEE58E221, 0x24F1, 0x42E7, 0x89, 0xD7, 0xB1, 0xB6, 0x50, 0x41, 0xF5, 0x7F);
// {52211CC7-6EFD-491E-9A45-A9B583DA68C5}
QX_DEFINE_IID(IQXWS_QuickfillEditorSink, 0x52211CC7, 0x6EFD, 0x491E, 0x9A, 0x45, 0xA9, 0xB5, 0x83, 0xDA, 0x68, 0xC5);
// {A75678CD-DC0F-4A92-BB9C-E68309F14D99}
QX_DEFINE_IID(IQXWS_TextItem, 0xA75678CD, 0xDC0F, 0x4A92, 0xBB, 0x9C, 0xE6, 0x83, 0x09, 0xF1, 0x4D, 0x99);

// The option words of completion, as the Options sheet's Quickfill page writes them
// ("Window" section, keys "Quickfill" and "QuickfillType").
namespace quickfill {
// The Quickfill word: what completes a partial name.
constexpr DWORD kGlobals = 0x1;
constexpr DWORD kShared = 0x2;
constexpr DWORD kLocals = 0x4;
constexpr DWORD kInstances = 0x8;
constexpr DWORD kProperties = 0x10;
constexpr DWORD kArguments = 0x40;
constexpr DWORD kFunctions = 0x100;
constexpr DWORD kEvents = 0x200;
constexpr DWORD kCheckTypedWord = 0x400;
constexpr DWORD kOnlyAfterDot = 0x2000;
constexpr DWORD kPartialNameLists = 0x8000;
constexpr DWORD kAnyVariable = kGlobals | kShared | kLocals | kInstances | kProperties | kArguments;  // 0x5F
constexpr DWORD kClassVariables = kShared | kInstances | kProperties;
constexpr DWORD kRoutines = kFunctions | kEvents;
// The QuickfillType word: what completes after a dot and with no context.
constexpr DWORD kDotProperties = 0x1;
constexpr DWORD kDotInstances = 0x2;
constexpr DWORD kDotMethods = 0x4;
constexpr DWORD kDotAny = kDotProperties | kDotInstances | kDotMethods;
constexpr DWORD kDotLists = 0x8000;
constexpr DWORD kBareLocals = 0x40;
constexpr DWORD kBareArguments = 0x80;
constexpr DWORD kBareProperties = 0x100;
constexpr DWORD kBareInstances = 0x200;
constexpr DWORD kBareMethods = 0x400;
constexpr DWORD kBareVariables = kBareLocals | kBareArguments | kBareProperties | kBareInstances;  // 0x3C0
constexpr DWORD kTypeCheckTypedWord = 0x2000 | 0x4000;
}  // namespace quickfill

// What GetItemKind reports of a list item.
enum QuickfillItemKind : LONG {
    QUICKFILL_ITEM_LOCAL = 0,  // also any item that is no variable, routine or text item
    QUICKFILL_ITEM_ARGUMENT = 1,
    QUICKFILL_ITEM_INSTANCE = 2,
    QUICKFILL_ITEM_FIELD = 3,
    QUICKFILL_ITEM_SHARED = 4,
    QUICKFILL_ITEM_GLOBAL = 5,
    QUICKFILL_ITEM_FUNCTION = 6,
    QUICKFILL_ITEM_EVENT = 7,
    QUICKFILL_ITEM_TEXT = 8,
};

// Enumerator arguments marked in/out point at the caller's variable, which holds the enumerator
// of an earlier call or null: the engine releases what it replaces and stores a new enumerator
// or null.
struct IQXWS_QuickfillProvider : IUnknown {
    // E_INVALIDARG, nothing changed, for a class word of 0xC000.
    virtual HRESULT Reset(DWORD quickfill, DWORD quickfillType, TypeId classId) = 0;
    virtual HRESULT ParseLocals(const char* text) = 0;
    // caret: byte offset in text; typedLength and trailingLength may be null.
    virtual HRESULT Query(const char* text, DWORD ignored, DWORD caret, IEnumUnknown** variables,
                          IEnumUnknown** functions, IEnumUnknown** events, BOOL* unchanged, DWORD wordSize,
                          char* word, LONG* typedLength, LONG* trailingLength) = 0;
    // *insert is a block of the class table's heap, freed by the caller (QXVM_ContextFree).
    virtual HRESULT GetInsertText(IUnknown* item, const char* text, DWORD caret, char** insert, LONG* before,
                                  LONG* after) = 0;
    virtual HRESULT RemoveLocals() = 0;
    virtual HRESULT BuildNoContextLists(const char* text, TypeId classId, TypeId scopeId, WORD routine,
                                        IEnumUnknown** variables, IEnumUnknown** functions,
                                        IEnumUnknown** events) = 0;
    virtual HRESULT Reserved10(void*) = 0;
    virtual HRESULT Reserved11(void*) = 0;
    virtual HRESULT SetArguments(TypeId id, WORD routine, DWORD quickfill) = 0;
    virtual HRESULT RefreshRoutines(TypeId classId, DWORD quickfill) = 0;
    virtual HRESULT RefreshVariables(TypeId classId, DWORD quickfill) = 0;
    virtual HRESULT SetScope(TypeId scopeId, DWORD quickfill) = 0;
    virtual HRESULT RefreshGlobals(DWORD quickfill) = 0;
    virtual HRESULT GetItemKind(IUnknown* item, LONG* kind) = 0;
};

struct IQXWS_QuickfillEditorSink : IUnknown {
    virtual HRESULT Slot03(void*) = 0;
    virtual HRESULT Slot04(void*, void*, void*) = 0;
    virtual HRESULT Slot05(void*, void*, void*) = 0;
    virtual HRESULT Slot06(void*, void*, void*, void*) = 0;
    virtual HRESULT Slot07(void*) = 0;
};

// A list entry with a text of its own (the script view's statement templates).
struct IQXWS_TextItem : IUnknown {
    virtual HRESULT GetText(IQXVM_String** text) = 0;
};
