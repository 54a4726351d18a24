// Makes the installer of the fractals group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/fractals/FractalsCatalog.h"

namespace veltmark {

template void installGroup<FractalsTypes>(Engine&);

}  // namespace veltmark
