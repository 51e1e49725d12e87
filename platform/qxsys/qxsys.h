// The system services of the environment, as far as the module uses them.
#pragma once

#include "platform/qxsys/settings_file.h"
#include "platform/qxsys/settings_stores.h"
#include "platform/qxsys/settings.h"
#include "platform/qxsys/painter_frames.h"
#include "platform/qxsys/painter_services.h"
#include "platform/qxsys/message_list.h"
#include "platform/qxsys/style_bar_services.h"
#include "platform/qxsys/messages.h"
#include "platform/qxsys/command_states.h"
#include "platform/qxsys/services_log.h"
#include "platform/qxsys/sql_painter_services.h"
#include "platform/qxsys/bitmap_services.h"
