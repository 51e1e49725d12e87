/*
 * Checks the one-line text in which a script view saves its state, first through the parser and
 * formatter alone and then through a live view's GetState and SetState. Text that cannot be read
 * must leave the view as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "painters/script/script_view_state.h"
#include "tests/painters/script/script_view_fixture.h"

namespace {

using qxtest::ScriptViewTest;

TEST(ScriptViewStateText, TokensAreReadWithBoundsOrTheTextIsIgnored) {
    struct Case {
        const char* text;
        bool read;
        const char* written;  // the state written back
    };
    // Four tokens are the least that is read: "40%40%20 33 33 1" is completed with mode 0 and
    // labels 1, while three tokens are refused. An overlong token is refused wherever it stands.
    const Case cases[] = {
        {"40%40%20 33 33 0 0 1", true, "40%40%20 33 33 0 0 1"},
        {"40%40%20 40 20 1 2 0", true, "40%40%20 40 20 1 2 0"},
        {"40%40%20 33 33 1", true, "40%40%20 33 33 1 0 1"},  // no mode, labels shown
        {"40%40%20 33 33 1 2", true, "40%40%20 33 33 1 2 1"},
        {"40%40%20 33 33", false, ""},
        {"", false, ""},
        {"4", false, ""},
        {"123456789012 33 33 0 0 1", false, ""},
        {"40%40%20 33 33 0 0 123456789012", false, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const std::optional<qxws::ScriptViewState> state = qxws::ParseScriptViewState(test.text);
        // The fatal form stops at a wrong verdict, so the comparison below runs just for texts
        // meant to be read.
        ASSERT_EQ(state.has_value(), test.read);
        if (state) {
            EXPECT_EQ(qxws::FormatScriptViewState(*state), test.written);
        }
    }
}

class ScriptViewStateTest : public ScriptViewTest {
protected:
    std::string Saved(CQXWS_ScriptView* view) {
        IQXVM_String* state = nullptr;
        EXPECT_EQ(view->GetState(&state), S_OK);
        std::string text = QX_TextOf(state);
        if (state != nullptr) state->Release();
        return text;
    }
    void Restore(CQXWS_ScriptView* view, const char* text) {
        CQX_StringPtr state = QX_MakeString(text);
        EXPECT_EQ(view->SetState(state.Get()), S_OK);
    }
};

TEST_F(ScriptViewStateTest, ARestoredStateIsShownAndSavedBack) {
    CQXWS_ScriptView* view = Make();
    const std::string before = Saved(view);
    Restore(view, "");
    EXPECT_EQ(Saved(view), before);
    // Two tokens are too few, so not even the share of 33 may be taken over.
    Restore(view, "40%40%20 33");
    EXPECT_EQ(Saved(view), before);

    // After the first token come the two shares, 40 and 20, then the prototype pane shown, the
    // mode 2 and the labels off.
    Restore(view, "30%50%20 40 20 1 2 0");
    EXPECT_EQ(view->prototypePaneShown, 1u);
    DWORD mode = 0;
    // The mode is asked of the selector to show that the restored value reached it and was not
    // just stored.
    view->selector->GetMode(&mode);
    EXPECT_EQ(mode, 2u);
    EXPECT_FALSE(view->prototypeLabelsShown);
    EXPECT_EQ(view->prototypeShare, 40);
    EXPECT_EQ(view->messageShare, 20);
    EXPECT_TRUE(view->skipNextOpen);  // the restored script is kept against the first request
    EXPECT_EQ(Saved(view), "30%50%20 40 20 1 2 0");
}

}  // namespace
