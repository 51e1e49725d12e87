// A folder of a host run's own for its settings files, gone with the run.
#pragma once

#include <stdlib.h>

#include <filesystem>

namespace qxhost {

class ScratchFolder {
public:
    ScratchFolder() {
        char pattern[] = "/tmp/qxhost-run-XXXXXX";
        if (mkdtemp(pattern) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace qxhost
