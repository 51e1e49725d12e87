// The ids of the menu commands the painter base and the module's menus know, each named once in
// the header of its family (framework/commands/); this header brings them all.
#pragma once

#include "framework/commands/control_commands.h"
#include "framework/commands/design_commands.h"
#include "framework/commands/edit_commands.h"
#include "framework/commands/file_commands.h"
#include "framework/commands/form_commands.h"
#include "framework/commands/format_commands.h"
#include "framework/commands/function_commands.h"
#include "framework/commands/menu_painter_commands.h"
#include "framework/commands/prototype_commands.h"
#include "framework/commands/script_commands.h"
#include "framework/commands/structure_commands.h"
#include "framework/commands/view_commands.h"
