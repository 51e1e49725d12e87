#include "surface/surface_pending.h"

