// System settings read by other parts of the platform.
#pragma once

#include "platform/win32/win32_types.h"

namespace qxwin {
SIZE CheckBitmapSize();  // the size of the OBM_CHECK system bitmap
}
