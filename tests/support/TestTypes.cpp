/*
 * Method bodies of the test types. SumInstance sums its two inputs plus an offset and keeps the
 * links and offset per snapshot in its record. LevelInstance writes its level. Both count their
 * updates for the tests to read.
 */
#include "support/TestTypes.h"

namespace veltmark::test {

void SumInstance::UpdateModule() {
    ++updates;
    // Installed in output slots too, whose types have no place on the bus.
    if (info().hasValueSource()) writeOutput(ClampValue(read(In[0]) + read(In[1]) + offset));
}

void SumInstance::PatchChange() {
    SumRecord& r = rec();
    const int s = snapshot();
    for (int i = 0; i < 2; ++i) recallInput(In[i], r.In.pos(i, s));
    offset = r.Offset[s];
}

void SumInstance::PatchStore() {
    SumRecord& r = rec();
    const int s = snapshot();
    for (int i = 0; i < 2; ++i) storeInput(In[i], r.In.name(i, s), r.In.pos(i, s));
    r.Offset[s] = offset;
}

void SumInstance::connect(int input, std::int16_t pos) {
    // Storing straight after the recall keeps the record's entry for the current snapshot in step
    // with the new link.
    recallInput(In[input], pos);
    PatchStore();
}

void LevelInstance::UpdateModule() {
    ++updates;
    writeOutput(level);
}

}  // namespace veltmark::test
