// Feeds arbitrary files to SysEx File, which sends every system-exclusive message of its file to its port:
// each message that goes out is one whole message of the file (0xF0 up to its first 0xF7), in file order,
// and as many go out as the module counts.
#include <algorithm>

#include "engine/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "modules/Catalog.h"
#include "modules/midi/SysExFile.h"
#include "support/LoopbackPorts.h"

namespace {

struct Setup {
    veltmark::Engine engine;
    veltmark::LoopbackMidiBackend* backend = nullptr;
    veltmark::SysExFileInstance* file = nullptr;

    Setup() {
        using namespace veltmark;
        installModuleTypes(engine);
        backend = &test::openLoopbackOutputs(engine, 1);
        auto& files = dynamic_cast<SysExFile&>(*engine.type(TypeId::SysExFile));
        files.Create();
        file = files.at(0);
        file->chooseFile(fuzz::writeScratchFile({}, "input.syx").string(), "input.syx");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltmark;
    using fuzz::require;
    static Setup setup;
    fuzz::writeScratchFile({data, size}, "input.syx");
    setup.backend->clearSent(test::outName(0));
    setup.file->SendSysExFile();
    const std::vector<MidiMessage> sent = setup.backend->sentMessages(test::outName(0));
    require(static_cast<std::size_t>(setup.file->MessagesSent) == sent.size());
    const std::uint8_t* at = data;
    const std::uint8_t* end = data + size;
    for (const MidiMessage& m : sent) {
        require(m.bytes.size() >= 2 && m.bytes.front() == 0xF0 && m.bytes.back() == 0xF7);
        require(std::count(m.bytes.begin(), m.bytes.end(), 0xF7) == 1);
        const std::uint8_t* found = std::search(at, end, m.bytes.begin(), m.bytes.end());
        require(found != end);
        at = found + m.bytes.size();
    }
    return 0;
}
