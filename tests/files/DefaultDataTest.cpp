// The default table files shipped in data/ are made by the functions below; the test checks that the
// shipped files are exactly what they make. VELTMARK_WRITE_DEFAULT_DATA=1 writes them afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "FilesSupport.h"
#include "files/AuxFiles.h"

namespace veltmark {
namespace {

std::string tableName(const std::string& text) { return (text + std::string(kTableNameLength, ' ')).substr(0, kTableNameLength); }

std::uint8_t byteOf(double v) { return static_cast<std::uint8_t>(std::clamp(std::nearbyint(v), 0.0, 127.0)); }

// Note numbers of a scale from note 0 up, one scale step per table step.
void scale(TableSet& t, int table, std::initializer_list<int> degrees) {
    const std::vector<int> d(degrees);
    for (int s = 0; s < kTableSteps; ++s) {
        const int note = 12 * (s / static_cast<int>(d.size())) + d[s % d.size()];
        t.value(table, s) = static_cast<std::uint8_t>(std::min(note, 127));
    }
}

TableSet defaultTables() {
    TableSet t;
    const double pi = 3.14159265358979;
    std::uint32_t seed = 12345;
    for (int s = 0; s < kTableSteps; ++s) {
        t.value(0, s) = static_cast<std::uint8_t>(s);
        t.value(1, s) = static_cast<std::uint8_t>(127 - s);
        t.value(2, s) = byteOf(63.5 + 63.5 * std::sin(2 * pi * s / 128));
        t.value(3, s) = byteOf(63.5 + 63.5 * std::cos(2 * pi * s / 128));
        t.value(4, s) = static_cast<std::uint8_t>(s < 64 ? 2 * s : 2 * (127 - s) + 1);
        t.value(5, s) = s < 64 ? 0 : 127;
        t.value(6, s) = byteOf(std::pow(128.0, s / 127.0) - 1);
        t.value(7, s) = byteOf(127 * std::log2(s + 1.0) / 7);
        t.value(8, s) = byteOf(127 * std::sin(pi * s / 127));
        seed = seed * 1103515245u + 12345u;
        t.value(9, s) = static_cast<std::uint8_t>((seed >> 16) & 127);
    }
    scale(t, 10, {0, 2, 4, 5, 7, 9, 11});
    scale(t, 11, {0, 2, 3, 5, 7, 8, 10});
    scale(t, 12, {0, 2, 4, 7, 9});
    const char* names[] = {"Ramp Up", "Ramp Down", "Sine", "Cosine", "Triangle", "Square", "Exponential",
                           "Logarithmic", "Half Sine", "Random", "Major Scale", "Minor Scale", "Pentatonic"};
    for (int k = 0; k < kTables; ++k) {
        char fallback[24];
        std::snprintf(fallback, sizeof fallback, "Table %03d", k);
        t.Names[k] = tableName(k < 13 ? names[k] : fallback);
    }
    return t;
}

// Equal temperaments: table t divides the octave into N steps (N = 12 for table 0 and every table from
// 64 on, t + 1 otherwise). Entry j is the whole semitones of step j, entry 64 + j its bend (pitch-bend
// data 2 = entry + 63, 32 per semitone), entry 127 the highest step.
TableSet defaultTuning() {
    TableSet t;
    for (int table = 0; table < kTables; ++table) {
        const int n = table == 0 || table >= 64 ? 12 : table + 1;
        for (int j = 0; j < n; ++j) {
            const double semitones = 12.0 * j / n;
            const double whole = std::floor(semitones);
            t.value(table, j) = static_cast<std::uint8_t>(whole);
            t.value(table, 64 + j) = static_cast<std::uint8_t>(1 + std::nearbyint((semitones - whole) * 32));
        }
        t.value(table, 127) = static_cast<std::uint8_t>(n - 1);
        t.Names[table] = tableName(std::to_string(n) + " Equal");
    }
    return t;
}

std::filesystem::path dataFolder() { return VELTMARK_DATA; }

TEST(DefaultData, TheShippedTableFilesAreTheDefaults) {
    const std::filesystem::path folder = dataFolder();
    if (std::getenv("VELTMARK_WRITE_DEFAULT_DATA")) {
        ASSERT_TRUE(writeTableFile(folder / "default.tbl", defaultTables()));
        ASSERT_TRUE(writeTableFile(folder / "default.pbt", defaultTuning()));
    }
    EXPECT_EQ(test::readBytes(folder / "default.tbl"), encodeRecord(defaultTables()));
    EXPECT_EQ(test::readBytes(folder / "default.pbt"), encodeRecord(defaultTuning()));
}

TEST(DefaultData, TheDefaultsLoadAtStartUp) {
    Engine engine;
    engine.folders = {dataFolder(), {}};
    LoadDefaultTables(engine);
    LoadDefaultTuningTable(engine);
    EXPECT_EQ(engine.tables.Tables.value(0, 100), 100);
    EXPECT_EQ(engine.tables.Tables.Names[2], tableName("Sine"));
    EXPECT_EQ(engine.tables.Tuning.value(0, 127), 11);
    EXPECT_EQ(engine.tables.Tuning.value(0, 7), 7);
    EXPECT_EQ(engine.tables.Tuning.value(0, 64 + 7), 1);  // no bend in twelve steps
    EXPECT_EQ(engine.tables.Tuning.value(23, 1), 0);       // 24 steps: the second is half a semitone up
    EXPECT_EQ(engine.tables.Tuning.value(23, 64 + 1), 17);
}

}  // namespace
}  // namespace veltmark
