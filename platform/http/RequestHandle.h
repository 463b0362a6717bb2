// What the web client hands back for a request it sends: move-only, and dropping it aborts the
// request, so whoever holds it (a call in flight, a timed step, a fetch) leaves nothing behind when
// it goes. A handle that outlives its web client is inert. Frame loop only.
#pragma once

#include <cstdint>
#include <memory>

namespace zarvo::http {

namespace detail {
struct RequestTable;
}

class RequestHandle {
  public:
    RequestHandle() = default;
    ~RequestHandle() { Abort(); }
    RequestHandle(RequestHandle&& other) noexcept;
    RequestHandle& operator=(RequestHandle&& other) noexcept;
    RequestHandle(const RequestHandle&) = delete;
    RequestHandle& operator=(const RequestHandle&) = delete;

    // Ends the request without its completion; nothing happens once it has finished.
    void Abort();
    // Sent and not finished, aborted or ended with its web client.
    bool pending() const;

  private:
    friend class WebClient;
    RequestHandle(std::weak_ptr<detail::RequestTable> table, std::uint64_t id)
        : table_(std::move(table)), id_(id) {}

    std::weak_ptr<detail::RequestTable> table_;
    std::uint64_t id_ = 0;
};

}  // namespace zarvo::http
