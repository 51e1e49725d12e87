// The texts of declaring a routine: the warnings of the declaration checks and the questions
// asked before a declaration is applied.
#pragma once

#include <span>

#include "platform/win32/windows.h"

inline constexpr UINT QXWS_IDS_REGENERATE_EVENT = 50031;
inline constexpr UINT QXWS_IDS_ARGUMENT_NAME_INVALID = 50037;
inline constexpr UINT QXWS_IDS_FUNCTION_NAME_INVALID = 50038;
inline constexpr UINT QXWS_IDS_RETURN_TYPE_INVALID = 50039;
inline constexpr UINT QXWS_IDS_ARGUMENT_TYPE_INVALID = 50040;
inline constexpr UINT QXWS_IDS_ARGUMENT_NAME_DUPLICATE = 50041;
inline constexpr UINT QXWS_IDS_ARGUMENT_NAME_RESERVED = 50052;
inline constexpr UINT QXWS_IDS_FUNCTION_NAME_RESERVED = 50053;
inline constexpr UINT QXWS_IDS_RETURN_TYPE_UNDEFINED = 50054;
inline constexpr UINT QXWS_IDS_ARGUMENT_TYPE_UNDEFINED = 50060;
inline constexpr UINT QXWS_IDS_REGENERATE_FUNCTION = 50071;
inline constexpr UINT QXWS_IDS_OVERLOAD_BY_PASS = 50074;
inline constexpr UINT QXWS_IDS_OVERLOAD_BY_RETURN = 50075;
inline constexpr UINT QXWS_IDS_FUNCTION_IN_LIBRARY = 50078;
inline constexpr UINT QXWS_IDS_FUNCTION_IN_OBJECT = 50079;
inline constexpr UINT QXWS_IDS_DUPLICATE_EVENT = 51146;
inline constexpr UINT QXWS_IDS_ARGUMENT_NAME_TOO_LONG = 51532;
inline constexpr UINT QXWS_IDS_EXCEPTION_UNKNOWN = 51561;
inline constexpr UINT QXWS_IDS_EXCEPTION_NAME_INVALID = 51562;
inline constexpr UINT QXWS_IDS_EXCEPTION_DUPLICATE = 51566;
inline constexpr UINT QXWS_IDS_EVENT_NAME_RESERVED = 51590;
inline constexpr UINT QXWS_IDS_EXCEPTION_DELIMITER = 51593;
// The argument that hides a variable the script sees (ids of this module's own).
inline constexpr UINT QXWS_IDS_ARGUMENT_HIDES_GLOBAL = 52901;
inline constexpr UINT QXWS_IDS_ARGUMENT_HIDES_SHARED = 52902;
inline constexpr UINT QXWS_IDS_ARGUMENT_HIDES_PROPERTY = 52903;

std::span<const qxwin::StringResource> QXWS_DeclarationStrings();
