#pragma once
// What a harness does when an input breaks an invariant: stop at once, so libFuzzer
// keeps the input as a finding.
#include <cstdlib>

namespace fuzzcheck {

inline void Check(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace fuzzcheck
