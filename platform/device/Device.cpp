/*
 * Translates between profile names and platforms, tells a listener when the sleep setting changes,
 * and draws random whole numbers from a generator seeded at construction.
 */
#include "platform/device/Device.h"

#include "platform/engine/Log.h"

namespace zarvo::device {
// Matches the whole name, case included: "Linux" returns false. On failure `out` keeps its old
// value.
bool ParseProfile(const std::string& profile, RuntimePlatform& out) {
    static const std::pair<const char*, RuntimePlatform> kProfiles[] = {
        {"android", RuntimePlatform::Android},        {"iphone", RuntimePlatform::IPhonePlayer},
        {"macos-editor", RuntimePlatform::OSXEditor}, {"linux", RuntimePlatform::LinuxPlayer},
        {"windows", RuntimePlatform::WindowsPlayer},
    };
    for (auto& [name, p] : kProfiles)
        if (profile == name) {
            out = p;
            return true;
        }
    return false;
}

const char* ProfileName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::Android:
            return "android";
        case RuntimePlatform::IPhonePlayer:
            return "iphone";
        case RuntimePlatform::OSXEditor:
            return "macos-editor";
        case RuntimePlatform::LinuxPlayer:
            return "linux";
        case RuntimePlatform::WindowsPlayer:
            return "windows";
    }
    return "android";
}

Device::Device(RuntimePlatform platform, std::uint32_t seed) : platform_(platform), random_(seed) {}

// Repeating the current value does not call the listener; `neverSleep_` is already updated when it
// runs.
void Device::SetNeverSleep(bool never) {
    if (neverSleep_ == never) return;
    neverSleep_ = never;
    if (onSleepChanged) onSleepChanged(never);
}

// The override goes first and gets the bounds unchecked. Without it a reversed range such as 5 to
// 3 gives 5, since the distribution requires min <= max.
int Device::RandomRange(int minInclusive, int maxInclusive) {
    if (randomOverride) return randomOverride(minInclusive, maxInclusive);
    if (maxInclusive < minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(random_);
}

}  // namespace zarvo::device
