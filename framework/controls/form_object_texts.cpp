/*
 * Works out the text that makes a rowsheet object again, in one of two ways. The first sorts the
 * object's attributes by the name tables into a create statement and separate assignments, with
 * each value quoted as its kind needs. The second finds the object's own line in existing rowsheet
 * syntax and copies it unchanged. Neither keeps state between calls or executes anything; the
 * caller gets plain strings.
 */
#include "framework/controls/form_object_texts.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// The create keyword of each form object kind, by kind.
constexpr const char* kCreateKeywords[] = {"bitmap",    "column", "compute",        "ellipse", "line",
                                           "rectangle", "roundrectangle", "text", "tableblob", "graph"};
// Attributes a create statement takes; every other one is assigned after it.
constexpr const char* kCreateAttributes[] = {"name",  "x",      "y",      "x1",           "y1",
                                             "x2",    "y2",     "width",  "height",       "text",
                                             "border", "ellipsewidth", "ellipseheight", "filename", "id",
                                             "expression"};
// Attributes whose plain values are written without quotes.
constexpr const char* kUnquotedAttributes[] = {"moveable", "resizeable", "hidesnaked", "id", "name"};

// Only the first name is lowered, so the second must already be in lower case, as the table
// entries are.
bool SameName(const std::string& a, const char* b) {
    std::string lowered = a;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered == b;
}

template <size_t N>
bool Listed(const std::string& name, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names), [&](const char* listed) { return SameName(name, listed); });
}

// One pass over the source, so the tildes added here are not escaped again: it's~ becomes it~'s~~.
std::string Escaped(const std::string& value) {
    std::string escaped;
    for (char c : value) {
        if (c == '\'') escaped += "~'";
        else if (c == '\t') escaped += "~t";
        else if (c == '~') escaped += "~~";
        else escaped += c;
    }
    return escaped;
}

// The attribute's "=value" part, quoted and escaped unless it is an unquoted plain value.
std::string ValuePart(const QXWS_FormAttribute& attribute) {
    // Tested first, so an expression is quoted even for a name in the unquoted table. Value 0 with
    // expression a+1 gives ='0~ta+1'.
    if (attribute.hasExpression) return "='" + Escaped(attribute.value) + "~t" + Escaped(attribute.expression) + "'";
    if (Listed(attribute.name, kUnquotedAttributes)) return "=" + attribute.value;
    return "='" + Escaped(attribute.value) + "'";
}

}  // namespace

QXWS_FormObjectTexts QXWS_BuildFormObjectTexts(LONG kind, bool headerBand, const std::string& objectName,
                                               const std::vector<QXWS_FormAttribute>& attributes) {
    QXWS_FormObjectTexts texts;
    // The kind indexes the keyword table, so 3 gives ellipse. For a kind outside the table the
    // attributes a create takes are dropped and only the assignments are built.
    bool hasCreate = kind >= 0 && kind < LONG(std::size(kCreateKeywords));
    if (hasCreate) {
        texts.create = std::string("create ") + kCreateKeywords[kind] + "(";
        texts.create += headerBand ? "band=header " : "band=detail ";
        // A create must name the object; its properties need not list the name.
        bool named = std::any_of(attributes.begin(), attributes.end(),
                                 [](const QXWS_FormAttribute& attribute) { return SameName(attribute.name, "name"); });
        if (!named) texts.create += "name=" + objectName + " ";
    }
    for (const QXWS_FormAttribute& attribute : attributes) {
        if (Listed(attribute.name, kCreateAttributes)) {
            if (hasCreate) texts.create += attribute.name + ValuePart(attribute) + " ";
            continue;
        }
        bool plain = !attribute.hasExpression && !Listed(attribute.name, kUnquotedAttributes);
        // An empty plain value gets no assignment; an attribute with an expression is kept even
        // when its value is empty.
        if (plain && attribute.value.empty()) continue;
        texts.assignments += objectName + "." + attribute.name + ValuePart(attribute) + "\t";
    }
    // Each piece of the statement ends in a space, so the last character is a spare one that the
    // bracket can replace.
    if (hasCreate) texts.create.back() = ')';
    return texts;
}

std::string QXWS_FormObjectSyntaxLine(const char* syntax, const char* name) {
    // The space after the name keeps a search for cust from matching cust_id. The loosest pattern
    // comes last.
    static const char* const kPatterns[] = {"(name=%s band=", "(name=%s tag=", "(name=%s "};
    const std::string text = syntax;
    for (const char* pattern : kPatterns) {
        std::string wanted = pattern;
        wanted.replace(wanted.find("%s"), 2, name);
        size_t match = text.find(wanted);
        if (match == std::string::npos) continue;
        size_t end = text.find("\r\n", match);
        // No line feed before the match means the object is on the first line, which begins at 0.
        size_t begin = text.rfind('\n', match);
        begin = begin == std::string::npos ? 0 : begin + 1;
        return text.substr(begin, (end == std::string::npos ? text.size() : end) - begin);
    }
    return {};
}
