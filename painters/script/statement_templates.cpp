// The statement templates: fifteen skeletons of control statements, loaded once per view from
// the string table and offered by code assist while the caret line begins a template's keyword.
#include <cstring>

#include "framework/module/com_helpers.h"
#include "platform/ole/com_object.h"
#include "painters/script/script_view.h"
#include "resources/statement_template_strings.h"

namespace {

static_assert(QXWS_STATEMENT_TEMPLATE_COUNT == kStatementTemplateCount);

// A template as a completion candidate: its statement is the text inserted.
class CQXWS_TemplateItem final : public CQX_ComObject<IQXWS_TextItem> {
public:
    explicit CQXWS_TemplateItem(IQXVM_String* text) : text_(text) {}
    HRESULT GetText(IQXVM_String** text) override {
        if (text == nullptr) return E_POINTER;
        return text_.CopyTo(text);
    }

private:
    CQX_IfacePtr<IQXVM_String> text_;
};

std::string TextOf(IQXVM_String* text) {
    const char* chars = nullptr;
    if (text == nullptr || FAILED(text->GetText(&chars)) || chars == nullptr) return {};
    return chars;
}

}  // namespace

void CQXWS_ScriptView::LoadStatementTemplates() {
    if (statementTemplates[0].name) return;
    const std::span<const UINT> textIds = QXWS_StatementTemplateTextIds();
    for (int entry = 0; entry < kStatementTemplateCount; ++entry) {
        StatementTemplate& loaded = statementTemplates[entry];
        loaded.name = QX_MakeString(LoadResourceText(QXWS_IDS_TEMPLATE_NAME_FIRST + entry));
        loaded.keyword = QX_MakeString(LoadResourceText(QXWS_IDS_TEMPLATE_KEYWORD_FIRST + entry));
        loaded.text = QX_MakeString(LoadResourceText(textIds[static_cast<size_t>(entry)]));
    }
}

std::vector<CQXWS_ScriptView::CompletionCandidate> CQXWS_ScriptView::MatchStatementTemplates(const std::string& caretLine) {
    std::vector<CompletionCandidate> matches;
    for (const StatementTemplate& entry : statementTemplates) {
        if (!entry.name || !entry.text || !entry.keyword) continue;
        const std::string keyword = TextOf(entry.keyword.Get());
        if (caretLine.size() > keyword.size() || _strnicmp(keyword.c_str(), caretLine.c_str(), caretLine.size()) != 0) continue;
        auto* item = new CQXWS_TemplateItem(entry.text.Get());
        matches.push_back({TextOf(entry.name.Get()), CQX_IfacePtr<IUnknown>::Adopt(static_cast<IQXWS_TextItem*>(item))});
    }
    return matches;
}
