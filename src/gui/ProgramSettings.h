#pragma once
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

class QSettings;

namespace veltmark {

// The program settings of section "Settings", with their defaults for a first start. Read once while
// the main window loads and written back at exit (by the first running instance only).
struct ProgramSettings {
    double MainLeft = 0;  // twips
    double MainTop = 0;
    int MainState = 0;    // 2: maximised
    QColor BackColor;     // invalid: the desktop's own colour
    std::int32_t Latency = 0;
    std::int16_t RunPrgChg = 0;
    std::int16_t RunPrgChgChan = 0;
    std::int16_t WholeDelay = 0;
    std::int16_t RanSeed = 100;
    QString DefaultDir;
    QString CurrentDir;
    std::array<QString, 3> FilePlayers;  // entries 1 and 2 are used
    std::uint32_t SysFlags = 70680;
    std::array<std::uint32_t, 4> MIDIFlags{20, 20, 20, 20};

    // Reads every key; a missing key or one that is not a number takes its default. Also draws "UFSeed"
    // when it is 0 and records "AppDir" when the program runs from another folder, as the first start does.
    static ProgramSettings read(QSettings& settings, const QString& programFolder);
    // Writes the keys the program keeps; the window's place only when it is not minimised.
    void write(QSettings& settings, bool minimised) const;
};

}  // namespace veltmark
