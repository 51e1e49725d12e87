// A painter's window part bound through the system services' painter frame: the pending object
// binds at the painter window's first message, WM_CREATE arrives once, and closing the frame
// brings the object's final message, after which it is gone.
#include <gtest/gtest.h>

#include "framework/module/window_base.h"
#include "platform/qxsys/qxsys.h"
#include "tests/support/host_fixture.h"

namespace {

// Like a painter's window part: answers 0 for every message and lives as long as its window.
class PainterPart : public CQX_Wnd {
public:
    static inline int creates = 0;
    static inline int attaches = 0;
    static inline int finals = 0;
    static inline bool deleted = false;
    ~PainterPart() override { deleted = true; }
    LRESULT WindowProc(UINT message, WPARAM, LPARAM) override {
        if (message == WM_CREATE) ++creates;
        return 0;
    }
    LRESULT OnAttach() override { return ++attaches, 0; }
    LRESULT OnFinalMessage() override {
        ++finals;
        return CQX_Wnd::OnFinalMessage();
    }
};

using PainterBindingTest = qxtest::HostTest;

TEST_F(PainterBindingTest, APendingWindowObjectBindsToThePainterWindowAndEndsWithItsFrame) {
    PainterPart::creates = PainterPart::attaches = PainterPart::finals = 0;
    PainterPart::deleted = false;
    auto* part = new PainterPart;
    CQX_Wnd::SetPendingObject(part);
    PainterWindowDesc desc{};
    desc.WindowProc = QX_WndProc;
    desc.PainterWindowId = 1037;
    HWND painter = QXSYS_CreatePainterWindow(Context(), &desc);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(part->window, painter);
    EXPECT_EQ(CQX_Wnd::FromWindow(painter), part);
    EXPECT_EQ(CQX_Wnd::PendingObject(), nullptr);
    EXPECT_EQ(PainterPart::attaches, 1);
    EXPECT_EQ(PainterPart::creates, 1);

    SendMessageA(GetParent(painter), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(painter));
    EXPECT_EQ(PainterPart::finals, 1);
    EXPECT_TRUE(PainterPart::deleted);
}

}  // namespace
