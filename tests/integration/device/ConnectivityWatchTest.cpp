// The connectivity watch against a real loopback test site that stops and comes back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Scripts/VersionCheck.h"
#include "platform/connectivity/NetworkProbe.h"
#include "platform/engine/Engine.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/WebClient.h"
#include "services/StandInServer.h"

namespace zarvo::test {
namespace {

// Runs the connectivity watch on a hand-moved clock while its probes travel over real loopback
// connections. A probe starts when app time moves on and a frame runs, but its reply needs wall
// time, so the tests alternate between advancing the clock and settling in real time. Stopping,
// restarting or holding the site decides each probe's outcome, which is read from whether the
// alert window is active.
class LiveConnectivity : public ::testing::Test {
  protected:
    void SetUp() override {
        StartSite(0);
        // An ASSERT inside StartSite leaves only that helper. The port is still 0 if the site
        // failed to start, so this check is what ends SetUp.
        ASSERT_GT(port, 0);
        web = std::make_unique<http::WebClient>(engine, std::make_unique<http::CurlTransport>());
        probe = std::make_unique<connectivity::NetworkProbe>(
            *web,
            std::vector<std::string>{site->baseUrl() + std::string(services::kConnectivityPath)},
            2);
        engine.facilities().connectivity = probe.get();
        engine.LoadScreen([this](engine::Engine& e) {
            engine::Object& window = e.CreateRoot("Canvas").AddChild("NetworkCheckWindow");
            window.SetActive(false);
            auto& modal = window.AddComponent<ui::kit::ModalWindow>();
            windowObject = &window;
            e.CreateRoot("Watch").AddComponent<VersionCheck>().NetworkCheckWindow =
                engine::Ref<ui::kit::ModalWindow>(&modal);
        });
    }
    // Goes from user to used: the watch's objects first, then the probe that works through the web
    // client, then the client itself, which was built on the engine.
    void TearDown() override {
        engine.DestroyAll();
        probe.reset();
        web.reset();
    }

    // Port 0 lets the system choose a free one. The port actually taken is stored, so a later call
    // can bring the site back at the address the probe already has.
    void StartSite(int onPort) {
        services::StandInServer::Options options;
        options.port = onPort;
        site = std::make_unique<services::StandInServer>(options);
        ASSERT_TRUE(site->Start());
        port = site->port();
    }
    // Frames in real time until no probe is in flight (at most 5 s).
    void Settle() {
        // Uses the steady clock because the manual one stands still here; waiting for a reply
        // therefore cannot push a probe past its time-out.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (probe->probesInFlight() > 0 && std::chrono::steady_clock::now() < until);
        ASSERT_EQ(probe->probesInFlight(), 0u) << "a probe did not report";
    }
    // Ten seconds is the watch's interval, so one frame after the step exactly one probe must be
    // out.
    void NextProbe() {
        clock.AdvanceSeconds(10);
        engine.Frame();
        ASSERT_EQ(probe->probesInFlight(), 1u);
        Settle();
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    std::unique_ptr<services::StandInServer> site;
    int port = 0;
    std::unique_ptr<http::WebClient> web;
    std::unique_ptr<connectivity::NetworkProbe> probe;
    engine::Object* windowObject = nullptr;
};

TEST_F(LiveConnectivity, TheAlertShowsWhileTheTestSiteIsDownAndGoesWhenItIsBack) {
    engine.Frame();  // Start: the first probe
    Settle();
    EXPECT_FALSE(windowObject->activeSelf());
    EXPECT_EQ(site->RequestCount("connectivity"), 1);

    site.reset();  // the site goes away: connections are refused
    NextProbe();
    EXPECT_TRUE(windowObject->activeSelf());
    NextProbe();
    EXPECT_TRUE(windowObject->activeSelf()) << "still down";

    StartSite(port);  // back on the same address
    NextProbe();
    EXPECT_FALSE(windowObject->activeSelf());
    // The restarted site is a new server with its own count, so this 1 is the probe sent after its
    // return.
    EXPECT_EQ(site->RequestCount("connectivity"), 1);
}

TEST_F(LiveConnectivity, AHeldReplyCountsWhenReleasedAndFailsPastTheTimeOut) {
    engine.Frame();
    Settle();
    services::Fault hold;
    hold.noReply = true;
    site->SetFault("connectivity", hold);
    clock.AdvanceSeconds(10);
    engine.Frame();  // probe A, held
    // One second is inside the 2-second time-out, so A must still be in flight after this frame.
    clock.AdvanceSeconds(1);
    engine.Frame();
    EXPECT_EQ(probe->probesInFlight(), 1u);
    site->ClearFaults();  // answers the held request: A reports a working network
    Settle();
    EXPECT_FALSE(windowObject->activeSelf());

    site->SetFault("connectivity", hold);
    clock.AdvanceSeconds(10);
    engine.Frame();  // probe B, held past its 2-second time-out
    // 2.5 seconds is past B's time-out but short of the next 10-second interval, so the alert can
    // only come from B.
    clock.AdvanceSeconds(2.5);
    engine.Frame();
    Settle();
    EXPECT_TRUE(windowObject->activeSelf());
    site->ClearFaults();
}

}  // namespace
}  // namespace zarvo::test
