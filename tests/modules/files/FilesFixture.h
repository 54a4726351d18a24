#pragma once
// The files group's modules in an engine with every type installed, ticked by hand, and a folder of their
// own for the translation and MIDI files the tests write.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SystemSources.h"
#include "modules/Catalog.h"
#include "modules/files/FilesCatalog.h"
#include "modules/files/MidiTranslation.h"
#include "support/ManualEngine.h"

namespace veltmark::test {

// A folder removed with the test.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        static std::atomic<int> serial{0};
        path = std::filesystem::temp_directory_path() /
               ("veltmark-files-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::string file(std::string_view name) const { return (path / name).string(); }
};

struct FilesMade final : EngineObserver {
    int last = -1;
    std::vector<std::string> messages;
    std::vector<std::string> chains;
    void instanceCreated(TypeId, int index) override { last = index; }
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void chainRequested(std::string_view file) override { chains.emplace_back(file); }
};

struct FilesFixture : ::testing::Test, ManualEngine {
    FilesMade seen;
    ModLists& lists = engine.modLists;
    Timers& timers = engine.timers;
    ScratchFolder folder;

    FilesFixture() {
        engine.setObserver(&seen);
        installModuleTypes(engine);
        timers.SnapshotCount = 1;
    }
    ~FilesFixture() override { engine.setObserver(nullptr); }

    template <class Type>
    Type& type(TypeId id) {
        return dynamic_cast<Type&>(*engine.type(id));
    }
    template <class Type>
    auto& make(TypeId id) {
        Type& t = type<Type>(id);
        t.Create();
        return *t.at(seen.last);
    }

    // Input k reads the fixed source holding value.
    void set(ModuleInstance& m, int input, int value) {
        m.connectInput(input, static_cast<std::int16_t>(lists.findSorted(systemSourceName(Source::Constant0 + value))));
    }
    void tick() { lists.ClockTick(); }

    // A translation file of the given values and times.
    std::string translation(std::string_view name, std::vector<std::uint8_t> values, std::vector<float> times,
                            std::int16_t tempo = 120, std::string tag = "Key") {
        MidiTranslation t;
        t.SourceTempo = tempo;
        t.KindTag = std::move(tag);
        t.EntryValues = std::move(values);
        t.EntryTimes = std::move(times);
        const std::string path = folder.file(name);
        EXPECT_TRUE(writeTranslation(path, t));
        return path;
    }
};

}  // namespace veltmark::test
