/*
 * Exercises the embedded objects of the OLE server through their common interface: creation by
 * class id, properties given as text, saving and loading as one block of bytes, drawing, and
 * editing in a dialog. Objects come from MakeObject and are held by interface pointers. The
 * drawing and dialog tests run on a window fixture, where the display list records what was
 * painted and a responder answers the modal windows. What the edit verb tells its container is
 * caught by a recording sink.
 */
#include "platform/ole/ole_server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ole/gauge_control.h"
#include "platform/ole/server_resources.h"
#include "platform/win32/display_list.h"
#include "tests/support/strict_responder.h"
#include "tests/support/window_test.h"

namespace {

// Uses EXPECT and not ASSERT because a fatal assertion can stand only in a function returning
// void; after a failed creation the test goes on with whatever the pointer then holds.
CQX_IfacePtr<IQXOLE_ServerObject> MakeObject(REFCLSID classId) {
    CQX_IfacePtr<IQXOLE_ServerObject> object;
    EXPECT_EQ(QXOLE_CreateObject(classId, object.Receive()), S_OK);
    return object;
}

// Keeps the notifications in the order they arrive, so a test can compare the whole sequence. A
// notification without a size leaves the last size asked for in place.
struct RecordingSink : QXOLE_ChangeSink {
    void ObjectChanged(QXOLE_Change change, const RECT* size) override {
        changes.push_back(change);
        if (size != nullptr) asked = *size;
    }
    std::vector<QXOLE_Change> changes;
    RECT asked{};
};

// Appends the low bytes of the value, lowest first: a value of 200 with a count of 4 gives C8 00
// 00 00.
void Put(std::vector<BYTE>& bytes, DWORD value, int count) {
    for (int at = 0; at < count; ++at) bytes.push_back(BYTE(value >> (8 * at)));
}

TEST(OleServer, RegistersTheGaugeControlAndTheNoteDocument) {
    std::vector<std::string> names;
    for (const QXOLE_ClassInfo& info : QXOLE_Classes()) names.push_back(std::string(info.Name) + (info.IsControl ? " control" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"QX Gauge Control control", "QX Note"}));
    const CLSID unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    // Starts as a non-null pointer that is not an object, so the null found afterwards proves that
    // the failed creation cleared it. It must not be used as an object.
    IQXOLE_ServerObject* none = reinterpret_cast<IQXOLE_ServerObject*>(&names);
    EXPECT_EQ(QXOLE_CreateObject(unknown, &none), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(MakeObject(CLSID_QXGaugeControl)->HasContents());  // a gauge always holds contents
    CQX_IfacePtr<IQXOLE_ServerObject> note = MakeObject(CLSID_QXNote);
    EXPECT_FALSE(note->HasContents());
    EXPECT_EQ(note->SetProperty("Text", "Call back"), S_OK);
    EXPECT_TRUE(note->HasContents());
    note->Clear();
    EXPECT_FALSE(note->HasContents());
}

TEST(OleServer, TheGaugeTakesOnlyValuesItsPropertiesAllow) {
    CQX_IfacePtr<IQXOLE_ServerObject> gauge = MakeObject(CLSID_QXGaugeControl);
    struct Case {
        const char* name;
        const char* value;
        HRESULT answer;
    };
    // The cases run in order on one gauge. They pin the limits, 100 for Value and 16777215
    // (0xFFFFFF) for BarColor, and a refused text must leave the earlier value, which is why Value
    // still reads 100 after 101, -1, 4x and the empty text.
    const Case cases[] = {
        {"Value", "100", S_OK},        {"Value", "101", E_INVALIDARG}, {"Value", "-1", E_INVALIDARG},
        {"Value", "4x", E_INVALIDARG}, {"Value", "", E_INVALIDARG},     {"BarColor", "16777215", S_OK},
        {"BarColor", "16777216", E_INVALIDARG}, {"AutoSize", "true", S_OK}, {"AutoSize", "yes", E_INVALIDARG},
        {"Caption", "any text", S_OK}, {"Colour", "1", E_INVALIDARG},
    };
    for (const Case& c : cases) EXPECT_EQ(gauge->SetProperty(c.name, c.value), c.answer) << c.name << "=" << c.value;
    std::string value;
    gauge->GetProperty("value", &value);  // names without regard to case
    EXPECT_EQ(value, "100");
}

TEST(OleServer, AStorageRoundTripsAndAMalformedBlockIsRefusedWhole) {
    CQX_IfacePtr<IQXOLE_ServerObject> gauge = MakeObject(CLSID_QXGaugeControl);
    gauge->SetProperty("Caption", "Speed");
    gauge->SetProperty("Value", "40");
    const std::vector<BYTE> block = QXOLE_SaveObject(*gauge.Get());
    CQX_IfacePtr<IQXOLE_ServerObject> loaded = QXOLE_LoadObject(block.data(), block.size());
    ASSERT_NE(loaded.Get(), nullptr);
    // Comparing the bytes of a second save covers what the format holds without naming the
    // properties one by one.
    EXPECT_EQ(QXOLE_SaveObject(*loaded.Get()), block);

    // A stream whose length runs past the block, a wrong mark, a truncated CLSID, a value the
    // gauge refuses: each gives no object, and a storage read from it stays empty.
    std::vector<BYTE> pastEnd(block.begin(), block.begin() + 28);
    // Builds a stream by hand after the first 28 bytes of a good block: the name's length 5 in two
    // bytes, the five letters, then a data length of 200 in four bytes with no data behind it.
    Put(pastEnd, 5, 2);
    pastEnd.insert(pastEnd.end(), {'V', 'a', 'l', 'u', 'e'});
    Put(pastEnd, 200, 4);
    std::vector<BYTE> wrongMark = block;
    wrongMark[0] = 'X';
    const std::vector<BYTE> shortClass(block.begin(), block.begin() + 20);
    QXOLE_Storage refused;
    refused.ClassId = CLSID_QXGaugeControl;
    // Written by the ordinary writer, so its layout is sound and the value 400, above the gauge's
    // limit of 100, is the one reason for a refusal.
    refused.Streams = {{"Value", "400"}};
    const std::vector<BYTE> badValue = QXOLE_WriteStorage(refused);
    struct Case {
        const std::vector<BYTE>* bytes;
        bool wholeBlock;  // a storage, whose value the gauge refuses
    };
    const Case cases[] = {{&pastEnd, false}, {&wrongMark, false}, {&shortClass, false}, {&badValue, true}};
    // Loading an object fails for the four blocks alike, but reading a storage succeeds for the
    // last one: the reader checks the layout and knows nothing of the range a gauge allows.
    for (const Case& c : cases) {
        EXPECT_EQ(QXOLE_LoadObject(c.bytes->data(), c.bytes->size()).Get(), nullptr);
        QXOLE_Storage read;
        // Filled beforehand so that an empty list after a failed read shows the reader cleared it.
        read.Streams = {{"left", "over"}};
        EXPECT_EQ(QXOLE_ReadStorage(c.bytes->data(), c.bytes->size(), &read), c.wholeBlock);
        EXPECT_EQ(read.Streams.empty(), !c.wholeBlock);
    }
    // Loading a refused storage into an object leaves it empty.
    EXPECT_EQ(loaded->Load(refused), E_FAIL);
    std::string caption;
    loaded->GetProperty("Caption", &caption);
    EXPECT_EQ(caption, "");
}

class GaugeDrawing : public qxtest::WindowTest {};

TEST_F(GaugeDrawing, FillsItsBarToValuePerCentWithItsCaptionCentred) {
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    CQX_IfacePtr<IQXOLE_ServerObject> gauge = MakeObject(CLSID_QXGaugeControl);
    gauge->SetProperty("Caption", "Speed");
    gauge->SetProperty("Value", "40");
    // A COLORREF has red in its lowest byte, so 255 is the RGB(255, 0, 0) looked for below.
    gauge->SetProperty("BarColor", "255");
    // 102 pixels less a one-pixel frame on either side leave 100 inside, so one per cent is one
    // pixel and the bar begins at 1.
    const RECT rect{0, 0, 102, 22};
    // Taken before the drawing, so that Since(mark) leaves out what creating and showing the
    // window painted.
    const size_t mark = qxwin::MarkWindowDrawing(window);
    HDC dc = GetDC(window);
    gauge->Draw(dc, rect, false);
    ReleaseDC(window, dc);
    std::vector<RECT> bars;
    std::string caption;
    UINT captionFlags = 0;
    for (const qxwin::DrawOp* op : qxwin::WindowDisplayList(window)->Since(mark)) {
        // The brush colour tells the bar from fills in other colours, such as a background.
        if (op->kind == qxwin::DrawKind::FillRect && op->State().brush.log.lbColor == RGB(255, 0, 0)) bars.push_back(op->rect);
        if (op->kind == qxwin::DrawKind::FormattedText) {
            caption = op->Text();
            captionFlags = op->flags;
        }
    }
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].left, 1);
    EXPECT_EQ(bars[0].right - bars[0].left, 40);  // 40 per cent of the 100 pixels inside the frame
    EXPECT_EQ(caption, "Speed");
    // Masked with the three flags, so that the text may be drawn with further flags as well.
    EXPECT_EQ(captionFlags & (DT_CENTER | DT_VCENTER | DT_SINGLELINE), UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
}

TEST_F(GaugeDrawing, ItsEditWithAutoSizeAsksForTheSizeThatFitsItsCaption) {
    HWND owner = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    CQX_IfacePtr<IQXOLE_ServerObject> gauge = MakeObject(CLSID_QXGaugeControl);
    RecordingSink sink;
    gauge->SetChangeSink(&sink);
    qxtest::StrictResponder responder;
    // The answers are registered before the verb is run, because the verb returns only once its
    // modal dialog has been closed.
    responder.HandleDialog([](qxwin::DialogDriver& dialog) {
        dialog.Type(100, "A longer caption");
        dialog.Click(103);  // AutoSize
        dialog.Click(IDOK);
    });
    EXPECT_EQ(gauge->DoVerb(QXOLE_VERB_EDIT, owner), S_OK);
    // Measures the 16 characters of the caption on the screen's device context, so the expected
    // width follows the font in use and is not a fixed number.
    HDC dc = GetDC(nullptr);
    SIZE text{};
    GetTextExtentPoint32A(dc, "A longer caption", 16, &text);
    ReleaseDC(nullptr, dc);
    // The order counts: the container hears of the new size first, then of the changed contents,
    // and is asked to repaint last.
    EXPECT_EQ(sink.changes, (std::vector<QXOLE_Change>{QXOLE_Change::Resize, QXOLE_Change::ContentsChanged, QXOLE_Change::Repaint}));
    EXPECT_EQ(sink.asked.right, text.cx + 18);
    EXPECT_GT(sink.asked.right, 0);
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_EQ(qxwin::ShownModals()[0].caption, "Gauge Properties");

    // A value the gauge refuses keeps the dialog open with a message; cancel changes nothing.
    sink.changes.clear();
    responder.HandleDialog([](qxwin::DialogDriver& dialog) {
        dialog.Type(101, "140");
        dialog.Click(IDOK);
        dialog.Click(IDCANCEL);
    });
    // 140 is over the limit of 100, so pressing OK brings up a message box, and that needs an
    // answer before the dialog can go on to the cancel.
    responder.AnswerMessageBox(IDOK);
    // A cancelled edit gives S_FALSE, which still passes SUCCEEDED; a caller has to compare with
    // S_OK to learn whether something changed. Value was not set in this test, so the 0 read below
    // is its starting value.
    EXPECT_EQ(gauge->DoVerb(QXOLE_VERB_EDIT, owner), S_FALSE);
    EXPECT_TRUE(sink.changes.empty());
    std::string value;
    gauge->GetProperty("Value", &value);
    EXPECT_EQ(value, "0");
}

}  // namespace
