// What a save really stored: the session runner watches the library files' committed writes
// while a save runs, so that `save` and `saveas` fail when nothing reached the library, however
// the painter reported it. A watch installs its observer when it is made and removes it when it
// goes; one watch at a time.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ContextRecord;

namespace qxhost {

class StoredEntriesWatch {
public:
    StoredEntriesWatch();
    ~StoredEntriesWatch();
    StoredEntriesWatch(const StoredEntriesWatch&) = delete;
    StoredEntriesWatch& operator=(const StoredEntriesWatch&) = delete;

    // Whether an entry was stored; with an object name, an entry of that name (of any kind,
    // case ignored, as the library tells names apart).
    bool Stored(const std::string& objectName = "") const;

private:
    std::vector<std::string> stored_;
};

// What the user is shown of why a save stored nothing, read where the painters keep it: the
// warning box the save showed (expected or not), else the lines of a message pane that is shown
// (those of the script view given, else the host's message list), else the status line when the
// save changed it; empty when none says anything.
std::string RefusedSaveReason(const ContextRecord* context, std::optional<std::string> warning, const std::vector<std::string>& paneLines,
                              const std::string& statusBefore);

// The failure of a save command that stored nothing: "VERB: nothing was stored: REASON", or
// that nothing was stored and the painter said nothing of why.
std::string NothingStoredMessage(const std::string& verb, const std::string& reason);

}  // namespace qxhost
