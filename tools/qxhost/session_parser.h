// The session file: one command a line, `#` starting a comment outside a text, texts in double
// quotes with the escapes \" \\ \n \t, control names after '@' (with ":HANDLE" for drag).
// ParseSession reads a whole file into commands or names the first line that is not one;
// FormatCommand writes a command back as the line that parses to it (the runner echoes it).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qxhost {

// One item of an answered dialog: a control by id, or by its caption (or the caption of the
// label before it).
struct DialogItem {
    std::string item;
    bool byCaption = false;
    bool operator==(const DialogItem&) const = default;
};

// What a dialog answer does to an item: types the text into it, chooses the list entry of that
// text, or ticks ("on") or clears ("off") the check box.
// In a sheet's answer, Page goes to the page of that title (the text) through its tab. Click
// clicks a button that leaves the dialog open; Pick chooses list entries as clicks would (the
// text, then the further entries with Ctrl held). Expect compares what the item shows (a list's
// chosen entry, another item's text) with the text and stops the run when they differ.
enum class DialogAction { Set, Select, Check, Page, Click, Pick, Expect };

struct DialogSetting {
    DialogItem item;
    std::string text;
    DialogAction action = DialogAction::Set;
    std::vector<std::string> more;  // Pick: the further entries
    bool operator==(const DialogSetting&) const = default;
};

// A parsed command. Which fields a verb uses is given beside each; the others stay empty.
struct SessionCommand {
    int line = 0;
    std::string verb;                  // "click", "expect" …
    std::string topic;                 // new/open/inherit KIND, answer/expect/dump WHAT
    std::string target;                // PATH, NAME, FILE, entry or property name; a control with `control`
    bool control = false;              // target is an @NAME
    std::string handle;                // drag @NAME:HANDLE
    std::vector<int> numbers;           // coordinates, moves, MS, a command or dialog id
    std::string view;                  // … in VIEW
    bool shift = false;
    bool ctrl = false;
    std::vector<std::string> words;    // keys, a button, yes/no, the VIEW of snapshot
    std::vector<std::string> controls; // expect selection/controls @A @B …
    std::optional<std::string> text;   // the quoted text (a LIBRARY and a COMMENT too)
    std::vector<DialogSetting> settings;
    std::optional<DialogItem> press;

    // Equal but for the line.
    bool SameAs(const SessionCommand& other) const;
};

struct ParsedSession {
    std::vector<SessionCommand> commands;
    int errorLine = 0;   // 0: no error
    std::string error;   // what is wrong with that line
};

// Every line of the text; stops at the first line that is not a command.
ParsedSession ParseSession(const std::string& text);
// One line (without its newline); false with the reason when it is not a command. A blank or
// comment line gives true and an empty verb.
bool ParseLine(const std::string& line, SessionCommand* command, std::string* error);

std::string FormatCommand(const SessionCommand& command);
// A text as the session writes it: in quotes, with its escapes.
std::string QuoteText(const std::string& text);

}  // namespace qxhost
