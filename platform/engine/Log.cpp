/*
 * Sends every line to standard error, an open file and the living captures, all held in one
 * process-wide record behind one mutex. Write is the single path: it masks the text first and then
 * feeds each sink, so none of them sees a registered secret that is long enough to mask. Each
 * capture guards its own lines with a second mutex, taken inside the first when a line is
 * appended; keep that order, as the reading methods take only the second.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace zarvo::engine {
namespace {

struct Sinks {
    std::mutex mutex;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::vector<std::string> secrets;
    // Not owned: a capture enters itself when constructed and leaves when destroyed.
    std::vector<LogCapture*> captures;
};

Sinks& sinks() {
    // Built on first use, so code that logs during static initialisation finds it ready, and
    // threads racing to be first get the same one.
    static Sinks s;
    return s;
}

// No real key is this short; masking a shorter one (a letter in a test set-up) would star that
// text in every line.
constexpr std::size_t kShortestMaskedSecret = 8;

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx), so four two-byte
// letters count as 4, not 8.
std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string Masked(std::string_view text, const std::vector<std::string>& secrets) {
    std::string out(text);
    for (const auto& secret : secrets) {
        if (Characters(secret) < kShortestMaskedSecret) continue;
        // The search resumes after the three stars, so a secret that itself consists of stars
        // cannot match its own replacement for ever.
        for (auto at = out.find(secret); at != std::string::npos; at = out.find(secret, at + 3))
            out.replace(at, secret.size(), "***");
    }
    return out;
}

}  // namespace

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

void Log::Info(std::string_view text) {
    Write(LogKind::Plain, text);
}
void Log::Error(std::string_view text) {
    Write(LogKind::Error, text);
}

void Log::Write(LogKind kind, std::string_view text) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    // Masking happens under the lock because AddSecret may change the list from another thread.
    const std::string line = Masked(text, s.secrets);
    const char* tag = kind == LogKind::Error ? "[error] " : "";
    if (s.toStderr) std::fprintf(stderr, "%s%s\n", tag, line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", tag, line.c_str());
        // Flushed line by line, so what was logged before a crash of the program is already out of
        // its buffer.
        std::fflush(s.file);
    }
    // Captures get the masked text without the tag; the kind travels separately.
    for (auto* capture : s.captures) capture->Append(kind, line);
}

void Log::AddSecret(std::string secret) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    // Empty and repeated secrets are dropped. A short one is stored, but Masked passes over it.
    if (!secret.empty() && std::find(s.secrets.begin(), s.secrets.end(), secret) == s.secrets.end())
        s.secrets.push_back(std::move(secret));
}

void Log::ClearSecrets() {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    s.secrets.clear();
}

void Log::SetStderr(bool on) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

bool Log::OpenFile(const std::string& path) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    // The old file is closed before the new one is tried, so a failed open leaves no file sink at
    // all. Append mode keeps what the file already holds.
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::CloseFile() {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

LogCapture::LogCapture() : state_(new State) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    // From here on another thread's Write may call Append, so state_ must already exist.
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    {
        auto& s = sinks();
        std::lock_guard lock(s.mutex);
        // Write holds the same mutex while it appends, so this waits for a line in progress;
        // afterwards nobody can reach the capture and its state can be deleted.
        s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
    }
    delete state_;
}

void LogCapture::Append(LogKind kind, std::string_view text) {
    std::lock_guard lock(state_->mutex);
    state_->lines.push_back({kind, std::string(text)});
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (auto& l : lines()) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(state_->mutex);
    // Compares whole lines: a capture holding "low battery" does not contain "battery".
    return std::any_of(state_->lines.begin(), state_->lines.end(),
                       [&](const LogLine& l) { return l.text == text; });
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace zarvo::engine
