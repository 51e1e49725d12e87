// The rowsheet painter library as the designer module calls it. No rowsheet painter is built:
// opening one answers failure, and the request handed over is freed as its receiver would.
#pragma once

#include "platform/qxrsp/custom_colors.h"
#include "platform/qxrsp/default_syntax.h"
#include "platform/qxrsp/form_object_properties.h"
#include "platform/qxrsp/edit_style_info.h"
#include "platform/qxrsp/format_info.h"
#include "platform/qxrsp/format_list.h"
#include "platform/qxrsp/generation_page.h"
#include "platform/qxrsp/rowsheet_chooser.h"
#include "platform/qxrsp/rowsheet_painter.h"
#include "platform/qxrsp/rowsheet_printer.h"
