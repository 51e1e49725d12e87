// A controls painter of a chosen kind opened in a painter frame of a started host, with the
// module attached, and a painted object made for it: the control list holds the object, the
// painter's close releases it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/controls/controls_painter.h"
#include "framework/module/module_startup.h"
#include "framework/painter/default_layouts.h"
#include "platform/qxsys/qxsys.h"
#include "resources/resource_ids.h"
#include "surface/objects/object_root.h"
#include "tests/support/host_fixture.h"

namespace qxtest {

// A controls painter of a chosen kind that opens its window in a painter frame.
class TestControlsPainter final : public CQXWS_ControlPainter {
public:
    TestControlsPainter(ContextRecord* context, UINT kind, UINT userObjectKind) : CQXWS_ControlPainter(context) {
        PainterKind = kind;
        UserObjectKind = userObjectKind;
    }
    HWND Open() {
        PainterWindowDesc desc{};
        desc.MenuId = QXWS_MENU_WINDOW_PAINTER;
        desc.AcceleratorsId = QXWS_ACCELERATORS_WINDOW_PAINTER;
        desc.WindowProc = QX_WndProc;
        desc.Instance = g_qxwsProcess.workspaceInstance;
        desc.PainterWindowId = 1037;
        CQX_Wnd::SetPendingObject(&windowPart);
        return QXSYS_CreatePainterWindow(context, &desc);
    }
};

class ControlsPainterTest : public qxtest::HostTest {
protected:
    static HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7A00)); }
    ControlsPainterTest() { EXPECT_TRUE(DllMain(TestInstance(), DLL_PROCESS_ATTACH, nullptr)); }
    ~ControlsPainterTest() override { DllMain(TestInstance(), DLL_PROCESS_DETACH, nullptr); }

    TestControlsPainter* Open(UINT kind = QXWS_PAINTER_WINDOW, UINT userObjectKind = 0) {
        auto* painter = new TestControlsPainter(Context(), kind, userObjectKind);
        window_ = painter->Open();
        EXPECT_NE(window_, nullptr);
        return painter;
    }
    void Close() { SendMessageA(GetParent(window_), WM_CLOSE, 0, 0); }

    // Gives the painter a painted object of the name, library and flags; the control list holds it.
    CQXWS_Object* Paint(CQXWS_ControlPainter* painter, const char* name, const char* library, DWORD frameFlags = 0) {
        auto* object = new CQXWS_Object(painter->serviceContainer.Get());
        object->SetName(name);
        size_t size = std::strlen(library) + 1;
        object->Main().GroupText = static_cast<char*>(QXVM_HeapAlloc(Context()->Heap, size, 0));
        std::memcpy(object->Main().GroupText, library, size);
        object->FrameFlags = frameFlags;
        QXVM_ListAppend(painter->ControlList, object);
        painter->PaintedObject = object;
        return object;
    }

    std::string StoredLayout(const char* valueName) {
        char text[512] = {};
        QXSYS_GetKeyValue(Context(), kLayoutKeyPath, valueName, "<none>", text, sizeof text);
        return text;
    }

    HWND window_ = nullptr;
};

}  // namespace qxtest
