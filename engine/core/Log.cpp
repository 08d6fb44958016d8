/*
 * Sends each line to two independent places: an in-memory list when capture is on, and a colored
 * stderr logger when the console is on. Texts and Contains read only the captured list.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

std::shared_ptr<spdlog::logger> ConsoleLogger() {
    // Built on first use and shared by every Log, because spdlog refuses to register the same name
    // twice.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("quadrant");
        l->set_pattern("[%l] %v");
        return l;
    }();
    return logger;
}

}  // namespace

Log::Log() = default;
Log::~Log() = default;

void Log::Write(LogLevel level, std::string_view text) {
    if (capture_)
        lines_.push_back({level, std::string(text)});
    if (!console_)
        return;
    auto logger = ConsoleLogger();
    // The text is passed as an argument, not as the format, so braces in it print literally.
    switch (level) {
        case LogLevel::Info:
            logger->info("{}", text);
            break;
        case LogLevel::Warning:
            logger->warn("{}", text);
            break;
        case LogLevel::Error:
            logger->error("{}", text);
            break;
    }
}

std::vector<std::string> Log::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : lines_) {
        if (l.level == level)
            out.push_back(l.text);
    }
    return out;
}

// Matches a whole captured line of any level, not a part of one.
bool Log::Contains(std::string_view text) const {
    for (const auto& l : lines_) {
        if (l.text == text)
            return true;
    }
    return false;
}

}  // namespace engine
