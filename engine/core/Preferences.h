#pragma once
// Stored preferences: integer and string values by key, kept in one JSON file in the
// data folder. Every change is written at once, atomically.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Preferences {
public:
    // An empty path keeps the values in memory only (tests, or no data folder).
    explicit Preferences(std::filesystem::path file = {});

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

private:
    void Load();
    void Save() const;

    std::filesystem::path file_;
    std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace engine
