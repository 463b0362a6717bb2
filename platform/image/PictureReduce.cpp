#include "platform/image/PictureReduce.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace zarvo::image {
namespace {

// Which source pixels (first, and how many) an output pixel covers along one axis, with the
// share of each; the shares of one output pixel add up to one.
struct Span {
    int first = 0;
    int count = 0;
    int weights = 0;  // index of the first share in the weight table
};

std::vector<Span> Spans(int from, int to, std::vector<float>& weights) {
    std::vector<Span> spans(static_cast<std::size_t>(to));
    const double ratio = static_cast<double>(from) / to;
    for (int o = 0; o < to; ++o) {
        const double a = o * ratio, b = std::min<double>(from, (o + 1) * ratio);
        const int first = static_cast<int>(a);
        const int last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
        Span& s = spans[static_cast<std::size_t>(o)];
        s.first = first;
        s.count = std::max(1, last - first + 1);
        s.weights = static_cast<int>(weights.size());
        for (int i = first; i < first + s.count; ++i) {
            const double covered = std::min<double>(b, i + 1) - std::max<double>(a, i);
            weights.push_back(static_cast<float>(std::max(covered, 0.0) / (b - a)));
        }
    }
    return spans;
}

typedef float Floats __attribute__((vector_size(16)));

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f);
}

}  // namespace

Size FitPixels(int width, int height, std::size_t maxPixels) {
    if (width <= 0 || height <= 0) return {0, 0};
    const double pixels = static_cast<double>(width) * height;
    if (pixels <= static_cast<double>(maxPixels)) return {width, height};
    const double scale = std::sqrt(static_cast<double>(maxPixels) / pixels);
    int w = std::max(1, static_cast<int>(width * scale)),
        h = std::max(1, static_cast<int>(height * scale));
    // A very long picture: its short side stops at one pixel, and the long side gives way.
    const auto room = [&](int side) {
        return static_cast<int>(std::max<std::size_t>(1, maxPixels / static_cast<unsigned>(side)));
    };
    if (static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > maxPixels) {
        if (h == 1) w = std::min(width, room(h));
        if (w == 1) h = std::min(height, room(w));
    }
    return {w, h};
}

void ReduceInto(const std::uint8_t* in, Size from, std::uint8_t* out, Size size, int stride,
                PixelLayout layout, std::uint32_t tint) {
    const int w = std::min(size.width, from.width), h = std::min(size.height, from.height);
    if (w <= 0 || h <= 0) return;
    std::vector<float> xw, yw;
    const std::vector<Span> xs = Spans(from.width, w, xw), ys = Spans(from.height, h, yw);
    const float tr = static_cast<float>((tint >> 16) & 0xFF) / 255.f,
                tg = static_cast<float>((tint >> 8) & 0xFF) / 255.f,
                tb = static_cast<float>(tint & 0xFF) / 255.f;

    // One source row reduced across, premultiplied: 4 floats an output pixel. The last one is
    // kept, since a source row on the edge between two output rows serves both.
    std::vector<float> across(static_cast<std::size_t>(w) * 4), sum(across.size()),
        rowFloats(static_cast<std::size_t>(from.width) * 4);
    int acrossRow = -1;
    auto reduceRow = [&](int sy) {
        if (sy == acrossRow) return;
        acrossRow = sy;
        const std::uint8_t* row =
            in + static_cast<std::size_t>(sy) * static_cast<std::size_t>(from.width) * 4;
        // The row as floats first: a loop the compiler turns into vector code, where converting
        // each byte where it is summed took most of a reduction's time.
        for (std::size_t k = 0; k < rowFloats.size(); ++k) rowFloats[k] = row[k];
        float* o = across.data();
        for (const Span& s : xs) {
            // The four channels in one vector: the same products and sums as channel by channel.
            Floats sumOf{0, 0, 0, 0};
            const float* p = rowFloats.data() + static_cast<std::size_t>(s.first) * 4;
            const float* wt = xw.data() + s.weights;
            for (int i = 0; i < s.count; ++i, p += 4) {
                Floats c;
                std::memcpy(&c, p, sizeof c);
                const float pa = wt[i] * c[3];
                c[3] = 1;
                sumOf += c * pa;
            }
            std::memcpy(o, &sumOf, sizeof sumOf);
            o += 4;
        }
    };

    for (int oy = 0; oy < h; ++oy) {
        const Span& s = ys[static_cast<std::size_t>(oy)];
        std::fill(sum.begin(), sum.end(), 0.f);
        for (int i = 0; i < s.count; ++i) {
            reduceRow(s.first + i);
            const float wt = yw[static_cast<std::size_t>(s.weights + i)];
            for (std::size_t k = 0; k < sum.size(); ++k) sum[k] += wt * across[k];
        }
        std::uint8_t* o = out + static_cast<std::ptrdiff_t>(oy) * stride;
        for (int ox = 0; ox < w; ++ox, o += 4) {
            const float* p = sum.data() + static_cast<std::size_t>(ox) * 4;
            const float a = p[3];  // the weights add up to one: alpha as a byte
            if (layout == PixelLayout::PremultipliedBgra) {
                // Colours premultiplied already: the sums over 255.
                o[0] = Byte(p[2] * tb / 255.f);
                o[1] = Byte(p[1] * tg / 255.f);
                o[2] = Byte(p[0] * tr / 255.f);
                o[3] = Byte(a);
            } else {
                const float un = a > 0 ? 1.f / a : 0.f;
                o[0] = Byte(p[0] * tr * un);
                o[1] = Byte(p[1] * tg * un);
                o[2] = Byte(p[2] * tb * un);
                o[3] = Byte(a);
            }
        }
    }
}

Picture ReduceToFit(const Picture& in, std::size_t maxPixels) {
    const Size size = FitPixels(in.width, in.height, maxPixels);
    if (size.width == in.width && size.height == in.height) return in;
    Picture out;
    out.width = size.width;
    out.height = size.height;
    out.rgba.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) *
                    4);
    ReduceInto(in.rgba.data(), {in.width, in.height}, out.rgba.data(), size, size.width * 4,
               PixelLayout::Rgba);
    return out;
}

}  // namespace zarvo::image
