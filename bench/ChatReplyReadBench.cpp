// Reading a chat-completion reply that carries a five-slide deck: the reply into GPT3Root, then
// its message content (the deck as a JSON string) into PresentationClass::Root, as the generation
// does. Bytes are the reply's. Goal: at least 200 MB/s.
#include <benchmark/benchmark.h>

#include <string>

#include "Scripts/Managers/PresentationClass.h"
#include "Scripts/Managers/VideoManagerReplies.h"
#include "bench/BenchSupport.h"
#include "platform/json/Read.h"

namespace zarvo::bench {
namespace {

// The stand-in's reply for the app's own request, its deck lengthened to a real reply's size.
const std::string& Reply() {
    static const std::string reply = LongChatReply("renewable energy", 6000);
    return reply;
}

const std::string& Content() {
    static const std::string content = [] {
        auto root = json::Read<GPT3Root>(Reply());
        return root ? root->choices->front()->message->content : std::string();
    }();
    return content;
}

void SizeCounters(benchmark::State& state) {
    state.counters["reply_bytes"] = static_cast<double>(Reply().size());
    state.counters["content_bytes"] = static_cast<double>(Content().size());
}

void BM_ReadChatReplyAndDeck(benchmark::State& state) {
    const std::string& reply = Reply();
    std::size_t slides = 0;
    for (auto _ : state) {
        auto root = json::Read<GPT3Root>(reply);
        if (!root || !root->choices || root->choices->empty() || !root->choices->front() ||
            !root->choices->front()->message) {
            state.SkipWithError("the reply did not read");
            break;
        }
        auto deck = json::Read<PresentationClass::Root>(root->choices->front()->message->content);
        if (!deck || !deck->slides) {
            state.SkipWithError("the deck did not read");
            break;
        }
        slides = deck->slides->size();
        benchmark::DoNotOptimize(deck);
    }
    if (slides != 5) state.SkipWithError("the deck does not have five slides");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reply.size()));
    SizeCounters(state);
}
BENCHMARK(BM_ReadChatReplyAndDeck);

// The two reads apart, each with its own input's bytes.
void BM_ReadChatReplyOnly(benchmark::State& state) {
    const std::string& reply = Reply();
    for (auto _ : state) {
        auto root = json::Read<GPT3Root>(reply);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reply.size()));
    SizeCounters(state);
}
BENCHMARK(BM_ReadChatReplyOnly);

void BM_ReadDeckOnly(benchmark::State& state) {
    const std::string& content = Content();
    for (auto _ : state) {
        auto deck = json::Read<PresentationClass::Root>(content);
        benchmark::DoNotOptimize(deck);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(content.size()));
    SizeCounters(state);
}
BENCHMARK(BM_ReadDeckOnly);

}  // namespace
}  // namespace zarvo::bench
