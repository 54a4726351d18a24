#pragma once
// Makes the patch of an end-to-end test the way a user does: instances created and connected by the names
// the connect window lists, then saved by the program, so that the test plays what a user's file holds.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "files/PatchWriter.h"
#include "modules/Catalog.h"

namespace veltmark::test {

class PatchMaker {
public:
    PatchMaker() { installModuleTypes(engine); }

    // The list position of a named value. A name that is not listed fails the test: an input connected to
    // nothing plays something that the test cannot explain.
    std::int16_t position(std::string_view name) const {
        const int p = engine.modLists.findSorted(name);
        EXPECT_GE(p, 0) << "no value is named \"" << name << "\"";
        return static_cast<std::int16_t>(p);
    }

    // A new instance of the type Type installed as id.
    template <class Type>
    auto& add(TypeId id) {
        auto& type = dynamic_cast<Type&>(*engine.type(id));
        type.Create();
        return *type.at(type.slotCount() - 1);
    }

    // Saves the patch as name in dir at the given tempo; returns its path.
    std::string save(const QTemporaryDir& dir, const char* name, std::int16_t tempo = 200) {
        engine.timers.Tempo = tempo;
        engine.utilities.PatchFileName = dir.filePath(QString::fromLatin1(name)).toStdString();
        EXPECT_TRUE(SavePatch(engine));
        return engine.utilities.PatchFileName;
    }

    Engine engine;
};

}  // namespace veltmark::test
