/*
 * Checks the one request that SystemParametersInfoA answers here, the non-client metrics, and the
 * ways it can be refused. The metrics table is changed first and the record must show the new
 * values.
 */
#include <gtest/gtest.h>

#include "platform/win32/headless.h"

namespace {

// The non-client metrics follow the metrics table; every other request is refused.
TEST(SystemParameters, NonClientMetricsFollowTheMetricsTable) {
    qxwin::SetSystemMetric(SM_CYSIZE, 20);
    qxwin::SetSystemMetric(SM_CXVSCROLL, 17);
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    EXPECT_EQ(metrics.iCaptionHeight, 20);
    EXPECT_EQ(metrics.iScrollWidth, 17);
    EXPECT_EQ(metrics.cbSize, sizeof metrics);
    EXPECT_EQ(metrics.lfMenuFont.lfHeight, -11);
    EXPECT_EQ(metrics.lfMenuFont.lfWeight, FW_NORMAL);
    EXPECT_STREQ(metrics.lfMenuFont.lfFaceName, "MS Sans Serif");
    // The metrics are shared by the whole process, so they are put back before the refusals and
    // for later tests.
    qxwin::ResetSystemSettings();

    struct Refusal {
        const char* label;
        UINT action;
        UINT size;
        bool record;
    };
    // Each row breaks one condition and keeps the others right, so a refusal can only come from
    // that one.
    const Refusal refusals[] = {
        {"another action", 0x0026, sizeof metrics, true},
        {"a record of another size", SPI_GETNONCLIENTMETRICS, sizeof metrics - 4, true},
        {"no record", SPI_GETNONCLIENTMETRICS, sizeof metrics, false},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.label);
        NONCLIENTMETRICSA other{};
        other.cbSize = r.size;
        // A mark that must survive: a refused request leaves the record as it was.
        other.iCaptionHeight = -7;
        EXPECT_FALSE(SystemParametersInfoA(r.action, r.size, r.record ? &other : nullptr, 0));
        EXPECT_EQ(other.iCaptionHeight, -7);
    }
}

}  // namespace
