/*
 * Checks when two source texts, each hashed together with its own object name, get equal
 * fingerprints. No hash value is written down: the first test compares the equality of two
 * fingerprints with a flag, and the second changes one long text and expects each change to show.
 * Together they hold both sides of the rule, that a pure rename matches and a further difference
 * does not.
 */
#include <gtest/gtest.h>

#include "platform/qxcmp/source_fingerprint.h"

#include <string>

namespace {

using qxcmp::FingerprintOf;

// A text under one name against another text under another: the same fingerprint exactly when
// the second says what the first says, its name in the second's place.
TEST(SourceFingerprint, TellsATextRenamedFromOneThatSaysMore) {
    struct Case {
        const char* what;
        const char* before;  // under w_a
        const char* after;   // under w_copy
        bool same;
    };
    // The name counts only as a whole word (a dash joins w_a-1 into one), in its exact case,
    // outside strings and comments; elsewhere its bytes must match as they stand. Where w_copy
    // stood in the first text already, it is plain text there but the name's place in the second,
    // so the two differ.
    const Case cases[] = {
        {"renamed in every block", "global type w_a from window\r\nend type\r\ntype cb_1 from commandbutton within w_a\r\nend type\r\n",
         "global type w_copy from window\r\nend type\r\ntype cb_1 from commandbutton within w_copy\r\nend type\r\n", true},
        {"in a script", "on w_a.create\r\nthis.cb_1=create cb_1\r\nend on\r\n", "on w_copy.create\r\nthis.cb_1=create cb_1\r\nend on\r\n",
         true},
        {"written in another case", "on W_A.create\r\n", "on w_copy.create\r\n", false},
        {"a value changed", "type cb_1 from commandbutton within w_a\r\ninteger X = 20\r\n",
         "type cb_1 from commandbutton within w_copy\r\ninteger X = 30\r\n", false},
        {"a byte more", "type cb_1 from commandbutton within w_a\r\n", "type cb_1 from commandbutton within w_copy\r\n\r\n", false},
        {"the old name left", "within w_a\r\nw_a w_a\r\n", "within w_copy\r\nw_a w_copy\r\n", false},
        {"the new name there before", "within w_a\r\nw_copy x\r\n", "within w_copy\r\nw_copy x\r\n", false},
        {"the name within a longer word", "w_ab w_a\r\nx_w_a\r\n", "w_ab w_copy\r\nx_w_a\r\n", true},
        {"a longer word renamed", "w_ab\r\n", "w_copyb\r\n", false},
        {"a word with a dash", "w_a-1\r\n", "w_copy-1\r\n", false},
        {"the name in a string", "string Title = \"w_a\"\r\n", "string Title = \"w_copy\"\r\n", false},
        {"the name in a quoted string", "string Tag = 'w_a'\r\n", "string Tag = 'w_copy'\r\n", false},
        {"after an escaped quote", "string Tag = \"~\"w_a\"\r\nw_a\r\n", "string Tag = \"~\"w_a\"\r\nw_copy\r\n", true},
        {"a string ends at its line", "string Tag = \"open\r\nw_a\r\n", "string Tag = \"open\r\nw_copy\r\n", true},
        {"the name in a line comment", "x = 1 // w_a\r\nw_a\r\n", "x = 1 // w_copy\r\nw_copy\r\n", false},
        {"a comment ends at its line", "x = 1 // it's\r\nw_a\r\n", "x = 1 // it's\r\nw_copy\r\n", true},
        {"a slash alone", "x = 4 / 2 within w_a\r\n", "x = 4 / 2 within w_copy\r\n", true},
        {"at the very end", "within w_a", "within w_copy", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FingerprintOf(c.before, "w_a") == FingerprintOf(c.after, "w_copy"), c.same) << c.what;
    }
    EXPECT_EQ(FingerprintOf("within w_a\r\n", "w_a"), FingerprintOf("within w_a\r\n", "w_a")) << "one text under one name";
    // The text is nothing but the name, so no other bytes tell it from an empty one.
    EXPECT_FALSE(FingerprintOf("w_a", "w_a") == FingerprintOf("", "w_a")) << "the places of the name count";
    EXPECT_FALSE(FingerprintOf("w_a x", "w_a") == FingerprintOf("x w_a", "w_a"));
}

// Texts that differ in one byte anywhere, or by their length alone, differ (the bytes are hashed
// eight at a time whatever pieces the names cut them into).
TEST(SourceFingerprint, EveryByteCounts) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "type cb_" + std::to_string(i) + " from commandbutton within w_a\r\n";
    const auto whole = FingerprintOf(text, "w_a");
    // A step of 7 shares no factor with 8, so the changed byte takes each offset within eight
    // bytes: 0, 7, 6, 5 and on.
    for (size_t at = 0; at < text.size(); at += 7) {
        std::string changed = text;
        // Another letter is picked where the byte is z already, so the copy always differs from
        // the text.
        changed[at] = changed[at] == 'z' ? 'y' : 'z';
        EXPECT_FALSE(FingerprintOf(changed, "w_a") == whole) << at;
    }
    // A hash that filled a short last group with zeros could miss an added zero byte unless the
    // length counted too.
    EXPECT_FALSE(FingerprintOf(text + std::string(1, '\0'), "w_a") == whole);
    EXPECT_FALSE(FingerprintOf(std::string(9, '\0'), "") == FingerprintOf(std::string(8, '\0'), ""));
}

}  // namespace
