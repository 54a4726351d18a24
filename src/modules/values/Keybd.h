#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "modules/values/ValueFrame.h"

namespace veltmark {

// The record of Keyboard: the octave offset and the release gate of each snapshot.
struct KeybdRecord : ModuleRecordHead {
    std::array<std::uint8_t, kSnapshots> OctaveOffset{};
    std::array<std::uint8_t, kSnapshots> ReleaseGate{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.u8s(OctaveOffset);
        io.u8s(ReleaseGate);
    }
};

// The keyboard's picture, in twips from its top left corner: six octaves of twelve semitone columns in the
// black-key row, seven white keys per octave below it.
namespace keybd {
inline constexpr int kOctaves = 6;
inline constexpr int kKeys = kOctaves * 12;
inline constexpr int kBlackRowHeight = 465;
inline constexpr int kColumnWidth = 105;
inline constexpr int kWhiteWidth = 180;
inline constexpr int kOctaveWidth = 1260;
inline constexpr int kWidth = 7575;
inline constexpr int kHeight = 945;
inline constexpr int kMaxOffset = 5;
inline constexpr int kMiddleC = 60;
// The semitone of each white key of an octave, and where the key marker sits on it.
inline constexpr std::array<int, 7> kWhiteSemitones = {0, 2, 4, 5, 7, 9, 11};
inline constexpr int kWhiteMarkerTop = 675;
inline constexpr int kBlackMarkerTop = 280;
inline constexpr int kMarkerSize = 105;
inline constexpr int kMiddleCMarkerTop = 795;

// The key under (x, y), counted from the picture's leftmost C: 0..71, 72 in the last column's sliver.
int KeyAt(double x, double y);
// Where the key marker sits on semitone p (0..11) of an octave, left within the octave.
int markerLeft(int key);
bool isBlack(int semitone);
}  // namespace keybd

// A six-octave keyboard played with the mouse: the pressed key's note goes on the bus at once; the octave
// offset chooses which six octaves the keys are; with the gate ticked a release puts 0 on the bus.
class KeybdInstance final : public ValueFrame<KeybdRecord> {
public:
    using ValueFrame::ValueFrame;

    int CurOctave = 2;
    int BaseNote = 24;
    bool Gate = false;
    std::string NoteText = "120 : Cn : 10";  // the note under the pointer
    int ShownOut = 0;
    // The markers, in the picture's twips: the key last played (when it lies on the picture) and middle C.
    bool KeyMarkerShown = false;
    int KeyMarkerLeft = 0;
    int KeyMarkerTop = 0;
    int MiddleCLeft = 0;

    void Form_Load() override { setOctave(2); }
    void PatchChange() override;
    void PatchStore() override;

    // The mouse on the picture, in its twips. A press plays the key under it; a move shows the key under
    // it, and plays it while a button is held; a release takes the marker to the note played and, with
    // the gate ticked, puts 0 on the bus.
    void press(double x, double y);
    void move(double x, double y, bool buttonHeld);
    void release();
    // A change of the gate box, by the user or a recall, puts 0 on the bus.
    void setGate(bool on);
    // The octave offset 0..5; an offset beyond comes only from a damaged file and plays the highest.
    void setOctave(int offset);

private:
    void write(int note);
    void showNote(int note);
    void placeKeyMarker(int note);
};

using Keybd = ModuleType<KeybdInstance>;

}  // namespace veltmark
