/*
 * Moves, ends and queries a request through a weak reference to the table that lists it.
 */
#include "platform/http/RequestHandle.h"

#include <utility>

#include "platform/http/RequestTable.h"

namespace zarvo::http {

RequestHandle::RequestHandle(RequestHandle&& other) noexcept
    : table_(std::move(other.table_)), id_(std::exchange(other.id_, 0)) {}

RequestHandle& RequestHandle::operator=(RequestHandle&& other) noexcept {
    if (this != &other) {
        // The request held so far is ended first; otherwise it would run on with no handle left to
        // abort it.
        Abort();
        table_ = std::move(other.table_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void RequestHandle::Abort() {
    if (auto table = table_.lock()) table->Abort(id_);
    table_.reset();
    id_ = 0;
}

bool RequestHandle::pending() const {
    auto table = table_.lock();
    return table && table->Find(id_) != nullptr;
}

}  // namespace zarvo::http
