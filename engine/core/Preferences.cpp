/*
 * Holds preferences in a map that mirrors one JSON file. The constructor loads the file through
 * Parse, which sorts its keys into good values and problems; any problem makes Load set the old
 * file aside before writing a new one. After that, reads are served from the map alone, and
 * changes go to the map first and then through Save, which rewrites the whole file.
 */
#include "engine/core/Preferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Storage.h"

namespace engine {
namespace {

bool IsBlank(std::string_view text) {
    // Empty text counts as blank too. The unsigned char parameter matters, since isspace is
    // undefined for negative char values.
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

// The value as the preference it stands for, or nothing when it is none.
std::optional<Preferences::Value> ValueOf(const nlohmann::json& value, std::string& problem) {
    if (value.is_string())
        return value.get<std::string>();
    // Tested before the signed case because the library also reports unsigned numbers as integers.
    // 3000000000 is compared as unsigned with 2147483647 and refused, not wrapped.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX))
            return static_cast<int>(value.get<std::uint64_t>());
        problem = "is " + value.dump() + ", beyond the integer range";
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const std::int64_t i = value.get<std::int64_t>();
        if (i >= INT_MIN && i <= INT_MAX)
            return static_cast<int>(i);
        problem = "is " + value.dump() + ", beyond the integer range";
        return std::nullopt;
    }
    // Fractions, booleans, null, arrays and nested objects end here; 1.5 is refused, not rounded.
    problem = std::string("is ") + value.type_name() + ", not an integer or a text";
    return std::nullopt;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, Log* log) : file_(std::move(file)) {
    Load(log);
}

Preferences::Parsed Preferences::Parse(std::string_view text) {
    Parsed parsed;
    // The last argument turns parse exceptions off; bad text gives a discarded value instead.
    const auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        parsed.problems.push_back("it is not valid JSON");
        return parsed;
    }
    if (!json.is_object()) {
        parsed.problems.push_back(std::string("it holds ") + json.type_name() +
                                  ", not an object of keys");
        return parsed;
    }
    for (const auto& [key, value] : json.items()) {
        std::string problem;
        if (auto v = ValueOf(value, problem)) {
            parsed.values.emplace(key, std::move(*v));
        } else {
            parsed.problems.push_back("key \"" + key + "\" " + problem);
        }
    }
    return parsed;
}

void Preferences::Load(Log* log) {
    if (file_.empty())
        return;
    const FileContents contents = ReadFileContents(file_);
    // A missing file is a normal start: no warning, and no file is made until the first change.
    if (contents.status == FileContents::Status::Missing)
        return;
    std::vector<std::string> problems;
    if (contents.status == FileContents::Status::Unreadable) {
        // values_ stays empty here, so the warning below speaks of the defaults.
        problems.push_back("it cannot be read: " + contents.error);
    } else if (!IsBlank(contents.text)) {
        Parsed parsed = Parse(contents.text);
        values_ = std::move(parsed.values);
        problems = std::move(parsed.problems);
    }
    if (problems.empty())
        return;

    std::string line = "The preferences file " + file_.string() + " could not be read whole (";
    for (std::size_t i = 0; i < problems.size(); ++i)
        line += (i ? "; " : "") + problems[i];
    line += "); ";
    // The damaged file must be kept before Save runs, since Save writes to the same path.
    if (const auto keptAt = KeepAside(file_, file_.parent_path())) {
        line += "it was kept as " + keptAt->string();
        line += values_.empty() ? "; using the defaults." : "; the other keys were kept.";
        // The good keys go back into a whole file at once, so they survive even a
        // session that never changes a preference.
        Save();
    } else {
        // Stops every later Save, so the file that could not be kept is not overwritten. Keys that
        // did parse remain usable in memory.
        writable_ = false;
        line += "it could not be kept aside, so preferences stay in memory this session.";
    }
    // Keys and error texts may hold line breaks; the warning must stay one line.
    std::replace(line.begin(), line.end(), '\n', ' ');
    if (log)
        log->Warning(line);
}

std::string Preferences::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            json[key] = *i;
        } else {
            // The variant has only two alternatives, so what is not an int here is a string.
            json[key] = std::get<std::string>(value);
        }
    }
    // Keys and texts are whatever was stored; invalid UTF-8 is replaced rather than
    // thrown over, so a dump never aborts the game.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Preferences::Save() const {
    if (!file_.empty() && writable_)
        AtomicWriteFile(file_, ToJson());
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    // A value of the other type counts as absent: a stored text "5" gives defaultValue, not 5,
    // though HasKey is true.
    const int* i = std::get_if<int>(&it->second);
    return i ? *i : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const std::string* s = std::get_if<std::string>(&it->second);
    return s ? *s : defaultValue;
}

bool Preferences::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void Preferences::SetInt(const std::string& key, int value) {
    // Replaces a string stored under the same key, type included.
    values_[key] = value;
    Save();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Save();
}

void Preferences::DeleteKey(const std::string& key) {
    // Deleting an unknown key leaves the file untouched.
    if (values_.erase(key) != 0)
        Save();
}

void Preferences::DeleteAll() {
    values_.clear();
    Save();
}

}  // namespace engine
