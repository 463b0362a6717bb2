// What the store stand-in answers, and how long each of its operations takes. Set by the
// "store-answers" setting and by tests.
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace zarvo::store {

// How long an operation takes: a number of frames, seconds on the engine's clock, or for ever.
struct Takes {
    int frames = 1;
    double seconds = 0;  // used instead of frames when above 0
    bool never = false;

    static Takes Frames(int n) { return {n, 0, false}; }
    static Takes Seconds(double s) { return {0, s, false}; }
    static Takes Never() { return {0, 0, true}; }
};

struct StoreAnswers {
    int availability = 1;  // in the store's numbering, 0 to 3
    // Error codes, 0 for none. Any number passes through, also one outside the store's tables.
    int checkError = 0;
    int completeError = 0;
    int reviewRequestError = 0;
    int reviewLaunchError = 0;

    Takes check = Takes::Frames(3);
    Takes update = Takes::Frames(90);  // the update flow, with its window
    Takes complete = Takes::Frames(3);
    Takes reviewRequest = Takes::Frames(3);
    Takes reviewLaunch = Takes::Frames(90);  // the review flow, with its window
};

// Reads "name=value" items separated by blanks or commas onto the defaults:
//   availability=0..3  check-error=N  complete-error=N  review-request-error=N
//   review-launch-error=N  <operation>-takes=<n>f|<s>s|never
// with <operation> one of check, update, complete, review-request, review-launch.
std::expected<StoreAnswers, std::string> ParseStoreAnswers(std::string_view text);

}  // namespace zarvo::store
