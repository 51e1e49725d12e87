/*
 * Checks how a newly made control gets its font and border from the painter's style bar. A control
 * that records property writes stands in for the real one. Each test sets the painter's flags and
 * the style bar first, then makes a recorder of the wanted type, runs QXWS_ObjectInitFonts or
 * QXWS_ObjectInitBorder on it, and reads back which properties were written, in what order and
 * with what values.
 */
#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "platform/qxsys/qxsys.h"
#include "surface/new_control_defaults.h"
#include "surface/objects/visual_object.h"

#include <map>
#include <string>
#include <vector>

namespace {

using namespace qxtest;

// A control of the type that records every property write that reaches it: the name, the
// value as a number and as a text.
class ValuesRecorder final : public CQXWS_VisualObject {
public:
    ValuesRecorder(IQXWS_ServiceContainer* container, WORD type) : CQXWS_VisualObject(container) { TypeCode = type; }
    // The write ends here without reaching the base class, so a definition that changes was
    // changed by some other route.
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override {
        char text[64] = {};
        CopyPropertyText(property, text, sizeof text);
        order.push_back(QX_TextOf(name));
        numbers[order.back()] = GetPropertyLong(property);
        texts[order.back()] = text;
        return S_OK;
    }
    // Looking up a name that was never written gives 0 or an empty text from the maps, so order is
    // what proves that a write took place.
    std::vector<std::string> order;
    std::map<std::string, LONG> numbers;
    std::map<std::string, std::string> texts;
};

class NewControlDefaultsTest : public ControlClassTest {
protected:
    ValuesRecorder* Control(WORD type) {
        auto* recorder = new ValuesRecorder(Container(), type);
        EXPECT_EQ(Bind(recorder), S_OK);
        return recorder;
    }
    void SetStyleBarFont(const char* face, LONG height, BYTE italic = 0, BYTE charSet = ANSI_CHARSET) {
        // lfUnderline stays 0, so an underline of 1 on a control does not come from this font.
        LOGFONTA font{};
        lstrcpynA(font.lfFaceName, face, sizeof font.lfFaceName);
        font.lfHeight = height;
        font.lfWeight = 700;
        font.lfItalic = italic;
        font.lfCharSet = charSet;
        font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        QXSYS_SetStyleBarFont(Context(), painter->Window(), &font);
    }
    // The style bar height that the painter window's own font has, and that font's metrics.
    LONG SystemHeight(TEXTMETRICA* metrics) {
        HDC dc = GetDC(painter->Window());
        GetTextMetricsA(dc, metrics);
        int dpi = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(painter->Window(), dc);
        // MulDiv rounds, so the conversion is inverted by trying each height. At 96 dpi a tmHeight
        // of 16 gives -12, as -12 * 96 / 72 is -16; a tmHeight of 14 has no match, since -10 gives
        // 13 and -11 gives 15.
        for (LONG height = -200; height <= 200; ++height)
            if (-MulDiv(height, dpi, 72) == metrics->tmHeight) return height;
        ADD_FAILURE() << "no height gives the system font's";
        return 0;
    }
};

TEST_F(NewControlDefaultsTest, FontComesFromTheStyleBarWithTheKindsUnderline) {
    // The two flags differ, so the result shows which one each type reads: the button takes
    // FontUnderline, the hyperlink HyperlinkFontUnderline.
    painter->FontUnderline = 1;
    painter->HyperlinkFontUnderline = 0;
    SetStyleBarFont("Arial", 12, 1);
    struct Case {
        WORD type;
        LONG underline;
    };
    for (Case c : {Case{QXVM_CLASS_COMMANDBUTTON, 1}, Case{QXVM_CLASS_STATICHYPERLINK, 0}}) {
        SCOPED_TRACE(c.type);
        ValuesRecorder* control = Control(c.type);
        QXWS_ObjectInitFonts(painter, control, control->Definition, TRUE);
        EXPECT_STREQ(control->Definition->Font->lfFaceName, "Arial");
        EXPECT_EQ(control->Definition->Font->lfUnderline, c.underline);
        EXPECT_EQ(control->order, (std::vector<std::string>{"TextSize", "Weight", "FontCharSet", "FontPitch", "FontFamily",
                                                            "FaceName", "Italic", "UnderLine"}));
        EXPECT_EQ(control->numbers["TextSize"], 12);
        EXPECT_EQ(control->numbers["Weight"], 700);
        // The font's single pitch and family byte is split: 2 | 32 gives pitch 2 from the low bits
        // and family 32 >> 4 = 2.
        EXPECT_EQ(control->numbers["FontPitch"], VARIABLE_PITCH);
        EXPECT_EQ(control->numbers["FontFamily"], FF_SWISS >> 4);
        EXPECT_EQ(control->texts["FaceName"], "Arial");
        EXPECT_EQ(control->numbers["Italic"], 1);
        EXPECT_EQ(control->numbers["UnderLine"], c.underline);
    }
}

// The first case meets all three conditions: the face is System without regard to case, the height
// is the system's, and the check is on. Each later case breaks one of them and keeps the style
// bar's values.
TEST_F(NewControlDefaultsTest, SystemFontAtTheSystemSizeIsClearedToHeightMinusOne) {
    painter->FontUnderline = 0;
    TEXTMETRICA metrics{};
    const LONG systemHeight = SystemHeight(&metrics);
    struct Case {
        const char* label;
        const char* face;
        LONG height;
        BOOL check;
        LONG wantSize;
        const char* wantFace;
    };
    const Case cases[] = {
        {"system size", "system", systemHeight, TRUE, -1, ""},
        {"other size", "System", systemHeight + 3, TRUE, systemHeight + 3, "System"},
        {"not checked", "System", systemHeight, FALSE, systemHeight, "System"},
        {"other face", "Arial", systemHeight, TRUE, systemHeight, "Arial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Italic and character set come from the system font's metrics, so neither of them sets
        // the style bar's font apart from the system font.
        SetStyleBarFont(c.face, c.height, metrics.tmItalic, metrics.tmCharSet);
        ValuesRecorder* control = Control(QXVM_CLASS_STATICTEXT);
        QXWS_ObjectInitFonts(painter, control, control->Definition, c.check);
        EXPECT_EQ(control->numbers["TextSize"], c.wantSize);
        EXPECT_EQ(control->texts["FaceName"], c.wantFace);
        EXPECT_EQ(control->numbers["Weight"], c.wantSize == -1 ? 0 : 700);
    }
}

// A -1 in borderStyle or border means that no value is checked; order then shows that the property
// was not written.
struct BorderCase {
    const char* label;
    WORD type;
    UINT controls, statics;  // the style bar's kept choices
    std::vector<std::string> order;
    LONG borderStyle;
    LONG border;
};

TEST_F(NewControlDefaultsTest, BorderChoiceIsKeptOrReplacedByTheKindsDefault) {
    const std::vector<std::string> styleAndBorder = {"BorderStyle", "Border"};
    const std::vector<std::string> styleOnly = {"BorderStyle"};
    // A choice the type accepts is kept, another gives its default: the edit turns 3 into 5, the
    // static text turns 3 into 2. Choice 0 on the edit counts as no border and becomes BorderStyle
    // 2 with Border 0. Many rows put different choices in the two slots, so that a read of the
    // wrong one would show.
    const BorderCase cases[] = {
        {"edit takes no choice 3", QXVM_CLASS_SINGLELINEEDIT, 3, 0, styleAndBorder, 5, 1},
        {"edit without border", QXVM_CLASS_SINGLELINEEDIT, 0, 5, styleAndBorder, 2, 0},
        {"multi-line edit raised", QXVM_CLASS_MULTILINEEDIT, 6, 0, styleAndBorder, 6, 1},
        {"check box has no choice 0", QXVM_CLASS_CHECKBOX, 0, 0, styleOnly, 5, -1},
        {"check box keeps 6", QXVM_CLASS_RADIOBUTTON, 6, 0, styleOnly, 6, -1},
        {"group box keeps 2", QXVM_CLASS_GROUPBOX, 2, 6, styleOnly, 2, -1},
        {"static text reads the statics choice", QXVM_CLASS_STATICTEXT, 5, 1, styleAndBorder, 1, 1},
        {"static text has no choice 3", QXVM_CLASS_STATICTEXT, 5, 3, styleAndBorder, 2, 0},
        {"command button has no border", QXVM_CLASS_COMMANDBUTTON, 6, 6, {}, -1, -1},
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(c.label);
        painter->StyleBarBorders[0] = c.controls;
        painter->StyleBarBorders[1] = c.statics;
        ValuesRecorder* control = Control(c.type);
        QXWS_ObjectInitBorder(painter, control);
        EXPECT_EQ(control->order, c.order);
        if (c.borderStyle >= 0) {
            EXPECT_EQ(control->numbers["BorderStyle"], c.borderStyle);
        }
        if (c.border >= 0) {
            EXPECT_EQ(control->numbers["Border"], c.border);
        }
    }
}

}  // namespace
