// A window class of the test's own with controls built into it, an instance of it, and a print
// job kept in memory with the run state a report run sets, for the tests of the report sections.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/qxvm/class_builder.h"
#include "reports/control_records.h"
#include "reports/object_report_record.h"
#include "reports/report_run.h"
#include "tests/reports/report_fixture.h"

namespace qxtest {

class ReportSectionsTest : public ReportTest {
protected:
    ReportSectionsTest() : window(Table(), library.c_str(), "w_test", QXVM_CLASS_WINDOW) {}
    ~ReportSectionsTest() override {
        if (job != nullptr) QXVM_PrintClose(job);
        if (instance != nullptr) QXVM_DestroyInstance(Table(), instance);
        g_reportRun.Options = REPORT_ALL_OPTIONS;
        g_reportRun.ColumnMode = FALSE;
    }
    ClassTableRecord* Table() { return Context()->ClassTable; }

    // The job opened, the run state set with those options, and the window's instance made (once).
    void Open(ReportOptions options = REPORT_ALL_OPTIONS) { OpenFor(window.Main(), "w_test", options); }
    void OpenFor(TypeId main, const char* name, ReportOptions options = REPORT_ALL_OPTIONS) {
        if (job != nullptr) QXVM_PrintClose(job);
        job = QXVM_PrintOpen(nullptr, "Report", Table());
        QXVM_PrintSetMargin(job, kReportMargin);
        g_reportRun.PageWidth = QXVM_PrintGetPageMetric(job, QXVM_PRINT_METRIC_WIDTH);
        g_reportRun.PageHeight = QXVM_PrintGetPageMetric(job, QXVM_PRINT_METRIC_HEIGHT);
        const LONG stops[kReportTabStops] = {0, 2000, 4000, 6000};
        std::memcpy(g_reportRun.TabStops, stops, sizeof stops);
        g_reportRun.PageNumber = 1;
        g_reportRun.ColumnMode = FALSE;
        g_reportRun.AbortFlag = 0;
        g_reportRun.Options = options;
        g_reportRun.CurrentLibrary = "lib.qxl";
        std::strcpy(g_reportRun.DateText, "03/04/2026");
        std::strcpy(g_reportRun.TimeText, "05:06:07");
        if (instance == nullptr) instance = QXVM_CreateInstance(Table(), main);
        record = {};
        PW_CopyReportName(record.name, name);
        record.instance = instance;
        record.classId = main;
        record.job = job;
    }
    std::string Finish() {
        QXVM_PrintClose(job);
        job = nullptr;
        return PrintedText();
    }
    // What the steps print on a job of their own.
    template <typename Steps>
    std::string PrintedBy(Steps&& steps, ReportOptions options = REPORT_ALL_OPTIONS) {
        Open(options);
        steps();
        return Finish();
    }
    // The control at that place of the window's control array (from 0), its record built.
    ControlPrintRecord Control(size_t place = 0) {
        ControlPrintRecord control{};
        const std::vector<RuntimeInstance*> controls = PW_ArrayInstances(Table(), instance, 22);
        if (place < controls.size()) PW_BuildControlRecord(Context(), &record, controls[place], &control);
        return control;
    }
    // A control of the type with its properties set, placed in the window.
    TypeId Add(const char* name, WORD typeCode, std::initializer_list<std::pair<const char*, const char*>> values = {},
               TypeId parent = 0) {
        const TypeId control = window.AddControl(name, typeCode, parent);
        for (const auto& [property, value] : values) window.Set(control, property, value);
        return control;
    }

    qxvm::ClassBuilder window;
    QXVM_PRINTJOB job = nullptr;
    RuntimeInstance* instance = nullptr;
    ObjectReportRecord record{};
};

}  // namespace qxtest
