#include "ui/PictureScaling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "ui/dialogkit/Scaling.h"

namespace gh {

namespace {

// Weights in fixed point: one is 1 << kWeightBits.
constexpr int kWeightBits = 14;
constexpr int kOne = 1 << kWeightBits;

// The source pixels one target pixel takes, from `first` on, and how much of each.
struct Taps {
    int first = 0;
    std::vector<int> weights;
};

// For each of `to` pixels along one axis, its taps among `from` source pixels. Pixel centres are
// aligned (the picture's edges stay its edges); a tap beyond an edge counts as the edge pixel.
std::vector<Taps> AxisTaps(int from, int to) {
    const double scale = static_cast<double>(from) / to;
    const double radius = std::max(1.0, scale);
    std::vector<Taps> axis(static_cast<std::size_t>(to));
    std::vector<double> raw;
    for (int d = 0; d < to; ++d) {
        const double centre = (d + 0.5) * scale - 0.5;
        // Every source pixel nearer than the radius, where the tent is above zero.
        const int lo = static_cast<int>(std::floor(centre - radius)) + 1;
        const int hi = static_cast<int>(std::ceil(centre + radius)) - 1;
        Taps& taps = axis[static_cast<std::size_t>(d)];
        taps.first = std::clamp(lo, 0, from - 1);
        const int last = std::clamp(hi, 0, from - 1);
        raw.assign(static_cast<std::size_t>(last - taps.first + 1), 0.0);
        double sum = 0;
        for (int s = lo; s <= hi; ++s) {
            const double weight = 1.0 - std::abs(s - centre) / radius;
            raw[static_cast<std::size_t>(std::clamp(s, 0, from - 1) - taps.first)] += weight;
            sum += weight;
        }
        taps.weights.resize(raw.size());
        int total = 0;
        std::size_t heaviest = 0;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            taps.weights[i] = static_cast<int>(std::floor(raw[i] / sum * kOne + 0.5));
            total += taps.weights[i];
            if (taps.weights[i] > taps.weights[heaviest]) {
                heaviest = i;
            }
        }
        // Exactly one in all, or a flat colour would drift by a step.
        taps.weights[heaviest] += kOne - total;
    }
    return axis;
}

}  // namespace

FrameSize PictureFrameSize(int dpi) {
    return {dialogkit::ScaledLength(Picture::kWidth, dpi, dialogkit::kDesignDpi),
            dialogkit::ScaledLength(Picture::kHeight, dpi, dialogkit::kDesignDpi)};
}

ScaledPicture PictureAtDpi(const Picture& picture, int dpi) {
    return ResampledPicture(picture, PictureFrameSize(dpi));
}

ScaledPicture ResampledPicture(const Picture& picture, FrameSize size) {
    ScaledPicture scaled{size, {}};
    if (size.width == Picture::kWidth && size.height == Picture::kHeight) {
        scaled.bgr.assign(picture.bgr.begin(), picture.bgr.end());
        return scaled;
    }
    if (size.width < 1 || size.height < 1) {
        return {};
    }
    const std::vector<Taps> across = AxisTaps(Picture::kWidth, size.width);
    const std::vector<Taps> down = AxisTaps(Picture::kHeight, size.height);
    const auto width = static_cast<std::size_t>(size.width);

    // Across first, every source row, kept in fixed point.
    std::vector<std::int32_t> rows(static_cast<std::size_t>(Picture::kHeight) * width * 3);
    for (int y = 0; y < Picture::kHeight; ++y) {
        std::int32_t* out = rows.data() + static_cast<std::size_t>(y) * width * 3;
        for (const Taps& taps : across) {
            std::int32_t sum[3] = {0, 0, 0};
            for (std::size_t i = 0; i < taps.weights.size(); ++i) {
                const std::uint8_t* in =
                    picture.bgr.data() + Picture::Offset(taps.first + static_cast<int>(i), y);
                for (int c = 0; c < 3; ++c) {
                    sum[c] += in[c] * taps.weights[i];
                }
            }
            for (int c = 0; c < 3; ++c) {
                *out++ = sum[c];
            }
        }
    }
    // Then down, rounding once at the end.
    scaled.bgr.resize(static_cast<std::size_t>(size.height) * width * 3);
    std::uint8_t* out = scaled.bgr.data();
    constexpr std::int64_t kHalf = std::int64_t{1} << (2 * kWeightBits - 1);
    for (const Taps& taps : down) {
        for (std::size_t x = 0; x < width * 3; ++x) {
            std::int64_t sum = 0;
            for (std::size_t i = 0; i < taps.weights.size(); ++i) {
                sum +=
                    std::int64_t{rows[(static_cast<std::size_t>(taps.first) + i) * width * 3 + x]} *
                    taps.weights[i];
            }
            *out++ = static_cast<std::uint8_t>(
                std::clamp<std::int64_t>((sum + kHalf) >> (2 * kWeightBits), 0, 255));
        }
    }
    return scaled;
}

}  // namespace gh
