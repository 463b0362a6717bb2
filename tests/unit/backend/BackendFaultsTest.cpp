/*
 * Runs the fault parser over a table of texts, each naming a call, an equals sign and
 * comma-separated items, and checks that a refused text leaves both outputs untouched.
 */
#include <gtest/gtest.h>

#include "services/BackendFaults.h"

namespace zarvo::services {
namespace {

TEST(BackendFaultSpec, ParsesKnownItemsForTheCallsTheyFit) {
    struct Case {
        const char* text;
        bool ok;
        BackendFault fault;
    };
    // A bare "throttled" means 8 seconds, and a number after the colon replaces that. The refused
    // texts cover values out of range, an unknown item, a call name in the wrong case, an empty
    // item list and a missing equals sign.
    const std::vector<Case> cases{
        {"GetTitleNews=status:503,delay:100", true, {.status = 503, .delayMs = 100}},
        {"GetTitleNews=noreply", true, {.noReply = true}},
        {"UpdateUserData=garbage", true, {.garbage = true}},
        {"UpdateUserData=truncate", true, {.truncate = true}},
        {"GetPlayerStatistics=throttled", true, {.throttledSeconds = 8}},
        {"GetPlayerStatistics=throttled:3", true, {.throttledSeconds = 3}},
        {"GetAccountInfo=notauthenticated", true, {.notAuthenticated = true}},
        {"UpdatePlayerStatistics=clientstatsnotallowed", true, {.clientStatsNotAllowed = true}},
        // Only session calls have a ticket to refuse, only statistics updates the title setting.
        {"LoginWithEmailAddress=notauthenticated", false, {}},
        {"GetPlayerStatistics=clientstatsnotallowed", false, {}},
        {"GetTitleNews=status:700", false, {}},
        {"GetTitleNews=throttled:0", false, {}},
        {"GetTitleNews=mode:fenced", false, {}},
        {"getTitleNews=noreply", false, {}},
        {"GetTitleNews=", false, {}},
        {"GetTitleNews", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string call = "before";
        // Starts from a value no accepted case expects, so a parser that only adds to the old
        // fault fails: "GetTitleNews=noreply" must also clear the delay of 1.
        BackendFault fault{.delayMs = 1};
        EXPECT_EQ(ParseBackendFaultSpec(c.text, call, fault), c.ok);
        if (c.ok) {
            EXPECT_EQ(fault, c.fault);
            EXPECT_EQ(call, std::string(c.text).substr(0, std::string(c.text).find('=')));
        } else {
            EXPECT_EQ(call, "before");
            EXPECT_EQ(fault, BackendFault{.delayMs = 1});
        }
    }
}

}  // namespace
}  // namespace zarvo::services
