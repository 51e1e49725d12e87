/*
 * Checks the named text attributes of classes and variables, from the set object that holds them
 * up to the values a class takes from its ancestors. SetReader owns one set and turns its contents
 * into C++ strings, so a test fills the set through a QXVM call and compares texts. The entries
 * test works on AttributeEntries directly, where equal contents may share a block. The Descriptors
 * tests build a base class and a descendant in a class table and fill sets from them.
 */
#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A set read back as texts.
class SetReader {
public:
    SetReader() { EXPECT_EQ(QXVM_NewAttributeSet(&set), S_OK); }
    ~SetReader() { set->Release(); }

    // The text "<absent>" stands for a failed lookup, which keeps a missing attribute apart from
    // one whose value is empty.
    std::string Get(const char* name) const {
        IQXVM_String* key = nullptr;
        IQXVM_String* value = nullptr;
        QXVM_NewString(name, &key);
        std::string text = "<absent>";
        // The text is copied out before the release that may free it, and value is released only
        // when the lookup succeeded.
        if (SUCCEEDED(set->GetAttribute(key, &value))) text = Text(value), value->Release();
        key->Release();
        return text;
    }
    // Asks for a new enumerator on each call, so the names are those of that moment, in the set's
    // order. The fetched count may be null because one name is requested at a time.
    std::vector<std::string> Names() const {
        IQXVM_EnumString* names = nullptr;
        EXPECT_EQ(set->EnumNames(&names), S_OK);
        std::vector<std::string> all;
        IQXVM_String* name = nullptr;
        while (names->Next(1, &name, nullptr) == S_OK) all.push_back(Text(name)), name->Release();
        names->Release();
        return all;
    }

    IQXWS_AttributeSet* set = nullptr;

private:
    static std::string Text(IQXVM_String* object) {
        const char* text = nullptr;
        object->GetText(&text);
        return text;
    }
};

// The reverse of the reader's own Text: makes a string object, whose reference the caller must
// release.
IQXVM_String* Text(const char* text) {
    IQXVM_String* object = nullptr;
    QXVM_NewString(text, &object);
    return object;
}

TEST(AttributeSet, RoundTripReplaceRemoveAndASnapshotOfNames) {
    SetReader reader;
    IQXVM_String *a = Text("QL_IsConstant"), *b = Text("hidden"), *yes = Text("true"), *no = Text("false");
    EXPECT_EQ(reader.set->SetAttribute(a, no), S_OK);
    EXPECT_EQ(reader.set->SetAttribute(b, yes), S_OK);
    EXPECT_EQ(reader.set->SetAttribute(a, yes), S_OK);  // replaces in place
    EXPECT_EQ(reader.Get("QL_IsConstant"), "true");
    IQXVM_EnumString* before = nullptr;
    ASSERT_EQ(reader.set->EnumNames(&before), S_OK);
    EXPECT_EQ(reader.set->RemoveAttribute(a), S_OK);
    EXPECT_EQ(reader.Get("QL_IsConstant"), "<absent>");
    EXPECT_EQ(reader.Names(), std::vector<std::string>{"hidden"});
    // Three names are asked for below and two exist, so Next answers S_FALSE with fetched at 2,
    // and only those two are released.
    IQXVM_String* names[3] = {};
    ULONG fetched = 0;
    EXPECT_EQ(before->Next(3, names, &fetched), S_FALSE);  // the snapshot still has both
    EXPECT_EQ(fetched, 2u);
    for (ULONG i = 0; i < fetched; ++i) names[i]->Release();
    before->Release();
    EXPECT_EQ(reader.set->AttributeSlot07(nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(reader.set->AttributeSlot10(nullptr, nullptr), E_NOTIMPL);
    for (IQXVM_String* object : {a, b, yes, no}) object->Release();
}

// Entries read back as "name=value;" texts, in order.
std::string Contents(const qxvm::AttributeEntries& entries) {
    IQXVM_EnumString* names = nullptr;
    EXPECT_EQ(entries.EnumNames(&names), S_OK);
    std::string all;
    IQXVM_String* name = nullptr;
    while (names->Next(1, &name, nullptr) == S_OK) {
        IQXVM_String* value = nullptr;
        const char *key = nullptr, *text = nullptr;
        name->GetText(&key);
        // The text pointer is null on each pass until a lookup succeeds, so a name without a value
        // shows as, say, "hidden=?;" and not with the previous value.
        if (SUCCEEDED(entries.Get(name, &value))) value->GetText(&text);
        all.append(key).append("=").append(text != nullptr ? text : "?").append(";");
        if (value != nullptr) value->Release();
        name->Release();
    }
    names->Release();
    return all;
}

// Sets of equal texts (each made of string objects of its own) share one block once shared: a
// change to one, whichever kind, leaves the others as they were, and a block that its last set
// changed is no longer found for that set's former contents.
TEST(AttributeEntries, SharedEntriesChangeAloneAndGoWithTheirLastSet) {
    // Taken before any string object or set of this test exists, as the level each row must return
    // to.
    const size_t before = qxvm::LiveBlockCount();
    using Change = void (*)(qxvm::AttributeEntries&);
    auto with = [](const char* name, const char* value) {
        return [=](qxvm::AttributeEntries& entries) {
            IQXVM_String *key = Text(name), *text = Text(value);
            EXPECT_EQ(entries.Set(key, text), S_OK);
            // Both references are dropped at once although the texts are read later, so the
            // entries have to hold their own.
            key->Release(), text->Release();
        };
    };
    auto fill = [&](qxvm::AttributeEntries& entries) {
        with("QL_IsInherited", "true")(entries);
        with("QL_AccessQualifier", "public")(entries);
    };
    const struct {
        const char* name;
        Change change;
        const char* changed;
    } kChanges[] = {
        {"replace", [](qxvm::AttributeEntries& e) {
             IQXVM_String *key = Text("QL_IsInherited"), *text = Text("false");
             e.Set(key, text), key->Release(), text->Release();
         }, "QL_IsInherited=false;QL_AccessQualifier=public;"},
        {"add", [](qxvm::AttributeEntries& e) {
             IQXVM_String *key = Text("hidden"), *text = Text("true");
             e.Set(key, text), key->Release(), text->Release();
         }, "QL_IsInherited=true;QL_AccessQualifier=public;hidden=true;"},
        {"remove", [](qxvm::AttributeEntries& e) {
             IQXVM_String* key = Text("QL_IsInherited");
             EXPECT_EQ(e.Remove(key), S_OK);
             key->Release();
         }, "QL_AccessQualifier=public;"},
    };
    const std::string filled = "QL_IsInherited=true;QL_AccessQualifier=public;";
    for (const auto& c : kChanges) {
        SCOPED_TRACE(c.name);
        {
            // The sets live in an inner scope so that they are gone before the blocks are counted.
            qxvm::AttributeEntries first, second;
            fill(first), fill(second);
            first.Share(), second.Share();
            // In the "replace" row, first now reads false for QL_IsInherited while second, equal
            // to it until here, still reads true.
            c.change(first);
            EXPECT_EQ(Contents(first), c.changed);
            EXPECT_EQ(Contents(second), filled);
            // The last set of a shared block changes it in place: a set shared afterwards with
            // the old contents must not take the changed block.
            c.change(second);
            qxvm::AttributeEntries third;
            fill(third);
            third.Share();
            EXPECT_EQ(Contents(second), c.changed);
            EXPECT_EQ(Contents(third), filled);
            // By now second and first hold equal contents again and are shared anew, while third
            // has the old contents and must stay apart from them.
            second.Share();
            first.Share();
            EXPECT_EQ(Contents(first), c.changed);
            EXPECT_EQ(Contents(third), filled);
        }
        EXPECT_EQ(qxvm::LiveBlockCount(), before) << "a name or value kept after its sets went";
    }
}

// A non-visual user object with descriptors, and a descendant that replaces one and adds one.
class Descriptors : public ::testing::Test {
protected:
    void SetUp() override {
        table = QXVM_CreateClassTable();
        qxvm::ClassBuilder base(table, "lib.qxl", "n_base", QXVM_CLASS_NONVISUALOBJECT);
        base.SetDescriptor(base.Main(), "qx_nvo", "true").SetDescriptor(base.Main(), "QL_TorvanProject", "p1");
        base.AddInstanceVariable(base.Main(), "ii_count", "integer", "1");
        base.SetVariableDescriptor(base.Main(), "ii_count", "QL_TemplateArgument", "T");
        auto child = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "n_child", base.Main());
        // The first name differs from the ancestor's only in letter case, so it replaces that
        // value instead of adding an entry; "custom" is new.
        child.SetDescriptor(child.Main(), "ql_torvanproject", "p2").SetDescriptor(child.Main(), "custom", "x");
        child.AddInstanceVariable(child.Main(), "is_name", "string");
        baseClass = base.Main();
        childClass = child.Main();
    }
    void TearDown() override { QXVM_DestroyClassTable(table); }

    // Gives the position of a member as the chain stands now. A name not found gives the record
    // count, one past the last index.
    UINT MemberIndex(TypeId id, const char* name) {
        DWORD count = 0;
        VariableRecord* members = QXVM_GetStructMembers(table, id, &count);
        UINT found = count;
        for (DWORD i = 0; i < count; ++i)
            if (std::string(members[i].Name) == name) found = i;
        QXVM_ContextFree(table, members);
        return found;
    }

    ClassTableRecord* table = nullptr;
    TypeId baseClass = 0, childClass = 0;
};

TEST_F(Descriptors, AClassHasItsAncestorsDescriptorsAndItsOwn) {
    SetReader reader;
    // Ancestor entries come first: the replaced one keeps its place and the ancestor's spelling,
    // and "custom" follows them.
    ASSERT_EQ(QXVM_FillClassAttributes(table, childClass, reader.set), S_OK);
    EXPECT_EQ(reader.Names(), (std::vector<std::string>{"qx_nvo", "QL_TorvanProject", "custom"}));
    EXPECT_EQ(reader.Get("qx_nvo"), "true");
    EXPECT_EQ(reader.Get("QL_TorvanProject"), "p2");  // the descendant's value wins, whatever its case

    SetReader ancestor;
    ASSERT_EQ(QXVM_FillClassAttributes(table, baseClass, ancestor.set), S_OK);
    EXPECT_EQ(ancestor.Get("QL_TorvanProject"), "p1");
    EXPECT_EQ(ancestor.Get("custom"), "<absent>");

    // A descendant of its own without any has those of its ancestors.
    auto plain = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "n_plain", childClass);
    SetReader inherited;
    ASSERT_EQ(QXVM_FillClassAttributes(table, plain.Main(), inherited.set), S_OK);
    EXPECT_EQ(inherited.Names(), (std::vector<std::string>{"qx_nvo", "QL_TorvanProject", "custom"}));
    EXPECT_EQ(inherited.Get("QL_TorvanProject"), "p2");

    SetReader system;
    // A class without descriptors is a success that leaves the set empty, unlike the bad id and
    // the null set below.
    EXPECT_EQ(QXVM_FillClassAttributes(table, QXVM_MakeTypeId(0, QXVM_CLASS_NONVISUALOBJECT), system.set), S_OK);
    EXPECT_TRUE(system.Names().empty());
    EXPECT_EQ(QXVM_FillClassAttributes(table, QXVM_MakeTypeId(9, 0x8001), system.set), E_INVALIDARG);
    EXPECT_EQ(QXVM_FillClassAttributes(table, childClass, nullptr), E_INVALIDARG);
}

TEST_F(Descriptors, AVariableKeepsItsDescriptorsInEveryDescendant) {
    // This is the variable's place among the descendant's members, inherited ones included, which
    // is what the fill call expects together with the descendant's id.
    UINT inherited = MemberIndex(childClass, "ii_count");
    UINT own = MemberIndex(childClass, "is_name");
    SetReader counted, named;
    ASSERT_EQ(QXVM_FillVariableAttributes(table, childClass, inherited, counted.set), S_OK);
    EXPECT_EQ(counted.Get("QL_TemplateArgument"), "T");
    ASSERT_EQ(QXVM_FillVariableAttributes(table, childClass, own, named.set), S_OK);
    EXPECT_TRUE(named.Names().empty());
    // The index counts the member records; one past them fills nothing.
    EXPECT_EQ(QXVM_FillVariableAttributes(table, childClass, own + 1, named.set), E_INVALIDARG);
    EXPECT_TRUE(named.Names().empty());
}

// The index counts the members as the chain has them when asked: a variable the ancestor gains
// after the class was asked about moves the ones after it.
TEST_F(Descriptors, AVariableTheAncestorGainsMovesTheMembersAfterIt) {
    // Looked up once and kept through the change below. Say is_name is at 5: ii_extra then takes 5
    // and is_name moves to 6, so own reads "U" and own + 1 finds no descriptors.
    UINT own = MemberIndex(childClass, "is_name");
    SetReader before;
    // Filling once before the ancestor changes means that a member list remembered from this call
    // would give wrong answers below.
    ASSERT_EQ(QXVM_FillVariableAttributes(table, childClass, own, before.set), S_OK);
    EXPECT_TRUE(before.Names().empty());
    qxvm::ClassBuilder base(table, "lib.qxl", "n_base", QXVM_CLASS_NONVISUALOBJECT);
    base.AddInstanceVariable(baseClass, "ii_extra", "integer");
    base.SetVariableDescriptor(baseClass, "ii_extra", "QL_TemplateArgument", "U");
    SetReader moved, last;
    ASSERT_EQ(QXVM_FillVariableAttributes(table, childClass, own, moved.set), S_OK);
    EXPECT_EQ(moved.Get("QL_TemplateArgument"), "U");
    ASSERT_EQ(QXVM_FillVariableAttributes(table, childClass, own + 1, last.set), S_OK);
    EXPECT_TRUE(last.Names().empty());
}

}  // namespace
