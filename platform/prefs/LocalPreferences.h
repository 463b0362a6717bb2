// The phone's persistent store of named values, backed by one file. Values live in memory until
// Save(); a damaged file is kept aside and the store starts empty, so the app always starts.
// Not synchronised: use one instance from one thread (a background writer of its own aside).
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string>

#include "platform/prefs/PrefsFormat.h"

namespace zarvo::prefs {

class LocalPreferences {
  public:
    // Where Save writes the file: on the calling thread, or on a thread of the store's own (the
    // app's frame loop does not wait for the disk's syncs).
    enum class Writes { OnCaller, InBackground };

    explicit LocalPreferences(std::string filePath, Writes writes = Writes::OnCaller);
    // Finishes a write still pending.
    ~LocalPreferences();
    LocalPreferences(const LocalPreferences&) = delete;
    LocalPreferences& operator=(const LocalPreferences&) = delete;

    // A key holds one kind of value; Set* of another kind replaces it, and reading it as another
    // kind gives the fallback.
    void SetInt(const std::string& key, std::int32_t value);
    std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const;
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    void SetString(const std::string& key, std::string value);
    std::string GetString(const std::string& key, std::string fallback = "") const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every value atomically; nothing reaches the file before this. On failure the previous
    // file is left as it was. In the background the values are taken now and written in turn (a
    // save not started yet gives way to a later one); its failure is logged, not returned.
    std::expected<void, std::string> Save();
    // Waits until no background write is pending or under way.
    void Flush();

    const std::string& path() const;

  private:
    void Load();

    class Writer;

    std::string path_;
    PrefMap values_;
    std::unique_ptr<Writer> writer_;  // when writing in the background
};

}  // namespace zarvo::prefs
