/*
 * Drives the library's file and serial-port functions through expressions and checks the results
 * on disk and on the line. FileFunctions points the library's working folder at a temporary
 * folder, so relative names land there and bytes() can read them back. SerialPorts opens a
 * pseudo-terminal pair for each port and hands the library the name of one end. It keeps the other
 * end, nonblocking, to read what the library sent and to write what it should receive. The file
 * dialog test runs the queued after-tick action itself.
 */
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "LibraryFixture.h"

namespace veltmark::userfunc::test {
namespace {

struct FileFunctions : LibraryFixture {
    QTemporaryDir folder;
    FileFunctions() { uf.WorkingFolder = folder.path().toStdString(); }

    // Reads a file from the temporary folder whole, as raw bytes. A missing file gives an empty
    // vector.
    std::vector<std::uint8_t> bytes(const char* name) {
        std::ifstream in(folder.filePath(name).toStdString(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(FileFunctions, ElementsAreLimitedToTheirKindAndReadBackByPosition) {
    EXPECT_EQ(eval("OpenFile(\"word\", \"data.bin\", 3)"), 0);
    // A word holds at most 32767, so 40000 is stored as 32767. Element 2 covers bytes 2 and 3, low
    // byte first (0xFF, 0x7F), and the unwritten element 1 reads as two zero bytes.
    EXPECT_EQ(eval("WriteToFile(40000, 2, 3)"), 32767);
    EXPECT_EQ(eval("ReadFromFile(2, 3)"), 32767);
    EXPECT_EQ(bytes("data.bin"), (std::vector<std::uint8_t>{0, 0, 0xFF, 0x7F}));

    struct Case {
        const char* kind;
        double written, stored;
    };
    // Each kind limits its value: byte stores 300 as 255, an empty kind stores -4 as 0, LONG keeps
    // -70000 of -70000.5, and Single keeps only float precision.
    const Case cases[] = {
        {"byte", 300, 255}, {"", -4, 0}, {"LONG", -70000.5, -70000}, {"Single", 0.1, static_cast<float>(0.1)},
        {"double", 0.1, 0.1},
    };
    for (const Case& c : cases) {
        eval(std::string("OpenFile(\"") + c.kind + "\", \"kinds.bin\", 128)");
        EXPECT_EQ(eval("WriteToFile(" + std::to_string(c.written) + ", 3, 128)"), c.stored) << c.kind;
        EXPECT_EQ(eval("ReadFromFile(3, 128)"), c.stored) << c.kind;
        // Removing the file between cases keeps each kind from reading an earlier kind's bytes.
        std::filesystem::remove(folder.filePath("kinds.bin").toStdString());
    }
    // Positions below 1 and past the end read 0 and write nothing.
    EXPECT_EQ(eval("ReadFromFile(0, 3) + ReadFromFile(9, 3) + WriteToFile(5, 0, 3) + WriteToFile(5, -1, 3)"), 0);
    EXPECT_EQ(bytes("data.bin").size(), 4u);
}

TEST_F(FileFunctions, HandlesOpenCloseAndFailAsTheySay) {
    // Handles run from 1 to 128. 0 and 129 give 1 and create no file, success gives 0, and a file
    // that cannot be opened gives 2.
    EXPECT_EQ(eval("OpenFile(\"byte\", \"a.bin\", 0)"), 1);
    EXPECT_EQ(eval("OpenFile(\"byte\", \"a.bin\", 129)"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.filePath("a.bin").toStdString()));

    eval("OpenFile(\"byte\", \"a.bin\", 1), WriteToFile(11, 1, 1)");
    // Opening handle 1 again closes the old file, so its byte is on disk.
    eval("OpenFile(\"byte\", \"b.bin\", 1), WriteToFile(22, 1, 1)");  // closes a.bin first
    EXPECT_EQ(bytes("a.bin"), std::vector<std::uint8_t>{11});
    EXPECT_EQ(bytes("b.bin"), std::vector<std::uint8_t>{22});

    // A file that cannot be opened says so, and its handle reads and writes nothing.
    EXPECT_EQ(eval("OpenFile(\"byte\", \"no/such/folder/c.bin\", 1)"), 2);
    EXPECT_EQ(eval("WriteToFile(5, 1, 1) + ReadFromFile(1, 1)"), 0);
    EXPECT_EQ(eval("OpenFile(\"byte\", \"" + folder.path().toStdString() + "\", 1)"), 2);  // a folder
    EXPECT_EQ(eval("ReadFromFile(1, 77)"), 0);  // never opened

    // Without a name: LinkFile.dat, unless only the older file exists.
    std::ofstream(folder.filePath("PylexData.dat").toStdString(), std::ios::binary) << '\x05';
    // With an empty name the older default file is used when only it exists; it holds the byte 5.
    EXPECT_EQ(eval("OpenFile(\"\", \"\", 2), ReadFromFile(1, 2)"), 5);
}

TEST_F(FileFunctions, FileExistsTakesNamesAsThisSystemWritesThem) {
    std::filesystem::create_directory(folder.filePath("sub").toStdString());
    std::ofstream(folder.filePath("sub/x.txt").toStdString()) << "x";
    // A backslash separates folders, and names are relative to the working folder. Absolute names
    // work too, and a folder does not count as a file.
    EXPECT_EQ(eval("FileExists(\"sub\\x.txt\")"), 1);
    EXPECT_EQ(eval("FileExists(\"" + folder.filePath("sub/x.txt").toStdString() + "\")"), 1);
    EXPECT_EQ(eval("FileExists(\"x.txt\") + FileExists(\"sub\")"), 0);
}

TEST_F(FileFunctions, TheFileDialogAnswersAfterTheTick) {
    // While the dialog is pending, each call gives 2 and no second dialog is queued.
    EXPECT_EQ(eval("GetFileName(f)"), 2);
    EXPECT_EQ(eval("GetFileName(f)"), 2);
    ASSERT_EQ(window.afterTicks.size(), 1u);  // one dialog, however often it is asked for
    int asked = -1;
    // Takes the dialog's place: writes a name into the variable by its handle and clears the
    // pending flag.
    uf.chooseFileName = [&](int handle) {
        asked = handle;
        uf.parser.ucSetVariableValueStr(handle, "/chosen/file");
        uf.FileNamePending = false;
    };
    // Runs the queued after-tick action with its own payload.
    window.afterTicks[0].run(engine, window.afterTicks[0].payload);
    EXPECT_EQ(asked, uf.VarHandleOf("f"));
    EXPECT_EQ(uf.parser.findVariable("f")->text, "/chosen/file");
    // The list form of the same name is a different function.
    EXPECT_EQ(eval("GetFileName(f, 0, 0)"), 0);
}

// COM1 .. COM4 on pseudo-terminals: the test holds the other end of each.
struct SerialPorts : LibraryFixture {
    // Test ends of COM1 to COM4, set to -1 until opened.
    std::array<int, kComPorts> far{-1, -1, -1, -1};

    SerialPorts() {
        for (int n = 0; n < kComPorts; ++n) {
            int near = -1;
            char name[256];
            // The library gets the device name and opens that end itself, so the test closes its
            // own copy at once. The far end is made nonblocking, so reading it never waits.
            EXPECT_EQ(openpty(&far[static_cast<std::size_t>(n)], &near, name, nullptr, nullptr), 0);
            uf.ComDevices[static_cast<std::size_t>(n)] = name;
            ::close(near);
            fcntl(far[static_cast<std::size_t>(n)], F_SETFL, O_NONBLOCK);
        }
    }
    // Library ports are closed before the test's ends.
    ~SerialPorts() override {
        for (SerialPort& port : uf.ComPorts) port.close();
        for (const int fd : far) ::close(fd);
    }

    // Line settings read from the test's end, which shows what the library set.
    termios line(int com) {
        termios t{};
        tcgetattr(far[static_cast<std::size_t>(com - 1)], &t);
        return t;
    }
    // Collects bytes until 100 ms pass with nothing new.
    std::string received(int com) {
        const int fd = far[static_cast<std::size_t>(com - 1)];
        pollfd p{fd, POLLIN, 0};
        std::string text;
        char buffer[64];
        while (poll(&p, 1, 100) > 0) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }
};

TEST_F(SerialPorts, OpenComTakesTheSettingsItKnowsAndDefaultsTheRest) {
    // A pseudo-terminal keeps the rate and the stop bits it is given, and always says 8 bits without parity.
    EXPECT_EQ(eval("OpenCOM(2, 4800)"), 1);
    // 4800 is not accepted, so the port falls back to 9600 with N, 8 and 1.
    EXPECT_EQ(uf.ComPorts[1].settings().text(), "9600,N,8,1");
    const termios com2 = line(2);
    EXPECT_EQ(cfgetospeed(&com2), B9600);
    EXPECT_EQ(com2.c_cflag & CSTOPB, 0u);

    // Parity is taken in lower case and reported in upper case.
    EXPECT_EQ(eval("OpenCOM(3, 19200, \"e\", 7, 2)"), 1);
    EXPECT_EQ(uf.ComPorts[2].settings().text(), "19200,E,7,2");
    const termios com3 = line(3);
    EXPECT_EQ(cfgetospeed(&com3), B19200);
    EXPECT_EQ(com3.c_cflag & CSTOPB, static_cast<tcflag_t>(CSTOPB));

    EXPECT_EQ(eval("OpenCOM(2)"), 0);  // already open
    // 4 data bits and 1.5 stop bits are both refused, and COM4 stays closed.
    EXPECT_EQ(eval("OpenCOM(4, 9600, \"N\", 4) + OpenCOM(4, 9600, \"N\", 8, 1.5)"), 0);
    EXPECT_FALSE(uf.ComPorts[3].isOpen());
    uf.ComDevices[3] = "/dev/no-such-serial-line";
    // A device that cannot be opened also gives 0.
    EXPECT_EQ(eval("OpenCOM(4)"), 0);
}

TEST_F(SerialPorts, TextGoesOutAndComesInWithoutWaiting) {
    EXPECT_EQ(eval("SendCOM(1)"), 0);  // closed
    // A closed port neither sends nor receives, and GetCOM leaves the variable empty.
    EXPECT_EQ(eval("GetCOM(s, 1)"), 0);
    EXPECT_EQ(uf.parser.findVariable("s")->text, "");

    eval("OpenCOM(7)");  // any other number is COM1
    EXPECT_EQ(eval("SendCOM(1)"), 1);
    EXPECT_EQ(received(1), "123");
    // GetCOM returns at once even when nothing has arrived.
    EXPECT_EQ(eval("GetCOM(s, 1)"), 1);
    EXPECT_EQ(uf.parser.findVariable("s")->text, "");
    ASSERT_EQ(::write(far[0], "ok\r\n", 4), 4);
    ::tcdrain(far[0]);
    // Data may take a moment to cross the pseudo-terminal, so GetCOM is retried up to 50 times, 2
    // ms apart.
    for (int tries = 0; tries < 50 && uf.parser.findVariable("s")->text.empty(); ++tries) {
        eval("GetCOM(s)");
        ::usleep(2000);
    }
    EXPECT_EQ(uf.parser.findVariable("s")->text, "ok\r\n");

    EXPECT_EQ(eval("CloseCOM(1)"), 0);
    EXPECT_EQ(eval("SendCOM(1, \"x\")"), 0);
    // After CloseCOM the same number can be opened again.
    EXPECT_EQ(eval("OpenCOM(1)"), 1);  // free again
}

}  // namespace
}  // namespace veltmark::userfunc::test
