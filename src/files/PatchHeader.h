#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/PatchSettings.h"
#include "files/PatchSectionOrder.h"

namespace veltmark {

// The fixed head of a module file: what the patch holds beside its instances, and how many records each
// of the 197 section slots has. 8,276 bytes; the record sections follow directly.
struct PatchHeader {
    static constexpr std::int32_t kFileId = 111;
    static constexpr std::int32_t kFormatRevision = 29;  // the highest revision this reader accepts
    static constexpr std::size_t kBytes = 8276;
    static constexpr int kSnapshotNameLength = 24;
    static constexpr int kPersonNameLength = 32;
    static constexpr int kSliderLabelLength = 32;

    std::int32_t FileId = 0;
    std::int32_t FormatRevision = 0;
    std::int16_t CurrentSnapshot = 0;
    std::int16_t SnapshotCount = 0;
    std::array<std::string, 128> SnapshotNames;
    std::array<std::uint8_t, kPlayListSteps> PlayListSnapshots{};
    std::array<std::int16_t, kPlayListSteps> PlayListMeasures{};
    std::int16_t PlayListIndex = 0;  // index of the play list's last step
    std::int16_t PlayListEnd = 0;
    std::int16_t PlayListBegin = 0;
    std::int16_t Tempo = 0;
    std::int16_t CurrentPage = 0;
    std::string Author;    // through NameTransform
    std::string Modifier;  // through NameTransform
    std::array<std::uint8_t, kFloatingSliders> SliderValues{};
    std::array<std::string, kFloatingSliders> SliderLabels;
    std::int32_t SlidersTop = 0;  // twips, 16 bits on disk
    std::int32_t SlidersLeft = 0;
    std::int16_t ReservedWord = 0;
    std::array<std::int16_t, kNewSlots> NewTypeCounts{};
    std::uint8_t LockPageHide = 0;
    std::uint8_t PageHide = 0;
    std::uint8_t LockModules = 0;
    std::int16_t AbsClockA = 0;  // milliseconds
    std::int16_t AbsClockB = 0;
    std::int16_t VersionMajor = 0;
    std::int16_t VersionMinor = 0;
    std::int16_t VersionRevision = 0;
    std::uint8_t SlidersSendCtrl = 0;
    std::uint8_t SlidersChannel = 0;
    std::uint8_t SlidersCtrlGroup1 = 0;
    std::uint8_t SlidersCtrlGroup2 = 0;
    std::uint8_t RunState = 0;       // "~ Run" when saved; non-zero: running
    std::int32_t MainWidth = 0;      // twips, 16 bits on disk; 0: keep the current size
    std::int32_t MainHeight = 0;
    std::array<std::int16_t, kOldSlots> OldTypeCounts{};

    std::int16_t& count(const SectionSlot& slot) {
        return slot.file.table == FileTable::Old ? OldTypeCounts[slot.file.slot] : NewTypeCounts[slot.file.slot];
    }

    // Reserved bytes are skipped when read and written as zeros.
    template <class IO>
    void visit(IO& io) {
        io.reserved(257);
        io.i32(FileId);
        io.i32(FormatRevision);
        io.i16(CurrentSnapshot);
        io.i16(SnapshotCount);
        io.fixedStrings(SnapshotNames, kSnapshotNameLength);
        io.u8s(PlayListSnapshots);
        io.i16s(PlayListMeasures);
        io.i16(PlayListIndex);
        io.i16(PlayListEnd);
        io.i16(PlayListBegin);
        io.i16(Tempo);
        io.i16(CurrentPage);
        io.reserved(642);
        io.fixed(Author, kPersonNameLength);
        io.fixed(Modifier, kPersonNameLength);
        io.u8s(SliderValues);
        io.fixedStrings(SliderLabels, kSliderLabelLength);
        io.i32as16(SlidersTop);
        io.i32as16(SlidersLeft);
        io.i16(ReservedWord);
        io.i16s(NewTypeCounts);
        io.reserved(6);
        io.u8(LockPageHide);
        io.u8(PageHide);
        io.u8(LockModules);
        io.reserved(263);
        io.i16(AbsClockA);
        io.i16(AbsClockB);
        io.i16(VersionMajor);
        io.i16(VersionMinor);
        io.i16(VersionRevision);
        io.u8(SlidersSendCtrl);
        io.u8(SlidersChannel);
        io.u8(SlidersCtrlGroup1);
        io.u8(SlidersCtrlGroup2);
        io.u8(RunState);
        io.i32as16(MainWidth);
        io.i32as16(MainHeight);
        io.i16s(OldTypeCounts);
    }
};

}  // namespace veltmark
