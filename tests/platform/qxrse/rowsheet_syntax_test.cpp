/*
 * Holds the rowsheet text format to its exact form in both directions. Written parses a text and
 * writes the object back, which covers the round trip and the writer's fixed order. Refusal goes
 * through the C entry point instead and returns the message left in the caller's buffer, which
 * covers the positions reported and the cutting of long messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_object.h"

namespace {

// One object of each kind, values with quotes, tildes, tabs and line breaks, an attribute the
// engine does not know and a statement it does not know.
constexpr char kEveryKind[] =
    "release 1;\r\n"
    "rowsheet(units=0 color=16777215 grid.lines=1 processing=0)\r\n"
    "table(column=(type=char(10) name=id dbname=\"cust.id\" key=yes) column=(type=decimal(2) name=amount) "
    "retrieve=\"SELECT id, amount FROM cust\" update=\"cust\" arguments=((\"a\", number), (\"b\", string)))\r\n"
    "header(height=16 color=\"16777215\")\r\n"
    "detail(height=20 color=\"16777215\")\r\n"
    "summary(height=0 color=\"16777215\")\r\n"
    "footer(height=0 color=\"16777215\")\r\n"
    "text(name=t_1 band=header x=\"10\" y=\"2\" text=\"it's ~\"q~\" ~~ a~tb~r~n\" alignment=\"2\" font.face=\"Arial\" "
    "font.height=\"-10\" sparkle=\"kept\")\r\n"
    "column(name=id band=detail id=1 x=\"10\" y=\"2\" width=\"80\" height=\"16\" border=\"1\" tabsequence=10)\r\n"
    "compute(name=c_1 band=summary x=\"5\" y=\"0\" width=\"40\" height=\"16\" expression=\"sum(amount)\")\r\n"
    "line(name=l_1 band=footer x1=\"0\" y1=\"0\" x2=\"100\" y2=\"0\" pen.style=\"0\" pen.width=\"1\" pen.color=\"0\")\r\n"
    "ellipse(name=e_1 band=header x=\"1\" y=\"1\" width=\"8\" height=\"8\" brush.color=\"255\")\r\n"
    "rectangle(name=r_1 band=header x=\"20\" y=\"1\" width=\"8\" height=\"8\")\r\n"
    "roundrectangle(name=rr_1 band=header x=\"30\" y=\"1\" width=\"8\" height=\"8\")\r\n"
    "bitmap(name=b_1 band=header x=\"40\" y=\"1\" width=\"8\" height=\"8\" filename=\"logo.png\" invert=\"0\")\r\n"
    "sparse(names=\"id\")\r\n";

// Gives an empty string when the text does not parse, so the comparison in the calling test fails
// instead of a null object being used.
std::string Written(const std::string& syntax) {
    std::string error;
    qxrse::RowsheetObject* object = qxrse::RowsheetObject::FromSyntax(syntax, error);
    EXPECT_NE(object, nullptr) << error;
    if (object == nullptr) return {};
    std::string written = object->Syntax();
    object->Release();
    return written;
}

// This holds because the sample is already in the writer's order. Whether a value was quoted is
// kept too: x=\"10\" stays quoted and id=1 stays bare.
TEST(RowsheetSyntax, AWrittenTextReadsBackByteForByte) {
    EXPECT_EQ(Written(kEveryKind), kEveryKind);
}

// The writer's one order: name and band first, known attributes in their order, unknown ones
// after them; single quotes become double ones.
TEST(RowsheetSyntax, TextIsWrittenInOneOrder) {
    // The input has no release, rowsheet or band statement, so the writer supplies them with
    // default heights of 16, 20, 0 and 0. Inside the table the order is fixed as well: type goes
    // before name, and the columns before update.
    EXPECT_EQ(Written("text(sparkle=1 text='a' band=header y=2 x=1 name=t)\ttable(update=t column=(name=a type=long))"),
              "release 1;\r\nrowsheet()\r\ntable(column=(type=long name=a) update=t)\r\n"
              "header(height=16 color=\"16777215\")\r\ndetail(height=20 color=\"16777215\")\r\n"
              "summary(height=0 color=\"16777215\")\r\nfooter(height=0 color=\"16777215\")\r\n"
              "text(name=t band=header x=1 y=2 text=\"a\" sparkle=1)\r\n");
}

// A size of 0 stands for the full QXRSE_ERROR_BUFFER_SIZE, as the complete messages expected below
// show. Freeing the null object of a refused text is allowed.
std::string Refusal(const std::string& syntax, DWORD bufferSize = 0) {
    char buffer[QXRSE_ERROR_BUFFER_SIZE] = {};
    QXRSE_OBJECT object = QXRSE_CreateFromSyntax(syntax.c_str(), buffer, bufferSize, 0);
    EXPECT_EQ(object, nullptr) << syntax;
    QXRSE_FreeObject(object);
    return buffer;
}

TEST(RowsheetSyntax, TextThatIsNotRowsheetSyntaxIsRefusedWithItsPlace) {
    // Lines and columns count from 1. A text that ends too soon is reported one past its last
    // character: header(height=1 has 15 characters, so column 16. An unclosed quote is reported
    // where it opens. In the nesting case the lists start at column 17, which puts the 65th
    // parenthesis at column 81.
    const struct {
        std::string syntax;
        const char* error;
    } kCases[] = {
        {"table(column=(name=a)\r\ntext(name=t band=header text='open)", "line 2, column 30: a quoted text is not closed"},
        {"header(height=1", "line 1, column 16: ')' expected"},
        {"text(name=t band=header)\r\n  text(band=detail name=T)", "line 2, column 3: Object already exists: T"},
        {"release x;", "line 1, column 9: a release number expected"},
        {"text(name=t band=header) = 4", "line 1, column 26: a statement must start with a keyword"},
        {"table(arguments=" + std::string(65, '(') + std::string(65, ')') + ")", "line 1, column 81: lists nested too deeply"},
        {"text(x=1)", "line 1, column 1: text without a name or a band"},
        {"header(height=)", "line 1, column 15: unexpected ')'"},
        {"header(height=", "line 1, column 15: a value expected"},
        // A fault of the text is told before a fault of the model found earlier in it, and of
        // the model's faults the first.
        {"text(x=1)\r\nheader(height=", "line 2, column 15: a value expected"},
        {"text(name=t band=header)\r\ntext(name=T band=detail)\r\ntext(x=1)", "line 2, column 1: Object already exists: T"},
    };
    for (const auto& c : kCases) EXPECT_EQ(Refusal(c.syntax), c.error) << c.syntax;
    // 64 levels are taken.
    QXRSE_OBJECT deep = QXRSE_CreateFromSyntax(("table(arguments=" + std::string(64, '(') + std::string(64, ')') + ")").c_str(), nullptr, 0, 0);
    // The null buffer passed here shows that a caller who does not want the message may leave it
    // out.
    EXPECT_NE(deep, nullptr);
    QXRSE_FreeObject(deep);
}

// The message is cut to the buffer: 255 characters and the terminator in 256 bytes.
TEST(RowsheetSyntax, TheMessageIsCutToTheBuffer) {
    // The sign after 400 letters and a blank stands at column 402. The message has 39 characters
    // before the keyword, so its first 44 end in five k's, and with the whole keyword it would run
    // to 439, well over the limit.
    std::string longKeyword(400, 'k');
    std::string message = Refusal(longKeyword + " =1");
    EXPECT_EQ(message.size(), 255u);
    EXPECT_EQ(message.substr(0, 44), "line 1, column 402: '(' expected after kkkkk");
    // A smaller size given by the caller is respected: 8 bytes leave room for seven characters and
    // the terminator.
    EXPECT_EQ(Refusal("header(", 8), "line 1,");
}

}  // namespace
