/*
 * Keeps the event lines in one process-wide list, with a separate count of toolbar updates that
 * clearing the list sets back to zero too.
 */
#include "platform/qxsys/services_log.h"

namespace qxsys {

namespace {
std::vector<std::string> g_log;
size_t g_toolbarUpdates = 0;
}  // namespace

void LogService(std::string line) { g_log.push_back(std::move(line)); }

void LogToolbarUpdate(std::string line) {
    ++g_toolbarUpdates;
    LogService(std::move(line));
}

const std::vector<std::string>& ServiceLog() { return g_log; }

void ClearServiceLog() {
    g_log.clear();
    g_toolbarUpdates = 0;
}

size_t ToolbarUpdateCount() { return g_toolbarUpdates; }

}  // namespace qxsys
