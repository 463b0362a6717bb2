// A picture's first draw on a page: its decoded pixels reduced to the size the page shows it at.
//   BM_ReducePicture/1024  a 1024x1024 picture (decoded whole) to 464x464
//   BM_ReducePicture/4000  a 4000x3000 one, decoded at a quarter (1000x750), to 544x408
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/image/PictureReduce.h"

namespace zarvo::bench {
namespace {

void BM_ReducePicture(benchmark::State& state) {
    const bool large = state.range(0) == 4000;
    const image::Size from = large ? image::Size{1000, 750} : image::Size{1024, 1024};
    const image::Size to = large ? image::Size{544, 408} : image::Size{464, 464};
    std::vector<std::uint8_t> in(static_cast<std::size_t>(from.width) * from.height * 4);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>((i * 7919) % 251);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(to.width) * to.height * 4);
    for (auto _ : state) {
        image::ReduceInto(in.data(), from, out.data(), to, to.width * 4,
                          image::PixelLayout::PremultipliedBgra, 0xFFFFFF);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ReducePicture)->Arg(1024)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zarvo::bench
