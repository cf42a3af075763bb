#pragma once

#include <array>
#include <cstddef>

namespace qm {

// A fixed array addressed 1..N, for the per-record arrays of the world (states, animations,
// inventories, path steps, ...).
//
// Indices outside 1..N never touch the elements: a const read gives a default value and a
// non-const access gives a scratch slot that is cleared each time, so a bad index coming
// from a script cannot corrupt the record. Use valid() or at() where a bad index must be
// noticed.
template <class T, int N>
class Array1 {
    static_assert(N > 0);

  public:
    static constexpr int kSize = N;

    Array1() = default;

    // Every slot holds `value`.
    static Array1 filled(const T& value) {
        Array1 a;
        a.fill(value);
        return a;
    }

    static constexpr bool valid(int i) { return i >= 1 && i <= N; }
    static constexpr int size() { return N; }

    const T& operator[](int i) const { return valid(i) ? data_[i] : defaultValue(); }
    T& operator[](int i) {
        if (valid(i)) return data_[i];
        data_[0] = T{};
        return data_[0];
    }

    // Checked access: nullptr for an index outside 1..N.
    T* at(int i) { return valid(i) ? &data_[i] : nullptr; }
    const T* at(int i) const { return valid(i) ? &data_[i] : nullptr; }

    void fill(const T& value) {
        for (int i = 1; i <= N; ++i)
            data_[i] = value;
    }

    // Iteration over slots 1..N in order.
    T* begin() { return data_.data() + 1; }
    T* end() { return data_.data() + N + 1; }
    const T* begin() const { return data_.data() + 1; }
    const T* end() const { return data_.data() + N + 1; }

    bool operator==(const Array1& other) const {
        for (int i = 1; i <= N; ++i) {
            if (!(data_[i] == other.data_[i])) return false;
        }
        return true;
    }

  private:
    static const T& defaultValue() {
        static const T kDefault{};
        return kDefault;
    }

    // Slot 0 is the scratch slot for refused indices.
    std::array<T, static_cast<std::size_t>(N) + 1> data_{};
};

}  // namespace qm
