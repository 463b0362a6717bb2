#include "platform/http/CurlTransport.h"

#include <atomic>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Module.h"
#include "platform/http/CurlModule.h"

namespace zarvo::http {
namespace {

struct Loaded {
    std::unique_ptr<Transport> transport;
    std::string error;  // why there is no transport
};

Loaded LoadModule(const std::string& path) {
    auto fail = [&](std::string why) {
        return Loaded{nullptr, "the web module " + path + " could not be loaded (" + why + ")"};
    };
    auto entry = engine::OpenModuleEntry(path, kCurlModuleEntry);
    if (!entry) return fail(entry.error());
    const CurlModule* module = reinterpret_cast<CurlModuleEntry>(*entry)();
    if (!module || module->version != kCurlModuleVersion ||
        module->specSize != sizeof(RequestSpec) || module->replySize != sizeof(Reply) ||
        !module->make)
        return fail("it is from another build");
    std::unique_ptr<Transport> transport(module->make());
    if (!transport) return fail("no transport");
    return Loaded{std::move(transport), {}};
}

struct Waiting {
    TransferId id;
    RequestSpec spec;
    Transport::Completion done;
};

}  // namespace

struct CurlTransport::Impl {
    // Written by the loading thread before `loaded`; read on the frame loop after it.
    Loaded module;
    std::atomic<bool> loaded{false};
    std::thread loader;
    bool ready = false;  // the load is over and its outcome taken in (frame loop only)
    std::string path;

    // At the first Poll with a transfer waiting, not before: while a library loads, every
    // thread start in the process waits for it (the loader holds its thread-storage lock), and
    // the app starts its threads as it builds itself and in its first frame, whose requests reach
    // the transport after its Poll. A run that makes no request never loads the module.
    void StartLoading() {
        if (loader.joinable() || ready) return;
        loader = std::thread([this] {
            module = LoadModule(path);
            loaded.store(true, std::memory_order_release);
        });
    }

    TransferId lastId = 0;
    std::vector<Waiting> waiting;                        // started before the load was over
    std::unordered_map<TransferId, TransferId> running;  // our id -> the module transport's
    std::vector<Waiting> failed;                         // to end at the next Poll (no module)

    // Once the load is over, the waiting transfers go out in the order they were started.
    bool TakeModule() {
        if (ready) return true;
        if (!loaded.load(std::memory_order_acquire)) return false;  // also before any transfer
        loader.join();
        ready = true;
        for (Waiting& w : std::exchange(waiting, {})) Hand(std::move(w));
        return true;
    }

    void Hand(Waiting w) {
        if (!module.transport) {
            failed.push_back(std::move(w));
            return;
        }
        const TransferId id = w.id;
        // Completions come only from the module's Poll, so the entry is in place before its own.
        const TransferId theirs = module.transport->Start(
            std::move(w.spec), [this, id, done = std::move(w.done)](Reply reply) {
                running.erase(id);
                if (done) done(std::move(reply));
            });
        running.emplace(id, theirs);
    }
};

CurlTransport::CurlTransport(std::string modulePath) : impl_(std::make_unique<Impl>()) {
    impl_->path =
        modulePath.empty() ? engine::BesideTheProgram(ZARVO_MODULE_FILE) : std::move(modulePath);
}

CurlTransport::~CurlTransport() {
    if (impl_->loader.joinable()) impl_->loader.join();
    impl_->module.transport.reset();  // its transfers end without their completions
}

TransferId CurlTransport::Start(RequestSpec spec, Completion done) {
    auto& m = *impl_;
    Waiting w{++m.lastId, std::move(spec), std::move(done)};
    const TransferId id = w.id;
    if (m.TakeModule()) {
        m.Hand(std::move(w));
    } else {
        m.waiting.push_back(std::move(w));
    }
    return id;
}

void CurlTransport::Abort(TransferId id) {
    auto& m = *impl_;
    if (auto it = m.running.find(id); it != m.running.end()) {
        m.module.transport->Abort(it->second);
        m.running.erase(it);
        return;
    }
    std::erase_if(m.waiting, [id](const Waiting& w) { return w.id == id; });
    std::erase_if(m.failed, [id](const Waiting& w) { return w.id == id; });
}

void CurlTransport::Poll() {
    auto& m = *impl_;
    if (!m.TakeModule()) {
        if (!m.waiting.empty()) m.StartLoading();
        return;
    }
    if (m.module.transport) m.module.transport->Poll();
    // Only the failures there were when delivery began, as the module does with its replies: a
    // completion that starts a transfer must not keep this Poll going.
    const TransferId limit = m.lastId;
    while (!m.failed.empty() && m.failed.front().id <= limit) {
        Waiting w = std::move(m.failed.front());
        m.failed.erase(m.failed.begin());
        if (w.done) w.done(Reply{Result::ConnectionError, 0, {}, m.module.error});
    }
}

bool CurlTransport::Wait(std::chrono::milliseconds limit) {
    auto& m = *impl_;
    // While the module loads no transfer of its own is out yet; failures are ready already.
    if (!m.ready || !m.module.transport || !m.failed.empty()) return false;
    return m.module.transport->Wait(limit);
}

std::size_t CurlTransport::InFlight() const {
    const auto& m = *impl_;
    const std::size_t inModule = m.ready && m.module.transport ? m.module.transport->InFlight() : 0;
    return m.waiting.size() + m.failed.size() + inModule;
}

}  // namespace zarvo::http
