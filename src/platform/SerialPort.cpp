// Through the termios2 interface, which takes any baud rate, not only the standard ones.
#include "platform/SerialPort.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace veltmark {

namespace {

// A write waits at most this long in all for a full output buffer to drain.
constexpr int kWriteWaitMs = 200;

// Any count other than 5, 6 or 7 gives 8 data bits.
tcflag_t sizeFlag(int dataBits) {
    switch (dataBits) {
        case 5: return CS5;
        case 6: return CS6;
        case 7: return CS7;
        default: return CS8;
    }
}

// Any other letter, N included, gives no parity; M and S use CMSPAR for stick parity, with PARODD
// choosing mark.
tcflag_t parityFlags(char parity) {
    switch (parity) {
        case 'E': return PARENB;
        case 'O': return PARENB | PARODD;
        case 'M': return PARENB | CMSPAR | PARODD;
        case 'S': return PARENB | CMSPAR;
        default: return 0;
    }
}

// The standard rates by their codes; any other rate is given as a number.
speed_t speedCode(int baud) {
    switch (baud) {
        case 110: return B110;
        case 300: return B300;
        case 600: return B600;
        case 1200: return B1200;
        case 2400: return B2400;
        case 9600: return B9600;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        // BOTHER makes the driver take the rate from c_ispeed and c_ospeed; 31250, for example,
        // goes this way.
        default: return BOTHER;
    }
}

}  // namespace

std::string SerialSettings::text() const {
    return std::to_string(baud) + ',' + parity + ',' + std::to_string(dataBits) + ',' + std::to_string(stopBits);
}

bool SerialPort::open(const std::string& device, const SerialSettings& settings, std::string& error) {
    close();
    // Non-blocking, so neither open nor read waits on the line; O_NOCTTY keeps the device from
    // becoming the controlling terminal.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = device + ": " + std::strerror(errno);
        return false;
    }
    termios2 tio{};
    // TIOCEXCL makes later opens of the device fail, which keeps the port for this program alone.
    if (::ioctl(fd, TIOCEXCL) != 0 || ::ioctl(fd, TCGETS2, &tio) != 0) {
        error = device + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // Raw mode: no break handling, parity marking, bit stripping, CR/LF translation or software
    // flow control on input.
    tio.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // Size, parity, stop bits and both speed fields are cleared so that only the new settings
    // remain.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CBAUD | (CBAUD << IBSHIFT));
    const speed_t code = speedCode(settings.baud);
    tio.c_cflag |= sizeFlag(settings.dataBits) | parityFlags(settings.parity) | CREAD | CLOCAL | code | (code << IBSHIFT);
    if (settings.stopBits == 2) tio.c_cflag |= CSTOPB;
    tio.c_ispeed = static_cast<speed_t>(settings.baud);
    tio.c_ospeed = static_cast<speed_t>(settings.baud);
    // With VMIN and VTIME at 0, a read returns at once with whatever has arrived, possibly
    // nothing.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::ioctl(fd, TCSETS2, &tio) != 0) {
        error = device + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    ::ioctl(fd, TCFLSH, TCIOFLUSH);
    fd_ = fd;
    settings_ = settings;
    return true;
}

void SerialPort::close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

bool SerialPort::write(std::string_view text) {
    if (fd_ < 0) return false;
    int waited = 0;
    while (!text.empty()) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        if (n > 0) {
            text.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN, or a write of 0 bytes, means the output buffer is full: wait in 20 ms polls, at
        // most 10 of them before giving up.
        if (n < 0 && errno != EAGAIN) return false;
        pollfd p{fd_, POLLOUT, 0};
        const int step = 20;
        // waited counts polls, not elapsed time, so a poll that returns early still uses a whole
        // 20 ms step.
        if (waited >= kWriteWaitMs || ::poll(&p, 1, step) < 0) return false;
        waited += step;
    }
    return true;
}

void SerialPort::readAvailable(std::string& out) {
    if (fd_ < 0) return;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN, meaning nothing more now, ends the loop the same way as end of file or an error.
        return;  // nothing more now, the other end gone, or a failure: what arrived is kept
    }
}

}  // namespace veltmark
