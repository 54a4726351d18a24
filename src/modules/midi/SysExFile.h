#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "modules/midi/SysExFrame.h"

namespace veltmark {

// The record of SysEx File: the chosen file, then the two connections per snapshot. The head's
// module-number field is the port.
struct SysExFileRecord : ModuleRecordHead {
    std::string FileName;   // full path; empty until a file is chosen
    std::string FileTitle;  // the file's name without its folder, as the panel shows it
    InputTable<2> In;

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.str(FileName);
        io.str(FileTitle);
        io.strings(In.Name);
        io.i16s(In.Pos);
    }
};

// Calls f(message) for every system-exclusive message of a file, in file order: each 0xF0 up to the next
// 0xF7, both included. Bytes outside messages are skipped, a 0xF0 inside one is part of it, and a last
// 0xF0 without a 0xF7 after it sends nothing.
template <class F>
void forEachSysExMessage(std::span<const std::uint8_t> bytes, F&& f) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t start = std::find(bytes.begin() + at, bytes.end(), 0xF0) - bytes.begin();
        if (start == bytes.size()) return;
        const std::size_t end = std::find(bytes.begin() + start + 1, bytes.end(), 0xF7) - bytes.begin();
        if (end == bytes.size()) return;
        f(bytes.subspan(start, end - start + 1));
        at = end + 1;
    }
}

// SysEx File: a rise of Strobe while Safety is non-zero and "Triggers Off" is clear sends every message of
// a system-exclusive file to the port. Stopping the clock is no work for inside a tick, so the tick only
// asks for the send (EngineObserver::sysExFileDue) and the window side carries it out after the tick
// (sendDueSysExFiles).
class SysExFileInstance final : public SysExPortInstance<SysExFileRecord> {
public:
    enum Input { kStrobe, kSafety };
    static constexpr InputDecl kInputs[] = {
        {kStrobe, "Strb", " Strobe", "Strobe: 0 to NZ sends SysEx file data", 0},
        {kSafety, "Safe", " Safety", "Must be NZ for module to function", 1},
    };
    // Larger files, and anything but a regular file, are not read.
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    // What the status box shows.
    enum class Status : std::uint8_t {
        None,        // nothing chosen or sent yet
        Chosen,      // a file was chosen since the last send
        Safe,        // a rise of Strobe came while Safety read 0
        Unreadable,  // the file could not be read at the last send
        Sent,        // MessagesSent messages went out at the last send
    };

    using SysExPortInstance::SysExPortInstance;

    Status Shown = Status::None;
    std::int32_t MessagesSent = 0;
    bool SendDue = false;  // the strobe asked for a send that has not run yet

    void UpdateModule() override;
    // The file chosen on the panel; it is read at each send, so a file changed on disk goes out as it is then.
    void chooseFile(const std::string& path, const std::string& title);
    // The send: the clock stops (its stop tick ends the sounding notes), the messages go out, and the
    // clock starts again from zero with the MIDI inputs open. A clock that was not running stays stopped.
    // Runs with the engine lock held, outside the tick.
    void SendSysExFile();
};

using SysExFile = ModuleType<SysExFileInstance>;

// Carries out the sends that strobes asked for since the last call. Engine lock held, outside the tick.
void sendDueSysExFiles(Engine& engine);

}  // namespace veltmark
