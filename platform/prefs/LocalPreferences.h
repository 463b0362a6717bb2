// The phone's persistent store of named values, backed by one file. Values live in memory until
// Save(); a damaged file is kept aside and the store starts empty, so the app always starts.
// Not synchronised: use one instance from one thread.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "platform/prefs/PrefsFormat.h"

namespace zarvo::prefs {

class LocalPreferences {
  public:
    explicit LocalPreferences(std::string filePath);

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
    // file is left as it was.
    std::expected<void, std::string> Save();

    const std::string& path() const;

  private:
    void Load();

    std::string path_;
    PrefMap values_;
};

}  // namespace zarvo::prefs
