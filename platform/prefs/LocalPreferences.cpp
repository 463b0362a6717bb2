#include "platform/prefs/LocalPreferences.h"

#include "platform/engine/Log.h"
#include "platform/prefs/FileIo.h"
#include "platform/text/Escaped.h"

namespace zarvo::prefs {
namespace {

template <typename T>
const T* Find(const PrefMap& values, const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

LocalPreferences::LocalPreferences(std::string filePath) : path_(std::move(filePath)) {
    Load();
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

bool LocalPreferences::HasKey(const std::string& key) const {
    return values_.contains(key);
}

void LocalPreferences::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void LocalPreferences::DeleteAll() {
    values_.clear();
}

std::expected<void, std::string> LocalPreferences::Save() {
    try {
        return WriteFileAtomically(path_, EncodePrefs(values_));
    } catch (const std::exception& e) {  // allocation failure while encoding
        return std::unexpected("cannot save preferences to '" + path_ + "': " + e.what());
    }
}

const std::string& LocalPreferences::path() const {
    return path_;
}

}  // namespace zarvo::prefs
