/*
 * Checks the printed report of an application object by comparing its text, line by line, with
 * what is expected. Whole reports are made by storing small sources in a library and printing the
 * a_demo.sra or a_x.sra entry; the block and declaration printers are called directly on an
 * in-memory job through PrintedBy. Further tests look at the reference tree itself, written out by
 * Shape, and at the references section printed from such names. That section depends on which
 * application is current, so StoreDemo ends by making a_demo the current one.
 */
#include "reports/application_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qxdev/application_services.h"
#include "platform/qxvm/print_job_testing.h"
#include "reports/report_layout.h"
#include "reports/report_run.h"
#include "tests/reports/report_fixture.h"
#include "tests/reports/window_report_sources.h"

namespace {

using qxtest::WithCrLf;

const std::string kMMainSource = "global type m_main from menu\r\nend type\r\nglobal type m_main from menu\r\nend type\r\n"
                                 "global m_main m_main\r\n";
const std::string kFTotalSource = "global type f_total from function_object\r\nend type\r\n"
                                  "global function integer f_total (integer a, ref string b);return a\r\nend function\r\n";

// A window whose open script holds the statements.
std::string WindowWithScript(const std::string& name, const std::string& properties, const std::string& statements) {
    // The statements follow the semicolon directly, so the first of them stands on the same line
    // as the event's name in the stored source.
    return qxtest::WindowSource(name, properties) + "event open;" + statements + "\r\nend event\r\n";
}

// Adds to the report fixture a small application to print, a way to run a single print function on
// a job of its own, and cuts of the printed text, so that a test compares just the part it is
// about.
class ApplicationReportTest : public qxtest::ReportTest {
protected:
    // a_demo with w_orders (naming m_main), m_main and f_total in the library, a_demo current.
    void StoreDemo(const std::string& ordersScript = "close(this)") {
        Import("a_demo.sra", qxtest::ReportSource("a_demo.sra"));
        Import("w_orders.srw", WindowWithScript("w_orders", "string MenuName = \"m_main\"\r\n", ordersScript));
        Import("m_main.srm", kMMainSource);
        Import("f_total.srf", kFTotalSource);
        // This comes after the imports, so the entry already exists in the library when it is made
        // current. A failing ASSERT leaves just this helper, and the test that called it goes on.
        ASSERT_EQ(QXDEV_SetCurrentApplication(Context(), "a_demo", library.c_str(), 0, 0, 0), 0);
    }
    // The text the function prints on a job kept in memory, set up as a run sets up its job.
    template <class Print>
    std::string PrintedBy(Print print) {
        qxvm::KeepPrintJobsInMemory(true);
        QXVM_PRINTJOB job = QXVM_PrintOpen(nullptr, "Test", Context()->ClassTable);
        QXVM_PrintSetMargin(job, kReportMargin);
        // g_reportRun is global and keeps its values from test to test, so the page size is taken
        // from this job's metrics before the print function runs.
        g_reportRun.PageWidth = QXVM_PrintGetPageMetric(job, QXVM_PRINT_METRIC_WIDTH);
        g_reportRun.PageHeight = QXVM_PrintGetPageMetric(job, QXVM_PRINT_METRIC_HEIGHT);
        print(job);
        // The job is closed before its text is collected.
        QXVM_PrintClose(job);
        return PrintedText();
    }
    // The report's text after its page header's three lines.
    static std::string Body(const std::string& text) {
        size_t start = 0;
        // Each round moves start to just behind the next line feed; after three rounds it stands
        // on the first character of the fourth line.
        for (int line = 0; line < 3 && start != std::string::npos; ++line) start = text.find('\n', start) + 1;
        return text.substr(start);
    }
    // The report's text from its references on.
    std::string References() {
        const std::string text = PrintEntries({"a_demo.sra"});
        const size_t start = text.find("Application References");
        // A report without the section gives an empty string, which a comparison then shows as a
        // plain difference instead of an exception from substr.
        return start == std::string::npos ? std::string() : text.substr(start);
    }
};

TEST_F(ApplicationReportTest, TheReportPrintsItsSectionsInOrder) {
    StoreDemo();
    // Turns the references section off, so the structure is the last thing in the expected text.
    Set("library", "ApplicationExplosion", "0");
    const std::string text = PrintEntries({"a_demo.sra"});
    EXPECT_EQ(text.substr(0, text.find('\n')), "Application: a_demo                                                    Page:  1");
    // The order is fixed: variables, prototypes, event scripts, the object's own functions, then
    // local structures. The sections are compared as one text so that the blank lines between them
    // are checked too.
    EXPECT_EQ(Body(text), "\n"
                    "\n"
                    "Application: a_demo\n"
                    "\n"
                    "\n"
                    "Global Variables\n"
                    "integer gi_runs\n"
                    "\n"
                    "End of Global Variables\n"
                    "\n"
                    "\n"
                    "\n"
                    "Type Prototypes\n"
                    "function long GetTickCount () library \"kernel32.dll\"\n"
                    "\n"
                    "End of Type Prototypes\n"
                    "\n"
                    "\n"
                    "\n"
                    "Script for: open  event\n"
                    "open(w_orders)\n"
                    "open(w_missing)\n"
                    "f_total(1, \"x\")\n"
                    "\n"
                    "End of Script\n"
                    "\n"
                    "\n"
                    "\n"
                    "public subroutine of_start ()\n"
                    "gi_runs = gi_runs + 1\n"
                    "end subroutine\n"
                    "\n"
                    "\n"
                    "\n"
                    "\n"
                    "\n"
                    "Structure  s_pair\n"
                    "long first\n"
                    "long second\n"
                    "End of Structure\n");
}

TEST_F(ApplicationReportTest, WithBothOptionsOffOnlyTheHeaderAndTheNameArePrinted) {
    StoreDemo();
    // The scripts option covers more than scripts: with it off, the variables, prototypes and
    // structures go as well.
    Set("library", "ApplicationScripts", "0");
    Set("library", "ApplicationExplosion", "0");
    EXPECT_EQ(Body(PrintEntries({"a_demo.sra"})), "\n\nApplication: a_demo\n");
}

TEST_F(ApplicationReportTest, DeclarationBlocksAreRecognisedByTheirStart) {
    struct BlockCase {
        const char* text;
        bool prototypes;
        const char* expected;  // empty: nothing printed
    };
    // The start of a block is matched without regard to case or leading blanks, as the SHARED case
    // shows. The word before "variables" chooses the heading, and "type" gives "Instance
    // Variables". A block handed to the wrong printer, such as variables to the prototypes
    // printer, prints nothing.
    const BlockCase cases[] = {
        {"global variables\r\nint a\r\nend variables\r\n", false, "\n\nGlobal Variables\nint a\n\nEnd of Global Variables\n"},
        {"  SHARED variables\r\nint a\r\nend variables\r\n", false, "\n\nShared Variables\nint a\n\nEnd of Shared Variables\n"},
        {"type variables\r\nint a\r\nend variables\r\n", false, "\n\nInstance Variables\nint a\n\nEnd of Instance Variables\n"},
        {"type prototypes\r\nfunction long f ()\r\nend prototypes\r\n", true,
         "\n\nType Prototypes\nfunction long f ()\n\nEnd of Type Prototypes\n"},
        // Without its markers the body is the whole text.
        {"global int a\r\n", false, "\n\nGlobal Variables\nglobal int a\n\nEnd of Global Variables\n"},
        {"forward\r\nend forward\r\n", false, ""},
        {"type variables\r\nend variables\r\n", true, ""},
    };
    for (const BlockCase& c : cases) {
        // Both printers take the same arguments, so the flag of the case just selects which of the
        // two is called.
        const std::string text = PrintedBy([&](QXVM_PRINTJOB job) {
            (c.prototypes ? PW_PrintPrototypesBlock : PW_PrintVariablesBlock)(Context(), c.text, job, "a_demo", REPORT_PAGE_APPLICATION);
        });
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST_F(ApplicationReportTest, AFunctionDeclarationIsPrintedByItsParts) {
    struct DeclarationCase {
        const char* declaration;
        bool printed;
        const char* expected;
    };
    // A declaration is accepted when it starts with "function", in any case and after blanks, and
    // has a closed argument list. Arguments are split at the comma and trimmed, so the two blanks
    // before "ref string b" do not reach the page. An empty list still prints one blank line. A
    // subroutine, a leading access word, or an absent or unclosed list returns false and leaves
    // the page empty.
    const DeclarationCase cases[] = {
        {"function integer of_sum (integer a,  ref string b)", true,
         "\n\nFunction    :  of_sum\nReturn Type :  integer\nArguments   :\n    integer a\n    ref string b\nEnd of Arguments\n"},
        {"  FUNCTION long of_none ()", true, "\n\nFunction    :  of_none\nReturn Type :  long\nArguments   :\n\nEnd of Arguments\n"},
        {"subroutine of_go ()", false, ""},
        {"public function long of_x ()", false, ""},
        {"function long", false, ""},
        {"function long of_x (integer a", false, ""},
    };
    for (const DeclarationCase& c : cases) {
        // The result is carried out through this captured variable, because PrintedBy returns the
        // text alone.
        bool printed = false;
        const std::string text =
            PrintedBy([&](QXVM_PRINTJOB job) { printed = PW_PrintFunctionDeclaration(job, c.declaration, "a_demo"); });
        EXPECT_EQ(printed, c.printed) << c.declaration;
        EXPECT_EQ(text, c.expected) << c.declaration;
    }
}

TEST_F(ApplicationReportTest, LocalStructuresPrintTheirBodiesWithoutTheirClosingLine) {
    struct StructureCase {
        const char* block;
        const char* expected;
    };
    // "within" marks a structure as local to the application. The global structure in the last
    // case lacks it and is not printed.
    const StructureCase cases[] = {
        {"type s_a from structure within a_x\r\nlong x\r\nend type\r\n", "Structure  s_a\nlong x\nEnd of Structure\n"},
        // A saved text whose lines end with a line feed alone.
        {"type s_a from structure within a_x\nlong x\nend type\n", "Structure  s_a\nlong x\nEnd of Structure\n"},
        {"global type s_g from structure\r\nlong x\r\nend type\r\n", ""},
    };
    // With the references off, the structure ends the report, so everything from its heading on
    // can be compared at once.
    Set("library", "ApplicationExplosion", "0");
    for (const StructureCase& c : cases) {
        Store({{"a_x.sra", "", "global type a_x from application\r\nend type\r\n" + std::string(c.block)}});
        const std::string text = PrintEntries({"a_x.sra"});
        const size_t start = text.find("Structure  ");
        EXPECT_EQ(start == std::string::npos ? std::string() : text.substr(start), c.expected) << c.block;
    }
}

// The tree's nodes as "NAME:TYPE" with their children in brackets.
std::string Shape(const QXVM_ReferenceNode& node) {
    // The node passed in is not written itself, just its children, which is why the root's name
    // never shows up in the result. A leaf gets no brackets: a child c with one leaf d reads
    // "c:1[d:2]".
    std::string text;
    for (DWORD n = 0; n < node.ChildCount; ++n) {
        const QXVM_ReferenceNode& child = node.Children[n];
        text += (n > 0 ? " " : "") + std::string(child.Name) + ":" + std::to_string(child.TypeCode);
        if (child.ChildCount > 0) text += "[" + Shape(child) + "]";
    }
    return text;
}

TEST_F(ApplicationReportTest, TheReferenceTreeHoldsWhatTheApplicationNamesToAnyDepth) {
    // w_orders names its menu and opens w_detail, which opens w_orders back (not again on the
    // same path), names a rowsheet by its text and a menu that no entry holds.
    StoreDemo("open(w_detail)");
    // The open in the comment line must not become a node; w_comment is absent from the expected
    // shape.
    Import("w_detail.srw", WindowWithScript("w_detail", "string MenuName = \"m_gone\"\r\n",
                                            "open(w_orders)\r\ndw_1.DataObject = \"d_orders\"\r\n// open(w_comment)"));
    Store({{"d_orders.srr", "", "release 1;"}});
    // The tree is built from the class table, whose current application is a_demo since StoreDemo.
    QXVM_ReferenceTree* tree = QXVM_ClassOp2275(Context()->ClassTable);
    ASSERT_NE(tree, nullptr);
    // The code 49152 stands at the names that no library entry holds, m_gone and w_missing. A
    // window's menu comes before what its scripts open. w_detail has no w_orders below it, because
    // w_orders is already on the path from the root; without that stop the two windows would nest
    // without end.
    EXPECT_EQ(Shape(tree->Root), "w_orders:16500[m_main:16536 w_detail:16500[m_gone:49152 d_orders:16498]] "
                                 "w_missing:49152 f_total:16481");
    // A node that was found carries the path of its library as its second text; one that was not
    // found, like w_missing, has a null pointer there.
    EXPECT_STREQ(tree->Root.Children[0].SecondText, library.c_str());
    EXPECT_EQ(tree->Root.Children[1].SecondText, nullptr);
    // The tree goes back together with the class table it was built from, after the last look at
    // its nodes.
    QXVM_ClassOp2276(Context()->ClassTable, tree);
}

TEST_F(ApplicationReportTest, TheReferencesPrintEachObjectWithWhatItNames) {
    StoreDemo();
    // Texts at their columns of 100 units each.
    auto at = [](size_t column, const std::string& text) { return std::string(column, ' ') + text; };
    const std::string lib = library;
    // Names at the top level stand at column 22: "Window" has 6 characters and 16 blanks follow,
    // "Function" has 8 and 14 follow. One level down everything moves by 6, so m_main is at 6 + 4
    // + 18 = 28. The library path goes on the next line under the name, and the undeclared window
    // has no such line.
    EXPECT_EQ(References(), "Application References\n"
                            "\n"
                            "Window" + at(16, "w_orders\n") +
                            at(22, lib + "\n") +
                            at(6, "Menu") + at(18, "m_main\n") +
                            at(28, lib + "\n") +
                            "\n"
                            "** Undeclared **" + at(6, "w_missing\n") +
                            "\n"
                            "Function" + at(14, "f_total\n") +
                            at(22, lib + "\n") +
                            "\n"
                            "End of Application References\n");
}

TEST_F(ApplicationReportTest, AnApplicationThatIsNotTheCurrentOnePrintsNoReferences) {
    StoreDemo();
    // a_other opens w_orders just as a_demo does, so it has something to refer to. The section
    // stays out because a_demo is still the current application, while the script itself is
    // printed.
    Import("a_other.sra", qxtest::WithCrLf("global type a_other from application\nend type\nglobal type a_other from application\n"
                                           "end type\nglobal a_other a_other\nevent open;open(w_orders)\nend event\n"));
    const std::string text = PrintEntries({"a_other.sra"});
    EXPECT_NE(text.find("Script for: open  event"), std::string::npos) << text;
    EXPECT_EQ(text.find("Application References"), std::string::npos) << text;
}

}  // namespace
