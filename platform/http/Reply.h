// How a web request ended: the one result kind of the web layer, read by the transport's
// completions, the web client's callers and the awaitable WebRequest alike.
#pragma once

#include <string>

namespace zarvo::http {

enum class Result {
    InProgress,           // not finished yet; a finished Reply never holds it
    Success,              // a reply with a status below 400
    ConnectionError,      // no connection, refused, reset, name not resolved, timed out, aborted
    ProtocolError,        // the service answered with a status of 400 or above
    DataProcessingError,  // the reply could not be received or processed as sent
};

struct Reply {
    Result result = Result::InProgress;
    long status = 0;    // HTTP status, 0 when none was received
    std::string body;   // the whole reply body, also for error statuses
    std::string error;  // the client's error text; empty on success
};

}  // namespace zarvo::http
