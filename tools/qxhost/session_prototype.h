// What a person sees of a script view's prototype pane, read off its windows (the pane of class
// "CQXWS_PrototypeView" inside the script view; its controls in the order the pane makes them,
// the argument rows from the top down), and a field edited as a person edits it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/windows.h"

namespace qxhost {

struct ShownField {
    std::string text;
    bool enabled = false;
    bool visible = false;
    HWND window = nullptr;
};

struct ShownArgument {
    ShownField passBy;
    ShownField type;
    ShownField name;
};

struct ShownPrototype {
    bool shown = false;  // the pane is visible in its script view
    ShownField access;
    ShownField returnType;
    ShownField name;
    std::vector<ShownArgument> arguments;
    ShownField throws;
    ShownField external;  // "on" or "off"
    ShownField eventId;
    std::string nameLabel;
};

// The pane of the script view window; none with the reason when the view has none.
std::optional<ShownPrototype> ReadPrototypePane(HWND scriptView, std::string* error);
std::string DescribePrototype(const ShownPrototype& pane);
// The declaration in one line: "ACCESS RETURN NAME (PASS TYPE NAME, …)", then " throws LIST"
// when the throws field holds one and " id ID" for an event mapped to an event id.
std::string DeclarationLine(const ShownPrototype& pane);
// The field of that name ("access", "return", "name", "throws", "external", "eventid", and for a
// row from 1 "passby", "type", "argname"); the reason when there is none.
std::optional<ShownField> PrototypeField(const ShownPrototype& pane, const std::string& field, int row, std::string* error);
// Edits the field as a person: a list's entry of that text chosen, the External box clicked to
// the state ("on", "off"), an edit's text typed over and confirmed with Return. The reason when
// the field does not take it.
// Gives the field the focus as a click in it does; the reason when it does not take it.
std::optional<std::string> ClickPrototypeField(const ShownField& field, const std::string& which);
std::optional<std::string> EditPrototypeField(const ShownField& field, const std::string& which, const std::string& text);
// Opens a list field and picks the entry of that text with the mouse.
std::optional<std::string> ChoosePrototypeItem(const ShownField& field, const std::string& which, const std::string& text);
// A right click on the field, which the pane answers with its popup menu.
std::optional<std::string> RightClickPrototypeField(const ShownField& field, const std::string& which);

}  // namespace qxhost
