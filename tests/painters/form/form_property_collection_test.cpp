/*
 * Tests which property collection a form's rowsheet control and painted window hand out while a
 * form is open, for the free form and the grid style. Each test opens a form through the fixture,
 * takes the collection from the control and reads it through COM helpers that turn an enumeration
 * into plain names or look up one member. The free form test then detaches and reattaches the
 * collections, so its steps depend on their order.
 */
#include "painters/form/form_property_collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "painters/form/form_painter_pending.h"
#include "tests/painters/form/free_form_fixture.h"

namespace {

using qxtest::StrictResponder;

constexpr const char* kCustomers =
    "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40), city VARCHAR(30));";

// Any failing step gives "?" instead of an error, so a member without a readable name still shows
// up in the list. The text belongs to the name object; returning it as std::string copies it
// before that object is released.
std::string NameOf(IUnknown* item) {
    void* found = nullptr;
    if (FAILED(item->QueryInterface(IID_IQXWS_Property, &found)) || found == nullptr) return "?";
    auto property = CQX_IfacePtr<IQXWS_Property>::Adopt(static_cast<IQXWS_Property*>(found));
    CQX_IfacePtr<IQXVM_String> name;
    const char* text = nullptr;
    if (FAILED(property->GetName(name.Receive())) || !name || FAILED(name->GetText(&text))) return "?";
    return text;
}

// A failed enumeration gives an empty list, which is why the tests check the size before they use
// front() or begin() + 2.
std::vector<std::string> MemberNames(IQXWS_PropertyCollection* collection) {
    std::vector<std::string> names;
    void* found = nullptr;
    if (FAILED(collection->EnumMembers(IID_IQXWS_Property, &found)) || found == nullptr) return names;
    auto members = CQX_IfacePtr<IEnumUnknown>::Adopt(static_cast<IEnumUnknown*>(found));
    // Next hands over one reference per item, released once the name is read. Clearing item
    // between rounds keeps an old pointer from passing the null test.
    for (IUnknown* item = nullptr; members->Next(1, &item, nullptr) == S_OK && item != nullptr; item = nullptr) {
        names.push_back(NameOf(item));
        item->Release();
    }
    return names;
}

// On success the caller owns the reference in out and must release it.
HRESULT Find(IQXWS_PropertyCollection* collection, const char* name, void** out) {
    CQX_IfacePtr<IQXVM_String> text;
    QXVM_NewString(name, text.Receive());
    return collection->FindMember(text.Get(), IID_IQXWS_Property, out);
}

class FormPropertyCollectionTest : public qxtest::FreeFormTest {
protected:
    const char* Schema() const override { return kCustomers; }
};

// A free form's rowsheet control and its window show one "Form" collection: the window's Title,
// the rowsheet's colour and pointer and the control's scrolling and tab order, but no place; the
// detach gives each its own collection back. Operations the collection lacks are not
// implemented and leave their arguments alone.
TEST_F(FormPropertyCollectionTest, AFreeFormsControlAndWindowShowTheFormsProperties) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    CQXWS_Object* control = RowsheetOf(frame);
    IQXWS_PropertyCollection* form = control->PropertyCollection();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(painter->PaintedObject->PropertyCollection(), form);
    CQX_IfacePtr<IQXVM_String> name;
    ASSERT_EQ(form->GetName(name.Receive()), S_OK);
    const char* text = nullptr;
    name->GetText(&text);
    EXPECT_STREQ(text, "Form");
    const std::vector<std::string> names = MemberNames(form);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "Title");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Pointer"), 1);
    // Starts as a non-null value so that the check below proves a failed lookup clears the
    // pointer.
    void* found = reinterpret_cast<void*>(1);
    EXPECT_EQ(Find(form, "Height", &found), E_FAIL);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(Find(form, "Title", &found), S_OK);
    ASSERT_NE(found, nullptr);
    static_cast<IUnknown*>(found)->Release();
    ULONG untouched = 7;
    EXPECT_EQ(form->GetEnumCount(&untouched), E_NOTIMPL);
    EXPECT_EQ(untouched, 7u);

    // From here on form is only compared as an address, not dereferenced, since the detach may
    // have ended its life.
    PF_FormDetachPropertyCollections(painter);
    EXPECT_NE(control->PropertyCollection(), form);
    EXPECT_NE(painter->PaintedObject->PropertyCollection(), form);
    EXPECT_EQ(painter->FreeFormAttachment.control, nullptr);
    // The two are compared with each other, not with form, so the check holds even if attaching
    // builds a new collection.
    PF_FormAttachPropertyCollections(painter);
    EXPECT_EQ(control->PropertyCollection(), painter->PaintedObject->PropertyCollection());
    responder.AnswerMessageBox(IDNO);
    Close(frame);
}

class FormGridPropertyCollectionTest : public FormPropertyCollectionTest {
protected:
    UINT StyleButton() const override { return QXWS_FORM_FIRST_STYLE + 1; }
};

// A grid's collection stands on the control alone: no Title, the rowsheet's colour and pointer
// first, then the control's place among its own properties.
TEST_F(FormGridPropertyCollectionTest, AGridsControlShowsItsPlaceAndBothColours) {
    StrictResponder responder;
    HWND frame = NewFreeForm(responder);
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_FormPainter* painter = FormOf(frame);
    IQXWS_PropertyCollection* form = RowsheetOf(frame)->PropertyCollection();
    EXPECT_NE(painter->PaintedObject->PropertyCollection(), form);
    const std::vector<std::string> names = MemberNames(form);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 2), (std::vector<std::string>{"color", "Pointer"}));
    // Only presence is checked here, not position; a missing member is named in the failure
    // message.
    for (const char* member : {"Height", "Visible", "TabOrder"}) EXPECT_NE(std::find(names.begin(), names.end(), member), names.end()) << member;
    EXPECT_EQ(std::find(names.begin(), names.end(), "Title"), names.end());
    responder.AnswerMessageBox(IDNO);
    Close(frame);
}

}  // namespace
