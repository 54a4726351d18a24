/*
 * Tests the helpers that find and run an outside program to play a file, and the one that copies a
 * recorded file into place. Exec lines from desktop entries are split into words, and their field
 * codes are replaced by the file. A default player is looked up through the desktop's file-kind
 * settings, which one test redirects into a temporary folder through the XDG environment
 * variables. PlayerProcess starts a script that logs its arguments, showing exactly what the
 * player receives. writeFile and readFile make files with exact bytes and read them back.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "platform/ExternalPlayers.h"

namespace veltmark {
namespace {

// Fails if the file cannot be opened or not every byte is written; it can also add the
// owner-execute bit so the file runs as a program.
bool writeFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    if (executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return true;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ExternalPlayers, ExecLinesSplitIntoWordsWithTheirQuotingUndone) {
    struct Case {
        QString exec;
        QStringList words;
    } cases[] = {
        {"timidity %f", {"timidity", "%f"}},
        {"  vlc   --started-from-file %U ", {"vlc", "--started-from-file", "%U"}},
        {R"("/opt/My Player/play" -x "")", {"/opt/My Player/play", "-x", ""}},
        {R"(sh -c "echo \"a \$b\" \\ \`c\`")", {"sh", "-c", R"(echo "a $b" \ `c`)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitExecLine(c.exec), c.words) << c.exec.toStdString();
}

TEST(ExternalPlayers, TheFileTakesThePlaceOfItsFieldCodeOrComesLast) {
    const QString file = QStringLiteral("/music/my \"best\" take.mid");
    struct Case {
        QStringList arguments;
        QStringList expected;
    } cases[] = {
        {{}, {file}},
        {{"--play", "%U", "--quit"}, {"--play", file, "--quit"}},
        {{"%i", "--name=%c", "100%%", "%f"}, {"--name=", "100%", file}},
        {{"-v"}, {"-v", file}},
    };
    // With no field code the file is appended. %f and %U take the file's place, %i is dropped as a
    // whole word, %c inside a word expands to nothing, and %% gives %.
    for (const Case& c : cases)
        EXPECT_EQ(PlayerArguments({QStringLiteral("/bin/player"), c.arguments}, file), c.expected)
            << c.arguments.join(' ').toStdString();
}

struct DesktopTest : ::testing::Test {
    QTemporaryDir dir;
    // The program sits in a folder with a blank in its name and has a blank in its own name, so
    // only correct quoting finds it.
    QString program = dir.filePath(QStringLiteral("my player/play it"));

    DesktopTest() {
        QDir().mkpath(dir.filePath(QStringLiteral("my player")));
        // A bare shell script, made executable so the lookups accept it.
        writeFile(program, "#!/bin/sh\n", true);
    }
    QString entry(const QByteArray& exec) {
        const QString path = dir.filePath(QStringLiteral("player.desktop"));
        // A Desktop Action group with its own Exec comes first, so the reader must take Exec from
        // [Desktop Entry] alone.
        writeFile(path, "[Desktop Action Other]\nExec=other\n[Desktop Entry]\nName=Player\nExec=" + exec +
                            "\nMimeType=audio/midi;\n");
        return path;
    }
};

TEST_F(DesktopTest, ADesktopEntryGivesItsProgramAndArguments) {
    const PlayerCommand player = DesktopEntryCommand(entry("\"" + program.toUtf8() + "\" --gui %F"));
    EXPECT_EQ(player.program, program);
    EXPECT_EQ(player.arguments, (QStringList{"--gui", "%F"}));
    // PlayerName gives the program's file name without its folder.
    EXPECT_EQ(PlayerName(player.program), QStringLiteral("play it"));

    // A bare program name is resolved through PATH.
    EXPECT_EQ(DesktopEntryCommand(entry("sh %f")).program, QStandardPaths::findExecutable(QStringLiteral("sh")));
    EXPECT_TRUE(DesktopEntryCommand(entry("no-such-player-anywhere %f")).empty());
    // Unknown programs, relative paths and a missing entry file all give an empty command.
    EXPECT_TRUE(DesktopEntryCommand(entry("relative/play %f")).empty());
    EXPECT_TRUE(DesktopEntryCommand(dir.filePath(QStringLiteral("missing.desktop"))).empty());
}

TEST_F(DesktopTest, TheDefaultPlayerIsTheOneTheDesktopRegisteredForMidiFiles) {
    // The test's own desktop settings and applications, no desktop environment; the system's folders
    // still give the kinds of files.
    const char* names[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP"};
    QByteArray saved[4];
    // Saved so they can be restored after the lookup; a null value marks a variable that was
    // unset.
    for (int k = 0; k < 4; ++k) saved[k] = qgetenv(names[k]);
    QDir().mkpath(dir.filePath(QStringLiteral("data/applications")));
    QDir().mkpath(dir.filePath(QStringLiteral("config")));
    writeFile(dir.filePath(QStringLiteral("config/mimeapps.list")),
              "[Default Applications]\naudio/midi=testplayer.desktop\n");
    // The same test entry, installed as testplayer.desktop, the application that mimeapps.list
    // names for audio/midi.
    QFile::copy(entry("\"" + program.toUtf8() + "\" %u"), dir.filePath(QStringLiteral("data/applications/testplayer.desktop")));
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    // Points the system config search at a folder that does not exist, so only the test's
    // mimeapps.list counts.
    qputenv("XDG_CONFIG_DIRS", dir.filePath(QStringLiteral("none")).toUtf8());
    qunsetenv("XDG_CURRENT_DESKTOP");

    const PlayerCommand player = FindDefaultPlayer(QStringLiteral("/tmp/take.mid"));
    const PlayerCommand none = FindDefaultPlayer(QStringLiteral("/tmp/take.of-no-known-kind"));

    // The environment is restored before the checks, so a failing expectation leaves no redirected
    // variables behind for later tests.
    for (int k = 0; k < 4; ++k) saved[k].isNull() ? qunsetenv(names[k]) : qputenv(names[k], saved[k]);
    EXPECT_EQ(player.program, program);
    // The Exec field code stays unexpanded in the command.
    EXPECT_EQ(player.arguments, QStringList{QStringLiteral("%u")});
    EXPECT_TRUE(none.empty());
}

TEST(ExternalPlayers, APlayerGetsAFileNameWithBlanksAndQuotesIntactAsOneArgument) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("it's a \"player\""));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The player path holds a quote, a blank, $HOME and ;, which a shell would expand or split.
    const QString player = folder + QStringLiteral("/play $HOME; echo");
    const QString log = dir.filePath(QStringLiteral("arguments.txt"));
    // The script writes its argument count, then each argument on its own line, to the file named
    // by LOG.
    ASSERT_TRUE(writeFile(player, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$LOG\"\n", true));
    ASSERT_TRUE(PlayerExists(player));
    // The log file does not exist yet, so it is not a player.
    EXPECT_FALSE(PlayerExists(log));

    // Set in this process's environment, which the started player inherits.
    qputenv("LOG", log.toUtf8());
    const QString file = dir.filePath(QStringLiteral("my \"best\" take; rm -rf x.mid"));
    PlayerProcess process;
    ASSERT_TRUE(process.start({player, {}}, file));
    // Waits up to 10 seconds, polling every 10 ms, for the script to finish.
    const QDeadlineTimer deadline(10000);
    while (process.running() && !deadline.hasExpired()) QThread::msleep(10);
    qunsetenv("LOG");
    EXPECT_FALSE(process.running());
    // Exactly one argument must arrive: the file name, unchanged.
    EXPECT_EQ(QString::fromUtf8(readFile(log)), QStringLiteral("1\n") + file + QStringLiteral("\n"));

    PlayerProcess missing;
    // A program that does not exist fails to start and leaves nothing running.
    EXPECT_FALSE(missing.start({dir.filePath(QStringLiteral("gone")), {}}, file));
    EXPECT_FALSE(missing.running());
}

TEST(ExternalPlayers, ACopyOfTheRecordedFileReplacesTheTargetWhole) {
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("temp.mid"));
    const QString to = dir.filePath(QStringLiteral("song.mid"));
    const QByteArray take(200000, 'M');
    ASSERT_TRUE(writeFile(from, take));
    // The target starts with other content, which must be fully replaced.
    ASSERT_TRUE(writeFile(to, "an older and longer file than this one could ever be"));
    EXPECT_TRUE(CopyRecordedFile(from, to));
    EXPECT_EQ(readFile(to), take);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file left behind";

    // A target in a missing folder and a missing source both fail and leave the earlier copy
    // untouched.
    EXPECT_FALSE(CopyRecordedFile(from, dir.filePath(QStringLiteral("no/such/folder.mid"))));
    EXPECT_FALSE(CopyRecordedFile(dir.filePath(QStringLiteral("missing.mid")), to));
    EXPECT_EQ(readFile(to), take);
}

}  // namespace
}  // namespace veltmark
