/*
 * Answers questions about the object a rowsheet window shows by turning a key into a place in the
 * model and writing out what is stored there. The entry point splits the text at tabs, and
 * DescribeOne sorts the expressions: a rowsheet key goes to DescribeRowsheet, anything else is
 * split into an object and an attribute. Stored values pass through AttributeText, which supplies
 * "?" when nothing is there. A window with a grid leaves this path early and is answered by
 * DescribeGrid.
 */
#include "platform/qxrse/rowsheet_describe.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/qxrse/compute_type.h"
#include "platform/qxrse/grid_control.h"
#include "platform/qxrse/rowsheet_keys.h"
#include "platform/qxrse/rowsheet_state.h"

namespace {

using qxrse::RowsheetObject;

constexpr std::string_view kRowsheetPrefix = "rowsheet.";
constexpr const char* kLacking = "?";

std::string AttributeText(const qxrse::KeyPlace& place) {
    const std::optional<qxrse::Value> value = place.attributes != nullptr ? place.attributes->Find(place.name) : std::nullopt;
    if (!value) return kLacking;
    // A list is answered by writing its items back in syntax form.
    if (value->kind != qxrse::Value::Kind::List) return value->text;
    std::string text;
    qxrse::WriteItems(value->items, text);
    return text;
}

struct RowsheetAnswer {
    std::string_view key;
    std::string (*answer)(const RowsheetObject& object);
};
const RowsheetAnswer kRowsheetAnswers[] = {
    {"syntax", [](const RowsheetObject& object) { return object.Syntax(); }},
    {"syntax.modified", [](const RowsheetObject& object) { return std::string(object.syntaxModified ? "yes" : "no"); }},
    {"column.count", [](const RowsheetObject& object) { return std::to_string(object.columns.size()); }},
};

std::string DescribeRowsheet(RowsheetObject& object, std::string_view key) {
    // The fixed answers go first: they come from the object's own state, while a key such as
    // "syntax.modified" would otherwise be looked up as a stored attribute.
    for (const RowsheetAnswer& answer : kRowsheetAnswers)
        if (qxrse::SameName(answer.key, key)) return answer.answer(object);
    qxrse::KeyPlace place = qxrse::RowsheetKeyPlace(object, key);
    std::string text = AttributeText(place);
    // Comparing addresses tells a plain setting from a band or table key, so defaults reach
    // settings alone: an unset "units" answers "0", an unset "table.units" stays "?".
    if (text == kLacking && place.attributes == &object.settings)
        if (const char* fallback = qxrse::SettingDefault(key)) return fallback;
    return text;
}

std::string DescribeOne(RowsheetObject& object, std::string_view expression) {
    if (expression.size() > kRowsheetPrefix.size() && qxrse::SameName(expression.substr(0, kRowsheetPrefix.size()), kRowsheetPrefix))
        return DescribeRowsheet(object, expression.substr(kRowsheetPrefix.size()));
    // The first dot splits, so "a.font.height" asks object "a" for "font.height".
    size_t dot = expression.find('.');
    if (dot == std::string_view::npos) return kLacking;
    qxrse::FormItem* item = object.Find(expression.substr(0, dot));
    std::string_view attribute = expression.substr(dot + 1);
    if (item == nullptr) {
        const qxrse::KeyPlace column = qxrse::TableColumnKeyPlace(object, expression.substr(0, dot), attribute);
        return column.attributes != nullptr ? AttributeText(column) : kLacking;
    }
    if (qxrse::SameName(attribute, "type")) return std::string(qxrse::kObjectKinds[size_t(item->kind)]);
    // A compute has no table column that could hold its type, so the type is worked out from its
    // expression.
    if (qxrse::SameName(attribute, "coltype") && qxrse::kObjectKinds[size_t(item->kind)] == "compute") {
        return qxrse::ComputedType(object, item->attributes.TextOf("expression"));
    }
    return AttributeText(qxrse::ObjectKeyPlace(object, *item, attribute));
}

}  // namespace

namespace qxrse {
char* NewAnswerText(const std::string& text) {
    // Must stay malloc, because QXRSE_FreeText hands the pointer to std::free; the extra byte
    // holds the terminator.
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
}  // namespace qxrse

char* QXRSE_Describe(HWND rowsheet, const char* expressions) {
    qxrse::RowsheetWindow* state = qxrse::FindWindowState(rowsheet);
    if (state == nullptr || expressions == nullptr) return nullptr;
    if (qxrse::GridWindow* grid = qxrse::FindGrid(rowsheet)) return qxrse::NewAnswerText(qxrse::DescribeGrid(*grid, expressions));
    std::string answer;
    std::string_view rest = expressions;
    // The body runs at least once: an empty text answers "?", and a trailing tab adds a last "?"
    // line.
    for (bool first = true;; first = false) {
        size_t tab = rest.find('\t');
        if (!first) answer += '\n';
        answer += DescribeOne(*state->object, rest.substr(0, tab));
        if (tab == std::string_view::npos) break;
        rest.remove_prefix(tab + 1);
    }
    return qxrse::NewAnswerText(answer);
}

// The window handle is not used, so a text can still be freed after its window is gone.
void QXRSE_FreeText(HWND, char* text) { std::free(text); }
