// Background music: decoding, picking, and the audio callback.
//   BM_DecodeVersusMpg123/minutes:3   a 3-minute 192 kbit/s stereo CBR file decoded to float
//                           through the clip's read callback (1024-frame buffers, as the mixer
//                           asks), side by side in each iteration with `mpg123 -q -e f32 -s FILE
//                           > /dev/null`; manual time is our CPU time (`ours_cpu_ms`),
//                           `mpg123_cpu_ms` the program's, `ratio` ours / its. Goal: under 1.05.
//   BM_DecodePeakMemory/minutes:M  the peak resident growth while a whole file of M minutes
//                           (3, 60) decodes through the clip. Goal: the same for both.
//   BM_PickToClipReady/...  from the gallery's answer to the pick to the audio source holding the
//                           clip, for CBR files of 3 and 60 minutes with their encoder header,
//                           and a 3-minute one without it (its frames are counted). Goal: under
//                           5 ms for a CBR file, whatever its length.
//   BM_AudioCallbackWhileEditorRenders  the editor of six full slides rendering its page preview
//                           every frame while a song plays; a thread paced like the sound device
//                           mixes 256-frame buffers (5.8 ms). `worst_callback_us`,
//                           `mean_callback_us`, `callback_allocations` (operator new on the
//                           audio thread). Goal: worst well under the buffer's 5.8 ms.
// The files are made once with sox and lame in $TMPDIR/zarvo-bench-music and kept for later runs
// (the 60-minute one takes lame about a minute).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "Scripts/Managers/MusicFileManager.h"
#include "bench/AllocationWatch.h"
#include "bench/BenchSupport.h"
#include "bench/EditorDeck.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/render/Camera.h"

extern char** environ;

namespace zarvo::bench {
namespace {

namespace fs = std::filesystem;

// Runs argv without a shell, standard output to `out`; the child's CPU seconds, or -1.
double RunForCpu(const std::vector<std::string>& argv, const char* out = "/dev/null") {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A stereo 44.1 kHz file of `minutes` of two sines at 192 kbit/s; "" when it cannot be made.
std::string MusicFile(int minutes, bool header = true) {
    const fs::path dir = fs::temp_directory_path() / "zarvo-bench-music";
    fs::create_directories(dir);
    const std::string name = std::to_string(minutes) + (header ? "min.mp3" : "min-untagged.mp3");
    const fs::path mp3 = dir / name, wav = dir / (name + ".wav");
    if (fs::exists(mp3)) return mp3.string();
    if (RunForCpu({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav.string(), "synth",
                   std::to_string(minutes * 60), "sine", "220", "sine", "330", "gain", "-6"}) < 0)
        return "";
    std::vector<std::string> lame = {"lame", "--quiet", "-b", "192"};
    if (!header) lame.push_back("-t");
    lame.insert(lame.end(), {wav.string(), (dir / (name + ".part")).string()});
    const bool ok = RunForCpu(lame) >= 0;
    fs::remove(wav);
    if (!ok) return "";
    fs::rename(dir / (name + ".part"), mp3);
    return mp3.string();
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Reads the whole clip through its read callback; the frames read.
std::int64_t DecodeWhole(audio::AudioClip& clip, std::vector<float>& buffer) {
    const int frames = audio::Voice::kBlockFrames;
    std::int64_t done = 0;
    clip.SetPosition(0);
    while (done < clip.samples()) {
        const int n = static_cast<int>(std::min<std::int64_t>(frames, clip.samples() - done));
        clip.Read(std::span<float>(buffer.data(), static_cast<std::size_t>(n) * clip.channels()));
        done += n;
    }
    benchmark::DoNotOptimize(buffer.data());
    return done;
}

void BM_DecodeVersusMpg123(benchmark::State& state) {
    QuietLog();
    const std::string file = MusicFile(static_cast<int>(state.range(0)));
    audio::ClipRef clip = file.empty() ? nullptr : MusicFileManager::LoadMp3(file);
    if (!clip) {
        state.SkipWithError("no music file (sox / lame)");
        return;
    }
    std::vector<float> buffer(audio::Voice::kBlockFrames * 2);
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        const std::int64_t frames = DecodeWhole(*clip, buffer);
        const double took = ThreadCpuSeconds() - start;
        state.SetIterationTime(took);
        ours += took;
        const double program = RunForCpu({"mpg123", "-q", "-e", "f32", "-s", file});
        if (frames != clip->samples() || program < 0) {
            state.SkipWithError("a short decode, or mpg123 did not run");
            return;
        }
        theirs += program;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["ours_cpu_ms"] = ours * 1e3 / n;
    state.counters["mpg123_cpu_ms"] = theirs * 1e3 / n;
    state.counters["ratio"] = ours / theirs;
}

void BM_DecodePeakMemory(benchmark::State& state) {
    QuietLog();
    const std::string file = MusicFile(static_cast<int>(state.range(0)));
    if (file.empty()) {
        state.SkipWithError("no music file (sox / lame)");
        return;
    }
    std::vector<float> buffer(audio::Voice::kBlockFrames * 2);
    long growth = 0;
    for (auto _ : state) {
        const long before = StatusKb("VmRSS");
        ResetPeakMemory();
        audio::ClipRef clip = MusicFileManager::LoadMp3(file);
        if (!clip || DecodeWhole(*clip, buffer) != clip->samples()) {
            state.SkipWithError("short decode");
            return;
        }
        growth = std::max(growth, StatusKb("VmHWM") - before);
    }
    state.counters["peak_growth_kB"] = static_cast<double>(growth);
}

// The music manager on a phone, with the gallery and the mixer, as the screen has them.
struct MusicScreen {
    MusicScreen() {
        auto& f = engine.facilities();
        f.audio = &mixer;
        f.device = &device;
        f.gallery = &gallery;
        engine::Object& root = engine.CreateRoot("Managers");
        music = &root.AddComponent<MusicFileManager>();
        music->audioSource =
            engine::Ref<audio::AudioSource>(&root.AddComponent<audio::AudioSource>());
    }
    audio::AudioMixer mixer;
    engine::ManualClock clock;
    engine::Engine engine{clock};
    device::Device device{device::RuntimePlatform::Android, 1};
    gallery::GalleryPicker gallery{engine};
    MusicFileManager* music = nullptr;
};

void BM_PickToClipReady(benchmark::State& state) {
    QuietLog();
    const std::string file = MusicFile(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (file.empty()) {
        state.SkipWithError("no music file (sox / lame)");
        return;
    }
    MusicScreen screen;
    double worst = 0;
    for (auto _ : state) {
        screen.music->ShowPicker();
        const auto start = std::chrono::steady_clock::now();
        screen.gallery.Answer(file);
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        worst = std::max(worst, took);
        if (!screen.music->audioSource->clip()) {
            state.SkipWithError("no clip after the pick");
            return;
        }
    }
    state.counters["worst_ms"] = worst * 1e3;
}

void BM_AudioCallbackWhileEditorRenders(benchmark::State& state) {
    QuietLog();
    const std::string file = MusicFile(3);
    BuilderBench screen;
    if (file.empty() || !FillEditor(screen, 6, {ServicePicture(1024), Words(200), true})) {
        state.SkipWithError("no music file or no deck");
        return;
    }
    MusicFileManager* music = MusicFileManager::instance.get();
    auto* gallery = screen.engine().facilities().gallery;
    if (!music || !gallery) {
        state.SkipWithError("no music player on the screen");
        return;
    }
    music->ShowPicker();
    gallery->Answer(file);
    music->SetPitch(1.1f);  // the resampler's work too
    music->PlayAudio();
    auto cameras = render::Camera::EnabledIn(screen.engine());

    audio::AudioMixer& mixer = screen.app->audio();
    constexpr int kFrames = 256;
    const auto period = std::chrono::microseconds(kFrames * 1'000'000 / mixer.sampleRate());
    std::atomic<bool> done{false};
    std::atomic<long> worstNs{0}, totalNs{0}, calls{0}, allocations{0};
    std::thread device([&] {
        std::vector<float> buffer(kFrames * 2);
        const long before = AllocationsOnThisThread();
        auto next = std::chrono::steady_clock::now();
        while (!done.load()) {
            const auto start = std::chrono::steady_clock::now();
            mixer.Mix(buffer.data(), kFrames);
            const long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
            worstNs.store(std::max(worstNs.load(), ns));
            totalNs.fetch_add(ns);
            calls.fetch_add(1);
            next += period;
            std::this_thread::sleep_until(next);
        }
        allocations.store(AllocationsOnThisThread() - before);
    });
    for (auto _ : state) {
        for (render::Camera* c : cameras) c->Invalidate();
        screen.Tick();
    }
    done.store(true);
    device.join();
    if (!music->audioSource->isPlaying()) state.SkipWithError("the song stopped");
    state.counters["worst_callback_us"] = static_cast<double>(worstNs.load()) / 1e3;
    state.counters["mean_callback_us"] =
        static_cast<double>(totalNs.load()) / 1e3 / std::max(1L, calls.load());
    state.counters["callbacks"] = static_cast<double>(calls.load());
    state.counters["callback_allocations"] = static_cast<double>(allocations.load());
    state.counters["buffer_ms"] = kFrames * 1e3 / mixer.sampleRate();
}

BENCHMARK(BM_DecodeVersusMpg123)
    ->ArgName("minutes")
    ->Arg(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_DecodePeakMemory)
    ->ArgName("minutes")
    ->Arg(3)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_PickToClipReady)
    ->ArgNames({"minutes", "header"})
    ->Args({3, 1})
    ->Args({60, 1})
    ->Args({3, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AudioCallbackWhileEditorRenders)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace zarvo::bench
