#include "tests/painters/menu/menu_property_fixture.h"

#include "framework/module/multibyte_strings.h"
#include "painters/menu/menu_name_check.h"
#include "resources/resource_ids.h"

namespace {

using namespace qxtest;

// What one showing of the Invalid Menu Item Name dialog held.
struct Question {
    std::string reason;
    std::string entered;
    std::string label;
    std::string suggested;
};

class MenuNames : public MenuPropertyTest {
protected:
    // Menu: File (m_file), then Edit, the item whose name the tests enter.
    void SetUp() override {
        MenuPropertyTest::SetUp();
        if (HasFatalFailure()) return;
        file = Add(painter, root, "File");
        edit = Add(painter, root, "Edit", 0, file);
        ASSERT_TRUE(Show(file));
        TypeText("name", "m_file");
        ASSERT_STREQ(file->Name, "m_file");
        ASSERT_TRUE(Show(edit));
    }
    // Answers the next dialog with OK, after putting the reply in the suggestion box when one is
    // given; records what the dialog showed.
    void Answer(const char* reply = nullptr) {
        responder.HandleDialog([this, reply](qxwin::DialogDriver& dialog) {
            Question question;
            for (auto [id, text] : {std::pair{QXWS_ITEM_MENU_NAME_DUPLICATE, "Duplicate Name"},
                                    std::pair{QXWS_ITEM_MENU_NAME_RESERVED_WORD, "Reserved Word"},
                                    std::pair{QXWS_ITEM_MENU_NAME_INVALID_CHARACTER, "Invalid Character"}})
                if (IsWindowVisible(dialog.Item(int(id)))) question.reason += text;
            question.entered = dialog.Text(QXWS_ITEM_MENU_NAME_ENTERED);
            question.label = dialog.Text(QXWS_ITEM_MENU_NAME_LABEL);
            question.suggested = dialog.Text(QXWS_ITEM_MENU_NAME_SUGGESTED);
            questions.push_back(question);
            if (reply != nullptr) dialog.Type(QXWS_ITEM_MENU_NAME_SUGGESTED, reply);
            dialog.Click(IDOK);
        });
    }

    CQXWS_MenuItem* file = nullptr;
    CQXWS_MenuItem* edit = nullptr;
    std::vector<Question> questions;
};

// Each refused name shows its reason and a suggestion; OK on the suggestion unchanged gives it.
TEST_F(MenuNames, RefusedNamesAskWithAReasonAndASuggestion) {
    CQXWS_MenuItem* spare = Add(painter, root, "Spare", 0, edit);
    ASSERT_TRUE(Show(spare));
    TypeText("name", "m_file0");
    ASSERT_TRUE(Show(edit));
    struct Case {
        const char* typed;
        const char* reason;
        const char* suggested;
    };
    const Case cases[] = {
        {"m_file", "Duplicate Name", "m_file1"},  // m_file0 is taken too
        {"m_file.open", "Invalid Character", "m_fileopen"},
        {"delete", "Reserved Word", "delete"},    // OK keeps the reserved word
        {"del.ete", "Reserved Word", "delete"},   // cleaned to a reserved word: the later check shows
    };
    for (const Case& c : cases) {
        questions.clear();
        Answer();
        TypeText("name", c.typed);
        ASSERT_EQ(questions.size(), 1u) << c.typed;
        EXPECT_EQ(questions[0].reason, c.reason) << c.typed;
        EXPECT_EQ(questions[0].entered, c.typed);
        EXPECT_EQ(questions[0].label, "Edit");
        EXPECT_EQ(questions[0].suggested, c.suggested);
        EXPECT_STREQ(edit->Name, c.suggested);
        EXPECT_EQ(ClassName(edit), c.suggested);
    }
}

// A changed reply that is still taken asks again, numbered anew from the first length.
TEST_F(MenuNames, ATakenReplyAsksAgain) {
    Answer("m_file");
    Answer();
    TypeText("name", "m_file");
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].suggested, "m_file0");
    EXPECT_EQ(questions[1].suggested, "m_file1");
    EXPECT_EQ(questions[1].entered, "m_file");
    EXPECT_STREQ(edit->Name, "m_file1");
}

// Texts without name characters give the bare prefix, numbered without a question; a digit
// may come first; a long name ends at 40, and numbering stays within 40.
TEST_F(MenuNames, NamesThatPassWithoutAQuestion) {
    TypeText("textlabel", "...");
    EXPECT_STREQ(edit->Name, "m_0");
    CQXWS_MenuItem* spare = Add(painter, root, "Spare", 0, edit);
    ASSERT_TRUE(Show(spare));
    TypeText("textlabel", "--");
    EXPECT_STREQ(spare->Name, "m_--");
    TypeText("textlabel", "?");
    EXPECT_STREQ(spare->Name, "m_1");

    TypeText("name", "1st");
    EXPECT_STREQ(spare->Name, "1st");
    std::string longName(45, 'n');
    TypeText("name", longName.c_str());
    EXPECT_EQ(std::string(spare->Name), std::string(40, 'n'));

    ASSERT_TRUE(Show(edit));
    Answer();
    TypeText("name", longName.c_str());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].suggested, std::string(39, 'n') + "0");
    EXPECT_EQ(std::string(edit->Name), std::string(39, 'n') + "0");
}

// An empty name, or one with nothing usable in it, leaves the item as it was.
TEST_F(MenuNames, NothingUsableKeepsTheName) {
    auto* source = static_cast<CQXWS_MenuPropertySource*>(request.answer);
    std::string before = edit->Name;
    EXPECT_FALSE(source->QXWS_MakeMenuItemName(""));
    Answer();
    EXPECT_FALSE(source->QXWS_MakeMenuItemName("..."));
    EXPECT_EQ(edit->Name, before);
    EXPECT_EQ(ClassName(edit), before);
    EXPECT_EQ(Value("name"), before);
}

// Cleaning keeps whole double-byte characters and drops lone lead bytes; cutting a name to 40
// never splits one.
TEST_F(MenuNames, DoubleByteCharactersStayWhole) {
    qxwin::SetCodePage(932);
    QX_InitMultiByteFlag();
    struct Case {
        std::string name;
        std::string clean;
        BOOL removed;
    };
    const Case cases[] = {
        {"m_\x82\xa0x", "m_\x82\xa0x", FALSE},
        {"m_.\x82\xa0", "m_\x82\xa0", TRUE},
        {"m_\x82", "m_", TRUE},          // a lead byte at the end
        {"m_\x82.x", "m_x", TRUE},       // a lead byte before a byte that cannot follow it
        {"m_\xb1", "m_\xb1", FALSE},     // a single upper byte
    };
    for (const Case& c : cases) {
        char name[80] = {};
        std::strcpy(name, c.name.c_str());
        EXPECT_EQ(CQXWS_MenuPropertySource::RemoveInvalidChars(name), c.removed) << c.name;
        EXPECT_EQ(std::string(name), c.clean);
    }
    std::string wide = "m";
    for (int i = 0; i < 20; ++i) wide += "\x82\xa0";  // 41 bytes: the last character does not fit
    TypeText("name", wide.c_str());
    EXPECT_EQ(std::string(edit->Name), wide.substr(0, 39));
    qxwin::SetCodePage(1252);
    QX_InitMultiByteFlag();
}

}  // namespace
