// An engine on a manual clock with the store stand-in, local preferences in a scratch folder,
// settings, and the log captured. Each Launch() is one run of the app: fresh preferences read
// from the file, a new screen with the component, and its first frame.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/config/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LocalTime.h"
#include "platform/engine/Log.h"
#include "platform/prefs/LocalPreferences.h"
#include "platform/store/AppStore.h"
#include "tests/support/InZone.h"

namespace zarvo::test {

using engine::LogKind;
using engine::LogLine;
inline LogLine Plain(std::string text) {
    return {LogKind::Plain, std::move(text)};
}
inline LogLine Error(std::string text) {
    return {LogKind::Error, std::move(text)};
}

// 2026-07-01 12:00:00 UTC: no daylight-saving change for days around it.
inline std::chrono::system_clock::time_point kStartWall =
    std::chrono::sys_days{std::chrono::year{2026} / 7 / 1} + std::chrono::hours(12);

// Local time is UTC while it lives.
struct ZoneGuard : test::InZone {
    ZoneGuard() : InZone("UTC0") {}
};

inline engine::CalendarMicros Micros(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}
// The local date and time of a wall-clock moment.
inline engine::LocalDateTime LocalAt(std::chrono::system_clock::time_point t) {
    return engine::ToLocal(Micros(t));
}

class DeviceFixture : public ::testing::Test {
  protected:
    DeviceFixture() {
        clock.calendarAtZero = Micros(kStartWall);
        const auto dir = std::filesystem::temp_directory_path() /
                         ("zarvo-device-" + std::to_string(::getpid()) + "-" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        folder = dir;
        prefsPath = (dir / "prefs.json").string();
    }
    ~DeviceFixture() override {
        engine.DestroyAll();
        std::filesystem::remove_all(folder);
    }

    // A new run of the app with component T on its screen; returns the component after the
    // first frame.
    template <class T>
    T& Launch() {
        engine.DestroyAll();
        prefs = std::make_unique<prefs::LocalPreferences>(prefsPath);
        Facilities& f = engine.facilities();
        f.settings = &settings;
        f.prefs = prefs.get();
        f.store = &store;
        T* made = nullptr;
        engine.LoadScreen(
            [&](engine::Engine& e) { made = &e.CreateRoot("Device").AddComponent<T>(); });
        engine.Frame();
        return *made;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // What the next run reads.
    prefs::LocalPreferences Saved() const { return prefs::LocalPreferences(prefsPath); }

    ZoneGuard zone;
    engine::ManualClock clock;
    engine::Engine engine{clock};
    config::Settings settings;
    store::AppStore store{engine};
    std::unique_ptr<prefs::LocalPreferences> prefs;
    std::filesystem::path folder;
    std::string prefsPath;
    engine::LogCapture log;
};

}  // namespace zarvo::test
