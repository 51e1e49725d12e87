/*
 * Starts a host through the HostTest fixture and checks what callers can then reach through its
 * context record: windows, heap, class table, services, settings files and painter requests. The
 * service tests ask the record's provider for an interface and release what they get, while the
 * heap and block counts taken before and after show that nothing is left allocated. The tests that
 * change the record or the environment put the old values back, since the host and the process go
 * on using them. The last test stops the host and starts the same object again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/host/class_table_service.h"
#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/headless.h"
#include "tests/support/host_fixture.h"

namespace {

using qxtest::HostTest;

// The buffer starts empty, so a handle without a class gives an empty string and fails the
// comparison instead of reading garbage.
std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

TEST_F(HostTest, StartFillsTheRecordWithTheFrameItsMdiClientStatusLineHeapAndServices) {
    ContextRecord* context = Context();
    ASSERT_NE(context->FrameWindow, nullptr);
    EXPECT_TRUE(IsWindowVisible(context->FrameWindow));
    EXPECT_EQ(ClassOf(context->MdiClient), qxhost::kMdiClientClass);
    EXPECT_EQ(GetParent(context->MdiClient), context->FrameWindow);
    EXPECT_EQ(GetParent(context->StatusLine), context->FrameWindow);
    EXPECT_EQ(context->DialogOwner, nullptr);
    EXPECT_NE(context->Heap, nullptr);
    EXPECT_NE(context->ClassTable, nullptr);
    EXPECT_GT(context->AverageCharWidth, 0);
    EXPECT_GT(context->AverageCharHeight, context->AverageCharWidth);
    EXPECT_EQ(context->Host, &host);
    // The run-time's window context works in the same class table, heap and frame; group locks
    // find the painter frames among the MDI client's children.
    ASSERT_NE(context->WindowContext, nullptr);
    EXPECT_EQ(context->WindowContext->ClassTable, context->ClassTable);
    EXPECT_EQ(context->WindowContext->Heap, context->Heap);
    EXPECT_EQ(context->WindowContext->Frame, context->FrameWindow);
    EXPECT_EQ(context->ClassTable->PainterFrames, context->MdiClient);

    // The style bar, the MDI client and the status line share the frame's client area, top to bottom.
    RECT frame, bar, client, status;
    GetClientRect(context->FrameWindow, &frame);
    GetWindowRect(GetDlgItem(context->FrameWindow, qxhost::kStyleBarId), &bar);
    GetWindowRect(context->MdiClient, &client);
    GetWindowRect(context->StatusLine, &status);
    EXPECT_EQ(bar.bottom, client.top);
    EXPECT_EQ(client.bottom, status.top);
    // GetClientRect counts from the client area's own origin, so frame.bottom is its height, while
    // the other three rectangles are in screen coordinates. Only a difference of two screen values
    // may be compared with it.
    EXPECT_EQ(status.bottom - bar.top, frame.bottom);
}

// The class table service reads the context's table at each call.
TEST_F(HostTest, TheClassTableServiceGivesTheContextsTableWhileThereIsOne) {
    IQXWS_ClassTableService* service = nullptr;
    ASSERT_EQ(Context()->ServiceProvider->QueryService(IID_IQXWS_ClassTableService, reinterpret_cast<void**>(&service)),
              S_OK);
    ASSERT_NE(service, nullptr);
    ClassTableRecord* const table = Context()->ClassTable;
    ASSERT_NE(table, nullptr);
    struct Case {
        ClassTableRecord* held;
        HRESULT result;
    };
    // The same service object is used for both cases: with the table in the record it answers S_OK
    // and that table, with null there it answers E_FAIL. A service that had kept the table from
    // the first call would fail the second case.
    for (const Case& c : {Case{table, S_OK}, Case{nullptr, E_FAIL}}) {
        Context()->ClassTable = c.held;
        // A non-null start value shows that the failing call writes null to the result and does
        // not just leave it alone.
        ClassTableRecord* answered = reinterpret_cast<ClassTableRecord*>(1);
        EXPECT_EQ(service->GetClassTable(&answered), c.result);
        EXPECT_EQ(answered, c.held);
    }
    // The loop ends with null in the record, so the host's own table has to go back before
    // anything else uses the context.
    Context()->ClassTable = table;
    EXPECT_EQ(service->GetClassTable(nullptr), E_POINTER);
    service->Release();
}

TEST_F(HostTest, TheParentProviderAnswersTheRecordItselfAndNothingUnknown) {
    void* service = nullptr;
    ASSERT_EQ(Context()->ServiceProvider->QueryService(IID_IQXWS_Context, &service), S_OK);
    EXPECT_EQ(service, Context());
    // Preset to a non-null value, so that the null checked below must have been written by the
    // refused query.
    service = reinterpret_cast<void*>(1);
    EXPECT_EQ(Context()->ServiceProvider->QueryService(IID_IQXWS_ServiceContainer, &service), E_NOINTERFACE);
    EXPECT_EQ(service, nullptr);
}

// The caption text the painters put in parentheses, read as a painter does: the service, then
// its caption interface; "none" offers no service at all.
std::string CaptionThroughServices(ContextRecord* context) {
    // The quotes around a found caption keep an empty one, seen as two quotes, apart from an
    // absent service, seen as the bare word none.
    IUnknown* service = nullptr;
    if (context->ServiceProvider->QueryService(IID_IQXWS_CaptionContextService, reinterpret_cast<void**>(&service)) != S_OK)
        return "none";
    IQXWS_CaptionContext* caption = nullptr;
    EXPECT_EQ(service->QueryInterface(IID_IQXWS_CaptionContext, reinterpret_cast<void**>(&caption)), S_OK);
    service->Release();
    IQXVM_String* text = nullptr;
    EXPECT_EQ(caption->GetCaption(&text), S_OK);
    caption->Release();
    const char* chars = nullptr;
    text->GetText(&chars);
    // The characters are copied before the text is released, because the pointer is only borrowed
    // from it.
    std::string result = chars != nullptr ? chars : "";
    text->Release();
    return "\"" + result + "\"";
}

TEST_F(HostTest, TheCaptionServiceGivesAnyTextOrIsAbsent) {
    size_t before = qxvm::LiveBlockCount();
    EXPECT_EQ(CaptionThroughServices(Context()), "none");
    struct Case {
        std::optional<std::string> caption;
        const char* seen;
    };
    // The absent case comes after two captions were set, so it also checks that a caption can be
    // withdrawn. The 3000 characters must come back uncut; a null in seen means that the expected
    // text is built from the caption itself.
    for (const Case& c : {Case{"C:\\work\\app.qxl", "\"C:\\work\\app.qxl\""}, Case{"", "\"\""},
                          Case{std::nullopt, "none"}, Case{std::string(3000, 'x'), nullptr}}) {
        host.SetCaptionContext(c.caption);
        std::string seen = CaptionThroughServices(Context());
        EXPECT_EQ(seen, c.seen != nullptr ? c.seen : "\"" + *c.caption + "\"");
    }
    // Withdrawn before counting, so that a caption still set cannot be mistaken for a leaked
    // block.
    host.SetCaptionContext(std::nullopt);
    EXPECT_EQ(qxvm::LiveBlockCount(), before);
}

TEST_F(HostTest, SettingsOfTheContextGoToTheHostsFiles) {
    // Nothing is stored yet, so the default of 8 comes back.
    EXPECT_EQ(QXSYS_GetProfileInt(Context(), "Window", "GridX", 8), 8);
    ASSERT_TRUE(QXSYS_SetProfileString(Context(), "Window", "GridX", "12"));
    ASSERT_TRUE(QXSYS_SetKeyValue(Context(), "Layout\\Default", "Window", "QXTR{0 }"));
    // The files are read while the host still runs, so a setting must be written out at once and
    // not only at Stop. Profile values and key values go to separate files.
    EXPECT_NE(qxtest::ReadFile(directory / "qx.ini").find("GridX=12"), std::string::npos);
    EXPECT_NE(qxtest::ReadFile(directory / "keys.ini").find("Window=QXTR{0 }"), std::string::npos);
    // Section and key are found whatever their case. The default is still 8, so 12 can only be the
    // stored value.
    EXPECT_EQ(QXSYS_GetProfileInt(Context(), "window", "gridx", 8), 12);
}

// Environment variables belong to the whole process. The old values are copied into strings first,
// since a later setenv may invalidate what getenv returned.
TEST(SettingsLocationTest, TheDefaultFolderFollowsTheConfigurationVariables) {
    std::string savedConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(qxhost::DefaultSettingsLocation().iniFile, "/cfg/qx/qx.ini");
    // An empty variable counts as unset, so the folder is then built from HOME and .config.
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(qxhost::DefaultSettingsLocation().keysFile, "/home/u/.config/qx/qxkeys.ini");
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(HostTest, APainterRequestLivesOnTheContextHeapWithItsLocation) {
    size_t before = qxvm::HeapBlockCount(Context()->Heap);
    std::string longName(100, 'n');
    PainterRequest* request =
        qxhost::NewPainterRequest(Context(), longName.c_str(), "C:\\lib\\app.qxl", 1, 1002, "event=clicked");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(std::string(request->EntryName), std::string(40, 'n'));  // cut to its field
    EXPECT_STREQ(request->LibraryPath, "C:\\lib\\app.qxl");
    EXPECT_EQ(request->Mode, 1);
    EXPECT_EQ(request->EntryKind, 1002);
    EXPECT_STREQ(request->Location, "event=clicked");
    // The request takes two heap blocks, and the single free call below must give back both.
    EXPECT_EQ(qxvm::HeapBlockCount(Context()->Heap), before + 2);
    qxhost::FreePainterRequest(Context(), request);
    EXPECT_EQ(qxvm::HeapBlockCount(Context()->Heap), before);

    // A null name becomes an empty string, but a location left out stays null, so readers must
    // check it before use.
    request = qxhost::NewPainterRequest(Context(), nullptr, nullptr, 0, 0);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->EntryName[0], '\0');
    EXPECT_EQ(request->Location, nullptr);
    qxhost::FreePainterRequest(Context(), request);
    EXPECT_EQ(qxvm::HeapBlockCount(Context()->Heap), before);
}

TEST_F(HostTest, StopEndsEverythingStartMade) {
    // Kept aside because Stop clears the field in the record, and the old handle is needed to see
    // that the window is gone.
    HWND frame = Context()->FrameWindow;
    host.Stop();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(Context()->FrameWindow, nullptr);
    EXPECT_EQ(Context()->Heap, nullptr);
    EXPECT_EQ(Context()->WindowContext, nullptr);
    // A second Stop must do no harm, and the same host object must be able to start again
    // afterwards.
    host.Stop();
    EXPECT_TRUE(host.Start());
    EXPECT_TRUE(IsWindow(Context()->FrameWindow));
}

}  // namespace
