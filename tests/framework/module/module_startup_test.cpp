/*
 * Drives the module's attach and detach, partly through DllMain and partly through the two
 * functions called directly, and checks what they leave in the window class table, the resources
 * and the process-wide record g_qxwsProcess. Simulated system settings are set before an attach,
 * because the record is compared with them right after it. The fixture detaches and resets those
 * settings after each test, so a test may end while still attached.
 */
#include <gtest/gtest.h>

#include "framework/module/module_startup.h"
#include "platform/win32/headless.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "surface/surface_window.h"

namespace {

// An arbitrary number serves as the module handle. Window classes are looked up by instance and
// name together, so attach, lookup and detach must all be given this same value.
HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7700)); }

class ModuleStartup : public ::testing::Test {
protected:
    // Runs even after a test that has already detached, so a second detach in a row has to be
    // harmless.
    void TearDown() override {
        DllMain(TestInstance(), DLL_PROCESS_DETACH, nullptr);
        qxwin::ResetSystemSettings();
        // Laid out as GetVersion returns it: major version in the lowest byte, minor in the next,
        // build in the high word. This is 4.0 build 1381.
        qxwin::SetVersion(MAKELONG(MAKEWORD(4, 0), 1381));
    }
};

TEST_F(ModuleStartup, AttachRegistersTheSurfaceClassAndDetachRemovesIt) {
    ASSERT_TRUE(DllMain(TestInstance(), DLL_PROCESS_ATTACH, nullptr));
    WNDCLASSA surface{};
    ASSERT_TRUE(GetClassInfoA(TestInstance(), "qxwssurface90", &surface));
    EXPECT_EQ(surface.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(surface.lpfnWndProc, &QXWS_SurfaceProc);
    // A class background may be a system colour index plus one instead of a brush handle; the
    // added one keeps index 0 apart from a null brush.
    EXPECT_EQ(surface.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    EXPECT_EQ(surface.cbClsExtra, 0);
    EXPECT_EQ(surface.cbWndExtra, 0);
    EXPECT_EQ(surface.hCursor, nullptr);

    EXPECT_EQ(g_qxwsProcess.workspaceInstance, TestInstance());
    EXPECT_EQ(g_qxwsProcess.formInstance, TestInstance());
    EXPECT_EQ(g_qxwsProcess.userObjectInstance, TestInstance());
    EXPECT_EQ(g_qxwsProcess.reportsInstance, TestInstance());
    // Stock objects belong to the system, which hands out the same handle again, so comparing
    // handles is enough.
    EXPECT_EQ(g_qxwsProcess.blackBrush, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(g_qxwsProcess.blackPen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(g_qxwsProcess.controlClip, nullptr);

    DllMain(TestInstance(), DLL_PROCESS_DETACH, nullptr);
    EXPECT_FALSE(GetClassInfoA(TestInstance(), "qxwssurface90", &surface));
}

TEST_F(ModuleStartup, TheModulesResourcesAreThereFromAttachToDetach) {
    char text[64];
    ASSERT_TRUE(DllMain(TestInstance(), DLL_PROCESS_ATTACH, nullptr));
    // LoadStringA returns the characters copied without the terminator: "Property Change" has 15.
    // After the detach below the same call gives 0, its answer for a string that is not found.
    EXPECT_EQ(LoadStringA(TestInstance(), QXWS_IDS_PROPERTY_CHANGE, text, sizeof text), 15);
    EXPECT_STREQ(text, "Property Change");
    EXPECT_NE(LoadCursorA(TestInstance(), MAKEINTRESOURCEA(QXWS_CURSOR_SPLITTER)), nullptr);
    DllMain(TestInstance(), DLL_PROCESS_DETACH, nullptr);
    EXPECT_EQ(LoadStringA(TestInstance(), QXWS_IDS_PROPERTY_CHANGE, text, sizeof text), 0);
}

TEST_F(ModuleStartup, ASecondAttachKeepsTheFirstRegistration) {
    ASSERT_TRUE(QXWS_ProcessAttach(TestInstance()));
    EXPECT_TRUE(QXWS_ProcessAttach(TestInstance()));  // the failed registration is not reported
    WNDCLASSA surface{};
    EXPECT_TRUE(GetClassInfoA(TestInstance(), "qxwssurface90", &surface));
}

TEST_F(ModuleStartup, DetachWithANonzeroArgumentDoesNothing) {
    QXWS_ProcessAttach(TestInstance());
    QXWS_ProcessDetach(1);
    WNDCLASSA surface{};
    EXPECT_TRUE(GetClassInfoA(TestInstance(), "qxwssurface90", &surface));
}

TEST_F(ModuleStartup, SelectionHandlesTakeTheCheckMarkSizeExceptTwelveByTwenty) {
    struct Case {
        int width, height, handleWidth, handleHeight;
    };
    // Only the exact pair 12 by 20 is replaced, by 14 by 14. The swapped pair 20 by 12 passes
    // through unchanged, which shows that width and height are not mixed up.
    const Case cases[] = {{12, 20, 14, 14}, {13, 13, 13, 13}, {20, 12, 20, 12}, {16, 16, 16, 16}};
    for (const Case& c : cases) {
        // The size has to be set before the attach that picks it up, and each round detaches again
        // so that the next one starts from a new attach.
        qxwin::SetCheckBitmapSize(c.width, c.height);
        QXWS_ProcessAttach(TestInstance());
        EXPECT_EQ(g_qxwsProcess.handleWidth, c.handleWidth) << c.width << "x" << c.height;
        EXPECT_EQ(g_qxwsProcess.handleHeight, c.handleHeight) << c.width << "x" << c.height;
        QXWS_ProcessDetach(0);
    }
}

TEST_F(ModuleStartup, BordersAndShellVersionComeFromTheSystem) {
    qxwin::SetSystemMetric(SM_CXBORDER, 2);
    qxwin::SetSystemMetric(SM_CYBORDER, 3);
    // Version 3.95 lies just below 4.0, the value used further down, so the two attaches show
    // newShell on either side of the change.
    qxwin::SetVersion(MAKELONG(MAKEWORD(3, 95), 0));
    QXWS_ProcessAttach(TestInstance());
    EXPECT_EQ(g_qxwsProcess.borderWidth, 2);
    EXPECT_EQ(g_qxwsProcess.borderHeight, 3);
    EXPECT_FALSE(g_qxwsProcess.newShell);
    QXWS_ProcessDetach(0);
    qxwin::SetVersion(MAKELONG(MAKEWORD(4, 0), 1381));
    QXWS_ProcessAttach(TestInstance());
    EXPECT_TRUE(g_qxwsProcess.newShell);
}

}  // namespace
