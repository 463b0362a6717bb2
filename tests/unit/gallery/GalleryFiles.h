// Files for the gallery tests, made in a fresh folder that goes away with the fixture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "tests/support/PngHeader.h"
#include "tests/support/ScratchFolder.h"

namespace zarvo::gallery::test {

using Bytes = std::vector<std::uint8_t>;

// A PNG of w x h whose pixels differ per position and channel (0xRRGGBBAA at the top left is
// known: see PatternPixel), so a decoded picture can be checked.
Bytes PatternPng(int w, int h);
std::uint32_t PatternPixel(int x, int y);
// A w x h PNG of one colour: compresses to almost nothing, however large.
Bytes FlatPng(int w, int h);
using zarvo::test::PngHeaderOnly;

class GalleryFiles : public ::testing::Test {
  protected:
    GalleryFiles();
    ~GalleryFiles() override;

    std::string Write(const std::string& name, const Bytes& bytes);
    std::string Write(const std::string& name, const std::string& text);
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    // Frames (each advancing the clock 16 ms) until `done` or `seconds` of real time pass.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 30);

    engine::ManualClock clock;
    engine::Engine engine{clock};

  private:
    zarvo::test::ScratchFolder dir_{"zarvo-gallery"};
};

}  // namespace zarvo::gallery::test
