#pragma once
// What the MIDI tests put around an engine: a host that stands for the clock, the composer and the
// snapshots; settings in memory; an observer that keeps what it was told.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineObserver.h"
#include "engine/MidiHost.h"
#include "platform/SettingsStore.h"

namespace veltmark::test {

struct MidiTestHost final : MidiHost {
    std::int32_t latency = 0;
    std::int32_t outTime = 0;  // milliseconds after outTimeBase, which each restart of the time stamps moves to now
    std::chrono::steady_clock::time_point outTimeBase = std::chrono::steady_clock::now();
    std::int16_t tempo = 120;
    std::int32_t sysFlags = 0x11418;
    int ticks = 0, clockResets = 0, outTimeRestarts = 0, unloadWaits = 0, patchRecalls = 0;
    std::vector<std::int16_t> remoteButtons;

    std::int32_t Latency() const override { return latency; }
    std::chrono::steady_clock::time_point OutDue() const override {
        return outTimeBase + std::chrono::milliseconds(outTime);
    }
    void RestartOutTime() override {
        ++outTimeRestarts;
        outTimeBase = std::chrono::steady_clock::now();
    }
    std::int16_t Tempo() const override { return tempo; }
    void OnTempoTick() override { ++ticks; }
    void ResetClocks() override { ++clockResets; }
    void SetUnloadWait() override { ++unloadWaits; }
    std::int32_t SysFlags() const override { return sysFlags; }
    void RemoteButtons(std::int16_t v) override { remoteButtons.push_back(v); }
    void SetNewPatch() override { ++patchRecalls; }
};

struct MapSettings final : SettingsStore {
    std::map<std::string, std::string, std::less<>> values;
    std::string value(std::string_view key, std::string_view fallback) const override {
        const auto it = values.find(key);
        return it == values.end() ? std::string(fallback) : it->second;
    }
    void setValue(std::string_view key, std::string_view value) override { values[std::string(key)] = value; }
};

struct RecordingObserver final : EngineObserver {
    std::vector<std::string> errors;  // "title: description"
    std::vector<std::string> messages;
    std::vector<std::pair<Lamp, bool>> lamps;  // each switch, in order
    int optionsShown = 0, recordingStops = 0;

    void midiDeviceError(std::string_view title, std::string_view description) override {
        errors.push_back(std::string(title) + ": " + std::string(description));
    }
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void lampChanged(Lamp which, bool on) override { lamps.emplace_back(which, on); }
    void showMidiOptions() override { ++optionsShown; }
    void recordingStopped() override { ++recordingStops; }
};

}  // namespace veltmark::test
