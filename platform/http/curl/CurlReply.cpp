#include "platform/http/curl/CurlReply.h"

#include <curl/curl.h>

#include <string_view>
#include <utility>

namespace zarvo::http {
namespace {

// How a finished transfer is reported:
//
//   curl result                      status  result               error text
//   CURLE_OK                         < 400   Success              (none)
//   CURLE_OK                         >= 400  ProtocolError        "HTTP/1.1 <status> <phrase>"
//   COULDNT_CONNECT                  any     ConnectionError      "Cannot connect to destination
//                                                                   host"
//   COULDNT_RESOLVE_HOST / _PROXY    any     ConnectionError      "Cannot resolve destination host"
//   OPERATION_TIMEDOUT               any     ConnectionError      "Request timeout"
//   SSL handshake or certificate     any     ConnectionError      "Unable to complete SSL
//                                                                   connection"
//   anything else (SEND_ERROR,       none    ConnectionError      curl's message and detail
//     GOT_NOTHING, RECV_ERROR, ...)
//   anything else (PARTIAL_FILE,     some    DataProcessingError  "Data processing error, see
//     BAD_CONTENT_ENCODING,                                         Download Handler error: "
//     WRITE_ERROR, RECV_ERROR, ...)                                 + curl's message and detail
//
// Whether a status arrived is what separates "never reached the service" from "the service
// answered but the reply broke on the way". The body is kept only when the reply is whole.

constexpr std::string_view kDataProcessing = "Data processing error, see Download Handler error: ";

std::string_view FixedConnectionText(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            return "Cannot connect to destination host";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Cannot resolve destination host";
        case CURLE_OPERATION_TIMEDOUT:
            return "Request timeout";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return "Unable to complete SSL connection";
        default:
            return {};
    }
}

std::string CurlMessage(CURLcode code, std::string_view detail) {
    std::string text = curl_easy_strerror(code);
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r'))
        detail.remove_suffix(1);
    if (!detail.empty()) {
        text += ": ";
        text += detail;
    }
    return text;
}

std::string_view ReasonPhrase(long status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return {};
    }
}

}  // namespace

std::string StatusLine(long status) {
    std::string line = "HTTP/1.1 " + std::to_string(status);
    if (auto phrase = ReasonPhrase(status); !phrase.empty()) {
        line += ' ';
        line += phrase;
    }
    return line;
}

Reply ReplyFromCurl(const CurlResult& result, std::string body) {
    Reply reply;
    reply.status = result.status;
    const auto code = static_cast<CURLcode>(result.code);

    if (code == CURLE_OK) {
        reply.body = std::move(body);
        if (result.status < 400) {
            reply.result = Result::Success;
        } else {
            reply.result = Result::ProtocolError;
            reply.error = StatusLine(result.status);
        }
        return reply;
    }

    if (auto fixed = FixedConnectionText(code); !fixed.empty()) {
        reply.result = Result::ConnectionError;
        reply.error = fixed;
    } else if (result.status == 0) {
        reply.result = Result::ConnectionError;
        reply.error = CurlMessage(code, result.detail);
    } else {
        reply.result = Result::DataProcessingError;
        reply.error = std::string(kDataProcessing) + CurlMessage(code, result.detail);
    }
    return reply;
}

}  // namespace zarvo::http
