#include "platform/qxvm/qxvm.h"

#include "tests/support/window_test.h"

namespace {

constexpr UINT kOpen = WM_USER + 1;  // a frame locks (wParam 1 writes) the group in lParam
constexpr UINT kAsk = WM_USER + 2;   // a frame asks ClassOp2869 'W' about the class in lParam

// Two painter frames under one client window; w_base is one painter's object, w_child (derived
// from it) another's. The frames' own windows take the locks while they handle a message.
class GroupLocks : public qxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        table = QXVM_CreateClassTable();
        abandonedBefore = qxvm::AbandonedLockCount();
        qxvm::ClassBuilder base(table, "lib.qxl", "w_base", QXVM_CLASS_WINDOW);
        auto child = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "w_child", base.Main());
        baseClass = base.Main(), childClass = child.Main();
        baseGroup = base.Group(), childGroup = child.Group();
        client = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        table->PainterFrames = client;
        first = Make(WS_CHILD | WS_VISIBLE, client);
        second = Make(WS_CHILD | WS_VISIBLE, client);
        firstView = Make(WS_CHILD | WS_VISIBLE, first);
        Answer(WM_MDIGETACTIVE, [this](HWND, WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(active); });
        Answer(kOpen, [this](HWND, WPARAM write, LPARAM group) { return QXVM_LockGroup(table, WORD(group), UINT(write)); });
        Answer(kAsk, [this](HWND, WPARAM, LPARAM id) { return QXVM_ClassOp2869(table, TypeId(id), 'W'); });
    }
    void TearDown() override {
        QXVM_DestroyClassTable(table);
        WindowTest::TearDown();
    }

    LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return SendMessageA(window, message, wParam, lParam);
    }

    ClassTableRecord* table = nullptr;
    size_t abandonedBefore = 0;
    TypeId baseClass = 0, childClass = 0;
    WORD baseGroup = 0, childGroup = 0;
    HWND client = nullptr, first = nullptr, second = nullptr, firstView = nullptr, active = nullptr;
};

TEST_F(GroupLocks, TheFrameHandlingTheMessageOwnsTheLock) {
    // A view inside the first frame handles the message: the lock is the first frame's.
    ASSERT_TRUE(Send(firstView, kOpen, 1, baseGroup));
    EXPECT_FALSE(Send(second, kOpen, 1, baseGroup));  // the second frame opening it is refused
    EXPECT_FALSE(Send(second, kOpen, 0, baseGroup));
    EXPECT_TRUE(Send(second, kAsk, 0, baseClass));
    EXPECT_FALSE(Send(first, kAsk, 0, baseClass));  // not for its own holder
    // Outside any message the active frame is the owner; an owner set for the call wins over it.
    active = second;
    EXPECT_TRUE(QXVM_IsGroupLocked(table, baseGroup));
    EXPECT_TRUE(QXVM_ClassOp2869(table, baseClass, 'R'));
    table->LockOwner = reinterpret_cast<DWORD_PTR>(first);
    EXPECT_FALSE(QXVM_IsGroupLocked(table, baseGroup));
    table->LockOwner = 0;
    active = first;
    EXPECT_FALSE(QXVM_IsGroupLocked(table, baseGroup));
    QXVM_UnlockGroup(table, baseGroup);
    EXPECT_TRUE(Send(second, kOpen, 1, baseGroup));
}

TEST_F(GroupLocks, LocksOnDescendantsAreSeenFromTheAncestor) {
    // The second painter has w_child open; the first asks about w_base.
    ASSERT_TRUE(Send(second, kOpen, 1, childGroup));
    active = first;
    EXPECT_TRUE(QXVM_ClassOp2868(table, baseGroup, 'W'));
    EXPECT_TRUE(QXVM_ClassOp2869(table, baseClass, 'W'));
    EXPECT_FALSE(QXVM_IsGroupLocked(table, baseGroup));       // its own group is free
    EXPECT_FALSE(QXVM_ClassOp2868(table, childGroup, 'W'));  // nothing derives from w_child
    EXPECT_FALSE(QXVM_ClassOp2868(table, baseGroup, 'R'));
    active = second;
    EXPECT_FALSE(QXVM_ClassOp2868(table, baseGroup, 'W'));  // the holder asks
    // Once the second painter only reads w_child, the first may write its ancestor again.
    QXVM_UnlockGroup(table, childGroup);
    ASSERT_TRUE(Send(second, kOpen, 0, childGroup));
    active = first;
    EXPECT_FALSE(QXVM_ClassOp2868(table, baseGroup, 'W'));
    EXPECT_FALSE(QXVM_ClassOp2869(table, baseClass, 'W'));
    EXPECT_TRUE(QXVM_ClassOp2869(table, baseClass, 'R'));
}

TEST_F(GroupLocks, ClosingAFrameFreesWhatItLeft) {
    ASSERT_TRUE(Send(first, kOpen, 1, baseGroup));
    ASSERT_TRUE(Send(firstView, kOpen, 0, childGroup));
    DestroyWindow(first);
    EXPECT_EQ(QXVM_ClassOp2257(table), 2u);
    EXPECT_EQ(qxvm::AbandonedLockCount() - abandonedBefore, 2u);
    EXPECT_TRUE(Send(second, kOpen, 1, baseGroup));
    EXPECT_TRUE(Send(second, kOpen, 1, childGroup));
    EXPECT_EQ(QXVM_ClassOp2257(table), 0u);
}

TEST_F(GroupLocks, GroupsAreFoundByNameTypeAndLibrary) {
    struct Case {
        const char* library;
        const char* name;
        WORD typeCode;
        WORD expected;
    };
    const Case cases[] = {
        {"lib.qxl", "w_base", QXVM_CLASS_WINDOW, baseGroup}, {nullptr, "W_CHILD", QXVM_CLASS_WINDOW, childGroup},
        {"LIB.QXL", "w_base", QXVM_CLASS_WINDOW, baseGroup}, {"other.qxl", "w_base", QXVM_CLASS_WINDOW, QXVM_NO_GROUP},
        {nullptr, "w_base", QXVM_CLASS_USEROBJECT, QXVM_NO_GROUP}, {nullptr, "w_none", QXVM_CLASS_WINDOW, QXVM_NO_GROUP},
    };
    for (const Case& c : cases) EXPECT_EQ(QXVM_FindGroup(table, c.library, c.name, c.typeCode), c.expected) << c.name;
    EXPECT_EQ(QXVM_FindGroup(nullptr, nullptr, "w_base", QXVM_CLASS_WINDOW), QXVM_NO_GROUP);
    EXPECT_EQ(QXVM_FindGroup(table, nullptr, nullptr, QXVM_CLASS_WINDOW), QXVM_NO_GROUP);
}

}  // namespace
