/*
 * Implements one row of the property list, either an object's own entry or a member row. Both
 * constructors end in the same description parsing, which also fills the initial choices; a member
 * row first has a description string composed for it. Value() is the common source for the text,
 * number and flag getters, and it prefers the members over the stored text. The setters convert to
 * text and store it in value_, so they do not change what a member row shows.
 */
#include "platform/qxdev/property_entry.h"

#include <algorithm>

#include "platform/win32/windows.h"

namespace {

// Flag texts GetBool understands besides numbers.
struct FlagText {
    const char* text;
    BOOL value;
};
// Compared without regard to case. The empty text counts as FALSE, so an entry whose value was
// never set reads as unticked and not as an error.
const FlagText kFlagTexts[] = {{"true", TRUE}, {"false", FALSE}, {"", FALSE}};

// The description style of each editor, as objects write it for their own entries.
struct EditorStyle {
    QXDEV_Editor editor;
    const char* style;
};
// Read in both directions: MemberDescription turns an editor into its style, Editor() turns a
// style back into an editor.
const EditorStyle kEditorStyles[] = {
    {QXDEV_Editor::CheckBox, "Boolean"},
    {QXDEV_Editor::DropDown, "Enum"},
    {QXDEV_Editor::Number, "Number"},
    {QXDEV_Editor::Text, "EditText"},
    {QXDEV_Editor::List, "List"},
};

// Writes the string an object would have written, so member rows share the parsing path. A
// drop-down with the choices left! and right! gives
// "Group=Properties\tStyle=Enum\tItems=left!|right!"; with no Values given, each text is also its
// value.
std::string MemberDescription(const CQXDEV_PropertyMembers& members) {
    std::string description = std::string("Group=") + CQXDEV_PropertyEntry::kMemberGroup + "\tStyle=";
    for (const EditorStyle& style : kEditorStyles)
        if (style.editor == members.Editor()) description += style.style;
    std::string items;
    for (const std::string& choice : members.Choices()) items += (items.empty() ? "" : "|") + choice;
    return members.Choices().empty() ? description : description + "\tItems=" + items;
}

// A number (any but 0 is set) or one of the flag texts.
std::optional<bool> FlagOf(const std::string& text) {
    // Numbers are tried first, so "-1" is set and "0" is not. Text such as "maybe" matches nothing
    // and yields no flag, which GetBool reports as E_FAIL.
    LONG number = 0;
    if (qxdev::ParseWholeNumber(text, number)) return number != 0;
    for (const FlagText& flag : kFlagTexts)
        if (lstrcmpiA(text.c_str(), flag.text) == 0) return flag.value != FALSE;
    return std::nullopt;
}

std::vector<QXDEV_PropertyChoice> ParseChoices(const std::string& text) {
    CQXDEV_PropertyDescription description(text);
    // The keys decide which form was passed. "Red\t255" also parses as a description, but with the
    // keys "Red" and "255", so it falls through to the single choice Red/255.
    if (description.Has("Items") || description.Has("Values")) return description.ListedChoices();
    size_t tab = text.find('\t');
    if (tab == std::string::npos) return {{text, text}};
    return {{text.substr(0, tab), text.substr(tab + 1)}};
}

}  // namespace

CQXDEV_PropertyEntry::CQXDEV_PropertyEntry(std::string name, const std::string& description)
    : name_(std::move(name)), description_(description) {
    for (const QXDEV_PropertyChoice& choice : description_.Choices()) AddChoice(choice);
}

// The delegated constructor copies the name and builds the description before the body runs, so
// members can be moved from only here.
CQXDEV_PropertyEntry::CQXDEV_PropertyEntry(CQXDEV_PropertyMembers members)
    : CQXDEV_PropertyEntry(members.Name(), MemberDescription(members)) {
    members_.emplace(std::move(members));
}

// A drop-down list whenever there are choices to pick from (a choice style without choices is
// typed), else the editor the style names.
QXDEV_Editor CQXDEV_PropertyEntry::Editor() const {
    QXDEV_Editor editor = QXDEV_Editor::Text;
    for (const EditorStyle& style : kEditorStyles)
        if (description_.Style() == style.style) editor = style.editor;
    // The check box is tested before the choices, so Items in a Boolean description do not turn it
    // into a drop-down.
    if (editor == QXDEV_Editor::CheckBox) return editor;
    if (!choices_.empty()) return QXDEV_Editor::DropDown;
    return editor == QXDEV_Editor::DropDown ? QXDEV_Editor::Text : editor;
}

// A value that is no flag shows as unticked. Member rows use the first object's value rather than
// the combined text of Value().
bool CQXDEV_PropertyEntry::IsTicked() const {
    return FlagOf(members_ ? members_->FirstValueText() : Value()).value_or(false);
}

std::string CQXDEV_PropertyEntry::FlagValue(bool ticked) const {
    if (members_) return ticked ? "true" : "false";
    return ticked ? "1" : "0";
}

// Exact, case-sensitive match. The pointer refers into choices_, so adding or removing choices can
// invalidate it.
const QXDEV_PropertyChoice* CQXDEV_PropertyEntry::ChoiceWithText(const std::string& text) const {
    for (const QXDEV_PropertyChoice& choice : choices_)
        if (choice.text == text) return &choice;
    return nullptr;
}

// The edit interface belongs to entries with a choice list only.
void* CQXDEV_PropertyEntry::FindInterface(REFIID iid) {
    // The test looks at the description, which is fixed at construction, and not at choices_. The
    // answer thus stays the same after RemoveAll, as COM requires of QueryInterface.
    if (IsEqualGUID(iid, IID_IQXWS_PropertyEntryEdit) && !HasChoiceList()) return nullptr;
    return CQX_ComObject::FindInterface(iid);
}

HRESULT CQXDEV_PropertyEntry::Show(BOOL show) {
    shown_ = show != FALSE;
    return S_OK;
}

HRESULT CQXDEV_PropertyEntry::Enable(BOOL enable) {
    enabled_ = enable != FALSE;
    return S_OK;
}

HRESULT CQXDEV_PropertyEntry::IsEnabled(BOOL* enabled) {
    if (enabled == nullptr) return E_POINTER;
    *enabled = enabled_ ? TRUE : FALSE;
    return S_OK;
}

HRESULT CQXDEV_PropertyEntry::GetName(IQXVM_String** name) { return qxdev::AnswerString(name_, name); }

// Nothing is drawn: the value the list shows is always the entry's current one.
HRESULT CQXDEV_PropertyEntry::Refresh() { return S_OK; }

HRESULT CQXDEV_PropertyEntry::SetText(IQXVM_String* text) {
    value_ = qxdev::TextOf(text);
    return S_OK;
}

HRESULT CQXDEV_PropertyEntry::GetText(IQXVM_String** text) { return qxdev::AnswerString(Value(), text); }

HRESULT CQXDEV_PropertyEntry::SetLong(LONG value) {
    value_ = std::to_string(value);
    return S_OK;
}

// The number the value holds, or the value of the choice whose text it is.
HRESULT CQXDEV_PropertyEntry::GetLong(LONG* value) {
    if (value == nullptr) return E_POINTER;
    const std::string shown = Value();
    // With a choice Red/255 the value "Red" answers 255. A value that matches no choice text is
    // parsed itself, and if that fails *value keeps its old content.
    const QXDEV_PropertyChoice* choice = ChoiceWithText(shown);
    return qxdev::ParseWholeNumber(choice != nullptr ? choice->value : shown, *value) ? S_OK : E_FAIL;
}

HRESULT CQXDEV_PropertyEntry::SetBool(BOOL value) {
    value_.assign(1, value ? '1' : '0');
    return S_OK;
}

HRESULT CQXDEV_PropertyEntry::GetBool(BOOL* value) {
    if (value == nullptr) return E_POINTER;
    std::optional<bool> flag = FlagOf(Value());
    if (!flag) return E_FAIL;
    *value = *flag ? TRUE : FALSE;
    return S_OK;
}

// The second argument is ignored. A text that is already listed keeps its first value, since
// AddChoice skips it.
HRESULT CQXDEV_PropertyEntry::AddItem(IQXVM_String* choices, LONG) {
    if (choices == nullptr) return E_INVALIDARG;
    for (const QXDEV_PropertyChoice& choice : ParseChoices(qxdev::TextOf(choices))) AddChoice(choice);
    return S_OK;
}

HRESULT CQXDEV_PropertyEntry::RemoveItem(IQXVM_String* text) {
    const std::string wanted = qxdev::TextOf(text);
    auto found = std::find_if(choices_.begin(), choices_.end(), [&](const auto& choice) { return choice.text == wanted; });
    if (found == choices_.end()) return E_FAIL;
    choices_.erase(found);
    return S_OK;
}

// Only the choices go; the current value stays. With none left, a drop-down entry is edited as
// text until choices are added again.
HRESULT CQXDEV_PropertyEntry::RemoveAll() {
    choices_.clear();
    return S_OK;
}

void CQXDEV_PropertyEntry::AddChoice(const QXDEV_PropertyChoice& choice) {
    if (ChoiceWithText(choice.text) == nullptr) choices_.push_back(choice);
}
