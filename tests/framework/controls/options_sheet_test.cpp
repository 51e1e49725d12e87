/*
 * Opens the painter's options sheet, drives its pages as a user would and compares what reaches
 * the profile settings and the painter. The handler for the sheet is set before the sheet is
 * shown, since the whole dialogue runs inside the show call; the checks on stored values come
 * after it returns. Cases open and close a painter of their own, while settings are shared through
 * the context, so a case that depends on an earlier value stores it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/controls/options_sheet.h"
#include "framework/controls/quickfill_options_page.h"
#include "platform/qxsys/qxsys.h"
#include "resources/option_pages.h"
#include "tests/support/bus_listener.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/strict_responder.h"

namespace qxtest {
namespace {

// Holds the responder that drives the sheets and the page titles collected by the runs. Titles are
// appended, so a test that compares them clears the list before each run.
class OptionsSheetTest : public ControlsPainterTest {
protected:
    // Runs the painter's sheet with the steps, on a page chosen by its title first.
    void RunSheet(CQXWS_ControlPainter* painter, const std::string& pageTitle, std::function<void(qxwin::SheetDriver&)> steps) {
        // The handler captures RunSheet's parameters by reference, so it has to run before
        // RunSheet returns.
        responder_.HandleSheet([&](qxwin::SheetDriver& sheet) {
            for (int page = 0; page < sheet.PageCount(); ++page) titles_.push_back(sheet.PageTitle(page));
            for (int page = 0; page < sheet.PageCount(); ++page)
                if (sheet.PageTitle(page) == pageTitle) {
                    ASSERT_TRUE(sheet.SelectPage(page));
                }
            steps(sheet);
            // Steps that neither pressed a closing button nor had their OK accepted leave the
            // sheet open; Cancel then ends it without storing the page.
            if (!sheet.Ended()) sheet.PressCancel();
        });
        QXWS_ShowPainterOptions(painter);
    }
    std::string Stored(const char* section, const char* key) {
        char text[64] = "";
        QXSYS_GetProfileString(Context(), section, key, "<none>", text, sizeof text);
        return text;
    }
    void Store(const char* section, const char* key, const char* value) { QXSYS_SetProfileString(Context(), section, key, value); }

    StrictResponder responder_;
    std::vector<std::string> titles_;
};

// The painter kind decides the pages, and for user objects the second kind does too: a non-visual
// one loses both prefix pages. A form has Generation where the others have Quickfill.
TEST_F(OptionsSheetTest, EachPainterKindHasItsPagesInOrder) {
    const struct {
        UINT kind;
        UINT userObjectKind;
        std::vector<std::string> pages;
    } kCases[] = {
        {QXWS_PAINTER_WINDOW, 0, {"General", "Prefixes 1", "Prefixes 2", "Quickfill"}},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_VISUAL, {"General", "Prefixes 1", "Prefixes 2", "Quickfill"}},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_NONVISUAL, {"General", "Quickfill"}},
        {QXWS_PAINTER_APPLICATION, 0, {"General", "Quickfill"}},
        {QXWS_PAINTER_FORM, 0, {"General", "Generation"}},
    };
    for (const auto& c : kCases) {
        titles_.clear();
        TestControlsPainter* painter = Open(c.kind, c.userObjectKind);
        RunSheet(painter, "General", [](qxwin::SheetDriver& sheet) { sheet.PressCancel(); });
        EXPECT_EQ(titles_, c.pages) << "painter kind " << c.kind;
        Close();
    }
}

// Each axis falls back on its own: "abc" and "0" both become 8, while an empty X beside a Y of
// "12" gives 8 and 12. The values must reach the open painter as well as the settings.
TEST_F(OptionsSheetTest, TheGeneralPageStoresTheGridWithEightForNoNumber) {
    const struct {
        const char* x;
        const char* y;
        UINT gridX;
        UINT gridY;
    } kCases[] = {{"16", "4", 16, 4}, {"abc", "0", 8, 8}, {"", "12", 8, 12}};
    for (const auto& c : kCases) {
        TestControlsPainter* painter = Open();
        RunSheet(painter, "General", [&](qxwin::SheetDriver& sheet) {
            qxwin::DialogDriver page = sheet.Page();
            page.Check(QXWS_ITEM_OPTIONS_SNAP_TO_GRID, false);
            page.Type(QXWS_ITEM_OPTIONS_GRID_X, c.x);
            page.Type(QXWS_ITEM_OPTIONS_GRID_Y, c.y);
            sheet.PressOk();
        });
        EXPECT_EQ(painter->GridX, c.gridX);
        EXPECT_EQ(painter->GridY, c.gridY);
        EXPECT_EQ(painter->GridOn, 0u);
        EXPECT_EQ(Stored("Window", "GridX"), std::to_string(c.gridX));
        EXPECT_EQ(Stored("Window", "GridY"), std::to_string(c.gridY));
        EXPECT_EQ(Stored("Window", "GridOn"), "0");
        Close();
    }
}

// An empty stored prefix shows its default; the default typed again writes nothing, another
// text is written, and an emptied field is written empty (the default comes back).
TEST_F(OptionsSheetTest, APrefixIsWrittenOnlyWhenItDiffersFromWhatIsShown) {
    // Stored before the painter opens, so that the page has one prefix from the settings and one
    // from the defaults to show.
    Store("Window", "CheckBox", "chk_");
    TestControlsPainter* painter = Open();
    RunSheet(painter, "Prefixes 1", [&](qxwin::SheetDriver& sheet) {
        qxwin::DialogDriver page = sheet.Page();
        EXPECT_EQ(page.Text(50257), "cb_");
        EXPECT_EQ(page.Text(50258), "chk_");
        page.Type(50257, "cb_");
        page.Type(50258, "");
        page.Type(50286, "txt_");
        sheet.PressOk();
    });
    // The three outcomes side by side: cb_ was the shown default and stays unwritten, chk_ was
    // emptied and is stored empty, and txt_ differs and is stored.
    EXPECT_EQ(Stored("Window", "CommandButton"), "<none>");
    EXPECT_EQ(Stored("Window", "CheckBox"), "");
    EXPECT_EQ(Stored("Window", "StaticText"), "txt_");
    RunSheet(painter, "Prefixes 2", [&](qxwin::SheetDriver& sheet) {
        EXPECT_EQ(sheet.Page().Text(50289), "tabpage_");
        sheet.Page().Type(50262, "dw_");
        sheet.PressOk();
    });
    EXPECT_EQ(Stored("Window", "RowSheet"), "dw_");
    // This field was shown but not touched, so OK on its page writes no key for it.
    EXPECT_EQ(Stored("Window", "tabpage"), "<none>");
    Close();
}

// The boxes a case has to clear before checking its own. A box left out would keep the state its
// page opened with and add its bits to the expected numbers.
constexpr UINT kAllQuickfillBoxes[] = {
    QXWS_ITEM_QF_GLOBALS,        QXWS_ITEM_QF_SHARED,          QXWS_ITEM_QF_LOCALS,           QXWS_ITEM_QF_INSTANCE,
    QXWS_ITEM_QF_PROPERTIES,     QXWS_ITEM_QF_ARGUMENTS,       QXWS_ITEM_QF_METHODS,          QXWS_ITEM_QF_AFTER_DOT_ONLY,
    QXWS_ITEM_QF_DOT_PROPERTIES, QXWS_ITEM_QF_DOT_INSTANCE,    QXWS_ITEM_QF_DOT_METHODS,      QXWS_ITEM_QF_FREE_LOCALS,
    QXWS_ITEM_QF_FREE_ARGUMENTS, QXWS_ITEM_QF_FREE_PROPERTIES, QXWS_ITEM_QF_FREE_INSTANCE,    QXWS_ITEM_QF_FREE_METHODS,
    QXWS_ITEM_QF_TEMPLATES,      QXWS_ITEM_QF_AUTO_POPUP,
};

// With no box checked the page still writes 1024 and 24576, so each case reads as that base plus
// its boxes. Methods adds 33536 to the first (34560), after-dot-only adds 8192 (9216), dot methods
// adds 32772 to the second (57348) and free locals adds 64 (24640). Templates goes to a setting of
// its own.
TEST_F(OptionsSheetTest, TheQuickfillPageWritesTheBitsOfItsBoxes) {
    const struct {
        std::vector<UINT> checked;
        const char* quickfill;
        const char* quickfillType;
        const char* templates;
    } kCases[] = {
        {{}, "1024", "24576", "0"},
        {{QXWS_ITEM_QF_METHODS}, "34560", "24576", "0"},
        {{QXWS_ITEM_QF_AFTER_DOT_ONLY}, "9216", "24576", "0"},
        {{QXWS_ITEM_QF_DOT_METHODS, QXWS_ITEM_QF_TEMPLATES}, "1024", "57348", "1"},
        {{QXWS_ITEM_QF_FREE_LOCALS}, "1024", "24640", "0"},
    };
    for (const auto& c : kCases) {
        TestControlsPainter* painter = Open();
        BusListener heard;
        painter->bus->Advise(&heard);
        RunSheet(painter, "Quickfill", [&](qxwin::SheetDriver& sheet) {
            qxwin::DialogDriver page = sheet.Page();
            // Clearing comes first because the page opens with boxes checked from the stored
            // values or the defaults.
            for (UINT box : kAllQuickfillBoxes) page.Check(static_cast<int>(box), false);
            for (UINT box : c.checked) page.Check(static_cast<int>(box), true);
            sheet.PressOk();
        });
        EXPECT_EQ(Stored("Window", "Quickfill"), c.quickfill);
        EXPECT_EQ(Stored("Window", "QuickfillType"), c.quickfillType);
        EXPECT_EQ(Stored("qx", "StatementTemplates"), c.templates);
        EXPECT_EQ(Stored("qx", "AutoPopup"), "0");
        // One OK sends one message, however many settings it writes.
        EXPECT_EQ(heard.Count(QXWSN_QUICKFILLOPTIONS), 1);
        // The listener lives only for this pass of the loop, so it must leave the bus before the
        // pass ends.
        painter->bus->Unadvise(&heard);
        Close();
    }
}

// The stored defaults show checked boxes that write the defaults back with their summary bits.
TEST_F(OptionsSheetTest, TheQuickfillDefaultsComeBackWithTheirSummaryBits) {
    TestControlsPainter* painter = Open();
    RunSheet(painter, "Quickfill", [&](qxwin::SheetDriver& sheet) {
        EXPECT_EQ(sheet.Page().Text(QXWS_ITEM_QF_DELAY), "1000");
        sheet.PressOk();
    });
    EXPECT_EQ(Stored("Window", "Quickfill"), "34655");
    EXPECT_EQ(Stored("Window", "QuickfillType"), "59335");
    // The delay was shown as 1000 and left alone, so OK stores nothing for it.
    EXPECT_EQ(Stored("qx", "QuickfillDelay"), "<none>");
    Close();
}

TEST_F(OptionsSheetTest, TheDelayIsAcceptedFromOneTo1500) {
    const struct {
        const char* typed;
        bool accepted;
    } kCases[] = {{"1500", true}, {"1", true}, {"0", false}, {"1501", false}, {"soon", false}};
    for (const auto& c : kCases) {
        // Put back for each case, because an accepted delay overwrites it; a refused one must
        // leave exactly this value.
        Store("qx", "QuickfillDelay", "700");
        TestControlsPainter* painter = Open();
        bool ended = false;
        RunSheet(painter, "Quickfill", [&](qxwin::SheetDriver& sheet) {
            sheet.Page().Type(QXWS_ITEM_QF_DELAY, c.typed);
            if (!c.accepted) responder_.AnswerMessageBox(IDOK);
            sheet.PressOk();
            // Read here, inside the steps, because RunSheet cancels a sheet that is still open and
            // the difference would be lost afterwards. For "1501" OK shows the message and the
            // sheet stays, so this is false.
            ended = sheet.Ended();
        });
        EXPECT_EQ(ended, c.accepted) << c.typed;
        EXPECT_EQ(Stored("qx", "QuickfillDelay"), c.accepted ? c.typed : "700") << c.typed;
        if (!c.accepted) {
            EXPECT_EQ(qxwin::ShownModals().back().text, "Delay must be between 1 to 1500");
        }
        Close();
    }
}

TEST_F(OptionsSheetTest, TheQuickfillPageIsMadeForAnyPainter) {
    TestControlsPainter* painter = Open();
    CQXWS_QuickfillOptionsPage* page = nullptr;
    EXPECT_EQ(QXWS_CreateQuickfillPage(Context(), painter, &page), S_OK);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->painter, painter);
    // The record carries the page's own address, which links the dialog made from it to this
    // object. No sheet takes the page here, so the test deletes it.
    EXPECT_EQ(QXWS_QuickfillPageRecord(page).lParam, reinterpret_cast<LPARAM>(page));
    delete page;
    Close();
}

}  // namespace
}  // namespace qxtest
