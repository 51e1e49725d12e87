/*
 * Registers, finds and unregisters window classes through the Win32 calls and checks the answers
 * against the registry's own lookup, then does the same kind of round trip for system settings and
 * GDI objects. Registered classes and settings outlast a single test, so the class tests use their
 * own names and instance numbers and unregister what they registered, while the tests that change
 * settings finish with a reset. A class must have no live windows before it is unregistered, which
 * fixes the order of the cleanup.
 */
#include <gtest/gtest.h>

#include "platform/win32/headless.h"
#include "platform/win32/window_class_registry.h"

namespace {

LRESULT CALLBACK NoProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
// Only the handle's value matters, no module is loaded: Instance(2) is 0x2000, so different
// numbers give classes different owners.
HINSTANCE Instance(int n) { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x1000 * n)); }

// The structure borrows the name pointer, so the name must stay valid until the class is
// registered. A null name passes through unchanged, which the test of refused registrations relies
// on.
WNDCLASSA ClassNamed(const char* name, HINSTANCE instance) {
    WNDCLASSA info{};
    info.style = CS_DBLCLKS;
    info.lpfnWndProc = NoProc;
    info.hInstance = instance;
    // A system colour index plus one may be given in place of a brush handle; the added one keeps
    // index 0 apart from a null brush.
    info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    info.lpszClassName = name;
    return info;
}

TEST(WindowClasses, ASecondRegistrationOfANameFails) {
    WNDCLASSA info = ClassNamed("TestClassTwice", Instance(1));
    ATOM atom = RegisterClassA(&info);
    ASSERT_NE(atom, 0);
    // Class names compare without regard to case, so within one instance this is the same name
    // again.
    WNDCLASSA again = ClassNamed("TESTCLASSTWICE", Instance(1));
    EXPECT_EQ(RegisterClassA(&again), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    EXPECT_TRUE(UnregisterClassA("TestClassTwice", Instance(1)));
}

TEST(WindowClasses, InfoIsKeptAsRegisteredAndGoneAfterUnregistering) {
    char name[] = "TestClassInfo";
    WNDCLASSA info = ClassNamed(name, Instance(2));
    ASSERT_NE(RegisterClassA(&info), 0);
    name[0] = 'X';  // the registry keeps its own copy of the name
    WNDCLASSA found{};
    // The search ignores case, but the name handed back has the spelling used at registration.
    ASSERT_TRUE(GetClassInfoA(Instance(2), "testclassinfo", &found));
    EXPECT_STREQ(found.lpszClassName, "TestClassInfo");
    EXPECT_EQ(found.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(found.lpfnWndProc, &NoProc);
    EXPECT_EQ(found.hbrBackground, info.hbrBackground);

    EXPECT_FALSE(UnregisterClassA("TestClassInfo", Instance(3)));  // another instance's name
    EXPECT_TRUE(UnregisterClassA("TestClassInfo", Instance(2)));
    EXPECT_FALSE(GetClassInfoA(Instance(2), "TestClassInfo", &found));
    EXPECT_FALSE(UnregisterClassA("TestClassInfo", Instance(2)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
}

TEST(WindowClasses, AClassWithLiveWindowsCannotBeUnregistered) {
    WNDCLASSA info = ClassNamed("TestClassBusy", Instance(4));
    ASSERT_NE(RegisterClassA(&info), 0);
    qxwin::WindowClass* registered = qxwin::FindWindowClass("TestClassBusy", Instance(4));
    ASSERT_NE(registered, nullptr);
    // The count is set by hand, so no real window is needed. It must return to 0 below, or the
    // class would stay registered.
    registered->liveWindows = 1;
    EXPECT_FALSE(UnregisterClassA("TestClassBusy", Instance(4)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    registered->liveWindows = 0;
    EXPECT_TRUE(UnregisterClassA("TestClassBusy", Instance(4)));
}

// A search answers the asking instance's own class, else the first global class of the name,
// else the first of any instance; each change of the classes can change the answer.
TEST(WindowClasses, TheClassFoundFollowsEachChangeOfTheClasses) {
    WNDCLASSA local = ClassNamed("TestClassFound", Instance(6));
    WNDCLASSA global = ClassNamed("TestClassFound", Instance(8));
    global.style |= CS_GLOBALCLASS;
    // A class whose windows are really created needs a procedure that accepts WM_NCCREATE; NoProc
    // answers 0, which makes the creation fail.
    global.lpfnWndProc = DefWindowProcA;
    WNDCLASSA own = ClassNamed("TestClassFound", Instance(9));
    // Tells the candidates apart by their owning instance, since all three share one name; null
    // means no class was found.
    auto foundBy = [](int instance) {
        qxwin::WindowClass* found = qxwin::FindWindowClass("testclassfound", Instance(instance));
        return found == nullptr ? nullptr : found->info.hInstance;
    };
    EXPECT_EQ(foundBy(9), nullptr);
    ASSERT_NE(RegisterClassA(&local), 0);
    EXPECT_EQ(foundBy(9), Instance(6));
    ASSERT_NE(RegisterClassA(&global), 0);
    // The global class wins although the one of instance 6 was registered first.
    EXPECT_EQ(foundBy(9), Instance(8));
    ASSERT_NE(RegisterClassA(&own), 0);
    EXPECT_EQ(foundBy(9), Instance(9));
    EXPECT_TRUE(UnregisterClassA("TestClassFound", Instance(9)));
    EXPECT_EQ(foundBy(9), Instance(8));

    // A class's style is changed through one of its windows, so one is made; instance 8 owns the
    // global class, so that is the class it gets.
    HWND window = CreateWindowExA(0, "TestClassFound", "", 0, 0, 0, 10, 10, nullptr, nullptr, Instance(8), nullptr);
    ASSERT_NE(window, nullptr);
    SetClassLongPtrA(window, GCL_STYLE, CS_DBLCLKS);  // no longer global
    // With no global class left, instance 9 falls back to the first one registered, that of
    // instance 6, while instance 8 still finds its own.
    EXPECT_EQ(foundBy(9), Instance(6));
    EXPECT_EQ(foundBy(8), Instance(8));
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClassA("TestClassFound", Instance(8)));
    EXPECT_TRUE(UnregisterClassA("TestClassFound", Instance(6)));
    EXPECT_EQ(foundBy(9), nullptr);
}

// A class registered where another was unregistered (its number given again) is the class its
// windows have: their class name, extra bytes and class longs are its own, and the windows of a
// class registered before it keep theirs.
TEST(WindowClasses, WindowsOfAClassRegisteredAfterAnotherWentHaveTheirOwnClass) {
    WNDCLASSA kept = ClassNamed("TestClassKept", Instance(10));
    kept.lpfnWndProc = DefWindowProcA;
    kept.cbWndExtra = 4;
    WNDCLASSA gone = ClassNamed("TestClassGone", Instance(10));
    WNDCLASSA after = ClassNamed("TestClassAfter", Instance(10));
    after.lpfnWndProc = DefWindowProcA;
    after.cbWndExtra = 16;
    after.cbClsExtra = 8;
    ASSERT_NE(RegisterClassA(&kept), 0);
    ASSERT_NE(RegisterClassA(&gone), 0);
    // This must come between the other two registrations: it frees a number for the next class
    // while the first class stays registered.
    ASSERT_TRUE(UnregisterClassA("TestClassGone", Instance(10)));
    ASSERT_NE(RegisterClassA(&after), 0);
    struct Case {
        const char* name;
        int extraBytes;
    };
    const Case cases[] = {{"TestClassKept", 4}, {"TestClassAfter", 16}};
    for (const Case& c : cases) {
        HWND window = CreateWindowExA(0, c.name, "", 0, 0, 0, 10, 10, nullptr, nullptr, Instance(10), nullptr);
        ASSERT_NE(window, nullptr) << c.name;
        char name[32] = {};
        GetClassNameA(window, name, sizeof name);
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(GetClassLongA(window, GCL_CBWNDEXTRA), static_cast<DWORD>(c.extraBytes)) << c.name;
        // SetWindowLongA returns the previous value, here possibly a genuine 0, so only the last
        // error tells failure. The offset is 0 for 4 extra bytes and 12 for 16, and a write at 12
        // would not fit if the window had the other class's 4 bytes.
        SetLastError(0);
        SetWindowLongA(window, c.extraBytes - 4, 0x1234);  // the last four bytes are there
        EXPECT_EQ(GetWindowLongA(window, c.extraBytes - 4), 0x1234) << c.name;
        EXPECT_EQ(GetLastError(), 0u) << c.name;
        DestroyWindow(window);
    }
    EXPECT_TRUE(UnregisterClassA("TestClassAfter", Instance(10)));
    EXPECT_TRUE(UnregisterClassA("TestClassKept", Instance(10)));
}

TEST(WindowClasses, BadRegistrationsAreRefused) {
    WNDCLASSA noName = ClassNamed(nullptr, Instance(5));
    EXPECT_EQ(RegisterClassA(&noName), 0);
    WNDCLASSA noProc = ClassNamed("TestClassNoProc", Instance(5));
    noProc.lpfnWndProc = nullptr;
    EXPECT_EQ(RegisterClassA(&noProc), 0);
    EXPECT_EQ(RegisterClassA(nullptr), 0);
}

// The first checks need the defaults still in place, so a test that changes a setting has to reset
// it before it ends.
TEST(SystemSettings, MetricsAndColoursAreSettableAndReset) {
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXSIZE), 18);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    qxwin::SetSystemMetric(SM_CXBORDER, 3);
    qxwin::SetSysColor(COLOR_WINDOW, RGB(1, 2, 3));
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 3);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
    qxwin::ResetSystemSettings();
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    // An index that names no metric gives 0.
    EXPECT_EQ(GetSystemMetrics(-1), 0);
}

TEST(GdiObjects, StockObjectsAreSingletonsThatSurviveDeleteObject) {
    HGDIOBJ brush = GetStockObject(BLACK_BRUSH);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), brush);
    // Deleting a stock object reports success but leaves it usable, as reading it back through the
    // same handle shows.
    EXPECT_TRUE(DeleteObject(brush));
    LOGBRUSH logBrush{};
    // GetObjectA returns the number of bytes it stored, so equality with the size means the whole
    // structure was filled.
    EXPECT_EQ(GetObjectA(brush, sizeof logBrush, &logBrush), static_cast<int>(sizeof logBrush));
    EXPECT_EQ(logBrush.lbColor, RGB(0, 0, 0));
    LOGPEN pen{};
    ASSERT_EQ(GetObjectA(GetStockObject(BLACK_PEN), sizeof pen, &pen), static_cast<int>(sizeof pen));
    EXPECT_EQ(pen.lopnStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(GetObjectType(GetStockObject(ANSI_FIXED_FONT)), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(GetStockObject(9), nullptr);  // no stock object has that index
}

TEST(GdiObjects, TheCheckMarkBitmapHasTheSetSizeAndIsReallyDeleted) {
    // The size is set before the load because the bitmap takes its dimensions from it.
    qxwin::SetCheckBitmapSize(12, 20);
    HBITMAP check = LoadBitmapA(nullptr, MAKEINTRESOURCEA(OBM_CHECK));
    ASSERT_NE(check, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(check, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 12);
    EXPECT_EQ(info.bmHeight, 20);
    EXPECT_TRUE(DeleteObject(check));
    // Unlike a stock object, the loaded bitmap belongs to the caller: once deleted, its handle
    // gives no data and a second delete fails.
    EXPECT_EQ(GetObjectA(check, sizeof info, &info), 0);
    EXPECT_FALSE(DeleteObject(check));
    qxwin::ResetSystemSettings();
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(123)), nullptr);
}

}  // namespace
