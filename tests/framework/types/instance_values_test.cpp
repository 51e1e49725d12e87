/*
 * Checks how a class type object's members take their value texts from a runtime instance or from
 * another class's type object. The fixture builds a class from a table of variables, makes its
 * type object and creates an instance; the tests then load or copy and read the members back as
 * text. The same table drives both the building and the expected results, so a new value form
 * needs just a new row. Both operations must leave the shared undo manager without a recorded
 * step, which is why tests that set values by hand clear it first.
 */
#include "tests/framework/types/type_info_fixture.h"

#include "platform/qxvm/class_builder.h"

#include <memory>
#include <string>

namespace {

using namespace qxtest;

// A non-visual class with one instance variable per value form, and an instance of it.
class InstanceValues : public TypeInfoTest {
protected:
    void SetUp() override {
        TypeInfoTest::SetUp();
        builder_ = std::make_unique<qxvm::ClassBuilder>(table_, "app.qxl", "n_values", QXVM_CLASS_STRUCTURE);
        for (const Variable& v : kVariables) builder_->AddInstanceVariable(builder_->Main(), v.name, v.type, v.value);
        type_ = ClassType(builder_->Main());
        instance_ = QXVM_CreateInstance(table_, builder_->Main());
        ASSERT_NE(instance_, nullptr);
    }
    // The instance goes first, while the class it was created from still exists, then the type
    // object, then the builder; the base teardown runs last.
    void TearDown() override {
        QXVM_DestroyInstance(table_, instance_);
        type_.Attach(nullptr);
        builder_.reset();
        TypeInfoTest::TearDown();
    }

    CQX_IfacePtr<IUnknown> Find(const char* name) {
        void* found = nullptr;
        EXPECT_EQ(type_->FindMember(Str(name).Get(), IID_IQXWS_Property, &found), S_OK) << name;
        CQX_IfacePtr<IUnknown> held;
        held.Attach(static_cast<IUnknown*>(found));
        return held;
    }
    // Failures come back as marker texts instead of ending the test, so a missing member can be an
    // expected result like any other. The text is copied before the value's reference is released.
    std::string ValueOf(const char* name) {
        void* found = nullptr;
        if (FAILED(type_->FindMember(Str(name).Get(), IID_IQXWS_Property, &found))) return "<no member>";
        auto member = CQX_IfacePtr<IQXWS_Property>();
        member.Attach(static_cast<IQXWS_Property*>(found));
        IQXVM_String* value = nullptr;
        if (FAILED(member->GetValue(&value))) return "<no value>";
        std::string text = TextOf(value);
        value->Release();
        return text;
    }
    HRESULT Load() { return As<IQXWS_ClassInstance>(type_.Get(), IID_IQXWS_ClassInstance)->LoadFromInstance(instance_); }

    // The value column is the default text given to the class builder, and the loaded column is
    // the text the member must have after the load.
    struct Variable {
        const char* name;
        const char* type;
        const char* value;
        const char* loaded;
    };
    // The integer rows sit at edges: 4294967295 and 65535 would turn negative if read as signed,
    // and 9007199254740993 is 2^53 + 1, which a double cannot hold. Quotes and tildes stay bare in
    // a single string but are escaped inside array elements: a lone ' comes back as ~' and a tab
    // as ~t. An empty array gives {}, whereas real and date arrays give no text.
    static constexpr Variable kVariables[] = {
        {"is_text", "string", "ab\"c~", "ab\"c~"},
        {"ib_on", "boolean", "1", "true"},
        {"ib_off", "boolean", "false", "false"},
        {"iul_max", "unsignedlong", "4294967295", "4294967295"},
        {"iui_max", "unsignedinteger", "65535", "65535"},
        {"ii_neg", "integer", "-5", "-5"},
        {"ic_first", "character", "xyz", "x"},
        {"ill_big", "longlong", "9007199254740993", "9007199254740993"},
        {"ib_flags", "boolean[]", "{0,1}", "{false,true}"},
        {"ii_numbers", "integer[]", "{1,2,3}", "{1,2,3}"},
        {"ii_empty", "integer[]", "", "{}"},
        {"is_names", "string[]", "{\"a\",\"\"}", "{\"a\",\"\"}"},
        {"is_escapes", "string[]", "{\"x~\"y'z~~\a\b\t\n\v\f\r\"}", "{\"x~\"y~'z~~~a~b~t~n~v~f~r\"}"},
        {"ir_reals", "real[]", "{1.5}", ""},
        {"id_days", "date[]", "{2024-01-02}", ""},
    };

    std::unique_ptr<qxvm::ClassBuilder> builder_;
    CollectionPtr type_;
    RuntimeInstance* instance_ = nullptr;
};

TEST_F(InstanceValues, EachAttributeGetsTheTextOfItsTypeAndArraysWithoutATextFormGetNone) {
    // The members start with the class's defaults; clear them so that only the load fills them.
    for (const Variable& v : kVariables)
        As<IQXWS_PropertyValue>(Find(v.name).Get(), IID_IQXWS_PropertyValue)->SetValue(Str("").Get());
    // Setting the values by hand may itself be recorded, so the steps are dropped here and the
    // final CanUndo check speaks for the load alone.
    undo_->Clear();
    EXPECT_EQ(Load(), S_OK);
    // For the real and date arrays the expected empty text equals the cleared value, while the
    // empty integer array must have changed to {}.
    for (const Variable& v : kVariables) EXPECT_EQ(ValueOf(v.name), v.loaded) << v.name;
    EXPECT_FALSE(CanUndo());
}

TEST_F(InstanceValues, TheUndoManagerRecordsNothingAndKeepsItsSuspensionState) {
    for (BOOL before : {FALSE, TRUE}) {
        undo_->Clear();
        undo_->SetSuspended(before);
        EXPECT_EQ(Load(), S_OK);
        // Starts as the opposite of the expected answer, so a query that wrote nothing would fail
        // the comparison.
        BOOL after = !before;
        undo_->IsSuspended(&after);
        EXPECT_EQ(after, before);
        EXPECT_FALSE(CanUndo());
        undo_->SetSuspended(FALSE);
    }
}

TEST_F(InstanceValues, AttributesWithoutAMemberOfTheirNameAreLeftOut) {
    // An instance of a class with one more variable than this one.
    auto wider = qxvm::ClassBuilder(table_, "app.qxl", "n_wider", QXVM_CLASS_STRUCTURE);
    // Only ib_on exists in both classes. Its default is 1 in the fixture's class and 0 here, so
    // reading false afterwards proves that the value came from this instance.
    wider.AddInstanceVariable(wider.Main(), "ib_on", "boolean", "0");
    wider.AddInstanceVariable(wider.Main(), "is_only_there", "string", "x");
    RuntimeInstance* other = QXVM_CreateInstance(table_, wider.Main());
    ASSERT_NE(other, nullptr);
    // The other instance has no is_text, so this value must survive the load.
    As<IQXWS_PropertyValue>(Find("is_text").Get(), IID_IQXWS_PropertyValue)->SetValue(Str("kept").Get());
    EXPECT_EQ(As<IQXWS_ClassInstance>(type_.Get(), IID_IQXWS_ClassInstance)->LoadFromInstance(other), S_OK);
    EXPECT_EQ(ValueOf("ib_on"), "false");
    EXPECT_EQ(ValueOf("is_only_there"), "<no member>");
    EXPECT_EQ(ValueOf("is_text"), "kept");
    QXVM_DestroyInstance(table_, other);
}

TEST_F(InstanceValues, CopyValuesFromTakesEquallyNamedMembersThatHaveAValue) {
    auto source = qxvm::ClassBuilder(table_, "app.qxl", "n_source", QXVM_CLASS_STRUCTURE);
    source.AddInstanceVariable(source.Main(), "is_text", "string", "copied");
    source.AddInstanceVariable(source.Main(), "ib_on", "boolean", "false");
    source.AddInstanceVariable(source.Main(), "is_elsewhere", "string", "x");
    CollectionPtr from = ClassType(source.Main());
    void* found = nullptr;
    ASSERT_EQ(from->FindMember(Str("is_text").Get(), IID_IQXWS_PropertyValue, &found), S_OK);
    static_cast<IQXWS_PropertyValue*>(found)->SetValue(Str("copied").Get());
    static_cast<IUnknown*>(found)->Release();
    // Clears what setting the source value may have recorded, so that the check below concerns the
    // copy only.
    undo_->Clear();

    auto instance = As<IQXWS_ClassInstance>(type_.Get(), IID_IQXWS_ClassInstance);
    EXPECT_EQ(instance->CopyValuesFrom(from.Get()), S_OK);
    // The target's own default was different, so this text can only have come from the source; a
    // source member without a counterpart adds none to the target.
    EXPECT_EQ(ValueOf("is_text"), "copied");
    EXPECT_EQ(ValueOf("is_elsewhere"), "<no member>");
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(instance->CopyValuesFrom(nullptr), E_INVALIDARG);
}

}  // namespace
