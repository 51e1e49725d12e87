/*
 * Hands the description to CreateFontIndirectA, stopping a null pointer before the call.
 */
#include "platform/qxvm/fonts.h"

HFONT QXVM_CreateFontIndirect(const LOGFONTA* font) { return font != nullptr ? CreateFontIndirectA(font) : nullptr; }
