// The prototype view's texts: labels, undo descriptions and the type names its type boxes list.
#pragma once

#include <span>

#include "platform/win32/windows.h"

inline constexpr UINT QXWS_IDS_FIRST_DECLARED_TYPE = 5100;  // 49 type names, 5100 to 5148
// Sizes the name array and bounds the loop that assigns ids, so change it together with the list
// of names.
inline constexpr UINT QXWS_DECLARED_TYPE_COUNT = 49;
inline constexpr UINT QXWS_IDS_EXTERNAL_LABEL = 51314;
inline constexpr UINT QXWS_IDS_EVENT_ID_LABEL = 51315;
// A kind's id is this base plus the kind minus 1: kind 4 gives 51362, "%s Argument Style Change".
// The block ends right below QXWS_IDS_EVENT_PREFIX, so a twelfth kind would collide with 51370.
inline constexpr UINT QXWS_IDS_ACCESS_CHANGE = 51359;  // the kinds 1 to 11: 51359 to 51369
// Lies outside the consecutive block above, so the base-plus-kind sum doesn't reach it.
inline constexpr UINT QXWS_IDS_EXCEPTION_CHANGE = 51563;
// This text and the function prefix end in a space, so a name can follow directly.
inline constexpr UINT QXWS_IDS_EVENT_PREFIX = 51370;
inline constexpr UINT QXWS_IDS_FUNCTION_PREFIX = 51371;
inline constexpr UINT QXWS_IDS_ACCESS_LABEL = 51389;
inline constexpr UINT QXWS_IDS_RETURN_TYPE_LABEL = 51390;
inline constexpr UINT QXWS_IDS_FUNCTION_NAME_LABEL = 51391;
inline constexpr UINT QXWS_IDS_EVENT_NAME_LABEL = 51392;
inline constexpr UINT QXWS_IDS_PASS_BY_LABEL = 51393;
inline constexpr UINT QXWS_IDS_ARGUMENT_TYPE_LABEL = 51394;
inline constexpr UINT QXWS_IDS_ARGUMENT_NAME_LABEL = 51395;
inline constexpr UINT QXWS_IDS_THROWS_LABEL = 51560;
inline constexpr UINT QXWS_IDS_DELETE_EVENT_ITEM = 51524;
inline constexpr UINT QXWS_IDS_DELETE_FUNCTION_ITEM = 51525;

std::span<const qxwin::StringResource> QXWS_PrototypeStrings();
