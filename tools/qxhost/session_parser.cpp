/*
 * Turns the text of a session into a list of SessionCommand values and turns a command back into a
 * line of text. ParseSession cuts the text at newlines and hands the pieces to ParseLine, which
 * splits one into tokens, looks its first word up in kVerbs and lets that verb's reader fill the
 * command through a Cursor. The readers return nothing: what is missing or wrong is thrown as a
 * LineError, which ParseLine catches and turns into its error string. What a reader leaves unread
 * is refused afterwards, so the readers do not check for leftovers themselves. FormatCommand goes
 * the other way and depends on the fields in which the readers stored things, so a change to a
 * reader's fields or order has to be matched there.
 */
#include "tools/qxhost/session_parser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <utility>

#include "tools/qxhost/session_style_bar.h"
#include "tools/qxhost/session_vocabulary.h"

namespace qxhost {
namespace {

// The bound holds for the magnitude, so -1000000 is accepted too. It has seven digits, and
// IsNumber's limit on the digit count relies on that: raising this value past 9999999 needs that
// limit raised as well.
constexpr long kLargestNumber = 1000000;

// The order matters: Cursor::Take uses the value as an index into its kKindNames.
enum class TokenKind { Word, Text, Name };

// The value is stored without its quotes or its '@', with escapes already read, so the kind is
// what tells the text "in" from the keyword in.
struct Token {
    TokenKind kind;
    std::string value;
};

// What a line's tokens do not give: the message that ParseLine hands back.
struct LineError {
    // Complete as it stands when it comes from the tokenizer; Cursor::Fail puts the verb in front
    // of its own messages.
    std::string message;
};

// The carriage return counts as a blank because ParseSession cuts at the newline alone: a line
// that ends in CR LF would otherwise carry the CR into its last word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Zero means an unknown escape. No known escape yields zero, so QuotedText can use it as its
// failure sign.
char EscapedCharacter(char c) {
    switch (c) {
    case '"': return '"';
    case '\\': return '\\';
    case 'n': return '\n';
    case 't': return '\t';
    default: return 0;
    }
}

// The text in double quotes that starts at `at`, its escapes read; `at` ends past the closing
// quote, which a blank or the line's end must follow.
std::string QuotedText(const std::string& line, size_t& at) {
    std::string text;
    // The first increment steps over the opening quote. Reaching the end of the line before a
    // closing quote is an error, so a text cannot run over several lines; a newline in it is
    // written as \n.
    for (++at;; ++at) {
        if (at >= line.size()) throw LineError{"a text is not closed by a double quote"};
        if (line[at] == '"') break;
        if (line[at] == '\\') {
            // A backslash that is the last character of the line has nothing to escape and is
            // reported as an unknown escape, without reading past the end.
            char escaped = at + 1 < line.size() ? EscapedCharacter(line[at + 1]) : 0;
            if (escaped == 0) throw LineError{"unknown escape in a text (\\\" \\\\ \\n \\t are known)"};
            text.push_back(escaped);
            // Steps onto the escaped character, and the loop's own increment then steps past it.
            // Without this, the quote in \" would be seen again and would close the text.
            ++at;
        } else {
            text.push_back(line[at]);
        }
    }
    ++at;
    // So "A"B is an error rather than two tokens, and so is a '#' comment that touches the closing
    // quote.
    if (at < line.size() && !IsBlank(line[at])) throw LineError{"a text is followed by '" + line.substr(at, 1) + "' without a space"};
    return text;
}

// The characters '"', '@' and '#' have their special meaning at the start of a token. Inside a
// word '@' and '#' are ordinary, so a#b is one word, while a # b is the word a and a comment.
std::vector<Token> Tokenize(const std::string& line) {
    std::vector<Token> tokens;
    size_t at = 0;
    while (true) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        // A line that is blank or holds just a comment gives an empty list, which ParseLine
        // accepts as a line without a command.
        if (at >= line.size() || line[at] == '#') return tokens;
        if (line[at] == '"') {
            tokens.push_back({TokenKind::Text, QuotedText(line, at)});
            continue;
        }
        // The '@' is left out of the value by starting one character later; Describe and
        // FormatCommand put it back.
        bool name = line[at] == '@';
        size_t start = name ? at + 1 : at;
        at = start;
        std::string word;
        while (at < line.size() && !IsBlank(line[at])) {
            // A setting's value may be quoted right after its '=': KEY="A B" is the word "KEY=A B".
            if (line[at] == '"' && !name && at > start && line[at - 1] == '=') {
                // Keeps KEY= as it stands and appends the unescaped value. QuotedText leaves the
                // position after the closing quote and insists on a blank or the line's end there,
                // so the word is finished. The word holds at least the '=', so the emptiness test
                // further down still tells this case from a plain word, even for KEY="".
                word = line.substr(start, at - start);
                word += QuotedText(line, at);
                break;
            }
            // Reached for a quote that does not follow an '=', as in A"B", and for a quote
            // anywhere in a name.
            if (line[at] == '"') throw LineError{"a double quote inside a word"};
            ++at;
        }
        // Catches '@' followed by a blank or the end of the line, which would otherwise become a
        // name with an empty value.
        if (name && at == start) throw LineError{"'@' without a control name"};
        tokens.push_back({name ? TokenKind::Name : TokenKind::Word, word.empty() ? line.substr(start, at - start) : word});
    }
}

// Shows a token in an error message much as the session wrote it: a text gets its quotes and
// escapes back, a name its '@'.
std::string Describe(const Token& token) {
    switch (token.kind) {
    case TokenKind::Text: return QuoteText(token.value);
    case TokenKind::Name: return "@" + token.value;
    default: return "'" + token.value + "'";
    }
}

// Reads a line's tokens in order for one verb; each reader throws what is missing or wrong.
class Cursor {
public:
    // Takes the tokens after the verb; the verb itself serves for the error messages.
    Cursor(std::vector<Token> tokens, std::string verb) : tokens_(std::move(tokens)), verb_(std::move(verb)) {}

    bool AtEnd() const { return at_ >= tokens_.size(); }
    const Token* Peek() const { return AtEnd() ? nullptr : &tokens_[at_]; }
    bool PeekKind(TokenKind kind) const { return !AtEnd() && tokens_[at_].kind == kind; }
    bool PeekNumber() const { return PeekKind(TokenKind::Word) && IsNumber(tokens_[at_].value); }
    // Takes the word when it is next.
    bool Accept(const char* word) {
        // A keyword has to be a bare word. The same letters in double quotes are a Text token and
        // stay unread, which lets a session use a keyword as an ordinary value by quoting it.
        if (!PeekKind(TokenKind::Word) || tokens_[at_].value != word) return false;
        ++at_;
        return true;
    }

    std::string Word(const char* what) { return Take(TokenKind::Word, what).value; }
    std::string Text(const char* what) { return Take(TokenKind::Text, what).value; }
    std::string Name(const char* what) { return Take(TokenKind::Name, what).value; }
    // A word or a text: paths and names that may hold spaces.
    std::string WordOrText(const char* what) {
        std::string value = PeekKind(TokenKind::Text) ? Text(what) : Word(what);
        // Only the quoted form can get here empty, by way of "", since the tokenizer makes no
        // empty words.
        if (value.empty()) Fail(std::string(what) + " is empty");
        return value;
    }
    int Number(const char* what) {
        // A text or a name in a number's place gets this message about numbers; at the end of the
        // line the check is skipped and Word reports what is missing.
        if (!AtEnd() && !PeekKind(TokenKind::Word)) Fail(std::string(what) + " must be a whole number, not " + Describe(tokens_[at_]));
        std::string word = Word(what);
        // This comes before the general complaint so that digits beyond the limit are called out
        // of range: 2000000 passes IsDigits but fails IsNumber, while 12x fails both and gets the
        // next message.
        if (IsDigits(word) && !IsNumber(word)) Fail(std::string(what) + " is out of range (at most " + std::to_string(kLargestNumber) + ")");
        if (!IsNumber(word)) Fail(std::string(what) + " must be a whole number, not '" + word + "'");
        // IsNumber has bounded the value to a million either way, so the narrowing to int loses
        // nothing.
        return static_cast<int>(std::strtol(word.c_str(), nullptr, 10));
    }
    void End() {
        // Called by ParseLine once the verb's reader has returned. It is what refuses a surplus
        // argument, such as a word after `close`.
        if (!AtEnd()) Fail("unexpected " + Describe(tokens_[at_]));
    }
    // Does not return, so the callers go on after a failed check without a return of their own and
    // may rely on the checked condition from there.
    [[noreturn]] void Fail(const std::string& message) const { throw LineError{verb_ + ": " + message}; }

private:
    static bool IsDigits(const std::string& word) {
        // The sign is skipped when something follows it, so -12 is digits but a lone - is not.
        size_t sign = word.size() > 1 && word[0] == '-' ? 1 : 0;
        return word.size() > sign && std::all_of(word.begin() + static_cast<long>(sign), word.end(),
                                                 [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    }
    static bool IsNumber(const std::string& word) {
        size_t digits = word.size() > 1 && word[0] == '-' ? 1 : 0;
        // The count is checked before the conversion, so strtol gets at most seven digits and
        // cannot overflow. Leading zeros count as digits: 0000012 passes and 00000012 does not.
        if (digits >= word.size() || word.size() - digits > 7) return false;
        for (size_t i = digits; i < word.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
        return std::labs(std::strtol(word.c_str(), nullptr, 10)) <= kLargestNumber;
    }
    // The one place where typed tokens are consumed. The end of the line is tested before the
    // token is looked at, and the position moves on only when the kind fits, so a failure can
    // describe the token that stands there.
    const Token& Take(TokenKind kind, const char* what) {
        static const char* const kKindNames[] = {"a word", "a text in double quotes", "an @NAME"};
        if (AtEnd()) Fail(std::string("missing ") + what);
        if (tokens_[at_].kind != kind)
            Fail(std::string(what) + " must be " + kKindNames[static_cast<int>(kind)] + ", not " + Describe(tokens_[at_]));
        return tokens_[at_++];
    }

    std::vector<Token> tokens_;
    std::string verb_;
    size_t at_ = 0;
};

using Parser = void (*)(Cursor& in, SessionCommand& out);

// For verbs that stand alone; anything after them is refused by the End call in ParseLine.
void NoArguments(Cursor&, SessionCommand&) {}

void Library(Cursor& in, SessionCommand& out) { out.target = in.WordOrText("the library path"); }

// database FILE [from SCRIPT]
void Database(Cursor& in, SessionCommand& out) {
    out.target = in.WordOrText("the database file");
    if (in.AtEnd()) return;
    if (!in.Accept("from")) in.Fail("database FILE [from SCRIPT]");
    // The keyword is stored along with the path, because FormatCommand writes the words in order
    // and knows nothing of this verb: `database a.db from b.sql` comes back as it was.
    out.words = {"from", in.WordOrText("the SQL script")};
}

// Checks the word against the vocabulary but keeps it as written, so a kind code stays a kind code
// when the command is formatted.
void Kind(Cursor& in, SessionCommand& out) {
    out.topic = in.Word("the object kind");
    if (FindSessionKind(out.topic) == nullptr)
        in.Fail("unknown object kind '" + out.topic +
                "' (window, userobject, application, menu, function, structure, form or a kind code)");
}

// new KIND; a user object names its kind: new userobject cv|ev|sv|cnv|snv.
void NewKind(Cursor& in, SessionCommand& out) {
    Kind(in, out);
    // Kind has just thrown for an unknown word, so the lookup is not null here. The comparison is
    // by painter kind and not by the word, so a different spelling of the user object kind needs
    // the extra word as well.
    if (FindSessionKind(out.topic)->painterKind != kUserObjectPainterKind) return;
    static constexpr const char* kUserObjectKinds[] = {"cv", "ev", "sv", "cnv", "snv"};
    const std::string kind = in.Word("the user object kind (cv, ev, sv, cnv or snv)");
    if (std::find(std::begin(kUserObjectKinds), std::end(kUserObjectKinds), kind) == std::end(kUserObjectKinds))
        in.Fail("unknown user object kind '" + kind + "' (cv, ev, sv, cnv or snv)");
    out.words.push_back(kind);
}

// open application opens the current application, so it names none; open function without a
// name opens the function painter with nothing to show, which asks for a function.
void KindNameLibrary(Cursor& in, SessionCommand& out) {
    Kind(in, out);
    // The test is on the words themselves: a kind code in their place still needs an entry name.
    if ((out.topic == "application" || out.topic == "function") && in.AtEnd()) return;
    out.target = in.WordOrText("the entry name");
    // The library path goes into text, apart from the name in target. FormatCommand writes text in
    // quotes, and WordOrText reads it back in that form, so `open window w_main my.lib` is echoed
    // with "my.lib".
    if (!in.AtEnd()) out.text = in.WordOrText("the library path");
}

// application NAME [LIBRARY]
void Application(Cursor& in, SessionCommand& out) {
    out.target = in.WordOrText("the application name");
    if (!in.AtEnd()) out.text = in.WordOrText("the library path");
}

void Command(Cursor& in, SessionCommand& out) {
    // A number is a command id and goes into numbers; a menu path goes into text and must be
    // quoted, so File>Save without quotes is an error.
    if (in.PeekNumber()) out.numbers.push_back(in.Number("the command id"));
    else out.text = in.Text("the menu path (\"File>Save\") or command id");
    if (out.text && out.text->empty()) in.Fail("the menu path is empty");
}

// Splits @NAME:HANDLE at the first colon: @cb_ok:left gives target cb_ok and handle left. Without
// a colon the handle stays empty.
void ControlName(Cursor& in, SessionCommand& out, bool handleAllowed) {
    std::string name = in.Name("the control");
    size_t colon = name.find(':');
    // FormatCommand needs this flag to write the target with an '@'; without it the target would
    // be written as a plain word.
    out.control = true;
    out.target = name.substr(0, colon);
    // The tokenizer refused a bare '@' already; this catches @:left, where the name before the
    // colon is empty.
    if (out.target.empty()) in.Fail("'@' without a control name");
    if (colon == std::string::npos) return;
    out.handle = name.substr(colon + 1);
    if (!handleAllowed) in.Fail("a handle (@NAME:HANDLE) is for drag only");
    if (!FindHandle(out.handle))
        in.Fail("unknown handle '" + out.handle + "' (left right top bottom topleft topright bottomleft bottomright)");
}

void InView(Cursor& in, SessionCommand& out) {
    // The view is optional in the places that call this: when the next word is not `in`, nothing
    // is read and the view stays empty.
    if (in.Accept("in")) out.view = in.Word("the view code");
}

// The keys held: [shift] [ctrl], in either order.
void Modifiers(Cursor& in, SessionCommand& out) {
    out.shift = in.Accept("shift");
    out.ctrl = in.Accept("ctrl");
    // The second look covers the order `ctrl shift`, where the first one found ctrl in front. It
    // is skipped when shift was seen, so in `shift ctrl shift` the last word is left over and
    // refused.
    if (!out.shift) out.shift = in.Accept("shift");
}

// Reads click, dblclick and rclick, and tells their forms apart by the verb and the first token.
// The field, script and message forms return early, so they take no held keys; a control or a
// point goes on to the modifiers.
void Click(Cursor& in, SessionCommand& out) {
    if (in.PeekKind(TokenKind::Name)) {
        ControlName(in, out, false);
    } else if (out.verb == "rclick" && in.Accept("field")) {
        // `rclick field NAME [ROW]`: a field of the front script view's prototype pane.
        out.topic = "field";
        out.target = in.Word("the field");
        // These three belong to one row of the pane, so a row number must follow. For other fields
        // a number is left over and refused.
        if (out.target == "passby" || out.target == "type" || out.target == "argname") out.numbers.push_back(in.Number("ROW"));
        InView(in, out);
        return;
    } else if (out.verb == "rclick" && in.Accept("script")) {
        // `rclick script [in VIEW]`: the front script view's editor at its caret.
        out.topic = "script";
        InView(in, out);
        return;
    } else if (out.verb == "dblclick" && in.Accept("message")) {
        // `dblclick message N`: the N-th line of the front script view's message pane.
        out.topic = "message";
        out.numbers.push_back(in.Number("N"));
        return;
    } else {
        // A bare point is the form that remains when no other fits, so a misspelled keyword is
        // reported as X not being a whole number.
        out.numbers.push_back(in.Number("X"));
        out.numbers.push_back(in.Number("Y"));
        InView(in, out);
    }
    Modifiers(in, out);
}

// `cell ROW COLUMN [shift] [ctrl]`: a click on a cell of the structure view's grid.
void Cell(Cursor& in, SessionCommand& out) {
    // The column word is kept as read and not compared with a list here. It stands before the held
    // keys, and FormatCommand has a special case to write it there.
    out.numbers.push_back(in.Number("ROW"));
    out.words.push_back(in.Word("the column (type, name or marker)"));
    Modifiers(in, out);
}

// Four forms, told apart by the first token: rows, header, a control, or a free drag between two
// points. The count of numbers differs with the form, two for rows and controls, one for a header
// and four for the points.
void Drag(Cursor& in, SessionCommand& out) {
    if (in.Accept("rows")) {
        out.topic = "rows";
        out.numbers.push_back(in.Number("FROM"));
        out.numbers.push_back(in.Number("TO"));
        return;
    }
    if (in.Accept("header")) {
        out.topic = "header";
        out.target = in.Word("the column (type, name or marker)");
        out.numbers.push_back(in.Number("DX"));
        return;
    }
    if (in.PeekKind(TokenKind::Name)) {
        // The one caller that allows a handle. DX and DY are distances and may be negative, since
        // Number accepts a minus sign.
        ControlName(in, out, true);
        out.numbers.push_back(in.Number("DX"));
        out.numbers.push_back(in.Number("DY"));
        return;
    }
    for (const char* what : {"X1", "Y1", "X2", "Y2"}) out.numbers.push_back(in.Number(what));
    InView(in, out);
    Modifiers(in, out);
}

// `item "TEXT" [dblclick|rclick] in VIEW`: a click on the item of a view's list; the click's
// word may also follow the view (the echo writes it there).
void Item(Cursor& in, SessionCommand& out) {
    out.target = in.WordOrText("the item's text");
    // Runs before and after the view. The emptiness test lets one click word through in total, so
    // in `item "A" dblclick in V rclick` the second is left over and refused.
    auto clickWord = [&]() {
        for (const char* word : {"dblclick", "rclick"})
            if (out.words.empty() && in.Accept(word)) out.words.push_back(word);
    };
    clickWord();
    if (!in.Accept("in")) in.Fail("item \"TEXT\" [dblclick|rclick] in VIEW");
    out.view = in.Word("the view code");
    clickWord();
}

// `view CODE`: a click on the tab of the view of that code (WSL, WSS, WSV …).
void View(Cursor& in, SessionCommand& out) {
    out.target = in.Word("the view code");
    // Plain ASCII letters and digits, independent of the locale; an underscore or a hyphen is
    // refused.
    if (out.target.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") != std::string::npos)
        in.Fail("a view code is letters and digits, not '" + out.target + "'");
}

// `select script LINE COLUMN LINE COLUMN [in VIEW]`: a drag over the editor's text.
void Select(Cursor& in, SessionCommand& out) {
    if (!in.Accept("script")) in.Fail("expected 'script'");
    out.topic = "script";
    for (const char* what : {"LINE", "COLUMN", "LINE", "COLUMN"}) out.numbers.push_back(in.Number(what));
    InView(in, out);
}

void Keys(Cursor& in, SessionCommand& out) {
    // The body runs before the end is tested, so at least one key is demanded. The chord is parsed
    // here just to check it, and the key is kept in its written form.
    do {
        std::string key = in.Word("a key");
        if (!ParseKeyChord(key)) in.Fail("unknown key '" + key + "'");
        out.words.push_back(key);
    } while (!in.AtEnd());
}

void Type(Cursor& in, SessionCommand& out) { out.text = in.Text("the text"); }

// `… refused "REASON"` at the end of save, saveas or property: the save is expected to store
// nothing, the value not to be taken, for a reason that holds REASON; kept as the words
// "refused" and REASON.
void RefusedReason(Cursor& in, SessionCommand& out) {
    // When the word is absent nothing is read, and whatever else stands there is left for the End
    // check.
    if (!in.Accept("refused")) return;
    // Two words exactly: FormatCommand recognises a refusal by that count.
    out.words = {"refused", in.Text("the reason of the refusal")};
}

// `property NAME "VALUE" [refused "REASON"]`, or `property NAME press` for a command entry or the
// entry's button.
void Property(Cursor& in, SessionCommand& out) {
    out.target = in.WordOrText("the property name");
    // The keyword has to be bare, so `property NAME "press"` sets the value press instead. This
    // form leaves one word and no text, which keeps it apart from a refusal in FormatCommand.
    if (in.Accept("press")) {
        out.words.push_back("press");
        return;
    }
    out.text = in.Text("the value");
    RefusedReason(in, out);
}

// Accepts an id, a caption or a button word, and marks whether it was a caption. The mark matters:
// "ok" in quotes is a control captioned ok, while ok without quotes is the button word.
DialogItem ReadDialogItem(Cursor& in, const char* what) {
    if (in.PeekKind(TokenKind::Text)) return {in.Text(what), true};
    // The number is turned back into decimal digits, so 007 and 7 give the same item and compare
    // equal.
    if (in.PeekNumber()) return {std::to_string(in.Number(what)), false};
    std::string word = in.Word(what);
    if (ButtonOfWord(word) == 0) in.Fail(std::string(what) + " must be an id, a \"Caption\" or a button word, not '" + word + "'");
    return {word, false};
}

// The steps of a dialog's answer, ending with press BUTTON.
void DialogSteps(Cursor& in, SessionCommand& out, bool sheet) {
    // Reads steps until a word that starts no step, then requires press. A page step exists for
    // sheets alone: in a dialog the word page ends the loop and produces the complaint about the
    // missing press.
    for (;;) {
        DialogSetting setting;
        if (sheet && in.Accept("page")) {
            setting.action = DialogAction::Page;
            setting.text = in.Text("the page's title");
            out.settings.push_back(std::move(setting));
            continue;
        }
        // The word set is tested last and assigns no action, so such a step keeps the action that
        // a new DialogSetting starts with.
        if (in.Accept("select")) setting.action = DialogAction::Select;
        else if (in.Accept("check")) setting.action = DialogAction::Check;
        else if (in.Accept("click")) setting.action = DialogAction::Click;
        else if (in.Accept("pick")) setting.action = DialogAction::Pick;
        else if (in.Accept("expect")) setting.action = DialogAction::Expect;
        else if (in.Accept("scroll")) setting.action = DialogAction::Scroll;
        else if (!in.Accept("set")) break;
        setting.item = ReadDialogItem(in, "the item");
        // A click needs nothing after its item; the empty branch keeps it from reaching the last
        // one, which would demand a text.
        if (setting.action == DialogAction::Click) {
        } else if (setting.action == DialogAction::Pick) {
            // The first entry is required and the quoted texts directly after it are taken as
            // further entries. The next step's keyword is a bare word, so it ends the list.
            setting.text = in.Text("the entry's text");
            while (in.PeekKind(TokenKind::Text)) setting.more.push_back(in.Text("the entry's text"));
        } else if (setting.action == DialogAction::Check) {
            setting.text = in.Word("on or off");
            if (setting.text != "on" && setting.text != "off") in.Fail("check takes on or off, not '" + setting.text + "'");
        } else if (setting.action == DialogAction::Scroll) {
            setting.text = in.Word("the way: up, down, pageup, pagedown, top or bottom");
            if (ScrollCodeOfWord(setting.text) < 0) in.Fail("scroll takes up, down, pageup, pagedown, top or bottom, not '" + setting.text + "'");
        } else {
            // For select, set and expect. The text must be quoted but may be empty, which allows
            // setting a field to nothing.
            setting.text = in.Text(setting.action == DialogAction::Select ? "the entry's text" : "the item's text");
        }
        out.settings.push_back(std::move(setting));
    }
    // The press is required even when there are no steps, and since the function ends with it, a
    // step written after it is refused.
    if (!in.Accept("press")) in.Fail("a dialog's answer ends with press BUTTON");
    if (sheet) {
        const std::string button = in.Word("ok, cancel or apply");
        if (button != "ok" && button != "cancel" && button != "apply") in.Fail("a sheet is answered with ok, cancel or apply, not '" + button + "'");
        // A sheet takes one of three fixed words here, not an id or a caption, so the item is
        // marked as a word and is formatted without quotes.
        out.press = DialogItem{button, false};
        return;
    }
    out.press = ReadDialogItem(in, "the button");
}

// Fills different fields depending on what is answered: a message box's button goes into words, a
// chosen path or a popup item into text, and a dialog or sheet into settings and press.
void Answer(Cursor& in, SessionCommand& out) {
    out.topic = in.Word("what to answer (messagebox or dialog)");
    if (out.topic == "messagebox") {
        std::string button = in.Word("the button");
        if (ButtonOfWord(button) == 0) in.Fail("unknown button '" + button + "' (ok cancel yes no retry ignore abort)");
        out.words.push_back(button);
        return;
    }
    if (out.topic == "file") {
        // answer file "PATH" | cancel
        if (in.PeekKind(TokenKind::Text)) out.text = in.Text("the chosen file");
        else if (!in.Accept("cancel")) in.Fail("a file dialog is answered with a \"PATH\" or cancel");
        else out.words.push_back("cancel");
        return;
    }
    if (out.topic == "popup") {
        // answer popup "ITEM": the item of the next popup menu to pick
        out.text = in.Text("the popup menu's item");
        return;
    }
    if (out.topic != "dialog" && out.topic != "sheet")
        in.Fail("can answer a messagebox, a dialog, a sheet, a file dialog or a popup, not '" + out.topic + "'");
    // The sheet's caption is required. A dialog may be named by id or by caption, or not at all:
    // in `answer dialog press ok` the next token is neither a number nor a text, so both fields
    // stay empty and the steps begin.
    const bool sheet = out.topic == "sheet";
    if (sheet) out.target = in.Text("the sheet's caption");
    else if (in.PeekNumber()) out.numbers.push_back(in.Number("the dialog id"));
    else if (in.PeekKind(TokenKind::Text)) out.target = in.Text("the dialog's caption");
    DialogSteps(in, out, sheet);
}

// `window "CAPTION" STEPS… press BUTTON`: a dialog's steps on a modeless window.
void Window(Cursor& in, SessionCommand& out) {
    out.target = in.Text("the window's caption");
    DialogSteps(in, out, false);
}

// save [refused "REASON"]
void Save(Cursor& in, SessionCommand& out) { RefusedReason(in, out); }

// saveas NAME ["COMMENT"] [refused "REASON"]
void SaveAs(Cursor& in, SessionCommand& out) {
    out.target = in.WordOrText("the entry name");
    // The comment is recognised by its quotes, so in `saveas w_copy refused "locked"` the bare
    // word refused is not taken for it.
    if (in.PeekKind(TokenKind::Text)) out.text = in.Text("the comment");
    RefusedReason(in, out);
}

void Wait(Cursor& in, SessionCommand& out) {
    out.numbers.push_back(in.Number("the milliseconds"));
    // Number lets negative values through, so the sign has to be checked here.
    if (out.numbers.back() < 0) in.Fail("cannot wait for a negative time");
}

void ControlList(Cursor& in, SessionCommand& out) {
    // ControlName writes into target and control, so the name is copied to the list after each
    // call. No names at all is accepted and leaves the list empty.
    while (in.PeekKind(TokenKind::Name)) {
        ControlName(in, out, false);
        out.controls.push_back(out.target);
    }
    // Clears what the last ControlName call left behind; otherwise FormatCommand would write the
    // last control once as the target and again from the list.
    out.target.clear();
    out.control = false;
}

void Expect(Cursor& in, SessionCommand& out) {
    // The topic selects a second, smaller reader from kForms in the way ParseLine selects a verb.
    // Forms that need one quoted text share Type, and `property` and the control lists reuse the
    // readers of the same shape.
    out.topic = in.Word("what to expect");
    struct Form {
        const char* topic;
        Parser read;
    };
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // a constant. One that captured a local could not be placed here.
    static constexpr Form kForms[] = {
        {"messagebox", Type},
        {"property", Property},
        {"selection", ControlList},
        {"controls", ControlList},
        {"caption", Type},
        {"status", Type},
        {"undo", Type},
        {"printed", [](Cursor& in, SessionCommand& out) {
             out.target = in.WordOrText("the printed file");
             if (in.Accept("pages")) {
                 // The number is checked by Number and stored as a word behind its keyword, so
                 // FormatCommand writes both in the order in which they were read.
                 out.words = {"pages", std::to_string(in.Number("the page count"))};
                 return;
             }
             if (!in.Accept("text")) in.Fail("expect printed FILE pages N, or text \"TEXT\"");
             out.words = {"text"};
             out.text = in.Text("the line");
         }},
        // The view may come before the text too: the echo writes it there.
        {"script", [](Cursor& in, SessionCommand& out) {
             InView(in, out);
             out.text = in.Text("the script's text");
             // The second look is made when the first found no view, so a view given on both sides
             // of the text is refused.
             if (out.view.empty()) InView(in, out);
         }},
        {"caret", [](Cursor& in, SessionCommand& out) {
             out.numbers.push_back(in.Number("LINE"));
             out.numbers.push_back(in.Number("COLUMN"));
             InView(in, out);
         }},
        // The message pane's lines, each a word or a text; none: an empty pane.
        {"messages", [](Cursor& in, SessionCommand& out) {
             while (!in.AtEnd()) out.words.push_back(in.WordOrText("a message line"));
         }},
        // The structure list's items, in list order.
        {"structures", [](Cursor& in, SessionCommand& out) {
             while (!in.AtEnd()) out.words.push_back(in.WordOrText("a structure name"));
         }},
        // The structure view's member rows, each "TYPE NAME".
        {"members", [](Cursor& in, SessionCommand& out) {
             while (!in.AtEnd()) out.words.push_back(in.WordOrText("a member \"TYPE NAME\""));
         }},
        // The prototype pane's declaration in one line.
        {"list", [](Cursor& in, SessionCommand& out) {
             // The list is named first and its items follow; with no items the words stay empty.
             out.target = in.Word("the list view's code");
             while (!in.AtEnd()) out.words.push_back(in.WordOrText("an item's text"));
         }},
        {"prototype", [](Cursor& in, SessionCommand& out) {
             InView(in, out);
             out.text = in.Text("the declaration");
             if (out.view.empty()) InView(in, out);
         }},
        // The open completion list's entries in order; include: these among them; none: no list.
        {"completions", [](Cursor& in, SessionCommand& out) {
             if (in.Accept("none")) {
                 out.words.push_back("none");
                 return;
             }
             // The keyword becomes the first word, ahead of the entries. At least one quoted entry
             // must follow, with or without it.
             if (in.Accept("include")) out.words.push_back("include");
             do out.words.push_back(in.Text("an entry"));
             while (!in.AtEnd());
         }},
        // A command of the menu bar, enabled or grayed as a person sees it opening the menus.
        {"command", [](Cursor& in, SessionCommand& out) {
             out.text = in.Text("the menu path");
             std::string state = in.Word("enabled or grayed");
             if (state != "enabled" && state != "grayed") in.Fail("a command is enabled or grayed, not '" + state + "'");
             out.words.push_back(state);
         }},
        {"modified", [](Cursor& in, SessionCommand& out) {
             std::string answer = in.Word("yes or no");
             if (answer != "yes" && answer != "no") in.Fail("modified is yes or no, not '" + answer + "'");
             out.words.push_back(answer);
         }},
    };
    // The first form with this topic does the reading and ends the function, so the message below
    // is reached for unknown topics alone.
    for (const Form& form : kForms)
        if (out.topic == form.topic) return form.read(in, out);
    in.Fail("unknown expectation '" + out.topic +
            "' (messagebox property selection controls caption status modified command undo script caret printed messages prototype members list structures completions)");
}

// `script @NAME [EVENT]` opens a control's script, `script event EVENT` picks an event of the
// object shown, `script object @NAME` another object, `script function NAME` one of its
// functions and `script declare SECTION` a declare section in the declaration view.
void Script(Cursor& in, SessionCommand& out) {
    // A leading control name is the short form: the topic stays empty, which sets it apart from
    // `script object @NAME`, and the event is optional.
    if (in.PeekKind(TokenKind::Name)) {
        ControlName(in, out, false);
        if (!in.AtEnd()) out.words.push_back(in.Word("the event"));
        return;
    }
    out.topic = in.Word("@NAME, event, object, function or declare");
    if (out.topic == "event" || out.topic == "function") {
        out.words.push_back(in.Word(out.topic == "event" ? "the event" : "the function"));
    } else if (out.topic == "object") {
        if (!in.PeekKind(TokenKind::Name)) in.Fail("script object takes @NAME");
        ControlName(in, out, false);
    } else if (out.topic == "declare") {
        std::string section = in.Word("the section");
        // A section may consist of two words, joined here with a space. `local` must be followed
        // by externals, while `global` is complete alone and takes a second word when there is
        // one. A wrong second word, as in `global shared`, then fails the comparison with the
        // list.
        if (section == "local" || (section == "global" && !in.AtEnd())) section += " " + in.Word("externals");
        static const char* const kSections[] = {"instance", "shared", "global", "local externals", "global externals"};
        bool known = false;
        for (const char* name : kSections) known = known || section == name;
        if (!known) in.Fail("script declare takes instance, shared, global, local externals or global externals, not '" + section + "'");
        out.words.push_back(section);
    } else {
        in.Fail("script takes @NAME [EVENT], event EVENT, object @NAME, function NAME or declare SECTION, not '" + out.topic + "'");
    }
}

// `field FIELD [ROW] ["TEXT"] [in VIEW]`: a field of the prototype pane, a row's from 1, or the
// script editor (`script`); without a text the field is clicked.
// `choose NAME [ROW] "ITEM"`: an entry of a list field of the prototype pane.
void Choose(Cursor& in, SessionCommand& out) {
    out.topic = in.Word("the field");
    // The item is required and the view has to stand before it, since the view is not looked for
    // again after the text.
    if (out.topic == "passby" || out.topic == "type") out.numbers.push_back(in.Number("ROW"));
    InView(in, out);
    out.text = in.Text("the entry's text");
}

void Field(Cursor& in, SessionCommand& out) {
    out.topic = in.Word("the field");
    // Three fields take a row here, one more than in Choose: argname can be typed into but is not
    // read as a list field there.
    if (out.topic == "passby" || out.topic == "type" || out.topic == "argname") out.numbers.push_back(in.Number("ROW"));
    InView(in, out);
    // The text stays unset, which is different from an empty text given as "": that one is present
    // and holds nothing.
    if (in.AtEnd()) return;
    out.text = in.Text("the field's text");
    if (out.view.empty()) InView(in, out);
}

void Dump(Cursor& in, SessionCommand& out) {
    out.topic = in.Word("what to dump");
    // The topics that may stand alone. properties and run are listed although they also take an
    // optional word: with nothing after them their branches below are skipped, and the loop at the
    // end must find them here.
    static const char* const kTopics[] = {"windows", "views", "controls", "properties", "layout", "undo", "log", "messages", "application", "form", "run", "messagelist", "grid"};
    if (out.topic == "entry" || out.topic == "printed") {
        out.target = in.WordOrText(out.topic == "entry" ? "the entry name" : "the printed file");
        return;
    }
    if (out.topic == "rowsheet" || out.topic == "ole" || out.topic == "drawn") return ControlName(in, out, false);
    if (out.topic == "event") {
        // The control is optional but the event is not: `dump event @cb_ok clicked` names both,
        // `dump event open` just the event.
        if (in.PeekKind(TokenKind::Name)) ControlName(in, out, false);
        out.text = in.Word("the event");
        return;
    }
    if (out.topic == "script" || out.topic == "prototype") return InView(in, out);
    if (out.topic == "list") {
        out.target = in.Word("the list view's code");
        return;
    }
    // Applies when something follows; the one word accepted is then checked, and a bare `dump
    // properties` goes on to the list of topics.
    if (out.topic == "properties" && !in.AtEnd()) {
        out.target = in.Word("drawn");
        if (out.target != "drawn") in.Fail("dump properties takes drawn or nothing, not '" + out.target + "'");
        return;
    }
    if (out.topic == "run" && !in.AtEnd()) {
        out.target = in.Word("shown");
        if (out.target != "shown") in.Fail("dump run takes shown or nothing, not '" + out.target + "'");
        return;
    }
    if (out.topic == "output") {
        if (!in.AtEnd()) out.target = in.WordOrText("the output tab");
        return;
    }
    for (const char* topic : kTopics)
        if (out.topic == topic) return;
    in.Fail("unknown dump '" + out.topic + "' (windows views controls properties layout undo entry rowsheet event printed ole log script messages application prototype output messagelist form run grid list drawn)");
}

void Snapshot(Cursor& in, SessionCommand& out) {
    out.target = in.WordOrText("the picture file");
    // The view code follows the file directly, without the word in that other commands use.
    if (!in.AtEnd()) out.words.push_back(in.Word("the view code"));
}

// print options KEY=VALUE … | print library FILE OUTPUT | print entries LIBRARY OUTPUT NAME.EXT …
// | print script OUTPUT | print OUTPUT [cancel at PAGE]; a value with blanks is quoted (KEY="A B",
// or "KEY=A B").
void Print(Cursor& in, SessionCommand& out) {
    // The keywords are bare words, so an output file that is called options or script can still be
    // named by quoting it.
    if (in.Accept("options")) {
        out.topic = "options";
        // At least one setting is required. Both ways of quoting a value have become the same
        // KEY=VALUE string by this point, so one check for the '=' serves both.
        do {
            std::string setting = in.WordOrText("a KEY=VALUE setting");
            if (setting.find('=') == std::string::npos) in.Fail("'" + setting + "' is not KEY=VALUE");
            out.words.push_back(setting);
        } while (!in.AtEnd());
        return;
    }
    for (const char* topic : {"library", "entries"}) {
        if (!in.Accept(topic)) continue;
        out.topic = topic;
        out.target = in.WordOrText("the library path");
        // The output file is the first word and the entry names follow it, so a reader of this
        // command must skip one word to reach the entries.
        out.words.push_back(in.WordOrText("the output file"));
        if (out.topic == "entries") {
            do out.words.push_back(in.WordOrText("an entry name (NAME.EXT)"));
            while (!in.AtEnd());
        }
        return;
    }
    if (in.Accept("script")) out.topic = "script";
    out.target = in.WordOrText("the output file");
    // A script print ends here, so a `cancel` after it is left over and refused; for a plain print
    // it is optional.
    if (out.topic == "script" || !in.Accept("cancel")) return;
    if (!in.Accept("at")) in.Fail("cancel at PAGE");
    const int page = in.Number("the page");
    if (page < 1) in.Fail("the page counts from 1");
    out.words = {"cancel", "at", std::to_string(page)};
}

// A day that the calendar has: the fields read back unchanged from the moment they give.
bool IsCalendarMoment(const int fields[6]) {
    // The time functions normalise instead of refusing: February 30 of 2023 becomes March 2, so
    // the month read back is 2 where 1 was put in, and the day is refused. A second of 60 rolls
    // into the next minute and is refused in the same way. Years count from 1900 and months from 0
    // in this structure.
    std::tm parts{};
    parts.tm_year = fields[0] - 1900;
    parts.tm_mon = fields[1] - 1;
    parts.tm_mday = fields[2];
    parts.tm_hour = fields[3];
    parts.tm_min = fields[4];
    parts.tm_sec = fields[5];
    // timegm changes the structure it is given, so it works on a copy and parts keeps the fields
    // for the comparison. Both conversions use UTC, so the result does not depend on the time zone
    // or on summer time.
    std::tm given = parts;
    const std::time_t moment = timegm(&given);  // which also puts given's fields into their ranges
    std::tm back{};
    gmtime_r(&moment, &back);
    return back.tm_year == parts.tm_year && back.tm_mon == parts.tm_mon && back.tm_mday == parts.tm_mday &&
           back.tm_hour == parts.tm_hour && back.tm_min == parts.tm_min && back.tm_sec == parts.tm_sec;
}

void Clock(Cursor& in, SessionCommand& out) {
    out.words.push_back(in.Word("the date (YYYY-MM-DD)"));
    out.words.push_back(in.Word("the time (HH:MM:SS)"));
    int fields[6] = {};
    char end = 0;
    // Joined again so that one scan checks both parts and their separators.
    const std::string moment = out.words[0] + " " + out.words[1];
    // Exactly six conversions must succeed. The final %c would make it seven if a character were
    // left over, so 10:20:30x is refused. The widths are upper limits, so 2024-1-5 is accepted as
    // well. The year range is tested before the calendar check is made.
    if (std::sscanf(moment.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &fields[0], &fields[1], &fields[2], &fields[3], &fields[4],
                    &fields[5], &end) != 6 ||
        fields[0] < 1970 || fields[0] > 2999 || !IsCalendarMoment(fields))
        in.Fail("'" + moment + "' is not a moment YYYY-MM-DD HH:MM:SS from 1970 to 2999");
}

// `setting SECTION KEY VALUE`: a key of the run's initialization file.
void Setting(Cursor& in, SessionCommand& out) {
    out.words.push_back(in.WordOrText("the section"));
    out.words.push_back(in.WordOrText("the key"));
    out.words.push_back(in.WordOrText("the value"));
}

// `pick completion "TEXT"`: a double click on that entry of the open completion list;
// `pick dropdown "TEXT" [in VIEW]`: that entry of the script selector's dropped-down list.
void Pick(Cursor& in, SessionCommand& out) {
    if (in.Accept("dropdown")) out.topic = "dropdown";
    else if (in.Accept("completion")) out.topic = "completion";
    else in.Fail("pick takes completion \"TEXT\" or dropdown \"TEXT\"");
    // The entry is quoted in both forms; the view that may follow belongs to the dropdown form
    // alone.
    out.text = in.Text("the entry");
    if (out.topic == "dropdown") InView(in, out);
}

// `stylebar bold|italic|underline|left|center|right`, `stylebar size N`, `stylebar face
// "FACE"`, `stylebar textcolor|backcolor RGB`, `stylebar border NAME`.
void StyleBar(Cursor& in, SessionCommand& out) {
    // The items with a value come first, each reading its own kind of argument; what remains must
    // be a button, which takes none.
    out.topic = in.Word("the style bar item");
    if (out.topic == "size") {
        out.numbers.push_back(in.Number("the size"));
    } else if (out.topic == "face") {
        out.text = in.Text("the face");
    } else if (out.topic == "textcolor" || out.topic == "backcolor") {
        const std::string colour = in.Word("the colour");
        // Cursor::Number cannot be used because it stops at 1000000, and a colour goes up to
        // 0xFFFFFF, which is 16777215. The limit of eight digits keeps strtoul from overflowing,
        // and the check for digits excludes a sign. The colour is kept as the word that was
        // written.
        if (colour.empty() || colour.size() > 8 || colour.find_first_not_of("0123456789") != std::string::npos ||
            std::strtoul(colour.c_str(), nullptr, 10) > 0xFFFFFF)
            in.Fail("the colour must be a number from 0 to 16777215, not '" + colour + "'");
        out.words.push_back(colour);
    } else if (out.topic == "border") {
        out.words.push_back(in.Word("the border"));
    } else if (!IsStyleBarButton(out.topic)) {
        in.Fail("takes bold, italic, underline, left, center, right, size, face, textcolor, backcolor or border, not '" +
                out.topic + "'");
    }
}

struct Verb {
    const char* name;
    Parser read;
};
// Searched from the start by ParseLine. Verbs of the same shape share a reader, and Click asks for
// the verb to tell its three apart. A new verb needs its entry here and, if its parts do not come
// in FormatCommand's usual order, a case there.
constexpr Verb kVerbs[] = {
    {"library", Library}, {"application", Application}, {"new", NewKind},     {"open", KindNameLibrary}, {"inherit", KindNameLibrary},
    {"command", Command}, {"click", Click},    {"dblclick", Click},       {"rclick", Click},
    {"drag", Drag},       {"key", Keys},       {"type", Type},            {"property", Property},
    {"answer", Answer},   {"save", Save},        {"saveas", SaveAs},      {"close", NoArguments},
    {"wait", Wait},       {"expect", Expect},  {"dump", Dump},            {"snapshot", Snapshot},
    {"print", Print},     {"clock", Clock},      {"script", Script},
    {"database", Database}, {"select", Select},
    {"field", Field}, {"choose", Choose}, {"cell", Cell}, {"item", Item}, {"window", Window},
    {"setting", Setting}, {"pick", Pick}, {"stylebar", StyleBar}, {"view", View},
};

// True when the tokenizer would not read the bare word back unchanged: a leading '@' or '#' means
// something else, and blanks, quotes and newlines end or break a word. A backslash is no reason,
// because escapes are read in quoted texts alone, so C:\lib stays bare.
bool NeedsQuotes(const std::string& word) {
    if (word.empty() || word[0] == '@' || word[0] == '#') return true;
    for (char c : word)
        if (IsBlank(c) || c == '"' || c == '\n') return true;
    return false;
}

// A print option as it is written: KEY=VALUE, the value quoted when it needs it.
std::string FormatSetting(const std::string& setting) {
    // Without an '=' the position is npos, and npos + 1 wraps to 0, so the key is empty, needs
    // quotes, and the whole string is quoted. Otherwise KEY=A B becomes KEY="A B", and a key that
    // itself holds a blank gets the quotes around the whole setting.
    const size_t equals = setting.find('=');
    const std::string key = setting.substr(0, equals + 1);
    if (NeedsQuotes(key)) return QuoteText(setting);
    const std::string value = setting.substr(equals + 1);
    return key + (NeedsQuotes(value) ? QuoteText(value) : value);
}

// A word as it reads back as one: bare, KEY="VALUE" when only its value after the first '='
// needs quotes (as the word was read), else quoted.
std::string WordOrQuoted(const std::string& word) { return NeedsQuotes(word) ? FormatSetting(word) : word; }

// Keeps the difference that ReadDialogItem made: a caption goes back into quotes, an id or a
// button word stays bare.
std::string FormatItem(const DialogItem& item) { return item.byCaption ? QuoteText(item.item) : item.item; }

}  // namespace

// Compares what a command says and leaves out its line number, so the same command at two places
// of a session is equal. A new field of SessionCommand has to be added here to count.
bool SessionCommand::SameAs(const SessionCommand& other) const {
    return verb == other.verb && topic == other.topic && target == other.target && control == other.control &&
           handle == other.handle && numbers == other.numbers && view == other.view && shift == other.shift &&
           ctrl == other.ctrl && words == other.words && controls == other.controls && text == other.text &&
           settings == other.settings && press == other.press;
}

// Returns true with an empty verb for a blank line or a comment, so a caller has to test the verb
// before using the command. The error string is written on failure and left alone otherwise.
bool ParseLine(const std::string& line, SessionCommand* command, std::string* error) {
    *command = SessionCommand{};
    try {
        std::vector<Token> tokens = Tokenize(line);
        if (tokens.empty()) return true;
        if (tokens[0].kind != TokenKind::Word) throw LineError{"a line starts with a command, not " + Describe(tokens[0])};
        const std::string verb = tokens[0].value;
        // Removed so that the cursor starts at the first argument.
        tokens.erase(tokens.begin());
        for (const Verb& known : kVerbs) {
            if (verb != known.name) continue;
            // The tokens are moved away inside the loop, which is sound because this pass ends in
            // a return or a throw and the loop does not go on to use them again.
            Cursor in(std::move(tokens), verb);
            // Set before the reader runs, since Click reads it to choose among its forms.
            command->verb = verb;
            known.read(in, *command);
            // Must come after the reader, which may stop early wherever its form is complete.
            in.End();
            return true;
        }
        throw LineError{"unknown command '" + verb + "'"};
    } catch (const LineError& failure) {
        *command = SessionCommand{};
        *error = failure.message;
        return false;
    }
}

// All or nothing: the first line that fails ends the parse, and the commands read so far are
// dropped, so a caller does not get part of a session.
ParsedSession ParseSession(const std::string& text) {
    ParsedSession session;
    size_t start = 0;
    // The comparison includes the size itself, so a last line without a newline is read, and a
    // text that ends in a newline yields one more empty line, which adds no command. The last
    // piece sets the start to one past the size, which ends the loop.
    for (int line = 1; start <= text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        SessionCommand command;
        if (!ParseLine(text.substr(start, end - start), &command, &session.error)) {
            session.errorLine = line;
            session.commands.clear();
            return session;
        }
        // Set after ParseLine, which begins by resetting the command and would wipe it out.
        // Skipped lines still advance the count, so the numbers match the text.
        command.line = line;
        if (!command.verb.empty()) session.commands.push_back(std::move(command));
        start = end + 1;
    }
    return session;
}

// The inverse of QuotedText: the four characters escaped here are the ones EscapedCharacter reads.
// A new escape has to be added in both places.
std::string QuoteText(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\t': quoted += "\\t"; break;
        default: quoted.push_back(c);
        }
    }
    return quoted + "\"";
}

// Writes the parts in one fixed order: topic, target, numbers, view, held keys, words, controls,
// text, steps and press. The readers that accept a view or click word in two places do so to match
// this order.
std::string FormatCommand(const SessionCommand& command) {
    std::string line = command.verb;
    auto add = [&line](const std::string& part) { line.append(1, ' ').append(part); };
    // save, saveas and a refused property: the comment or value, then the refusal the session
    // expects with its reason quoted.
    if (command.verb == "save" || command.verb == "saveas" || (command.verb == "property" && command.words.size() == 2)) {
        if (!command.target.empty()) add(WordOrQuoted(command.target));
        if (command.text) add(QuoteText(*command.text));
        // The reason is quoted even when it has no blanks, because RefusedReason reads it as a
        // text and would refuse a bare word.
        if (command.words.size() == 2) add(command.words[0] + " " + QuoteText(command.words[1]));
        return line;
    }
    if (!command.topic.empty()) add(WordOrQuoted(command.topic));
    if (command.control) add("@" + command.target + (command.handle.empty() ? "" : ":" + command.handle));
    else if (!command.target.empty()) add(command.verb == "answer" || command.verb == "window" ? QuoteText(command.target) : WordOrQuoted(command.target));
    // The numbers follow the target, which suits `drag @NAME DX DY` and `rclick field type 2`
    // alike.
    for (int number : command.numbers) add(std::to_string(number));
    if (!command.view.empty()) add("in " + WordOrQuoted(command.view));
    // A cell's column comes before the keys held.
    const bool wordsFirst = command.verb == "cell";
    if (wordsFirst)
        for (const std::string& word : command.words) add(WordOrQuoted(word));
    // The order given in the session is not kept: `ctrl shift` is written as `shift ctrl`, which
    // Modifiers reads to the same two flags.
    if (command.shift) add("shift");
    if (command.ctrl) add("ctrl");
    // Print options go straight to FormatSetting, which judges the value on its own: KEY= is
    // written as KEY="" here, while WordOrQuoted would leave it bare.
    const bool settings = command.verb == "print" && command.topic == "options";
    if (!wordsFirst)
        for (const std::string& word : command.words) add(settings ? FormatSetting(word) : WordOrQuoted(word));
    for (const std::string& control : command.controls) add("@" + control);
    if (command.text) add(QuoteText(*command.text));
    // Indexed by DialogAction, so the order must follow that enumeration; an action added there
    // needs its word at the same place here.
    static constexpr const char* kActionWords[] = {"set", "select", "check", "page", "click", "pick", "expect", "scroll"};
    for (const DialogSetting& setting : command.settings) {
        if (setting.action == DialogAction::Page) {
            add("page " + QuoteText(setting.text));
            continue;
        }
        if (setting.action == DialogAction::Click) {
            add("click " + FormatItem(setting.item));
            continue;
        }
        if (setting.action == DialogAction::Pick) {
            std::string entries = QuoteText(setting.text);
            for (const std::string& entry : setting.more) entries += " " + QuoteText(entry);
            add("pick " + FormatItem(setting.item) + " " + entries);
            continue;
        }
        // DialogSteps reads the argument of check and scroll as a bare word, so on or pagedown
        // must be written without quotes; set, select and expect require a text.
        const bool quoted = setting.action != DialogAction::Check && setting.action != DialogAction::Scroll;
        add(std::string(kActionWords[static_cast<int>(setting.action)]) + " " + FormatItem(setting.item) + " " +
            (quoted ? QuoteText(setting.text) : setting.text));
    }
    // Comes last because DialogSteps stops reading at the press.
    if (command.press) add("press " + FormatItem(*command.press));
    return line;
}

}  // namespace qxhost
