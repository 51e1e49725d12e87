/*
 * Checks how a list of form attributes turns into one create statement and a tab-separated run of
 * assignments, and then feeds such a statement to the rowsheet engine to show that the escaping
 * holds when it is parsed.
 */
#include <gtest/gtest.h>

#include "framework/controls/form_object_texts.h"
#include "platform/qxrse/rowsheet_modify.h"
#include "platform/qxrse/rowsheet_testing.h"

namespace {

// What each kind of attribute adds to which text, and how values are quoted and escaped.
TEST(FormObjectTexts, AttributesGoToTheCreateOrTheAssignments) {
    const std::vector<QXWS_FormAttribute> attributes = {
        {"name", "t_1", "", false},
        {"X", "10", "", false},
        {"text", "it's\ta ~tilde", "", false},
        {"border", "", "", false},
        {"width", "40", "len(x)", true},
        {"color", "255", "if(a,1,2)", true},
        {"moveable", "1", "", false},
        {"font.face", "", "", false},
        {"alignment", "center", "", false},
    };
    QXWS_FormObjectTexts texts = QXWS_BuildFormObjectTexts(7, true, "t_1", attributes);
    // Inside quotes, ' becomes ~', a tab becomes ~t and ~ becomes ~~. An expression follows its
    // value after ~t, so 40 with len(x) gives '40~tlen(x)'. The name is written without quotes,
    // and an empty border is kept.
    EXPECT_EQ(texts.create,
              "create text(band=header name=t_1 X='10' text='it~'s~ta ~~tilde' border='' width='40~tlen(x)')");
    // Each assignment ends with a tab, the last one too. An empty font.face is dropped here,
    // unlike the empty border above.
    EXPECT_EQ(texts.assignments, "t_1.color='255~tif(a,1,2)'\tt_1.moveable=1\tt_1.alignment='center'\t");

    // Kind 12 has no object type to create, so its text is empty.
    const struct {
        LONG kind;
        bool header;
        const char* create;
    } kKinds[] = {
        {1, false, "create column(band=detail name=t_1)"},
        {0, false, "create bitmap(band=detail name=t_1)"},
        {9, true, "create graph(band=header name=t_1)"},
        {12, false, ""},
    };
    EXPECT_EQ(QXWS_BuildFormObjectTexts(3, false, "oval_1", {}).create, "create ellipse(band=detail name=oval_1)");
    for (const auto& k : kKinds)
        EXPECT_EQ(QXWS_BuildFormObjectTexts(k.kind, k.header, "t_1", {{"name", "t_1", "", false}}).create, k.create)
            << k.kind;
}

// The rowsheet engine executes the create text: the escaped quote cannot end the value early.
TEST(FormObjectTexts, TheCreateTextReplaysWithAQuoteInAValue) {
    // The engine's state outlives a test, so it is cleared before and after.
    qxrse::Reset();
    HWND rowsheet = reinterpret_cast<HWND>(INT_PTR{0x71});
    ASSERT_TRUE(qxrse::SetSyntax(rowsheet, ""));
    QXWS_FormObjectTexts texts =
        QXWS_BuildFormObjectTexts(7, false, "t_2", {{"text", "it's", "", false}, {"name", "t_2", "", false}});
    EXPECT_EQ(texts.create, "create text(band=detail text='it~'s' name=t_2)");
    EXPECT_EQ(QXRSE_Modify(rowsheet, texts.create.c_str()), nullptr);
    EXPECT_EQ(qxrse::Objects(rowsheet), std::vector<std::string>{"t_2"});
    qxrse::Reset();
}

}  // namespace
