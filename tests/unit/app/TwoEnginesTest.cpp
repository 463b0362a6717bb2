// Two engines in one process, each with a record of facilities of its own: a component, a timed
// step and a facility of one engine reach only that engine's facilities.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Scripts/PlatformSpecificUI.h"
#include "platform/backend/GameBackend.h"
#include "platform/config/Settings.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/http/WebClient.h"
#include "platform/http/WebRequest.h"
#include "platform/remote_config/RemoteConfiguration.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/support/ScriptedTransport.h"
#include "tests/support/Spawn.h"

namespace zarvo::test {
namespace {

struct Host : engine::Behaviour<Host> {};

struct FixedMeasurer final : ui::TextMeasurer {
    ui::Vec2 Measure(const ui::Text&, float) override { return {123, 45}; }
};

// What an app runtime builds, on a manual clock and a scripted web.
struct MiniApp {
    explicit MiniApp(device::RuntimePlatform platform, std::string title) : device(platform) {
        settings.loginTitleId = std::move(title);
        auto& f = engine.facilities();
        f.settings = &settings;
        f.web = &web;
        f.device = &device;
        f.layout = &layout;
        f.remoteConfig = &remoteConfig;
        f.backend = &backend;
    }
    ~MiniApp() { engine.DestroyAll(); }
    void Frame() {
        clock.AdvanceSeconds(0.1);
        engine.Frame();
    }

    engine::ManualClock clock;
    config::Settings settings;
    engine::Engine engine{clock};
    ScriptedTransport* transport = new ScriptedTransport;
    http::WebClient web{engine, std::unique_ptr<http::Transport>(transport)};
    device::Device device;
    ui::LayoutSystem layout{engine};
    remote_config::RemoteConfiguration remoteConfig{engine, web, "https://config.test/a"};
    backend::GameBackend backend{engine, web, "https://{TitleId}.backend.test"};
    Host& host = engine.CreateRoot("host").AddComponent<Host>();
};

TEST(TwoEngines, EachReachesOnlyTheFacilitiesOfItsOwnRecord) {
    MiniApp phone(device::RuntimePlatform::Android, "PHONE");
    MiniApp desk(device::RuntimePlatform::LinuxPlayer, "DESK");

    // A component asks its engine's device.
    auto& phoneOnly = phone.engine.CreateRoot("marked").AddComponent<PlatformSpecificUI>();
    auto& deskOnly = desk.engine.CreateRoot("marked").AddComponent<PlatformSpecificUI>();
    phoneOnly.isMobile = deskOnly.isMobile = true;
    phone.Frame();
    desk.Frame();
    EXPECT_TRUE(phoneOnly.gameObject().activeSelf());
    EXPECT_FALSE(deskOnly.gameObject().activeSelf());

    // A timed step's request leaves through its engine's web client and resumes in its frames.
    ClosureKeeper spawn;
    std::optional<std::string> phoneBody;
    phone.host.StartCoroutine(spawn([&]() -> engine::Routine {
        auto r = http::WebRequest::Get("https://svc.test/phone");
        co_await r->SendWebRequest(phone.host.engine().facilities().web);
        phoneBody = r->text();
    }));
    ASSERT_EQ(phone.transport->Waiting().size(), 1u);
    EXPECT_EQ(phone.transport->Next()->spec.url, "https://svc.test/phone");
    EXPECT_TRUE(desk.transport->all().empty());
    phone.transport->Ok(*phone.transport->Next(), "phone reply");
    desk.Frame();
    EXPECT_FALSE(phoneBody);
    phone.Frame();
    EXPECT_EQ(phoneBody, "phone reply");

    // The layout of one engine measures with its record's measurer and keeps its own canvas.
    FixedMeasurer fixed;
    phone.engine.facilities().textMeasurer = &fixed;
    phone.layout.SetCanvasSize({720, 1280});
    auto& phoneLabel = phone.engine.CreateRoot("label").AddComponent<ui::Text>();
    auto& deskLabel = desk.engine.CreateRoot("label").AddComponent<ui::Text>();
    phoneLabel.SetText("Solar");
    deskLabel.SetText("Solar");
    EXPECT_EQ(ui::MeasureText(phoneLabel, -1), (ui::Vec2{123, 45}));
    EXPECT_NE(ui::MeasureText(deskLabel, -1), (ui::Vec2{123, 45}));
    EXPECT_EQ(ui::CanvasOf(phone.engine), (ui::Vec2{720, 1280}));
    EXPECT_EQ(ui::CanvasOf(desk.engine), ui::kDefaultCanvas);

    // Facilities made on one engine report in that engine's frame loop only.
    int deskFetches = 0;
    desk.remoteConfig.SubscribeFetchCompleted([&](const auto&) { ++deskFetches; });
    desk.remoteConfig.FetchConfigs({}, {});
    bool refused = false;
    desk.backend.GetAccountInfo(nullptr, [&](const auto&) { refused = true; });
    phone.Frame();
    EXPECT_FALSE(refused) << "told in the other engine's frame";
    desk.transport->Ok(*desk.transport->Next(), R"({"GPTAPIKey":"desk-key"})");
    desk.Frame();
    EXPECT_TRUE(refused);
    EXPECT_EQ(deskFetches, 1);
    EXPECT_EQ(desk.remoteConfig.GetString("GPTAPIKey"), "desk-key");
    EXPECT_EQ(phone.remoteConfig.GetString("GPTAPIKey", "none"), "none");

    // A login names its own engine's title and signs in that engine's backend alone.
    phone.backend.LoginWithEmailAddress("", "ann@example.com", "pw", nullptr, nullptr);
    EXPECT_EQ(phone.transport->all().back().spec.url,
              "https://PHONE.backend.test/Client/LoginWithEmailAddress");
    EXPECT_EQ(desk.transport->all().size(), 1u) << "the fetch alone";
    EXPECT_FALSE(desk.backend.IsClientLoggedIn());
}

}  // namespace
}  // namespace zarvo::test
