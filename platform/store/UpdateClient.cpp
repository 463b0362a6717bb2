/*
 * Answers update checks, starts and completions from the store's answers. Each call records itself
 * in asked_, schedules a callback and returns an operation sharing its state with that callback.
 * The calls do not track one another: StartUpdate judges by the UpdateInfo it is handed, and
 * CompleteUpdate does not look for an earlier start.
 */
#include "platform/store/UpdateClient.h"

#include "platform/store/AppStore.h"

namespace zarvo::store {

UpdateInfoOperation UpdateClient::RequestUpdateInfo() {
    ++store_.asked_.checks;
    auto state = std::make_shared<UpdateInfoOperation::State>();
    const StoreAnswers& a = store_.answers;
    // The captures copy the values out of the answers, so no reference to them is held while the
    // operation waits.
    store_.Schedule(a.check, [state, error = a.checkError, availability = a.availability] {
        state->error = static_cast<UpdateError>(error);
        if (error == 0) state->result = UpdateInfo{static_cast<UpdateAvailability>(availability)};
        state->done = true;
    });
    return UpdateInfoOperation(state);
}

UpdateRequest UpdateClient::StartUpdate(const UpdateInfo& info, UpdateOptions options) {
    ++store_.asked_.updates;
    // Recorded before the availability is looked at, so refused starts are counted as well.
    store_.asked_.updateOptions.push_back(options);
    auto state = std::make_shared<UpdateRequest::State>();
    // Without an update to install the store turns the request down at once.
    if (info.availability != UpdateAvailability::UpdateAvailable) {
        // The refusal still arrives through a later Tick, so callers poll it like any other
        // request. It has no text and so shows no window.
        store_.Schedule(Takes::Frames(1), [state] {
            state->error = UpdateError::UpdateUnavailable;
            state->done = true;
        });
        return UpdateRequest(state);
    }
    const char* text = options.kind == UpdateKind::Immediate
                           ? "Store\nInstalling the update of Zarvo..."
                           : "Store\nDownloading the update of Zarvo...";
    store_.Schedule(
        store_.answers.update,
        [state] {
            // The error is left at its default, NoError, which makes the request successful.
            state->result = Done{};
            state->done = true;
        },
        text);
    return UpdateRequest(state);
}

CompleteOperation UpdateClient::CompleteUpdate() {
    ++store_.asked_.completions;
    auto state = std::make_shared<CompleteOperation::State>();
    store_.Schedule(store_.answers.complete, [state, error = store_.answers.completeError] {
        state->error = static_cast<UpdateError>(error);
        if (error == 0) state->result = Done{};
        state->done = true;
    });
    return CompleteOperation(state);
}

}  // namespace zarvo::store
