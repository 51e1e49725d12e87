/*
 * Finds the prototype pane among a script view's child windows, copies what its fields show into a
 * ShownPrototype, and formats or edits from that copy. ReadPrototypePane comes first: the two
 * formatters take its result, and PrototypeField picks one field of it by name and row. The
 * field's window handle then lets the click, edit and choose functions act on the live control.
 * Texts and enabled or visible states are a snapshot, so the pane has to be read again to see the
 * effect of an edit. The editing functions return an empty optional on success and the reason on
 * refusal.
 */
#include "tools/qxhost/session_prototype.h"

#include <algorithm>
#include <cstring>

#include "tools/qxhost/session_input.h"
#include "tools/qxhost/session_parser.h"
#include "tools/qxhost/session_script.h"

namespace qxhost {
namespace {

constexpr char kPaneClass[] = "CQXWS_PrototypeView";
// The pane's fixed controls in the order it makes them; the argument rows follow.
enum FixedControl : size_t {
    // The values index the pane's child windows in sibling order, so an enumerator added, removed
    // or moved shifts every later field. kFixedCount is 15, the index of the first argument row's
    // first control.
    kAccessLabel, kReturnLabel, kNameLabel, kAccessBox, kReturnBox, kNameField, kPassByLabel, kTypeLabel,
    kArgumentNameLabel, kThrowsLabel, kThrowsField, kExternalBox, kExternalLabel, kEventIdLabel, kEventIdBox,
    kFixedCount
};

ShownField FieldOf(HWND window) {
    // Shown by its own style: a hidden pane still tells which of its fields it shows.
    const bool shown = (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0;
    return {WindowText(window), IsWindowEnabled(window) != FALSE, shown, window};
}

// Screen coordinate, fit only for comparing controls with one another.
int TopOf(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return place.top;
}

std::string State(const ShownField& field) { return field.enabled ? "enabled" : "disabled"; }

}  // namespace

// Fails only when no direct child of the view has the pane's class. A pane with fewer than 15
// children is a success with just `shown` filled in; DescribePrototype and PrototypeField
// recognise that state by the null access window.
std::optional<ShownPrototype> ReadPrototypePane(HWND scriptView, std::string* error) {
    HWND pane = nullptr;
    for (HWND child = GetWindow(scriptView, GW_CHILD); child != nullptr && pane == nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = {};
        GetClassNameA(child, name, sizeof name);
        if (std::strcmp(name, kPaneClass) == 0) pane = child;
    }
    if (pane == nullptr) {
        *error = "the script view has no prototype pane";
        return std::nullopt;
    }
    std::vector<HWND> controls;
    for (HWND child = GetWindow(pane, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) controls.push_back(child);
    ShownPrototype shown;
    shown.shown = IsWindowVisible(pane) != FALSE;
    if (controls.size() < kFixedCount) return shown;  // the pane was never given a size
    shown.nameLabel = WindowText(controls[kNameLabel]);
    shown.access = FieldOf(controls[kAccessBox]);
    shown.returnType = FieldOf(controls[kReturnBox]);
    shown.name = FieldOf(controls[kNameField]);
    shown.throws = FieldOf(controls[kThrowsField]);
    shown.external = FieldOf(controls[kExternalBox]);
    // The check state replaces the caption as the field's text, in the same "on"/"off" words that
    // EditPrototypeField compares with.
    shown.external.text = SendMessageA(controls[kExternalBox], BM_GETCHECK, 0, 0) == BST_CHECKED ? "on" : "off";
    shown.eventId = FieldOf(controls[kEventIdBox]);
    // Each row is three controls: passing mode, type, name. With 21 children the rows start at 15
    // and 18; with 20 only the one at 15 is complete, and the leftover two are ignored.
    for (size_t at = kFixedCount; at + 2 < controls.size(); at += 3)
        shown.arguments.push_back({FieldOf(controls[at]), FieldOf(controls[at + 1]), FieldOf(controls[at + 2])});
    // Argument numbers follow the rows from top to bottom on screen, which need not be the sibling
    // order.
    std::stable_sort(shown.arguments.begin(), shown.arguments.end(),
                     [](const ShownArgument& a, const ShownArgument& b) { return TopOf(a.passBy.window) < TopOf(b.passBy.window); });
    return shown;
}

std::string DescribePrototype(const ShownPrototype& pane) {
    std::string out = std::string("prototype ") + (pane.shown ? "shown" : "hidden") + "\n";
    if (pane.access.window == nullptr) return out;
    auto line = [&](const char* label, const ShownField& field) {
        out += std::string("  ") + label + " " + QuoteText(field.text) + " " + State(field) + "\n";
    };
    line("access", pane.access);
    line("return", pane.returnType);
    line(pane.nameLabel == "Event Name" ? "event" : "function", pane.name);
    int number = 1;
    for (const ShownArgument& argument : pane.arguments)
        out += "  argument " + std::to_string(number++) + " " + argument.passBy.text + " " + QuoteText(argument.type.text) + " " +
               QuoteText(argument.name.text) + " " + State(argument.name) + "\n";
    line("throws", pane.throws);
    // The external box is reported only together with a visible event id.
    if (pane.eventId.visible) {
        line("external", pane.external);
        line("event id", pane.eventId);
    }
    return out;
}

// Access "public", return "integer", name "of_add" and one argument "value", "long", "al_row" give
// "public integer of_add (value long al_row)". The throws and id parts are added only when there
// is something to tell.
std::string DeclarationLine(const ShownPrototype& pane) {
    std::string line = pane.access.text + " " + pane.returnType.text + " " + pane.name.text + " (";
    for (size_t at = 0; at < pane.arguments.size(); ++at) {
        const ShownArgument& argument = pane.arguments[at];
        line += (at > 0 ? ", " : "") + argument.passBy.text + " " + argument.type.text + " " + argument.name.text;
    }
    line += ")";
    if (!pane.throws.text.empty()) line += " throws " + pane.throws.text;
    if (pane.eventId.visible && pane.eventId.text != "(None)") line += " id " + pane.eventId.text;
    return line;
}

// `row` counts from 1 and matters only for passby, type and argname; the fixed fields ignore it.
std::optional<ShownField> PrototypeField(const ShownPrototype& pane, const std::string& field, int row, std::string* error) {
    if (pane.access.window == nullptr) {
        *error = "the prototype pane shows no fields";
        return std::nullopt;
    }
    const struct {
        const char* name;
        const ShownField* field;
    } kFixed[] = {{"access", &pane.access}, {"return", &pane.returnType}, {"name", &pane.name},
                  {"throws", &pane.throws}, {"external", &pane.external}, {"eventid", &pane.eventId}};
    for (const auto& fixed : kFixed)
        if (field == fixed.name) return *fixed.field;
    if (field != "passby" && field != "type" && field != "argname") {
        *error = "no field " + field + " (access return name throws external eventid passby type argname)";
        return std::nullopt;
    }
    // Row 0 has to be refused here, since it would pass the size comparison and then index before
    // the first argument.
    if (row < 1 || static_cast<size_t>(row) > pane.arguments.size()) {
        *error = "the pane shows no argument " + std::to_string(row);
        return std::nullopt;
    }
    const ShownArgument& argument = pane.arguments[static_cast<size_t>(row - 1)];
    return field == "passby" ? argument.passBy : field == "type" ? argument.type : argument.name;
}

namespace {

// An empty result means the field may be used. Hidden is tested first, so a field both hidden and
// disabled is reported as hidden.
std::optional<std::string> RefusedField(const ShownField& field, const std::string& which) {
    if (!field.visible) return "the " + which + " field is hidden";
    if (!field.enabled) return "the " + which + " field is disabled";
    return std::nullopt;
}

// A combo box with editable text takes its input in a child edit window; a drop-down list and any
// other control take it themselves. The mask 3 isolates the combo type bits of the style.
HWND EditOfField(HWND window) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    const bool editable = _stricmp(className, "combobox") == 0 && (GetWindowLongPtrA(window, GWL_STYLE) & 3) != CBS_DROPDOWNLIST;
    return editable ? GetWindow(window, GW_CHILD) : window;
}

}  // namespace

std::optional<std::string> ClickPrototypeField(const ShownField& field, const std::string& which) {
    if (std::optional<std::string> refused = RefusedField(field, which)) return refused;
    SetFocus(EditOfField(field.window));
    return std::nullopt;
}

// Takes one of three paths: the external box is clicked, a drop-down list goes to
// ChoosePrototypeItem, and anything else is typed into.
std::optional<std::string> EditPrototypeField(const ShownField& field, const std::string& which, const std::string& text) {
    if (std::optional<std::string> refused = RefusedField(field, which)) return refused;
    char className[32] = {};
    GetClassNameA(field.window, className, sizeof className);
    const bool list = _stricmp(className, "combobox") == 0 && (GetWindowLongPtrA(field.window, GWL_STYLE) & 3) == CBS_DROPDOWNLIST;
    if (which == "external") {
        if (text != "on" && text != "off") return std::string("the External box is on or off, not \"") + text + "\"";
        // A click toggles the box, so it is sent only when the state differs. That state is the
        // one read with the pane, so a field kept from before an earlier toggle would flip it the
        // wrong way.
        if (field.text != text) ClickAt(field.window, {2, 2}, {});
        return std::nullopt;
    }
    if (list) return ChoosePrototypeItem(field, which, text);
    HWND edit = _stricmp(className, "combobox") == 0 ? GetWindow(field.window, GW_CHILD) : field.window;
    SetFocus(edit);
    // Selects the whole old text so that typing replaces it.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // Typing nothing would leave the selected text in place, so an empty text is entered by
    // deleting the selection.
    if (text.empty()) PressKeys({KeyChord{VK_DELETE}});
    else TypeCharacters(text);
    PressKeys({KeyChord{VK_RETURN}});
    return std::nullopt;
}

std::optional<std::string> ChoosePrototypeItem(const ShownField& field, const std::string& which, const std::string& text) {
    if (std::optional<std::string> refused = RefusedField(field, which)) return refused;
    char className[32] = {};
    GetClassNameA(field.window, className, sizeof className);
    if (_stricmp(className, "combobox") != 0) return "the " + which + " field is no list";
    // Starting at -1 searches the whole list; the match covers the entire entry but ignores case.
    // CB_ERR is negative.
    const LRESULT entry = SendMessageA(field.window, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (entry < 0) return "the " + which + " list has no entry \"" + text + "\"";
    // The focus goes to the field as a click in it gives it (the pane's combo boxes are as high
    // as their lists, so a click may land on the one above).
    SetFocus(EditOfField(field.window));
    qxwin::ChooseComboItem(field.window, static_cast<int>(entry));
    return std::nullopt;
}

// Unlike the other actions this one accepts a disabled field and refuses only a hidden one.
std::optional<std::string> RightClickPrototypeField(const ShownField& field, const std::string& which) {
    if (!field.visible) return "the " + which + " field is hidden";
    PointerAction action;
    action.button = qxwin::MouseButton::Right;
    ClickAt(EditOfField(field.window), {2, 2}, action);
    return std::nullopt;
}

}  // namespace qxhost
