// A transport whose replies a test gives by hand: every started request waits until the test
// answers it, in any order. Frame loop only, like the real one.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/http/Transport.h"

namespace zarvo::test {

class ScriptedTransport : public http::Transport {
  public:
    struct Pending {
        http::TransferId id;
        http::RequestSpec spec;
        Completion done;
        bool answered = false;
        bool aborted = false;
    };

    http::TransferId Start(http::RequestSpec spec, Completion done) override;
    void Abort(http::TransferId id) override;
    void Poll() override;
    std::size_t InFlight() const override;

    // The oldest request still waiting for an answer (nullptr if none).
    Pending* Next();
    std::vector<Pending*> Waiting();
    // Answers are delivered at the next Poll, like a real transfer finishing.
    void Answer(Pending& p, http::Reply reply);
    void Ok(Pending& p, std::string body, long status = 200);
    void Fail(Pending& p, long status, std::string body = "");
    void Unreachable(Pending& p);

    const std::deque<Pending>& all() const { return all_; }
    int aborted() const { return aborted_; }

  private:
    std::deque<Pending> all_;
    std::vector<std::pair<Pending*, http::Reply>> ready_;
    http::TransferId lastId_ = 0;
    int aborted_ = 0;
};

}  // namespace zarvo::test
