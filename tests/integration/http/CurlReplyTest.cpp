/*
 * Hands made-up curl results to ReplyFromCurl and checks the outcome, status, error text and body
 * that come back, with no transfer and no server. The table shows the rule: when curl succeeded
 * the HTTP status decides, and when it failed the question is whether a status had already
 * arrived.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/http/curl/CurlReply.h"

namespace zarvo::http {
namespace {

// The failures a loopback server cannot produce (name resolution, TLS, time-outs, a read error on
// either side of the status line) are checked here against the mapping itself.
TEST(CurlTransportReplyMapping, CurlResultsMapToOutcomes) {
    struct Case {
        int code;
        long status;
        std::string detail;
        Result result;
        std::string error;  // exact, or the start when `exact` is false
        bool exact = true;
    };
    // Leads the error of a transfer that broke after its status: CURLE_RECV_ERROR with status 200
    // expects it, while the same code with status 0 is a ConnectionError without it.
    const std::string data = "Data processing error, see Download Handler error: ";
    // Where curl's own wording is expected it is asked of the linked library, since it can differ
    // between curl versions. One detail ends in a newline that its expected error lacks, so the
    // mapping has to trim it.
    const Case cases[] = {
        {CURLE_OK, 302, "", Result::Success, ""},
        {CURLE_OK, 404, "", Result::ProtocolError, "HTTP/1.1 404 Not Found"},
        {CURLE_OK, 503, "", Result::ProtocolError, "HTTP/1.1 503 Service Unavailable"},
        {CURLE_COULDNT_RESOLVE_HOST, 0, "Could not resolve host: x.invalid",
         Result::ConnectionError, "Cannot resolve destination host"},
        {CURLE_COULDNT_RESOLVE_PROXY, 0, "", Result::ConnectionError,
         "Cannot resolve destination host"},
        {CURLE_OPERATION_TIMEDOUT, 0, "", Result::ConnectionError, "Request timeout"},
        {CURLE_PEER_FAILED_VERIFICATION, 0, "", Result::ConnectionError,
         "Unable to complete SSL connection"},
        {CURLE_SSL_CONNECT_ERROR, 0, "", Result::ConnectionError,
         "Unable to complete SSL connection"},
        {CURLE_RECV_ERROR, 0, "Connection reset by peer\n", Result::ConnectionError,
         std::string(curl_easy_strerror(CURLE_RECV_ERROR)) + ": Connection reset by peer"},
        {CURLE_SEND_ERROR, 0, "", Result::ConnectionError, curl_easy_strerror(CURLE_SEND_ERROR)},
        {CURLE_RECV_ERROR, 200, "Connection reset by peer", Result::DataProcessingError,
         data + curl_easy_strerror(CURLE_RECV_ERROR) + ": Connection reset by peer"},
        {CURLE_WRITE_ERROR, 200, "", Result::DataProcessingError,
         data + curl_easy_strerror(CURLE_WRITE_ERROR)},
        {CURLE_TOO_MANY_REDIRECTS, 302, "", Result::DataProcessingError, data, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(curl_easy_strerror(static_cast<CURLcode>(c.code)));
        SCOPED_TRACE(c.status);
        const Reply reply = ReplyFromCurl({c.code, c.status, c.detail}, "the body");
        EXPECT_EQ(reply.result, c.result);
        EXPECT_EQ(reply.status, c.status);
        if (c.exact)
            EXPECT_EQ(reply.error, c.error);
        else
            EXPECT_TRUE(reply.error.starts_with(c.error)) << reply.error;
        // Only a reply that arrived whole hands its body on.
        const bool whole = c.code == CURLE_OK;
        // A 404 keeps its body because curl itself succeeded; a 200 that ended in CURLE_RECV_ERROR
        // must come back empty, so that no caller takes part of a body for the whole.
        EXPECT_EQ(reply.body, whole ? "the body" : "");
    }
}

}  // namespace
}  // namespace zarvo::http
