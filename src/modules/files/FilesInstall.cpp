// Makes the installer of the files group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/files/FilesCatalog.h"

namespace veltmark {

template void installGroup<FilesTypes>(Engine&);

}  // namespace veltmark
