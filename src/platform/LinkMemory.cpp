#include "platform/LinkMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

namespace veltmark {

std::string LinkMemory::userAreaName() { return "/VeltmarkLink-" + std::to_string(getuid()); }

bool LinkMemory::open() {
    if (isOpen()) return true;
    const int fd = shm_open(Name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // An area of that name that someone else made, or that others may read or write, is not ours to use.
    struct stat st {};
    const bool own = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
    if (!own || (st.st_size < kChannels && ftruncate(fd, kChannels) != 0)) {
        ::close(fd);
        return false;
    }
    void* mapped = mmap(nullptr, kChannels, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED) return false;
    bytes_ = static_cast<std::uint8_t*>(mapped);
    return true;
}

void LinkMemory::close() {
    if (!isOpen()) return;
    munmap(bytes_, kChannels);
    bytes_ = private_.data();
}

// Other programs write the shared bytes at any time: each is read and written whole.
std::uint8_t LinkMemory::get(int channel) const {
    return std::atomic_ref(bytes_[channel & 127]).load(std::memory_order_relaxed) & 127;
}

void LinkMemory::set(int channel, std::uint8_t value) {
    std::atomic_ref(bytes_[channel & 127]).store(value, std::memory_order_relaxed);
}

}  // namespace veltmark
