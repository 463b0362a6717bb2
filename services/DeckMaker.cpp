#include "services/DeckMaker.h"

#include <array>
#include <numeric>
#include <string>

#include "services/Hash.h"
#include "services/TextCase.h"

namespace zarvo::services {
namespace {

// In titles "{T}" is the topic in title case; in points "{}" is the topic as given.
struct Theme {
    std::string_view title;
    // MakeSlide uses at most five of the six. A theme listing fewer would still compile, but the
    // rest would be empty views, and the shuffle could pick them as empty points.
    std::array<std::string_view, 6> points;
};

// The draw in MakeDeck is bounded by size(), so titles can be added by raising the array length;
// doing so changes which title a given topic gets.
constexpr std::array<std::string_view, 6> kDeckTitles{
    "{T}: An Overview", "Understanding {T}",    "Exploring {T}",
    "{T} Explained",    "A Closer Look at {T}", "{T}: Key Ideas and Insights"};

// One of these becomes the first slide. "What Is {T}?" shows why titles and points have separate
// markers: the title takes the full topic, the points a shortened one.
constexpr std::array<Theme, 3> kOpenings{{
    {"Introduction",
     {"{} is a subject that touches many parts of everyday life.",
      "This presentation gives a clear overview of {} and why it matters.",
      "People have been curious about {} for a long time.",
      "Understanding {} starts with a few simple questions.",
      "We will look at what {} is, how it works and where it is heading.",
      "A basic grasp of {} helps in making better decisions."}},
    {"What Is {T}?",
     {"At its core, {} describes a set of ideas and practices.",
      "{} can be explained in simple terms without losing its depth.",
      "Definitions of {} vary, but they share a common thread.",
      "Experts describe {} through its purpose, its parts and its results.",
      "Knowing what {} is not is just as useful as knowing what it is.",
      "A short definition of {} sets the stage for the rest of this talk."}},
    {"Why {T} Matters",
     {"{} affects individuals, communities and organisations alike.",
      "Interest in {} has grown steadily in recent years.",
      "Decisions about {} can have long-lasting effects.",
      "Many everyday choices are shaped by {}.", "Learning about {} opens up new opportunities.",
      "Ignoring {} often leads to missed chances and avoidable problems."}},
}};

// Several of these fill the slides between opening and closing, without repeats. Their titles hold
// no {T}, so Fill returns them unchanged and the topic appears only in the points.
constexpr std::array<Theme, 9> kMiddles{{
    {"Key Concepts",
     {"Several core ideas form the foundation of {}.",
      "Each concept in {} builds on the one before it.",
      "Clear terms make {} much easier to discuss.",
      "The main building blocks of {} are simple to list but rich in detail.",
      "Grasping the key concepts of {} makes advanced topics approachable.",
      "Most questions about {} come back to a handful of principles."}},
    {"How It Works",
     {"{} works through a series of connected steps.",
      "Inputs, processes and outcomes describe how {} operates.",
      "Small changes in one part of {} can influence the whole.",
      "Feedback helps {} adjust and improve over time.",
      "A simple example shows how {} works in practice.",
      "The inner workings of {} are easier to see when broken into stages."}},
    {"History and Background",
     {"The story of {} began long before it became widely known.",
      "Early pioneers shaped the way we think about {} today.",
      "Key milestones mark the development of {} over the years.",
      "Each generation added new understanding to {}.",
      "Past mistakes in {} taught valuable lessons.",
      "The history of {} explains many of its current features."}},
    {"Benefits",
     {"{} offers clear advantages to those who use it well.",
      "Time and effort can be saved with a good approach to {}.",
      "{} can improve quality, safety and satisfaction.",
      "Communities often gain when they invest in {}.",
      "The benefits of {} grow as more people take part.",
      "Measuring the benefits of {} helps justify further effort."}},
    {"Real-World Applications",
     {"{} is applied in business, education and daily life.",
      "Many familiar products and services rely on {}.",
      "Case studies show {} solving practical problems.",
      "Small organisations can use {} as well as large ones.",
      "New uses for {} appear as tools and skills improve.",
      "Applying {} well depends on the local situation."}},
    {"Common Misconceptions",
     {"Many people hold mistaken beliefs about {}.",
      "{} is often seen as more complicated than it really is.",
      "Popular stories about {} do not always match the facts.",
      "Clearing up myths about {} leads to better choices.",
      "Not every claim about {} is backed by evidence.",
      "Simple questions help separate facts about {} from fiction."}},
    {"Challenges",
     {"{} faces real obstacles that deserve attention.",
      "Limited resources can slow progress in {}.",
      "Different interests sometimes pull {} in different directions.",
      "Measuring success in {} is not always easy.",
      "Some risks of {} are only visible over the long term.",
      "Overcoming the challenges of {} takes patience and cooperation."}},
    {"Best Practices",
     {"Start with clear goals when working with {}.",
      "Good habits make {} more effective and reliable.",
      "Learning from experienced people speeds up progress in {}.",
      "Regular review keeps work on {} on the right track.",
      "Simple, well-tested methods often work best for {}.",
      "Sharing results openly helps everyone involved in {}."}},
    {"Impact on Society",
     {"{} shapes how people live, work and connect.",
      "The effects of {} reach far beyond its original setting.",
      "Public debate about {} influences laws and policies.",
      "{} can widen or narrow the gaps between groups.",
      "Culture and media both reflect and shape views of {}.",
      "Responsible use of {} benefits society as a whole."}},
}};

// One of these becomes the last slide, drawn after all the middle slides have taken their points.
constexpr std::array<Theme, 3> kClosings{{
    {"Future Directions",
     {"The future of {} looks full of new possibilities.",
      "Research continues to push {} in exciting directions.",
      "New tools will change how people approach {}.",
      "Younger generations will shape the next chapter of {}.",
      "Staying informed about {} helps people prepare for change.",
      "The coming years may redefine what {} means."}},
    {"Conclusion",
     {"{} is a rich subject with many sides to explore.",
      "The key ideas of {} are simple once they are laid out.",
      "Both the benefits and the challenges of {} deserve attention.",
      "Further reading about {} deepens the understanding gained here.",
      "Everyone can play a part in the story of {}.",
      "Thank you for exploring {} in this presentation."}},
    {"Key Takeaways",
     {"{} matters more than many people first assume.", "A few core principles explain most of {}.",
      "Practical experience is the best teacher of {}.",
      "Open questions about {} remain for future study.",
      "Thinking critically about {} leads to better outcomes.",
      "The next step is to apply what you learned about {}."}},
}};

// Points stay within 20 words: the longest template has 14 words besides the topic.
constexpr std::size_t kTopicWordsInPoints = 6;

std::string FirstWords(std::string_view text, std::size_t count) {
    std::string out;
    std::size_t words = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        // The word count rises only on the first character of a word, and the word that exceeds
        // the limit is left before any of it is copied. With count 2, "red green blue" stops at
        // the b with "red green " in out, and the trim drops the last space.
        if (!space && !inWord && ++words > count) break;
        inWord = !space;
        // Tabs and line breaks become plain spaces, so a topic of several lines still gives a
        // one-line point. Runs of blanks inside the text keep their length.
        out += space ? ' ' : c;
    }
    return std::string(TrimSpaces(out));
}

std::string TitleCase(std::string_view text) {
    std::string out(text);
    bool wordStart = true;
    for (auto& c : out) {
        // Only ASCII a to z change, so the bytes of UTF-8 letters stay intact and existing
        // capitals are kept: "state-of-the-art TV" becomes "State-Of-The-Art TV".
        if (wordStart && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        wordStart = c == ' ' || c == '-';
    }
    return out;
}

std::string Fill(std::string_view pattern, std::string_view marker, std::string_view value) {
    std::string out(pattern);
    // The search resumes after the inserted value, so a topic that itself contains the marker is
    // not filled again and the loop ends. For "About {}" and the value "a{}b", at is 6 and the
    // next search starts at 10, the end of the text.
    for (auto at = out.find(marker); at != std::string::npos;
         at = out.find(marker, at + value.size())) {
        out.replace(at, marker.size(), value);
    }
    return out;
}

std::string Sentence(std::string_view pattern, std::string_view topic) {
    auto out = Fill(pattern, "{}", topic);
    // A pattern may begin with the topic, which is kept as given: "{} can be explained" with "tea"
    // starts with a lower-case t until this raises it. Topics in mid-sentence keep their case.
    if (!out.empty() && out.front() >= 'a' && out.front() <= 'z') {
        out.front() = static_cast<char>(out.front() - 'a' + 'A');
    }
    return out;
}

// The indices below N in an order drawn from `choice`.
template <std::size_t N>
std::array<std::size_t, N> Shuffled(HashSequence& choice) {
    std::array<std::size_t, N> order{};
    std::iota(order.begin(), order.end(), 0);
    // A Fisher-Yates shuffle: position i swaps with one from 0 to i, itself included, hence the
    // bound i + 1. For N = 3, draws of 0 and 0 turn 0,1,2 into 2,1,0 and then 1,2,0. Swapping
    // keeps each index exactly once.
    for (std::size_t i = N - 1; i > 0; --i) std::swap(order[i], order[choice.Below(i + 1)]);
    return order;
}

Slide MakeSlide(const Theme& theme, std::string_view titleTopic, std::string_view pointTopic,
                HashSequence& choice) {
    Slide slide{.title = Fill(theme.title, "{T}", titleTopic), .points = {}};
    // The 6 has to match the length of Theme::points, since the order indexes that array directly.
    const auto order = Shuffled<6>(choice);
    // With draws of 0 to 2 a slide gets 3 to 5 points. Taking them from the front of a shuffled
    // order means no point repeats within a slide.
    const std::size_t count = 3 + choice.Below(3);
    for (std::size_t i = 0; i < count; ++i) {
        slide.points.push_back(Sentence(theme.points[order[i]], pointTopic));
    }
    return slide;
}

}  // namespace

Deck MakeDeck(std::string_view topic, int contentSlides) {
    const std::string given(TrimSpaces(topic));
    const std::string titleTopic = TitleCase(given);
    const std::string pointTopic = FirstWords(given, kTopicWordsInPoints);
    HashSequence choice(Fnv1a(given));

    Deck deck;
    deck.title = Fill(kDeckTitles[choice.Below(kDeckTitles.size())], "{T}", titleTopic);
    deck.slides.push_back(
        MakeSlide(kOpenings[choice.Below(kOpenings.size())], titleTopic, pointTopic, choice));
    if (contentSlides < 2) return deck;
    const auto middles = Shuffled<kMiddles.size()>(choice);
    for (std::size_t i = 0; i + 2 < static_cast<std::size_t>(contentSlides); ++i) {
        deck.slides.push_back(
            MakeSlide(kMiddles[middles[i % middles.size()]], titleTopic, pointTopic, choice));
    }
    deck.slides.push_back(
        MakeSlide(kClosings[choice.Below(kClosings.size())], titleTopic, pointTopic, choice));
    return deck;
}

}  // namespace zarvo::services
