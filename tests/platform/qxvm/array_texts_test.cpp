/*
 * Checks how the text of an array literal is split into elements and that tilde escaping can be
 * undone, both alone and inside a quoted literal.
 */
#include "platform/qxvm/array_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Elements = std::vector<std::string>;

// An element may hold what separates and quotes elements; numbers and names stand as written.
TEST(ArrayTexts, ElementsAreReadAsLiterals) {
    const struct {
        const char* text;
        Elements elements;
    } cases[] = {
        {R"({"alpha","beta"})", {"alpha", "beta"}},
        {R"({"al,pha","be~"ta","ti~~lde"})", {"al,pha", "be\"ta", "ti~lde"}},
        {R"({"a~nb~t", ""})", {"a\nb\t", ""}},
        {"{1, 2 ,3}", {"1", "2", "3"}},
        {"{left!,right!}", {"left!", "right!"}},
        {"8", {"8"}},
        {"{}", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(qxvm::ArrayElements(c.text), c.elements) << c.text;
}

TEST(ArrayTexts, EscapingGivesTheTextBack) {
    const std::string texts[] = {"plain", "say \"hi\"", "a~b", "two\r\nlines\tand a tab", ""};
    // Of the three tildes before the n, two are the escaped tilde and the last begins the ~n of
    // the line feed.
    EXPECT_EQ(qxvm::EscapeTilde("say \"hi\"~\n"), "say ~\"hi~\"~~~n");
    for (const std::string& text : texts) {
        EXPECT_EQ(qxvm::UnescapeTilde(qxvm::EscapeTilde(text)), text);
        // For the empty text this is {""}, one empty element, where {} has none.
        EXPECT_EQ(qxvm::ArrayElements("{\"" + qxvm::EscapeTilde(text) + "\"}"), Elements{text});
    }
}

}  // namespace
