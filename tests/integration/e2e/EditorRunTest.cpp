// The built program driven through the slide editor the way a person edits a generated deck:
// a slide added and typed into, moved, given a picked picture and a transition, another slide
// removed, then the page preview of the edited slide saved and looked at.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/image/Picture.h"
#include "platform/render/PngWriter.h"

// Static, so this copy cannot clash with the app's own decoder linked into the same binary.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path ProgramPath() { return fs::read_symlink("/proc/self/exe").parent_path() / "zarvo"; }

// A throwaway folder that is also the run's home, so nothing of the machine's user steers it.
class Scratch {
public:
    Scratch()
        : path_(fs::temp_directory_path() /
                ("zarvo-editor-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct RunResult {
    std::optional<int> exitCode;  // none when it did not end in time, or died of a signal
    std::string output;           // standard output: the deck as it ended
    std::string errors;           // standard error: the log
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the program without a shell in a fresh home below `scratch`, and waits at most `limit`.
RunResult RunProgram(const fs::path& scratch, const std::vector<std::string>& args, std::chrono::seconds limit = 30s) {
    static int runs = 0;
    const fs::path home = scratch / ("home-" + std::to_string(++runs));
    fs::create_directories(home);
    const fs::path outFile = home / "stdout.txt", errFile = home / "stderr.txt";

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!entry.starts_with("ZARVO_") && !entry.starts_with("HOME=") && !entry.starts_with("XDG_")) env.push_back(entry);
    }
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    env.push_back("XDG_DATA_HOME=" + (home / "data").string());

    const std::string program = ProgramPath().string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    RunResult result;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        result.errors = "could not start " + program + ": " + std::strerror(spawned);
        return result;
    }
    int status = 0;
    bool ended = false;
    for (const auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    if (ended && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.output = ReadAll(outFile);
    result.errors = ReadAll(errFile);
    return result;
}

// The slide titles the program printed at its end ("  3. Challenges"), in order, title page first.
std::vector<std::string> PrintedTitles(const std::string& output) {
    std::vector<std::string> titles;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Presentation \"")) {
            titles.push_back(line.substr(14, line.rfind('"') - 14));
            continue;
        }
        const auto dot = line.find(". ");
        if (line.starts_with("  ") && dot != std::string::npos) titles.push_back(line.substr(dot + 2));
    }
    return titles;
}

struct Decoded {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> rgb{nullptr, &stbi_image_free};

    // Pixels whose every channel is within `tolerance` of the colour.
    long CountNear(int r, int g, int b, int tolerance) const {
        long n = 0;
        const unsigned char* p = rgb.get();
        for (long i = 0; i < static_cast<long>(width) * height; ++i, p += 3)
            if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance) ++n;
        return n;
    }
};

Decoded DecodePng(const fs::path& file) {
    Decoded d;
    int channels = 0;
    d.rgb.reset(stbi_load(file.c_str(), &d.width, &d.height, &channels, 3));
    return d;
}

class EditorRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(ProgramPath())) FAIL() << ProgramPath() << " is missing: build the zarvo target too";
    }
    Scratch scratch;
};

TEST_F(EditorRunTest, EditedSlideShowsItsTypedTitleAndPickedPictureInThePreview) {
    // A flat colour no generated picture or part of the page has, 16:9 like a photo.
    const fs::path picked = scratch.path() / "picked.png";
    ASSERT_TRUE(zarvo::render::WritePng(*zarvo::image::MakePicture(320, 180, 0xFF00FFFF), picked.string()));
    const fs::path preview = scratch.path() / "edited.png";

    // The deck the keywords make, unedited, to tell what the edits changed.
    const RunResult plain = RunProgram(scratch.path(), {"--headless", "--keywords=Solar energy"});
    ASSERT_EQ(plain.exitCode, 0) << plain.errors;
    const std::vector<std::string> generated = PrintedTitles(plain.output);
    ASSERT_EQ(generated.size(), 6u) << plain.output;  // the title page and five slides: boxes 1 to 6

    const RunResult run = RunProgram(scratch.path(), {
        "--headless",
        "--keywords=Solar energy",
        "--do=press AddSlideButton",  // box 7
        "--do=type BoxList/7/TitleField=My own slide",
        "--do=type BoxList/7/DescriptionField=Typed by the test",
        "--do=press BoxList/7/MoveUpButton",  // now box 6
        "--do=press BoxList/6/PickPictureButton",
        "--do=pick " + picked.string(),
        "--do=press BoxList/6/TransitionButton",
        "--do=press TransitionFade",
        "--do=press BoxList/2/RemoveButton",  // the first content slide goes; the edited one is slide 4
        "--do=press NextButton",
        "--do=press NextButton",
        "--do=press NextButton",
        "--do=press NextButton",
        "--do=preview " + preview.string(),
    });
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    // The deck's order after the edits: the first content slide removed, the new one moved above
    // the last.
    const std::vector<std::string> expected{generated[0], generated[2], generated[3], generated[4], "My own slide",
                                            generated[5]};
    EXPECT_EQ(PrintedTitles(run.output), expected) << run.output;

    const Decoded page = DecodePng(preview);
    ASSERT_NE(page.rgb, nullptr) << "the preview is no PNG: " << stbi_failure_reason();
    ASSERT_EQ(page.width, 1280);
    ASSERT_EQ(page.height, 720);
    const long pixels = static_cast<long>(page.width) * page.height;
    // The picked picture fills the page's picture frame, about a quarter of the page.
    const long magenta = page.CountNear(255, 0, 255, 8);
    EXPECT_GT(magenta, pixels / 10) << "the picked picture is not on the page";
    // The typed title and text are drawn in the page's ink, near black.
    const long ink = page.CountNear(33, 36, 43, 24);
    EXPECT_GT(ink, 2000) << "no text on the page";
}

}  // namespace
