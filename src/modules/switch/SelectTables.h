#pragma once
#include <array>
#include <cstdint>

namespace veltmark {

// The channels Select instances write and Sel Outs read: per Select index, 16 exclusive channels (one per
// select value 1..16, higher values on the 16th) and 8 multi channels (one per bit of the select value).
// They hold nothing of a patch: a new or deleted Select and a cleared patch leave zeros, so no Sel Out
// shows what a Select of another patch or an earlier Select in the same slot wrote.
struct SelectTables {
    static constexpr int kColumns = 128;  // one per instance index, as the bus block has one address each
    static constexpr int kExclusive = 16;
    static constexpr int kMulti = 8;
    // Sel Out's channel positions: "1" .. "16", then "m0" .. "m6"; bit 7 never reaches the bus.
    static constexpr int kChannels = kExclusive + 7;

    std::array<std::uint8_t, kExclusive * kColumns> Values{};
    std::array<std::uint8_t, kMulti * kColumns> Multi{};

    std::uint8_t& value(int row, int column) { return Values[row * kColumns + column]; }
    std::uint8_t& multi(int row, int column) { return Multi[row * kColumns + column]; }

    // The cell of Sel Out channel position `channel` (0 .. kChannels - 1) of Select `column`.
    std::uint8_t channel(int channel, int column) const {
        return channel < kExclusive ? Values[channel * kColumns + column]
                                    : Multi[(channel - kExclusive) * kColumns + column];
    }

    // Zeroes the cells of one Select.
    void clear(int column) {
        for (int r = 0; r < kExclusive; ++r) value(r, column) = 0;
        for (int r = 0; r < kMulti; ++r) multi(r, column) = 0;
    }
    void patchCleared() {
        Values.fill(0);
        Multi.fill(0);
    }

    // One update of Select `column` with value v and select value s: writes the cells s addresses (all
    // others to 0 first when gated) and returns its own output, `out` where nothing replaces it.
    std::uint8_t route(int column, std::uint8_t v, std::uint8_t s, bool gated, std::uint8_t out) {
        if (gated) {
            clear(column);
            out = 0;
        }
        if (s == 0) return v;
        value(s < kExclusive ? s - 1 : kExclusive - 1, column) = v;
        for (int b = 0; b < kMulti; ++b)
            if (s & (1u << b)) multi(b, column) = v;
        return out;
    }
};

}  // namespace veltmark
