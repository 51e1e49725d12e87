#include "tests/painters/menu/menu_painter_fixture.h"

#include "platform/qxcmp/qxcmp.h"
#include "platform/qxsys/qxsys.h"
#include "tests/platform/qxcmp/expected_sources.h"

#include <fstream>
#include <sstream>

namespace {

using namespace qxtest;

class MenuSource : public MenuPainterTest {
protected:
    // Gives the item the name, as the name field of the property list does.
    static void Rename(CQXWS_MenuItem* item, const char* name) {
        std::snprintf(item->Name, sizeof item->Name, "%s", name);
        if (auto edit = QueryAs<IQXWS_TypeEdit>(item->TypeObject.Get())) edit->Rename(QX_MakeString(name).Get());
    }
    std::string Handed(CQXWS_MenuPainter* painter) {
        std::string text;
        for (std::string_view part : qxvm::HandedTexts(Table(), painter->Model()->Group)) text += part;
        return text;
    }
    // m_main with m_file ("&File") holding m_open ("&Open", TAB, "Ctrl+O", Shortcut 335).
    CQXWS_MenuPainter* MakeMain() {
        CQXWS_MenuPainter* painter = OpenMenu(1);
        if (painter == nullptr) return nullptr;
        CQXWS_MenuItem* file = Add(painter, painter->Model()->RootItem.get(), "&File");
        Rename(file, "m_file");
        Rename(Add(painter, file, "&Open\tCtrl+O", 335), "m_open");
        return painter;
    }
    std::string ReadFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

// The worked example: every part of the menu, handed to its class in depth-first order, is the
// text the compile step reads back; an empty menu writes only the root's parts.
TEST_F(MenuSource, WritesTheMenuOfTheWorkedExampleWhole) {
    CQXWS_MenuPainter* painter = MakeMain();
    ASSERT_NE(painter, nullptr);
    AnswerSaveAs("m_main");
    ASSERT_TRUE(painter->SaveAs());
    EXPECT_EQ(Handed(painter), kMMainSource);
    EXPECT_EQ(painter->Model()->Untitled, 0u);
    EXPECT_STREQ(painter->Model()->EntryName, "m_main");
}

TEST_F(MenuSource, AnEmptyMenuWritesOnlyTheRootsParts) {
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    AnswerSaveAs("m_new");
    ASSERT_TRUE(painter->SaveAs());
    EXPECT_EQ(Handed(painter), SourceLines({
                                   "global type m_new from menu", "end type",
                                   "global type m_new from menu", "end type", "global m_new m_new",
                                   "on m_new.create", "m_new=this", "call super::create", "end on",
                                   "on m_new.destroy", "call super::destroy", "end on",
                               }));
}

// A descendant declares, creates and destroys only its own items; an inherited item's header
// names the ancestor menu and the item's ancestor, and a cascading item names menucascade.
TEST_F(MenuSource, ADescendantWritesOnlyItsOwnItems) {
    CQXWS_MenuPainter* ancestor = OpenMenu(1);
    ASSERT_NE(ancestor, nullptr);
    Rename(Add(ancestor, ancestor->Model()->RootItem.get(), "&File", 0, nullptr, QXVM_CLASS_MENUCASCADE), "m_file");
    AnswerSaveAs("m_anc");
    ASSERT_TRUE(ancestor->SaveAs());
    EXPECT_EQ(Handed(ancestor), kMAncSource);
    Close(ancestor);

    CQXWS_MenuPainter* painter = OpenMenu(6, "m_anc");
    ASSERT_NE(painter, nullptr);
    CQXWS_MenuItem* root = painter->Model()->RootItem.get();
    ASSERT_NE(root->FirstChild, nullptr);
    EXPECT_EQ(root->FirstChild->Inherited, 1u);
    Rename(Add(painter, root, "&Help", 0, root->FirstChild), "m_help");
    AnswerSaveAs("m_desc");
    ASSERT_TRUE(painter->SaveAs());
    EXPECT_EQ(Handed(painter), kMDescSource);
}

// With "Debug" set, every part is copied to the file with three line ends after it; the file is
// replaced on each save. Without it no file is made.
TEST_F(MenuSource, TheDebugCopyHoldsEveryPartAndIsReplacedOnEachSave) {
    std::string dump = (directory / "menu.txt").string();
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    AnswerSaveAs("m_new");
    ASSERT_TRUE(painter->SaveAs());
    EXPECT_FALSE(std::ifstream(dump).good());

    QXSYS_SetProfileString(Context(), "Menu", "Debug", dump.c_str());
    for (int save = 0; save < 2; ++save) {
        painter->Model()->Modified = 1;
        ASSERT_TRUE(painter->Save());
        std::string expected;
        for (std::string_view part : qxvm::HandedTexts(Table(), painter->Model()->Group)) expected.append(part).append("\r\n\r\n\r\n");
        EXPECT_EQ(ReadFile(dump), expected) << "save " << save;
    }
}

// A saved menu reopens from the library, after its painter closed and the class table let go
// of it, with the same items, texts, shortcuts and order.
TEST_F(MenuSource, ASavedMenuReopensAsItWas) {
    CQXWS_MenuPainter* painter = MakeMain();
    ASSERT_NE(painter, nullptr);
    CQXWS_MenuItem* file = painter->Model()->RootItem->FirstChild;
    Rename(Add(painter, painter->Model()->RootItem.get(), "&Help", 0, file), "m_help");
    AnswerSaveAs("m_main");
    ASSERT_TRUE(painter->SaveAs());
    std::string saved = Tree(painter->Model()->RootItem.get());
    Close(painter);
    EXPECT_EQ(QXVM_FindGroupByName(Table(), "m_main"), QXVM_NO_GROUP) << "the closed painter dropped its group";

    painter = OpenMenu(0, "m_main");
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(Tree(painter->Model()->RootItem.get()), saved);
    EXPECT_EQ(saved, "m_file:&File@1 >m_open:&Open\tCtrl+O@1 m_help:&Help@2 ");
    SHORT shortcut = 0;
    painter->Model()->RootItem->FirstChild->FirstChild->GetShortProperty(QXWS_Atom(QXWS_PropertyAtom::Shortcut), &shortcut);
    EXPECT_EQ(shortcut, 335);
    EXPECT_EQ(painter->Model()->Modified, 0u);
}

}  // namespace
