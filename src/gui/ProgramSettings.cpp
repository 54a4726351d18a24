#include "gui/ProgramSettings.h"

#include <QRandomGenerator>
#include <QSettings>

namespace veltmark {

namespace {

const QString kSection = QStringLiteral("Settings/");

template <class T>
T number(QSettings& s, const char* key, T fallback) {
    bool ok = false;
    const QVariant v = s.value(kSection + QLatin1String(key));
    if (!v.isValid()) return fallback;
    if constexpr (std::is_floating_point_v<T>) {
        const double d = v.toString().toDouble(&ok);
        return ok ? static_cast<T>(d) : fallback;
    } else {
        const qlonglong n = v.toString().toLongLong(&ok);
        return ok ? static_cast<T>(n) : fallback;
    }
}

QString text(QSettings& s, const char* key, const QString& fallback = {}) {
    return s.value(kSection + QLatin1String(key), fallback).toString();
}

}  // namespace

ProgramSettings ProgramSettings::read(QSettings& s, const QString& programFolder) {
    ProgramSettings p;
    p.MainLeft = number(s, "MainLeft", 0.0);
    p.MainTop = number(s, "MainTop", 0.0);
    p.MainState = number(s, "MainState", 0);
    if (const QVariant c = s.value(kSection + QStringLiteral("BackColor")); c.isValid()) {
        bool ok = false;
        const qlonglong bgr = c.toString().toLongLong(&ok);
        // Stored as the design's colour word: red in the low byte.
        if (ok) p.BackColor = QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    }
    p.Latency = number(s, "Latency", p.Latency);
    p.RunPrgChg = number(s, "RunPrgChg", p.RunPrgChg);
    p.RunPrgChgChan = number(s, "RunPrgChgChan", p.RunPrgChgChan);
    p.WholeDelay = number(s, "WholeDelay", p.WholeDelay);
    p.RanSeed = number(s, "RanSeed", p.RanSeed);
    p.DefaultDir = text(s, "DefaultDir");
    p.CurrentDir = !p.DefaultDir.isEmpty() ? p.DefaultDir : text(s, "CurrentDir", programFolder + QStringLiteral("/examples"));
    p.FilePlayers[1] = text(s, "FilePlayer1");
    p.FilePlayers[2] = text(s, "FilePlayer2");
    p.SysFlags = number(s, "SysFlags", p.SysFlags);
    for (int port = 0; port < 4; ++port)
        p.MIDIFlags[port] = number(s, QStringLiteral("MIDIFlags%1").arg(port).toLatin1().constData(), p.MIDIFlags[port]);

    if (number(s, "UFSeed", 0) == 0) s.setValue(kSection + QStringLiteral("UFSeed"), QRandomGenerator::global()->bounded(1023));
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
