// The pieces every object source writer builds its texts from: filling a template with its
// inserts, loading a template from the module's string table, and the typed property lines
// (fixed "Name=value" lines of a known type that the graph and MDI client blocks write instead
// of the members' declaration lines).
//
// Texts are std::string values that grow as their content needs: a writer appends at the end,
// so "the cursor" of a text is its end. Every line ends with CR LF as its template gives it.
//
// Ownership: a template scope owns the strings it loaded and frees them when it ends.
#pragma once

#include "framework/controls/controls_painter.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Appends the format with each conversion (%s, %i, %d, %u, %lu) replaced by the next insert, in
// order; "%%" stands for one percent sign. Inserts are texts: the caller turns numbers into
// decimal text, so a text of any length and a 32-bit value of either sign come out whole.
void QXWS_AppendTemplate(std::string& text, std::string_view format, std::initializer_list<std::string_view> inserts);
// The module's string of that id ("" when it has none).
std::string QXWS_LoadTemplate(UINT id);
// Appends the module string of that id filled with the inserts.
void QXWS_AppendResource(std::string& text, UINT id, std::initializer_list<std::string_view> inserts);
// Appends the module string of that id as it stands (QXWS_LoadTemplate's text).
void QXWS_AppendLoaded(std::string& text, UINT id);

// While one is alive (a writer run, which writes the same few templates for every control),
// QXWS_LoadTemplate and QXWS_AppendResource load each string from the string table once.
// Scopes nest; the innermost one is used.
class CQXWS_TemplateScope {
public:
    CQXWS_TemplateScope();
    ~CQXWS_TemplateScope();
    CQXWS_TemplateScope(const CQXWS_TemplateScope&) = delete;
    CQXWS_TemplateScope& operator=(const CQXWS_TemplateScope&) = delete;

    // The string of the id, loaded on first use.
    const std::string& Template(UINT id);
    // Appends the string of the id filled with the inserts, as QXWS_AppendTemplate fills it.
    void Append(std::string& text, UINT id, std::initializer_list<std::string_view> inserts);

private:
    // A loaded string split once into its literal runs, each followed by a conversion or not.
    struct Piece {
        std::string literal;
        bool insert;
    };
    struct Loaded {
        std::string text;
        std::vector<Piece> pieces;
    };
    Loaded& Load(UINT id);

    std::unordered_map<UINT, Loaded> loaded_;
    // The strings met last, by id, latest first (a writer alternates between a few of them).
    std::array<std::pair<UINT, Loaded*>, 2> recent_{};
    CQXWS_TemplateScope* previous_;
};

// The words the alignment line chooses from; the "default word" of QXWS_WriteAlignmentLine.
enum QXWS_AlignmentWord : UINT { QXWS_ALIGN_LEFT = 0, QXWS_ALIGN_CENTER = 1, QXWS_ALIGN_RIGHT = 2 };

// AttributeFlags of a control that the alignment line reads.
constexpr DWORD QXWS_ATTR_RIGHT_ALIGNED = 0x200000;
constexpr DWORD QXWS_ATTR_CENTERED = 0x400000;

// The typed line writers. Each writes, unless the value is the writer's default and force is 0,
// the prefix (when not null) directly followed by the template of that string id filled with the
// value. Defaults: colour templates (long BackColor, BackColor, InputFieldBackColor) a colour with
// bit 30 set, other long and int templates 0; booleans equal to the ancestor's; a fill pattern
// outside 1..6; character set 1; font family bits 0; pitch bits 0; the empty text; the default
// alignment word.
void QXWS_WriteLongLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId,
                        DWORD value, BOOL force);
void QXWS_WriteIntLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId,
                       LONG value, BOOL force);
// "true" and "false" are the painter's words (loaded at the start of each source run).
void QXWS_WriteBooleanLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId,
                           BOOL value, BOOL ancestorValue, BOOL force);
void QXWS_WriteFillPatternLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId,
                               LONG pattern, BOOL force);
void QXWS_WriteCharSetLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId,
                           BYTE charSet, BOOL force);
void QXWS_WriteFontFamilyLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId,
                              BYTE pitchAndFamily, BOOL force);
void QXWS_WriteFontPitchLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId,
                             BYTE pitchAndFamily, BOOL force);
void QXWS_WriteTextLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId,
                        const char* value, BOOL force);
// The text with newline, carriage return, double quote and tilde written as their tilde escapes.
void QXWS_WriteEscapedTextLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix,
                               UINT templateId, const char* value, BOOL force);
// With a control its alignment attributes choose the word (right before centred, else left);
// without one the value does (0 left, 1 centre, any other right).
void QXWS_WriteAlignmentLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix,
                             const CQXWS_Object* control, UINT templateId, LONG value, QXWS_AlignmentWord defaultWord,
                             BOOL force);

// The words of the coded values, as the typed lines spell them.
const char* QXWS_FillPatternWord(LONG pattern);
const char* QXWS_CharSetWord(BYTE charSet);
const char* QXWS_FontFamilyWord(BYTE pitchAndFamily);
const char* QXWS_FontPitchWord(BYTE pitchAndFamily);
