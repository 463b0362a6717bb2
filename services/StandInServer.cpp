/*
 * Maps a request path to an endpoint name and builds that endpoint's answer, while the shell does
 * the listening, delaying, holding and recording. The shell calls TargetOf first, then either
 * Unknown or Serve, and Serve goes on to Content only when neither a status nor a garbage fault is
 * set. The public methods pass through to the shell or its fault table. Options are fixed at
 * construction, so only faults change while requests are being served.
 */
#include "services/StandInServer.h"

#include "services/ChatCompletion.h"
#include "services/ErrorReply.h"
#include "services/Moderation.h"
#include "services/Randomness.h"
#include "services/RemoteConfig.h"
#include "services/RequestChecks.h"
#include "services/StandInShell.h"
#include "services/TextToImage.h"

namespace zarvo::services {
namespace {

// An empty result sends the request to Unknown. A new path needs a line here and a branch in
// Content, which takes a name it does not test for as the image endpoint.
std::string EndpointOf(std::string_view path) {
    if (path == kModerationPath) return "moderation";
    if (path == kChatPath) return "chat";
    if (IsImagePath(path)) return "image";
    if (path == kRemoteConfigPath) return "remoteconfig";
    if (path == kConnectivityPath) return "connectivity";
    return {};
}

}  // namespace

struct StandInServer::State final : StandInService {
    explicit State(Options o) : options(std::move(o)) {
        // Both sides must be positive. Otherwise fixedPicture stays null and image requests are
        // drawn from their own prompt and size.
        if (options.deck.pictureWidth > 0 && options.deck.pictureHeight > 0)
            fixedPicture = std::make_unique<FixedPicture>(options.deck.pictureWidth,
                                                          options.deck.pictureHeight);
    }

    std::string TargetOf(const Incoming& in) const override { return EndpointOf(in.path); }
    Answer Unknown(const Incoming& in) const override { return UnknownUrlAnswer(in); }
    Answer Serve(const std::string& endpoint, const Incoming& in, const Fault& fault) override;
    Answer Content(const std::string& endpoint, const Incoming& in, std::string_view mode) const;

    const Options options;
    std::unique_ptr<FixedPicture> fixedPicture;
    // Declared last so that it is destroyed first: its threads call back into this object and read
    // options and fixedPicture, which must outlive them.
    StandInShell shell{*this, IsEndpoint, ParseFaultItems};
};

// Faults act before the request is checked, as a failing service would.
Answer StandInServer::State::Serve(const std::string& endpoint, const Incoming& in,
                                   const Fault& fault) {
    Answer answer;
    if (fault.status != 0) {
        answer = StatusAnswer(fault.status);
    } else if (!fault.garbage) {
        answer = Content(endpoint, in, fault.contentMode);
    }
    // Applied after the status so that the two combine: status:500 with garbage keeps the answer
    // StatusAnswer built and swaps only its body and content type. With garbage alone Content
    // never runs, so the request is not checked at all.
    if (fault.garbage) {
        answer.body = GarbageBytes();
        answer.contentType = endpoint == "image" ? "image/jpeg" : "application/json";
    }
    return answer;
}

Answer StandInServer::State::Content(const std::string& endpoint, const Incoming& in,
                                     std::string_view mode) const {
    if (endpoint == "moderation") return AnswerModeration(in, options.key, mode);
    if (endpoint == "chat")
        return AnswerChatCompletion(in, options.key, mode, options.deck.contentSlides);
    if (endpoint == "connectivity") return MakeAnswer(204, "", "");
    if (endpoint == "remoteconfig")
        return AnswerRemoteConfig(in,
                                  {options.key, !options.newsTitle.empty() || !options.news.empty(),
                                   options.newsTitle, options.news});
    return AnswerTextToImage(in, fixedPicture.get());
}

StandInServer::StandInServer(Options options)
    : state_(std::make_unique<State>(std::move(options))) {}

StandInServer::~StandInServer() {
    // The shell's destructor stops again, and a caller may have stopped already, so stopping has
    // to bear repetition.
    Stop();
}

bool StandInServer::Start() {
    return state_->shell.Start(state_->options.port);
}

void StandInServer::Stop() {
    state_->shell.Stop();
}

int StandInServer::port() const {
    return state_->shell.port();
}

std::string StandInServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port());
}

void StandInServer::SetFault(const std::string& endpoint, Fault fault) {
    state_->shell.faults().Set(endpoint, std::move(fault));
}

void StandInServer::ClearFaults() {
    state_->shell.faults().Clear({});
}

int StandInServer::RequestCount(const std::string& endpoint) const {
    return state_->shell.faults().RequestCount(endpoint);
}

std::string StandInServer::LastRequestBody(const std::string& endpoint) const {
    return state_->shell.faults().LastRequestBody(endpoint);
}

std::vector<std::pair<std::string, std::string>> StandInServer::LastRequestHeaders(
    const std::string& endpoint) const {
    return state_->shell.faults().LastRequestHeaders(endpoint);
}

}  // namespace zarvo::services
