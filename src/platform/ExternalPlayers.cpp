#include "platform/ExternalPlayers.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTextStream>

#include "platform/FileBytes.h"

namespace veltmark {
namespace {

// xdg-mime answers at once; a hung desktop query must not hold up the program's start.
constexpr int kQueryTimeoutMs = 5000;
const QStringList kFileCodes = {QStringLiteral("%f"), QStringLiteral("%F"), QStringLiteral("%u"),
                                QStringLiteral("%U")};

QString resolveProgram(const QString& program) {
    if (program.isEmpty()) return {};
    if (program.contains(QLatin1Char('/'))) return QFileInfo(program).isAbsolute() ? program : QString();
    return QStandardPaths::findExecutable(program);
}

// The desktop entry whose id xdg-mime gives as the default for a MIME type; "" for none.
QString defaultDesktopEntry(const QString& mimeType) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    const QString id = QString::fromUtf8(query.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
    return id.isEmpty() ? QString() : QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
}

// The escapes of a desktop entry's string values, undone before the Exec quoting is.
QString unescapeValue(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
            case 's': out += QLatin1Char(' '); break;
            case 'n': out += QLatin1Char('\n'); break;
            case 't': out += QLatin1Char('\t'); break;
            case 'r': out += QLatin1Char('\r'); break;
            case '\\': out += QLatin1Char('\\'); break;
            default:
                out += QLatin1Char('\\');
                out += next;
        }
    }
    return out;
}

}  // namespace

PlayerCommand FindDefaultPlayer(const QString& midiFile) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(midiFile, QMimeDatabase::MatchExtension);
    // The desktop may have registered the player under any of the kind's names.
    for (const QString& name : QStringList{type.name()} + type.aliases()) {
        const QString entry = defaultDesktopEntry(name);
        if (entry.isEmpty()) continue;
        PlayerCommand player = DesktopEntryCommand(entry);
        if (!player.empty()) return player;
    }
    return {};
}

PlayerCommand DesktopEntryCommand(const QString& desktopFile) {
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&file);
    bool inMainGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup || !line.startsWith(QStringLiteral("Exec"))) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).trimmed() != QStringLiteral("Exec")) continue;
        QStringList words = SplitExecLine(unescapeValue(line.mid(eq + 1).trimmed()));
        if (words.isEmpty()) return {};
        const QString program = resolveProgram(words.takeFirst());
        if (program.isEmpty()) return {};
        return {program, words};
    }
    return {};
}

QStringList SplitExecLine(const QString& exec) {
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                word += exec[++i];
            } else {
                word += c;
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words << word;
    return words;
}

QStringList PlayerArguments(const PlayerCommand& player, const QString& midiFile) {
    QStringList arguments;
    bool placed = false;
    for (const QString& argument : player.arguments) {
        if (kFileCodes.contains(argument)) {
            arguments << midiFile;
            placed = true;
            continue;
        }
        QString expanded;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            if (argument[i] != QLatin1Char('%') || i + 1 == argument.size()) {
                expanded += argument[i];
            } else if (argument[++i] == QLatin1Char('%')) {
                expanded += QLatin1Char('%');
            }
        }
        // A word that was only a field code of something else (an icon, a name) goes entirely.
        if (!expanded.isEmpty() || argument.isEmpty()) arguments << expanded;
    }
    if (!placed) arguments << midiFile;
    return arguments;
}

bool PlayerExists(const QString& program) {
    const QFileInfo info(program);
    return !program.isEmpty() && info.isFile() && info.isExecutable();
}

QString PlayerName(const QString& program) { return QFileInfo(program).fileName(); }

bool CopyRecordedFile(const QString& from, const QString& to) {
    // A recording is built in memory and written whole, so reading it whole sets no new limit; the cap only
    // refuses a file that no recording comes near.
    constexpr std::uintmax_t kMaxRecordingBytes = std::uintmax_t{1} << 30;
    std::vector<std::uint8_t> bytes;
    return readFileBytes(from.toStdString(), kMaxRecordingBytes, bytes) && replaceFile(to.toStdString(), bytes);
}

bool PlayerProcess::start(const PlayerCommand& player, const QString& midiFile) {
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.start(player.program, PlayerArguments(player, midiFile));
    return process_.waitForStarted();
}

bool PlayerProcess::running() {
    // Its end is noticed by the event loop, which a caller that polls may not run in between.
    if (process_.state() != QProcess::NotRunning) process_.waitForFinished(0);
    return process_.state() != QProcess::NotRunning;
}

}  // namespace veltmark
