// A slide deck as the language-model stand-in writes it.
#pragma once

#include <string>
#include <vector>

namespace zarvo::services {

struct Slide {
    std::string title;
    std::vector<std::string> points;
    bool operator==(const Slide&) const = default;
};

struct Deck {
    std::string title;
    std::vector<Slide> slides;
    bool operator==(const Deck&) const = default;
};

}  // namespace zarvo::services
