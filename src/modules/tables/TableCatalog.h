#pragma once
#include "modules/TypeList.h"
#include "modules/tables/TFit.h"
#include "modules/tables/TWrite.h"
#include "modules/tables/Tablx.h"

namespace veltmark {

// The types of the process group that read and write the table store, one line per type.
using TableTypes = TypeList<
    Installed<TypeId::Tablx, Tablx>,
    Installed<TypeId::TFit, TFit>,
    Installed<TypeId::TWrite, TWrite>>;

}  // namespace veltmark
