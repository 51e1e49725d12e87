/*
 * Builds the texts of source lines by filling string-table templates with values. A typed writer
 * first decides whether its value is a default that can be left out, then turns it into a word or
 * decimal digits and hands it to WriteLine, which appends the prefix and the filled template.
 * While a template scope is alive, filling goes through the innermost one, which keeps its strings
 * already split into pieces; otherwise the string is loaded and parsed for that one call. Both
 * ways split a format with WalkTemplate, so they agree on what counts as a conversion.
 */
#include "surface/source_lines.h"

#include "framework/language/string_literals.h"
#include "framework/module/module_startup.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// The conversions a template may hold, longest first so that "%lu" is not read as "%l".
constexpr std::string_view kConversions[] = {"%lu", "%ld", "%li", "%s", "%i", "%d", "%u"};

// Returns 0 when the text starts with none of the table's conversions, as with "%x" or "%5d"; the
// first match wins, so the table's order matters.
size_t ConversionLength(std::string_view rest) {
    for (std::string_view conversion : kConversions)
        if (rest.starts_with(conversion)) return conversion.size();
    return 0;
}

// Picks the test for a default in QXWS_WriteLongLine: bit 30 for these templates, zero for the
// others.
bool IsColourTemplate(UINT templateId) {
    constexpr UINT kColourTemplates[] = {QXWS_IDS_SOURCE_LONG_BACKCOLOR, QXWS_IDS_SOURCE_BACKCOLOR,
                                         QXWS_IDS_SOURCE_INPUT_FIELD_BACKCOLOR};
    return std::ranges::find(kColourTemplates, templateId) != std::end(kColourTemplates);
}

// The prefix is appended unparsed, so a percent sign in it stands as it is. The value is viewed,
// not kept, so a caller's temporary string lasts long enough.
void WriteLine(std::string& text, const char* prefix, UINT templateId, std::string_view value) {
    if (prefix != nullptr) text += prefix;
    QXWS_AppendResource(text, templateId, {value});
}

struct CodeWord {
    LONG code;
    const char* word;
};

// The words are string literals, so the returned pointer outlives the list it was found in.
const char* WordOf(std::initializer_list<CodeWord> words, LONG code, const char* otherwise) {
    for (const CodeWord& entry : words)
        if (entry.code == code) return entry.word;
    return otherwise;
}

}  // namespace

namespace {

// Walks the format as filling it reads it: literal(text) for each run of text as it is to stand,
// conversion() for each conversion.
template <typename Literal, typename Conversion>
void WalkTemplate(std::string_view format, Literal literal, Conversion conversion) {
    // The loop has no step of its own: each branch must move the position on by at least one byte.
    // For "a=%lu%%" it gives the literal "a=", a conversion and the literal "%".
    for (size_t at = 0; at < format.size();) {
        if (format[at] != '%') {
            // With no percent sign left, find gives npos, which min cuts to the format's end, so
            // the last run closes the loop.
            const size_t percent = std::min(format.find('%', at), format.size());
            literal(format.substr(at, percent - at));
            at = percent;
            continue;
        }
        std::string_view rest = format.substr(at);
        if (rest.starts_with("%%")) {
            literal("%");
            at += 2;
            continue;
        }
        size_t length = ConversionLength(rest);
        // An unknown conversion loses nothing: the percent sign goes out alone as text and the
        // characters after it are read as the next run, so "%5d" comes out unchanged.
        if (length == 0) {
            literal(format.substr(at++, 1));
            continue;
        }
        conversion();
        at += length;
    }
}

}  // namespace

void QXWS_AppendTemplate(std::string& text, std::string_view format, std::initializer_list<std::string_view> inserts) {
    const std::string_view* insert = inserts.begin();
    WalkTemplate(
        format, [&](std::string_view literal) { text.append(literal); },
        [&] {
            // A conversion beyond the last insert adds nothing, and surplus inserts are ignored.
            if (insert != inserts.end()) text += *insert++;
        });
}

namespace {

// The innermost living scope, or null when there is none; the outer ones hang from it through
// previous_.
CQXWS_TemplateScope* g_templates = nullptr;

constexpr size_t kLineRoom = 256;  // the room a filled template is put together in

// Copies a part of a line: most parts are a few bytes, which moves of fixed sizes copy for less
// than a call of memcpy costs (overlapping where the size lies between two of them).
void CopyPart(char* to, const char* from, size_t size) {
    // Two moves, one from the front and one from the back, cover the range. For 11 bytes they
    // write bytes 0 to 7 and 3 to 10, and the shared bytes 3 to 7 get the same content twice. Size
    // 0 matches no branch, so the pointers are not touched.
    if (size >= 8 && size <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4 && size < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size >= 2 && size < 4) {
        std::memcpy(to, from, 2);
        std::memcpy(to + size - 2, from + size - 2, 2);
    } else if (size > 16) {
        std::memcpy(to, from, size);
    } else if (size == 1) {
        *to = *from;
    }
}

// LoadStringA returns the count of characters copied, without the terminator, and 0 for a missing
// string. The buffer limits a string to 1023 characters.
std::string LoadFromStringTable(UINT id) {
    char buffer[1024];
    int length = LoadStringA(g_qxwsProcess.workspaceInstance, id, buffer, sizeof buffer);
    return length > 0 ? std::string(buffer, size_t(length)) : std::string();
}

}  // namespace

// Scopes must end in the reverse order of their start, since the destructor puts back the pointer
// saved here.
CQXWS_TemplateScope::CQXWS_TemplateScope() : previous_(g_templates) { g_templates = this; }
CQXWS_TemplateScope::~CQXWS_TemplateScope() { g_templates = previous_; }

// Tries the two recent entries before the map. The recent entries may hold plain pointers because
// an unordered_map keeps its elements in place when it rehashes, so the returned reference also
// stays valid as more strings are loaded.
CQXWS_TemplateScope::Loaded& CQXWS_TemplateScope::Load(UINT id) {
    // An unfilled slot has id 0 and a null pointer; the null test keeps a request for id 0 from
    // matching it.
    for (const auto& [known, kept] : recent_)
        if (kept != nullptr && known == id) return *kept;
    auto [slot, added] = loaded_.try_emplace(id);
    Loaded& loaded = slot->second;
    // Moves the first entry to the second slot to make room in front. The entry pushed out stays
    // in loaded_, so it is not loaded again.
    std::move_backward(recent_.begin(), recent_.end() - 1, recent_.end());
    recent_.front() = {id, &loaded};
    if (!added) return loaded;
    loaded.text = LoadFromStringTable(id);
    // Starts with an open piece that collects literal text; each conversion closes it and opens
    // another, so n conversions give n + 1 pieces. "%s=%s" becomes an empty piece with an insert,
    // "=" with an insert, and an empty piece without one.
    loaded.pieces.push_back({{}, false});
    WalkTemplate(
        loaded.text, [&](std::string_view literal) { loaded.pieces.back().literal.append(literal); },
        [&] {
            loaded.pieces.back().insert = true;
            loaded.pieces.push_back({{}, false});
        });
    return loaded;
}

const std::string& CQXWS_TemplateScope::Template(UINT id) { return Load(id).text; }

void CQXWS_TemplateScope::Append(std::string& text, UINT id, std::initializer_list<std::string_view> inserts) {
    const std::vector<Piece>& pieces = Load(id).pieces;
    // A line of the usual length is put together aside and appended whole (an insert may view
    // the text itself, which is read before it grows).
    char line[kLineRoom];
    size_t length = 0;
    // Refuses a part that does not fit whole, leaving length as it was. As length never passes the
    // buffer's size, the subtraction cannot wrap.
    auto put = [&](std::string_view part) {
        if (part.size() > sizeof line - length) return false;
        CopyPart(line + length, part.data(), part.size());
        length += part.size();
        return true;
    };
    bool fits = true;
    const std::string_view* insert = inserts.begin();
    for (auto piece = pieces.begin(); fits && piece != pieces.end(); ++piece) {
        fits = put(piece->literal);
        if (fits && piece->insert && insert != inserts.end()) fits = put(*insert++);
    }
    if (fits) {
        text.append(line, length);
        return;
    }
    // The first pass may have used up inserts before it ran out of room, so they are taken from
    // the start again; text has received nothing yet.
    insert = inserts.begin();
    for (const Piece& piece : pieces) {
        text.append(piece.literal);
        if (piece.insert && insert != inserts.end()) text.append(*insert++);
    }
}

std::string QXWS_LoadTemplate(UINT id) {
    return g_templates != nullptr ? g_templates->Template(id) : LoadFromStringTable(id);
}

void QXWS_AppendResource(std::string& text, UINT id, std::initializer_list<std::string_view> inserts) {
    if (g_templates != nullptr) g_templates->Append(text, id, inserts);
    else QXWS_AppendTemplate(text, LoadFromStringTable(id), inserts);
}

// The string is not parsed here, so "%%" stays two percent signs and conversions stay as written.
void QXWS_AppendLoaded(std::string& text, UINT id) {
    if (g_templates != nullptr) text.append(g_templates->Template(id));
    else text.append(LoadFromStringTable(id));
}

const char* QXWS_FillPatternWord(LONG pattern) {
    return WordOf({{1, "horizontal"}, {2, "vertical"}, {3, "fdiagonal"}, {4, "bdiagonal"}, {5, "square"},
                   {6, "diamond"}},
                  pattern, "solid");
}

const char* QXWS_CharSetWord(BYTE charSet) {
    return WordOf({{0, "Ansi"},
                   {1, "DefaultCharSet"},
                   {2, "Symbol"},
                   {77, "MacCharSet"},
                   {128, "ShiftJIS"},
                   {129, "Hangeul"},
                   {130, "JohabCharSet"},
                   {134, "GB2312CharSet"},
                   {136, "ChineseBig5"},
                   {161, "GreekCharSet"},
                   {162, "TurkishCharSet"},
                   {163, "VietnameseCharSet"},
                   {177, "HebrewCharSet"},
                   {178, "ArabicCharSet"},
                   {186, "BalticCharSet"},
                   {204, "RussianCharSet"},
                   {222, "ThaiCharSet"},
                   {238, "EastEuropeCharSet"},
                   {255, "Oem"}},
                  charSet, "DefaultCharSet");
}

// The family is in the high four bits: 0x22 gives 0x20, "Swiss". Values from 0x50 up fall to
// "Decorative".
const char* QXWS_FontFamilyWord(BYTE pitchAndFamily) {
    return WordOf({{0x00, "AnyFont"}, {0x10, "Roman"}, {0x20, "Swiss"}, {0x30, "Modern"}, {0x40, "Script"}},
                  pitchAndFamily & 0xF0, "Decorative");
}

// The pitch is in the low two bits: 0x22 gives 2, which like 3 falls to "Variable".
const char* QXWS_FontPitchWord(BYTE pitchAndFamily) {
    return WordOf({{0, "Default"}, {1, "Fixed"}}, pitchAndFamily & 3, "Variable");
}

void QXWS_WriteLongLine(CQXWS_ControlPainter*, std::string& text, const char* prefix, UINT templateId, DWORD value,
                        BOOL force) {
    // A colour of 0 is a real value and gets written; for the other templates 0 is the default and
    // is left out.
    bool isDefault = IsColourTemplate(templateId) ? (value & 0x40000000) != 0 : value == 0;
    if (force || !isDefault) WriteLine(text, prefix, templateId, std::to_string(value));
}

void QXWS_WriteIntLine(CQXWS_ControlPainter*, std::string& text, const char* prefix, UINT templateId, LONG value,
                       BOOL force) {
    if (force || value != 0) WriteLine(text, prefix, templateId, std::to_string(value));
}

void QXWS_WriteBooleanLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId,
                           BOOL value, BOOL ancestorValue, BOOL force) {
    // Both values are reduced to truth first, so 1 and -1 count as equal.
    if (force || (value != 0) != (ancestorValue != 0))
        WriteLine(text, prefix, templateId, value ? painter->TrueText : painter->FalseText);
}

void QXWS_WriteFillPatternLine(CQXWS_ControlPainter*, std::string& text, const char* prefix, UINT templateId,
                               LONG pattern, BOOL force) {
    // The range matches the codes that have a word of their own; "solid" appears only when the
    // line is forced.
    if (force || (pattern >= 1 && pattern <= 6)) WriteLine(text, prefix, templateId, QXWS_FillPatternWord(pattern));
}

void QXWS_WriteCharSetLine(CQXWS_ControlPainter*, std::string& text, const char* prefix, UINT templateId,
                           BYTE charSet, BOOL force) {
    if (force || charSet != 1) WriteLine(text, prefix, templateId, QXWS_CharSetWord(charSet));
}

void QXWS_WriteFontFamilyLine(CQXWS_ControlPainter*, std::string& text, const char* prefix, UINT templateId,
                              BYTE pitchAndFamily, BOOL force) {
    if (force || (pitchAndFamily & 0xF0) != 0)
        WriteLine(text, prefix, templateId, QXWS_FontFamilyWord(pitchAndFamily));
}

void QXWS_WriteFontPitchLine(CQXWS_ControlPainter*, std::string& text, const char* prefix, UINT templateId,
                             BYTE pitchAndFamily, BOOL force) {
    if (force || (pitchAndFamily & 3) != 0) WriteLine(text, prefix, templateId, QXWS_FontPitchWord(pitchAndFamily));
}

void QXWS_WriteTextLine(CQXWS_ControlPainter*, std::string& text, const char* prefix, UINT templateId,
                        const char* value, BOOL force) {
    if (value == nullptr) value = "";
    if (force || value[0] != '\0') WriteLine(text, prefix, templateId, value);
}

void QXWS_WriteEscapedTextLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix,
                               UINT templateId, const char* value, BOOL force) {
    // Null becomes the empty text before its first character is read.
    if (value == nullptr) value = "";
    if (!force && value[0] == '\0') return;
    // The count is also what the escaping call below is given; a text without escapes is written
    // directly and needs no heap buffer.
    int escapes = QXWS_UtilCountEscapes(value);
    if (escapes == 0) {
        WriteLine(text, prefix, templateId, value);
        return;
    }
    char* escaped = QXWS_UtilEscapeString(painter->Heap, value, escapes);
    WriteLine(text, prefix, templateId, escaped != nullptr ? escaped : value);
    // The escaped copy belongs to the painter's heap and is released there, after WriteLine has
    // copied it into the text.
    if (escaped != nullptr) QXVM_HeapFree(painter->Heap, escaped);
}

void QXWS_WriteAlignmentLine(CQXWS_ControlPainter*, std::string& text, const char* prefix,
                             const CQXWS_Object* control, UINT templateId, LONG value, QXWS_AlignmentWord defaultWord,
                             BOOL force) {
    QXWS_AlignmentWord word = value == 0 ? QXWS_ALIGN_LEFT : value == 1 ? QXWS_ALIGN_CENTER : QXWS_ALIGN_RIGHT;
    if (control != nullptr)
        word = (control->AttributeFlags & QXWS_ATTR_RIGHT_ALIGNED) ? QXWS_ALIGN_RIGHT
               : (control->AttributeFlags & QXWS_ATTR_CENTERED)   ? QXWS_ALIGN_CENTER
                                                                    : QXWS_ALIGN_LEFT;
    // Indexed by QXWS_AlignmentWord, so the order must follow the enum's values 0, 1 and 2.
    constexpr const char* kWords[] = {"Left", "Center", "Right"};
    if (force || word != defaultWord) WriteLine(text, prefix, templateId, kWords[word]);
}
