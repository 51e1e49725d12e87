/*
 * Builds a tree of the windows, menus, function objects and rowsheets that an application refers
 * to, starting from its source text. The builder first indexes the entries of the application's
 * libraries by name. It then cuts source into sections, picks the references out of their tokens,
 * and makes one child node for each distinct name. Windows are followed further by reading their
 * own source, while the other kinds end a branch. The names on the current path are left out,
 * which makes the recursion end. Nodes hold raw pointers into storage owned by the tree, so the
 * whole tree is freed in one call.
 */
#include "platform/qxvm/reference_tree.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/qxvm/class_model.h"
#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/library_file.h"
#include "platform/qxvm/type_codes.h"

namespace {

// Type code of a node whose name has no entry in the libraries, and of the root.
constexpr DWORD kUndeclared = 0xC000;

// The kinds of entries a reference can name, by their source extension.
struct ReferencedKind {
    std::string_view extension;
    WORD typeCode;
};
// Entries with any other extension are left out of the index, so a script that merely mentions
// them yields no reference.
constexpr ReferencedKind kReferencedKinds[] = {
    {".srw", QXVM_CLASS_WINDOW},
    {".srm", QXVM_CLASS_MENU},
    {".srf", QXVM_CLASS_FUNCTION_OBJECT},
    {".srr", QXVM_CLASS_ROWSHEET},
};

// The calls whose first argument is a window named by its class.
constexpr std::string_view kOpenCalls[] = {"open", "openwithparm", "opensheet", "opensheetwithparm"};
// The attributes whose text names an object: a window's menu, a rowsheet control's object.
constexpr std::string_view kNamingAttributes[] = {"menuname", "dataobject"};

// Where an object's entry is: the first library of the search list that holds it.
struct EntryPlace {
    std::string name;  // as the entry is named, without its extension
    std::string library;
    WORD typeCode;
};

bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#' || c == '%'; }

template <size_t N>
bool IsOneOf(std::string_view name, const std::string_view (&names)[N]) {
    for (std::string_view candidate : names)
        if (qxvm::SameFoldedName(name, candidate)) return true;
    return false;
}

// The tokens of a script as the references need them: names, texts (their content, tildes
// resolved) and single characters; comments and blanks are left out.
struct Token {
    enum Kind { Name, Text, Other } kind;
    std::string text;
};

std::vector<Token> Tokens(std::string_view source) {
    std::vector<Token> tokens;
    for (size_t at = 0; at < source.size();) {
        const char c = source[at];
        if (source.substr(at, 2) == "//") {
            // A comment with no end makes find return npos, which ends the scan with the tokens
            // gathered so far.
            at = source.find('\n', at);
        } else if (source.substr(at, 2) == "/*") {
            at = source.find("*/", at + 2);
            if (at != std::string_view::npos) at += 2;
        } else if (c == '"' || c == '\'') {
            std::string content;
            // Only the quote character that opened the text closes it. A tilde is dropped and the
            // character after it taken as it is, so a~"b inside double quotes reads a"b. A text
            // left open runs to the end of the source.
            for (++at; at < source.size() && source[at] != c; ++at) {
                if (source[at] == '~' && at + 1 < source.size()) ++at;
                content += source[at];
            }
            tokens.push_back({Token::Text, std::move(content)});
            ++at;
        } else if (IsNameStart(c)) {
            const size_t start = at;
            while (at < source.size() && IsNameChar(source[at])) ++at;
            tokens.push_back({Token::Name, std::string(source.substr(start, at - start))});
        } else {
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') tokens.push_back({Token::Other, std::string(1, c)});
            ++at;
        }
        if (at == std::string_view::npos) break;
    }
    return tokens;
}

// An index past the last token answers false, so callers can look ahead without checking the
// length.
bool IsChar(const std::vector<Token>& tokens, size_t index, char c) {
    return index < tokens.size() && tokens[index].kind == Token::Other && tokens[index].text[0] == c;
}

// A tree owns what its nodes point to.
struct OwnedTree : QXVM_ReferenceTree {
    std::deque<std::string> texts;
    std::deque<std::vector<QXVM_ReferenceNode>> childLists;
};

// Builds the tree over the entries of the application's libraries, reading each window's
// source once however many paths lead to it.
class ReferenceBuilder {
public:
    ReferenceBuilder(ClassTableRecord* table, const std::vector<std::string>& libraries, OwnedTree& tree);

    // The names of the source in the order they first appear.
    std::vector<qxvm::SourceReference> ReferencesOf(std::string_view source) const;
    // The children of the node for the references, none of those on the path.
    void AddChildren(QXVM_ReferenceNode& node, const std::vector<qxvm::SourceReference>& references, std::vector<std::string>& path);

private:
    const EntryPlace* Find(std::string_view name) const;
    const std::vector<qxvm::SourceReference>& WindowReferences(const EntryPlace& window);
    const char* Keep(std::string text);

    ClassTableRecord* table_;
    std::unordered_map<std::string, EntryPlace> entries_;  // by folded name
    // Keyed by folded name. Inserting leaves existing values in place, which AddChildren needs: it
    // is still looping over one window's list while deeper calls add others.
    std::unordered_map<std::string, std::vector<qxvm::SourceReference>> windowReferences_;
    OwnedTree& tree_;
};

ReferenceBuilder::ReferenceBuilder(ClassTableRecord* table, const std::vector<std::string>& libraries, OwnedTree& tree)
    : table_(table), tree_(tree) {
    for (const std::string& library : libraries) {
        std::string error;
        auto file = qxvm::LibraryFile::Open(library, false, error);
        // A library that does not open is passed over, and its objects then count as undeclared.
        if (!file) continue;
        for (const qxvm::LibraryEntry& entry : file->List(error)) {
            // The last period splits the entry, so "w_main.srw" is indexed as "w_main" with the
            // extension ".srw".
            const size_t period = entry.name.rfind('.');
            if (period == std::string::npos) continue;
            const std::string_view extension = std::string_view(entry.name).substr(period);
            for (const ReferencedKind& kind : kReferencedKinds)
                if (qxvm::SameFoldedName(extension, kind.extension))
                    entries_.emplace(qxvm::FoldedName(entry.name.substr(0, period)),
                                     EntryPlace{entry.name.substr(0, period), library, kind.typeCode});
        }
    }
}

const EntryPlace* ReferenceBuilder::Find(std::string_view name) const {
    auto found = entries_.find(qxvm::FoldedName(name));
    return found == entries_.end() ? nullptr : &found->second;
}

std::vector<qxvm::SourceReference> ReferenceBuilder::ReferencesOf(std::string_view source) const {
    std::vector<qxvm::SourceReference> unique;
    std::unordered_map<std::string, size_t> seen;  // the folded names in unique, with their places
    const std::string text(source);
    DWORD count = 0;
    // The length passed counts the terminating null, which is why the source is first copied into
    // a std::string.
    SourceSectionRecord* sections = QXVM_ClassOp2254(table_, text.c_str(), DWORD(text.size() + 1), &count, 0);
    for (DWORD n = 0; n < count; ++n) {
        const DWORD kind = sections[n].Kind;
        // These two sections are skipped, so names that occur only there make no reference.
        if (kind == QXVM_SECTION_GLOBAL || kind == QXVM_SECTION_PROTOTYPES) continue;
        const std::string_view part(sections[n].Text, sections[n].Length);
        for (qxvm::SourceReference& reference :
             qxvm::ReferencesInPart(part, kind == QXVM_SECTION_TYPE, [this](std::string_view name) { return Find(name) != nullptr; })) {
            // Each name once, where it first appears.
            auto [place, added] = seen.emplace(qxvm::FoldedName(reference.name), unique.size());
            // A repeated name keeps its first position, and the named flag stays set once any
            // occurrence sets it.
            if (added) unique.push_back(std::move(reference));
            else unique[place->second].named = unique[place->second].named || reference.named;
        }
    }
    if (sections != nullptr) QXVM_ContextFree(table_, sections);
    return unique;
}

const std::vector<qxvm::SourceReference>& ReferenceBuilder::WindowReferences(const EntryPlace& window) {
    const std::string key = qxvm::FoldedName(window.name);
    auto known = windowReferences_.find(key);
    if (known != windowReferences_.end()) return known->second;
    std::string source;
    std::string error;
    if (auto file = qxvm::LibraryFile::Open(window.library, false, error))
        if (auto entry = file->Find(window.name + ".srw", error)) source = entry->data;
    // A window whose source cannot be read is remembered with an empty list, so it becomes a leaf
    // and is not tried again.
    return windowReferences_.emplace(key, ReferencesOf(source)).first->second;
}

const char* ReferenceBuilder::Keep(std::string text) { return tree_.texts.emplace_back(std::move(text)).c_str(); }

void ReferenceBuilder::AddChildren(QXVM_ReferenceNode& node, const std::vector<qxvm::SourceReference>& references,
                                   std::vector<std::string>& path) {
    std::vector<const qxvm::SourceReference*> kept;
    for (const qxvm::SourceReference& reference : references) {
        bool onPath = false;
        for (const std::string& step : path) onPath = onPath || qxvm::SameFoldedName(step, reference.name);
        // A name is kept if the source names it as an object, even without an entry, or if it has
        // an entry. Leaving out those on the path stops cycles: when w_a opens w_b and w_b opens
        // w_a, the branch ends at w_b. The same window may still appear in several branches.
        if (!onPath && (reference.named || Find(reference.name) != nullptr)) kept.push_back(&reference);
    }
    if (kept.empty()) return;
    // The list is made at its final size before any node is filled, so the children's addresses
    // stay fixed while the recursion adds lists of its own.
    std::vector<QXVM_ReferenceNode>& children = tree_.childLists.emplace_back(kept.size());
    node.Children = children.data();
    node.ChildCount = DWORD(children.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        QXVM_ReferenceNode& child = children[i];
        const EntryPlace* place = Find(kept[i]->name);
        // The entry's own spelling is preferred to the one in the script, which may differ in
        // case.
        child.Name = Keep(place != nullptr ? place->name : kept[i]->name);
        child.SecondText = place != nullptr ? Keep(place->library) : nullptr;
        child.TypeCode = place != nullptr ? place->typeCode : kUndeclared;
        if (place == nullptr || place->typeCode != QXVM_CLASS_WINDOW) continue;
        // The window is on the path only while its own children are built, so its siblings can
        // still refer to it.
        path.push_back(place->name);
        AddChildren(child, WindowReferences(*place), path);
        path.pop_back();
    }
}

}  // namespace

namespace qxvm {

// Looks at each token with its neighbours. An attribute set to a text, or an open call on a name,
// gives a named reference whether or not an entry exists; other names and texts count only if
// isEntryName accepts them. In a type block only the attributes count.
std::vector<SourceReference> ReferencesInPart(std::string_view part, bool typeBlock,
                                              const std::function<bool(std::string_view)>& isEntryName) {
    const std::vector<Token> tokens = Tokens(part);
    std::vector<SourceReference> found;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind == Token::Other) continue;
        // A name after a period or colon belongs to what stands before it: w_main.title can refer
        // to w_main but not to title.
        const bool member = i > 0 && (IsChar(tokens, i - 1, '.') || IsChar(tokens, i - 1, ':'));
        if (token.kind == Token::Name && !member && IsOneOf(token.text, kNamingAttributes) && IsChar(tokens, i + 1, '=') &&
            i + 2 < tokens.size() && tokens[i + 2].kind == Token::Text) {
            if (!tokens[i + 2].text.empty()) found.push_back({tokens[i + 2].text, true});
            // Together with the loop's own step this passes the equals sign and the text, so the
            // text is not counted a second time.
            i += 2;
            continue;
        }
        if (typeBlock || member) continue;
        if (token.kind == Token::Name && IsOneOf(token.text, kOpenCalls) && IsChar(tokens, i + 1, '(') &&
            i + 2 < tokens.size() && tokens[i + 2].kind == Token::Name) {
            // For open(w_main) the tokens are open, ( and w_main, and the third is recorded. A
            // first argument that is not a name falls through to the check below.
            found.push_back({tokens[i + 2].text, true});
            i += 2;
            continue;
        }
        if (isEntryName(token.text)) found.push_back({token.text, false});
    }
    return found;
}

}  // namespace qxvm

extern "C" {

QXVM_ReferenceTree* QXVM_ClassOp2275(ClassTableRecord* table) {
    // Only an application as the current class has a tree; anything else gives null.
    if (table == nullptr || QXVM_IsNoneClass(table->CurrentClass)) return nullptr;
    qxvm::Group* group = qxvm::ModelOf(table).FindGroup(QXVM_GroupWord(table->CurrentClass));
    if (group == nullptr || group->typeCode != QXVM_CLASS_APPLICATION) return nullptr;
    std::vector<std::string> libraries = qxvm::ModelOf(table).libraryList;
    // Without a library list the search covers just the library that holds the application.
    if (libraries.empty()) libraries.push_back(group->library);
    auto tree = std::make_unique<OwnedTree>();
    tree->Root = {nullptr, nullptr, nullptr, 0, kUndeclared};
    ReferenceBuilder builder(table, libraries, *tree);
    // Starting the path with the application's name keeps it from appearing as a child anywhere in
    // its own tree.
    std::vector<std::string> path{group->name};
    builder.AddChildren(tree->Root, builder.ReferencesOf(qxvm::GroupSourceText(table, group->word)), path);
    // The caller now owns the tree and has to hand it back to QXVM_ClassOp2276.
    return tree.release();
}

// The cast back to OwnedTree makes the delete release the texts and child lists too, so only trees
// from QXVM_ClassOp2275 may be passed. Null is accepted and does nothing.
void QXVM_ClassOp2276(ClassTableRecord*, QXVM_ReferenceTree* tree) { delete static_cast<OwnedTree*>(tree); }

}  // extern "C"
