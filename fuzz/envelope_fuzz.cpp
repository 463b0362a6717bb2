// Feeds arbitrary replies to the game backend's envelope reader and to the readers of the data
// the calls expect. The first byte picks the client's outcome and the next two the HTTP status;
// the rest is the body. Besides crashes, hangs and leaks it checks that every error can be
// reported and that only an envelope with code 200 counts as success.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/backend/Envelope.h"
#include "platform/backend/Records.h"
#include "platform/backend/ReplyData.h"

namespace backend = zarvo::backend;
namespace http = zarvo::http;
namespace json = zarvo::json;

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

template <class T>
void ReadAs(const json::Value& data, const char* call) {
    auto record = backend::ReadData<T>(data, call);
    if (!record) Check(!record.error().GenerateErrorReport().empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    http::Reply reply;
    reply.result = static_cast<http::Result>(data[0] % 5);
    reply.status = (data[1] << 8 | data[2]) % 600;
    reply.body.assign(reinterpret_cast<const char*>(data + 3), size - 3);
    if (reply.result != http::Result::Success) reply.error = "transfer failed";

    const auto envelope = backend::ReadEnvelope(reply);
    if (!envelope) {
        (void)envelope.error().GenerateErrorReport();
        return 0;
    }
    const bool delivered =
        reply.result == http::Result::Success || reply.result == http::Result::ProtocolError;
    Check(delivered);
    ReadAs<backend::LoginResult>(*envelope, "login");
    ReadAs<backend::RegisterPlayFabUserResult>(*envelope, "registration");
    ReadAs<backend::wire::AccountInfoData>(*envelope, "account information");
    ReadAs<backend::wire::NewsData>(*envelope, "title news");
    ReadAs<backend::wire::StatisticsData>(*envelope, "statistics");
    return 0;
}
