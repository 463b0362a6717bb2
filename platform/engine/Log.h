// The system's log: plain lines and error lines, to standard error, an optional file, and any
// capture a test installs. Safe to call from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvo::engine {

enum class LogKind { Plain, Error };

struct LogLine {
    LogKind kind;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class Log {
  public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogKind kind, std::string_view text);

    // Secrets registered here are masked in every line before it reaches any sink; ones shorter
    // than 8 characters (no real key) are left as they are.
    static void AddSecret(std::string secret);
    static void ClearSecrets();

    // Standard error is on by default; hosts turn it off for quiet runs.
    static void SetStderr(bool on);
    static bool OpenFile(const std::string& path);
    static void CloseFile();
};

// Collects every line written while it lives (tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;
    bool Contains(std::string_view text) const;
    void Clear();

  private:
    friend class Log;
    void Append(LogKind kind, std::string_view text);
    struct State;
    State* state_;
};

}  // namespace zarvo::engine
