/*
 * Converts GUIDs to and from their braced text form, compares them, and checks how HRESULT values
 * divide into success and failure. The Guid tests share one constant and its text, which must
 * describe the same value: a change to one needs the same change in the other. Where a call is
 * expected to fail, the output is filled beforehand so that a stray write would show.
 */
#include <gtest/gtest.h>

#include "platform/ole/ole.h"

namespace {

QX_DEFINE_GUID(kSample, 0x3643F6A0, 0xF77A, 0x11D1, 0x9B, 0xE9, 0x08, 0x00, 0x09, 0xAC, 0x91, 0x38);
constexpr char kSampleText[] = "{3643F6A0-F77A-11D1-9BE9-080009AC9138}";

TEST(Guid, TextRoundTrips) {
    OLECHAR text[39];
    // The braced text has 38 characters, so 39 is the exact fit with its terminator, and the
    // returned count includes that terminator.
    ASSERT_EQ(StringFromGUID2(kSample, text, 39), 39);
    EXPECT_EQ(qxole::Narrow(text), kSampleText);

    CLSID parsed{};
    ASSERT_EQ(CLSIDFromString(qxole::Widen(kSampleText).c_str(), &parsed), S_OK);
    EXPECT_TRUE(IsEqualGUID(parsed, kSample));
    ASSERT_EQ(CLSIDFromString(qxole::Widen("{3643f6a0-f77a-11d1-9be9-080009ac9138}").c_str(), &parsed), S_OK);
    EXPECT_TRUE(IsEqualGUID(parsed, kSample));  // hex digits in either case

    // This form allocates the text itself, so the caller has to release it with CoTaskMemFree.
    LPOLESTR allocated = nullptr;
    ASSERT_EQ(StringFromCLSID(kSample, &allocated), S_OK);
    EXPECT_EQ(qxole::Narrow(allocated), kSampleText);
    CoTaskMemFree(allocated);
}

TEST(Guid, MalformedTextsGiveClassStringAndLeaveTheOutputUntouched) {
    const char* malformed[] = {
        "",
        "3643F6A0-F77A-11D1-9BE9-080009AC9138",    // no braces
        "{3643F6A0-F77A-11D1-9BE9-080009AC913}",   // one digit short
        "{3643F6A0-F77A-11D1-9BE9-080009AC91388}", // one digit long
        "{3643F6A0F77A-11D1-9BE9-080009AC91388}",  // dash missing
        "{3643F6A0-F77A-11D1-9BE9-080009AC913G}",  // not a hex digit
        "{3643F6A0-F77A-11D1-9BE9_080009AC9138}",
        "Some.ProgId",
    };
    for (const char* text : malformed) {
        CLSID untouched = kSample;
        EXPECT_EQ(CLSIDFromString(qxole::Widen(text).c_str(), &untouched), CO_E_CLASSSTRING) << text;
        EXPECT_TRUE(IsEqualGUID(untouched, kSample)) << text;
    }
    CLSID untouched = kSample;
    EXPECT_EQ(CLSIDFromString(nullptr, &untouched), CO_E_CLASSSTRING);
    EXPECT_TRUE(IsEqualGUID(untouched, kSample));
}

TEST(Guid, ASmallBufferGetsNothing) {
    // 38 elements hold the characters but not the terminator: the call returns 0, and the x put
    // here beforehand must survive.
    OLECHAR text[38] = {u'x'};
    EXPECT_EQ(StringFromGUID2(kSample, text, 38), 0);
    EXPECT_EQ(text[0], u'x');
}

TEST(Guid, EqualityComparesEveryByte) {
    GUID other = kSample;
    EXPECT_TRUE(other == kSample);
    // Flips the lowest bit of the last byte, 0x38 to 0x39, so a comparison that stops early would
    // still say equal.
    other.Data4[7] ^= 1;
    EXPECT_FALSE(IsEqualGUID(other, kSample));
    EXPECT_FALSE(IsEqualGUID(IID_IUnknown, GUID_NULL));
}

TEST(Hresult, SuccessAndFailure) {
    EXPECT_TRUE(SUCCEEDED(S_OK));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_TRUE(FAILED(E_FAIL));
    EXPECT_TRUE(FAILED(E_OUTOFMEMORY));
    // HRESULT is signed and this code has its top bit set, so it is cast before it is compared
    // with an unsigned literal.
    EXPECT_EQ(static_cast<uint32_t>(E_NOINTERFACE), 0x80004002u);
}

}  // namespace
