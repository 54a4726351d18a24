#include "modules/midi/SysExFile.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/FileBytes.h"

namespace veltmark {
namespace {

// A FIFO or a device would block or never end, so only a regular file within the limit is read.
bool readSysExFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    const std::filesystem::path file(path);
    if (path.empty() || !std::filesystem::is_regular_file(file, error)) return false;
    return readFileBytes(file, SysExFileInstance::kMaxFileBytes, bytes);
}

}  // namespace

void SysExFileInstance::UpdateModule() {
    if (!Strobe.rises(input(kStrobe))) return;
    if (input(kSafety) == 0) {
        Shown = Status::Safe;
        return;
    }
    if (engine_.timers.TriggersOff || SendDue) return;
    SendDue = true;
    engine_.observer().afterTick({[](Engine& engine, int) { sendDueSysExFiles(engine); }});
}

void SysExFileInstance::chooseFile(const std::string& path, const std::string& title) {
    SysExFileRecord& r = rec();
    r.FileName = path;
    r.FileTitle = title;
    Shown = Status::Chosen;
    engine_.utilities.SetModified(true);
}

void SysExFileInstance::SendSysExFile() {
    SendDue = false;
    MessagesSent = 0;
    std::vector<std::uint8_t> bytes;
    if (!readSysExFile(rec().FileName, bytes)) {
        // No file chosen yet is no fault: nothing goes out, as from an empty file.
        Shown = rec().FileName.empty() ? Status::Sent : Status::Unreadable;
        return;
    }
    Shown = Status::Sent;
    std::int32_t messages = 0;
    forEachSysExMessage(bytes, [&](std::span<const std::uint8_t>) { ++messages; });
    if (messages == 0) return;

    ClockOps& clock = engine_.clock;
    const bool running = clock.started();
    if (running) clock.StopTimersMIDI();
    forEachSysExMessage(bytes, [&](std::span<const std::uint8_t> message) {
        // A port that fails is reported and closed by the port layer; the message counts all the same.
        engine_.midiOut.SendMIDISysEx(port(), message);
        ++MessagesSent;
    });
    if (running) {
        clock.ResetClocks();
        engine_.midiIn.OpenMidiInputs();
    }
}

void sendDueSysExFiles(Engine& engine) {
    auto* files = dynamic_cast<SysExFile*>(engine.type(TypeId::SysExFile));
    if (!files || !files->HasInstances()) return;
    // A send runs the clock's stop tick, which may ask for more sends; each instance is looked at once.
    for (int i = 0; i < files->slotCount(); ++i) {
        SysExFileInstance* inst = files->at(i);
        if (inst && files->Recs[i].live() && inst->SendDue) inst->SendSysExFile();
    }
}

}  // namespace veltmark
