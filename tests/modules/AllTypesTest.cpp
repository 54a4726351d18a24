// Checks written once over every installed type, so that a type is covered by being installed.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SystemSources.h"
#include "files/FilesSupport.h"
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/Catalog.h"
#include "modules/Groups.h"

namespace veltmark {
namespace {

// Gives a record's own fields, those neither of its head nor of its connections, values that a new
// instance never has: numbers from 1 to 100, which every type takes as they are.
class OwnFieldFiller {
public:
    template <class R>
    explicit OwnFieldFiller(R& r) {
        skip(static_cast<ModuleRecordHead&>(r));
        if constexpr (WithInputTable<R>) skip(r.In);
    }

    void u8(std::uint8_t& v) { number(v); }
    void i16(std::int16_t& v) { number(v); }
    void i32(std::int32_t& v) { number(v); }
    void i32as16(std::int32_t& v) { number(v); }
    void f32(float& v) { number(v); }
    void f64(double& v) { number(v); }
    void u8s(std::span<std::uint8_t> a) { numbers(a); }
    void i16s(std::span<std::int16_t> a) { numbers(a); }
    void i32s(std::span<std::int32_t> a) { numbers(a); }
    void f32s(std::span<float> a) { numbers(a); }
    void f64s(std::span<double> a) { numbers(a); }
    // Strings are names of files, tables and the like, which a type may look up: they stay as they are.
    void str(std::string&) {}
    void strings(std::span<std::string>) {}
    void fixed(std::string&, int) {}
    void fixedStrings(std::span<std::string>, int) {}
    void reserved(int) {}
    template <class T>
    void growable(std::vector<T>& a) {
        numbers(std::span<T>(a));
    }

private:
    struct Range {
        const char* begin;
        const char* end;
    };

    template <class T>
    void skip(T& field) {
        const char* p = reinterpret_cast<const char*>(&field);
        skipped_.push_back({p, p + sizeof(T)});
    }
    bool own(const void* field) const {
        const char* p = static_cast<const char*>(field);
        for (const Range& r : skipped_)
            if (p >= r.begin && p < r.end) return false;
        return true;
    }
    template <class T>
    void number(T& v) {
        if (own(&v)) v = static_cast<T>(1 + (next_++ * 37) % 100);
    }
    template <class T>
    void numbers(std::span<T> a) {
        if (!a.empty() && own(a.data()))
            for (T& v : a) v = static_cast<T>(1 + (next_++ * 37) % 100);
    }

    std::vector<Range> skipped_;
    int next_ = 0;
};

struct AllTypesTest : ::testing::Test {
    Engine engine;
    ModLists& lists = engine.modLists;

    AllTypesTest() {
        installModuleTypes(engine);
        engine.timers.SnapshotCount = 1;
    }

    std::int16_t constant(int value) const {
        return static_cast<std::int16_t>(lists.findSorted(systemSourceName(Source::Constant0 + value)));
    }

    // Connects every input of every live instance, each to its own source, and stores that snapshot.
    void connectAndStore(ModuleTypeProcs& t, int snapshot) {
        engine.timers.CurrentSnapshot = static_cast<std::int16_t>(snapshot);
        for (int i = 0; i < t.slotCount(); ++i) {
            ModuleInstance& inst = *t.instance(i);
            for (int k = 0; k < static_cast<int>(inst.inputLinks().size()); ++k) {
                // The first input reads the type's first instance where the type is a source.
                const bool self = k == 0 && t.info().hasValueSource();
                inst.connectInput(k, self ? static_cast<std::int16_t>(lists.findSorted(t.head(0).Name))
                                          : constant(10 + 13 * i + 5 * k + 3 * snapshot));
            }
        }
        lists.PatchStoreAll();
    }

    // Recalls and stores every snapshot in use, as a user stepping through them: each type takes the
    // values it was given in its own terms.
    void recallAndStoreEach() {
        for (int s = 0; s < engine.timers.SnapshotCount; ++s) {
            engine.timers.CurrentSnapshot = static_cast<std::int16_t>(s);
            lists.PatchChangeAll();
            lists.PatchStoreAll();
        }
    }
};

// Two instances with their own connections in two snapshots, their own values, one of them disabled on
// another page with another priority: saved, loaded and saved again, the file is the same.
TEST_F(AllTypesTest, EveryTypeSavesWhatItLoads) {
    int types = 0;
    forEachModuleType([&]<class Type>(TypeId id) {
        auto& t = dynamic_cast<Type&>(*engine.type(id));
        SCOPED_TRACE(t.info().caption);
        lists.ClearPatch();
        engine.timers.SnapshotCount = 2;
        t.Create();
        t.Create();
        ASSERT_EQ(t.slotCount(), 2);
        t.SetEnabled(1, false);
        t.Recs[1].Priority = 3;
        t.Recs[1].Page = 2;
        t.at(1)->Top = 1200;
        t.at(1)->Left = 2400;
        connectAndStore(t, 0);
        connectAndStore(t, 1);
        for (auto& r : t.Recs) {
            OwnFieldFiller filler(r);
            r.visit(filler);
        }
        recallAndStoreEach();

        const std::vector<std::uint8_t> saved = *patchImage(engine);
        ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
        ASSERT_EQ(t.slotCount(), 2);
        EXPECT_TRUE(t.Recs[0].live() && t.Recs[1].live());
        EXPECT_EQ(t.Recs[1].On, 0);
        // Saving stores the live state into the current snapshot first, as the program does.
        lists.PatchStoreAll();
        EXPECT_EQ(test::firstDifference(*patchImage(engine), saved), -1);
        ++types;
    });
    int installed = 0;
    for (const TypeInfo& info : allTypes()) installed += engine.type(info.id) ? 1 : 0;
    EXPECT_EQ(types, installed);
}

// A type with inputs declares each of them once, in the order of its instances' inputs.
TEST_F(AllTypesTest, EveryTypeDeclaresTheInputsItsInstancesRead) {
    for (const TypeInfo& info : allTypes()) {
        ModuleTypeProcs* t = engine.type(info.id);
        if (!t) continue;
        SCOPED_TRACE(info.caption);
        t->Create();
        EXPECT_EQ(t->inputs().size(), t->instance(0)->inputLinks().size());
        for (const InputDecl& in : t->inputs()) {
            EXPECT_EQ(in.connect[0], ' ') << in.connect;
            EXPECT_NE(*in.tip, '\0');
        }
    }
}

}  // namespace
}  // namespace veltmark
