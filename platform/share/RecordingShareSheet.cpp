/*
 * Stores each request in order and answers through the base class with the result and target set
 * at that moment.
 */
#include "platform/share/RecordingShareSheet.h"

#include <utility>

namespace zarvo::share {

RecordingShareSheet::RecordingShareSheet(engine::Engine& engine, ShareResult answer,
                                         std::string target)
    : ShareSheet(engine), answer_(answer), target_(std::move(target)) {}

void RecordingShareSheet::Share(ShareRequest request, ShareDone done) {
    requests_.push_back(std::move(request));
    // The target is copied, so later requests can use it again and SetAnswer does not alter
    // answers already given.
    Answer(std::move(done), answer_, target_);
}

void RecordingShareSheet::SetAnswer(ShareResult answer, std::string target) {
    answer_ = answer;
    target_ = std::move(target);
}

}  // namespace zarvo::share
