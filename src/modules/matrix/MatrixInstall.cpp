// Makes the installer of the matrix group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/matrix/MatrixCatalog.h"

namespace veltmark {

template void installGroup<MatrixTypes>(Engine&);
template void installGroup<MOutTypes>(Engine&);

}  // namespace veltmark
