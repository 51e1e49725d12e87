// Script views made by the view factory's creators in a started host with the module attached:
// a service container over the host's context with a bus, a pane that keeps the captions it is
// given, and optionally a function painter service of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/painter/view_creators.h"
#include "painters/script/function_painter_service.h"
#include "painters/script/script_view.h"
#include "platform/qxdev/notify_bus.h"
#include "platform/qxscr/message_pane.h"
#include "platform/qxscr/script_editor.h"
#include "platform/qxscr/script_selector.h"
#include "platform/qxsys/qxsys.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_object.h"

namespace qxtest {

// The routine number of the class's event of that name (QXWS_NO_ROUTINE: none).
inline WORD EventNamed(ClassTableRecord* table, TypeId classId, const char* name) {
    // The count starts at zero, so a class without an event table skips the loop and yields
    // QXWS_NO_ROUTINE. Names are compared exactly, and the last match wins because the loop runs
    // to the end.
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, classId, &count);
    WORD routine = QXWS_NO_ROUTINE;
    for (DWORD index = 0; index < count; ++index)
        if (std::string(events[index].Name) == name) routine = events[index].RoutineNumber;
    // The table is handed over to the caller and goes back to the same context it was asked from.
    if (events != nullptr) QXVM_ContextFree(table, events);
    return routine;
}

// Stands in for the frame around a view. It reports itself inactive, has no view to give, and
// copies both captions into strings of its own so that a test can read them after the view is
// gone.
class CaptionPane final : public TestObject<IQXWS_ViewPane> {
public:
    HRESULT Close() override { return S_OK; }
    HRESULT IsActive(BOOL* active) override {
        *active = FALSE;
        return S_OK;
    }
    HRESULT Reserved5() override { return E_NOTIMPL; }
    HRESULT SetCaption(IQXVM_String* text) override {
        caption = QX_TextOf(text);
        return S_OK;
    }
    HRESULT StatusChanged() override { return S_OK; }
    HRESULT GetView(IQXWS_View**) override { return E_FAIL; }
    HRESULT SetShortCaption(IQXVM_String* text) override {
        shortCaption = QX_TextOf(text);
        return S_OK;
    }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT ViewDestroyed() override { return S_OK; }
    HRESULT BringToFront() override { return S_OK; }

    std::string caption;
    std::string shortCaption;
};

// A function painter with no window, no class and no routine until a test fills in the public
// fields. CountSetUp returns the raised count, so the first set-up sees 1, and setUps tells a test
// how often it was asked.
class TestFunctionPainter final : public TestObject<IQXWS_FunctionPainter> {
public:
    TypeId GetClassId() override { return classId; }
    WORD GetCurrentRoutine() override { return routine; }
    HWND GetWindow() override { return nullptr; }
    HWND GetFrameWindow() override { return nullptr; }
    const char* GetLibraryName() override { return "f.qxl"; }
    const char* GetReturnType() override { return "long"; }
    LONG CountSetUp() override { return ++setUps; }

    TypeId classId = QXVM_NONE_ID;
    WORD routine = 0xFFFF;
    LONG setUps = 0;
};

class ScriptViewTest : public HostTest {
protected:
    // A made-up handle; attaching and detaching the module must pass the same one.
    static HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7A00)); }

    // The module is attached before anything is made from it, and the bus is registered before a
    // test can make a view. The checks are the non-fatal kind because a fatal one returns from the
    // function, which a constructor does not allow.
    ScriptViewTest() {
        EXPECT_TRUE(DllMain(TestInstance(), DLL_PROCESS_ATTACH, nullptr));
        IQXWS_ServiceContainer* made = nullptr;
        EXPECT_EQ(QXVM_NewServiceContainer(Context()->ServiceProvider, &made), S_OK);
        container = QX_Adopt(made);
        IQXWS_NotifyBus* madeBus = nullptr;
        EXPECT_EQ(QXDEV_CreateNotifyBus(&madeBus), S_OK);
        bus = QX_Adopt(madeBus);
        container->RegisterService(IID_IQXWS_NotifyBus, bus.Get());
        parent = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    }
    // The views go first, since they sit in the parent window and use the container and the
    // module; detaching the module comes last. The pane and the function painter are members, so
    // they outlive this body and are still there while the views close.
    ~ScriptViewTest() override {
        for (IQXWS_View* view : views_) {
            view->Close();
            view->Release();
        }
        DestroyWindow(parent);
        container->Close();
        DllMain(TestInstance(), DLL_PROCESS_DETACH, nullptr);
    }

    // Call this before Make, since the view picks its kind while it is being created.
    void ServeFunctionPainter() { container->RegisterService(IID_IQXWS_FunctionPainter, &functionPainter); }
    void WriteSetting(const char* section, const char* key, const char* value) {
        QXSYS_SetProfileString(Context(), section, key, value);
    }

    // The fixture keeps the one reference the creator returns and hands out a borrowed pointer, so
    // a test ends a view early through Discard and not by releasing it. A failed creator is
    // reported and gives null. SetRect gives the view its size, so the layout is in place when the
    // test starts.
    CQXWS_ScriptView* Make(bool declarationView = false, int width = 400, int height = 300) {
        IQXWS_View* made = nullptr;
        HRESULT result = declarationView ? QXWS_CreateScriptViewWSV(container.Get(), &pane, parent, &made)
                                         : QXWS_CreateScriptView(container.Get(), &pane, parent, &made);
        EXPECT_EQ(result, S_OK);
        if (made == nullptr) return nullptr;
        views_.push_back(made);
        RECT place{0, 0, width, height};
        made->SetRect(&place);
        return static_cast<CQXWS_ScriptView*>(made);
    }
    // The view's window gone and the test's reference dropped.
    void Discard(CQXWS_ScriptView* view) {
        // The entry is taken out of the list first, or the destructor would close and release the
        // view a second time. The loop must stop after the erase, which invalidates the iterator.
        // An object that others still hold references to lives on, closed.
        for (auto at = views_.begin(); at != views_.end(); ++at)
            if (static_cast<CQXWS_ScriptView*>(*at) == view) {
                views_.erase(at);
                break;
            }
        view->Close();
        view->Release();
    }

    // The pointer belongs to the view and is gone once the view is closed.
    static CQXSCR_Editor* EditorOf(CQXWS_ScriptView* view) { return static_cast<CQXSCR_Editor*>(view->editor.Get()); }
    static CQXSCR_ScriptSelector* SelectorOf(CQXWS_ScriptView* view) {
        return static_cast<CQXSCR_ScriptSelector*>(view->selector.Get());
    }
    static RECT PlaceOf(HWND window, HWND parentWindow) {
        RECT rect{};
        GetWindowRect(window, &rect);
        // A RECT is laid out as two points, so mapping two of them turns both corners from screen
        // to parent coordinates at once.
        MapWindowPoints(nullptr, parentWindow, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    static std::string Code(CQXWS_ScriptView* view) {
        IQXVM_String* code = nullptr;
        view->GetCode(&code);
        // The text is copied out before the string's reference is given back.
        std::string text = QX_TextOf(code);
        if (code != nullptr) code->Release();
        return text;
    }

    CQX_IfacePtr<IQXWS_ServiceContainer> container;
    CQX_IfacePtr<IQXWS_NotifyBus> bus;
    CaptionPane pane;
    TestFunctionPainter functionPainter;
    HWND parent = nullptr;

private:
    // Views made and not yet discarded, one reference held for each.
    std::vector<IQXWS_View*> views_;
};

}  // namespace qxtest
