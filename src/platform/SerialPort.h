#pragma once
#include <string>
#include <string_view>

namespace veltmark {

// The settings of a serial line. Parity is one of N, E, O, M (mark), S (space).
struct SerialSettings {
    int baud = 9600;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;  // 1 or 2

    // "9600,N,8,1": baud, parity, data bits, stop bits.
    std::string text() const;
};

// One serial device in raw mode: what is written goes out unchanged, and reading takes what has arrived
// without ever waiting. Closed on destruction.
class SerialPort {
public:
    SerialPort() = default;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    ~SerialPort() { close(); }

    // Opens the device for this program alone with the settings; false, with the reason in error and the
    // port closed, when it does not exist, is in use, is no serial line or refuses the settings.
    bool open(const std::string& device, const SerialSettings& settings, std::string& error);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    // The settings the port was last opened with.
    const SerialSettings& settings() const { return settings_; }

    // Sends all of text; false when the line fails or stays full for longer than a moment.
    bool write(std::string_view text);
    // Appends everything received since the last read to out.
    void readAvailable(std::string& out);

private:
    int fd_ = -1;
    SerialSettings settings_;
};

}  // namespace veltmark
