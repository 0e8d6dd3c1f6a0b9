// A copy of a whole global table taken when the object is made and written back when it
// ends: fixtures that change rows of the world's tables leave them as they found them.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

#include "state/government.h"

namespace test_support {

template <typename T, std::size_t N>
struct Snapshot {
    T (&table)[N];
    std::unique_ptr<T[]> copy{new T[N]};
    explicit Snapshot(T (&t)[N]) : table(t) { std::memcpy(copy.get(), table, sizeof table); }
    ~Snapshot() {
        std::memcpy(table, copy.get(), sizeof table);
        // The unit table put back may have free rows below the free-row hint.
        if constexpr (std::is_same_v<T, SoldierUnitRecord>) forget_unit_row_hint();
    }
};

}  // namespace test_support
