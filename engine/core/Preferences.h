#pragma once
// Stored preferences: integer and string values by key, kept in one JSON file in the
// data folder. Every change is written at once, atomically.
//
// A file that does not read as preferences never silently turns into the defaults: it
// is kept aside beside itself as "<name>.damaged-<n>.json" (one warning line says
// where), and the keys that were still good are read and written back. When it can be
// neither read nor kept aside, this session keeps its preferences in memory only.
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Log;

class Preferences {
public:
    // An empty path keeps the values in memory only (tests, or no data folder).
    // Problems with the file are reported to `log` when there is one.
    explicit Preferences(std::filesystem::path file = {}, Log* log = nullptr);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Every key with its value as JSON text, for state dumps.
    std::string ToJson() const;
    const std::filesystem::path& File() const { return file_; }
    // False when the file could be neither read nor kept aside: nothing is written.
    bool Writable() const { return writable_; }

    using Value = std::variant<int, std::string>;
    struct Parsed {
        std::map<std::string, Value> values;  // the keys that read well
        std::vector<std::string> problems;    // one per key (or the whole text) that did not
    };
    // Reads preferences text: a JSON object of integers (within the int range) and
    // strings. Never throws.
    static Parsed Parse(std::string_view text);

private:
    void Load(Log* log);
    void Save() const;

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool writable_ = true;
};

}  // namespace engine
