/*
 * Checks the form painter's small helpers one at a time: quoting text, turning coordinate texts
 * into pixels, reading a form style from a control's name, reporting a refused modify and feeding
 * source text to the compiler. Most tests run a table of inputs and expected results. The modify
 * and compile helpers work on state kept between calls, so their tests reset it when done.
 */
#include <gtest/gtest.h>

#include <string>

#include "painters/form/form_utilities.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_testing.h"
#include "platform/qxvm/display_units.h"
#include "tests/support/code_page_scope.h"
#include "tests/support/design_object_fixture.h"
#include "tests/support/strict_responder.h"

namespace {

class FormUtilities : public qxtest::ObjectTest {};

std::string Repeated(const std::string& piece, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += piece;
    return text;
}

// Each quote gets a tilde before it and each tilde is doubled; a tilde that is the second byte of
// a double-byte character is no tilde of its own.
TEST_F(FormUtilities, QuotingEscapesQuotesAndTildes) {
    // Besides mixed text the cases cover empty input and growth: three tildes become six, and 300
    // quotes become 600 characters.
    const struct {
        std::string text;
        std::string quoted;
    } kCases[] = {
        {"a'b\"c~d", "a~'b~\"c~~d"}, {"", ""}, {"~~~", "~~~~~~"}, {"it's", "it~'s"},
        {std::string(300, '\''), Repeated("~'", 300)},  // grows past twice a short buffer
    };
    for (const auto& c : kCases) {
        // Quoting works in place, so each case is copied first.
        std::string text = c.text;
        PF_UtilQuoteString(nullptr, text);
        EXPECT_EQ(text, c.quoted) << c.text;
    }
    qxtest::CodePageScope page(932);
    // In code page 932 the bytes 83 7E form one character. The 7E therefore stays single, and only
    // the final quote gets a tilde.
    std::string kanji = "\x83~x'";  // a lead byte whose trail byte is a tilde
    PF_UtilQuoteString(nullptr, kanji);
    EXPECT_EQ(kanji, "\x83~x~'");
}

// Null gives 0. Leading blanks and a sign are accepted and reading stops at the first other
// character, so "  -40 px" counts as -40 and "x12" as 0.
TEST_F(FormUtilities, CoordinateTextsTurnIntoPixels) {
    const struct {
        const char* text;
        int axis;
        LONG pixels;
    } kCases[] = {
        {nullptr, QXVM_UNITS_TO_PIXELS_X, 0},
        {"12", QXVM_UNITS_TO_PIXELS_X, QXVM_PixelsToUnits(12, QXVM_UNITS_TO_PIXELS_X)},
        {"  -40 px", QXVM_UNITS_TO_PIXELS_Y, QXVM_PixelsToUnits(-40, QXVM_UNITS_TO_PIXELS_Y)},
        {"x12", QXVM_UNITS_TO_PIXELS_X, QXVM_PixelsToUnits(0, QXVM_UNITS_TO_PIXELS_X)},
    };
    for (const auto& c : kCases) EXPECT_EQ(PF_UtilTextUnitsToPixels(c.text, c.axis), c.pixels) << (c.text ? c.text : "(none)");
}

// The whole name must match, in any case: "RS_GRID" has a code but "rs_grid_1" gives 0, as do an
// empty name and a null control.
TEST_F(FormUtilities, TheControlsNameGivesItsFormStyle) {
    const struct {
        const char* name;
        DWORD code;
    } kCases[] = {{"RS_GRID", 2}, {"rs_grid_1", 0}, {"rs_freeform", 1}, {"rs_master_12many", 5},
                  {"Rs_Master_Many21", 10}, {"rs_detail_12many", 18}, {"rs_detail_many21", 33}, {"", 0}};
    CQXWS_Object* control = Make(QXVM_CLASS_ROWSHEET);
    ASSERT_NE(control, nullptr);
    for (const auto& c : kCases) {
        control->SetName(c.name);
        EXPECT_EQ(PF_UtilStyleCode(control), c.code) << c.name;
    }
    control->Release();
    EXPECT_EQ(PF_UtilStyleCode(nullptr), 0u);
}

// A refused text shows the engine's message, then the text; an accepted one shows nothing.
TEST_F(FormUtilities, ARefusedModifyShowsTheMessageAndTheText) {
    qxtest::StrictResponder responder;
    // No window is made; the number only serves as the key under which the engine keeps its
    // syntax.
    HWND rowsheet = reinterpret_cast<HWND>(INT_PTR{0x3131});
    qxrse::Reset();
    ASSERT_TRUE(qxrse::SetSyntax(rowsheet, ""));
    qxwin::ClearShownModals();
    PF_UtilModify(rowsheet, "create text(band=header name=t_1)");
    EXPECT_TRUE(qxwin::ShownModals().empty());
    // One answer for each of the two boxes.
    responder.AnswerMessageBox(IDOK);
    responder.AnswerMessageBox(IDOK);
    PF_UtilModify(rowsheet, "t_9.x=1");
    ASSERT_EQ(qxwin::ShownModals().size(), 2u);
    EXPECT_EQ(qxwin::ShownModals()[0].caption, "rsModify Error");
    EXPECT_EQ(qxwin::ShownModals()[0].text, "Unknown object: t_9");
    EXPECT_EQ(qxwin::ShownModals()[1].caption, "rsModify Syntax");
    EXPECT_EQ(qxwin::ShownModals()[1].text, "t_9.x=1");
    qxrse::Reset();
}

TEST_F(FormUtilities, TheCompileCallbackGivesEachByteThenTheZero) {
    const char source[] = "ab";
    PF_UtilSetCompileSource(source);
    EXPECT_EQ(PF_UtilCompileNextChar(), 'a');
    EXPECT_EQ(PF_UtilCompileNextChar(), 'b');
    EXPECT_EQ(PF_UtilCompileNextChar(), 0);
    // Drops the pointer before the local array it refers to goes away.
    PF_UtilSetCompileSource(nullptr);
}

}  // namespace
