#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

namespace veltmark {

// An external MIDI player: a program and the arguments its desktop entry gives it. The MIDI file goes
// where a file or address field code stands in them, or after them when none does.
struct PlayerCommand {
    QString program;        // absolute path; empty for no player
    QStringList arguments;  // may hold the field codes %f %F %u %U

    bool empty() const { return program.isEmpty(); }
};

// The player the desktop registered for files of the MIDI file's kind (asked of xdg-mime); empty when
// none is registered or its program cannot be found.
PlayerCommand FindDefaultPlayer(const QString& midiFile);
// The command of a desktop entry file; empty when it has no Exec line or its program cannot be found.
PlayerCommand DesktopEntryCommand(const QString& desktopFile);
// The words of a desktop entry's Exec value, with its escapes and quoting undone.
QStringList SplitExecLine(const QString& exec);
// The arguments that play midiFile; other field codes are dropped, "%%" stands for "%".
QStringList PlayerArguments(const PlayerCommand& player, const QString& midiFile);

// A player program that can be started: an executable file.
bool PlayerExists(const QString& program);
// What a player's button shows: the program's file name.
QString PlayerName(const QString& program);

// Copies the recorded file onto a file the user chose: the copy is written beside the target under a
// temporary name and renamed over it, so a failure leaves the target as it was.
bool CopyRecordedFile(const QString& from, const QString& to);

// A running external player, started with an argument list and never through a shell, so a file name
// reaches it intact whatever blanks or quotes it holds. Its output goes where the program's goes.
class PlayerProcess {
public:
    // False when the program could not be started.
    bool start(const PlayerCommand& player, const QString& midiFile);
    // Polled: the player has not ended yet.
    bool running();

private:
    QProcess process_;
};

}  // namespace veltmark
