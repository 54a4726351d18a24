#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace veltmark {

// The link area: 128 one-byte channels that the running programs of one user share, without a header or
// a lock. Until it is opened, and while it cannot be, the channels are this program's own. Any program of
// the user may write any byte, so every byte is read as a value 0..127.
class LinkMemory {
public:
    static constexpr int kChannels = 128;

    // The area of the user running this program; other users cannot open it.
    static std::string userAreaName();

    LinkMemory() = default;
    ~LinkMemory() { close(); }
    LinkMemory(const LinkMemory&) = delete;
    LinkMemory& operator=(const LinkMemory&) = delete;

    // The name open() uses; tests give another.
    std::string Name = userAreaName();

    // Maps the channels onto the area, making it when it does not exist. True once open (also when it
    // was already); false, the channels staying private, when the area cannot be made or is not the
    // user's own.
    bool open();
    // Back to private channels; the area stays for the other programs.
    void close();
    bool isOpen() const { return bytes_ != private_.data(); }

    std::uint8_t get(int channel) const;
    void set(int channel, std::uint8_t value);

private:
    std::array<std::uint8_t, kChannels> private_{};
    std::uint8_t* bytes_ = private_.data();
};

}  // namespace veltmark
