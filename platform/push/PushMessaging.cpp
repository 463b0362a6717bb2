#include "platform/push/PushMessaging.h"

#include <random>
#include <utility>

namespace zarvo::push {
namespace {

std::string RandomToken() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::string token;
    for (int i = 0; i < 64; ++i) token += kDigits[source() % 16];
    return token;
}

}  // namespace

PushMessaging::PushMessaging(std::string installationToken)
    : installationToken_(installationToken.empty() ? RandomToken() : std::move(installationToken)),
      thread_([this] { Run(); }) {}

PushMessaging::~PushMessaging() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void PushMessaging::AddTokenReceived(TokenHandler handler) {
    bool first = false;
    {
        std::lock_guard lock(handlersMutex_);
        tokenHandlers_.push_back(std::move(handler));
        first = !std::exchange(registered_, true);
    }
    if (first) DeliverToken(installationToken_);
}

void PushMessaging::AddMessageReceived(MessageHandler handler) {
    std::lock_guard lock(handlersMutex_);
    messageHandlers_.push_back(std::move(handler));
}

void PushMessaging::DeliverToken(std::string token) {
    Post([this, token = std::move(token)] {
        std::vector<TokenHandler> handlers;
        {
            std::lock_guard lock(handlersMutex_);
            handlers = tokenHandlers_;
        }
        const TokenReceivedEventArgs args{token};
        for (auto& h : handlers) h(this, args);
    });
}

void PushMessaging::DeliverMessage(PushMessage message) {
    Post([this, message = std::move(message)] {
        std::vector<MessageHandler> handlers;
        {
            std::lock_guard lock(handlersMutex_);
            handlers = messageHandlers_;
        }
        const MessageReceivedEventArgs args{message};
        for (auto& h : handlers) h(this, args);
    });
}

void PushMessaging::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (queue_.empty() && !busy_); });
}

void PushMessaging::Post(std::function<void()> report) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        queue_.push_back(std::move(report));
    }
    wake_.notify_one();
}

void PushMessaging::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) break;
        auto report = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        report();
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace zarvo::push
