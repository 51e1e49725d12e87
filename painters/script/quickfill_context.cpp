// The parse of the text before the caret: what stands before the last dot, the word being
// typed, and whether anything completes there at all.
#include "painters/script/quickfill_provider.h"

#include "painters/script/quickfill_items.h"

#include "framework/language/keyword_tables.h"
#include "framework/module/multibyte_strings.h"
#include "painters/script/script_scanner.h"

#include <algorithm>
#include <cstring>

namespace {

using quickfill::Ask;
using quickfill::MakeString;
using quickfill::TextOf;

using TypePtr = CQX_IfacePtr<IQXWS_PropertyCollection>;

// An empty holder answers a null variable as well as one whose type offers no members, so callers
// need only test the result.
TypePtr TypeOfVariable(IQXWS_Property* variable) {
    void* found = nullptr;
    TypePtr type;
    // The reference handed out by QueryTypeInterface passes to the holder, which releases it.
    if (variable != nullptr && SUCCEEDED(variable->QueryTypeInterface(IID_IQXWS_PropertyCollection, &found)))
        type.Attach(static_cast<IQXWS_PropertyCollection*>(found));
    return type;
}

// The type's member of that name, or an empty holder.
CQX_IfacePtr<IQXWS_Property> MemberNamed(IQXWS_PropertyCollection* type, IQXVM_String* name) {
    void* found = nullptr;
    CQX_IfacePtr<IQXWS_Property> member;
    // A null type is accepted here, so callers may pass Entry().Get() or a type lookup's result
    // unchecked.
    if (type != nullptr && SUCCEEDED(type->FindMember(name, IID_IQXWS_Property, &found)) && found != nullptr)
        member.Attach(static_cast<IQXWS_Property*>(found));
    return member;
}

// The return type of the type's first routine of that name; found tells whether one was.
TypePtr ReturnTypeOfRoutine(IQXWS_PropertyCollection* type, IQXVM_String* name, bool* found) {
    *found = false;
    void* walk = nullptr;
    TypePtr result;
    // The answer on every early return is an empty type with found still false.
    if (FAILED(type->EnumFunctionsByName(name, IID_IQXWS_MemberCollection, &walk)) || walk == nullptr) return result;
    CQX_IfacePtr<IEnumUnknown> routines;
    routines.Attach(static_cast<IEnumUnknown*>(walk));
    IUnknown* first = nullptr;
    // Next reports the end of the list with S_FALSE, itself a success code, so the test is for
    // S_OK and not SUCCEEDED. Later overloads are not looked at.
    if (routines->Next(1, &first, nullptr) != S_OK) return result;
    CQX_IfacePtr<IUnknown> held;
    held.Attach(first);
    void* returned = nullptr;
    auto routine = Ask<IQXWS_MemberCollection>(first, IID_IQXWS_MemberCollection);
    // found becomes true only together with a return type; ResolveMember therefore treats a
    // routine that returns no such type like an unknown name.
    if (routine && SUCCEEDED(routine->QueryReturnTypeInterface(IID_IQXWS_PropertyCollection, &returned)) &&
        returned != nullptr) {
        result.Attach(static_cast<IQXWS_PropertyCollection*>(returned));
        *found = true;
    }
    return result;
}

}  // namespace

// The state of one parse before the caret. The qualifier stack holds a type per bracket depth;
// deeper nesting than it holds leaves the statement without completion and nothing is kept for
// the levels beyond it.
class QuickfillContextParse {
public:
    // The caret must lie within the text, since limit_ is computed from it without a check;
    // ParseContext clamps it first.
    QuickfillContextParse(CQXWS_QuickfillProvider& engine, const char* text, DWORD caret)
        : engine_(engine), limit_(text + caret), position_(text) {}

    void Run();

    // The results, once run.
    bool NoCompletion() const { return noCompletion_; }
    bool Declaration() const { return declaration_; }
    bool HasResolved() const { return bool(resolved_); }
    const char* Word() const { return word_; }
    TypePtr Qualifier() const { return Entry(); }
    const char* TokenStart() const { return tokenStart_; }
    const char* After() const { return after_; }
    const char* Limit() const { return limit_; }

private:
    static constexpr int kStackLevels = 10;

    bool TooDeep() const { return depth_ >= kStackLevels; }
    // Beyond the last level the entry reads as empty and SetEntry drops what it is given, so the
    // handlers need no depth checks of their own.
    TypePtr Entry() const { return TooDeep() ? TypePtr() : stack_[depth_]; }
    void SetEntry(TypePtr type) {
        if (!TooDeep()) stack_[depth_] = std::move(type);
    }
    void DropEntryAndResolved() {
        SetEntry({});
        resolved_.Attach(nullptr);
    }
    void OnToken();
    void OnWord();
    void OnPronoun(int pronoun);
    void OnQualifiedName();
    void ResolveFirstName(IQXVM_String* name);
    void ResolveMember(IQXVM_String* name);
    bool EndsReading() const;

    CQXWS_QuickfillProvider& engine_;
    const CQXWS_ScriptScanner scanner_;
    const char* limit_;
    const char* position_;
    // Together with after_ and limit_ this gives ParseContext the lengths of the typed word on
    // both sides of the caret.
    const char* tokenStart_ = nullptr;  // of the last token read
    const char* after_ = nullptr;       // the position after it
    TypePtr stack_[kStackLevels];
    // Goes on counting past the stack's end, so that the closing brackets lead back to the right
    // level. Levels 0 to 9 have an entry; level 0 is the text outside brackets.
    int depth_ = 0;
    // Set on reaching level 10 and cleared only by a statement end, so closing the deep brackets
    // does not bring completion back within the statement.
    bool tooDeepInStatement_ = false;
    // The variable a first name stood for. It can be set while the entry is empty, when the
    // variable is known but its type has no members to offer.
    CQX_IfacePtr<IQXWS_Property> resolved_;
    char word_[128] = "";
    // Raised before each token and lowered by the handler that can account for it. If it is still
    // up when the next token is read, the chain of names is broken.
    bool unresolved_ = false;
    bool noCompletion_ = false;
    bool declaration_ = false;
    bool pronoun_ = false;
    bool atCaret_ = false;
    int kind_ = 0;
    int previousKind_ = 0;
};

void QuickfillContextParse::Run() {
    while (position_ != nullptr && *position_ != '\0' && position_ < limit_) {
        word_[0] = '\0';
        // The verdict on the previous token is taken only now, when more text follows it. A last
        // word left unresolved thus stays a partial name and does not turn completion off.
        if (unresolved_) {
            DropEntryAndResolved();
            noCompletion_ = true;
        }
        previousKind_ = kind_;
        unresolved_ = true;
        const char* start = nullptr;
        const char* next = scanner_.NextToken(position_, limit_, &kind_, &start, word_, sizeof word_);
        if (next == nullptr || start == nullptr) break;
        tokenStart_ = start;
        after_ = position_ = next;
        if (position_ >= limit_) atCaret_ = true;
        OnToken();
        // Must come before OnWord: a word that ends the text is still being typed and has to stay
        // in word_, not be resolved and cleared.
        if (EndsReading()) break;
        if (word_[0] != '\0') OnWord();
        if (atCaret_ && Entry()) unresolved_ = false;
    }
    // These tests follow the loop because the handlers set and clear noCompletion_ as they go;
    // OnToken, for one, clears it for a number. Here only the last token's kind counts.
    if ((engine_.quickfill_ & quickfill::kOnlyAfterDot) && kind_ != SCRIPT_TOKEN_DOT) noCompletion_ = true;
    // After a qualifier the same word may be a member's name, so the keyword test applies only
    // while level 0 holds no type.
    if (!stack_[0] && word_[0] != '\0' && QXWS_IsKeyword(word_)) noCompletion_ = true;
    if (kind_ == SCRIPT_TOKEN_BLANK && previousKind_ == SCRIPT_TOKEN_BLANK) noCompletion_ = true;
    if (kind_ == SCRIPT_TOKEN_NUMBER || tooDeepInStatement_) noCompletion_ = true;
}

bool QuickfillContextParse::EndsReading() const {
    if (position_ != limit_) return false;
    return kind_ == SCRIPT_TOKEN_STATEMENT_END || (word_[0] != '\0' && kind_ == SCRIPT_FOLLOWS_TEXT_END);
}

void QuickfillContextParse::OnToken() {
    switch (kind_) {
        case SCRIPT_TOKEN_OPEN_PARENTHESIS:
        case SCRIPT_TOKEN_OPEN_SQUARE:
            // The outer level's type stays on the stack while the bracket's contents are read. In
            // "a.f(b" the names inside work on level 1 and level 0 is left alone.
            ++depth_;
            if (TooDeep()) tooDeepInStatement_ = true;
            resolved_.Attach(nullptr);
            noCompletion_ = unresolved_ = false;
            break;
        case SCRIPT_TOKEN_CLOSE_PARENTHESIS:
        case SCRIPT_TOKEN_CLOSE_SQUARE:
            // The inner level is emptied before it is left, so the next bracket at this depth
            // starts without a qualifier. An unmatched closing bracket leaves the depth at 0.
            SetEntry({});
            if (depth_ > 0) --depth_;
            resolved_.Attach(nullptr);
            // Directly after a closing parenthesis nothing completes, but a following dot decides
            // anew from the entry, which may hold the call's return type.
            noCompletion_ = kind_ == SCRIPT_TOKEN_CLOSE_PARENTHESIS;
            unresolved_ = false;
            break;
        case SCRIPT_TOKEN_STATEMENT_END:
            // Commas do not end a declaration, so the second name of a list of declared variables
            // is left without completion too.
            declaration_ = false;
            tooDeepInStatement_ = false;
            [[fallthrough]];
        case SCRIPT_TOKEN_COMMA:
        case SCRIPT_TOKEN_NUMBER:
        case SCRIPT_TOKEN_OPERATOR:
        case SCRIPT_TOKEN_STRING:
        case SCRIPT_TOKEN_EQUALS:
            // Only the current level is dropped: the comma in "a.f(b, c" forgets the type of b but
            // not what stands before the parenthesis.
            DropEntryAndResolved();
            noCompletion_ = unresolved_ = false;
            break;
        case SCRIPT_TOKEN_BLANK:
            unresolved_ = false;
            break;
        case SCRIPT_TOKEN_DOT:
            unresolved_ = false;
            // After a pronoun the dot leaves noCompletion_ as it is, even if the pronoun gave no
            // type; otherwise a dot completes only when the entry holds one.
            if (pronoun_) {
                pronoun_ = false;
            } else {
                noCompletion_ = !Entry();
            }
            break;
        default:
            break;
    }
}

void QuickfillContextParse::OnWord() {
    if (const int pronoun = QXWS_PronounIndex(word_)) {
        OnPronoun(pronoun);
    } else if (!stack_[0] && QXWS_IsKeyword(word_)) {
        noCompletion_ = false;
        resolved_.Attach(nullptr);
        unresolved_ = false;
    } else if (kind_ == SCRIPT_FOLLOWS_PARENTHESIS || kind_ == SCRIPT_FOLLOWS_DOT || kind_ == SCRIPT_FOLLOWS_SQUARE) {
        OnQualifiedName();
    } else if (!stack_[0] && !declaration_ && engine_.typeInfo_) {
        CQX_IfacePtr<IQXVM_String> name = MakeString(word_);
        CQX_IfacePtr<IQXWS_PropertyCollection> type;
        if (name && SUCCEEDED(engine_.typeInfo_->GetTypeObjectByName(name.Get(), type.Receive())) && type) {
            unresolved_ = false;
            declaration_ = true;
        }
    }
}

// "this" stands for the current class (the scope object's type after SetScope), "parent" for
// the outer class of what stands before it.
void QuickfillContextParse::OnPronoun(int pronoun) {
    constexpr int kThis = 1;
    constexpr int kParent = 2;
    // Cleared so that the pronoun is not later reported as the typed word.
    word_[0] = '\0';
    pronoun_ = true;
    unresolved_ = false;
    if (pronoun == kThis) {
        SetEntry(engine_.currentClass_);
    } else if (pronoun == kParent) {
        // Works from the entry if there is one, so "this.parent" and a repeated "parent" each step
        // outward from the class reached so far.
        TypePtr inner = Entry() ? Entry() : engine_.currentClass_;
        void* outer = nullptr;
        TypePtr outerType;
        if (inner && SUCCEEDED(inner->GetOuterClass(IID_IQXWS_PropertyCollection, &outer)) && outer != nullptr)
            outerType.Attach(static_cast<IQXWS_PropertyCollection*>(outer));
        SetEntry(outerType);
        resolved_.Attach(nullptr);
    }
}

void QuickfillContextParse::OnQualifiedName() {
    CQX_IfacePtr<IQXVM_String> name = MakeString(word_);
    if (!name) return;
    if (!Entry()) {
        // A variable already resolved but without a type cannot lead further: the name stays
        // unresolved, and the next pass drops the chain.
        if (!resolved_) ResolveFirstName(name.Get());
        return;
    }
    ResolveMember(name.Get());
}

// A name with nothing before it: a listed variable, else (when only after-dot lists would show
// it) a member of the class.
void QuickfillContextParse::ResolveFirstName(IQXVM_String* name) {
    IUnknown* listed = nullptr;
    CQX_IfacePtr<IQXWS_Property> variable;
    if (engine_.variables_ && SUCCEEDED(engine_.variables_->Find(name, &listed)) && listed != nullptr) {
        CQX_IfacePtr<IUnknown> held;
        held.Attach(listed);
        variable = Ask<IQXWS_Property>(listed, IID_IQXWS_Property);
    }
    if (!variable && (engine_.quickfillType_ & quickfill::kDotAny) && !(engine_.quickfill_ & quickfill::kProperties))
        variable = MemberNamed(engine_.TypeObjectOf(engine_.classId_).Get(), name);
    if (!variable) return;
    unresolved_ = false;
    SetEntry(TypeOfVariable(variable.Get()));
    // Kept even if the type is empty, so that ParseContext can tell a known variable from no
    // context at all.
    resolved_ = variable;
    word_[0] = '\0';
}

// A name after a qualifier: its member's type, else the return type of its routine.
void QuickfillContextParse::ResolveMember(IQXVM_String* name) {
    TypePtr result;
    bool found = false;
    if (CQX_IfacePtr<IQXWS_Property> member = MemberNamed(Entry().Get(), name)) {
        result = TypeOfVariable(member.Get());
        found = true;
    } else {
        result = ReturnTypeOfRoutine(Entry().Get(), name, &found);
    }
    if (found) {
        unresolved_ = false;
    } else if (atCaret_) {
        unresolved_ = false;
    } else {
        // An unknown name in mid-chain leaves nothing to complete on, so the type is given up
        // until a later token starts anew.
        noCompletion_ = true;
        SetEntry({});
    }
    // The chain advances only while text remains before the caret. At the caret the entry stays
    // the type whose members are wanted, and the word stays as the typed part.
    if (result && position_ < limit_) {
        SetEntry(result);
        word_[0] = '\0';
    }
}

HRESULT CQXWS_QuickfillProvider::ParseContext(const char* text, DWORD, DWORD caret, BOOL* noCompletion,
                                              BOOL* wordTyped, BOOL* unchanged, DWORD wordSize, char* word) {
    if (text == nullptr) return E_POINTER;
    // Keeps the limit from passing the terminator when the caller's offset is larger than the
    // text.
    caret = DWORD(std::min<size_t>(caret, std::strlen(text)));
    QuickfillContextParse parse(*this, text, caret);
    parse.Run();
    TypePtr qualifier = parse.Qualifier();
    bool typed = parse.Word()[0] != '\0';
    bool none = false;
    // Dropping the qualifier here also empties parse_.qualifier below, so the next parse with a
    // type counts as changed.
    if (parse.Declaration() || parse.NoCompletion()) {
        typed = false;
        none = true;
        qualifier.Attach(nullptr);
    } else if (!qualifier && !parse.HasResolved() && !typed) {
        none = true;
    }
    if (noCompletion != nullptr) *noCompletion = none;
    if (wordTyped != nullptr) *wordTyped = typed;
    if (word != nullptr && wordSize > 0) QX_StrCpyBounded(word, wordSize, typed ? parse.Word() : "");
    parse_.caret = caret;
    // For "obj.na" with the caret at 6 and the word starting at 4, typedLength is 2.
    // trailingLength is the distance past the caret less one: -1 if the word ends at the caret, 2
    // if it ends three bytes later.
    parse_.typedLength = typed ? LONG(std::max<ptrdiff_t>(0, parse.Limit() - parse.TokenStart())) : 0;
    parse_.trailingLength = typed ? LONG(std::max<ptrdiff_t>(-1, parse.After() - parse.Limit() - 1)) : -1;
    // Compares the type objects' identity. Having no qualifier does not count as unchanged, even
    // twice in a row.
    const bool same = qualifier && qualifier.Get() == parse_.qualifier.Get();
    if (unchanged != nullptr) *unchanged = same;
    if (!same) parse_.qualifier = qualifier;
    return S_OK;
}
