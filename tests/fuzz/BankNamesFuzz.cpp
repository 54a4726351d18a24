// Feeds arbitrary name files to the bank and program name reader: the input up to its first NUL is
// "Names/Banks.txt", the rest the bank file "Names/b.txt". Every bank line is kept as the bank's name, a
// bank named "b.txt" takes that file's lines as its program names, and every name read is UTF-8 that
// converts back to the file's bytes.
#include <algorithm>

#include "engine/Engine.h"
#include "files/BankNames.h"
#include "platform/Windows1252.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltmark;
    using fuzz::require;
    static Engine engine;
    const std::uint8_t* split = std::find(data, data + size, 0);
    const std::span<const std::uint8_t> banks(data, split);
    const std::span<const std::uint8_t> programs(split == data + size ? split : split + 1, data + size);
    fuzz::writeScratchFile(banks, "Names/Banks.txt");
    const std::filesystem::path programFile = fuzz::writeScratchFile(programs, "Names/b.txt");

    Utilities& names = engine.utilities;
    names.BankNames.fill({});
    std::fill(names.ProgramNames.begin(), names.ProgramNames.end(), std::string());
    LoadNameTables(names, fuzz::scratchFolder());

    std::vector<std::string> bankLines, programLines;
    require(readTextLines(fuzz::scratchFolder() / "Names/Banks.txt", 128, bankLines));
    require(readTextLines(programFile, 128, programLines));
    for (std::size_t b = 0; b < 128; ++b) {
        const std::string& bank = names.BankNames[b];
        require(bank == (b < bankLines.size() ? bankLines[b] : std::string()));
        require(fromWindows1252(toWindows1252(bank)) == bank);
        if (bank != "b.txt") continue;
        for (std::size_t k = 0; k < programLines.size(); ++k) require(names.ProgramNames[k * 128 + b] == programLines[k]);
    }
    return 0;
}
