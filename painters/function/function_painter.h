// CQXWS_FunctionPainter: the painter of one global function, a library entry whose class is a
// function object with the function as its one routine. Its views are script views ("WSS",
// "WSV"), each with its prototype pane, where the declaration is edited and applied; the painter
// owns everything around them: which function is open (name, library, routine, class, return
// type, comment), the frame with its menus, keys, toolbar lists and caption, opening, New, Save
// and Save As through the library's dialog, the prompts on closing, the view layout, the
// hand-over of a script's text while the views are rebuilt and the answers to the host's
// requests. Painter and views talk over the painter's bus; the views find the painter in the
// service container as IQXWS_FunctionPainter.
//
// Ownership: the painter lives as long as its window (CQXWS_Painter). The request handed to
// Open is freed by Open on every path; what bus message 408 needs of it is copied first. The
// function's group is locked for writing while it is open.
#pragma once

#include <string>

#include "framework/painter/close_query.h"
#include "framework/painter/command_groups.h"
#include "framework/painter/navigation_records.h"
#include "framework/painter/painter.h"
#include "painters/script/function_painter_service.h"
#include "platform/host/painter_records.h"
#include "platform/qxvm/qxvm.h"

inline constexpr WORD QXWS_FUNCTION_ENTRY_KIND = 1018;
// The library's entry type of a function and the request mode of a new one.
inline constexpr UINT QXWS_FUNCTION_ENTRY_TYPE = 2;
inline constexpr WORD QXWS_FUNCTION_MODE_NEW = 1;

class CQXWS_FunctionPainter final : public CQX_ComExtension<CQXWS_Painter, IQXWS_FunctionPainter> {
public:
    explicit CQXWS_FunctionPainter(ContextRecord* context);
    ~CQXWS_FunctionPainter() override;

    // Makes the frame and its views and carries out the request (freed here): the painter's
    // frame, or 0 when the library or the requested function is missing or no frame was made.
    HWND Open(DWORD kind, DWORD opener, PainterRequest* request);

    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreateWindow(CREATESTRUCTA* create) override;
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // IQXWS_FunctionPainter.
    TypeId GetClassId() override { return classId; }
    WORD GetCurrentRoutine() override { return routineNumber; }
    HWND GetWindow() override { return Window(); }
    HWND GetFrameWindow() override { return Frame(); }
    const char* GetLibraryName() override { return libraryPath.c_str(); }
    const char* GetReturnType() override { return returnType.c_str(); }
    LONG CountSetUp() override { return NextViewNumber(); }

    LONG NextViewNumber() { return ++viewCounter; }
    // 1 opened; 0 not (reported), the function shown so far staying shown and locked.
    BOOL OpenFunction(const std::string& library, const std::string& functionName);
    void ReleaseFunctionLock();
    // Takes the write lock of the function's group, then lets go of the one held so far.
    bool LockFunction(TypeId function);
    void SetCaption();
    void InitMenu(HMENU shown);
    void ApplyCommandStates(const CommandStateList* list);
    void InitStatusPanes(int width);
    void OnChildPainterResult(HWND child, QXVM_SHAREDBLOCK block);
    void ShowOptions();
    int ShowMessage(UINT style, UINT stringId, const char* insert = nullptr, const char* second = nullptr);
    DWORD GetGroupMainClass(TypeId* mainClass);
    void FillTypeList(HWND comboBox);
    HWND Frame() const { return GetParent(Window()); }

    // Saving (1 saved, 0 not), the save prompt (0 cancelled, 1 go on) and the close query
    // (1 refused, 0 closed).
    LONG Save(BOOL saveAs);
    LONG SaveClass(BOOL otherLibrary, BOOL saveAs);
    bool GroupCompiles(WORD group);
    LONG QuerySave(BOOL withCancel);
    LONG QueryClose(CloseQuery query);

    std::string returnType;
    std::string name;
    DWORD argumentData = 0;
    WORD routineNumber = QXWS_NO_ROUTINE;
    std::string libraryPath;
    TypeId classId = QXVM_NONE_ID;
    std::string declarationText;
    DWORD untitled = 0;
    BYTE messageOptions = 0;
    std::string comment;
    HWND childPainterWindow = nullptr;
    std::string exportFilter;
    const char* defaultExtension = "fun";
    void* connection = nullptr;
    HWND callerWindow = nullptr;
    DWORD modified = 0;
    HMENU menu = nullptr;
    DWORD handOver = 0;
    std::string handOverText;
    bool holdsHandOverText = false;
    DWORD takeNext = 1;
    DWORD saving = 1;
    // The request's entry, kept for bus message 408 after the request is freed.
    std::string requestLibrary;
    std::string requestName;
    WORD requestMode = 0;
    LONG viewCounter = 0;
    DWORD closing = 0;
    std::string statusPaneText;
    WORD lockedGroup = QXVM_NO_GROUP;  // the group this painter locked for writing

protected:
    bool IsWhole() const override { return CQXWS_Painter::IsWhole() && registered_; }

private:
    LRESULT AnswerToolbarList(WPARAM kind, LPARAM buffer) const;
    LRESULT Describe(PainterRequest* request);
    LRESULT ActivateFor(const PainterRequest* request) const;
    void StartRequest(const PainterRequest* request);
    LRESULT OpenChosenFunction();
    void EndHandOver();
    // The bus's messages (function_painter_messages.cpp).
    void OnFunctionText(FunctionTextRecord& record);
    void OnFunctionScriptShown();
    void OnSaveFinished();
    void AnswerScriptClass(TypeId* shown, DWORD& answered);
    void OnDeclarationApplied(const DeclarationChange& change);
    void OnModified();
    void OnSetScriptClass(const TypeId& shown);
    void OnBeforeLayoutChange();
    LRESULT CommandSave();
    LRESULT CommandSaveAs();
    SaveNotice MakeSaveNotice(bool withGroup) const;
    HRESULT BroadcastSave(UINT message, bool withGroup);
    void BroadcastValue(UINT message, DWORD value);
    bool PrototypeMissing();

    bool registered_ = false;
    bool advised_ = false;
};
