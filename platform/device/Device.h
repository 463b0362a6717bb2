// Device services: screen sleep control, the platform check, random whole numbers, links.
// Frame loop only.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace zarvo::device {

enum class RuntimePlatform { Android, IPhonePlayer, OSXEditor, LinuxPlayer, WindowsPlayer };

// "android", "iphone", "macos-editor", "linux", "windows"; anything else is not a platform.
bool ParseProfile(const std::string& profile, RuntimePlatform& out);
const char* ProfileName(RuntimePlatform p);

class Device {
  public:
    explicit Device(RuntimePlatform platform = RuntimePlatform::Android,
                    std::uint32_t seed = std::random_device{}());

    RuntimePlatform platform() const { return platform_; }
    void SetPlatform(RuntimePlatform p) { platform_ = p; }
    bool IsMobilePlatform() const {
        return platform_ == RuntimePlatform::Android || platform_ == RuntimePlatform::IPhonePlayer;
    }

    // Screen sleep: the phone's "never sleep" setting; hosts apply it to the window.
    void SetNeverSleep(bool never);
    bool neverSleep() const { return neverSleep_; }
    std::function<void(bool)> onSleepChanged;

    // A whole number from min to max, both included.
    int RandomRange(int minInclusive, int maxInclusive);
    // Replaces the random source (tests).
    std::function<int(int, int)> randomOverride;

  private:
    RuntimePlatform platform_;
    bool neverSleep_ = false;
    std::mt19937 random_;
};

}  // namespace zarvo::device
