// Makes the installer of the table types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/tables/TableCatalog.h"

namespace veltmark {

template void installGroup<TableTypes>(Engine&);

}  // namespace veltmark
