// The host application: the context record, the painter records, the parent service provider,
// the frame with its MDI client and status line, the settings location and the module's start.
#pragma once

#include "platform/host/context_record.h"
#include "platform/host/context_services.h"
#include "platform/host/host_environment.h"
#include "platform/host/host_frame.h"
#include "platform/host/drop_target_registry.h"
#include "platform/host/host_resources.h"
#include "platform/host/image_services.h"
#include "platform/host/library_settings.h"
#include "platform/host/mdi_client.h"
#include "platform/host/painter_records.h"
#include "platform/host/settings_location.h"
#include "platform/host/style_bar.h"
#include "platform/host/window_class_setup.h"
