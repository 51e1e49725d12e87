/*
 * Draws a rowsheet object in a Win32 window, maps client points back to its bands and objects, and
 * lets columns of a grid presentation be dragged wider or narrower. A window's state is attached
 * at WM_NCCREATE, looked up by handle for later messages and calls, and detached at WM_NCDESTROY.
 * No layout is cached: painting, hit-testing and band tops work it out afresh through Layout and
 * ObjectRect, so changed attributes show at the next paint. A drag changes the object through
 * QXRSE_Modify statements, not by writing its attributes here.
 */
#include "platform/qxrse/rowsheet_window.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "platform/qxrse/grid_objects.h"
#include "platform/qxrse/rowsheet_describe.h"
#include "platform/qxrse/rowsheet_modify.h"
#include "platform/qxrse/rowsheet_keys.h"
#include "platform/qxrse/rowsheet_state.h"
#include "platform/qxvm/display_units.h"
#include "platform/qxvm/picture_files.h"

namespace {

using qxrse::FormItem;
using qxrse::RowsheetObject;
using qxrse::RowsheetWindow;

constexpr int kSeparatorHeight = 14;  // the bar under a band in show-definition mode
// Index into kBandNames and the object's bands; this one band is laid out once per row.
constexpr int kDetailBand = 1;

// A missing attribute reads as an empty text, which is no number either: one look-up.
LONG NumberOf(const qxrse::Attributes& attributes, std::string_view name, LONG fallback = 0) {
    LONG number = fallback;
    const std::string_view text = attributes.TextOf(name);
    // from_chars leaves the number alone when the text does not start with one, so the fallback
    // stands. Trailing text is ignored: "12px" reads as 12, while " 12" with its leading space
    // gives the fallback.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// The rowsheet keeps its geometry in its own units; the window draws them as pixels with the
// conversion the painters place and hit-test by, so that both see one place.
LONG Across(LONG units) { return QXVM_PixelsToUnits(units, QXVM_UNITS_TO_PIXELS_X); }
LONG Down(LONG units) { return QXVM_PixelsToUnits(units, QXVM_UNITS_TO_PIXELS_Y); }
LONG UnitsAcross(LONG pixels) { return QXVM_PixelsToUnits(pixels, QXVM_PIXELS_TO_UNITS_X); }

bool ShowsDefinition(const RowsheetObject& object) {
    // Definition mode is the default: only the exact text "0" turns it off, so a missing setting
    // or another text shows the separators.
    return !object.settings.Has("show.definition") || object.settings.TextOf("show.definition") != "0";
}

// One band row as the window lays it out, top to bottom.
struct BandSlot {
    int band;
    int row;  // 1-based; detail rows count up, the other bands have row 1
    int top;
    int height;  // the band's own height, without its separator
};

// Stacks the bands by a running top. With definition shown, a header of 20 pixels, a detail band
// of 30 and one extra row, the header starts at 0, the detail rows at 34 and 78, and the next band
// at 122. A band of height 0 still gets its slot, and its separator still takes room.
std::vector<BandSlot> Layout(const RowsheetWindow& state) {
    std::vector<BandSlot> slots;
    const int separator = ShowsDefinition(*state.object) ? kSeparatorHeight : 0;
    int top = 0;
    for (int band = 0; band < int(qxrse::kBandNames.size()); ++band) {
        const int rows = band == kDetailBand ? 1 + state.extraRows : 1;
        const int height = int(Down(NumberOf(state.object->bands[size_t(band)], "height")));
        for (int row = 1; row <= rows; ++row) {
            slots.push_back({band, row, top, height});
            top += height + separator;
        }
    }
    return slots;
}

// In pixels of the band's row whose top is given; a line's from its first point to its second.
RECT ObjectRect(const FormItem& item, int top) {
    const qxrse::Attributes& a = item.attributes;
    // A line's corners come as stored, so right may be less than left or bottom less than top;
    // code that needs them in order must sort them first, as Paint does.
    if (item.kind == qxrse::ObjectKindOf("line"))
        return {Across(NumberOf(a, "x1")), top + Down(NumberOf(a, "y1")), Across(NumberOf(a, "x2")), top + Down(NumberOf(a, "y2"))};
    const LONG x = Across(NumberOf(a, "x")), y = top + Down(NumberOf(a, "y"));
    // The size is converted apart from the position, so objects of equal width keep equal pixel
    // widths wherever they stand.
    return {x, y, x + Across(NumberOf(a, "width")), y + Down(NumberOf(a, "height"))};
}

COLORREF ColourOf(const qxrse::Attributes& attributes, std::string_view name, COLORREF fallback) {
    // Only the low 24 bits are a colour: a stored 16777471 (0x10000FF) becomes 0x0000FF, plain red
    // in a COLORREF.
    return COLORREF(NumberOf(attributes, name, LONG(fallback)) & 0xFFFFFF);
}

// The object's font: font.height positive in rowsheet units, negative in points.
HFONT FontOf(const FormItem& item) {
    LOGFONTA font{};
    // Without a height the font is 10 points: MulDiv(10, 96, 72) gives 13, and the minus sign asks
    // Windows for a character height of 13 pixels instead of a cell height. The 96 is fixed, so
    // the screen's own resolution has no say.
    const LONG height = NumberOf(item.attributes, "font.height", -10);
    font.lfHeight = height < 0 ? -MulDiv(-height, 96, 72) : Down(height);
    font.lfWeight = NumberOf(item.attributes, "font.weight", FW_NORMAL);
    font.lfItalic = BYTE(NumberOf(item.attributes, "font.italic"));
    font.lfUnderline = BYTE(NumberOf(item.attributes, "font.underline"));
    const std::string face(item.attributes.Has("font.face") ? item.attributes.TextOf("font.face") : "Arial");
    // Cuts a longer face name to 31 characters and ends it with a null, as the fixed array
    // requires.
    lstrcpynA(font.lfFaceName, face.c_str(), LF_FACESIZE);
    // The caller owns the font and must delete it after use.
    return CreateFontIndirectA(&font);
}

void DrawItemText(HDC dc, const FormItem& item, const RECT& box, const std::string& text) {
    HFONT font = FontOf(item);
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColourOf(item.attributes, "color", 0));
    static constexpr UINT kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    // 0 is left, 1 right and 2 centre; a number outside that range falls back to left instead of
    // indexing past the table.
    const LONG alignment = NumberOf(item.attributes, "alignment");
    RECT inside = box;
    DrawTextA(dc, text.c_str(), int(text.size()), &inside,
              DT_SINGLELINE | DT_NOPREFIX | (alignment >= 0 && alignment < 3 ? kAlignments[alignment] : DT_LEFT));
    // A font still selected in a device context must not be deleted, hence the old one goes back
    // first.
    SelectObject(dc, previous);
    DeleteObject(font);
}

void DrawFrame(HDC dc, const RECT& box) {
    // The null brush leaves the inside of the box as it was, so a frame can be drawn after the
    // text it surrounds.
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, brush);
}

// A shape with its pen and brush; the drawing call is the kind's.
void DrawShape(HDC dc, const FormItem& item, const RECT& box) {
    // The pen is scaled across and kept at 1 pixel or more, as a width of a unit or so may convert
    // to 0.
    HPEN pen = CreatePen(int(NumberOf(item.attributes, "pen.style")), int(std::max<LONG>(1, Across(NumberOf(item.attributes, "pen.width", 1)))),
                         ColourOf(item.attributes, "pen.color", 0));
    HBRUSH brush = CreateSolidBrush(ColourOf(item.attributes, "brush.color", 0xFFFFFF));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    const std::string_view kind = qxrse::kObjectKinds[size_t(item.kind)];
    if (kind == "line") {
        MoveToEx(dc, box.left, box.top, nullptr);
        LineTo(dc, box.right, box.bottom);
    } else if (kind == "ellipse") {
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
    } else if (kind == "roundrectangle") {
        RoundRect(dc, box.left, box.top, box.right, box.bottom, 8, 8);
    } else {
        // A kind without a branch of its own ends here as a rectangle.
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
    }
    // Pen and brush leave the context before they are deleted, for the same reason as the font in
    // DrawItemText.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

std::string TextAttribute(const FormItem& item, std::string_view name) {
    return std::string(item.attributes.TextOf(name));
}

// A bitmap's PNG or BMP file (a path, or one relative to the working folder) drawn into its
// box; false when the file gives no picture.
bool DrawPicture(HDC dc, const std::string& file, const RECT& box) {
    // An empty name skips the read; that and a failed read both lead to false, on which DrawObject
    // draws a frame in place of the picture.
    std::optional<qxvm::DecodedPicture> picture = file.empty() ? std::nullopt : qxvm::ReadPictureFile(file);
    if (!picture) return false;
    HBITMAP bitmap = CreateBitmap(picture->width, picture->height, 1, 32, picture->pixels.data());
    if (bitmap == nullptr) return false;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, bitmap);
    // The picture is stretched to fill the box, whatever its own proportions.
    StretchBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, source, 0, 0, picture->width, picture->height, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(bitmap);
    return true;
}

// A text, a column, a computed field and a picture draw inside their box alone (a text is
// clipped to it); a shape's pen may reach past it.
bool DrawsInsideBox(const FormItem& item) {
    const std::string_view kind = qxrse::kObjectKinds[size_t(item.kind)];
    return kind == "text" || kind == "column" || kind == "compute" || kind == "bitmap";
}

void DrawObject(HDC dc, const FormItem& item, const RECT& box, bool definition) {
    const std::string_view kind = qxrse::kObjectKinds[size_t(item.kind)];
    if (kind == "text") {
        DrawItemText(dc, item, box, TextAttribute(item, "text"));
        if (NumberOf(item.attributes, "border") != 0) DrawFrame(dc, box);
    } else if (kind == "column") {
        DrawFrame(dc, box);
        // The name is drawn in definition mode alone; otherwise the frame stands empty.
        if (definition) DrawItemText(dc, item, box, item.Name());
    } else if (kind == "compute") {
        DrawFrame(dc, box);
        DrawItemText(dc, item, box, TextAttribute(item, "expression"));
    } else if (kind == "bitmap") {
        if (!DrawPicture(dc, TextAttribute(item, "filename"), box)) DrawFrame(dc, box);
    } else {
        DrawShape(dc, item, box);
    }
}

void DrawSeparator(HDC dc, const BandSlot& slot, LONG width) {
    // The line falls on the first pixel past the band's own height, where the room Layout leaves
    // for the bar begins.
    const int top = slot.top + slot.height;
    MoveToEx(dc, 0, top, nullptr);
    LineTo(dc, width, top);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0);
    const std::string_view name = qxrse::kBandNames[size_t(slot.band)];
    TextOutA(dc, 2, top + 1, name.data(), int(name.size()));
}

void DrawGridLines(HDC dc, const RowsheetObject& object, const std::vector<BandSlot>& slots) {
    for (const BandSlot& slot : slots)
        for (const auto& item : object.Objects())
            if (item->Band() == slot.band && item->kind == qxrse::ObjectKindOf("column")) {
                // The line stands at the column's right edge and runs the full height of its band
                // row, whatever the column's own height.
                const RECT box = ObjectRect(*item, slot.top);
                MoveToEx(dc, box.right, slot.top, nullptr);
                LineTo(dc, box.right, slot.top + slot.height);
            }
}

void Paint(HWND window, const RowsheetWindow& state) {
    PAINTSTRUCT paint{};
    // BeginPaint and EndPaint run even while redrawing is off: without them the update region
    // would stay and Windows would keep sending WM_PAINT. What was skipped is drawn once
    // WM_SETREDRAW turns redrawing on and invalidates the window.
    HDC dc = BeginPaint(window, &paint);
    if (dc != nullptr && state.redraw) {
        RECT client{};
        GetClientRect(window, &client);
        HBRUSH background = CreateSolidBrush(ColourOf(state.object->settings, "color", 0xFFFFFF));
        // This fill is the only erasing, since WM_ERASEBKGND draws nothing; BeginPaint has clipped
        // it to the part to be painted.
        FillRect(dc, &client, background);
        DeleteObject(background);
        const bool definition = ShowsDefinition(*state.object);
        const std::vector<BandSlot> slots = Layout(state);
        // Each object's place is read once, in its band row's terms; the rows of the detail band
        // repeat it lower down. What lies wholly outside the part painted is not drawn.
        struct Placed {
            const FormItem* item;
            int band;
            RECT box;
            bool bounded;
        };
        std::vector<Placed> placed;
        placed.reserve(state.object->Objects().size());
        // The box is taken at top 0 and shifted to each slot's top afterwards. Objects stay in
        // their stored order, back to front, so a later one covers an earlier one.
        for (const auto& item : state.object->Objects()) placed.push_back({item.get(), item->Band(), ObjectRect(*item, 0), DrawsInsideBox(*item)});
        for (const BandSlot& slot : slots) {
            for (const Placed& object : placed) {
                if (object.band != slot.band) continue;
                RECT box = object.box;
                OffsetRect(&box, 0, slot.top);
                // The test takes the box with its corners in order, as drawing does.
                const RECT ordered{std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
                                   std::max(box.top, box.bottom)};
                RECT shown{};
                // A bounded object of no width or height intersects nothing, so it is skipped as
                // well; shapes pass without the test.
                if (object.bounded && !IntersectRect(&shown, &ordered, &paint.rcPaint)) continue;
                DrawObject(dc, *object.item, box, definition);
            }
            if (definition) DrawSeparator(dc, slot, client.right);
        }
        // Drawn last, so the lines lie over the objects.
        if (NumberOf(state.object->settings, "grid.lines") == 1) DrawGridLines(dc, *state.object, slots);
    }
    EndPaint(window, &paint);
}

LONG ObjectsExtent(const RowsheetObject& object) {
    LONG right = 0;
    // Only the right edge counts, so the box is read at top 0; with no object right of 0 the
    // extent stays 0.
    for (const auto& item : object.Objects()) right = std::max(right, ObjectRect(*item, 0).right);
    return right;
}

// A rowsheet of a grid presentation: its columns stand side by side under their headings.
bool IsGridPresentation(const RowsheetObject& object) { return NumberOf(object.settings, "processing") == 1; }

// The detail band's column objects, left to right, with their places.
std::vector<std::pair<const FormItem*, qxrse::ColumnSpan>> DetailColumns(const RowsheetObject& object) {
    std::vector<std::pair<const FormItem*, qxrse::ColumnSpan>> columns;
    for (const auto& item : object.Objects())
        if (item->kind == qxrse::ObjectKindOf("column") && item->Band() == kDetailBand) {
            const RECT box = ObjectRect(*item, 0);
            columns.push_back({item.get(), {int(box.left), int(box.right)}});
        }
    // Objects are stored in z-order, not by place, hence the sort; being stable, it keeps that
    // order for columns with the same left edge.
    std::stable_sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.second.left < b.second.left; });
    return columns;
}

void BeginColumnResize(HWND window, RowsheetWindow& state, POINT press) {
    if (!IsGridPresentation(*state.object)) return;
    const auto columns = DetailColumns(*state.object);
    std::vector<qxrse::ColumnSpan> spans;
    // The spans keep the order of the columns, so the index the resize reports picks the right
    // object below.
    for (const auto& [item, span] : columns) spans.push_back(span);
    const int headerHeight = int(Down(NumberOf(state.object->bands[0], "height")));
    if (!state.resize.Begin(spans, headerHeight, press)) return;
    // The drag remembers the name, not a pointer: each move looks the column up again and ends the
    // resize if it is gone.
    state.resizedColumn = columns[state.resize.Column()].first->Name();
    // With the mouse captured, moves and the button release reach this window even when the
    // pointer has left it.
    SetCapture(window);
}

// The column takes its new width, its heading ("NAME_t") changes as much, and the objects right
// of the column's old edge move by the difference, so the columns stay side by side.
void ResizeColumn(HWND window, RowsheetWindow& state, LONG x) {
    const FormItem* column = state.object->Find(state.resizedColumn);
    if (column == nullptr) return state.resize.End();
    // The right edge before the change decides which objects have to move.
    const RECT box = ObjectRect(*column, 0);
    // The change in units, from the width in pixels the pointer gives.
    const LONG change = UnitsAcross(state.resize.WidthAt(x)) - NumberOf(column->attributes, "width");
    if (change == 0) return;
    // All assignments go into one QXRSE_Modify call, parted by tabs. If the column amount is 300
    // units wide, its heading 280 and the pointer asks for 350, the change is 50:
    // amount.width=350, amount_t.width=330, and each object further right gets its x plus 50.
    std::string statements;
    auto assign = [&](const FormItem& item, const char* attribute, LONG value) {
        (((((statements += statements.empty() ? "" : "\t") += item.Name()) += '.') += attribute) += '=') += std::to_string(value);
    };
    // Nothing changes until the statements run, so each object is measured against the old layout.
    // Objects in the other bands stay where they are, and so do lines, which have x1 and x2
    // instead of x.
    for (const auto& item : state.object->Objects()) {
        const RECT place = ObjectRect(*item, 0);
        const bool heading = item->Band() == 0 && qxrse::SameName(item->Name(), state.resizedColumn + "_t");
        if (item.get() == column || heading) assign(*item, "width", NumberOf(item->attributes, "width") + change);
        else if ((item->Band() == 0 || item->Band() == kDetailBand) && place.left >= box.right && item->kind != qxrse::ObjectKindOf("line"))
            assign(*item, "x", NumberOf(item->attributes, "x") + change);
    }
    // A non-null result is a text that must be freed; it is dropped here and the drag goes on.
    if (char* fault = QXRSE_Modify(window, statements.c_str())) QXRSE_FreeText(window, fault);
}

LRESULT CALLBACK RowsheetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for messages that arrive before WM_NCCREATE has attached a state, so the cases that use
    // it check first.
    RowsheetWindow* state = qxrse::FindWindowState(window);
    switch (message) {
    case WM_NCCREATE: {
        // lpCreateParams carries the object that QXRSE_CreateControl hands to CreateWindowExA.
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* object = static_cast<QXRSE_OBJECT>(create->lpCreateParams);
        if (object != nullptr) {
            qxrse::AttachWindow(window, object);
        } else {
            object = RowsheetObject::Empty();
            qxrse::AttachWindow(window, object).placeholder = true;
            // Drops the reference gained from Empty; the one the window took keeps the object
            // alive.
            object->Release();
        }
        // DefWindowProcA must still answer this message: its TRUE lets the creation go on.
        break;
    }
    case WM_CREATE:
        qxrse::RefreshWindow(window);
        return 0;
    case WM_NCDESTROY:
        qxrse::DetachWindow(window);
        break;
    case WM_SETREDRAW:
        if (state == nullptr) break;
        state->redraw = wParam != 0;
        if (state->redraw) InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased; Paint fills it itself, which avoids a flash between
        // the two.
        return 1;
    case WM_PAINT:
        if (state == nullptr) break;
        Paint(window, *state);
        return 0;
    case WM_LBUTTONDOWN:
        if (state != nullptr) BeginColumnResize(window, *state, {LONG(short(LOWORD(lParam))), LONG(short(HIWORD(lParam)))});
        break;
    case WM_MOUSEMOVE:
        // The coordinate is signed: with the mouse captured, a pointer 5 pixels left of the window
        // arrives as 0xFFFB, and the cast to short makes it -5 instead of 65531.
        if (state != nullptr && state->resize.Active()) ResizeColumn(window, *state, short(LOWORD(lParam)));
        break;
    case WM_LBUTTONUP:
        if (state == nullptr || !state->resize.Active()) break;
        // The resize ends before the capture is released, so a message sent by the release does
        // not find it still active.
        state->resize.End();
        if (GetCapture() == window) ReleaseCapture();
        return 0;
    case QXRSE_INSERT_ROW:
        if (state == nullptr) return 0;
        // The detail rows are drawn alike, so a count is enough; Layout adds it to the one row
        // that is there from the start.
        ++state->extraRows;
        if (state->redraw) InvalidateRect(window, nullptr, TRUE);
        return 1;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterRowsheetClass() {
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    // A class already registered is kept, so each new control can call this; registering the same
    // name again would fail.
    if (GetClassInfoExA(nullptr, QXRSE_CONTROL_CLASS, &info)) return;
    info = {sizeof(WNDCLASSEXA), CS_DBLCLKS | CS_GLOBALCLASS, RowsheetProc, 0, 0, nullptr, nullptr,
            LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr, QXRSE_CONTROL_CLASS, nullptr};
    RegisterClassExA(&info);
}

// The rowsheet's table column type words and their value type codes.
struct ValueType {
    std::string_view word;
    LONG code;
};
constexpr ValueType kValueTypes[] = {{"char", 1},      {"number", 2}, {"datetime", 3}, {"date", 4},  {"time", 5},
                                     {"timestamp", 6}, {"decimal", 10}, {"ulong", 11}, {"long", 12}, {"real", 13}};

}  // namespace

namespace qxrse {

LONG ValueTypeOf(const std::string& type) {
    // "char(10)" is cut to "char" and gives 1; without a bracket, find returns npos and the whole
    // text is compared.
    std::string_view word = std::string_view(type).substr(0, type.find('('));
    for (const ValueType& known : kValueTypes)
        if (SameName(known.word, word)) return known.code;
    return 0;
}

void RefreshWindow(HWND window) {
    RowsheetWindow* state = FindWindowState(window);
    if (state == nullptr || !IsWindow(window)) return;
    // An extent of 0 makes the range empty, which hides the scroll bar.
    SetScrollRange(window, SB_HORZ, 0, int(ObjectsExtent(*state->object)), FALSE);
    if (state->redraw) InvalidateRect(window, nullptr, TRUE);
}

BandRow BandAtPoint(HWND window, POINT point) {
    RowsheetWindow* state = FindWindowState(window);
    if (state == nullptr) return {};
    const int separator = ShowsDefinition(*state->object) ? kSeparatorHeight : 0;
    // The bar counts with the band above it, and the ranges are half open, so a boundary belongs
    // to one slot only. With a header of 20 and its bar of 14, y 33 is still the header and y 34
    // the first detail row.
    for (const BandSlot& slot : Layout(*state))
        if (point.y >= slot.top && point.y < slot.top + slot.height + separator) return {slot.band, slot.row};
    return {};
}

LONG BandTop(HWND window, int band) {
    RowsheetWindow* state = FindWindowState(window);
    if (state == nullptr) return -1;
    // The slots run from the top down, so the first match is the band's first row.
    for (const BandSlot& slot : Layout(*state))
        if (slot.band == band) return slot.top;
    return -1;
}

std::string ObjectAtPoint(HWND window, POINT point, int* row) {
    RowsheetWindow* state = FindWindowState(window);
    if (state == nullptr) return {};
    for (const BandSlot& slot : Layout(*state)) {
        const auto& objects = state->object->Objects();
        // Goes backwards through the z-order, so of overlapping objects in a band row the
        // front-most answers.
        for (auto item = objects.rbegin(); item != objects.rend(); ++item) {
            if ((*item)->Band() != slot.band) continue;
            RECT box = ObjectRect(**item, slot.top);
            if (PtInRect(&box, point)) {
                // Written only on a hit; otherwise the caller's row keeps its value.
                if (row != nullptr) *row = slot.row;
                return (*item)->Name();
            }
        }
    }
    return {};
}

}  // namespace qxrse

HWND QXRSE_CreateControl(const char*, const char* text, DWORD style, int x, int y, int width, int height, HWND parent,
                         UINT_PTR id, HINSTANCE instance, QXRSE_OBJECT object) {
    RegisterRowsheetClass();
    // The class is the engine's own, whatever name was passed. The id travels in the menu
    // argument, which Windows takes as the identifier of a child window.
    HWND window = CreateWindowExA(0, QXRSE_CONTROL_CLASS, text != nullptr ? text : "", style, x, y, width, height, parent,
                                  reinterpret_cast<HMENU>(id), instance, object);
    // WM_NCCREATE has run by now, so the window already has its state when the grid is attached.
    if (window != nullptr && qxrse::IsGridObject(object)) qxrse::AttachGrid(window, object);
    return window;
}

void QXRSE_Op143(HWND) {}

BOOL QXRSE_SetObjectZOrder(HWND window, const char* name, DWORD, DWORD toFront) {
    RowsheetWindow* state = qxrse::FindWindowState(window);
    if (state == nullptr || name == nullptr || !state->object->MoveInZOrder(name, toFront != 0)) return FALSE;
    // The whole window is redrawn, since objects over or under the moved one may look different;
    // the extent is unchanged, so the scroll range is left alone.
    InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

LONG QXRSE_GetColumnNumber(HWND window, const char* name) {
    RowsheetWindow* state = qxrse::FindWindowState(window);
    if (state == nullptr || name == nullptr) return 0;
    const auto& columns = state->object->columns;
    // A column without a name is passed over but still counts, so the numbers agree with those
    // QXRSE_GetColumnDataType takes.
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].Has("name") && qxrse::SameName(columns[i].TextOf("name"), name)) return LONG(i + 1);
    return 0;
}

LONG QXRSE_GetColumnDataType(HWND window, LONG number) {
    RowsheetWindow* state = qxrse::FindWindowState(window);
    // The lower bound matters: number 0 would pass the size test and then index before the first
    // column.
    if (state == nullptr || number < 1 || size_t(number) > state->object->columns.size()) return 0;
    const qxrse::Attributes& column = state->object->columns[size_t(number) - 1];
    return column.Has("type") ? qxrse::ValueTypeOf(std::string(column.TextOf("type"))) : 0;
}
