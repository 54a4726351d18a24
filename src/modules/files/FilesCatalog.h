#pragma once
#include "modules/TypeList.h"
#include "modules/files/BioFlag.h"
#include "modules/files/BioSeq.h"
#include "modules/files/Chain.h"
#include "modules/files/MIDICIn.h"
#include "modules/files/MIDIFile.h"
#include "modules/files/MIDIFileSlave.h"
#include "modules/files/MIDIPIn.h"
#include "modules/files/Sfile.h"

namespace veltmark {

// The files group, one line per type: its traits come from its registry row, its behaviour from its class.
using FilesTypes = TypeList<
    Installed<TypeId::MIDIFile, MIDIFile>,
    Installed<TypeId::MIDIFileSlave, MIDIFileSlave>,
    Installed<TypeId::Chain, Chain>,
    Installed<TypeId::MIDICIn, MIDICIn>,
    Installed<TypeId::MIDIPIn, MIDIPIn>,
    Installed<TypeId::Sfile, Sfile>,
    Installed<TypeId::BioSeq, BioSeq>,
    Installed<TypeId::BioFlag, BioFlag>>;

}  // namespace veltmark
