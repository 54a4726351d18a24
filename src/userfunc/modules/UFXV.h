/*
 * Declares the UFXV user-function module: UFXVFace holds compile-time settings that the UFFrame
 * template is instantiated with, and UFXVInstance inherits the frame's constructors and adds only
 * its table of sixteen input declarations. UFXV is the module type built on that instance.
 */
#pragma once
#include "userfunc/modules/UFFrame.h"

namespace veltmark::userfunc {

// Settings read by UFFrame: tagged UFType::UFXV, unclocked, sixteen value inputs, lamps as its LED
// kind and a label.
struct UFXVFace {
    static constexpr UFType kUFType = UFType::UFXV;
    static constexpr bool kClocked = false;
    static constexpr int kNewCount = 0;
    // Matches the sixteen entries of kInputs below; the two are kept in step by hand.
    static constexpr int kValueInputs = 16;
    static constexpr UFLeds kLeds = UFLeds::Lamps;
    static constexpr bool kLabel = true;
};

// UFXV: up to sixteen inputs with a lamp beside each, and a text line; evaluates its slot on every update.
class UFXVInstance final : public UFFrame<UFXVFace> {
public:
    using UFFrame::UFFrame;
    // Each entry gives the input's index, a display name and a short description; the last field
    // runs 0..15 alongside the index.
    static constexpr InputDecl kInputs[] = {{0, "", " Input 1", "In 1", 0},
                                            {1, "", " Input 2", "In 2", 1},
                                            {2, "", " Input 3", "In 3", 2},
                                            {3, "", " Input 4", "In 4", 3},
                                            {4, "", " Input 5", "In 5", 4},
                                            {5, "", " Input 6", "In 6", 5},
                                            {6, "", " Input 7", "In 7", 6},
                                            {7, "", " Input 8", "In 8", 7},
                                            {8, "", " Input 9", "In 9", 8},
                                            {9, "", " Input 10", "In 10", 9},
                                            {10, "", " Input 11", "In 11", 10},
                                            {11, "", " Input 12", "In 12", 11},
                                            {12, "", " Input 13", "In 13", 12},
                                            {13, "", " Input 14", "In 14", 13},
                                            {14, "", " Input 15", "In 15", 14},
                                            {15, "", " Input 16", "In 16", 15}};
};
using UFXV = ModuleType<UFXVInstance>;

}  // namespace veltmark::userfunc
