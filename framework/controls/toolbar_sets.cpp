#include "framework/controls/toolbar_sets.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

namespace {

constexpr WORD S = kToolbarSeparator;

// Painter kinds as the sets tell them apart.
enum SetOwner { kVisualUserObject, kNonVisualUserObject, kWindow, kForm, kApplication, kMenu };

struct ToolbarSet {
    SetOwner owner;
    UINT set;
    std::vector<WORD> ids;
};

std::vector<WORD> Join(std::initializer_list<std::span<const WORD>> parts) {
    std::vector<WORD> joined;
    for (std::span<const WORD> part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

constexpr WORD kScriptSet[] = {1268, S, 1270, 1272, S, 1324, 1326, 1328, S, 1334, S,
                               1330, 1332, 1276, 1352, 1354, 1356, 1358, 1360, 1362};
constexpr WORD kScriptCustomSet[] = {1268, S,    1270, 1272, S,    1324, 1326, 1328, 1334, S,
                                     1350, 1330, 1332, 1276, 1352, 1354, 1356, 1358, 1360, 1362};
constexpr WORD kStyleSet[] = {600, 602, 604, 1084, 1086, 1088, S, 1092, 1094, 1096};
constexpr WORD kApplicationMain[] = {2308, S, 1260, 1262, 1264, S, 1258, 1348, S, 1414, 1456, S, 2290};

// The visual user object's whole set; the window's differs in its first two ids, the
// separator after 1426 and 1814 after 1468.
constexpr WORD kCustomEditing[] = {S,    1258, 1348, 1260, 1262, 1264, 1266, 1268, S,    1324, 1326, 1328, S,
                                   1270, 1272, S,    1334, S,    1350, 1330, 1332, 1276, 1352, 1354, 1356, 1358,
                                   1360, 1362};
constexpr WORD kCustomTools[] = {726,  1386, 1392, 1406, 1388, 1408, 1420, 1474, 1436, 1476, 1394, 1398,
                                 1404, 1410, 1412, 1418, 1440, 1402, 1448, 1396, 1422, 1482, 1484, 1478,
                                 1480, 1390, 1462, 1400, 1460, 1464, 1466, 1446, 1424, 1432, 1442, 1426};
constexpr WORD kCustomLayout[] = {1470, 1472, 732,  1774, 1778, 1776, 1782, 1780, 1784, 1786, 1788, 1790, 1792, S,
                                  702,  700,  730,  1760, 1764, 1766, 1768, 1770, 1772, S,    1414, 1456, S,    1468};
constexpr WORD kCustomEnd[] = {1322, S, 600, 602, 604, S, 1084, 1086, 1088, S, 1092, 1094, 1096, S, 2290};
constexpr WORD kSeparator[] = {S};
constexpr WORD kUserObjectFirst[] = {2308, 2310};
constexpr WORD kWindowFirst[] = {1452, 1438};
constexpr WORD kWindowPreview[] = {1814};

const std::vector<ToolbarSet>& Sets() {
    static const std::vector<WORD> visualCustom =
        Join({kUserObjectFirst, kCustomEditing, kCustomTools, kSeparator, kCustomLayout, kCustomEnd});
    static const std::vector<ToolbarSet> sets = {
        {kVisualUserObject, 0, {2308, S, 1260, 1262, 1264, S, 1258, 1348, S, 726, S, 1414, 1456, S, 1468, S, 2290}},
        {kNonVisualUserObject, 0, {2308, S, 1260, 1262, 1264, S, 1258, 1348, S, 1414, 1456, S, 2290}},
        {kWindow, 0, {1452, S, 1260, 1262, 1264, S, 1258, 1348, S, 726, S, 1414, 1456, S, 1468, 1814, S, 2290}},
        {kForm, 0, {2318, S, 1260, 1262, 1264, 1266, S, 1258, 1348, S, 736, S, 1456, S, 1468, 1274, 1428, S, 2290}},
        {kApplication, 0, Join({kApplicationMain})},
        {kMenu, 0, {40026, S, 1260, 1262, 1264, S, 1258, 1348, S, 40318, 40016, S, 1416, 1456, S, 40017}},
        {kVisualUserObject, 1, Join({kScriptSet})},
        {kNonVisualUserObject, 1, Join({kScriptSet})},
        {kWindow, 1, Join({kScriptSet})},
        {kForm, 1, {}},
        {kApplication, 1, Join({kScriptSet})},
        {kMenu, 1, Join({kScriptSet})},
        {kVisualUserObject, 2, {1470, 1472, S, 732, S, 702, 700, 728}},
        {kWindow, 2, {1470, 1472, S, 732, S, 702, 700, 728}},
        {kForm, 2, {1470, 1472, S, 732, 1808, S, 702, 700, 728}},
        {kVisualUserObject, 8, Join({kStyleSet})},
        {kWindow, 8, Join({kStyleSet})},
        {kForm, 8, Join({kStyleSet})},
        {kVisualUserObject, 16, visualCustom},
        {kWindow, 16,
         Join({kWindowFirst, kCustomEditing, kCustomTools, kCustomLayout, kWindowPreview, kCustomEnd})},
        {kNonVisualUserObject, 16,
         Join({std::span<const WORD>(visualCustom).first(30), std::initializer_list<WORD>{1414, 1456, S, 1322, S, 2290}})},
        {kForm, 16, {2318, 2320, S,    736,  1386, 1742, 1738, 1392, 1406, 1420, 1436, 1398, 1404, 1410, 1412, 1430, S,
                     1258, 1260, 1262, 1264, 1266, S,    1470, 1472, 732,  1774, 1778, 1776, 1782, 1780, 1784, 1786, 1788,
                     1790, 1792, S,    702,  700,  728,  1760, 1762, 1764, 1766, 1768, 1770, 1772, 1808, 1456, S,    1468,
                     1274, 1428, 1322, S,    2290, 600,  602,  604,  1084, 1086, 1088, 1092, 1094, 1096}},
        {kApplication, 16, Join({kApplicationMain, kScriptCustomSet})},
        {kMenu, 16, Join({std::initializer_list<WORD>{40026, 40024, S, 1260, 1262, 1264, S, 1258, 1348, S, 40318, 40016, S,
                                                      1416, 1456, S, 1322, S, 40017},
                          kScriptCustomSet})},
    };
    return sets;
}

struct CommandMapping {
    WORD menuCommand;
    WORD toolbarCommand;
};
constexpr CommandMapping kCommandMap[] = {
    {40009, 1262}, {40007, 1266}, {40017, 2290}, {40026, 1452}, {40024, 1438}, {40016, 1266}, {40318, 1546},
};

SetOwner OwnerOf(const CQXWS_ControlPainter* painter) {
    switch (painter->PainterKind) {
    case QXWS_PAINTER_USER_OBJECT:
        return painter->UserObjectKind == QXWS_USER_OBJECT_NONVISUAL ? kNonVisualUserObject : kVisualUserObject;
    case QXWS_PAINTER_FORM:
        return kForm;
    case QXWS_PAINTER_APPLICATION:
        return kApplication;
    case QXWS_PAINTER_MENU:
        return kMenu;
    default:
        return kWindow;
    }
}

}  // namespace

LRESULT QXWS_ToolbarSetRequest(const CQXWS_ControlPainter* painter, WPARAM set, LPARAM lParam, bool* handled) {
    *handled = true;
    if (set == kToolbarSetCommandMap) {
        for (const CommandMapping& mapping : kCommandMap)
            if (mapping.menuCommand == static_cast<WORD>(lParam)) return mapping.toolbarCommand;
        return 0;
    }
    SetOwner owner = OwnerOf(painter);
    for (const ToolbarSet& entry : Sets()) {
        if (entry.owner != owner || entry.set != set) continue;
        if (entry.ids.empty()) return 0;
        if (lParam == 0) break;
        size_t count = std::min(entry.ids.size(), kToolbarSetMaxIds);
        std::copy_n(entry.ids.begin(), count, reinterpret_cast<WORD*>(lParam));
        return static_cast<LRESULT>(count);
    }
    *handled = false;
    return 0;
}
