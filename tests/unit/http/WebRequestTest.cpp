/*
 * Checks WebRequest as a coroutine uses it, and the escaping of text for URLs. A coroutine on a
 * host object sends a request and suspends; the transport's reply or the engine clock's time-out
 * settles it, and the next frame resumes the coroutine with the result. Stopping the coroutine has
 * to abort the transfer it was waiting for.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/http/UrlEscape.h"
#include "platform/http/WebClient.h"
#include "platform/http/WebRequest.h"
#include "tests/support/ScriptedTransport.h"
#include "tests/support/Spawn.h"

namespace zarvo::http {
namespace {

// Has no behaviour of its own; it is there to start and stop coroutines on.
struct Host : engine::Behaviour<Host> {};

struct WebRequests : ::testing::Test {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    test::ScriptedTransport* transport = new test::ScriptedTransport;
    // Takes ownership of the transport. As a plain member it lives as long as the fixture, so
    // `transport` stays valid throughout each test.
    WebClient client{engine, std::unique_ptr<Transport>(transport)};
    Host& host = engine.CreateRoot("host").AddComponent<Host>();
    // A coroutine lambda reads its captures through the closure object, not from its own frame.
    // The closure must therefore outlive each suspension, which a temporary passed to
    // StartCoroutine would not.
    test::ClosureKeeper spawn;

    void Tick(double s) {
        clock.AdvanceSeconds(s);
        engine.Frame();
    }
};

TEST_F(WebRequests, AStepResumesInTheFrameItsReplyArrivesWithTheResult) {
    // Only the coroutine writes to this, so InProgress also means that it has not resumed.
    WebRequest::Result seen = WebRequest::Result::InProgress;
    std::string body;
    host.StartCoroutine(spawn([&]() -> engine::Routine {
        auto r = WebRequest::Post("https://svc/x", "{}");
        r->SetRequestHeader("A", "1");
        r->SetRequestHeader("B", "2");
        co_await r->SendWebRequest(&client);
        seen = r->result();
        body = r->text();
    }));
    // No frame has run yet: the coroutine gets as far as its co_await within StartCoroutine, and
    // the request is already with the transport.
    auto* p = transport->Next();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->spec.method, "POST");
    EXPECT_EQ(p->spec.body, "{}");
    EXPECT_EQ(p->spec.headers,
              (std::vector<std::pair<std::string, std::string>>{{"A", "1"}, {"B", "2"}}));
    Tick(0.1);
    EXPECT_EQ(seen, WebRequest::Result::InProgress);
    transport->Ok(*p, "done");
    Tick(0.1);
    EXPECT_EQ(seen, WebRequest::Result::Success);
    EXPECT_EQ(body, "done");
}

TEST_F(WebRequests, TimeOutsRunOnTheEngineClock) {
    WebRequest::Result seen = WebRequest::Result::InProgress;
    std::string error;
    host.StartCoroutine(spawn([&]() -> engine::Routine {
        auto r = WebRequest::Get("https://svc/slow");
        r->SetTimeout(60);
        co_await r->SendWebRequest(&client);
        seen = r->result();
        error = r->error();
    }));
    // The clock is moved by hand, so the minute costs no real time. At 59.9 s nothing may happen;
    // the next 0.1 s reaches the limit.
    Tick(59.9);
    EXPECT_EQ(seen, WebRequest::Result::InProgress);
    Tick(0.1);
    EXPECT_EQ(seen, WebRequest::Result::ConnectionError);
    EXPECT_EQ(error, "Request timeout");
    EXPECT_EQ(transport->aborted(), 1);
    EXPECT_EQ(client.active(), 0u);
}

TEST_F(WebRequests, StoppingTheStepAbortsItsTransfer) {
    host.StartCoroutine(spawn([&]() -> engine::Routine {
        auto r = WebRequest::Get("https://svc/forever");
        co_await r->SendWebRequest(&client);
        ADD_FAILURE() << "a stopped step never reads its reply";
    }));
    EXPECT_EQ(transport->InFlight(), 1u);
    EXPECT_TRUE(engine.Busy());
    // The request is a local of the suspended coroutine. Stopping goes through to the transfer
    // without a frame, as the counts right after it show.
    host.StopAllCoroutines();
    EXPECT_EQ(transport->InFlight(), 0u);
    EXPECT_EQ(transport->aborted(), 1);
    EXPECT_FALSE(engine.Busy());
}

TEST(UrlEscape, KeepsTheUnreservedSetAndWritesBlanksAsPlusAndLowerCaseHex) {
    // A blank becomes "+", so a real plus must be written as %2b to stay distinct. Escaping goes
    // byte by byte: the accented letter is two bytes in UTF-8 and gives %c3%a9. Bytes from 0x80 up
    // must be read as unsigned to give two digits.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"abcXYZ019", "abcXYZ019"},
        {"()*-._~", "()*-._~"},
        {"a b", "a+b"},
        {"50% off!", "50%25+off%21"},
        {"a+b/c?d=e&f#g", "a%2bb%2fc%3fd%3de%26f%23g"},
        {"caf\xc3\xa9", "caf%c3%a9"},
        {"line\nbreak\t", "line%0abreak%09"},
        {"'quote\"", "%27quote%22"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeUrlText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace zarvo::http
