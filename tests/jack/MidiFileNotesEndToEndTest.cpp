// A MIDI file's keys through JACK: a small MIDI file is turned into translations by the import, a looping
// MIDI File plays its velocities as the gate of a Key Out and a slave plays its keys as the note, and the
// test's client hears the file's keys at the file's times. The patch is written by the program, loaded into an engine on the
// real clock thread and played through JACK.
#include <algorithm>
#include <cstdlib>

#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/files/MIDIFile.h"
#include "modules/files/MIDIFileSlave.h"
#include "modules/files/MidiImport.h"
#include "platform/MidiFileWriter.h"

namespace veltmark {
namespace {

using namespace test;

constexpr std::size_t kNotesChecked = 8;  // at least one whole pass of the file after a broken one

struct MidiFileNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;

    // Four keys at file ticks 24, 72, 120 and 216 of 96 a quarter note: clock ticks 6, 18, 30 and 54. Each
    // key ends before the next begins. The rest before the first key keeps it off time 0, which a loop
    // shares with its wrap.
    std::string song() {
        MidiFileWriter w;
        w.setHeader(1, 96);
        const int track = w.addTrack();
        std::uint32_t at = 0;
        for (const auto& [key, start] : {std::pair{60, 24u}, {64, 72u}, {67, 120u}, {72, 216u}}) {
            w.writeEvent(track, start - at, std::vector<std::uint8_t>{0x90, static_cast<std::uint8_t>(key), 100});
            w.writeEvent(track, 24, std::vector<std::uint8_t>{0x80, static_cast<std::uint8_t>(key), 0});
            at = start + 24;
        }
        const std::string path = dir.filePath(QStringLiteral("song.mid")).toStdString();
        std::string error;
        EXPECT_TRUE(w.save(path, error)) << error;
        return path;
    }
};

TEST_F(MidiFileNotesEndToEndTest, TheFilesKeysPlayAtTheirTimes) {
    MidiImport import;
    std::string message;
    const std::string source = song();
    ASSERT_TRUE(import.open(source, message)) << message;
    const MidiTranslation keys = import.extract(0, 0, kKindKey);
    ASSERT_EQ(keys.EntryTimes, (std::vector<float>{6, 18, 30, 54}));
    const std::string keyFile = MidiImport::defaultName(source, 0, kKindKey);
    const std::string velocityFile = MidiImport::defaultName(source, 0, kKindVelocity);
    ASSERT_TRUE(writeTranslation(keyFile, keys));
    ASSERT_TRUE(writeTranslation(velocityFile, import.extract(0, 0, kKindVelocity)));

    // The velocities loop on a MIDI File and gate the Key Out; a slave on it gives the keys.
    PatchMaker patch;
    auto& gate = patch.add<MIDIFile>(TypeId::MIDIFile);
    ASSERT_TRUE(gate.loadTranslation(velocityFile));
    gate.LoopOn = true;
    auto& key = patch.add<MIDIFileSlave>(TypeId::MIDIFileSlave);
    ASSERT_TRUE(key.loadTranslation(keyFile));
    key.chooseMaster(gate.mID);
    auto& out = patch.add<MIDIKey>(TypeId::MIDIKey);
    out.connectInput(KeyNotes::kClock, patch.position(gate.rec().Name));  // "MIDIFile-01"
    out.connectInput(KeyNotes::kNote, patch.position(key.rec().Name));
    out.connectInput(KeyNotes::kVelocity, patch.position("~ 100"));
    patch.engine.modLists.PatchStoreAll();
    playTicked(patch.save(dir, "midifile.vmp"));
    if (HasFatalFailure()) return;
    EXPECT_TRUE(waitUntil([&] { return client.noteOns().size() >= kNotesChecked; }, kArrivalLimit));
    stopClock();

    const std::vector<TestClient::Arrival> ons = client.noteOns();
    ASSERT_GE(ons.size(), kNotesChecked);
    for (const TestClient::Arrival& on : ons)
        EXPECT_TRUE(std::count(keys.EntryValues.begin(), keys.EntryValues.end(), on.bytes[1]) == 1) << int(on.bytes[1]);
    // Each whole pass heard: the keys in the file's order, each within one tick of its time. Where the
    // pass began is taken from its keys together (their middle lead over their times), so that one key
    // taken in late does not move the others' measure.
    const std::size_t n = keys.EntryValues.size();
    int passes = 0;
    for (std::size_t i = 0; i + n <= ons.size(); ++i) {
        bool whole = true;
        for (std::size_t k = 0; k < n; ++k) whole = whole && ons[i + k].bytes[1] == keys.EntryValues[k];
        if (!whole) continue;
        ++passes;
        std::vector<long> lead;
        for (std::size_t k = 0; k < n; ++k) lead.push_back(ticksBetween(ons[i], ons[i + k]) - static_cast<long>(keys.EntryTimes[k]));
        std::vector<long> sorted = lead;
        std::sort(sorted.begin(), sorted.end());
        const long start = sorted[(n - 1) / 2];
        for (std::size_t k = 0; k < n; ++k)
            EXPECT_LE(std::abs(lead[k] - start), 1) << "key " << int(keys.EntryValues[k]) << " of the pass from arrival " << i;
    }
    EXPECT_GE(passes, 1);
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
