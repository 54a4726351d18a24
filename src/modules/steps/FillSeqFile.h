#pragma once
#include <QString>

#include "modules/steps/FillValues.h"

namespace veltmark {

// Sequence files: raw bytes, sequence n's value k at byte n * 128 + k, no header.

// Reads up to 128 bytes from byte `position` into values 0.. and keeps their low 7 bits; values past the
// bytes read stay. Returns the count read (0 past the end of the file), or -1 when the file cannot be
// read, in which case nothing changes.
int LoadSeqFile(const QString& path, int position, FillValues& values);
// Writes the 128 values as the whole file, or adds them at its end when `append` (creating it when
// missing); either way a new file replaces the old one only when complete. False when the file cannot be
// written.
bool SaveSeqFile(const QString& path, const FillValues& values, bool append);

}  // namespace veltmark
