#include "platform/http/WebClient.h"

#include <utility>
#include <vector>

#include "platform/http/RequestTable.h"

namespace zarvo::http {
WebClient::WebClient(engine::Engine& engine, std::unique_ptr<Transport> transport)
    : engine_(engine),
      transport_(std::move(transport)),
      table_(std::make_shared<detail::RequestTable>(*transport_)) {
    hook_ = engine_.AddHook(engine::Phase::Transfers, [this] { Poll(); });
    probe_ = engine_.AddBusyProbe([this] { return transport_->InFlight() > 0; });
}

WebClient::~WebClient() {
    // The table goes first, so that handles still held become inert before the transport ends
    // the transfers (the transport's own destructor drops them without their completions).
    table_.reset();
    engine_.RemoveHook(hook_);
    engine_.RemoveBusyProbe(probe_);
}

std::size_t WebClient::active() const {
    return table_->entries.size();
}

RequestHandle WebClient::Send(RequestSpec spec, double timeoutSeconds, Completion done) {
    const std::uint64_t id = ++table_->lastId;
    detail::RequestTable::Entry entry;
    entry.id = id;
    entry.done = std::move(done);
    if (timeoutSeconds > 0) entry.deadline = engine_.time() + engine::Seconds(timeoutSeconds);
    table_->entries.push_back(std::move(entry));
    // The transport never completes inside Start, so the entry is in place when it does.
    const TransferId transfer = transport_->Start(
        std::move(spec), [this, id](Reply reply) { Deliver(id, std::move(reply)); });
    if (auto* started = table_->Find(id)) started->transfer = transfer;
    return RequestHandle(table_, id);
}

void WebClient::Deliver(std::uint64_t id, Reply reply) {
    auto entry = table_->Take(id);
    if (entry && entry->done) entry->done(std::move(reply));
}

// Replies first, then time-outs: a reply that arrives in the frame its time-out ends still wins.
// Completions may send or abort requests, so the expired ones are listed before any of them runs.
void WebClient::Poll() {
    transport_->Poll();
    const engine::Ticks now = engine_.time();
    std::vector<std::uint64_t> expired;
    for (const auto& entry : table_->entries)
        if (entry.deadline && now >= *entry.deadline) expired.push_back(entry.id);
    for (std::uint64_t id : expired) {
        auto entry = table_->Take(id);
        if (!entry) continue;  // aborted by an earlier completion
        transport_->Abort(entry->transfer);
        if (entry->done) entry->done(Reply{Result::ConnectionError, 0, {}, kTimeoutError});
    }
}

}  // namespace zarvo::http
