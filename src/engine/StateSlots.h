#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace veltmark {

class Engine;

// State that a part the engine does not know keeps in the engine: a family's shared tables and clipboards,
// the file reader's records of unbuilt types, a window's buffers. Each is one object per engine, reached by
// its C++ type in constant time, and made on first use: a family makes its state when its types are
// installed (ModuleType), so the tick only ever finds it. A state class with `void patchCleared()` hears
// of every patch clear (a load begins with one); the others keep their contents for the program's life.
// A state class constructible from Engine& is given the engine.
class StateSlots {
public:
    template <class T>
    T& get(Engine& engine) {
        const std::size_t k = key<T>();
        if (k >= slots_.size()) slots_.resize(k + 1);
        if (!slots_[k]) {
            // Made before it is stored: a state made with the engine may make others and grow slots_.
            std::unique_ptr<Slot> made;
            if constexpr (std::is_constructible_v<T, Engine&>)
                made = std::make_unique<Of<T>>(engine);
            else
                made = std::make_unique<Of<T>>();
            slots_[k] = std::move(made);
        }
        return static_cast<Of<T>&>(*slots_[k]).value;
    }

    // Every state that listens hears that the patch was cleared.
    void patchCleared() {
        for (const std::unique_ptr<Slot>& slot : slots_)
            if (slot) slot->patchCleared();
    }

private:
    struct Slot {
        virtual ~Slot() = default;
        virtual void patchCleared() = 0;
    };

    template <class T>
    struct Of final : Slot {
        template <class... A>
        explicit Of(A&&... args) : value(std::forward<A>(args)...) {}
        void patchCleared() override {
            if constexpr (requires(T& t) { t.patchCleared(); }) value.patchCleared();
        }
        T value;
    };

    // Keys are handed out once per state class for the whole program, so every engine uses the same ones.
    static std::size_t nextKey();
    template <class T>
    static std::size_t key() {
        static const std::size_t k = nextKey();
        return k;
    }

    std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace veltmark
