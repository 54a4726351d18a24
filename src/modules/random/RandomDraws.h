#pragma once
#include <functional>

#include "engine/Engine.h"
#include "platform/LibraryRandom.h"

namespace veltmark {

// The two generators the random, picture and file types draw from (engine.state<RandomDraws>()):
// - the program's generator, seeded from the clock at the end of start-up and never again, so that its
//   values differ from run to run;
// - the range draw, reseeded from the seed setting at every clock reset when the setting is not 0, so
//   that a patch replays the same choices after each reset.
// Each is a source of values in [0, 1); a test puts a scripted source in its place.
struct RandomDraws {
    explicit RandomDraws(Engine& engine)
        : Runtime([e = &engine] { return e->rnd.draw(); }), Library([e = &engine] { return e->utilityRandom.draw(); }) {}

    std::function<float()> Runtime;
    std::function<float()> Library;

    // An integer of low..high from the range draw, both included.
    int RandomInRange(int low, int high) { return veltmark::RandomInRange(Library(), low, high); }
};

}  // namespace veltmark
