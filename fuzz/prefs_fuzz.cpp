// Feeds arbitrary bytes to the preferences file's reader. Besides crashes, hangs and leaks it
// checks that what is read writes back to a document that reads back equal, and that the reason
// for a refusal can be quoted in the log as valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/prefs/PrefsFormat.h"
#include "platform/text/Escaped.h"

namespace prefs = zarvo::prefs;
namespace text = zarvo::text;

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// A float read back may be NaN, which never equals itself: compare the bits instead.
bool SameValues(const prefs::PrefMap& a, const prefs::PrefMap& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        if (const float* f = std::get_if<float>(&i->second)) {
            const float g = std::get<float>(j->second);
            if (__builtin_memcmp(f, &g, sizeof g) != 0) return false;
        } else if (i->second != j->second) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    const auto values = prefs::DecodePrefs(document);
    if (values) {
        const std::string written = prefs::EncodePrefs(*values);
        Check(text::IsValidUtf8(written));
        const auto again = prefs::DecodePrefs(written);
        Check(again.has_value() && SameValues(*again, *values));
        Check(prefs::EncodePrefs(*again) == written);
    } else {
        Check(!values.error().empty());
        Check(text::IsValidUtf8(text::EscapedForLog(values.error())));
    }
    Check(text::IsValidUtf8(text::EscapedForLog(document)));
    return 0;
}
