/*
 * Collects the library's 26 function groups into one table, pairing each group number with the
 * entries that its own file provides.
 */
#include "userfunc/library/LibraryTable.h"

#include <array>

namespace veltmark::userfunc {

// The array is built on the first call. It holds groups 1 to 26 in numbered order.
std::span<const LibraryGroup> libraryGroups() {
    static const std::array<LibraryGroup, 26> groups = {{
        {1, textVariableFunctions()},
        {2, ledFunctions()},
        {3, edgeFunctions()},
        {4, caseExFunctions()},
        {5, gotoFunctions()},
        {6, listFunctions()},
        {7, clockFunctions()},
        {8, storeFunctions()},
        {9, ledMatrixFunctions()},
        {10, fitScaleFunctions()},
        {11, registerStoreFunctions()},
        {12, contextFunctions()},
        {13, randomFunctions()},
        {14, midiFunctions()},
        {15, fileFunctions()},
        {16, textSetFunctions()},
        {17, stringFunctions()},
        {18, sliderFunctions()},
        {19, textArrayFunctions()},
        {20, textRegisterFunctions()},
        {21, ufoFunctions()},
        {22, moduleDataFunctions()},
        {23, modulePixelFunctions()},
        {24, bitFunctions()},
        {25, valueRegisterFunctions()},
        {26, letterFunctions()},
    }};
    // The span views the static array, so it stays valid for the rest of the program.
    return groups;
}

}  // namespace veltmark::userfunc
