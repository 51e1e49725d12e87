/*
 * Checks string objects through their reference-counted interface: creation from text, sharing,
 * comparison, cutting, joining and searching. Calls that make a string hand back a new reference
 * through an out parameter, and the Str wrapper adopts it and releases it when it goes out of
 * scope. Several tests read qxvm::LiveBlockCount before and after such scopes, so a reference left
 * unreleased shows up as a raised count.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/qxvm/qxvm.h"
#include "tests/support/code_page_scope.h"

namespace {

// Owns one reference to a string object.
struct Str {
    explicit Str(const char* text) { EXPECT_EQ(QXVM_NewString(text, &object), S_OK); }
    // Takes over the caller's reference without AddRef, so the pointer passed in must not be
    // released again by the caller.
    explicit Str(IQXVM_String* owned) : object(owned) {}
    ~Str() {
        if (object) object->Release();
    }
    std::string Text() const {
        const char* text = nullptr;
        object->GetText(&text);
        return text;
    }
    IQXVM_String* object = nullptr;
};

TEST(StringObject, HoldsACopyAndIsFreedByItsLastRelease) {
    size_t before = qxvm::LiveBlockCount();
    char source[] = "Window";
    {
        Str s(source);
        source[0] = 'X';
        EXPECT_EQ(s.Text(), "Window");
        EXPECT_EQ(s.object->AddRef(), 2u);
        EXPECT_EQ(s.object->Release(), 1u);
        EXPECT_EQ(qxvm::LiveBlockCount(), before + 1);
    }
    EXPECT_EQ(qxvm::LiveBlockCount(), before);
    Str empty(static_cast<const char*>(nullptr));
    EXPECT_EQ(empty.Text(), "");
}

// A text of any length is kept whole, in the one block of its object, and its parts read back
// from it; an allocation failure makes no object.
TEST(StringObject, AnyLengthIsHeldInTheObjectsOneBlock) {
    const std::string kTexts[] = {"", "a", std::string(15, 'b'), std::string(16, 'c'), std::string(300, 'd') + "end"};
    for (const std::string& text : kTexts) {
        const size_t before = qxvm::LiveBlockCount();
        Str s(text.c_str());
        EXPECT_EQ(qxvm::LiveBlockCount(), before + 1) << text.size();
        EXPECT_EQ(s.Text(), text);
        ULONG length = 0;
        EXPECT_EQ(s.object->GetLength(&length), S_OK);
        EXPECT_EQ(length, text.size());
        IQXVM_String* tail = nullptr;
        // The count of 1000 runs past the end and is cut to what is left: the 303-character text
        // starts at 151 and yields 152 characters.
        ASSERT_EQ(s.object->Mid(ULONG(text.size() / 2), 1000, &tail), S_OK);
        EXPECT_EQ(Str(tail).Text(), text.substr(text.size() / 2));
    }
    qxvm::FailAllocationAt(1);
    IQXVM_String* refused = nullptr;
    EXPECT_EQ(QXVM_NewString("refused", &refused), E_OUTOFMEMORY);
    EXPECT_EQ(refused, nullptr);
    // Puts back the 0 so that later allocations succeed; the checks since the 1 was set are
    // EXPECTs, which carry on after a failure, so this line is still reached.
    qxvm::FailAllocationAt(0);
}

// A shared string of a text is the one live object of that text made so; once its last holder
// lets go it is gone, and the next one is made afresh. Plain string objects are never shared.
TEST(StringObject, SharedStringsOfATextAreOneObjectWhileTheyLive) {
    size_t before = qxvm::LiveBlockCount();
    auto shared = [](const char* text) {
        IQXVM_String* made = nullptr;
        EXPECT_EQ(QXVM_NewSharedString(text, &made), S_OK);
        // Returned as a temporary, which C++17 builds straight in the caller's variable; a copied
        // Str would release the same reference twice.
        return Str(made);
    };
    {
        Str first = shared("Width"), again = shared("Width"), other = shared("width"), plain("Width");
        EXPECT_EQ(first.object, again.object);
        EXPECT_NE(first.object, other.object);
        EXPECT_NE(first.object, plain.object);
        EXPECT_EQ(again.Text(), "Width");
        // Three blocks for four holders: first and again share one, other and plain have one each.
        EXPECT_EQ(qxvm::LiveBlockCount(), before + 3);
        Str empty = shared(nullptr);
        EXPECT_EQ(empty.Text(), "");
        EXPECT_EQ(shared("").object, empty.object);
    }
    EXPECT_EQ(qxvm::LiveBlockCount(), before);
    Str remade = shared("Width");
    EXPECT_EQ(remade.Text(), "Width");
    EXPECT_EQ(qxvm::LiveBlockCount(), before + 1);
}

TEST(StringObject, ComparesExactlyOrIgnoringCase) {
    Str a("Window"), b("WINDOW"), c("Windows");
    int result = 1;
    a.object->CompareExact(b.object, &result);
    EXPECT_NE(result, 0);
    a.object->Compare(b.object, &result);
    EXPECT_EQ(result, 0);
    a.object->Compare(c.object, &result);
    EXPECT_LT(result, 0);
}

TEST(StringObject, PartsJoinsTrimsAndSearches) {
    Str text("  open window  "), word("window"), missing("menu");
    IQXVM_String* out = nullptr;
    ASSERT_EQ(text.object->Trim(' ', 0, &out), S_OK);
    Str trimmed(out);
    EXPECT_EQ(trimmed.Text(), "open window");
    ASSERT_EQ(trimmed.object->Mid(5, 100, &out), S_OK);
    EXPECT_EQ(Str(out).Text(), "window");
    // A start past the 11 characters is not an error: it gives an empty string, while GetCharAt
    // below refuses index 11.
    ASSERT_EQ(trimmed.object->Mid(50, 2, &out), S_OK);
    EXPECT_EQ(Str(out).Text(), "");
    ASSERT_EQ(trimmed.object->Concat(word.object, &out), S_OK);
    EXPECT_EQ(Str(out).Text(), "open windowwindow");
    LONG position = 0;
    trimmed.object->Find(0, word.object, &position);
    EXPECT_EQ(position, 5);
    trimmed.object->Find(0, missing.object, &position);
    EXPECT_EQ(position, -1);
    UINT character = 0;
    EXPECT_EQ(trimmed.object->GetCharAt(1, &character), S_OK);
    EXPECT_EQ(character, static_cast<UINT>('p'));
    EXPECT_EQ(trimmed.object->GetCharAt(11, &character), E_INVALIDARG);
}

TEST(StringObject, FindNeverMatchesATrailByte) {
    qxtest::CodePageScope page(932);
    // In code page 932 the bytes 83 5C form one character whose second byte equals a backslash.
    // The real backslash is at byte 3, so a bytewise search would wrongly stop at 2.
    Str text("a\x83\x5C\\b"), backslash("\\");
    LONG position = 0;
    text.object->Find(0, backslash.object, &position);
    EXPECT_EQ(position, 3);
    text.object->Find(4, backslash.object, &position);
    EXPECT_EQ(position, -1);
}

TEST(StringObject, AnswersOnlyItsInterfaces) {
    Str s("x");
    void* found = nullptr;
    EXPECT_EQ(s.object->QueryInterface(IID_IQXVM_String, &found), S_OK);
    static_cast<IUnknown*>(found)->Release();
    // A non-null start value proves that a refused query writes null to the out parameter.
    found = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(s.object->QueryInterface(IID_IEnumUnknown, &found), E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);
}

}  // namespace
