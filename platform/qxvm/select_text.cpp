/*
 * Reads a SELECT statement into an SqlQuery and writes one back, in two notations: the painter
 * form, whose items stand inside SELECT( ), and plain SQL. On reading, the Lexer first cuts the
 * whole text into tokens; the Parser then walks them and picks the form by whether a parenthesis
 * follows SELECT. Both report through the same error string and stop at the first failure. The
 * writers work from the SqlQuery alone. The QXVM_ functions at the end wrap the reader for callers
 * that hold a query by pointer, which they give back through QXVM_SqlFreeQuery.
 */
#include "platform/qxvm/select_text.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace {

// For a quoted text, text holds the content without its quotes and with the escapes undone, so
// only kind tells a quoted "from" apart from the keyword.
struct Token {
    enum class Kind { Word, Quoted, Symbol, End };
    Kind kind = Kind::End;
    std::string text;
    size_t column = 0;  // 1-based
};

// Dots and colons belong to a word, so t.id and :arg are one token each; TableOf and ColumnOf
// split the dots later. Bytes from 0x80 up count too, which keeps multi-byte names whole. The cast
// matters because isalnum is undefined for negative values.
bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == ':' || c == '$' || c == '#' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool SameWord(std::string_view a, std::string_view b) {
    // The lengths must agree before the loop, which indexes b by the size of a.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Splits the text into words, quoted texts (the painter form's tilde escapes undone; in plain
// SQL a doubled quote stands for one), operators and punctuation.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // On success the list ends with an End token, which the Parser relies on to stop. On failure
    // the answer is nullopt and error is filled.
    std::optional<std::vector<Token>> Tokens(std::string& error) {
        std::vector<Token> tokens;
        while (true) {
            while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
            Token token;
            // Taken after the blanks are skipped, so messages point at the token itself; it counts
            // bytes, not characters.
            token.column = at_ + 1;
            if (at_ == text_.size()) {
                tokens.push_back(token);
                return tokens;
            }
            const char c = text_[at_];
            if (c == '"' || c == '\'') {
                if (!Quoted(c, token.text)) {
                    error = "Unterminated text at column " + std::to_string(token.column) + ".";
                    return std::nullopt;
                }
                token.kind = Token::Kind::Quoted;
            } else if (IsWordChar(c)) {
                while (at_ < text_.size() && IsWordChar(text_[at_])) token.text.push_back(text_[at_++]);
                token.kind = Token::Kind::Word;
            } else if (std::string_view("<>!").find(c) != std::string_view::npos) {
                token.text.push_back(text_[at_++]);
                // Joins two-character operators: <=, >=, != and <>. Only < takes a following >, so
                // a<>b gives the tokens a, <> and b.
                if (at_ < text_.size() && (text_[at_] == '=' || (c == '<' && text_[at_] == '>'))) token.text.push_back(text_[at_++]);
                token.kind = Token::Kind::Symbol;
            } else if (std::string_view("(),=*").find(c) != std::string_view::npos) {
                token.text.push_back(text_[at_++]);
                token.kind = Token::Kind::Symbol;
            } else {
                error = std::string("Unexpected character ") + c + " at column " + std::to_string(token.column) + ".";
                return std::nullopt;
            }
            tokens.push_back(std::move(token));
        }
    }

private:
    // Starts with at_ on the opening quote and, when it succeeds, leaves it just past the closing
    // one. The order of the tests matters: the tilde comes first so that an escaped quote does not
    // end the text, and the doubled quote comes before the single one for the same reason. Thus
    // 'it''s' and 'it~'s' both give it's.
    bool Quoted(char quote, std::string& out) {
        for (++at_; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '~' && at_ + 1 < text_.size()) {
                out.push_back(text_[++at_]);
            } else if (c == quote && at_ + 1 < text_.size() && text_[at_ + 1] == quote) {
                out.push_back(quote);
                ++at_;
            } else if (c == quote) {
                ++at_;
                return true;
            } else {
                out.push_back(c);
            }
        }
        return false;
    }

    std::string_view text_;
    size_t at_ = 0;
};

// Reads the tokens by looking at one token ahead. The End token is never stepped over: at_ moves
// only after the current token has proved to be a word, a quoted text or a symbol, so Peek stays
// within the list. The error string is held by reference and must outlive the parser.
class Parser {
public:
    Parser(std::vector<Token> tokens, std::string& error) : tokens_(std::move(tokens)), error_(error) {}

    bool Select(SqlQuery& query) {
        if (!Keyword("select")) return Fail("SELECT");
        return Is("(") ? PainterForm(query) : PlainForm(query);
    }

private:
    const Token& Peek() const { return tokens_[at_]; }
    // The kind is compared as well as the text, so a quoted "(" is not taken for a parenthesis.
    bool Is(std::string_view symbol) const { return Peek().kind == Token::Kind::Symbol && Peek().text == symbol; }
    bool IsKeyword(std::string_view word) const { return Peek().kind == Token::Kind::Word && SameWord(Peek().text, word); }
    bool Keyword(std::string_view word) {
        if (!IsKeyword(word)) return false;
        ++at_;
        return true;
    }
    bool Accept(std::string_view symbol) {
        if (!Is(symbol)) return false;
        ++at_;
        return true;
    }
    // Describes the current token, not the one read last, and answers false so that a caller can
    // return its result directly. At the End token there is no text to show, hence the other
    // wording.
    bool Fail(std::string_view wanted) {
        const Token& token = Peek();
        error_ = token.kind == Token::Kind::End ? "The text ends where " + std::string(wanted) + " was expected."
                                                : "Unexpected " + token.text + " at column " + std::to_string(token.column) +
                                                      ": " + std::string(wanted) + " was expected.";
        return false;
    }
    bool AtEnd() const { return Peek().kind == Token::Kind::End; }
    bool EndsInDot(std::string_view what, const std::string& name) {
        error_ = "The " + std::string(what) + " name " + name + " ends in a dot.";
        return false;
    }

    // The painter form: keyword(NAME = value …) items inside SELECT( … ), then the arguments.
    bool PainterForm(SqlQuery& query) {
        Accept("(");
        // A text that stops before the closing parenthesis does not loop on: the End token is no
        // word and fails just below.
        while (!Accept(")")) {
            if (Peek().kind != Token::Kind::Word) return Fail("TABLE, COLUMN, JOIN, ORDER or where");
            const std::string keyword = tokens_[at_++].text;
            std::vector<std::pair<std::string, std::string>> values;
            if (!Attributes(values)) return false;
            if (!TakeItem(keyword, values, query)) return false;
        }
        while (Keyword("arg")) {
            std::vector<std::pair<std::string, std::string>> values;
            if (!Attributes(values)) return false;
            query.Arguments.push_back({Find(values, "name"), Find(values, "type")});
            // The item has been read to its closing parenthesis by now, so the message names the
            // token after it.
            if (query.Arguments.back().Name.empty()) return Fail("ARG(NAME=…)");
            if (query.Arguments.back().Type.empty()) {
                error_ = "The argument " + query.Arguments.back().Name + " has no TYPE.";
                return false;
            }
        }
        if (!AtEnd()) return Fail("the end of the text");
        // A table is the one item this form insists on.
        return !query.Tables.empty() || Fail("a TABLE");
    }

    // Reads (NAME = value ...) with no commas between the pairs. Every pair is kept, whatever its
    // name; an unknown name passes unnoticed because the callers ask only for the names they use.
    bool Attributes(std::vector<std::pair<std::string, std::string>>& values) {
        if (!Accept("(")) return Fail("(");
        while (!Accept(")")) {
            if (Peek().kind != Token::Kind::Word) return Fail("an attribute name");
            std::string name = tokens_[at_++].text;
            if (!Accept("=")) return Fail("=");
            if (Peek().kind != Token::Kind::Word && Peek().kind != Token::Kind::Quoted) return Fail("a value");
            values.emplace_back(std::move(name), tokens_[at_++].text);
        }
        return true;
    }

    // The first of several equal names wins, and an absent one gives an empty text, which the
    // callers test where a value is required.
    static std::string Find(const std::vector<std::pair<std::string, std::string>>& values, std::string_view name) {
        for (const auto& [key, value] : values)
            if (SameWord(key, name)) return value;
        return {};
    }

    bool TakeItem(const std::string& keyword, const std::vector<std::pair<std::string, std::string>>& values, SqlQuery& query) {
        if (SameWord(keyword, "table")) {
            SqlQueryTable table = TableOf(Find(values, "name"));
            if (table.Name.empty()) return Fail("TABLE(NAME=…)");
            query.Tables.push_back(std::move(table));
        } else if (SameWord(keyword, "column")) {
            SqlQueryColumn column = ColumnOf(Find(values, "name"));
            if (column.Name.empty()) return Fail("COLUMN(NAME=…)");
            query.Columns.push_back(std::move(column));
        } else if (SameWord(keyword, "join")) {
            query.Joins.push_back({Find(values, "left"), Find(values, "op"), Find(values, "right")});
        } else if (SameWord(keyword, "order")) {
            // Only ASC=no gives a descending order; a missing ASC or another value counts as
            // ascending.
            query.Orders.push_back({Find(values, "name"), !SameWord(Find(values, "asc"), "no")});
        } else if (SameWord(keyword, "where")) {
            query.Conditions.push_back({Find(values, "exp1"), Find(values, "op"), Find(values, "exp2"), Find(values, "logic")});
        } else {
            return Fail("TABLE, COLUMN, JOIN, ORDER or where");
        }
        return true;
    }

    // Splits at the last dot, so a.b.t becomes table t with owner a.b. A text ending in a dot
    // gives an empty name, which both forms refuse.
    static SqlQueryTable TableOf(const std::string& text) {
        const size_t dot = text.rfind('.');
        if (dot == std::string::npos) return {text, ""};
        return {text.substr(dot + 1), text.substr(0, dot)};
    }
    // Splits like TableOf, but the column's table comes first in the result: dbo.t.id becomes
    // table dbo.t and column id.
    static SqlQueryColumn ColumnOf(const std::string& text) {
        const size_t dot = text.rfind('.');
        if (dot == std::string::npos) return {"", text};
        return {text.substr(0, dot), text.substr(dot + 1)};
    }

    bool Name(std::string& out, std::string_view wanted) {
        if (Peek().kind != Token::Kind::Word && !(Peek().kind == Token::Kind::Quoted)) return Fail(wanted);
        out = tokens_[at_++].text;
        return true;
    }

    // Fills Columns, Tables, Conditions and Orders only. A comparison between two tables, such as
    // a.id = b.id, lands in Conditions and not in Joins, and an operand such as :id adds nothing
    // to Arguments.
    bool PlainForm(SqlQuery& query) {
        do {
            std::string name;
            if (!Name(name, "a column name")) return false;
            // A name ending in a dot ("t.") names no column or table, as in the painter form.
            query.Columns.push_back(ColumnOf(name));
            if (query.Columns.back().Name.empty()) return EndsInDot("column", name);
        } while (Accept(","));
        if (!Keyword("from")) return Fail("FROM");
        do {
            std::string name;
            if (!Name(name, "a table name")) return false;
            query.Tables.push_back(TableOf(name));
            if (query.Tables.back().Name.empty()) return EndsInDot("table", name);
        } while (Accept(","));
        if (Keyword("where") && !Conditions(query)) return false;
        if (Keyword("order")) {
            if (!Keyword("by")) return Fail("BY");
            do {
                SqlQueryOrder order;
                if (!Name(order.Name, "a column name")) return false;
                if (Keyword("desc")) order.Ascending = false;
                else Keyword("asc");
                query.Orders.push_back(std::move(order));
            } while (Accept(","));
        }
        return AtEnd() || Fail("the end of the text");
    }

    // Comparisons of names, arguments, numbers and texts, joined by AND and OR.
    bool Conditions(SqlQuery& query) {
        while (true) {
            SqlQueryCondition condition;
            if (!Operand(condition.Left)) return false;
            // Parentheses, the comma and the star are symbols too but compare nothing; ruling them
            // out leaves the operators.
            if (Peek().kind == Token::Kind::Symbol && Peek().text != "(" && Peek().text != ")" && Peek().text != "," &&
                Peek().text != "*") {
                condition.Op = tokens_[at_++].text;
            } else if (IsKeyword("like")) {
                condition.Op = tokens_[at_++].text;
            } else {
                return Fail("a comparison");
            }
            if (!Operand(condition.Right)) return false;
            // Logic belongs to the condition before the word: in a = 1 OR b = 2 the first
            // condition holds "or" and the last holds none, which ends the loop.
            const bool more = IsKeyword("and") || IsKeyword("or");
            if (more) condition.Logic = tokens_[at_++].text;
            for (char& c : condition.Logic) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            query.Conditions.push_back(std::move(condition));
            if (!more) return true;
        }
    }

    bool Operand(std::string& out) {
        if (Peek().kind == Token::Kind::Quoted) {
            // A text in either kind of quote is stored in single quotes, the mark by which
            // PlainOperand later tells it from a name.
            out = "'" + tokens_[at_++].text + "'";
            return true;
        }
        // ORDER is refused as an operand, so a comparison that lacks its right side is reported at
        // that word instead of swallowing it.
        if (Peek().kind != Token::Kind::Word || IsKeyword("order")) return Fail("a name or a value");
        out = tokens_[at_++].text;
        return true;
    }

    std::vector<Token> tokens_;
    size_t at_ = 0;
    std::string& error_;
};

// A value in double quotes with a tilde before every quote and tilde.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\'' || c == '~') out.push_back('~');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// An argument's type as written: a plain word stays bare, anything else is quoted, so that
// the text reads back.
std::string TypeWord(const std::string& type) {
    // all_of answers true for an empty range, so an empty type is sorted out first and written as
    // a pair of quotes.
    const bool word = !type.empty() && std::all_of(type.begin(), type.end(), IsWordChar);
    return word ? type : Quoted(type);
}

std::string QualifiedTable(const SqlQueryTable& table) { return table.Owner.empty() ? table.Name : table.Owner + "." + table.Name; }
std::string QualifiedColumn(const SqlQueryColumn& column) {
    return column.Table.empty() ? column.Name : column.Table + "." + column.Name;
}

// Plain SQL doubles an inner quote where the painter form puts a tilde: a"b becomes "a""b".
std::string Identifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}
// A dotted name with each part quoted.
std::string DottedIdentifier(std::string_view name) {
    std::string out;
    while (true) {
        const size_t dot = name.find('.');
        // Without a further dot, find answers npos and substr takes the whole rest. So dbo.t
        // becomes "dbo"."t", and a name with no dot is a single part.
        out += Identifier(name.substr(0, dot));
        if (dot == std::string_view::npos) return out;
        out.push_back('.');
        name.remove_prefix(dot + 1);
    }
}
// A condition's operand: a name is quoted, an argument, a number and a text stay as written.
std::string PlainOperand(const std::string& operand) {
    // The first character decides: :id, 5, -1 and 'x' come back unchanged, while t.id becomes
    // "t"."id". An empty operand stays empty instead of turning into a pair of quotes.
    if (operand.empty() || operand[0] == ':' || operand[0] == '\'' ||
        std::isdigit(static_cast<unsigned char>(operand[0])) || operand[0] == '-')
        return operand;
    return DottedIdentifier(operand);
}

}  // namespace

namespace qxvm {

// The error is written only on failure, and the query is then left empty, so a caller never sees
// one that is half filled.
bool ParseSelect(std::string_view text, SqlQuery& query, std::string& error) {
    query = SqlQuery{};
    std::optional<std::vector<Token>> tokens = Lexer(text).Tokens(error);
    if (!tokens) return false;
    Parser parser(std::move(*tokens), error);
    if (parser.Select(query)) return true;
    query = SqlQuery{};
    return false;
}

// Writes the items grouped by kind, whatever order they were read in. The order within a kind is
// kept, which matters for the conditions because each one's logic word links it to the next.
std::string WriteSelect(const SqlQuery& query) {
    std::string out = "SELECT(";
    for (const SqlQueryTable& table : query.Tables) out += " TABLE(NAME=" + Quoted(QualifiedTable(table)) + " )";
    for (const SqlQueryColumn& column : query.Columns) out += " COLUMN(NAME=" + Quoted(QualifiedColumn(column)) + ")";
    for (const SqlQueryJoin& join : query.Joins)
        out += " JOIN(LEFT=" + Quoted(join.Left) + " OP=" + Quoted(join.Op) + " RIGHT=" + Quoted(join.Right) + " )";
    for (const SqlQueryOrder& order : query.Orders)
        out += " ORDER(NAME=" + Quoted(order.Name) + " ASC=" + (order.Ascending ? "yes" : "no") + " )";
    for (const SqlQueryCondition& condition : query.Conditions) {
        out += " where(EXP1 =" + Quoted(condition.Left) + " OP =" + Quoted(condition.Op) + " EXP2 =" + Quoted(condition.Right);
        // Left out when empty; reading a where item without it gives an empty Logic again.
        if (!condition.Logic.empty()) out += " logic =" + Quoted(condition.Logic);
        out += " )";
    }
    out += " )";
    for (const SqlQueryArgument& argument : query.Arguments)
        out += " ARG(NAME = " + Quoted(argument.Name) + " TYPE = " + TypeWord(argument.Type) + " )";
    return out;
}

std::string PlainIdentifier(std::string_view dottedName) { return DottedIdentifier(dottedName); }

// The query's Arguments are not written; an argument appears only where a condition or join names
// it as an operand.
std::string WritePlainSelect(const SqlQuery& query) {
    std::string out = "SELECT ";
    for (size_t i = 0; i < query.Columns.size(); ++i) out += (i ? ", " : "") + DottedIdentifier(QualifiedColumn(query.Columns[i]));
    out += " FROM ";
    for (size_t i = 0; i < query.Tables.size(); ++i) out += (i ? ", " : "") + DottedIdentifier(QualifiedTable(query.Tables[i]));
    const std::string where = WritePlainWhere(query);
    if (!where.empty()) out += " WHERE " + where;
    for (size_t i = 0; i < query.Orders.size(); ++i)
        out += (i ? ", " : " ORDER BY ") + DottedIdentifier(query.Orders[i].Name) + (query.Orders[i].Ascending ? "" : " DESC");
    return out;
}

// Joins are linked with AND and come first. Conditions that follow a join are put in parentheses,
// since AND binds tighter than OR: a join with two conditions gives "a"."id" = "b"."id" AND
// ("a"."x" > 5 or "a"."y" = 1). Without joins there are no parentheses, and with neither the
// answer is empty, which tells WritePlainSelect to leave out WHERE.
std::string WritePlainWhere(const SqlQuery& query) {
    std::vector<std::string> conditions;
    for (const SqlQueryJoin& join : query.Joins) conditions.push_back(PlainOperand(join.Left) + " " + join.Op + " " + PlainOperand(join.Right));
    std::string where;
    for (size_t i = 0; i < conditions.size(); ++i) where += (i ? " AND " : "") + conditions[i];
    if (!query.Conditions.empty()) {
        if (!where.empty()) where += " AND (";
        for (const SqlQueryCondition& condition : query.Conditions) {
            where += PlainOperand(condition.Left) + " " + condition.Op + " " + PlainOperand(condition.Right);
            if (!condition.Logic.empty()) where += " " + condition.Logic + " ";
        }
        if (!conditions.empty()) where += ")";
    }
    return where;
}

}  // namespace qxvm

// The pointer and the group are ignored. The query is set to null before anything can fail, and on
// success the caller owns it. The error may be null and is written only when parsing fails, not
// for a null text.
BOOL QXVM_SqlParseSelectAttr(const char* text, void*, DWORD, SqlQuery** query, std::string* error) {
    if (query == nullptr) return FALSE;
    *query = nullptr;
    if (text == nullptr) return FALSE;
    auto parsed = std::make_unique<SqlQuery>();
    std::string reason;
    if (!qxvm::ParseSelect(text, *parsed, reason)) {
        if (error != nullptr) *error = reason;
        return FALSE;
    }
    *query = parsed.release();
    return TRUE;
}

BOOL QXVM_SqlParseSelect(const char* text, void* heap, DWORD group, SqlQuery** query) {
    return QXVM_SqlParseSelectAttr(text, heap, group, query, nullptr);
}

// Either out may be null. The single table is given only when the query has exactly one. Both
// answers point into the query, so they end with it.
void QXVM_SqlQueryLists(const SqlQuery* query, const std::vector<SqlQueryTable>** tables, const SqlQueryTable** single) {
    if (tables != nullptr) *tables = query != nullptr ? &query->Tables : nullptr;
    if (single != nullptr) *single = query != nullptr && query->Tables.size() == 1 ? &query->Tables.front() : nullptr;
}

// Matches the make_unique in QXVM_SqlParseSelectAttr; a null query is allowed, as delete ignores
// it.
void QXVM_SqlFreeQuery(void*, SqlQuery* query) { delete query; }
