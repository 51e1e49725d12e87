#include <gtest/gtest.h>

#include <cstring>

#include "platform/win32/headless.h"

namespace {

TEST(Kernel, VersionIsFourPointZero) {
    // The low word holds the major version in its low byte and the minor version in its high byte.
    EXPECT_EQ(LOBYTE(LOWORD(GetVersion())), 4);
    EXPECT_EQ(HIBYTE(LOWORD(GetVersion())), 0);
}

TEST(Kernel, ProcessIdCanBeOverriddenAndRestored) {
    DWORD own = GetCurrentProcessId();
    qxwin::SetProcessIdOverride(own + 1);
    EXPECT_EQ(GetCurrentProcessId(), own + 1);
    // Zero switches the override off; it does not become the process id.
    qxwin::SetProcessIdOverride(0);
    EXPECT_EQ(GetCurrentProcessId(), own);
}

TEST(Kernel, TickCountFollowsTheVirtualClock) {
    qxwin::SetClock(1000);
    qxwin::AdvanceClock(250);
    EXPECT_EQ(GetTickCount(), 1250u);
    qxwin::SetClock(0);
}

TEST(Kernel, InterlockedOperationsReturnTheNewOrOldValue) {
    LONG value = 5;
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    // The exchange returns the value it replaced, while the increment and decrement above return
    // their results.
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    EXPECT_EQ(value, 9);
}

TEST(GlobalMemory, BlocksKeepTheirSizeAndContentsAcrossLocksAndGrowth) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 6);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 6u);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, "\0\0\0\0\0\0", 6), 0);
    std::memcpy(bytes, "hello", 6);
    // False is the expected answer here: the lock count has dropped to zero, which is not a
    // failure.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalReAlloc(block, 12, GMEM_MOVEABLE), block);
    EXPECT_EQ(GlobalSize(block), 12u);
    // Growing may move the block, so the earlier pointer must not be used again and the handle is
    // locked anew.
    EXPECT_STREQ(static_cast<char*>(GlobalLock(block)), "hello");
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, AFreedHandleStaysInvalid) {
    HGLOBAL block = GlobalAlloc(GHND, 4);
    GlobalFree(block);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalSize(block), 0u);
    // GlobalFree returns null on success and the handle itself on failure, so getting the handle
    // back means the second free was refused.
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_NE(GlobalAlloc(GHND, 4), block);  // handles are not reused
}

TEST(AnsiStrings, CopyWithCapacityAlwaysTerminates) {
    char buffer[6];
    // Filled with a visible character, so that a missing terminator would make the string
    // comparison fail.
    std::memset(buffer, 'x', sizeof buffer);
    // The capacity counts the terminator: 6 bytes hold 5 characters and the zero.
    lstrcpynA(buffer, "abcdefgh", sizeof buffer);
    EXPECT_STREQ(buffer, "abcde");
    lstrcpynA(buffer, "ab", sizeof buffer);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(lstrlenA(nullptr), 0);
}

TEST(AnsiStrings, ComparisonsGiveASign) {
    EXPECT_LT(lstrcmpA("abc", "abd"), 0);
    EXPECT_EQ(lstrcmpiA("Window", "WINDOW"), 0);
    EXPECT_GT(lstrcmpiA("b", "A"), 0);
}

TEST(Kernel, MulDivRoundsAndReportsOverflow) {
    struct Case {
        int number, numerator, denominator, expected;
    };
    // Halves round away from zero: 10 * 3 / 4 = 7.5 gives 8, and -1 / 2 gives -1. The result -1
    // also reports failure, for a zero denominator or a quotient too large for 32 bits. Only the
    // quotient has to fit: INT32_MAX * 2 / 2 succeeds although the product is too large.
    const Case cases[] = {
        {8, 96, 72, 11},   {-8, 96, 72, -11},       {10, 3, 4, 8},  {1, 1, 2, 1},
        {-1, 1, 2, -1},    {5, 7, 0, -1},           {INT32_MAX, 2, 1, -1}, {INT32_MAX, 2, 2, INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(Modules, AMissingModuleGivesNullAndAnError) {
    // Cleared first, so the error read below must come from the failed load.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("no-such-module.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(0x1234)));
    EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(0x1234), "DllMain"), nullptr);
}

int StandInAnswer() { return 42; }
FARPROC StandInEntry(const char* name) {
    return std::strcmp(name, "Answer") == 0 ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&StandInAnswer)) : nullptr;
}
// A second look-up function, used below to try unregistering with one that was not registered.
FARPROC OtherEntry(const char*) { return nullptr; }

// A registered stand-in module loads by its file name in any folder and case, finds its
// entries through its look-up, is counted like any module, and is gone once unregistered.
TEST(Modules, AStandInModuleLoadsByItsFileName) {
    qxwin::RegisterStandInModule("qxstub90.dll", StandInEntry);
    HMODULE module = LoadLibraryA("C:\\qx\\QXSTUB90.DLL");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(LoadLibraryA("qxstub90.dll"), module);
    auto answer = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(GetProcAddress(module, "Answer")));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(module, "Missing"), nullptr);
    char path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(module, path, sizeof path), 0u);
    EXPECT_STREQ(path, "qxstub90.dll");
    // The module was loaded twice above, so two releases succeed and the third finds no reference
    // left.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(module));
    // The file name matches but the look-up function does not, so the registration stays and the
    // module still loads.
    qxwin::UnregisterStandInModule("qxstub90.dll", OtherEntry);
    ASSERT_NE(module = LoadLibraryA("qxstub90.dll"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    qxwin::UnregisterStandInModule("qxstub90.dll", StandInEntry);
    EXPECT_EQ(LoadLibraryA("qxstub90.dll"), nullptr);
}

TEST(Modules, TheProgramsOwnFileNameIsKnown) {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    ASSERT_GT(length, 0u);
    // Holds only while the test program's file name contains this text, so renaming the executable
    // breaks the check.
    EXPECT_NE(std::strstr(path, "test_platform_win32"), nullptr);
}

}  // namespace
