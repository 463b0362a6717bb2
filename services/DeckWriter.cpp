/*
 * Turns a Deck into reply text in two forms: strict JSON built as a library value and dumped, and
 * a looser text assembled by hand that a strict parser would reject. Both walk the title, slides
 * and points in deck order and leave the deck unchanged. In the loose form, deck strings go
 * through SingleQuoted, so a quote in a title cannot end its literal early.
 */
#include "services/DeckWriter.h"

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace zarvo::services {
namespace {

std::string SingleQuoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        switch (c) {
            case '\'':
                out += "\\'";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast keeps UTF-8 bytes, negative where char is signed, out of this branch:
                // 0xC3 counts as 195 and is copied as it is.
                if (static_cast<unsigned char>(c) < 0x20) {
                    std::array<char, 8> escaped{};
                    std::snprintf(escaped.data(), escaped.size(), "\\u%04x",
                                  static_cast<unsigned>(c));
                    out += escaped.data();
                } else {
                    out += c;
                }
        }
    }
    return out + "'";
}

}  // namespace

std::string DeckJson(const Deck& deck) {
    // Explicitly an array, so a deck without slides gives [] and not null. The ordered type keeps
    // "title" ahead of "slides" and "content", where plain json would sort the names.
    nlohmann::ordered_json slides = nlohmann::ordered_json::array();
    for (const auto& slide : deck.slides) {
        slides.push_back({{"title", slide.title}, {"content", slide.points}});
    }
    const nlohmann::ordered_json root = {{"title", deck.title}, {"slides", slides}};
    // Invalid UTF-8 becomes U+FFFD; the default handler would throw instead.
    return root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string DeckLenientText(const Deck& deck) {
    std::string out =
        "{\n  /* presentation outline */\n  'Title': " + SingleQuoted(deck.title) + ",\n";
    out += "  // the slides, in order\n  'SLIDES': [";
    for (std::size_t s = 0; s < deck.slides.size(); ++s) {
        const auto& slide = deck.slides[s];
        // The separator goes before each slide but the first, which leaves no trailing comma.
        out += s == 0 ? "\n" : ",\n";
        out += "    {\n      'TITLE': " + SingleQuoted(slide.title) + ",\n      'Content': [";
        for (std::size_t p = 0; p < slide.points.size(); ++p) {
            out += (p == 0 ? "\n        " : ",\n        ") + SingleQuoted(slide.points[p]);
        }
        out += slide.points.empty() ? "]\n    }" : "\n      ]\n    }";
    }
    out += deck.slides.empty() ? "]\n}" : "\n  ]\n}";
    return out;
}

}  // namespace zarvo::services
