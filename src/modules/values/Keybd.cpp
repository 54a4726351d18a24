/*
 * Maps mouse positions on the keyboard picture to notes and to marker places in twips, and drives
 * the instance's output. A press, or a move with a button held, sends the key's note offset by
 * BaseNote. Each snapshot supplies the octave offset and the gate, and the key marker follows the
 * note last played.
 */
#include "modules/values/Keybd.h"

#include <algorithm>

#include "engine/BasicMath.h"
#include "engine/DurationTables.h"

namespace veltmark {

namespace keybd {

bool isBlack(int semitone) { return std::find(kWhiteSemitones.begin(), kWhiteSemitones.end(), semitone) == kWhiteSemitones.end(); }

int KeyAt(double x, double y) {
    const int xr = basic::toLong(x);
    // In the black-key row every 105-twip column is one semitone, so x = 320 gives column 3.
    if (y <= kBlackRowHeight) return xr / kColumnWidth;
    const int octave = xr / kOctaveWidth;
    // Below that row, x is taken within its octave and split into 180-twip white keys, capped at
    // the last one. For example, x = 1500 gives octave 1, r = 240, white key 1, so the key is 12 +
    // 2 = 14.
    const int r = std::max<int>(basic::toLong(x - octave * kOctaveWidth), 0);
    const int w = std::min(r / kWhiteWidth, static_cast<int>(kWhiteSemitones.size()) - 1);
    return octave * 12 + kWhiteSemitones[w];
}

int markerLeft(int key) {
    // The marker's offset on each white key, C to B.
    static constexpr std::array<int, 7> kWhiteOffsets = {45, 225, 405, 570, 765, 945, 1140};
    // Black keys sit on the column grid, 15 twips in. White keys use the offset table; key 14
    // gives 1260 + 225 = 1485.
    const int p = key % 12;
    if (isBlack(p)) return key * kColumnWidth + 15;
    const auto w = std::find(kWhiteSemitones.begin(), kWhiteSemitones.end(), p) - kWhiteSemitones.begin();
    return (key / 12) * kOctaveWidth + kWhiteOffsets[w];
}

}  // namespace keybd

void KeybdInstance::setOctave(int offset) {
    CurOctave = std::clamp(offset, 0, keybd::kMaxOffset);
    BaseNote = CurOctave * 12;
    // Middle C lies in octave 5 - offset of the picture, its marker 45 twips into that C.
    MiddleCLeft = keybd::markerLeft((keybd::kOctaves - 1 - CurOctave) * 12);
    // The marker is placed again against the new BaseNote and is hidden when the current output
    // lies outside the six octaves shown.
    placeKeyMarker(output());
}

void KeybdInstance::setGate(bool on) {
    if (on == Gate) return;
    Gate = on;
    // Any real change of the gate sends 0, whichever way it goes; setting the same value again
    // sends nothing.
    write(0);
}

void KeybdInstance::write(int note) {
    ShownOut = note;
    send(static_cast<std::uint8_t>(note));
}

void KeybdInstance::showNote(int note) {
    const std::string_view name = kNoteNames[static_cast<std::size_t>(note % 12)];
    NoteText = std::to_string(note) + " : " + std::string(name) + " : " + std::to_string(note / 12);
}

void KeybdInstance::placeKeyMarker(int note) {
    // k counts keys from the picture's leftmost C. For example, note 60 with BaseNote 24 is key
    // 36, a C at 3 * 1260 + 45 = 3825.
    const int k = note - BaseNote;
    KeyMarkerShown = k >= 0 && k < keybd::kKeys;
    if (!KeyMarkerShown) return;
    KeyMarkerTop = keybd::isBlack(k % 12) ? keybd::kBlackMarkerTop : keybd::kWhiteMarkerTop;
    KeyMarkerLeft = keybd::markerLeft(k);
}

void KeybdInstance::press(double x, double y) {
    if (x < 0) return;
    // A note below 0 is raised to 0. The text shows a note above 127 as it is, but the bus gets at
    // most 127.
    const int note = std::max(BaseNote + keybd::KeyAt(x, y), 0);
    showNote(note);
    write(std::min(note, 127));
    placeKeyMarker(output());
}

void KeybdInstance::move(double x, double y, bool buttonHeld) {
    if (x < 0 || x > keybd::kWidth - 15 - keybd::kColumnWidth) return;
    const int note = BaseNote + keybd::KeyAt(x, y);
    showNote(note);
    if (buttonHeld) write(std::clamp(note, 0, 127));
}

void KeybdInstance::release() {
    placeKeyMarker(output());
    // The marker is placed before the 0 is sent, so it stays on the note that was played.
    if (Gate) write(0);
}

void KeybdInstance::PatchChange() {
    const int s = snapshot();
    // Recall clamps a stored octave offset above 5 to 5, and treats any nonzero gate byte as
    // ticked.
    setOctave(rec().OctaveOffset[s]);
    setGate(rec().ReleaseGate[s] != 0);
}

void KeybdInstance::PatchStore() {
    const int s = snapshot();
    rec().OctaveOffset[s] = static_cast<std::uint8_t>(CurOctave);
    rec().ReleaseGate[s] = Gate ? 1 : 0;
}

}  // namespace veltmark
