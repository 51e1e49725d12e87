// The code-assist driver over a test engine that offers no names of its own: the statement
// templates the caret line begins are the candidates, one goes in at once, several open the list.
#include <gtest/gtest.h>

#include "framework/module/invalidate_arguments.h"
#include "platform/qxdev/popup_host.h"
#include "platform/win32/headless.h"
#include "tests/painters/script/script_view_fixture.h"

namespace {

// An engine that finds nothing at the caret and knows no item: templates come through their
// text.
class EmptyEngine final : public qxtest::TestObject<IQXWS_QuickfillProvider> {
public:
    HRESULT Reset(DWORD, DWORD, TypeId) override { return S_OK; }
    HRESULT ParseLocals(const char*) override { return S_OK; }
    HRESULT Query(const char*, DWORD, DWORD, IEnumUnknown**, IEnumUnknown**, IEnumUnknown**, BOOL*, DWORD, char* word, LONG*,
                  LONG*) override {
        ++queries;
        if (word != nullptr) *word = '\0';
        return S_OK;
    }
    HRESULT GetInsertText(IUnknown*, const char*, DWORD, char**, LONG*, LONG*) override { return E_UNEXPECTED; }
    HRESULT RemoveLocals() override { return S_OK; }
    HRESULT BuildNoContextLists(const char*, TypeId, TypeId, WORD, IEnumUnknown**, IEnumUnknown**, IEnumUnknown**) override {
        return S_OK;
    }
    HRESULT Reserved10(void*) override { return E_NOTIMPL; }
    HRESULT Reserved11(void*) override { return E_NOTIMPL; }
    HRESULT SetArguments(TypeId, WORD, DWORD) override { return S_OK; }
    HRESULT RefreshRoutines(TypeId, DWORD) override { return S_OK; }
    HRESULT RefreshVariables(TypeId, DWORD) override { return S_OK; }
    HRESULT SetScope(TypeId, DWORD) override { return S_OK; }
    HRESULT RefreshGlobals(DWORD) override { return S_OK; }
    HRESULT GetItemKind(IUnknown*, LONG* kind) override {
        ++kindsAsked;
        *kind = QUICKFILL_ITEM_TEXT;
        return S_OK;
    }

    int queries = 0;
    int kindsAsked = 0;
};

class CodeAssistTest : public qxtest::ScriptViewTest {
protected:
    CodeAssistTest() {
        view = Make();
        view->currentClassId = 0x80010002;
        view->editor->Enable(TRUE);
        view->LoadStatementTemplates();
        view->statementTemplatesOn = 1;
        view->quickfillEngine = CQX_IfacePtr<IQXWS_QuickfillProvider>(&engine);
    }
    ~CodeAssistTest() override {
        if (view != nullptr) view->quickfillEngine.Reset();
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> entries;
        HWND list = view->popupListWindow;
        for (LRESULT at = 0, count = SendMessageA(list, LB_GETCOUNT, 0, 0); at < count; ++at) {
            char text[600] = {};
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
            entries.emplace_back(text);
        }
        return entries;
    }
    void TypeLine(const char* text) {
        view->editor->SetText(text);
        view->editor->SetCaretLine(1, static_cast<LONG>(std::strlen(text)) + 1);
    }

    EmptyEngine engine;
    CQXWS_ScriptView* view = nullptr;
};

TEST_F(CodeAssistTest, TheCaretLineChoosesTheTemplatesOffered) {
    struct Case {
        const char* line;
        std::vector<std::string> entries;  // as the sorted list shows them
    };
    const Case kCases[] = {
        {"i", {"if then", "if then else", "if then elseif", "if then elseif then"}},
        {"IF", {"if then", "if then else", "if then elseif", "if then elseif then"}},
        {"do", {"do loop until", "do loop while", "do until", "do while"}},
        {"choose", {"choose case", "choose case else"}},
        {"try", {"try catch", "try catch finally", "try finally"}},
    };
    for (const Case& c : kCases) {
        TypeLine(c.line);
        EXPECT_EQ(view->CodeAssist(), S_OK);
        ASSERT_NE(view->popupListWindow, nullptr) << c.line;
        EXPECT_EQ(view->popupKind, QXWS_POPUP_CODE_ASSIST);
        EXPECT_EQ(Entries(), c.entries) << c.line;
        DestroyWindow(GetParent(view->popupListWindow));
        EXPECT_EQ(view->popupListWindow, nullptr) << "the host's close notice reaches the view";
    }
}

// The list sits in a popup host that the frame owns: closing the view with the list open takes
// the host and the list with it.
TEST_F(CodeAssistTest, AnOpenListGoesWithItsView) {
    TypeLine("i");
    ASSERT_EQ(view->CodeAssist(), S_OK);
    ASSERT_NE(view->popupListWindow, nullptr);
    HWND list = view->popupListWindow;
    HWND host = GetParent(list);
    view->quickfillEngine.Reset();
    Discard(view);
    view = nullptr;
    EXPECT_FALSE(IsWindow(host));
    EXPECT_FALSE(IsWindow(list));
}

// One template that the line begins goes in at once and is selected; its texts are kept as
// stored (the blank after "do", no line end after "end try").
TEST_F(CodeAssistTest, ASingleCandidateGoesInWithoutAList) {
    struct Case {
        const char* line;
        const char* text;
    };
    const Case kCases[] = {
        {"do w", "do while /*condition*/\r\n\t/*statementblock*/\r\nloop\r\n"},
        {"do u", "do until /*condition*/\r\n\t/*statementblock*/\r\nloop\r\n"},
        {"for next s", nullptr},  // no keyword begins with it
    };
    for (const Case& c : kCases) {
        TypeLine(c.line);
        view->CodeAssist();
        EXPECT_EQ(view->popupListWindow, nullptr) << c.line;
        EXPECT_EQ(view->EditorText(), c.text != nullptr ? c.text : c.line);
    }
    TypeLine("do w");
    view->CodeAssist();
    DWORD start = 0, end = 0;
    view->editor->GetSelection(&start, &end);
    EXPECT_EQ(start, 4u) << "what was typed stays, the rest is selected";
    EXPECT_EQ(end, std::strlen("do while /*condition*/\r\n\t/*statementblock*/\r\nloop\r\n"));
}

TEST_F(CodeAssistTest, NothingOpensInsideAWordOrWithoutAnEngine) {
    view->editor->SetText("if x");
    view->editor->SetCaretLine(1, 2);
    view->CodeAssist();
    EXPECT_EQ(view->popupListWindow, nullptr);
    EXPECT_EQ(engine.queries, 0);
    view->quickfillEngine.Reset();
    TypeLine("if");
    EXPECT_EQ(view->CodeAssist(), 1);
    EXPECT_EQ(view->popupListWindow, nullptr);
}

// The picked template replaces nothing that was typed of it and selects its first placeholder;
// Esc in the list inserts nothing.
TEST_F(CodeAssistTest, APickedTemplateSelectsItsFirstPlaceholder) {
    TypeLine("if");
    view->CodeAssist();
    HWND list = view->popupListWindow;
    ASSERT_NE(list, nullptr);
    SendMessageA(list, WM_KEYDOWN, VK_ESCAPE, 0);
    qxwin::Pump();
    EXPECT_EQ(view->popupListWindow, nullptr);
    EXPECT_EQ(view->EditorText(), "if");

    view->CodeAssist();
    list = view->popupListWindow;
    ASSERT_NE(list, nullptr);
    SendMessageA(list, LB_SETCURSEL, 0, 0);  // "if then"
    SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
    qxwin::Pump();
    EXPECT_EQ(view->EditorText(), "if /*condition*/ then\r\n\t/*action*/\r\nend if\r\n");
    DWORD start = 0, end = 0;
    view->editor->GetSelection(&start, &end);
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 16u);
    EXPECT_EQ(view->popupListWindow, nullptr);
}

TEST_F(CodeAssistTest, TemplatesLoadOnceAndAreOfferedOnlyWhileSwitchedOn) {
    IQXVM_String* first = view->statementTemplates[0].name.Get();
    view->LoadStatementTemplates();
    EXPECT_EQ(view->statementTemplates[0].name.Get(), first);
    view->statementTemplatesOn = 0;
    TypeLine("if");
    view->CodeAssist();
    EXPECT_EQ(view->popupListWindow, nullptr);
    EXPECT_EQ(view->EditorText(), "if");
}

TEST_F(CodeAssistTest, QuickfillSwitchedOffReleasesTheEngine) {
    WriteSetting("Window", "Quickfill", "0");
    const ULONG held = engine.references;
    view->ApplyQuickfillOptions();
    EXPECT_FALSE(view->quickfillEngine);
    EXPECT_EQ(engine.references, held - 1);
    EXPECT_EQ(qxtest::ScriptViewTest::EditorOf(view)->AutoPopup(), 0u);
}

}  // namespace

// The owner-drawn list's rows are drawn by the view: each row's glyph, of the kind the engine
// gives its item, at the row's left, and its text after the glyph and one character.
TEST_F(CodeAssistTest, EachRowOfTheListShowsItsGlyphAndItsText) {
    TypeLine("do");
    ASSERT_EQ(view->CodeAssist(), S_OK);
    HWND list = view->popupListWindow;
    ASSERT_NE(list, nullptr);
    const size_t mark = qxwin::WindowDisplayList(list)->Mark();
    InvalidateRect(list, kWholeClientArea, kEraseBackground);
    UpdateWindow(list);
    const std::vector<std::string> entries = Entries();
    EXPECT_EQ(engine.kindsAsked, static_cast<int>(entries.size())) << "each row asks its item's kind";
    const auto texts = qxwin::WindowDisplayList(list)->Since(mark, [](const qxwin::DrawOp& op) { return op.kind == qxwin::DrawKind::Text; });
    const auto glyphs = qxwin::WindowDisplayList(list)->Since(mark, [](const qxwin::DrawOp& op) { return op.kind == qxwin::DrawKind::Blt; });
    ASSERT_EQ(texts.size(), entries.size());
    ASSERT_EQ(glyphs.size(), 2 * entries.size()) << "a glyph is drawn through its mask";
    for (size_t row = 0; row < entries.size(); ++row) {
        RECT place{};
        SendMessageA(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&place));
        EXPECT_EQ(texts[row]->Text(), entries[row]);
        EXPECT_EQ(texts[row]->Points().at(0).x, CQXWS_ScriptView::kIconWidth + view->popupCharWidth);
        EXPECT_EQ(texts[row]->Points().at(0).y, place.top);
        for (size_t pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(glyphs[2 * row + pass]->rect.left, 0);
            EXPECT_EQ(glyphs[2 * row + pass]->rect.top, place.top);
        }
    }
}
