/*
 * Checks the look-ups that copy a library path into a caller's MAX_PATH buffer, and the library
 * lists kept per application. The host fixture supplies the running host and the context, and
 * SetLibraries names the current, work and style library in that order. The buffer is filled with
 * a marker character beforehand, so a missing terminator or a write past its end becomes visible.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/host/host.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxvm/qxvm.h"
#include "tests/support/host_fixture.h"

namespace {

class LibraryLookupTest : public qxtest::HostTest {
protected:
    // A buffer of MAX_PATH with a guard after it that no look-up may touch.
    struct Buffer {
        char text[MAX_PATH];
        char guard[16];
    };
    Buffer buffer{};

    LibraryLookupTest() { std::memset(&buffer, '#', sizeof buffer); }
    // Both members are char arrays, so the guard follows the text with no padding and the first
    // byte written too far lands in it.
    bool GuardIntact() const { return std::string(buffer.guard, sizeof buffer.guard) == std::string(16, '#'); }
};

TEST_F(LibraryLookupTest, EachLookUpAnswersTheHostsLibrary) {
    host.SetLibraries({"/home/ann/apps/orders.qxl", "/tmp/qx/work.qxl", "/usr/share/qx/styles.qxl"});
    EXPECT_TRUE(QXDEV_GetCurrentLibrary(Context(), buffer.text));
    EXPECT_STREQ(buffer.text, "/home/ann/apps/orders.qxl");
    EXPECT_TRUE(QXDEV_GetWorkLibrary(Context(), buffer.text));
    EXPECT_STREQ(buffer.text, "/tmp/qx/work.qxl");
    // Takes no context, unlike the other two, and so depends on a running host.
    EXPECT_TRUE(QXDEV_GetStyleLibrary(buffer.text));
    EXPECT_STREQ(buffer.text, "/usr/share/qx/styles.qxl");

    host.Stop();  // no running host: the style library is none
    EXPECT_FALSE(QXDEV_GetStyleLibrary(buffer.text));
    EXPECT_STREQ(buffer.text, "");
}

TEST_F(LibraryLookupTest, NoLibraryOrNoRoomGivesAnEmptyTextAndAFailure) {
    struct Case {
        std::string path;
        BOOL answer;
    };
    // MAX_PATH is 260, so 259 letters and the terminator just fit. A path of 260 is not cut short
    // but gives an empty text and FALSE.
    const Case cases[] = {
        {"", FALSE},
        {std::string(MAX_PATH - 1, 'a'), TRUE},  // the longest that fits with its terminator
        {std::string(MAX_PATH, 'a'), FALSE},
        {std::string(4000, 'a'), FALSE},
    };
    for (const Case& c : cases) {
        // Filled again for each case, so the text of the case before can't pass for an answer.
        std::memset(&buffer, '#', sizeof buffer);
        host.SetLibraries({c.path, c.path, c.path});
        EXPECT_EQ(QXDEV_GetCurrentLibrary(Context(), buffer.text), c.answer) << c.path.size();
        EXPECT_EQ(std::string(buffer.text), c.answer ? c.path : "") << c.path.size();
        EXPECT_EQ(QXDEV_GetWorkLibrary(Context(), buffer.text), c.answer) << c.path.size();
        EXPECT_TRUE(GuardIntact()) << c.path.size();
    }
    // Even a call that fails for want of a context must empty the buffer, so a caller who ignores
    // the result doesn't read an old path.
    std::strcpy(buffer.text, "stale");
    EXPECT_FALSE(QXDEV_GetCurrentLibrary(nullptr, buffer.text));
    EXPECT_STREQ(buffer.text, "");
    EXPECT_FALSE(QXDEV_GetCurrentLibrary(Context(), nullptr));
}

}  // namespace

namespace {

TEST_F(LibraryLookupTest, AnApplicationsLibraryListIsKeptAndSearchedForTheCurrentLibrary) {
    host.SetLibraries({"/apps/Orders.qxl", "", ""});
    // Nothing has been stored yet, and that is answered with null, not with an empty list.
    EXPECT_EQ(QXDEV_GetLibraryList(Context(), "/apps/orders.qxl", "orders"), nullptr);
    EXPECT_TRUE(QXDEV_SetLibraryList(Context(), "/apps/Orders.qxl", "orders", "/apps/Orders.qxl;;/apps/shared.qxl"));
    EXPECT_TRUE(QXDEV_SetLibraryList(Context(), "/other/billing.qxl", "billing", "/other/billing.qxl"));
    // The path is matched without regard to case, while the list comes back exactly as it was
    // stored, empty part included.
    char* list = QXDEV_GetLibraryList(Context(), "/APPS/orders.qxl", "orders");
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list, "/apps/Orders.qxl;;/apps/shared.qxl");
    // The list belongs to the caller and comes from the context's heap, so it has to be freed
    // there.
    QXVM_HeapFree(Context()->Heap, list);

    DWORD count = 0;
    // The current library is /apps/Orders.qxl, so the list stored for it is used and the billing
    // one plays no part.
    const char** paths = QXVM_GetLibraryList(Context()->ClassTable, &count);
    ASSERT_EQ(count, 2u);  // the current application's list; the empty part is no library
    EXPECT_STREQ(paths[0], "/apps/Orders.qxl");
    EXPECT_STREQ(paths[1], "/apps/shared.qxl");
    QXVM_ContextFree(Context()->ClassTable, paths);
}

}  // namespace
