// The process's resident memory for the benchmarks' memory figures, read from /proc.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace qxbench {

// Maps every page of the process's private read-only file mappings (its code and constants, the
// module's too), so that the resident figures count what the steps take: heap, stacks, data. A
// code page the kernel maps on first use is a fixed cost shared with the file, and how many the
// first run of some code maps depends on where the binary was loaded (the kernel maps a faulting
// page's neighbours in aligned 64-KiB windows), which made the figure move by 64 KiB between runs.
// Writable mappings are left alone: no data page is counted before the steps use it.
inline void MapReadOnlyFilePages() {
    const long pageSize = sysconf(_SC_PAGESIZE);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (pageSize > 0 && std::getline(maps, line)) {
        unsigned long start = 0, end = 0, offset = 0, inode = 0;
        char permissions[5] = {}, device[16] = {};
        if (std::sscanf(line.c_str(), "%lx-%lx %4s %lx %15s %lu", &start, &end, permissions, &offset, device, &inode) != 6) continue;
        if (inode == 0 || permissions[0] != 'r' || permissions[1] == 'w' || permissions[3] != 'p') continue;
        for (unsigned long page = start; page < end; page += static_cast<unsigned long>(pageSize))
            (void)*reinterpret_cast<const volatile char*>(page);
    }
}

inline long StatusKib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
    return 0;
}
inline long ResidentKib() { return StatusKib("VmRSS:"); }
inline long PeakResidentKib() { return StatusKib("VmHWM:"); }
// Starts the peak resident figure again from the present one (false where the kernel cannot).
inline bool ResetPeakResident() {
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    return bool(refs.flush());
}

}  // namespace qxbench
