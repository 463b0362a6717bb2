// The web client's list of requests in flight, shared with the handles it gave out so that a
// handle can abort its request and notice when the client has gone. Frame loop only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/http/Transport.h"

namespace zarvo::http::detail {

struct RequestTable {
    struct Entry {
        std::uint64_t id = 0;
        TransferId transfer = 0;
        std::optional<engine::Ticks> deadline;
        std::function<void(Reply)> done;
    };

    explicit RequestTable(Transport& t) : transport(t) {}

    Entry* Find(std::uint64_t id) {
        auto at = std::ranges::find(entries, id, &Entry::id);
        return at == entries.end() ? nullptr : &*at;
    }
    // Removes the entry and hands it back, so its completion can run after the table changed.
    std::optional<Entry> Take(std::uint64_t id) {
        auto at = std::ranges::find(entries, id, &Entry::id);
        if (at == entries.end()) return std::nullopt;
        Entry entry = std::move(*at);
        entries.erase(at);
        return entry;
    }
    void Abort(std::uint64_t id) {
        if (auto entry = Take(id)) transport.Abort(entry->transfer);
    }

    Transport& transport;
    std::vector<Entry> entries;
    std::uint64_t lastId = 0;
};

}  // namespace zarvo::http::detail
