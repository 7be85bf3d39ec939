#pragma once

// How every front end scales a length of a design: dialog units to pixels, and the pixels of a
// 96 DPI design to a denser screen. One rule, so the same design lands on the same pixels on
// every toolkit and at every density.
namespace gh::dialogkit {

// The dots per inch the designs are drawn for.
inline constexpr int kDesignDpi = 96;

// `value` * `numerator` / `denominator`, the product taken whole and halves rounded away from
// zero, as the Windows dialog manager rounds (MulDiv).
constexpr int ScaledLength(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

}  // namespace gh::dialogkit
