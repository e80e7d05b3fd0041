#pragma once
#include <cstdint>

namespace zb {

/// Heap allocations made through operator new on the calling thread. Only binaries that link
/// zb_alloc_counter have it (it replaces the global operator new): tests and benchmarks use it to
/// hold the steady frame free of allocations.
class AllocationCounter {
public:
    /// Allocations so far on this thread (take differences around the code of interest).
    static uint64_t count();
    /// While on, each counted allocation prints a short backtrace to stderr (finding the culprit).
    static void SetTracing(bool on);
};

}  // namespace zb
