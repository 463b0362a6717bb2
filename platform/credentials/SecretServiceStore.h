// Credential entries in the desktop's Secret Service (gnome-keyring and the like) through
// libsecret, under a schema of our own with the entry's name as its one attribute. Without a
// session bus or a Secret Service every call fails with the reason, and nothing is written
// anywhere else.
//
// The library's calls block on D-Bus (a keyring write takes tens of milliseconds), so they run on
// a worker thread of this store, one after another in the order asked; the outcome of a write is
// handed to the frame loop. Destroying the store finishes the writes already asked for.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/credentials/CredentialStore.h"

namespace zarvo::engine {
class HandOver;
}

namespace zarvo::credentials {

class SecretServiceStore final : public CredentialStore {
  public:
    // The schema's name; the entries' labels start with "Zarvo".
    static constexpr const char* kSchemaName = "org.zarvo.Credentials";

    // Outcomes reach the frame loop through `handOver`.
    explicit SecretServiceStore(engine::HandOver& handOver);
    ~SecretServiceStore() override;
    SecretServiceStore(const SecretServiceStore&) = delete;
    SecretServiceStore& operator=(const SecretServiceStore&) = delete;

    void Store(const std::string& name, const std::string& secret, Done done) override;
    void Delete(const std::string& name, Done done) override;
    std::expected<std::optional<std::string>, std::string> Read(const std::string& name) override;

  private:
    void Post(std::function<void()> job);
    void Work();
    void Report(Done done, std::expected<void, std::string> outcome);

    engine::HandOver& handOver_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread worker_;  // last: starts once the rest is set up
};

}  // namespace zarvo::credentials
