#include "tests/support/bus_listener.h"
#include "tests/painters/menu/menu_painter_fixture.h"

#include "framework/painter/command_ids.h"
#include "framework/painter/navigation_records.h"
#include "framework/module/com_helpers.h"
#include "platform/qxdev/property_source.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

namespace {

using namespace qxtest;

class MenuPainter : public MenuPainterTest {
protected:
    std::string Caption(CQXWS_MenuPainter* painter) {
        char text[600] = {};
        GetWindowTextA(painter->Frame(), text, sizeof text);
        return text;
    }
    // m_main with one item, saved and closed.
    void StoreMain() {
        CQXWS_MenuPainter* painter = OpenMenu(1);
        ASSERT_NE(painter, nullptr);
        Add(painter, painter->Model()->RootItem.get(), "&File");
        AnswerSaveAs("m_main");
        ASSERT_TRUE(painter->SaveAs());
        Close(painter);
    }
    void Command(CQXWS_MenuPainter* painter, UINT id) {
        SendMessageA(painter->Frame(), WM_COMMAND, id, 0);
        qxwin::Pump();
    }
    std::string LastModalText() {
        const auto& modals = qxwin::ShownModals();
        return modals.empty() ? "" : modals.back().text;
    }
};

// The caption names the menu, the environment's text and the ancestor class, and takes its
// modified form with the first change; without the environment's text it names only the menu.
TEST_F(MenuPainter, TheCaptionFollowsTheMenuAndItsChanges) {
    host.SetCaptionContext("T");
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(Caption(painter), "(Untitled) (T) inherited from menu - Menu");
    Add(painter, painter->Model()->RootItem.get(), "&File");
    EXPECT_EQ(Caption(painter), "(Untitled) * (T) inherited from menu - Menu");
    AnswerSaveAs("m_main");
    ASSERT_TRUE(painter->SaveAs());
    EXPECT_EQ(Caption(painter), "m_main (T ) (" + Library() + ") inherited from menu - Menu");
    host.SetCaptionContext(std::nullopt);
    painter->UpdateCaption();
    EXPECT_EQ(Caption(painter), "m_main inherited from menu - Menu");
}

// A menu open in one painter is refused to a second one, which closes again; the first keeps
// the menu, its locks and its saving.
TEST_F(MenuPainter, ASecondPainterOnAnOpenMenuIsRefused) {
    StoreMain();
    CQXWS_MenuPainter* first = OpenMenu(0, "m_main");
    ASSERT_NE(first, nullptr);
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(OpenMenu(0, "m_main"), nullptr);
    EXPECT_EQ(GetWindow(first->Frame(), GW_HWNDNEXT), nullptr) << "only the first frame is left";
    Add(first, first->Model()->RootItem.get(), "&Edit", 0, first->Model()->RootItem->FirstChild);
    EXPECT_TRUE(first->Save());
    EXPECT_EQ(first->Model()->Modified, 0u);
}

TEST_F(MenuPainter, AMissingLibraryOrEntryOpensNothing) {
    std::string missing = (directory / "none.qxl").string();
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(OpenMenu(0, "m_main", &missing), nullptr);
    EXPECT_EQ(LastModalText(), "Library " + missing + " does not exist.");
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(OpenMenu(0, "m_none"), nullptr);
    EXPECT_EQ(GetWindow(Context()->MdiClient, GW_CHILD), nullptr);
    EXPECT_EQ(CQXWS_MenuPainter::LiveCount(), 0);
}

// Only a request for exactly the current item is the menu's; the others are refused.
TEST_F(MenuPainter, APropertyRequestForSeveralObjectsIsRefused) {
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    CQXWS_MenuItem* item = Add(painter, painter->Model()->RootItem.get(), "&File");
    painter->OnNotify(QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(item), 0);
    IQXWS_PropertyCollection* objects[] = {item->TypeObject.Get(), painter->Model()->RootItem->TypeObject.Get(), nullptr};
    PropertyRequest request{objects, nullptr, nullptr};
    EXPECT_EQ(painter->OnNotify(QXWSN_PROPERTYREQUEST, reinterpret_cast<WPARAM>(&request), 0), E_FAIL);
}

// The property list view may hold the painter's source past the painter: the source then lets
// go of the gone item, and an edit applies to nothing (it retypes no item).
TEST_F(MenuPainter, ItsPropertySourceOutlivesThePainterAndForgetsTheItem) {
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    CQXWS_MenuItem* item = Add(painter, painter->Model()->RootItem.get(), "&File");
    painter->OnNotify(QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(item), 0);
    auto list = CQX_IfacePtr<CQXDEV_PropertyList>::Adopt(new CQXDEV_PropertyList());
    IQXWS_PropertyCollection* objects[] = {item->TypeObject.Get(), nullptr};
    PropertyRequest request{objects, list.Get(), nullptr};
    ASSERT_EQ(painter->OnNotify(QXWSN_PROPERTYREQUEST, reinterpret_cast<WPARAM>(&request), 0), S_OK);
    ASSERT_NE(request.answer, nullptr);
    CQX_IfacePtr<IQXWS_PropertySource> source(request.answer);
    CQX_IfacePtr<IQXWS_NotifyBus> bus = painter->bus;
    qxtest::BusListener listener;
    bus->Advise(&listener);
    CQXDEV_PropertyEntry* objectType = list->Find("objecttype");
    ASSERT_NE(objectType, nullptr);
    objectType->SetText(QX_MakeString("m_other").Get());
    Close(painter);
    ASSERT_EQ(CQXWS_MenuPainter::LiveCount(), 0);

    const size_t badFrees = qxvm::BadFreeCount();
    EXPECT_EQ(source->ApplyProperty(objectType), S_OK);
    EXPECT_EQ(listener.Count(QXWSN_MENUITEMRETYPE), 0);
    bus->Unadvise(&listener);
    source.Reset();
    list.Reset();
    EXPECT_EQ(qxvm::BadFreeCount(), badFrees);
}

// Save As on the name of one of the menu's items is refused with a message and the dialog
// comes back.
TEST_F(MenuPainter, SaveAsOnAnItemsNameAsksAgain) {
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    Add(painter, painter->Model()->RootItem.get(), "&File");
    AnswerSaveAs("m_1");
    responder.AnswerMessageBox(IDOK);
    AnswerSaveAs("m_main");
    Command(painter, QXWS_CMD_SAVE_MENU);
    EXPECT_STREQ(painter->Model()->EntryName, "m_main");
    EXPECT_EQ(painter->Model()->Untitled, 0u);
    bool told = false;
    for (const auto& modal : qxwin::ShownModals())
        told |= modal.text == "Menu object name is duplicate with sub menuitem name. Change another name.";
    EXPECT_TRUE(told);
}

// Close asks about a changed menu: Cancel keeps the frame, No closes it unsaved.
TEST_F(MenuPainter, CloseAsksAboutChangesAndCancelKeepsTheFrame) {
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    Add(painter, painter->Model()->RootItem.get(), "&File");
    HWND frame = painter->Frame();
    responder.AnswerMessageBox(IDCANCEL);
    Command(painter, QXWS_CMD_CLOSE_MENU);
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_EQ(LastModalText(), "Save changes to (Untitled)?");
    responder.AnswerMessageBox(IDCANCEL);
    EXPECT_EQ(SendMessageA(painter->Window(), 0x447, 0, 0), 0) << "asked again by the host: still cancelled";
    responder.AnswerMessageBox(IDNO);
    Command(painter, QXWS_CMD_CLOSE_MENU);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(CQXWS_MenuItem::LiveCount(), 0);
    EXPECT_EQ(CQXWS_MenuPainter::LiveCount(), 0);
}

// The painter describes its entry to the host and activates for a request of the same entry.
TEST_F(MenuPainter, DescribesAndMatchesItsEntry) {
    StoreMain();
    CQXWS_MenuPainter* painter = OpenMenu(0, "m_main");
    ASSERT_NE(painter, nullptr);
    PainterRequest record{};
    EXPECT_EQ(SendMessageA(painter->Window(), 0x437, 0, reinterpret_cast<LPARAM>(&record)), 1);
    EXPECT_STREQ(record.EntryName, "m_main");
    EXPECT_EQ(record.LibraryPath, Library());
    EXPECT_EQ(record.EntryKind, 1004);
    EXPECT_EQ(SendMessageA(painter->Window(), 0x438, 0, reinterpret_cast<LPARAM>(&record)),
              reinterpret_cast<LRESULT>(painter->Frame()));
    std::snprintf(record.EntryName, sizeof record.EntryName, "m_other");
    EXPECT_EQ(SendMessageA(painter->Window(), 0x438, 0, reinterpret_cast<LPARAM>(&record)), 0);
}

// Closing stores the layout for the next menu painter and tells the views to let the menu go;
// the menu states follow the model.
TEST_F(MenuPainter, ClosingStoresTheLayoutAndDetachesTheViews) {
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    HMENU menu = QXSYS_GetPainterMenu(Context(), painter->Window());
    ASSERT_NE(menu, nullptr);
    SendMessageA(painter->Frame(), WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_TRUE(GetMenuState(menu, QXWS_CMD_SAVE_MENU, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(menu, QXWS_CMD_PRINT_MENU, MF_BYCOMMAND) & MF_GRAYED);
    painter->Model()->Modified = 1;
    SendMessageA(painter->Frame(), WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_FALSE(GetMenuState(menu, QXWS_CMD_SAVE_MENU, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(menu, QXWS_CMD_PRINT_MENU, MF_BYCOMMAND) & MF_GRAYED);
    painter->Model()->Modified = 0;

    BusListener listener;
    painter->bus->Advise(&listener);
    EXPECT_FALSE(painter->QueryClose({.closing = true}));
    painter->bus->Unadvise(&listener);
    EXPECT_EQ(listener.Count(QXWSN_MENUDETACH), 1);
    EXPECT_EQ(listener.Count(QXWSN_COMMITEDITS), 1);
    char stored[2048] = {};
    QXSYS_GetKeyValue(Context(), "Layout\\Default", "Menu", "<none>", stored, sizeof stored);
    EXPECT_NE(std::string(stored), "<none>");
    EXPECT_NE(std::string(stored), "");
}

// Saving an open menu under another name copies it: both entries are in the library and the
// painter edits the copy; a save a view vetoes changes nothing.
TEST_F(MenuPainter, SaveAsOfAnOpenMenuEditsTheCopyAndAVetoChangesNothing) {
    StoreMain();
    CQXWS_MenuPainter* painter = OpenMenu(0, "m_main");
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->Model()->SaveAs("m_copy", Library().c_str(), "a copy"), S_OK);
    EXPECT_STREQ(painter->Model()->EntryName, "m_copy");
    EXPECT_STREQ(painter->Model()->RootItem->Name, "m_copy");
    EXPECT_EQ(QXVM_FindGroupByName(Table(), "m_main"), QXVM_NO_GROUP) << "the old group went";
    QXVM_LIBRARY file = QXVM_LibOpen(nullptr, Library().c_str(), QXVM_LIB_READ, 0);
    EXPECT_EQ(QXVM_LibFindEntry(file, "m_main.srm"), 0);
    EXPECT_EQ(QXVM_LibFindEntry(file, "m_copy.srm"), 0);
    QXVM_LibClose(file);

    class Veto final : public TestObject<IQXWS_NotifySink> {
    public:
        HRESULT OnNotify(UINT message, WPARAM, LPARAM lParam) override {
            if (message == QXWSN_BEFORESAVE) *reinterpret_cast<LRESULT*>(lParam) = E_FAIL;
            return S_OK;
        }
        HRESULT NotifyAux(DWORD) override { return 0; }
    } veto;
    painter->bus->Advise(&veto);
    painter->Model()->Modified = 1;
    EXPECT_TRUE(FAILED(painter->Model()->SaveAs("m_other", Library().c_str(), "")));
    painter->bus->Unadvise(&veto);
    EXPECT_STREQ(painter->Model()->EntryName, "m_copy");
    EXPECT_STREQ(painter->Model()->RootItem->Name, "m_copy");
    EXPECT_EQ(painter->Model()->Modified, 1u);
}

// A store the library refuses fails the save with a message and leaves the menu untitled,
// named and modified as it was; the caption is cut to its field.
TEST_F(MenuPainter, AFailedFirstSaveLeavesTheMenuAsItWas) {
    host.SetCaptionContext(std::string(600, 'x'));
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(Caption(painter).size(), 518u);
    Add(painter, painter->Model()->RootItem.get(), "&File");
    std::string unwritable = (directory / "no" / "such.qxl").string();
    responder.AnswerMessageBox(IDOK);
    EXPECT_TRUE(FAILED(painter->Model()->SaveAs("m_main", unwritable.c_str(), "")));
    EXPECT_EQ(LastModalText(), "Save failed for menu m_main");
    EXPECT_EQ(painter->Model()->Untitled, 1u);
    EXPECT_EQ(painter->Model()->Modified, 1u);
    EXPECT_STREQ(painter->Model()->EntryName, "untitled0");
    EXPECT_EQ(std::string(painter->Model()->LibraryPath), Library());
    EXPECT_STREQ(QXVM_GetClassName(Table(), painter->Model()->MenuClassId), "untitled0");
    AnswerSaveAs("m_main");
    EXPECT_TRUE(painter->SaveAs()) << "the menu still saves where it may";
}

// Inheriting from a menu another painter has open is refused with the menu's own message; an
// inherited menu starts untitled and changed, named after the first free untitled name.
TEST_F(MenuPainter, InheritingFromAMenuOpenElsewhereIsRefused) {
    StoreMain();
    CQXWS_MenuPainter* first = OpenMenu(0, "m_main");
    ASSERT_NE(first, nullptr);
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(OpenMenu(6, "m_main"), nullptr);
    EXPECT_EQ(qxwin::ShownModals().back().caption, "Inherit Failed");
    EXPECT_EQ(LastModalText(), "Inherit of Menu m_main failed. Possible causes:\n 1 - Menu does not exist\n 2 - Menu is "
                               "already open in another\n         Menu Painter");
    Close(first);

    CQXWS_MenuPainter* descendant = OpenMenu(6, "m_main");
    ASSERT_NE(descendant, nullptr);
    EXPECT_STREQ(descendant->Model()->EntryName, "untitled0");
    EXPECT_EQ(descendant->Model()->Untitled, 1u);
    EXPECT_EQ(descendant->Model()->Modified, 1u);
    EXPECT_EQ(Tree(descendant->Model()->RootItem.get()), "m_1:&File@1 ");
    EXPECT_EQ(descendant->Model()->RootItem->FirstChild->Inherited, 1u);
}

// What the script views were asked to open; answers when told to.
class ScriptRequests final : public TestObject<IQXWS_NotifySink> {
public:
    struct Request {
        TypeId classId;
        WORD routine;
        DWORD kind;
        std::string view;
        DWORD objectKind;
        bool operator==(const Request&) const = default;
    };
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The script view's editor tells the event list ("WSEL") the class being typed in.
        if (message != QXWSN_OPENOBJECT || wParam == 0 || qxtest::IsEventListRecord(wParam)) return S_OK;
        const auto* locator = reinterpret_cast<const ScriptLocator*>(wParam);
        requests.push_back({locator->ClassId, locator->RoutineNumber, locator->RoutineKind,
                            locator->ViewCode != nullptr ? locator->ViewCode : "", locator->DeclarationKind});
        if (answers && lParam != 0) *reinterpret_cast<DWORD*>(lParam) = 1;
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    bool answers = false;
    std::vector<Request> requests;
};

// Script asks for the event scripts of the current item, else of the root item; while no
// script view answers, the script view is shown and the same request is sent once more.
TEST_F(MenuPainter, ScriptAsksForTheCurrentItemsScriptsElseTheRoots) {
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    CQXWS_MenuItem* root = painter->Model()->RootItem.get();
    CQXWS_MenuItem* file = Add(painter, root, "&File");
    ASSERT_NE(file, nullptr);
    ScriptRequests listener;
    painter->bus->Advise(&listener);
    struct Case {
        const char* name;
        UINT command;
        CQXWS_MenuItem* current;
        bool answers;
        TypeId classId;
        size_t sent;
    };
    const Case cases[] = {
        {"an item, answered", QXWS_CMD_SCRIPT, file, true, file->ClassId, 1},
        // The layout's script view takes the request: the painter sends it once.
        {"an item, taken by the script view", QXWS_CMD_SCRIPT_OF_CONTROL, file, false, file->ClassId, 1},
        {"no current item", QXWS_CMD_SCRIPT, nullptr, true, root->ClassId, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter->OnNotify(QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(c.current), 0);
        listener.answers = c.answers;
        listener.requests.clear();
        Command(painter, c.command);
        const ScriptRequests::Request expected{c.classId, 0xFFFF, 0, "WSS", 1042};
        EXPECT_EQ(listener.requests, std::vector<ScriptRequests::Request>(c.sent, expected));
    }
    painter->bus->Unadvise(&listener);
}

}  // namespace
