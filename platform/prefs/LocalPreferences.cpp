/*
 * Holds preferences as typed values in memory, read from one file at construction. Setters and
 * deletes change only that map; Save encodes the whole map and either replaces the file on the
 * caller's thread or, with Writes::InBackground, hands the bytes to a writer thread. The two
 * threads share the encoded bytes under a lock, never the map, which is used without one. Flush
 * waits for the writer to finish what it was handed.
 */
#include "platform/prefs/LocalPreferences.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/prefs/FileIo.h"
#include "platform/text/Escaped.h"

namespace zarvo::prefs {
namespace {

// Null both for an absent key and for a value of another type; nothing is converted. After
// SetFloat("a", 2.5f), GetInt("a", 7) gives 7.
template <typename T>
const T* Find(const PrefMap& values, const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

// One thread writing the newest snapshot handed to it; each write is the same atomic replace a
// save on the caller makes, and writes never overlap.
class LocalPreferences::Writer {
  public:
    explicit Writer(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
    ~Writer() {
        {
            // Set under the lock so that Run cannot miss the wake-up between testing its condition
            // and going to sleep.
            std::lock_guard hold(lock_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();  // after the pending write: the loop ends only once nothing is left
    }

    void Hand(std::string bytes) {
        {
            std::lock_guard hold(lock_);
            // Replaces a snapshot not yet started: if B and then C arrive while A is being
            // written, B is skipped and C follows A. Nothing is lost, as each snapshot holds all
            // the values.
            pending_ = std::move(bytes);
        }
        wake_.notify_all();
    }

    void Flush() {
        std::unique_lock hold(lock_);
        // Run empties pending_ before it writes, so testing that alone would return in mid-write.
        // A failed write ends the wait too.
        idle_.wait(hold, [this] { return !pending_ && !writing_; });
    }

  private:
    void Run() {
        std::unique_lock hold(lock_);
        for (;;) {
            wake_.wait(hold, [this] { return pending_ || stop_; });
            if (!pending_) return;
            std::string bytes = std::move(*pending_);
            pending_.reset();
            writing_ = true;
            // Released during the slow write, so Hand need not wait for the disk.
            hold.unlock();
            const auto written = WriteFileAtomically(path_, bytes);
            if (!written)
                engine::Log::Error("The local preferences could not be saved: " + written.error());
            hold.lock();
            writing_ = false;
            // With a newer snapshot waiting, those in Flush sleep on until it is written too.
            if (!pending_) idle_.notify_all();
        }
    }

    const std::string path_;
    std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::optional<std::string> pending_;
    bool writing_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

LocalPreferences::LocalPreferences(std::string filePath, Writes writes)
    : path_(std::move(filePath)) {
    Load();
    if (writes == Writes::InBackground) writer_ = std::make_unique<Writer>(path_);
}

// Joins the writer after its pending write; changes made since the last Save are dropped.
LocalPreferences::~LocalPreferences() = default;

void LocalPreferences::Flush() {
    if (writer_) writer_->Flush();
}

void LocalPreferences::Load() {
    const FileRead read = ReadWholeFile(path_);
    if (read.status == FileRead::Status::Missing) return;

    std::string cause;
    if (read.status == FileRead::Status::Failed) {
        cause = read.error;
    } else {
        auto decoded = DecodePrefs(read.bytes);
        if (decoded) {
            values_ = std::move(*decoded);
            return;
        }
        cause = decoded.error();
    }

    // Keeping the bad file lets someone look at it later, and stops it failing every launch.
    const auto aside = KeepAside(path_);
    engine::Log::Error(
        "preferences file '" + path_ + "' is unusable (" + text::EscapedForLog(cause) + "); " +
        (aside ? "kept it as '" + *aside + "'" : "could not keep it: " + aside.error()) +
        "; starting with empty preferences");
}

void LocalPreferences::SetInt(const std::string& key, std::int32_t value) {
    values_.insert_or_assign(key, value);
}

std::int32_t LocalPreferences::GetInt(const std::string& key, std::int32_t fallback) const {
    const auto* v = Find<std::int32_t>(values_, key);
    return v ? *v : fallback;
}

void LocalPreferences::SetFloat(const std::string& key, float value) {
    values_.insert_or_assign(key, value);
}

float LocalPreferences::GetFloat(const std::string& key, float fallback) const {
    const auto* v = Find<float>(values_, key);
    return v ? *v : fallback;
}

void LocalPreferences::SetString(const std::string& key, std::string value) {
    values_.insert_or_assign(key, std::move(value));
}

std::string LocalPreferences::GetString(const std::string& key, std::string fallback) const {
    const auto* v = Find<std::string>(values_, key);
    return v ? *v : std::move(fallback);
}

// True for a value of any type, so a getter of another type may still return its fallback.
bool LocalPreferences::HasKey(const std::string& key) const {
    return values_.contains(key);
}

void LocalPreferences::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void LocalPreferences::DeleteAll() {
    values_.clear();
}

// In the background mode success means only that the snapshot was handed over; a later write error
// goes to the log.
std::expected<void, std::string> LocalPreferences::Save() {
    try {
        if (writer_) {
            writer_->Hand(EncodePrefs(values_));
            return {};
        }
        return WriteFileAtomically(path_, EncodePrefs(values_));
    } catch (const std::exception& e) {  // allocation failure while encoding
        return std::unexpected("cannot save preferences to '" + path_ + "': " + e.what());
    }
}

const std::string& LocalPreferences::path() const {
    return path_;
}

}  // namespace zarvo::prefs
