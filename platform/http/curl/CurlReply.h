// Turns the end of a curl transfer into a Reply. Curl's result code travels as a plain int so
// this header stays free of curl's own.
#pragma once

#include <string>

#include "platform/http/Transport.h"

namespace zarvo::http {

struct CurlResult {
    int code = 0;        // the transfer's CURLcode
    long status = 0;     // the last HTTP status received, 0 when none was
    std::string detail;  // curl's error buffer for this transfer, often empty
};

Reply ReplyFromCurl(const CurlResult& result, std::string body);

// "HTTP/1.1 404 Not Found"; just "HTTP/1.1 <status>" for codes without a known phrase.
std::string StatusLine(long status);

}  // namespace zarvo::http
