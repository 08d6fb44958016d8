#pragma once
// The runtime's log: plain, warning and error lines. Lines go to the console (unless
// quiet) and, when capture is on, into memory where tests read them back.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    void SetConsole(bool on) { console_ = on; }
    void SetCapture(bool on) { capture_ = on; }
    const std::vector<LogLine>& Lines() const { return lines_; }
    void ClearLines() { lines_.clear(); }
    // Captured lines of one level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;

private:
    bool console_ = true;
    bool capture_ = false;
    std::vector<LogLine> lines_;
};

}  // namespace engine
