/*
 * Makes MP3 files by running sox and lame as child processes, decodes files back to samples, and
 * builds a clip whose samples are computed. MakeMp3 has sox write a WAV into the scratch folder,
 * lame turn it into the MP3, and then drops the WAV; a tool that fails surfaces as an empty path.
 * The counting clip's two callbacks share one stream position, so a seek changes what the next
 * read returns.
 */
#include "tests/support/AudioFiles.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/mp3/Mp3Decoder.h"

extern char** environ;

namespace zarvo::audio::test {

// argv needs at least the program's name, which is looked up on PATH.
bool RunTool(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers lead into argv's own strings, which outlive the spawn; the cast only meets the
    // signature of posix_spawnp.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    // A child ended by a signal counts as failed, as does any exit code but 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The process id and a random number keep test programs running side by side out of each other's
// folders.
ScratchFolder::ScratchFolder() {
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() /
           ("zarvo-audio-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(dir_);
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string ScratchFolder::Write(const std::string& name, const std::string& bytes) {
    std::ofstream out(Path(name), std::ios::binary);
    out << bytes;
    return Path(name);
}

std::string ScratchFolder::MakeMp3(const std::string& name, const Mp3Spec& spec) {
    const std::string wav = Path(name + ".wav"), mp3 = Path(name);
    // sox reads its arguments by position: -n stands for no input file, the format options apply
    // to the output that follows them, and effects come last.
    std::vector<std::string> sox = {"sox",
                                    "-n",
                                    "-r",
                                    std::to_string(spec.rate),
                                    "-c",
                                    std::to_string(spec.channels),
                                    "-b",
                                    "16",
                                    wav,
                                    "synth",
                                    std::to_string(spec.seconds),
                                    "sine",
                                    "440"};
    // The second sine goes to the second channel, so left and right differ.
    if (spec.channels > 1) sox.insert(sox.end(), {"sine", "660"});
    sox.insert(sox.end(), {"gain", "-6"});
    if (!RunTool(sox)) return "";
    std::vector<std::string> lame = {"lame", "--quiet", "-f"};
    if (spec.encoding == "vbr")
        lame.insert(lame.end(), {"-V", "4"});
    else
        lame.insert(lame.end(), {"-b", "192"});
    if (!spec.gaplessHeader) lame.push_back("-t");
    lame.insert(lame.end(), {wav, mp3});
    const bool ok = RunTool(lame);
    // Removed whether or not lame succeeded.
    std::filesystem::remove(wav);
    return ok ? mp3 : "";
}

const std::string& ThreeMinuteMp3() {
    // Both statics live until the program exits, the folder outlasting the path. A failed first
    // attempt is kept too: later calls get the same empty string.
    static ScratchFolder folder;
    static const std::string path = folder.MakeMp3("three minutes.mp3", {.seconds = 180});
    return path;
}

std::vector<float> DecodeAll(const std::string& path) {
    std::vector<float> all;
    auto decoder = mp3::Mp3Decoder::Open(path);
    if (!decoder) return all;
    std::vector<float> block(4096);
    // Read returns how many floats it filled, 0 at the end; the last block may be short, so only
    // that many are copied.
    while (std::size_t got = (*decoder)->Read(block.data(), block.size()))
        all.insert(all.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
    return all;
}

CountingClip MakeCountingClip(int frames, int channels, int frequency) {
    struct Stream {
        std::int64_t at = 0;
    };
    // Shared ownership, because the callbacks go on using the position after this function has
    // returned.
    auto stream = std::make_shared<Stream>();
    auto positions = std::make_shared<std::vector<int>>();
    auto clip = AudioClip::Create(
        "counting", frames, channels, frequency,
        [stream, channels](std::span<float> buffer) {
            for (std::size_t i = 0; i < buffer.size(); ++i) {
                // In stereo with the stream at frame 100, buffer[5] belongs to frame 102, channel
                // 1, and becomes 102.25.
                const auto frame = stream->at + static_cast<std::int64_t>(i) / channels;
                buffer[i] = static_cast<float>(frame) + static_cast<float>(i % channels) / 4;
            }
            // Counts whole frames, so the position stays right only if buffers hold a multiple of
            // `channels` floats.
            stream->at += static_cast<std::int64_t>(buffer.size()) / channels;
        },
        [stream, positions](int p) {
            stream->at = p;
            positions->push_back(p);
        });
    return {clip, positions};
}

}  // namespace zarvo::audio::test
