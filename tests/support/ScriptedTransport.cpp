/*
 * Holds started requests until a test answers them, and queues the answers until Poll runs their
 * completions. Requests stay in all_ after they end; since push_back on a deque leaves its
 * elements in place, the pointers that Next, Waiting and ready_ hand around stay valid.
 */
#include "tests/support/ScriptedTransport.h"

#include <algorithm>

namespace zarvo::test {

http::TransferId ScriptedTransport::Start(http::RequestSpec spec, Completion done) {
    all_.push_back({++lastId_, std::move(spec), std::move(done)});
    return lastId_;
}

void ScriptedTransport::Abort(http::TransferId id) {
    // Counts a request once, however often it is aborted.
    for (auto& p : all_)
        if (p.id == id && !p.aborted) {
            p.aborted = true;
            ++aborted_;
        }
    std::erase_if(ready_, [id](const auto& r) { return r.first->id == id; });
}

void ScriptedTransport::Poll() {
    // Emptied before the completions run, so an answer given inside one waits for the next Poll.
    auto ready = std::move(ready_);
    ready_.clear();
    // An earlier completion in this round may have aborted this request.
    for (auto& [p, reply] : ready)
        if (!p->aborted) p->done(std::move(reply));
}

std::size_t ScriptedTransport::InFlight() const {
    // An answered request no longer counts, even before Poll delivers it.
    return std::count_if(all_.begin(), all_.end(),
                         [](const Pending& p) { return !p.answered && !p.aborted; });
}

ScriptedTransport::Pending* ScriptedTransport::Next() {
    for (auto& p : all_)
        if (!p.answered && !p.aborted) return &p;
    return nullptr;
}

std::vector<ScriptedTransport::Pending*> ScriptedTransport::Waiting() {
    std::vector<Pending*> out;
    for (auto& p : all_)
        if (!p.answered && !p.aborted) out.push_back(&p);
    return out;
}

void ScriptedTransport::Answer(Pending& p, http::Reply reply) {
    p.answered = true;
    ready_.push_back({&p, std::move(reply)});
}

void ScriptedTransport::Ok(Pending& p, std::string body, long status) {
    Answer(p, {http::Result::Success, status, std::move(body), ""});
}

void ScriptedTransport::Fail(Pending& p, long status, std::string body) {
    Answer(p, {http::Result::ProtocolError, status, std::move(body),
               "HTTP/1.1 " + std::to_string(status)});
}

void ScriptedTransport::Unreachable(Pending& p) {
    Answer(p, {http::Result::ConnectionError, 0, "", "Cannot connect to destination host"});
}

}  // namespace zarvo::test
