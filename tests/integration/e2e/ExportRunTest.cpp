// The built program makes a deck and exports it, as a person would from a terminal; the PDF is
// read back with poppler's tools and its first page set against the page preview of slide one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/integration/pdf/RunTool.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path() / "zarvo"; }

struct ProgramRun {
    std::optional<int> exitCode;  // none when it did not end in time or died of a signal
    std::string out;              // standard output
    std::string errors;           // standard error
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program without a shell, in an environment of its own: the machine's user's settings,
// data folder and ZARVO_ variables stay out of it. Ends it after `limit`.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& ownEnv, const fs::path& scratch,
               std::chrono::seconds limit = 60s) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!entry.starts_with("ZARVO_") && !entry.starts_with("HOME=") && !entry.starts_with("XDG_"))
            env.push_back(entry);
    }
    env.insert(env.end(), ownEnv.begin(), ownEnv.end());
    const std::string program = Program().string();
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const fs::path outFile = scratch / "stdout.txt", errFile = scratch / "stderr.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    ProgramRun run;
    if (spawned != 0) {
        run.errors = "could not start " + program + ": " + std::strerror(spawned);
        return run;
    }
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < until) {
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(5ms);
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    if (ended && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = Slurp(outFile);
    run.errors = Slurp(errFile);
    return run;
}

std::string LastLine(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const auto newline = t.rfind('\n');
    return newline == std::string::npos ? t : t.substr(newline + 1);
}

struct Rgb {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

std::optional<Rgb> LoadRgb(const fs::path& path) {
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path.c_str(), &w, &h, &channels, 3), stbi_image_free);
    if (!data) return std::nullopt;
    Rgb out{w, h, {}};
    out.pixels.assign(data.get(), data.get() + static_cast<std::size_t>(w) * h * 3);
    return out;
}

class ScratchFolder {
public:
    ScratchFolder()
        : path_(fs::temp_directory_path() /
                ("zarvo-export-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(ExportRun, TheExportedFirstPageIsThePreviewOfTheFirstSlide) {
    ASSERT_TRUE(fs::exists(Program())) << Program() << " is missing: build the zarvo target too";
    ScratchFolder scratch;
    const fs::path home = scratch.path() / "home", dataHome = scratch.path() / "data";
    fs::create_directories(home);
    const fs::path preview = scratch.path() / "p0.png";

    const ProgramRun run = RunProgram({"--headless", "--keywords=Solar energy", "--do=preview " + preview.string(), "--do=export"},
                               {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                "XDG_DATA_HOME=" + dataHome.string()},
                               scratch.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string last = LastLine(run.out);
    ASSERT_TRUE(last.starts_with("PDF: ")) << run.out;
    const fs::path pdf = last.substr(5);
    EXPECT_EQ(pdf.parent_path(), dataHome / "zarvo");
    ASSERT_TRUE(fs::is_regular_file(pdf)) << pdf;
    EXPECT_FALSE(fs::exists(pdf.string() + ".part"));

    const auto info = zarvo::test::RunTool({"pdfinfo", pdf.string()});
    ASSERT_EQ(info.exitCode, 0) << "pdfinfo could not read " << pdf;
    EXPECT_TRUE(std::regex_search(info.output, std::regex(R"((^|\n)Pages: +6\n)"))) << info.output;
    EXPECT_TRUE(std::regex_search(info.output, std::regex(R"((^|\n)Page size: +1280 x 720 pts)"))) << info.output;

    const fs::path pagePrefix = scratch.path() / "page1";
    const auto drawn = zarvo::test::RunTool(
        {"pdftoppm", "-f", "1", "-l", "1", "-r", "72", "-png", "-singlefile", pdf.string(), pagePrefix.string()});
    ASSERT_EQ(drawn.exitCode, 0);
    const auto page = LoadRgb(pagePrefix.string() + ".png");
    const auto shown = LoadRgb(preview);
    ASSERT_TRUE(page) << stbi_failure_reason();
    ASSERT_TRUE(shown) << stbi_failure_reason();
    EXPECT_EQ(page->width, 1280);
    EXPECT_EQ(page->height, 720);
    ASSERT_EQ(shown->width, page->width);
    ASSERT_EQ(shown->height, page->height);
    double sum = 0;
    for (std::size_t i = 0; i < page->pixels.size(); ++i) sum += std::abs(int(page->pixels[i]) - int(shown->pixels[i]));
    // The capture went through JPEG at quality 75 on its way into the file.
    EXPECT_LT(sum / page->pixels.size(), 6.0);
}

}  // namespace
