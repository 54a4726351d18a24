/*
 * Builds the panel for a type id by checking it against each matrix type, then each matrix-tap
 * type. An id found in neither list yields nullptr.
 */
#include "modules/matrix/frmMatrixCatalog.h"

#include "modules/matrix/MatrixCatalog.h"
#include "modules/matrix/frmMOut.h"
#include "modules/matrix/frmMatrix.h"

namespace veltmark {

PanelBase* makeMatrixPanel(Desktop& desktop, TypeId type, int index) {
    PanelBase* panel = nullptr;
    MatrixTypes::forEach([&]<class Type>(TypeId id) {
        if (id == type) panel = new frmMatrix<typename Type::Instance>(desktop, type, index);
    });
    MOutTypes::forEach([&]<class Type>(TypeId id) {
        if (id == type) panel = new frmMOut<typename Type::Instance>(desktop, type, index);
    });
    return panel;
}

}  // namespace veltmark
