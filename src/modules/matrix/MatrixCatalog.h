#pragma once
#include "modules/TypeList.h"
#include "modules/matrix/MOut.h"
#include "modules/matrix/Matrix.h"

namespace veltmark {

// The matrix group: the knob matrices of every size, in the order the engine updates them.
using MatrixTypes = TypeList<Installed<TypeId::Matrix4x4, Matrix<4, 4>>, Installed<TypeId::Matrix8x4, Matrix<8, 4>>,
                             Installed<TypeId::Matrix8x8, Matrix<8, 8>>, Installed<TypeId::Matrix12x8, Matrix<12, 8>>,
                             Installed<TypeId::Matrix16x4, Matrix<16, 4>>, Installed<TypeId::Matrix16x8, Matrix<16, 8>>>;

// Their output taps, one per size.
using MOutTypes = TypeList<Installed<TypeId::MOut4x4, MOut<MatrixSize::M4x4>>, Installed<TypeId::MOut8x4, MOut<MatrixSize::M8x4>>,
                           Installed<TypeId::MOut8x8, MOut<MatrixSize::M8x8>>, Installed<TypeId::MOut12x8, MOut<MatrixSize::M12x8>>,
                           Installed<TypeId::MOut16x4, MOut<MatrixSize::M16x4>>, Installed<TypeId::MOut16x8, MOut<MatrixSize::M16x8>>>;

}  // namespace veltmark
