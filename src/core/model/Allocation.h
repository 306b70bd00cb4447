#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace brixa::model {

// Allocations whose failure the editor reports in words go through here, so
// tests can make the next ones fail.
class AllocationFaults {
public:
    // The next `count` checked allocations fail.
    static void failNext(int count = 1) { pending() = count; }
    static void reset() { pending() = 0; }
    static bool consume() {
        if (pending() <= 0)
            return false;
        --pending();
        return true;
    }

private:
    static int& pending() {
        static int value = 0;
        return value;
    }
};

// A value-initialised array, or null when memory (or an injected fault) says no.
template <typename T> std::unique_ptr<T[]> allocateArray(std::size_t count) {
    if (AllocationFaults::consume())
        return nullptr;
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]());
}

// A value-initialised object, or null.
template <typename T> std::unique_ptr<T> allocateObject() {
    if (AllocationFaults::consume())
        return nullptr;
    return std::unique_ptr<T>(new (std::nothrow) T());
}

} // namespace brixa::model
