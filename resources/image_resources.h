// The module's bitmaps, icons and cursors.
#pragma once

#include <span>

#include "platform/win32/windows.h"

std::span<const qxwin::BitmapResource> QXWS_BitmapTable();
std::span<const qxwin::ImageResource> QXWS_CursorTable();
std::span<const qxwin::ImageResource> QXWS_IconTable();
