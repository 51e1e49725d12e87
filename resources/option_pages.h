// The Options sheet's pages: their templates, their items and the default control-name prefixes
// (an edit field of the prefix pages has the id of its default's string).
#pragma once

#include <span>

#include "platform/win32/resource_registry.h"

inline constexpr UINT QXWS_DIALOG_OPTIONS_GENERAL = 6107;
inline constexpr UINT QXWS_DIALOG_PREFIXES_1 = 6120;
inline constexpr UINT QXWS_DIALOG_PREFIXES_2 = 6121;
inline constexpr UINT QXWS_DIALOG_MENU_PREFIX = 6149;
inline constexpr UINT QXWS_DIALOG_QUICKFILL_PAGE = 6221;

// The General page.
inline constexpr UINT QXWS_ITEM_OPTIONS_SNAP_TO_GRID = 7600;
inline constexpr UINT QXWS_ITEM_OPTIONS_SHOW_GRID = 7601;
inline constexpr UINT QXWS_ITEM_OPTIONS_DEFAULT_3D = 7602;
inline constexpr UINT QXWS_ITEM_OPTIONS_GRID_X = 7603;
inline constexpr UINT QXWS_ITEM_OPTIONS_GRID_Y = 7604;
// The menu painter's General page.
inline constexpr UINT QXWS_ITEM_MENU_PREFIX = 7379;
// The Quickfill page: the partial-name boxes, the after-a-dot and no-context boxes, the rest.
inline constexpr UINT QXWS_ITEM_QF_GLOBALS = 7550;
inline constexpr UINT QXWS_ITEM_QF_SHARED = 7549;
inline constexpr UINT QXWS_ITEM_QF_LOCALS = 7538;
inline constexpr UINT QXWS_ITEM_QF_INSTANCE = 7539;
inline constexpr UINT QXWS_ITEM_QF_PROPERTIES = 7548;
inline constexpr UINT QXWS_ITEM_QF_ARGUMENTS = 7547;
inline constexpr UINT QXWS_ITEM_QF_METHODS = 7542;
inline constexpr UINT QXWS_ITEM_QF_AFTER_DOT_ONLY = 7544;
inline constexpr UINT QXWS_ITEM_QF_DOT_PROPERTIES = 7551;
inline constexpr UINT QXWS_ITEM_QF_DOT_INSTANCE = 7540;
inline constexpr UINT QXWS_ITEM_QF_DOT_METHODS = 7545;
inline constexpr UINT QXWS_ITEM_QF_FREE_LOCALS = 7541;
inline constexpr UINT QXWS_ITEM_QF_FREE_ARGUMENTS = 7552;
inline constexpr UINT QXWS_ITEM_QF_FREE_PROPERTIES = 7554;
inline constexpr UINT QXWS_ITEM_QF_FREE_INSTANCE = 7553;
inline constexpr UINT QXWS_ITEM_QF_FREE_METHODS = 7555;
inline constexpr UINT QXWS_ITEM_QF_TEMPLATES = 7543;
inline constexpr UINT QXWS_ITEM_QF_AUTO_POPUP = 7546;
inline constexpr UINT QXWS_ITEM_QF_DELAY = 51595;

// A prefix field: the initialization-file key under "Window" and the field (and string) id.
struct QXWS_PrefixEntry {
    const char* key;
    UINT id;
};
// Each page's entries in order; page 1's first field is QXWS_ITEM_PREFIX_FIRST_OF_PAGE_1.
inline constexpr UINT QXWS_ITEM_PREFIX_FIRST_OF_PAGE_1 = 50257;
std::span<const QXWS_PrefixEntry> QXWS_PrefixEntries(int page);

std::span<const qxwin::DialogResource> QXWS_OptionPageDialogs();
std::span<const qxwin::StringResource> QXWS_PrefixStrings();
