#include "reports/window_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/qxvm/print_job_testing.h"
#include "tests/reports/report_fixture.h"
#include "tests/reports/window_report_sources.h"

namespace {

using qxtest::SourceControl;
using qxtest::WindowSource;

class WindowReportTest : public qxtest::ReportTest {
protected:
    // The report's text after its page header (its first three lines).
    std::string Body(const std::string& entry) {
        const std::string text = PrintEntries({entry});
        size_t start = 0;
        for (int line = 0; line < 3 && start != std::string::npos; ++line) start = text.find('\n', start) + 1;
        return text.substr(start);
    }
    void PictureOff() { Set("library", "WindowPicture", "0"); }
};

TEST_F(WindowReportTest, Dump) {
    Import("w_orders.srw", qxtest::kWOrdersSource);
    PictureOff();
    std::printf("[[%s]]\n", PrintEntries({"w_orders.srw"}).c_str());
    Set("library", "WindowPicture", "1");
    PrintEntries({"w_orders.srw"});
    for (const auto& page : qxvm::LastPrintRecord()->pages) {
        for (const auto& t : page.texts) std::printf("T %ld %ld [%s]\n", long(t.x), long(t.y), t.text.c_str());
        for (const auto& f : page.figures) {
            std::printf("F %d", int(f.kind));
            for (const POINT& p : f.points) std::printf(" (%ld,%ld)", long(p.x), long(p.y));
            std::printf("\n");
        }
    }
}

}  // namespace
