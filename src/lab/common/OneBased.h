// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <span>

// An array indexed from 1 to Last, as the pupil counts rows and the help counts its lines: index 0 is
// never used, so that the code and the steps name the same row by the same number.
template <typename T, int Last> class OneBased {
public:
    static constexpr int last = Last;

    [[nodiscard]] T &operator[](int index) { return items_[static_cast<std::size_t>(index)]; }
    [[nodiscard]] const T &operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }

    // Items 1 to count.
    [[nodiscard]] std::span<const T> first(int count) const
    {
        return std::span<const T>(items_).subspan(1, static_cast<std::size_t>(count));
    }

    // Every item, the unused one at index 0 too.
    [[nodiscard]] auto begin() const { return items_.begin(); }
    [[nodiscard]] auto end() const { return items_.end(); }

    bool operator==(const OneBased &) const = default;

private:
    std::array<T, Last + 1> items_{};
};
