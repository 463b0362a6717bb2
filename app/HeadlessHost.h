// Runs the app without a window on the fast-forward clock, driven by a script of user actions:
//   type <object>=<text>   sets the text of the input field on the named object
//   press <object>         presses the button (or flips the toggle) on the named object
//   wait <object>          runs until the named object is shown (at most 15 minutes of app time)
//   frames <n>             runs n frames
//   pick <path>            answers the open gallery pick with a file
//   cancel-pick            cancels the open gallery pick
//   export                 exports the presentation as a PDF and waits until it is saved
//   push-token <token>     the push-messaging client reports a new registration token
//   push-message [sender]  the push-messaging client reports a message from sender (none if empty)
//   listen <seconds>       runs the app for that much app time, in frames of 20 ms
//   save-audio <path>      saves what was heard since the run began as a float WAV file
// An object is named by its name, or by a path: "BoxList/2/TitleField" is the object named
// TitleField below child 2 of the object named BoxList.
//   screenshot <path>      saves the screen as a PNG
//   preview <path>         saves the page preview as a PNG
//   ad <operation>         lets the ads' reports under way arrive, then calls ShowInterstitialAd,
//                          ShowRewardedAd, ShowAppOpenAd or DestroyRewardedAd of the ads manager
// screenshot and preview run one frame and save what its Render phase paints, after its layout
// pass.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/AppRuntime.h"
#include "platform/audio/PullAudioOutput.h"
#include "platform/engine/Clock.h"

namespace zarvo::app {

struct Action {
    std::string verb;
    std::string target;
    std::string value;
};

// Reads one action ("press MakeButton"); returns an error text or "".
std::string ParseAction(const std::string& text, Action& out);

class HeadlessHost {
  public:
    // The app's sound is pulled on the engine clock, as a phone would play it, and dropped
    // unless a save-audio action asks for it.
    HeadlessHost(AppRuntime& app, engine::FastForwardClock& clock);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Runs the actions in order; returns an error text, or "" when every action succeeded.
    std::string Run(const std::vector<Action>& actions);
    // One frame, then lets the clock jump to the next deadline when nothing is in flight.
    // Returns false when nothing is in flight or scheduled, so nothing can change by itself.
    bool Step();

    // Runs frames while something is in flight (at most 5 s of real time).
    void Settle();

  private:
    // A screenshot or a preview asked for, saved in the next frame's Render phase.
    struct Capture {
        std::string verb;
        std::string path;
        bool taken = false;
        std::string error;
    };

    std::string Do(const Action& action);
    // Lets the clock jump ahead; the next frame takes the jump in.
    void JumpTo(engine::Ticks deadline);
    void TakeInput();
    std::string TakeCapture(const std::string& verb, const std::string& path);
    std::string DoAd(const std::string& operation);
    std::string SaveScreen(const std::string& path);
    std::string SavePreview(const std::string& path);

    AppRuntime& app_;
    engine::FastForwardClock& clock_;
    audio::PullAudioOutput audio_;
    std::optional<Capture> capture_;
    int paintHook_ = 0;
    engine::Ticks jumpedTo_ = 0;  // the last jump's deadline
};

engine::Object* FindObject(engine::Engine& engine, const std::string& name);

}  // namespace zarvo::app
