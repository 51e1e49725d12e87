// The Windows subset of the headless platform: user interface, graphics, kernel and C run-time.
#pragma once

#include "platform/win32/win32_types.h"
#include "platform/win32/winerror.h"
#include "platform/win32/kernel.h"
#include "platform/win32/wsprintf.h"
#include "platform/win32/code_page.h"
#include "platform/win32/crt_strings.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/gdi_regions.h"
#include "platform/win32/device_context.h"
#include "platform/win32/text_metrics.h"
#include "platform/win32/drawing.h"
#include "platform/win32/text_drawing.h"
#include "platform/win32/frame_drawing.h"
#include "platform/win32/window_classes.h"
#include "platform/win32/window_manager.h"
