/*
 * Checks how view codes become view objects and which built-in layout text belongs to which
 * painter kind. The fixture builds a service container, registers a notify bus in it and puts a
 * view factory on top; its tests then ask that factory for views by code. The plain layout tests
 * need no fixture, since they only look up table entries and compare their strings. The last test
 * joins the two halves: texts from the layout table go to a layout manager that gets its views
 * from the fixture's factory.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/painter/default_layouts.h"
#include "framework/painter/view_factory.h"
#include "tests/support/window_test.h"

namespace {

// Adopt takes over the reference NewString returns. In Str(x).Get() the temporary lasts until the
// full expression ends, so the raw pointer is good for that one call only.
CQX_IfacePtr<IQXVM_String> Str(const char* text) { return CQX_IfacePtr<IQXVM_String>::Adopt(qxdev::NewString(text)); }

// A painter's container with its bus, and a factory over it.
class ViewFactoryTest : public qxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        IQXWS_ServiceContainer* raw = nullptr;
        ASSERT_EQ(QXVM_NewServiceContainer(nullptr, &raw), S_OK);
        container = CQX_IfacePtr<IQXWS_ServiceContainer>::Adopt(raw);
        IQXWS_NotifyBus* bus = nullptr;
        ASSERT_EQ(QXDEV_CreateNotifyBus(&bus), S_OK);
        container->RegisterService(IID_IQXWS_NotifyBus, bus);
        // Gives back the creation reference, so from here the bus lives by the container's hold on
        // it.
        bus->Release();
        factory = new CQXWS_ViewFactory(container.Get());
        parent = Make(WS_OVERLAPPEDWINDOW);
    }
    void TearDown() override {
        // The factory was built over the container, so it goes before the container is closed and
        // dropped.
        factory->Release();
        container->Close();
        container = {};
        WindowTest::TearDown();
    }
    HRESULT Create(const char* code, IQXWS_View** view) { return factory->CreateView(nullptr, parent, Str(code).Get(), view); }

    CQX_IfacePtr<IQXWS_ServiceContainer> container;
    // A raw pointer that owns the reference from new; TearDown gives it back.
    CQXWS_ViewFactory* factory = nullptr;
    HWND parent = nullptr;
};

TEST_F(ViewFactoryTest, CodesAreComparedExactlyInTheTablesOrder) {
    const char* expected[] = {"WSL", "WSCL", "WSNC", "WSBM", "WSTM", "WSX", "WSS",
                              "QXPL", "WSEL", "WSFL", "WSSL", "QXPS", "WSV"};
    auto table = QXWS_ViewCodeTable();
    ASSERT_EQ(table.size(), std::size(expected));
    for (size_t i = 0; i < table.size(); ++i) EXPECT_STREQ(table[i].code, expected[i]);

    // A marker address that is never dereferenced: if it is unchanged after a failed call,
    // CreateView did not write its out pointer.
    IQXWS_View* untouched = reinterpret_cast<IQXWS_View*>(0x1234);
    // Wrong case, a trailing space, a bare prefix, codes absent from the table and the empty text
    // must all miss.
    for (const char* code : {"wsl", "Wsl", "WSL ", "WS", "WSDW", "WSP", "WSBR", ""}) {
        EXPECT_EQ(Create(code, &untouched), E_FAIL) << code;
        EXPECT_EQ(untouched, reinterpret_cast<IQXWS_View*>(0x1234)) << code;
    }
    EXPECT_EQ(factory->CreateView(nullptr, parent, nullptr, &untouched), E_FAIL);
}

TEST_F(ViewFactoryTest, ThePropertyListIsMadeAndAnswersItsCode) {
    IQXWS_View* view = nullptr;
    ASSERT_EQ(Create("QXPL", &view), S_OK);
    ASSERT_NE(view, nullptr);
    IQXVM_String* code = nullptr;
    view->GetCode(&code);
    EXPECT_EQ(qxdev::TextOf(code), "QXPL");
    code->Release();
    view->Close();
    view->Release();
}

TEST_F(ViewFactoryTest, QueryInterfaceAnswersTheFactoryAndNothingElse) {
    void* answer = reinterpret_cast<void*>(0x77);
    // Unlike CreateView, a failed QueryInterface must clear the out pointer, so the marker has to
    // become null.
    EXPECT_EQ(factory->QueryInterface(IID_IQXWS_View, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);
    ASSERT_EQ(factory->QueryInterface(IID_IQXWS_ViewFactory, &answer), S_OK);
    EXPECT_EQ(answer, static_cast<IQXWS_ViewFactory*>(factory));
    // Returns the reference the successful query added; the fixture's own stays for TearDown.
    factory->Release();
}

// The views of a layout text: every code that opens a brace.
std::string CodesOf(const std::string& text) {
    std::string codes, word;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') word += c;
        else {
            // Only a prefix match on QXT is skipped, so QXPL still counts. For "QXTR{0 QXTB{1
            // WSS{0 1}WSV{0 1}" the result is "WSS WSV ", with a space after each code.
            if (c == '{' && !word.empty() && word.rfind("QXT", 0) != 0) codes += word + " ";
            word.clear();
        }
    }
    return codes;
}

TEST(DefaultLayouts, EachObjectKindHasItsNameAndViews) {
    struct Case {
        int painterKind, userObjectKind;
        const char* valueName;
        const char* layoutName;
        // The expected lists end in a space because CodesOf appends one after every code.
        const char* views;
    } cases[] = {
        {2, 0, "Window", "Layout\\Window", "WSL WSS WSEL WSFL WSV QXPL WSCL WSNC "},
        {1, 1, "UserObject", "Layout\\UserObject", "WSL WSS WSEL WSFL WSV QXPL WSCL WSNC "},
        {1, 2, "UserObjectNV", "Layout\\UserObjectNV", "WSS WSEL WSFL WSV QXPL WSNC "},
        {4, 0, "Application", "Layout\\Application", "WSS WSEL WSFL WSV QXPL WSNC "},
        {3, 0, "Form", "Layout\\Form", "WSL QXPL "},
        {5, 0, "Menu", "Layout\\Menu", "WSTM WSBM WSS WSEL WSFL QXPL "},
    };
    for (const Case& c : cases) {
        const QXWS_DefaultLayout* entry = QXWS_DefaultLayoutOfPainterKind(c.painterKind, c.userObjectKind);
        ASSERT_NE(entry, nullptr) << c.valueName;
        EXPECT_STREQ(entry->valueName, c.valueName);
        EXPECT_STREQ(entry->layoutName, c.layoutName);
        EXPECT_EQ(CodesOf(entry->text), c.views) << c.valueName;
    }
    // 0 and 6 lie just outside the kinds 1 to 5 used above.
    EXPECT_EQ(QXWS_DefaultLayoutOfPainterKind(0, 0), nullptr);
    EXPECT_EQ(QXWS_DefaultLayoutOfPainterKind(6, 0), nullptr);
    EXPECT_STREQ(QXWS_FindDefaultLayout("Structure")->layoutName, "Layout\\Default");
    // Names are matched by case: "Window" has an entry, "window" has none.
    EXPECT_EQ(QXWS_FindDefaultLayout("window"), nullptr);
}

TEST(DefaultLayouts, FillingLeavesTheHoldersAloneWithoutAnEntry) {
    CQX_String name("old name"), text("old text");
    // A null entry is valid input and must not overwrite the strings, so a failed lookup can be
    // passed straight on.
    QXWS_FillDefaultLayout(nullptr, &name, &text);
    EXPECT_STREQ(name.GetText(), "old name");
    QXWS_FillDefaultLayout(QXWS_FindDefaultLayout("Function"), &name, &text);
    EXPECT_STREQ(name.GetText(), "Layout\\Function");
    EXPECT_STREQ(text.GetText(), "QXTR{0 QXTB{1 WSS{0 40%40%20 33 33 1 0 1}WSV{0 40%40%20 33 33 0 2 1}0 }100 }");
}

// Every built-in text is one the layout manager reads (not replaced by its default), and the
// views the factory cannot make yet leave their places empty.
TEST_F(ViewFactoryTest, TheLayoutManagerReadsEveryBuiltInText) {
    for (const char* valueName : {"Window", "UserObjectNV", "Form", "Menu", "Function", "Structure"}) {
        const QXWS_DefaultLayout* entry = QXWS_FindDefaultLayout(valueName);
        // Each text gets a new manager, so no earlier layout can affect the result.
        IQXWS_LayoutManager* manager = nullptr;
        ASSERT_EQ(QXDEV_CreateLayoutManager(container.Get(), parent, &manager), S_OK);
        // The factory and the default must be in place before ApplyLayout, which is when the text
        // is read.
        manager->SetViewFactory(factory);
        manager->SetDefaultLayout(Str(entry->layoutName).Get(), Str("QXTV{0 QXPL{0 0}100 }").Get());
        EXPECT_EQ(manager->ApplyLayout(Str(entry->text).Get()), S_OK) << valueName;
        manager->Release();
    }
}

}  // namespace
