/*
 * Tests the in-memory data object: how it stores global memory blocks by clipboard format, lists
 * them and hands them out. The fixture makes an empty object for each test, and its helpers read
 * back one format's bytes or the order of all formats. The tests then cover replacing data,
 * refusing formats or media it can't supply, moving through the enumerator, and who frees a
 * medium's block.
 */
#include "platform/ole/data_object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ole/com_object.h"
#include "tests/support/test_object.h"

namespace {

constexpr CLIPFORMAT kOther = 0xC123;

struct DataObjectTest : ::testing::Test {
    DataObjectTest() {
        IDataObject* made = nullptr;
        EXPECT_EQ(qxole::CreateMemoryDataObject(&made), S_OK);
        data = CQX_IfacePtr<IDataObject>::Adopt(made);
    }
    // The index of -1 asks for all of the data, and global memory is the medium unless a test
    // names another.
    static FORMATETC Format(CLIPFORMAT format, DWORD tymed = TYMED_HGLOBAL) {
        return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, tymed};
    }
    // The length comes from GlobalSize, not from a terminator, so a test also sees whether the
    // block has exactly the size that was set. The bytes are copied out before ReleaseStgMedium
    // frees the block and resets the medium.
    std::string Text(CLIPFORMAT format) {
        FORMATETC wanted = Format(format);
        STGMEDIUM medium{};
        if (FAILED(data->GetData(&wanted, &medium))) return "<none>";
        std::string text(static_cast<const char*>(GlobalLock(medium.hGlobal)), GlobalSize(medium.hGlobal));
        GlobalUnlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
        EXPECT_EQ(medium.tymed, DWORD(TYMED_NULL));
        EXPECT_EQ(medium.hGlobal, nullptr);
        return text;
    }
    std::vector<CLIPFORMAT> Listed() {
        IEnumFORMATETC* formats = nullptr;
        EXPECT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
        std::vector<CLIPFORMAT> listed;
        FORMATETC format{};
        ULONG fetched = 0;
        while (formats->Next(1, &format, &fetched) == S_OK) listed.push_back(format.cfFormat);
        EXPECT_EQ(fetched, 0u);  // the call past the end hands out nothing
        formats->Release();
        return listed;
    }

    CQX_IfacePtr<IDataObject> data;
};

TEST_F(DataObjectTest, DataIsKeptByFormatInTheOrderFirstSetAndHandedOutAsCopies) {
    ASSERT_EQ(qxole::SetGlobalData(data.Get(), CF_TEXT, "one", 3), S_OK);
    ASSERT_EQ(qxole::SetGlobalData(data.Get(), kOther, "xy", 2), S_OK);
    ASSERT_EQ(qxole::SetGlobalData(data.Get(), CF_TEXT, "three", 5), S_OK);  // replaces in its place
    EXPECT_EQ(Listed(), (std::vector<CLIPFORMAT>{CF_TEXT, kOther}));
    EXPECT_EQ(Text(CF_TEXT), "three");
    EXPECT_EQ(Text(CF_TEXT), "three");  // each fetch its own block
    EXPECT_EQ(Text(kOther), "xy");

    // A known format in the wrong medium and an unknown format are refused with different codes,
    // and GetData has to agree with QueryGetData on each.
    const struct {
        FORMATETC format;
        HRESULT result;
    } kQueries[] = {
        {Format(CF_TEXT), S_OK},
        {Format(kOther), S_OK},
        {Format(CF_TEXT, TYMED_FILE), DV_E_TYMED},
        {Format(0xC999), DV_E_FORMATETC},
    };
    for (auto query : kQueries) {
        EXPECT_EQ(data->QueryGetData(&query.format), query.result) << query.format.cfFormat;
        STGMEDIUM medium{};
        EXPECT_EQ(SUCCEEDED(data->GetData(&query.format, &medium)), SUCCEEDED(query.result));
        ReleaseStgMedium(&medium);
    }
    IEnumFORMATETC* formats = nullptr;
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
    EXPECT_EQ(formats, nullptr);
}

TEST_F(DataObjectTest, TheEnumeratorSkipsResetsAndClonesItsPlace) {
    for (CLIPFORMAT format : {CLIPFORMAT(CF_TEXT), kOther, CLIPFORMAT(kOther + 1)})
        ASSERT_EQ(qxole::SetGlobalData(data.Get(), format, "a", 1), S_OK);
    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    EXPECT_EQ(formats->Skip(1), S_OK);
    IEnumFORMATETC* copy = nullptr;
    // The clone starts at the original's place, after the first of three formats. Asking it for 3
    // therefore gives the remaining 2 and S_FALSE, and leaves the original where it was.
    ASSERT_EQ(formats->Clone(&copy), S_OK);
    FORMATETC taken[3]{};
    ULONG fetched = 0;
    EXPECT_EQ(copy->Next(3, taken, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(taken[0].cfFormat, kOther);
    EXPECT_EQ(taken[0].tymed, DWORD(TYMED_HGLOBAL));
    // Only two formats are left, so skipping 5 runs off the end; Reset makes the first one
    // available again.
    EXPECT_EQ(formats->Skip(5), S_FALSE);
    EXPECT_EQ(formats->Reset(), S_OK);
    EXPECT_EQ(formats->Next(1, taken, nullptr), S_OK);
    EXPECT_EQ(taken[0].cfFormat, CF_TEXT);
    copy->Release();
    formats->Release();
}

// A medium whose data another object owns is released through that object.
TEST_F(DataObjectTest, AMediumIsFreedOrReleasedByItsOwner) {
    qxtest::TestObject<IUnknown> owner;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), "abcd", 4);
    GlobalUnlock(block);
    // This is the reference the medium carries in pUnkForRelease. SetData with TRUE takes over the
    // medium and gives that reference back through the owner, so the count returns to 1.
    owner.AddRef();
    STGMEDIUM owned{};
    owned.tymed = TYMED_HGLOBAL;
    owned.hGlobal = block;
    owned.pUnkForRelease = &owner;
    FORMATETC text = Format(CF_TEXT);
    ASSERT_EQ(data->SetData(&text, &owned, TRUE), S_OK);  // copied: the block stays the owner's
    EXPECT_EQ(owner.references, 1u);
    EXPECT_EQ(Text(CF_TEXT), "abcd");
    EXPECT_EQ(GlobalSize(block), 4u);
    // With an owner named, releasing the medium left the block alone, so the test frees it here.
    GlobalFree(block);

    // A zeroed medium has the type TYMED_NULL, which SetData refuses because it holds no data.
    STGMEDIUM plain{};
    EXPECT_EQ(data->SetData(&text, &plain, TRUE), DV_E_TYMED);
    ReleaseStgMedium(nullptr);
    ReleaseStgMedium(&plain);  // an empty medium is nothing to free
}

}  // namespace
