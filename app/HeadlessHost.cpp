#include "app/HeadlessHost.h"

#include <chrono>
#include <thread>

#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/ExportManager.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/Log.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/render/Camera.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Surface.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/Toggle.h"

namespace zarvo::app {
namespace {

engine::Object* FindIn(engine::Object& o, const std::string& name) {
    // Depth first, the object itself before its children, so the first match in tree order wins.
    // An object waiting to be destroyed does not match.
    if (o.name == name && !o.pendingDestroy()) return &o;
    for (auto& child : o.children())
        if (auto* found = FindIn(*child, name)) return found;
    return nullptr;
}

constexpr double kWaitLimitSeconds = 15 * 60;
// What a frame stands for while steps go frame by frame: a display's frame.
constexpr double kFrameSeconds = 1.0 / 60;
// The longest sleep on a transfer in flight: its bytes end it sooner; other work under way (a
// picture loading, an SDK's report) is seen at most this late.
constexpr std::chrono::milliseconds kTransferWait{5};

}  // namespace

engine::Object* FindObject(engine::Engine& engine, const std::string& path) {
    // "A/2/B": the object named A anywhere, its child 2, then the object named B below that.
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const auto slash = path.find('/', start);
        parts.push_back(
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    engine::Object* at = nullptr;
    for (auto& root : engine.roots())
        if ((at = FindIn(*root, parts[0]))) break;
    for (std::size_t i = 1; at && i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (!part.empty() && part.find_first_not_of("0123456789") == std::string::npos) {
            at = at->GetChild(std::atoi(part.c_str()));
        } else {
            engine::Object* below = nullptr;
            for (auto& child : at->children())
                if ((below = FindIn(*child, part))) break;
            at = below;
        }
    }
    return at;
}

std::string ParseAction(const std::string& text, Action& out) {
    const auto space = text.find(' ');
    out = {};
    out.verb = text.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : text.substr(space + 1);
    if (out.verb == "type") {
        const auto eq = rest.find('=');
        if (eq == std::string::npos) return "type needs <object>=<text>: " + text;
        out.target = rest.substr(0, eq);
        out.value = rest.substr(eq + 1);
    } else if (out.verb == "cancel-pick" || out.verb == "export") {
        return "";
    } else if (out.verb == "push-message") {
        out.target = rest;  // the sender; none when empty
    } else if (out.verb == "push-token") {
        if (rest.empty()) return "push-token needs a token";
        out.target = rest;
    } else if (out.verb == "press" || out.verb == "wait" || out.verb == "frames" ||
               out.verb == "screenshot" || out.verb == "preview" || out.verb == "pick" ||
               out.verb == "listen" || out.verb == "save-audio" || out.verb == "ad") {
        if (rest.empty()) return out.verb + " needs an argument";
        out.target = rest;
    } else {
        return "unknown action: " + text;
    }
    return "";
}

HeadlessHost::HeadlessHost(AppRuntime& app, engine::FastForwardClock& clock)
    : app_(app), clock_(clock), audio_(app.audio(), &app.engine()) {
    // After the cameras' hook, so a preview is saved as this frame painted it.
    paintHook_ = app_.engine().AddHook(engine::Phase::Render, [this] {
        if (!capture_ || capture_->taken) return;
        capture_->taken = true;
        capture_->error = capture_->verb == "screenshot" ? SaveScreen(capture_->path)
                                                         : SavePreview(capture_->path);
    });
}

HeadlessHost::~HeadlessHost() {
    app_.engine().RemoveHook(paintHook_);
}

bool HeadlessHost::Step() {
    auto& engine = app_.engine();
    engine.Frame();
    if (engine.Busy()) {
        // Something outside the loop is under way: follow real time, without spinning. While a
        // request is in flight the host sleeps on its transfer, woken the moment bytes come.
        if (!app_.web().Wait(kTransferWait))
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        return true;
    }
    if (engine.scheduler().HasFrameWaits()) {
        // Steps that go frame by frame (a fade) pace themselves by the clock: without a jump they
        // would take their length in real time, frame after frame, however cheap a frame is.
        JumpTo(engine.time() + engine::Seconds(kFrameSeconds));
        return true;
    }
    if (auto next = engine.NextDeadline()) {
        JumpTo(*next);
        return true;
    }
    return false;
}

// A person's input takes a frame and skips no time: the periodic steps (the connectivity watch's
// 10 seconds) leave a deadline pending at almost any moment, and a jump to it would let, say,
// music play on for seconds between two presses.
void HeadlessHost::JumpTo(engine::Ticks deadline) {
    clock_.JumpTo(deadline);
    jumpedTo_ = deadline;
}

void HeadlessHost::TakeInput() {
    app_.engine().Frame();
}

void HeadlessHost::Settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (app_.engine().Busy() && std::chrono::steady_clock::now() < until) Step();
    // A plain frame to end with: a Step would leave the clock jumped to the next deadline (the
    // connectivity watch's, at almost any moment), and the next action's frame would take the
    // jump, music playing on through it.
    app_.engine().Frame();
}

std::string HeadlessHost::Run(const std::vector<Action>& actions) {
    // Start-up first (the remote configuration among it), as a person would wait for the app.
    for (const auto& action : actions)
        if (action.verb == "save-audio" && !audio_.capturing()) audio_.StartCapture();
    Settle();
    for (const auto& action : actions) {
        const std::string error = Do(action);
        if (!error.empty()) return error;
    }
    Settle();
    return "";
}

std::string HeadlessHost::Do(const Action& a) {
    auto& engine = app_.engine();
    if (a.verb == "frames") {
        const int n = std::max(0, std::atoi(a.target.c_str()));
        for (int i = 0; i < n; ++i) Step();
        return "";
    }
    if (a.verb == "wait") {
        const engine::Ticks limit = engine.time() + engine::Seconds(kWaitLimitSeconds);
        int idleFrames = 0;
        for (;;) {
            engine::Object* o = FindObject(engine, a.target);
            if (o && o->activeInHierarchy()) return "";
            if (engine.time() > limit)
                return "'" + a.target + "' did not show in 15 minutes of app time";
            if (Step()) {
                idleFrames = 0;
            } else if (++idleFrames >
                       200) {  // nothing in flight and nothing scheduled: it never will
                return "'" + a.target + "' did not show, and nothing is left to wait for";
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    // The actions before may have left the clock jumped to a deadline, which only the next frame
    // takes in: that frame first, so that what this action starts (a request and its time-out)
    // reads the present time, not the last frame's.
    if (engine.time() < jumpedTo_) engine.Frame();
    engine::Object* o = FindObject(engine, a.target);
    if (a.verb == "type") {
        auto* field = o ? o->GetComponent<ui::InputField>() : nullptr;
        if (!field) return "no input field named '" + a.target + "'";
        field->SetText(a.value);
        field->EndEdit();  // the person is done typing
        TakeInput();
        return "";
    }
    if (a.verb == "press" && o && !o->GetComponent<ui::Button>() && o->GetComponent<ui::Toggle>()) {
        auto* toggle = o->GetComponent<ui::Toggle>();
        if (!toggle->interactable || !o->activeInHierarchy())
            return "toggle '" + a.target + "' cannot be pressed now";
        toggle->Press();
        TakeInput();
        return "";
    }
    if (a.verb == "press") {
        auto* button = o ? o->GetComponent<ui::Button>() : nullptr;
        if (!button) return "no button named '" + a.target + "'";
        if (!button->interactable || !button->gameObject().activeInHierarchy())
            return "button '" + a.target + "' cannot be pressed now";
        button->Press();
        TakeInput();
        return "";
    }
    if (a.verb == "screenshot" || a.verb == "preview") {
        const std::string error = TakeCapture(a.verb, a.target);
        if (error.empty()) engine::Log::Info("Saved " + a.verb + " " + a.target);
        return error;
    }
    if (a.verb == "pick" || a.verb == "cancel-pick") {
        auto* picker = &app_.gallery();
        if (!picker || !picker->picking()) return "no gallery pick is open";
        if (a.verb == "pick" ? !picker->Answer(a.target) : !picker->Cancel())
            return "the pick could not be answered";
        Settle();  // a picked picture loads in the background
        return "";
    }
    if (a.verb == "listen") {
        const double seconds = std::atof(a.target.c_str());
        if (!(seconds >= 0)) return "listen needs a number of seconds";
        const engine::Ticks until = engine.time() + engine::Seconds(seconds);
        while (engine.time() < until) {
            clock_.JumpTo(std::min(until, engine.time() + engine::Seconds(0.02)));
            engine.Frame();
        }
        return "";
    }
    if (a.verb == "save-audio") {
        if (!audio::WriteWavFloat(a.target, audio_.captured(), audio::AudioMixer::kChannels,
                                  audio_.sampleRate()))
            return "cannot save the audio to " + a.target;
        engine::Log::Info("Saved audio " + a.target);
        return "";
    }
    if (a.verb == "export") {
        auto* exporter = ExportManager::instance.get();
        if (!exporter) return "no export on this screen";
        exporter->SaveAsPDF();
        if (!exporter->exporting()) return "the export did not start (see the log)";
        while (exporter->exporting()) Step();
        if (exporter->lastSavedPath().empty()) return "the export failed (see the log)";
        return "";
    }
    if (a.verb == "push-token" || a.verb == "push-message") {
        push::PushMessaging& client = app_.push();
        if (a.verb == "push-token") {
            client.DeliverToken(a.target);
        } else {
            push::PushMessage message;
            if (!a.target.empty()) message.From = a.target;
            client.DeliverMessage(std::move(message));
        }
        client.Flush();
        return "";
    }
    if (a.verb == "ad") return DoAd(a.target);
    return "unknown action '" + a.verb + "'";
}

std::string HeadlessHost::TakeCapture(const std::string& verb, const std::string& path) {
    if (verb == "preview")
        for (render::Camera* camera : render::Camera::EnabledIn(app_.engine()))
            camera->Invalidate();  // painted again even when unchanged
    capture_ = Capture{verb, path, false, ""};
    Step();
    const Capture done = std::move(*capture_);
    capture_.reset();
    return done.taken ? done.error : "no frame painted the " + verb;
}

std::string HeadlessHost::DoAd(const std::string& operation) {
    using Operation = void (AdsManager::*)();
    Operation call = nullptr;
    if (operation == "ShowInterstitialAd") call = &AdsManager::ShowInterstitialAd;
    if (operation == "ShowRewardedAd") call = &AdsManager::ShowRewardedAd;
    if (operation == "ShowAppOpenAd") call = &AdsManager::ShowAppOpenAd;
    if (operation == "DestroyRewardedAd") call = &AdsManager::DestroyRewardedAd;
    if (!call) return "unknown ads operation '" + operation + "'";
    Settle();  // as a person would, once the app has settled
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return "no ads manager";
    (ads->*call)();
    Step();
    return "";
}

std::string HeadlessHost::SaveScreen(const std::string& path) {
    engine::Object* screen = app_.engine().FindRoot("Canvas");
    if (!screen) return "no screen to save";
    const ui::Vec2 size = app_.layout().canvasSize();
    render::Surface surface(static_cast<int>(size.x), static_cast<int>(size.y));
    if (!render::SharedRenderer().Render(*screen, surface) || !render::WritePng(surface, path))
        return "cannot save the screen to " + path;
    return "";
}

std::string HeadlessHost::SavePreview(const std::string& path) {
    for (render::Camera* camera : render::Camera::EnabledIn(app_.engine())) {
        camera->Render();  // the editor may not be showing it yet
        if (!render::WritePng(camera->surface(), path))
            return "cannot save the page preview to " + path;
        return "";
    }
    return "no camera sees the page preview";
}

}  // namespace zarvo::app
