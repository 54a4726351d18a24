#include "gui/ProgramSettings.h"

#include <QRandomGenerator>
#include <QSettings>
#include <cmath>
#include <limits>

#include "engine/ChannelSlot.h"
#include "engine/Options.h"
#include "gui/Desktop.h"

namespace veltmark {

namespace {

const QString kSection = QStringLiteral("Settings/");

// The values a number key may hold. The settings file is the user's to edit, so anything outside them
// (NaN, 1e308, a negative colour) counts as absent and the key takes its default.
struct Range {
    double low;
    double high;
};

constexpr double kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr double kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr Range kInt16{kInt16Min, kInt16Max};
constexpr Range kInt32{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
// Bit words are written unsigned; one written as a signed 32-bit number means the same bits.
constexpr Range kBitWord{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max()};
// X keeps window positions in 16 bits of pixels.
constexpr Range kWindowTwips{kInt16Min * kTwipsPerPixel, kInt16Max * kTwipsPerPixel};
constexpr Range kColourWord{0, 0xFFFFFF};
constexpr Range kLatency{0, kMaxLatencyMs};
constexpr Range kChannelSlot{0, kChannelSlots - 1};

// The number stored under key when it is one and lies in range; fallback otherwise. Whole-number keys
// take only whole numbers.
template <class T>
T number(QSettings& s, const QString& key, T fallback, Range range) {
    const QVariant v = s.value(kSection + key);
    if (!v.isValid()) return fallback;
    bool ok = false;
    double d = 0;
    if constexpr (std::is_floating_point_v<T>) {
        d = v.toString().toDouble(&ok);
    } else {
        const qlonglong n = v.toString().toLongLong(&ok);
        d = static_cast<double>(n);
    }
    if (!ok || !std::isfinite(d) || d < range.low || d > range.high) return fallback;
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(d);
    } else {
        return static_cast<T>(static_cast<qlonglong>(d));
    }
}

template <class T>
T number(QSettings& s, const char* key, T fallback, Range range) {
    return number(s, QLatin1String(key), fallback, range);
}

QString text(QSettings& s, const char* key, const QString& fallback = {}) {
    return s.value(kSection + QLatin1String(key), fallback).toString();
}

}  // namespace

ProgramSettings ProgramSettings::read(QSettings& s, const QString& programFolder) {
    ProgramSettings p;
    p.MainLeft = number(s, "MainLeft", p.MainLeft, kWindowTwips);
    p.MainTop = number(s, "MainTop", p.MainTop, kWindowTwips);
    p.MainState = number(s, "MainState", p.MainState, kInt16);
    // Stored as the design's colour word: red in the low byte.
    if (const qlonglong bgr = number<qlonglong>(s, "BackColor", -1, kColourWord); bgr >= 0)
        p.BackColor = QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    p.Latency = number(s, "Latency", p.Latency, kLatency);
    p.RunPrgChg = number(s, "RunPrgChg", p.RunPrgChg, kInt16);
    p.RunPrgChgChan = number(s, "RunPrgChgChan", p.RunPrgChgChan, kChannelSlot);
    p.WholeDelay = number(s, "WholeDelay", p.WholeDelay, kInt16);
    p.RanSeed = number(s, "RanSeed", p.RanSeed, kInt16);
    p.DefaultDir = text(s, "DefaultDir");
    p.CurrentDir = !p.DefaultDir.isEmpty() ? p.DefaultDir : text(s, "CurrentDir", programFolder + QStringLiteral("/examples"));
    p.FilePlayers[1] = text(s, "FilePlayer1");
    p.FilePlayers[2] = text(s, "FilePlayer2");
    p.SysFlags = static_cast<std::uint32_t>(number<qlonglong>(s, "SysFlags", p.SysFlags, kBitWord));
    for (int port = 0; port < 4; ++port)
        p.MIDIFlags[port] = static_cast<std::uint32_t>(
            number<qlonglong>(s, QStringLiteral("MIDIFlags%1").arg(port), p.MIDIFlags[port], kBitWord));

    if (number(s, "UFSeed", 0, kInt32) == 0) s.setValue(kSection + QStringLiteral("UFSeed"), QRandomGenerator::global()->bounded(1023));
    if (text(s, "AppDir") != programFolder) s.setValue(kSection + QStringLiteral("AppDir"), programFolder);
    return p;
}

void ProgramSettings::write(QSettings& s, bool minimised) const {
    auto put = [&](const char* key, const QVariant& value) { s.setValue(kSection + QLatin1String(key), value.toString()); };
    if (!minimised) {
        put("MainLeft", MainLeft);
        put("MainTop", MainTop);
        put("MainState", MainState);
    }
    if (BackColor.isValid()) put("BackColor", BackColor.red() | (BackColor.green() << 8) | (BackColor.blue() << 16));
    put("RunPrgChg", RunPrgChg);
    put("RunPrgChgChan", RunPrgChgChan);
    put("Latency", Latency);
    put("SysFlags", static_cast<qulonglong>(SysFlags));
    put("RanSeed", RanSeed);
    put("WholeDelay", WholeDelay);
    put("CurrentDir", CurrentDir);
    put("FilePlayer1", FilePlayers[1]);
    put("FilePlayer2", FilePlayers[2]);
    for (int port = 0; port < 4; ++port)
        s.setValue(kSection + QStringLiteral("MIDIFlags%1").arg(port), QString::number(MIDIFlags[port]));
}

}  // namespace veltmark
