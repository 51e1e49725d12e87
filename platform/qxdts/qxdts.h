// The data source services: connecting the environment to its database, the catalogue of its
// tables, and preparing display format samples. Umbrella header of the module.
#pragma once

#include "platform/qxdts/database_catalog.h"
#include "platform/qxdts/database_connection.h"
