#pragma once
// Reading the game's data files (JSON) so that nothing in them can stop the game: every
// member is read by its name against the type and bounds it must have, with a fallback.
// Whatever is wrong (a member missing, of the wrong type, out of bounds, or one no
// reader asked for) becomes a line naming the file and the member's path, e.g.
//   GameAssets/EnemyTypes.json: BOS.MoveSpeed: expected a number, using 0.8
// and the fallback is used. No reading function throws.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The problems found in one data file, in the order they were found.
class DataReport {
public:
    explicit DataReport(std::string file) : file_(std::move(file)) {}

    // Adds "<file>: <key>: <what>" (or "<file>: <what>" for an empty key).
    void Add(std::string_view key, std::string_view what);
    const std::string& File() const { return file_; }
    const std::vector<std::string>& Problems() const { return problems_; }
    bool Clean() const { return problems_.empty(); }

private:
    std::string file_;
    std::vector<std::string> problems_;
};

// A data file as read from disk: its JSON, or why there is none.
struct DataFile {
    std::optional<nlohmann::json> json;
    std::string error;  // no JSON: "missing", "cannot be read: ...", "not valid JSON: ..."
};
DataFile LoadDataFile(const std::filesystem::path& path);

// Reads the members of one JSON object. Each read names a member, where its value goes
// (holding the fallback on entry) and its bounds; finishing reports every member no
// read asked about as unknown. A reader over something that is not an object reports
// that once, and every read then keeps its fallback without a further line.
class DataReader {
public:
    // `path` is the object's place in the file ("" for the whole file, "BOS" for a
    // member of it); `object` may be null (a file that could not be read).
    DataReader(const nlohmann::json* object, std::string path, DataReport& report);
    // Finishes, if Finish was not called.
    ~DataReader();
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;
    DataReader(DataReader&& other) noexcept;

    // A number within [low, high].
    void Number(const char* key, float& value, float low, float high);
    // A whole number within [low, high] (8 and 8.0 both read as 8).
    void Whole(const char* key, int& value, int low, int high);
    // A list of exactly values.size() numbers within [low, high]; each bad entry, and
    // each missing one, keeps its fallback; extra entries are reported and ignored.
    void Numbers(const char* key, std::vector<float>& values, float low, float high);
    // A string.
    void Text(const char* key, std::string& value);
    // true or false.
    void Flag(const char* key, bool& value);
    // A string that must be one of `names`; `value` becomes its index there.
    void Choice(const char* key, int& value, const std::vector<const char*>& names);
    // The object member `key`, read by the returned reader.
    DataReader Member(const char* key);
    // The list member `key`: one reader per entry ("key[0]", "key[1]", ...). Missing,
    // or not a list: reported, and no entries.
    std::vector<DataReader> Entries(const char* key);

    // Reports the members nobody asked about, once.
    void Finish();

private:
    // The member `key`, marked as known; null (and reported) when it is missing.
    const nlohmann::json* Find(const char* key, const std::string& fallback);
    std::string PathOf(std::string_view key) const;

    const nlohmann::json* object_;
    std::string path_;
    DataReport* report_;
    std::set<std::string> known_;
    bool finished_ = false;
};

// A number as the reports write it: 0.8, 3, 1e+08.
std::string DataNumberText(double value);

}  // namespace engine
