/*
 * Lets an output build its file under a temporary name and puts it in the destination's place in
 * one step, or deletes it. The constructor creates the file, its content is written through the
 * path, and Commit or Remove ends its life, with the destructor as the fallback. The shared state
 * is the temporary path: while it is not empty, this object still has a file to rename or delete.
 */
#include "platform/qxvm/print_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace qxvm {

PendingFile::PendingFile(std::filesystem::path destination) : destination_(std::move(destination)) {
    // For out.pdf this gives a name such as out.pdf.a1B2c3, as mkstemp replaces the six X in
    // place. Staying in the destination's folder keeps both names on one file system, which rename
    // needs.
    std::string pattern = destination_.string() + ".XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    // The temporary path stays empty here, which is how Made reports the failure.
    if (descriptor < 0) return;
    // mkstemp creates the file readable by its owner only, and the rename would carry that mode
    // over to the destination.
    fchmod(descriptor, 0644);
    close(descriptor);
    temporary_ = pattern;
}

PendingFile::~PendingFile() { Remove(); }

// Needs the content fully written first, since the rename replaces an earlier destination at once.
// On failure the temporary path is kept, so the destructor or Remove still deletes the file.
bool PendingFile::Commit() {
    std::error_code error;
    std::filesystem::rename(temporary_, destination_, error);
    if (error) return false;
    // The file now belongs to the destination, and with the path empty a later Remove does
    // nothing.
    temporary_.clear();
    return true;
}

// May be called repeatedly, also after Commit. A failed deletion is ignored and not tried again;
// the error_code overload keeps it from throwing out of the destructor.
void PendingFile::Remove() {
    if (temporary_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
    temporary_.clear();
}

}  // namespace qxvm
