/*
 * Maps a files-group type to a newly built panel for one instance. MIDICIn and MIDIPIn share the
 * frmMidiNumberIn template, instantiated for each instance type.
 */
#include "modules/files/frmFilesCatalog.h"

#include "modules/files/FilesCatalog.h"
#include "modules/files/frmBioFlag.h"
#include "modules/files/frmBioSeq.h"
#include "modules/files/frmChain.h"
#include "modules/files/frmMIDIFile.h"
#include "modules/files/frmMIDIFileSlave.h"
#include "modules/files/frmMidiNumberIn.h"
#include "modules/files/frmSfile.h"

namespace veltmark {

PanelBase* makeFilesPanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::MIDIFile: return new frmMIDIFile(desktop, type, index);
    case TypeId::MIDIFileSlave: return new frmMIDIFileSlave(desktop, type, index);
    case TypeId::Chain: return new frmChain(desktop, type, index);
    case TypeId::MIDICIn: return new frmMidiNumberIn<MIDICInInstance>(desktop, type, index);
    case TypeId::MIDIPIn: return new frmMidiNumberIn<MIDIPInInstance>(desktop, type, index);
    case TypeId::Sfile: return new frmSfile(desktop, type, index);
    case TypeId::BioSeq: return new frmBioSeq(desktop, type, index);
    case TypeId::BioFlag: return new frmBioFlag(desktop, type, index);
    // Any type outside this group, including an unknown one, gives nullptr rather than a panel.
    default: return nullptr;
    }
}

}  // namespace veltmark
