#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace brixa::base {

// Allocations whose failure the editor reports in words go through here, so
// tests can make the next ones fail.
class AllocationFaults {
public:
    // The next `count` checked allocations fail.
    static void failNext(int count = 1) { failAfter(0, count); }
    // `successes` checked allocations go through, then `count` fail.
    static void failAfter(int successes, int count = 1) {
        state().successes = successes;
        state().failures = count;
    }
    static void reset() { state() = {}; }
    static bool consume() {
        State& s = state();
        if (s.failures <= 0)
            return false;
        if (s.successes > 0) {
            --s.successes;
            return false;
        }
        --s.failures;
        return true;
    }

private:
    struct State {
        int successes = 0;
        int failures = 0;
    };
    static State& state() {
        static State value;
        return value;
    }
};

// A value-initialised array, or null when memory (or an injected fault) says no.
template <typename T> std::unique_ptr<T[]> allocateArray(std::size_t count) {
    if (AllocationFaults::consume())
        return nullptr;
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]());
}

// Asks the system to back the block with huge pages where it can: a block
// that is filled at once then takes a small part of the page faults.
void AdviseHugePages(void* block, std::size_t bytes);

// An array of `count` elements the caller overwrites before reading any
// (cells read from a file), so they are left as the system hands them out
// rather than cleared first, and large blocks are advised huge pages. Null
// as allocateArray; only for element types without constructors or
// destructors of their own.
template <typename T> std::unique_ptr<T[]> allocateArrayForOverwrite(std::size_t count) {
    static_assert(std::is_aggregate_v<T> && std::is_trivially_destructible_v<T> &&
                  std::is_trivially_copyable_v<T>);
    if (AllocationFaults::consume() || count > SIZE_MAX / sizeof(T))
        return nullptr;
    // The elements' lifetimes begin with the storage (they are implicit-lifetime
    // types); delete[] hands it back to the operator delete[] that matches
    // the one used here, the type's own where it has one.
    void* block = nullptr;
    if constexpr (requires { T::operator new[](std::size_t(1), std::nothrow); })
        block = T::operator new[](count * sizeof(T), std::nothrow);
    else
        block = ::operator new[](count * sizeof(T), std::nothrow);
    if (!block)
        return nullptr;
    AdviseHugePages(block, count * sizeof(T));
    return std::unique_ptr<T[]>(std::launder(static_cast<T*>(block)));
}

// A value-initialised object, or null.
template <typename T> std::unique_ptr<T> allocateObject() {
    if (AllocationFaults::consume())
        return nullptr;
    return std::unique_ptr<T>(new (std::nothrow) T());
}

// Resizes the vector to `count` value-initialised elements; false (and the
// vector left empty) when memory or an injected fault says no.
template <typename T> bool resizeChecked(std::vector<T>& vector, std::size_t count) {
    vector.clear();
    if (AllocationFaults::consume() || count > vector.max_size())
        return false;
    try {
        vector.resize(count);
    } catch (const std::bad_alloc&) {
        vector.clear();
        return false;
    }
    return true;
}

} // namespace brixa::base
