/*
 * Checks that an object marked as mobile is switched off at start when the device isn't a phone,
 * while an unmarked object stays shown on all the listed platforms. Each case names a device
 * profile, which the test turns into a platform before the first frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/PlatformSpecificUI.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"

namespace zarvo::test {
namespace {

struct Case {
    const char* profile;
    bool isMobile;
    bool shown;  // after start, the object starting shown
    friend void PrintTo(const Case& c, std::ostream* os) {
        *os << c.profile << (c.isMobile ? " marked" : " unmarked");
    }
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name =
        std::string(info.param.profile) + (info.param.isMobile ? "_Marked" : "_Unmarked");
    // Test names may hold only letters, digits and underscores, so "macos-editor" with the mark
    // becomes "macos_editor_Marked".
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

struct PlatformSpecificUI : ::testing::TestWithParam<Case> {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    device::Device device;

    PlatformSpecificUI() { engine.facilities().device = &device; }
};

TEST_P(PlatformSpecificUI, AtStartShowsAMarkedObjectOnPhonesOnly) {
    auto& object = engine.CreateRoot("phone only");
    object.AddComponent<zarvo::PlatformSpecificUI>().isMobile = GetParam().isMobile;
    // The platform is read when the component starts, not when it is made.
    device::RuntimePlatform platform{};
    // Stops on a profile name that can't be parsed, which would otherwise leave the
    // value-initialised platform to be tested.
    ASSERT_TRUE(device::ParseProfile(GetParam().profile, platform));
    device.SetPlatform(platform);

    engine.Frame();
    EXPECT_EQ(object.activeSelf(), GetParam().shown);
    // A second frame shows that the state set at start isn't changed afterwards.
    engine.Frame();
    EXPECT_EQ(object.activeSelf(), GetParam().shown);
}

// Five profiles, marked and unmarked, make ten cases; the hidden ones are the marked objects on
// linux, windows and macos-editor.
INSTANTIATE_TEST_SUITE_P(PlatformSpecificUI, PlatformSpecificUI,
                         ::testing::Values(Case{"android", true, true}, Case{"iphone", true, true},
                                           Case{"linux", true, false}, Case{"windows", true, false},
                                           Case{"macos-editor", true, false},
                                           Case{"android", false, true},
                                           Case{"iphone", false, true}, Case{"linux", false, true},
                                           Case{"windows", false, true},
                                           Case{"macos-editor", false, true}),
                         CaseName);

}  // namespace
}  // namespace zarvo::test
