#include "tests/support/design_object_fixture.h"

#include "painters/form/form_record.h"
#include "platform/qxrse/rowsheet_testing.h"
#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/display_units.h"
#include "surface/objects/form_object.h"
#include "tests/support/test_object.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qxtest;

// A changed property as the sink receives it: a name and a value.
class FakeProperty final : public TestObject<IQXWS_Property> {
public:
    // The name is kept as a pointer, not copied, so the text must outlive the property; the tests
    // pass literals.
    FakeProperty(const char* name, LONG value) : name_(name), value_(value) {}
    HRESULT GetName(IQXVM_String** name) override { return QXVM_NewString(name_, name); }
    HRESULT QueryTypeInterface(REFIID, void** type) override {
        *type = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT Slot05(void*) override { return E_NOTIMPL; }
    HRESULT GetValue(IQXVM_String** value) override { return QXVM_NewString(std::to_string(value_).c_str(), value); }
    HRESULT GetLong(LONG* value) override {
        *value = value_;
        return S_OK;
    }
    // Any non-zero value reads as 1, so 7 gives 7 from GetLong but 1 here.
    HRESULT GetBool(LONG* value) override {
        *value = value_ != 0;
        return S_OK;
    }
    HRESULT Slot09(void*) override { return E_NOTIMPL; }
    HRESULT QueryOwnerInterface(REFIID, void** owner) override {
        *owner = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT Slot11(void*, void*) override { return E_NOTIMPL; }

private:
    const char* name_;
    LONG value_;
};

// A form object held by a rowsheet control whose window is the rowsheet.
class FormObjects : public ObjectTest {
protected:
    // The window has to exist before the holder's definition can name it and before a syntax is
    // set for it. The object comes last and reaches the rowsheet by way of ParentObject, that
    // holder's Definition and its Window, as its own definition is given no window.
    FormObjects() : holder_(Container()) {
        qxrse::Reset();
        rowsheet_ = CreateWindowExA(0, "Static", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        holderDefinition_.Window = rowsheet_;
        qxrse::SetSyntax(rowsheet_, "");
        holder_.Definition = &holderDefinition_;
        holder_.SetFormRecord(&record_);
        CQXWS_Object* made = nullptr;
        EXPECT_EQ(QXWS_MakeObject<CQXWS_FormObject>(Container(), &made), S_OK);
        object_.object = made;
        made->ParentObject = &holder_;
        made->Definition = &definition_;
    }
    // The object goes first, while the holder, both definitions and the window it may still reach
    // are alive. The holder's pointer to holderDefinition_ is then cleared, since that definition
    // is a member of the fixture.
    ~FormObjects() override {
        object_.Reset();
        holder_.Definition = nullptr;
        DestroyWindow(rowsheet_);
        qxrse::Reset();
    }

    HWND rowsheet_ = nullptr;
    ControlDefinition holderDefinition_{};
    ControlDefinition definition_{};
    FormRecord record_{};
    CQXWS_Object holder_;
    ObjectRef object_;
};

TEST_F(FormObjects, DestroyingSendsTheDestroyCommandForTheName) {
    struct Case {
        const char* name;
        const char* command;
    };
    const Case kCases[] = {{"", "destroy "}, {"col_name", "destroy col_name"}};
    for (const Case& c : kCases) {
        object_->SetName(c.name);
        EXPECT_EQ(object_->DestroyControlWindow(), S_OK);
        ASSERT_FALSE(qxrse::ModifyTexts(rowsheet_).empty());
        EXPECT_EQ(qxrse::ModifyTexts(rowsheet_).back(), c.command);
    }
    // The total over both passes shows that each destroy sent exactly one command and that SetName
    // sent none.
    EXPECT_EQ(qxrse::ModifyTexts(rowsheet_).size(), 2u);
}

TEST_F(FormObjects, AGuardedChangeNeitherMarksTheRecordNorReachesSetProperty) {
    for (bool guarded : {true, false}) {
        // Every target is set back to 0 on each pass, so a mark found afterwards comes from this
        // pass alone.
        record_ = {};
        definition_.TabOrder = 0;
        Painter()->Modified = 0;
        FakeProperty tabSequence("TabSequence", 7);
        {
            // The optional lets one body serve both passes: the guard exists only if emplaced, and
            // it ends with the block, before the results are read.
            std::optional<CQXWS_NotifyGuardScope> guard;
            if (guarded) guard.emplace();
            EXPECT_EQ(object_->OnPropertyChanged(&tabSequence), S_OK);
        }
        const DWORD marked = guarded ? 0 : 1;
        EXPECT_EQ(record_.modified, marked) << guarded;
        EXPECT_EQ(record_.tempModified, marked) << guarded;
        EXPECT_EQ(Painter()->Modified, marked) << guarded;
        EXPECT_EQ(definition_.TabOrder, guarded ? 0 : 7) << guarded;
    }
}

TEST_F(FormObjects, PropertiesWriteTheFontGeometryAndStyleBarBits) {
    struct Case {
        const char* name;
        LONG value;
        BYTE pitchAndFamilyBefore;
        BYTE pitchAndFamilyAfter;
    };
    const Case kFontCases[] = {
        {"font.pitch", 0x7, 0xF0, 0xF3},   // only the low two bits of the value, bits 2-7 kept
        {"font.family", 0x2, 0x5B, 0x2B},  // the high nibble replaced, bits 0-3 kept
    };
    // For the pitch, 0x7 & 0x03 is 0x03, which joins 0xF0 to give 0xF3. For the family, 0x2 moves
    // up to 0x20 and joins the kept 0x0B to give 0x2B.
    for (const Case& c : kFontCases) {
        definition_.Font.Edit([&](LOGFONTA& f) { f.lfPitchAndFamily = c.pitchAndFamilyBefore; });
        FakeProperty property(c.name, c.value);
        EXPECT_EQ(object_->OnPropertyChanged(&property), S_OK);
        EXPECT_EQ(definition_.Font->lfPitchAndFamily, c.pitchAndFamilyAfter) << c.name;
    }

    // The member pointer names the field a property should land in, so one loop covers all rows.
    // The end names share fields with the size names: EndX is written to Width.
    struct GeometryCase {
        const char* name;
        LONG ControlDefinition::*field;
        int conversion;
    };
    const GeometryCase kGeometryCases[] = {
        {"X1", &ControlDefinition::X, QXVM_UNITS_TO_PIXELS_X},
        {"BeginY", &ControlDefinition::Y, QXVM_UNITS_TO_PIXELS_Y},
        {"EndX", &ControlDefinition::Width, QXVM_UNITS_TO_PIXELS_X},
        {"Height", &ControlDefinition::Height, QXVM_UNITS_TO_PIXELS_Y},
    };
    for (const GeometryCase& c : kGeometryCases) {
        FakeProperty property(c.name, 73);
        EXPECT_EQ(object_->OnPropertyChanged(&property), S_OK);
        EXPECT_EQ(definition_.*c.field, QXVM_PixelsToUnits(73, c.conversion)) << c.name;
    }

    // Cleared first so that the exact comparison shows the autosize change sets bit 0x10 and no
    // other.
    Painter()->StyleBarRefresh = 0;
    FakeProperty autoSize("height.autosize", 1);
    EXPECT_EQ(object_->OnPropertyChanged(&autoSize), S_OK);
    EXPECT_EQ(Painter()->StyleBarRefresh, 0x10u);
}

}  // namespace
