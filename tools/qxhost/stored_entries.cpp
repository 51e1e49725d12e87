/*
 * Records which library entries are committed while a watch lives, and words the failure when a
 * save stored nothing. The library's commit observer fills the list that Stored searches;
 * RefusedSaveReason gathers the explanation that NothingStoredMessage puts into the final text.
 */
#include "tools/qxhost/stored_entries.h"

#include "platform/qxsys/message_list.h"
#include "platform/host/context_record.h"
#include "platform/qxvm/library_file.h"
#include "tools/qxhost/session_parser.h"
#include "tools/qxhost/session_script.h"

namespace qxhost {

StoredEntriesWatch::StoredEntriesWatch() {
    // The observer captures this, so the watch must stay at one address and the destructor must
    // remove the observer before the list is gone.
    qxvm::LibraryFile::SetCommitObserver([this](const std::string&, const std::vector<std::string>& stored) {
        stored_.insert(stored_.end(), stored.begin(), stored.end());
    });
}

StoredEntriesWatch::~StoredEntriesWatch() { qxvm::LibraryFile::SetCommitObserver(nullptr); }

bool StoredEntriesWatch::Stored(const std::string& objectName) const {
    if (objectName.empty()) return !stored_.empty();
    // The name ends at the first dot, so "w_main.srw" matches "W_MAIN"; an entry without a dot is
    // compared whole.
    for (const std::string& entry : stored_)
        if (_stricmp(entry.substr(0, entry.find('.')).c_str(), objectName.c_str()) == 0) return true;
    return false;
}

std::string RefusedSaveReason(const ContextRecord* context, std::optional<std::string> warning, const std::vector<std::string>& paneLines,
                              const std::string& statusBefore) {
    if (warning) return *warning;
    auto joined = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
        return text;
    };
    if (!paneLines.empty()) return joined(paneLines);
    HWND list = qxsys::MessageListWindow(context);
    if (list != nullptr && IsWindowVisible(list) && !qxsys::MessageListLines(context).empty())
        return joined(qxsys::MessageListLines(context));
    const std::string status = WindowText(context->StatusLine);
    // An unchanged status line predates the save and explains nothing, so it yields no reason.
    return status != statusBefore ? status : "";
}

std::string NothingStoredMessage(const std::string& verb, const std::string& reason) {
    if (reason.empty()) return verb + ": nothing was stored in the library, and the painter did not say why";
    return verb + ": nothing was stored: " + QuoteText(reason);
}

}  // namespace qxhost
