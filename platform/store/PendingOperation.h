// An operation of the store that finishes later: the caller polls IsDone (a timed step waits on
// it without blocking the frame), then reads whether it succeeded, its error code and its result.
// Frame loop only.
#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace zarvo::store {

// The result of an operation that returns nothing.
struct Done {};

template <class Result, class Error>
class PendingOperation {
  public:
    struct State {
        bool done = false;
        Error error{};
        std::optional<Result> result;
    };

    PendingOperation() = default;
    explicit PendingOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool IsDone() const { return state_ && state_->done; }
    // Done with error code 0.
    bool IsSuccessful() const { return IsDone() && state_->error == Error{}; }
    Error error() const { return state_ ? state_->error : Error{}; }
    // The result of a successful operation; nothing otherwise.
    const std::optional<Result>& result() const {
        static const std::optional<Result> none;
        return IsSuccessful() ? state_->result : none;
    }

  private:
    std::shared_ptr<State> state_;
};

}  // namespace zarvo::store
