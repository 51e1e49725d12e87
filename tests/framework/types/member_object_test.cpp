/*
 * Tests a member object that holds one typed value, and an enumerator that hands out a
 * collection's items as a wanted interface. The fixture creates members and asks them by IID for
 * their other interfaces: writing goes through IQXWS_PropertyValue, reading through IQXWS_Property
 * and advising of sinks through IQXWS_NotifySource. The sinks share the fixture's log_, so the
 * order of its entries is the order in which they were told. A write also reaches the undo object
 * from the base fixture, which the tests then ask to reverse it. Tests that check several changes
 * clear the log between them.
 */
#include "tests/framework/types/type_info_fixture.h"
#include "tests/support/test_object.h"

#include "framework/types/member_enumerator.h"
#include "framework/types/member_object.h"
#include "framework/types/property_notify_guard.h"
#include "platform/qxvm/class_builder.h"

#include <optional>
#include <vector>

namespace {

using namespace qxtest;

using PropertyPtr = CQX_IfacePtr<IQXWS_Property>;

// A sink that writes its name and the value it sees into a shared log.
class LoggingSink final : public qxtest::TestObject<IQXWS_PropertyNotifySink> {
public:
    LoggingSink(const char* name, std::vector<std::string>& log) : name_(name), log_(log) {}

    HRESULT Slot03(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT MarkModifiedOnNotify(IQXWS_Property*) override { return E_NOTIMPL; }
    // Reads the value back from the property that sent the notice, so an entry also proves that
    // the new value was stored before the sinks were told. Sink A seeing "new" logs "A=new".
    HRESULT OnPropertyChanged(IQXWS_Property* property) override {
        IQXVM_String* value = nullptr;
        property->GetValue(&value);
        log_.push_back(name_ + "=" + TextOf(value));
        if (value != nullptr) value->Release();
        return S_OK;
    }
    HRESULT Slot06(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT Slot07(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT Slot08(IQXWS_Property*) override { return E_NOTIMPL; }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class MemberObject : public TypeInfoTest {
protected:
    // No Release follows Create because Attach takes over the reference it returned. The check is
    // an EXPECT since GoogleTest's fatal ASSERT macros need a function returning void; after a
    // failed Create the test still goes on with the pointer returned here.
    PropertyPtr Member(WORD code, const char* value = "") {
        IQXWS_Property* made = nullptr;
        EXPECT_EQ(CQXWS_MemberObject::Create(container_.Get(), nullptr, Basic(code).Get(), Str("Text").Get(),
                                             Str(value).Get(), &made),
                  S_OK);
        PropertyPtr held;
        held.Attach(made);
        return held;
    }
    static CQX_IfacePtr<IQXWS_PropertyValue> Writer(const PropertyPtr& member) {
        return As<IQXWS_PropertyValue>(member.Get(), IID_IQXWS_PropertyValue);
    }
    // A failed read becomes the text "<fails>", so one comparison tells it apart from an empty
    // value. The string is released only after a successful read.
    static std::string Value(const PropertyPtr& member) {
        IQXVM_String* value = nullptr;
        if (FAILED(member->GetValue(&value))) return "<fails>";
        std::string text = TextOf(value);
        value->Release();
        return text;
    }
    static DWORD_PTR Advise(const PropertyPtr& member, IUnknown* sink, REFIID kind = IID_IUnknown) {
        DWORD_PTR cookie = 0;
        EXPECT_EQ(As<IQXWS_NotifySource>(member.Get(), IID_IQXWS_NotifySource)->Advise(kind, sink, &cookie), S_OK);
        return cookie;
    }

    std::vector<std::string> log_;
};

TEST_F(MemberObject, SetValueRecordsOneUnitAndTellsSinksInAdviseOrder) {
    PropertyPtr member = Member(6, "old");
    LoggingSink a("A", log_), b("B", log_);
    DWORD_PTR cookieA = Advise(member, &a);
    Advise(member, &b);

    EXPECT_EQ(Writer(member)->SetValue(Str("new").Get()), S_OK);
    EXPECT_EQ(Value(member), "new");
    EXPECT_EQ(log_, (std::vector<std::string>{"A=new", "B=new"}));
    EXPECT_TRUE(CanUndo());

    log_.clear();
    // One Undo has to bring back the whole write: "old" returns, the sinks hear of it in the same
    // order, and nothing is left to undo.
    EXPECT_EQ(undo_->Undo(), S_OK);
    EXPECT_EQ(Value(member), "old");
    EXPECT_EQ(log_, (std::vector<std::string>{"A=old", "B=old"}));
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(undo_->Redo(), S_OK);
    EXPECT_EQ(Value(member), "new");
    EXPECT_TRUE(CanUndo());

    log_.clear();
    EXPECT_EQ(As<IQXWS_NotifySource>(member.Get(), IID_IQXWS_NotifySource)->Unadvise(cookieA), S_OK);
    // A cookie is spent by its first Unadvise, so the repeat fails. It must not disturb sink B,
    // which still hears the next write.
    EXPECT_EQ(As<IQXWS_NotifySource>(member.Get(), IID_IQXWS_NotifySource)->Unadvise(cookieA), E_FAIL);
    Writer(member)->SetValue(Str("last").Get());
    EXPECT_EQ(log_, (std::vector<std::string>{"B=last"}));
}

TEST_F(MemberObject, WhileRecordingIsSuspendedSetValueOnlyStoresAndNotifies) {
    PropertyPtr member = Member(6, "old");
    LoggingSink a("A", log_);
    Advise(member, &a);
    undo_->SetSuspended(TRUE);
    Writer(member)->SetValue(Str("new").Get());
    // Recording is resumed before CanUndo is asked, so a false answer means that the write left no
    // unit, not that undo was still suspended.
    undo_->SetSuspended(FALSE);
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(log_, (std::vector<std::string>{"A=new"}));
}

// A sink advised as quiet while guarded hears nothing of the changes made under the guard (the
// others do, in advise order), hears every change made without it, and can still unadvise.
TEST_F(MemberObject, QuietSinksMissOnlyTheChangesMadeUnderTheNotifyGuard) {
    PropertyPtr member = Member(6, "old");
    LoggingSink loud("L", log_), quiet("Q", log_), late("M", log_);
    Advise(member, &quiet, QXWS_ADVISE_QUIET_WHILE_GUARDED);
    Advise(member, &loud);
    DWORD_PTR lateCookie = Advise(member, &late, QXWS_ADVISE_QUIET_WHILE_GUARDED);
    struct Case {
        bool guarded;
        const char* value;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {true, "loaded", {"L=loaded"}},
        {false, "typed", {"Q=typed", "L=typed", "M=typed"}},
    };
    for (const Case& c : cases) {
        log_.clear();
        {
            // The optional makes a guard only for a guarded case, and the inner block ends it
            // before the checks and before the next case writes.
            std::optional<CQXWS_NotifyGuardScope> guard;
            if (c.guarded) guard.emplace();
            Writer(member)->SetValue(Str(c.value).Get());
        }
        EXPECT_EQ(Value(member), c.value);
        EXPECT_EQ(log_, c.told) << c.value;
    }
    EXPECT_EQ(As<IQXWS_NotifySource>(member.Get(), IID_IQXWS_NotifySource)->Unadvise(lateCookie), S_OK);
    log_.clear();
    Writer(member)->SetValue(Str("last").Get());
    EXPECT_EQ(log_, (std::vector<std::string>{"Q=last", "L=last"}));
}

TEST_F(MemberObject, ANullValueIsKeptAndReadsAsAFailure) {
    PropertyPtr member = Member(6, "old");
    // Null is accepted and recorded as a change; only the later GetValue fails, and Undo brings
    // back "old".
    EXPECT_EQ(Writer(member)->SetValue(nullptr), S_OK);
    EXPECT_EQ(Value(member), "<fails>");
    EXPECT_EQ(undo_->Undo(), S_OK);
    EXPECT_EQ(Value(member), "old");
}

TEST_F(MemberObject, AdviseRefusesObjectsThatAreNoSinks) {
    PropertyPtr member = Member(6);
    DWORD_PTR cookie = 0;
    // The object is examined when it is advised, even under the general IID_IUnknown, so a type
    // object is turned away before a notification could reach it.
    EXPECT_EQ(As<IQXWS_NotifySource>(member.Get(), IID_IQXWS_NotifySource)->Advise(IID_IUnknown, Basic(6).Get(), &cookie),
              E_NOINTERFACE);
}

TEST_F(MemberObject, NumbersGoThroughTheTypesConversions) {
    struct Case {
        WORD code;
        LONG written;
        const char* stored;
        LONG read;
    } cases[] = {{7, 5, "true", 1}, {7, 0, "false", 0}, {1, -12, "-12", -12}};
    for (const Case& c : cases) {
        PropertyPtr member = Member(c.code);
        // Both setters must store the same text, so a pointer to member runs them through one
        // body. A 5 written to code 7 becomes "true" and reads back as 1, while code 1 keeps -12
        // even through SetBool.
        for (auto set : {&IQXWS_PropertyValue::SetLong, &IQXWS_PropertyValue::SetBool}) {
            EXPECT_EQ((Writer(member).Get()->*set)(c.written), S_OK);
            EXPECT_EQ(Value(member), c.stored);
            // No case expects 99, so a getter that reports success without storing a result is
            // caught.
            LONG longValue = 99, boolValue = 99;
            EXPECT_EQ(member->GetLong(&longValue), S_OK);
            EXPECT_EQ(member->GetBool(&boolValue), S_OK);
            EXPECT_EQ(longValue, c.read);
            EXPECT_EQ(boolValue, c.read);
        }
    }
    LONG value = 0;
    // The leading digits still count: "12ab" gives 12, with S_FALSE to report that the text was
    // not wholly a number.
    EXPECT_EQ(Member(1, "12ab")->GetLong(&value), S_FALSE);
    EXPECT_EQ(value, 12);
}

TEST_F(MemberObject, MembersOfClassTypeHaveNoValueTexts) {
    qxvm::ClassBuilder window(table_, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    IQXWS_Property* made = nullptr;
    ASSERT_EQ(CQXWS_MemberObject::Create(container_.Get(), nullptr, ClassType(window.Main()).Get(), Str("x").Get(),
                                         Str("w_main").Get(), &made),
              S_OK);
    PropertyPtr member;
    member.Attach(made);
    EXPECT_EQ(Value(member), "<fails>");
    EXPECT_EQ(Writer(member)->SetLong(1), E_NOINTERFACE);
    EXPECT_EQ(Writer(member)->SetValue(Str("y").Get()), S_OK);
    EXPECT_EQ(Writer(member)->SetName(Str("z").Get()), E_FAIL);
    IQXVM_String* name = nullptr;
    member->GetName(&name);
    EXPECT_EQ(TextOf(name), "x");
    name->Release();
}

// The inner enumerator of a run-time collection holding three members, walked as IQXWS_Property.
TEST_F(MemberObject, EnumeratorConvertsItemsAndEndsWithSFalse) {
    IQXVM_Collection* list = nullptr;
    ASSERT_EQ(QXVM_NewCollection(&list), S_OK);
    std::vector<PropertyPtr> members = {Member(6, "a"), Member(6, "b"), Member(6, "c")};
    for (const PropertyPtr& member : members) list->Append(member.Get());
    IEnumUnknown* inner = nullptr;
    list->NewEnum(&inner);
    IEnumUnknown* walk = nullptr;
    ASSERT_EQ(CQXWS_UnknownEnumerator::Create(IID_IQXWS_Property, inner, &walk), S_OK);
    // The walk has to keep what it needs alive by its own references, as the inner enumerator and
    // the list are let go before the first Next.
    inner->Release();
    list->Release();

    IUnknown* items[2] = {};
    ULONG fetched = 0;
    EXPECT_EQ(walk->Next(2, items, &fetched), S_OK);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(items[0], static_cast<IUnknown*>(members[0].Get()));
    EXPECT_EQ(items[1], static_cast<IUnknown*>(members[1].Get()));
    items[0]->Release(), items[1]->Release();

    IEnumUnknown* copy = nullptr;
    // The clone is taken after two of three items and keeps that position apart from the original:
    // both go on to return "c".
    ASSERT_EQ(walk->Clone(&copy), S_OK);
    // Two are asked for with one left, so the call gives one item and S_FALSE. Only the first
    // fetched slots carry references to release, here items[0] alone.
    EXPECT_EQ(walk->Next(2, items, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(items[0], static_cast<IUnknown*>(members[2].Get()));
    items[0]->Release();
    EXPECT_EQ(walk->Next(1, items, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);

    EXPECT_EQ(copy->Next(1, items, &fetched), S_OK);
    EXPECT_EQ(items[0], static_cast<IUnknown*>(members[2].Get()));
    items[0]->Release();
    copy->Release();
    walk->Release();
}

TEST_F(MemberObject, EnumeratorFailsWhenAnItemLacksTheInterface) {
    IQXVM_Collection* list = nullptr;
    ASSERT_EQ(QXVM_NewCollection(&list), S_OK);
    PropertyPtr member = Member(6);
    list->Append(member.Get());
    // The type object is no IQXWS_Property, so asking for two items makes the whole call fail
    // although the first one converts.
    list->Append(Basic(6).Get());
    IEnumUnknown* inner = nullptr;
    list->NewEnum(&inner);
    IEnumUnknown* walk = nullptr;
    ASSERT_EQ(CQXWS_UnknownEnumerator::Create(IID_IQXWS_Property, inner, &walk), S_OK);
    inner->Release();
    list->Release();
    IUnknown* items[2] = {};
    EXPECT_EQ(walk->Next(2, items, nullptr), E_NOINTERFACE);
    walk->Release();
}

}  // namespace
