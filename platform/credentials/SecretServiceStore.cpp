// Runs on the worker thread (the libsecret calls) and the frame loop (the public calls).
#include "platform/credentials/SecretServiceStore.h"

#include <libsecret/secret.h>

#include <future>

#include "platform/engine/HandOver.h"

namespace zarvo::credentials {
namespace {

// Built once, on first use. The store, clear and lookup calls all pass this schema and the "entry"
// attribute, so an entry is found again only under the same schema and name. The null-named
// attribute ends the list.
const SecretSchema& Schema() {
    static const SecretSchema schema = {
        SecretServiceStore::kSchemaName,
        SECRET_SCHEMA_NONE,
        {{"entry", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return schema;
}

// The library's message, taken out of its error (which is freed).
std::string Take(GError* error, const char* fallback) {
    if (!error) return fallback;
    std::string message = error->message ? error->message : fallback;
    g_error_free(error);
    return message;
}

std::expected<void, std::string> StoreNow(const std::string& name, const std::string& secret) {
    GError* error = nullptr;
    // The label is only what a keyring tool displays; lookups go by the "entry" attribute.
    const std::string label = "Zarvo " + name;
    const gboolean stored =
        secret_password_store_sync(&Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   secret.c_str(), nullptr, &error, "entry", name.c_str(), nullptr);
    if (!stored || error)
        return std::unexpected(Take(error, "the Secret Service did not store the entry"));
    return {};
}

// The call's return value merely tells whether something was removed. It is ignored so that
// clearing a missing entry succeeds; only a set error counts as failure.
std::expected<void, std::string> DeleteNow(const std::string& name) {
    GError* error = nullptr;
    secret_password_clear_sync(&Schema(), nullptr, &error, "entry", name.c_str(), nullptr);
    if (error) return std::unexpected(Take(error, "the Secret Service could not remove the entry"));
    return {};
}

std::expected<std::optional<std::string>, std::string> ReadNow(const std::string& name) {
    GError* error = nullptr;
    gchar* found =
        secret_password_lookup_sync(&Schema(), nullptr, &error, "entry", name.c_str(), nullptr);
    if (error) {
        if (found) secret_password_free(found);
        return std::unexpected(Take(error, "the Secret Service could not be read"));
    }
    // A locked collection answers like a missing entry: nothing and no error.
    if (!found) return std::optional<std::string>{};
    // Copied first, because the library's buffer must be released with its own free function.
    std::string secret = found;
    secret_password_free(found);
    return std::optional<std::string>(std::move(secret));
}

}  // namespace

SecretServiceStore::SecretServiceStore(engine::HandOver& handOver)
    : handOver_(handOver), worker_([this] { Work(); }) {}

SecretServiceStore::~SecretServiceStore() {
    {
        // Set under the lock, so the worker cannot check the condition, miss the change and then
        // sleep through the notification.
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();  // the writes asked for still happen: a login stored at quit stays stored
}

void SecretServiceStore::Post(std::function<void()> job) {
    {
        std::lock_guard guard(lock_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

// One worker takes jobs from the front, so they run in the order they were posted. When stopping
// with two jobs queued, it runs both, finds the queue empty and returns.
void SecretServiceStore::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and nothing left to do
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs with the lock released, so a slow keyring call does not block a caller that is
        // posting the next job.
        job();
    }
}

// Called on the worker, it passes the callback to the frame loop. The posted job captures the
// callback and outcome but not this store, so it may run after the store is gone. The hand-over
// must outlive the store, since jobs finished during destruction still post to it.
void SecretServiceStore::Report(Done done, std::expected<void, std::string> outcome) {
    if (!done) return;
    handOver_.Post([done = std::move(done), outcome = std::move(outcome)] { done(outcome); });
}

// Name and secret are captured by copy, as the caller's strings may be gone when the job runs.
void SecretServiceStore::Store(const std::string& name, const std::string& secret, Done done) {
    Post([this, name, secret, done = std::move(done)]() mutable {
        Report(std::move(done), StoreNow(name, secret));
    });
}

void SecretServiceStore::Delete(const std::string& name, Done done) {
    Post([this, name, done = std::move(done)]() mutable {
        Report(std::move(done), DeleteNow(name));
    });
}

// Queues behind earlier writes and blocks the caller until the worker has answered, so a Read
// right after a Store of the same name sees that write's effect. Called from the worker itself, it
// would wait forever.
std::expected<std::optional<std::string>, std::string> SecretServiceStore::Read(
    const std::string& name) {
    std::promise<std::expected<std::optional<std::string>, std::string>> result;
    auto answer = result.get_future();
    // Capturing the local promise by reference holds up because get() below does not return before
    // the job has set the value.
    Post([&result, name] { result.set_value(ReadNow(name)); });
    return answer.get();
}

}  // namespace zarvo::credentials
