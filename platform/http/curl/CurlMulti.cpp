#include "platform/http/curl/CurlMulti.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/http/CurlModule.h"
#include "platform/http/curl/CurlReply.h"

namespace zarvo::http {
namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;

// Curl keeps pointing into the list while the transfer runs, so it lives as long as the handle.
class HeaderList {
  public:
    HeaderList() = default;
    ~HeaderList() { curl_slist_free_all(head_); }
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;

    bool Append(const std::string& line) {
        curl_slist* grown = curl_slist_append(head_, line.c_str());
        if (!grown) return false;
        head_ = grown;
        return true;
    }
    curl_slist* get() const { return head_; }

  private:
    curl_slist* head_ = nullptr;
};

// An easy handle's place in the multi handle; leaving must come before the handle is freed.
class Membership {
  public:
    Membership() = default;
    ~Membership() { Leave(); }
    Membership(const Membership&) = delete;
    Membership& operator=(const Membership&) = delete;

    bool Join(CURLM* multi, CURL* easy) {
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) return false;
        multi_ = multi;
        easy_ = easy;
        return true;
    }
    void Leave() {
        if (multi_) curl_multi_remove_handle(multi_, easy_);
        multi_ = nullptr;
        easy_ = nullptr;
    }

  private:
    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
};

// Members are destroyed bottom-up: the handle leaves the multi, is freed, then its buffers go.
struct Transfer {
    TransferId id = 0;
    Transport::Completion done;
    std::string upload;
    std::string received;
    bool tooLarge = false;  // the reply went over kMaxReplyBytes
    char errorDetail[CURL_ERROR_SIZE] = {};
    HeaderList headers;
    EasyHandle easy;
    Membership membership;
};

struct ReadyReply {
    TransferId id;
    Transport::Completion done;
    Reply reply;
};

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool HasHeader(const RequestSpec& spec, std::string_view name) {
    return std::ranges::any_of(spec.headers,
                               [&](const auto& header) { return SameName(header.first, name); });
}

// "Name: value"; an empty value needs curl's "Name;" form, since "Name:" would remove the header.
std::string HeaderLine(const std::string& name, const std::string& value) {
    return value.empty() ? name + ";" : name + ": " + value;
}

// Returning short of the bytes given makes curl end the transfer with CURLE_WRITE_ERROR.
size_t Collect(char* data, size_t size, size_t count, void* target) {
    auto& t = *static_cast<Transfer*>(target);
    const size_t bytes = size * count;
    if (bytes > kMaxReplyBytes - t.received.size()) {
        t.tooLarge = true;
        return 0;
    }
    try {
        t.received.append(data, bytes);
        return bytes;
    } catch (...) {
        return 0;  // out of memory
    }
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlMulti::Impl {
    MultiHandle multi;
    TransferId lastId = 0;
    std::unordered_map<TransferId, std::unique_ptr<Transfer>> transfers;
    // Finished or failed-to-start transfers whose completions the next Poll delivers.
    std::deque<ReadyReply> ready;

    CURLcode Configure(Transfer& t, const RequestSpec& spec);
    void CollectFinished();
    void DeliverReady();
};

// Options follow what a browser-grade client does: redirects followed, compressed replies
// accepted, certificates checked (curl's default, never turned off here). No time-outs of curl's
// own: callers measure time on their clock and Abort.
CURLcode CurlMulti::Impl::Configure(Transfer& t, const RequestSpec& spec) {
    CURL* easy = t.easy.get();
    CURLcode rc = CURLE_OK;
    auto check = [&rc](CURLcode r) {
        if (rc == CURLE_OK) rc = r;
    };

    check(curl_easy_setopt(easy, CURLOPT_PRIVATE, static_cast<void*>(&t)));
    check(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorDetail));
    check(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    check(curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str()));
    check(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    check(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    check(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
    check(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L));
    check(curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""));
    check(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect));
    check(curl_easy_setopt(easy, CURLOPT_WRITEDATA, static_cast<void*>(&t)));

    const std::string& method = spec.method;
    const bool isGet = method.empty() || SameName(method, "GET");
    const bool isHead = SameName(method, "HEAD");
    const bool isPost = SameName(method, "POST");
    const bool uploads = !isGet && !isHead && (isPost || !t.upload.empty());

    if (isGet) {
        check(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
    } else if (isHead) {
        check(curl_easy_setopt(easy, CURLOPT_NOBODY, 1L));
    } else if (!isPost) {
        check(curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str()));
    }
    if (uploads) {
        // Sized explicitly so bodies holding zero bytes go whole; an empty body is a valid POST.
        check(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                               static_cast<curl_off_t>(t.upload.size())));
        check(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.upload.data()));
    }

    bool listed = true;
    for (const auto& [name, value] : spec.headers)
        listed = listed && t.headers.Append(HeaderLine(name, value));
    // Large uploads would otherwise stall for a 100-continue the service may never send.
    if (!HasHeader(spec, "Expect")) listed = listed && t.headers.Append("Expect:");
    // Curl would label a bare upload as form data; better no type than a false one.
    if (uploads && !HasHeader(spec, "Content-Type"))
        listed = listed && t.headers.Append("Content-Type:");
    if (!listed) check(CURLE_OUT_OF_MEMORY);
    check(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers.get()));
    return rc;
}

void CurlMulti::Impl::CollectFinished() {
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi.get(), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        const CURLcode result = msg->data.result;
        char* raw = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
        auto* t = reinterpret_cast<Transfer*>(raw);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);

        std::string detail = t->errorDetail;
        if (t->tooLarge)
            detail = "the reply is larger than " + std::to_string(kMaxReplyBytes >> 20) + " MiB";
        ready.push_back(
            {t->id, std::move(t->done),
             ReplyFromCurl({result, status, std::move(detail)}, std::move(t->received))});
        transfers.erase(t->id);  // the handle leaves the multi and is freed here
    }
}

void CurlMulti::Impl::DeliverReady() {
    // Only replies ready when delivery began: a completion that starts a transfer which fails at
    // once must not keep this Poll going.
    const TransferId limit = lastId;
    while (!ready.empty() && ready.front().id <= limit) {
        ReadyReply next = std::move(ready.front());
        ready.pop_front();
        if (next.done) next.done(std::move(next.reply));
    }
}

CurlMulti::CurlMulti() : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->multi.reset(curl_multi_init());
}

CurlMulti::~CurlMulti() = default;

TransferId CurlMulti::Start(RequestSpec spec, Completion done) {
    auto& m = *impl_;
    const TransferId id = ++m.lastId;
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->done = std::move(done);
    t->upload = std::move(spec.body);
    t->easy.reset(curl_easy_init());

    CURLcode rc = CURLE_FAILED_INIT;
    if (m.multi && t->easy) rc = m.Configure(*t, spec);
    if (rc == CURLE_OK && !t->membership.Join(m.multi.get(), t->easy.get())) rc = CURLE_FAILED_INIT;

    if (rc != CURLE_OK) {
        // Completions always come from Poll, also for transfers that never got going.
        m.ready.push_back({id, std::move(t->done), ReplyFromCurl({rc, 0, t->errorDetail}, {})});
        return id;
    }
    m.transfers.emplace(id, std::move(t));
    return id;
}

void CurlMulti::Abort(TransferId id) {
    auto& m = *impl_;
    if (m.transfers.erase(id) > 0) return;
    std::erase_if(m.ready, [id](const ReadyReply& r) { return r.id == id; });
}

void CurlMulti::Poll() {
    auto& m = *impl_;
    if (!m.transfers.empty()) {
        int running = 0;
        curl_multi_perform(m.multi.get(), &running);
        m.CollectFinished();
    }
    m.DeliverReady();
}

bool CurlMulti::Wait(std::chrono::milliseconds limit) {
    auto& m = *impl_;
    if (m.transfers.empty() || !m.ready.empty() || !m.multi) return false;
    int ready = 0;
    curl_multi_poll(m.multi.get(), nullptr, 0, static_cast<int>(limit.count()), &ready);
    return true;
}

std::size_t CurlMulti::InFlight() const {
    return impl_->transfers.size() + impl_->ready.size();
}

}  // namespace zarvo::http

namespace {

const zarvo::http::CurlModule kModule{
    .make = [] -> zarvo::http::Transport* { return new (std::nothrow) zarvo::http::CurlMulti; },
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const zarvo::http::CurlModule*
zarvo_curl_module() {
    return &kModule;
}
