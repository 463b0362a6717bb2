// Stand-in of the push-messaging client (no push service reaches this desktop). It has the two
// events the app listens to, the registration token and a received message, and reports them on
// a thread of its own, as the real client may. Once the first token handler is added it reports
// the installation's token, as the real client does after registering. Tests and the headless
// host deliver further tokens and messages. Adding handlers is safe from any thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zarvo::push {

struct TokenReceivedEventArgs {
    std::string Token;
};

struct PushMessage {
    std::optional<std::string> From;  // the sender; none when the service gave none
    std::string MessageId;
    std::map<std::string, std::string> Data;
};

struct MessageReceivedEventArgs {
    PushMessage Message;
};

// `sender` is the reporting client.
using TokenHandler = std::function<void(const void* sender, const TokenReceivedEventArgs& token)>;
using MessageHandler = std::function<void(const void* sender, const MessageReceivedEventArgs& e)>;

class PushMessaging {
  public:
    // `installationToken` is reported after the first subscription; a random one when empty.
    explicit PushMessaging(std::string installationToken = "");
    // Reports still queued are dropped; one under way finishes first.
    ~PushMessaging();
    PushMessaging(const PushMessaging&) = delete;
    PushMessaging& operator=(const PushMessaging&) = delete;

    void AddTokenReceived(TokenHandler handler);
    void AddMessageReceived(MessageHandler handler);

    // Reported on the client's thread, in the order given.
    void DeliverToken(std::string token);
    void DeliverMessage(PushMessage message);
    // Waits until every report posted so far has run (tests, the headless host).
    void Flush();

    const std::string& installationToken() const { return installationToken_; }

  private:
    void Post(std::function<void()> report);
    void Run();

    std::string installationToken_;
    std::mutex handlersMutex_;
    std::vector<TokenHandler> tokenHandlers_;
    std::vector<MessageHandler> messageHandlers_;
    bool registered_ = false;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false, stop_ = false;
    std::thread thread_;
};

}  // namespace zarvo::push
