/*
 * Drives a NetworkProbe through a WebClient whose transport is scripted and a clock that is moved
 * by hand, so answers, failures and time-outs happen only when a test asks for them. The usual
 * path is Make, Start, a Frame that brings the requests to the transport, a scripted answer, and
 * one more Frame that delivers the result. A result of 0 means a site answered, 1 that there was
 * no connection to try, and 2 that no site could be reached. The last test checks the loopback and
 * site-list helpers without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/connectivity/NetworkInterfaces.h"
#include "platform/connectivity/NetworkProbe.h"
#include "platform/engine/Engine.h"
#include "platform/http/WebClient.h"
#include "tests/support/ScriptedTransport.h"

namespace zarvo::test {
namespace {

using connectivity::NetworkProbe;

class Probe : public ::testing::Test {
  protected:
    Probe() {
        auto owned = std::make_unique<ScriptedTransport>();
        // Taken before the move, since the client owns the transport afterwards; the pointer is
        // good only while the client keeps it.
        transport = owned.get();
        web = std::make_unique<http::WebClient>(engine, std::move(owned));
    }
    std::unique_ptr<NetworkProbe> Make(std::vector<std::string> sites, bool connected = true) {
        // The 3 is the time-out in seconds that the tests step across. `connected` is copied into
        // the lambda but `up` is read through the fixture, so a test can cut and restore the
        // network of an existing probe.
        return std::make_unique<NetworkProbe>(*web, std::move(sites), 3,
                                              [this, connected] { return connected && up; });
    }
    // Starts a probe that writes its result into the returned slot.
    std::shared_ptr<std::optional<int>> Start(NetworkProbe& probe) {
        // Shared by the callback and the test, so a result may arrive after Start has returned.
        // The optional tells "no result yet" from a result of 0.
        auto result = std::make_shared<std::optional<int>>();
        probe.StartProbe([result](int r) {
            EXPECT_FALSE(*result) << "one result per probe";
            *result = r;
        });
        return result;
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    ScriptedTransport* transport = nullptr;
    std::unique_ptr<http::WebClient> web;
    bool up = true;
};

const std::vector<std::string> kSites{"https://a.example/generate_204", "https://b.example/check"};

TEST_F(Probe, NoConnectionAnswersOneBeforeTheStartReturnsAndSendsNothing) {
    auto probe = Make(kSites, false);
    auto result = Start(*probe);
    ASSERT_TRUE(*result);
    EXPECT_EQ(**result, 1);
    EXPECT_TRUE(transport->all().empty());
}

TEST_F(Probe, TheFirstSiteToAnswerMakesItWorkAndTheOthersAreDropped) {
    auto probe = Make(kSites);
    auto result = Start(*probe);
    engine.Frame();
    auto waiting = transport->Waiting();
    ASSERT_EQ(waiting.size(), 2u);
    for (auto* p : waiting) {
        EXPECT_EQ(p->spec.method, "HEAD");
        EXPECT_TRUE(p->spec.body.empty());
    }
    EXPECT_EQ(waiting[0]->spec.url, kSites[0]);
    EXPECT_FALSE(*result) << "results come in the frame loop, not inside the start";
    transport->Fail(*waiting[1], 404);  // any HTTP answer is an answer
    engine.Frame();
    ASSERT_TRUE(*result);
    EXPECT_EQ(**result, 0);
    // The request to the first site was still waiting and is cancelled once the second has
    // answered.
    EXPECT_EQ(transport->aborted(), 1);
    EXPECT_EQ(probe->probesInFlight(), 0u);
}

TEST_F(Probe, NoSiteAnsweringGivesTwoOnceAllHaveFailedOrTimedOut) {
    auto probe = Make(kSites);
    auto result = Start(*probe);
    engine.Frame();
    transport->Unreachable(*transport->Waiting()[0]);
    engine.Frame();
    EXPECT_FALSE(*result) << "the other site may still answer";
    // 2.9 s stays just inside the 3 s limit; the further 0.2 s makes 3.1 s and ends the wait.
    clock.AdvanceSeconds(2.9);
    engine.Frame();
    EXPECT_FALSE(*result);
    clock.AdvanceSeconds(0.2);  // past the 3-second time-out of the hanging one
    engine.Frame();
    ASSERT_TRUE(*result);
    EXPECT_EQ(**result, 2);
}

TEST_F(Probe, OverlappingProbesEachReportOnTheirOwnAndANetworkComesAndGoes) {
    auto probe = Make({kSites[0]});
    auto first = Start(*probe);
    engine.Frame();
    auto second = Start(*probe);
    engine.Frame();
    auto waiting = transport->Waiting();
    ASSERT_EQ(waiting.size(), 2u);
    // The first probe sent its request one frame earlier, so entry 1 belongs to the second probe.
    transport->Ok(*waiting[1], "", 204);
    engine.Frame();
    EXPECT_FALSE(*first);
    EXPECT_EQ(*second, 0);
    transport->Unreachable(*waiting[0]);
    engine.Frame();
    EXPECT_EQ(*first, 2);

    up = false;
    // An empty optional never equals 1, so this also proves that the answer came inside the start,
    // without a frame.
    EXPECT_EQ(*Start(*probe), 1);
    up = true;
    auto again = Start(*probe);
    engine.Frame();
    transport->Ok(*transport->Next(), "", 204);
    engine.Frame();
    EXPECT_EQ(*again, 0);
}

TEST_F(Probe, SitesOnThisMachineNeedNoOtherInterfaceAndNoSitesMeansUnreachable) {
    // The connection check says no here, yet the request goes out because the only site is on
    // loopback.
    auto local = Make({"http://127.0.0.1:8080/generate_204"}, false);
    auto result = Start(*local);
    EXPECT_FALSE(*result) << "loopback is connection enough for a loopback site";
    engine.Frame();
    transport->Ok(*transport->Next(), "", 204);
    engine.Frame();
    EXPECT_EQ(*result, 0);

    auto none = Make({});
    auto empty = Start(*none);
    engine.Frame();
    EXPECT_EQ(*empty, 2);
}

TEST(NetworkInterfaces, LoopbackAddressesAreTold) {
    for (const char* url : {"http://127.0.0.1:4000/x", "http://localhost/", "http://[::1]:80/",
                            "http://user@127.9.8.7/", "127.0.0.1"})
        EXPECT_TRUE(connectivity::IsLoopbackUrl(url)) << url;
    // Hosts that merely begin with a loopback name or address must not match, so the whole host
    // has to be compared.
    for (const char* url : {"https://example.com/", "http://127.0.0.1.example.com/",
                            "http://128.0.0.1/", "http://[::2]/", "http://localhost.evil/"})
        EXPECT_FALSE(connectivity::IsLoopbackUrl(url)) << url;
    EXPECT_EQ(connectivity::ParseSites("  a  b\tc\n"), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace zarvo::test
