/*
 * Runs drags through the service that QXDEV_CreateDragDropService makes, with a scripted responder
 * deciding where each one ends. A test gives RespondWith a plan, calls Drag, then checks the
 * effect that came back and the calls logged by the one shared target. The fixture registers that
 * target for a made-up window handle before each test. The responder is set by a free function,
 * outside the service, so TearDown has to clear it or it would carry over into the next test.
 */
#include <gtest/gtest.h>

#include "tests/support/test_object.h"

#include <string>
#include <vector>

#include "platform/qxdev/drag_drop_testing.h"
#include "platform/qxdev/qxdev.h"

namespace {

// A target that logs each call and answers with a fixed result and effect.
class LoggingTarget final : public qxtest::TestObject<IQXWS_DropTarget> {
public:
    HRESULT DragEnter(DWORD k, LPVOID d, DWORD s, LONG x, LONG y, DWORD a, DWORD* e) override { return Step("enter", k, d, s, x, y, a, e); }
    HRESULT DragOver(DWORD k, LPVOID d, DWORD s, LONG x, LONG y, DWORD a, DWORD* e) override { return Step("over", k, d, s, x, y, a, e); }
    HRESULT DragOverAgain(DWORD k, LPVOID d, DWORD s, LONG x, LONG y, DWORD a, DWORD* e) override { return Step("again", k, d, s, x, y, a, e); }
    HRESULT Drop(DWORD k, LPVOID d, DWORD s, LONG x, LONG y, DWORD a, DWORD* e) override { return Step("drop", k, d, s, x, y, a, e); }

    std::vector<std::string> log;
    HRESULT answer = S_OK;
    DWORD effect = QXDEV_DROPEFFECT_COPY;

private:
    // Builds one log line from the arguments, so a drop of kind 3 at 10,20 with keys 4 and allowed
    // effects 3 reads "drop 3 item 4 10,20 3". The data pointer is read as a C string, so a drag
    // that reaches this target must carry text.
    HRESULT Step(const char* name, DWORD kind, LPVOID data, DWORD keys, LONG x, LONG y, DWORD allowed, DWORD* out) {
        log.push_back(std::string(name) + " " + std::to_string(kind) + " " + static_cast<const char*>(data) + " " +
                      std::to_string(keys) + " " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(allowed));
        *out = effect;
        return answer;
    }
};

class DragDropServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        IQXWS_DragDropService* raw = nullptr;
        ASSERT_EQ(QXDEV_CreateDragDropService(&raw), S_OK);
        service = CQX_IfacePtr<IQXWS_DragDropService>::Adopt(raw);
        ASSERT_EQ(service->RegisterDropTarget(window, &target), S_OK);
    }
    // The service has to go before the count is checked: while registered the target stands at 2,
    // its own reference and the service's, and it falls back to 1 when the service lets go.
    void TearDown() override {
        qxdev::SetDragDropResponder(nullptr);
        service = CQX_IfacePtr<IQXWS_DragDropService>();
        EXPECT_EQ(target.references, 1u);
    }
    void RespondWith(qxdev::DropPlan plan) {
        // The plan is captured by copy, as the responder runs after this call has returned and its
        // argument is gone.
        qxdev::SetDragDropResponder([plan](DWORD, LPVOID, DWORD, qxdev::DropPlan& out) {
            out = plan;
            return true;
        });
    }
    DWORD Drag(DWORD allowed) {
        // Starting from 99 makes a result that was never written differ from
        // QXDEV_DROPEFFECT_NONE. S_OK is expected even when nothing gets dropped.
        DWORD effect = 99;
        EXPECT_EQ(service->DoDragDrop(3, const_cast<char*>("item"), 0, allowed, &effect), S_OK);
        return effect;
    }

    HWND window = reinterpret_cast<HWND>(0x1234);
    LoggingTarget target;
    CQX_IfacePtr<IQXWS_DragDropService> service;
};

TEST_F(DragDropServiceTest, WithoutAResponderNothingIsDropped) {
    EXPECT_EQ(Drag(QXDEV_DROPEFFECT_COPY), QXDEV_DROPEFFECT_NONE);
    EXPECT_TRUE(target.log.empty());
}

TEST_F(DragDropServiceTest, TheDropLandsWhereTheResponderSays) {
    RespondWith({window, {10, 20}, 4, true});
    EXPECT_EQ(Drag(QXDEV_DROPEFFECT_COPY | QXDEV_DROPEFFECT_MOVE), QXDEV_DROPEFFECT_COPY);
    // Keys 4 and the point come from the plan, kind 3 and "item" from Drag, and the last 3 is copy
    // and move allowed together.
    EXPECT_EQ(target.log, (std::vector<std::string>{"enter 3 item 4 10,20 3", "over 3 item 4 10,20 3", "drop 3 item 4 10,20 3"}));
}

TEST_F(DragDropServiceTest, RefusalsCancelsAndUnregisteredWindowsDropNothing) {
    struct Case {
        const char* name;
        qxdev::DropPlan plan;
        HRESULT answer;
        DWORD effect;
        size_t calls;
    };
    // One call means the drag stopped at enter, because of S_FALSE or because link was answered
    // where copy alone is allowed. Two calls are enter and over with no drop after them.
    const Case cases[] = {
        {"the target refuses", {window, {1, 1}, 0, true}, S_FALSE, QXDEV_DROPEFFECT_COPY, 1},
        {"an effect not allowed", {window, {1, 1}, 0, true}, S_OK, QXDEV_DROPEFFECT_LINK, 1},
        {"released nowhere", {window, {1, 1}, 0, false}, S_OK, QXDEV_DROPEFFECT_COPY, 2},
        {"a window without a target", {reinterpret_cast<HWND>(0x99), {1, 1}, 0, true}, S_OK, QXDEV_DROPEFFECT_COPY, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        target.log.clear();
        target.answer = test.answer;
        target.effect = test.effect;
        RespondWith(test.plan);
        EXPECT_EQ(Drag(QXDEV_DROPEFFECT_COPY), QXDEV_DROPEFFECT_NONE);
        EXPECT_EQ(target.log.size(), test.calls);
    }
}

TEST_F(DragDropServiceTest, AChildWindowHandsTheDropToItsRegisteredAncestor) {
    WNDCLASSA plain{};
    plain.lpfnWndProc = DefWindowProcA;
    plain.lpszClassName = "QXDEVTestDropWindow";
    RegisterClassA(&plain);
    HWND view = CreateWindowExA(0, "QXDEVTestDropWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    HWND grid = CreateWindowExA(0, "QXDEVTestDropWindow", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, view, nullptr, nullptr, nullptr);
    service->RegisterDropTarget(view, &target);

    RespondWith({grid, {20, 20}, 0, true});
    EXPECT_EQ(Drag(QXDEV_DROPEFFECT_COPY), QXDEV_DROPEFFECT_COPY);
    // Cleared so that the count of 3 below covers the second drag alone.
    target.log.clear();
    RespondWith({nullptr, {30, 30}, 0, true});  // over the grid, found by the point
    EXPECT_EQ(Drag(QXDEV_DROPEFFECT_COPY), QXDEV_DROPEFFECT_COPY);
    EXPECT_EQ(target.log.size(), 3u);

    service->RevokeDropTarget(view);
    // Destroying the view takes its child grid with it, and the class can be unregistered only
    // when no window of it is left.
    DestroyWindow(view);
    UnregisterClassA("QXDEVTestDropWindow", nullptr);
}

TEST_F(DragDropServiceTest, ARevokedWindowTakesNoDrop) {
    EXPECT_EQ(target.references, 2u);
    EXPECT_EQ(service->RevokeDropTarget(window), S_OK);
    EXPECT_EQ(service->RevokeDropTarget(window), E_FAIL);
    EXPECT_EQ(target.references, 1u);
    RespondWith({window, {1, 1}, 0, true});
    EXPECT_EQ(Drag(QXDEV_DROPEFFECT_COPY), QXDEV_DROPEFFECT_NONE);
    // A null target is refused even though the window is free again after the revoke.
    EXPECT_EQ(service->RegisterDropTarget(window, nullptr), E_INVALIDARG);
}

}  // namespace
