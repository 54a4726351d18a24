#pragma once
#include <string>

#include "modules/InputFrame.h"

namespace veltmark {

// The file to open next (or the exit entry) and its title, then per snapshot the two inputs' connections.
struct ChainRecord : ModuleRecordHead {
    std::string FileName;
    std::string FileTitle;
    InputTable<2> In;

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.str(FileName);
        io.str(FileTitle);
        io.strings(In.Name);
        io.i16s(In.Pos);
    }
};

// Chain: a rising Strobe, with Safety non-zero and "Triggers Off" clear, asks the main window to open the
// chosen module file, or to end the program for the exit entry. The window does it a moment later, outside
// the tick. No value source; updated after the MIDI outputs.
class ChainInstance final : public InputFrame<ChainRecord> {
public:
    using InputFrame::InputFrame;

    static constexpr const char* kExitEntry = "Exit Veltmark";
    enum Input { kStrobe, kSafety };
    static constexpr InputDecl kInputs[] = {
        {kStrobe, "Do It", " Strobe", "Strobe: 0 to NZ loads next file (or exits)", 0},
        {kSafety, "Safe", " Safety", "Must be NZ for module to function", 1}};

    // The file dialog's outcome: a path, or nothing when it was cancelled, which chooses the exit entry.
    void chooseFile(const std::string* path);

    void Form_Load() override;
    void UpdateModule() override;

private:
    ClockEdge strobe_ = ClockEdge::unarmed();
};

using Chain = ModuleType<ChainInstance>;

}  // namespace veltmark
