// A started host with the module attached, a temporary library as the current library, and
// window painters opened through QXWS_Create as the host opens them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/painter/painter_factory.h"
#include "painters/window/window_painter.h"
#include "platform/host/drop_target_registry.h"
#include "platform/qxlib/library_dialogs.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/headless.h"
#include "surface/objects/object_root.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/strict_responder.h"

namespace qxtest {

class WindowPainterTest : public ControlsPainterTest {
protected:
    WindowPainterTest() {
        library_ = (directory / "app.qxl").string();
        QXVM_LibCreate(nullptr, library_.c_str(), 0);
        host.SetLibraries({library_, "", ""});
        host.SetPainterFactory(QXWS_Create);  // the host's File menu opens painters through it
        qxhost::DropTargetRegistry();  // the process's registry, made by the first view that registers
        blocksBefore_ = qxvm::LiveBlockCount();
        heapBefore_ = qxvm::HeapBlockCount(Context()->Heap);
    }

    // Opens a window painter for a request of the mode and runs its posted Open command; the
    // painter frame, or null.
    HWND OpenPainter(WORD mode, const char* entry = "", const char* library = nullptr, const char* location = nullptr) {
        PainterRequest* request = qxhost::NewPainterRequest(Context(), entry, library != nullptr ? library : library_.c_str(),
                                                            mode, 1002, location);
        HWND frame = QXWS_Create(0, QXWS_KIND_WINDOW, 0, request, Context());
        qxwin::Pump();
        return frame;
    }
    static HWND PainterWindow(HWND frame) { return GetWindow(frame, GW_CHILD); }
    static CQXWS_WindowPainter* PainterOf(HWND frame) {
        return reinterpret_cast<CQXWS_WindowPainter*>(GetWindowLongPtrA(PainterWindow(frame), 0));
    }
    static LRESULT Command(HWND frame, UINT id) {
        LRESULT answer = SendMessageA(PainterWindow(frame), WM_COMMAND, id, 0);
        qxwin::Pump();
        return answer;
    }
    static std::string Caption(HWND frame) {
        char text[512] = {};
        GetWindowTextA(frame, text, sizeof text);
        return text;
    }
    void AnswerSaveAs(qxwin::Responder& responder, const char* name) {
        responder.HandleDialog([name](qxwin::DialogDriver& dialog) {
            dialog.Type(QXLIB_ITEM_NAME, name);
            dialog.Click(IDOK);
        });
    }
    std::string Prompt(const char* name) const {
        return std::string("Save changes to \n") + library_ + "(" + name + ")?";
    }
    // Blocks made and heap blocks kept since the fixture started.
    void ExpectNothingLeft() {
        EXPECT_EQ(CQXWS_Painter::LivePainterCount(), 0);
        EXPECT_EQ(qxvm::LiveBlockCount(), blocksBefore_);
        EXPECT_EQ(qxvm::HeapBlockCount(Context()->Heap), heapBefore_);
    }
    static std::string LastModalText() {
        const auto& modals = qxwin::ShownModals();
        return modals.empty() ? "" : modals.back().text;
    }

    std::string library_;
    size_t blocksBefore_ = 0;
    size_t heapBefore_ = 0;
};

}  // namespace qxtest
