/*
 * Checks how CQX_Wnd ties a C++ object to a window, passes messages to it, and lets go of it when
 * the window is destroyed. An object is bound through CreateWnd, through the pending object, or by
 * subclassing an existing window; from then on its WindowProc sees the messages. RecordingWnd
 * writes down what arrives, and the tests compare that log with the expected order. The fixture
 * registers the window class for each test and afterwards checks that no object or block is left,
 * so bound objects made with new must be freed along with their windows.
 */
#include <gtest/gtest.h>

#include "framework/module/window_base.h"
#include "tests/support/window_test.h"

namespace {

constexpr const char kObjectClass[] = "QxTestObjectWindow";

// Records what reaches the object; answers WM_USER with its own number and can be told to
// handle reflected messages or to destroy its window from inside a handler.
class RecordingWnd : public CQX_Wnd {
public:
    explicit RecordingWnd(std::vector<std::string>* log, LRESULT reflectedAnswer = 0)
        : log_(log), reflectedAnswer_(reflectedAnswer) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        log_->push_back(qxwin::MessageName(message));
        // Destroys the window while this handler is still running, then notes at once whether
        // OnFinalMessage has already been called. The answer 5 lets the test see that the
        // handler's result still reaches the sender.
        if (message == WM_USER + 1) {
            DestroyWindow(window);
            finalDuringHandler_ = finalCalls_ > 0;
            return 5;
        }
        // A length that none of the test windows' texts has, so the answer tells whether the
        // object or the default procedure handled the message.
        if (message == WM_GETTEXTLENGTH) return 999;
        return CQX_Wnd::WindowProc(message, wParam, lParam);
    }
    BOOL OnReflectedMessage(UINT message, WPARAM, LPARAM, LRESULT* result) override {
        log_->push_back("reflected " + qxwin::MessageName(message));
        *result = reflectedAnswer_;
        // One number serves as both answer and decision: a nonzero value is the result and marks
        // the message as handled, while 0, the default, declines it.
        return reflectedAnswer_ != 0;
    }
    LRESULT OnAttach() override {
        log_->push_back("attach");
        return 0;
    }
    LRESULT OnFinalMessage() override {
        ++finalCalls_;
        // The property and the text length are sampled while the window handle can still be used,
        // and before the base class gets its turn.
        propertyAtFinal_ = GetPropA(window, kWndPropertyName) != nullptr;
        textLengthAtFinal_ = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
        log_->push_back("final");
        return CQX_Wnd::OnFinalMessage();
    }

    // These are static because the object can already be freed when a test reads them after the
    // window is gone.
    static bool finalDuringHandler_;
    static int finalCalls_;
    static bool propertyAtFinal_;
    static LRESULT textLengthAtFinal_;

private:
    std::vector<std::string>* log_;
    LRESULT reflectedAnswer_;
};

bool RecordingWnd::finalDuringHandler_ = false;
int RecordingWnd::finalCalls_ = 0;
bool RecordingWnd::propertyAtFinal_ = true;
LRESULT RecordingWnd::textLengthAtFinal_ = 0;

class WindowBaseTest : public qxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Taken after the base class has set itself up, so that blocks it holds are not counted as
        // leaks.
        blocksBefore_ = qxvm::LiveBlockCount();
        RecordingWnd::finalCalls_ = 0;
        RecordingWnd::finalDuringHandler_ = false;
        ASSERT_EQ(CQX_Wnd::RegisterWndClass(nullptr, kObjectClass, CS_DBLCLKS, nullptr, nullptr, nullptr, COLOR_WINDOW, 0, 0),
                  S_OK);
    }
    void TearDown() override {
        WindowTest::TearDown();
        // A second registration of the same name fails with E_FAIL, so the class must go before
        // the next SetUp. Win32 refuses to unregister a class that still has windows, which is why
        // the base teardown runs first.
        UnregisterClassA(kObjectClass, nullptr);
        EXPECT_EQ(qxvm::LiveBlockCount(), blocksBefore_) << "a window object was not freed";
        EXPECT_EQ(CQX_Wnd::LiveCount(), 0);
    }

    // Creates a window bound to the given object and returns its handle. For a child window the
    // menu argument carries the control id, hence the cast of id.
    HWND MakeBound(RecordingWnd* object, DWORD style, HWND parent = nullptr, int id = 0, const char* text = "") {
        EXPECT_EQ(CQX_Wnd::CreateWnd(object, 0, kObjectClass, text, style, 0, 0, 100, 50, parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr),
                  S_OK);
        return object->window;
    }

    std::vector<std::string> log_;
    size_t blocksBefore_ = 0;
};

TEST_F(WindowBaseTest, CreateWndBindsAtNcCreateAndAddsTheClippingStyles) {
    auto* object = new RecordingWnd(&log_);
    EXPECT_STREQ(object->tag, "WND");
    HWND window = MakeBound(object, WS_OVERLAPPEDWINDOW);
    ASSERT_GE(log_.size(), 2u);
    EXPECT_EQ(log_[0], "attach") << "WM_GETMINMAXINFO came before and went to DefWindowProcA";
    // OnAttach runs before the object sees its first message, which on this path is WM_NCCREATE.
    EXPECT_EQ(log_[1], "WM_NCCREATE");
    EXPECT_EQ(CQX_Wnd::FromWindow(window), object);
    EXPECT_EQ(GetPropA(window, kWndPropertyName), object);
    // The style passed in holds neither clipping bit, yet both must be set on the finished window.
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN), WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    WNDCLASSA info;
    GetClassInfoA(nullptr, kObjectClass, &info);
    EXPECT_EQ(info.lpfnWndProc, QX_WndProc);
    // The caller passes the plain colour index COLOR_WINDOW, and the registration adds the one
    // that Win32 expects.
    EXPECT_EQ(info.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    EXPECT_EQ(CQX_Wnd::RegisterWndClass(nullptr, kObjectClass, 0, nullptr, nullptr, nullptr, 0, 0, 0), E_FAIL);
    DestroyWindow(window);
    EXPECT_EQ(RecordingWnd::finalCalls_, 1);
}

TEST_F(WindowBaseTest, APendingObjectBindsAtTheFirstMessageWhateverItIs) {
    auto* object = new RecordingWnd(&log_);
    CQX_Wnd::SetPendingObject(object);
    HWND window = CreateWindowExA(0, kObjectClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
    // Binding uses up the pending object, so a window created later cannot pick up the same one.
    EXPECT_EQ(CQX_Wnd::PendingObject(), nullptr);
    EXPECT_EQ(object->window, window);
    ASSERT_GE(log_.size(), 2u);
    // An overlapped window gets WM_GETMINMAXINFO before WM_NCCREATE. The pending object is already
    // bound by then and sees it, unlike an object passed through CreateWnd.
    EXPECT_EQ(log_[1], "WM_GETMINMAXINFO");
    DestroyWindow(window);
}

TEST_F(WindowBaseTest, AWindowWithoutObjectOrParameterIsHandledByDefault) {
    HWND window = CreateWindowExA(0, kObjectClass, "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CQX_Wnd::FromWindow(window), nullptr);
    // The length of "plain", given by the default procedure.
    EXPECT_EQ(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0), 5);
}

struct ReflectedCase {
    UINT message;
    const char* name;
};

TEST_F(WindowBaseTest, AChildsObjectConsumesTheParentsMessagesAboutIt) {
    auto* parentObject = new RecordingWnd(&log_);
    std::vector<std::string> childLog;
    auto* childObject = new RecordingWnd(&childLog, 42);
    HWND parent = MakeBound(parentObject, WS_OVERLAPPEDWINDOW);
    HWND child = MakeBound(childObject, WS_CHILD, parent, 7);
    NMHDR header{child, 7, static_cast<UINT>(-2)};
    DRAWITEMSTRUCT draw{};
    draw.hwndItem = child;
    // These messages name the child in different ways: by its handle in lParam, through the NMHDR
    // or DRAWITEMSTRUCT that lParam points to, or by control id. The two colour messages are the
    // first and last numbers of the WM_CTLCOLOR range.
    const std::pair<UINT, LPARAM> cases[] = {
        {WM_COMMAND, reinterpret_cast<LPARAM>(child)},  {WM_HSCROLL, reinterpret_cast<LPARAM>(child)},
        {WM_VSCROLL, reinterpret_cast<LPARAM>(child)},  {WM_CTLCOLORMSGBOX, reinterpret_cast<LPARAM>(child)},
        {WM_CTLCOLORSTATIC, reinterpret_cast<LPARAM>(child)}, {WM_NOTIFY, reinterpret_cast<LPARAM>(&header)},
        {WM_DRAWITEM, reinterpret_cast<LPARAM>(&draw)},  {WM_MEASUREITEM, 0},
        {WM_DELETEITEM, 0},
    };
    for (auto [message, lParam] : cases) {
        log_.clear();
        // With lParam 0 there is no structure to look into, so the child has to be found by its id
        // 7 in wParam.
        WPARAM wParam = (message == WM_MEASUREITEM || message == WM_DELETEITEM) ? 7 : 0;
        // The child's answer 42 becomes the result of the message sent to the parent, and the
        // parent's own WindowProc is skipped.
        EXPECT_EQ(SendMessageA(parent, message, wParam, lParam), 42) << qxwin::MessageName(message);
        EXPECT_TRUE(log_.empty()) << qxwin::MessageName(message) << " reached the parent's object";
    }
    log_.clear();
    SendMessageA(parent, WM_COMMAND, 100, 0);
    EXPECT_EQ(log_, (std::vector<std::string>{"WM_COMMAND"})) << "a menu command concerns no child";
    // Takes the child along. It has to happen inside the test, because the child's object writes
    // to childLog, which ends with this function, whereas log_ lives on in the fixture.
    DestroyWindow(parent);
}

TEST_F(WindowBaseTest, AChildWithoutObjectLeavesTheMessageToTheParentsObject) {
    auto* parentObject = new RecordingWnd(&log_);
    HWND parent = MakeBound(parentObject, WS_OVERLAPPEDWINDOW);
    HWND child = CreateWindowExA(0, kObjectClass, "", WS_CHILD, 0, 0, 10, 10, parent,
                                 reinterpret_cast<HMENU>(3), nullptr, nullptr);
    log_.clear();
    // The handle in lParam does name a child, but no object is bound to it that could consume the
    // message.
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(3, 0), reinterpret_cast<LPARAM>(child));
    EXPECT_EQ(log_, (std::vector<std::string>{"WM_COMMAND"}));
    DestroyWindow(parent);
}

TEST_F(WindowBaseTest, DestructionInsideAHandlerDefersTheFinalMessage) {
    auto* object = new RecordingWnd(&log_);
    HWND window = MakeBound(object, WS_POPUP, nullptr, 0, "abc");
    // WindowProc goes on using its object after DestroyWindow returns, so the final call must wait
    // until the handler is done.
    EXPECT_EQ(SendMessageA(window, WM_USER + 1, 0, 0), 5);
    EXPECT_FALSE(RecordingWnd::finalDuringHandler_) << "OnFinalMessage ran during the handler";
    EXPECT_EQ(RecordingWnd::finalCalls_, 1);
    EXPECT_EQ(log_.back(), "final");
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowBaseTest, AfterTheFinalMessageTheWindowsMessagesGoToTheDefaultProcedure) {
    auto* object = new RecordingWnd(&log_);
    HWND window = MakeBound(object, WS_POPUP, nullptr, 0, "abc");
    DestroyWindow(window);
    EXPECT_EQ(RecordingWnd::finalCalls_, 1);
    EXPECT_FALSE(RecordingWnd::propertyAtFinal_) << "the property is removed before OnFinalMessage";
    // The text "abc" has 3 characters, so the default procedure answered although the message was
    // sent from within OnFinalMessage.
    EXPECT_EQ(RecordingWnd::textLengthAtFinal_, 3) << "the object (999) still got a message";
}

TEST_F(WindowBaseTest, TheAtomGoesWithTheLastObjectAndComesBackWithTheNext) {
    EXPECT_EQ(GlobalFindAtomA(kWndPropertyName), 0);
    auto* first = new RecordingWnd(&log_);
    auto* second = new RecordingWnd(&log_);
    ATOM atom = CQX_Wnd::PropertyAtom();
    // All live objects share one global atom for the property name. It appears with the first
    // object, even without a window, and a lookup of 0 means that it does not exist.
    EXPECT_EQ(GlobalFindAtomA(kWndPropertyName), atom);
    EXPECT_EQ(CQX_Wnd::LiveCount(), 2);
    // These objects never get a window, so no final message would free them and the test destroys
    // them by hand.
    first->DeletingDestructor(1);
    EXPECT_EQ(GlobalFindAtomA(kWndPropertyName), atom);
    second->DeletingDestructor(1);
    EXPECT_EQ(GlobalFindAtomA(kWndPropertyName), 0);
    EXPECT_EQ(CQX_Wnd::PropertyAtom(), 0);
    auto* third = new RecordingWnd(&log_);
    EXPECT_NE(GlobalFindAtomA(kWndPropertyName), 0);
    third->DeletingDestructor(1);
}

TEST_F(WindowBaseTest, APendingObjectDestroyedBeforeItsWindowBindsNothingLater) {
    auto* object = new RecordingWnd(&log_);
    CQX_Wnd::SetPendingObject(object);
    object->DeletingDestructor(1);
    // Were the pointer kept, the next window created would be bound to a destroyed object.
    EXPECT_EQ(CQX_Wnd::PendingObject(), nullptr);
}

class SubclassWrapper : public RecordingWnd {
public:
    // The wrapper is a local variable in the test, so the window's end must not delete it.
    explicit SubclassWrapper(std::vector<std::string>* log) : RecordingWnd(log) { autoDelete = FALSE; }
};

TEST_F(WindowBaseTest, SubclassingSeesMessagesFirstAndUnsubclassingRestoresTheWindow) {
    HWND window = Make(WS_POPUP, nullptr, 0, RECT{0, 0, 10, 10}, "xy");
    // Kept for two checks: subclassing must store this procedure in previousProc, and
    // unsubclassing must put it back.
    WNDPROC original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    SubclassWrapper wrapper(&log_);
    ASSERT_EQ(CQX_Wnd::SubclassWnd(&wrapper, window), S_OK);
    EXPECT_EQ(wrapper.previousProc, original);
    ClearReceived();
    SendMessageA(window, WM_USER + 5, 0, 0);
    EXPECT_EQ(log_.back(), "WM_USER+5");
    EXPECT_EQ(Received({WM_USER + 5}).size(), 1u) << "the original procedure gets the message after the object";
    EXPECT_EQ(CQX_Wnd::UnsubclassWnd(&wrapper), S_OK);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)), original);
    EXPECT_EQ(GetPropA(window, kWndPropertyName), nullptr);
    EXPECT_EQ(wrapper.window, nullptr);
    // The wrapper no longer holds a window, so there is nothing to undo. The next call fails
    // because 0x7777 is not a window.
    EXPECT_EQ(CQX_Wnd::UnsubclassWnd(&wrapper), E_FAIL);
    EXPECT_EQ(CQX_Wnd::SubclassWnd(&wrapper, reinterpret_cast<HWND>(0x7777)), E_FAIL);
    EXPECT_TRUE(IsWindow(window));
}

class RefusingWnd : public CQX_Wnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Answering WM_CREATE with -1 makes Win32 destroy the new window and return a null handle.
        return message == WM_CREATE ? -1 : CQX_Wnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(WindowBaseTest, AFailedCreationReportsFailureAndFreesTheObject) {
    auto* object = new RefusingWnd;
    // The object is gone after the failed call and must not be used again; TearDown's counts show
    // whether it was freed.
    EXPECT_EQ(CQX_Wnd::CreateWnd(object, 0, kObjectClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr), E_FAIL);
}

}  // namespace
