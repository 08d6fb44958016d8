/*
 * Loads a JSON file and reads its members into variables that already hold their fallbacks, adding
 * a line to a DataReport for what does not fit. A DataReader looks members up through Find, which
 * records the key as known, and the typed readers check kind and range before they assign. Finish,
 * called by hand or by the destructor, compares the object's keys with the recorded ones. Readers
 * point into the JSON and the report, so both must outlive them.
 */
#include "engine/core/DataReader.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Storage.h"

namespace engine {
namespace {

// A JSON number as a double, in range or not; nothing for anything else.
std::optional<double> NumberOf(const nlohmann::json& value) {
    // Asked before is_number_integer, which is true for unsigned values as well: a number above
    // the int64 range would otherwise be converted to a negative one.
    if (value.is_number_unsigned())
        return static_cast<double>(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return static_cast<double>(value.get<std::int64_t>());
    if (value.is_number_float())
        return value.get<double>();
    return std::nullopt;
}

std::string Bounds(double low, double high) {
    return "[" + DataNumberText(low) + ", " + DataNumberText(high) + "]";
}

// A value shown in a report: short, and on one line whatever it holds.
std::string Shown(const nlohmann::json& value) {
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default one
    // would throw.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr std::size_t kMax = 40;
    if (text.size() > kMax)
        text = text.substr(0, kMax) + "...";
    return text;
}

}  // namespace

std::string DataNumberText(double value) {
    char buffer[32];
    // Six significant digits, which hides the widening from float: 0.8f is 0.800000011920929 as a
    // double and prints as 0.8.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

void DataReport::Add(std::string_view key, std::string_view what) {
    std::string line = file_ + ": ";
    if (!key.empty())
        line.append(key).append(": ");
    line.append(what);
    // A key may hold anything; a report stays one line.
    for (char& c : line) {
        // Compared as unsigned, since the bytes of a non-ASCII UTF-8 character are negative where
        // char is signed and would all turn into question marks.
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    }
    problems_.push_back(std::move(line));
}

DataFile LoadDataFile(const std::filesystem::path& path) {
    DataFile file;
    const FileContents contents = ReadFileContents(path);
    if (contents.status == FileContents::Status::Missing) {
        file.error = "missing";
        return file;
    }
    if (contents.status == FileContents::Status::Unreadable) {
        file.error = "cannot be read: " + contents.error;
        return file;
    }
    try {
        file.json = nlohmann::json::parse(contents.text);
    } catch (const nlohmann::json::exception& e) {
        file.error = std::string("not valid JSON: ") + e.what();
    }
    return file;
}

DataReader::DataReader(const nlohmann::json* object, std::string path, DataReport& report)
    : object_(object), path_(std::move(path)), report_(&report) {
    // A null pointer gets no line here: for Member, Find has already reported the missing key. A
    // JSON null is a value of the wrong type and does get one.
    if (object_ && !object_->is_object()) {
        report_->Add(path_, std::string("expected an object, not ") + object_->type_name() +
                                "; using the built-in figures");
        object_ = nullptr;
    }
}

// The moved-from reader has nothing left to report.
DataReader::DataReader(DataReader&& other) noexcept
    : object_(other.object_),
      path_(std::move(other.path_)),
      report_(other.report_),
      known_(std::move(other.known_)),
      finished_(other.finished_) {
    // The other reader still has its object_, but its set of known keys has moved here, so its
    // destructor would report keys that were read as unknown.
    other.finished_ = true;
}

DataReader::~DataReader() {
    Finish();
}

std::string DataReader::PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

const nlohmann::json* DataReader::Find(const char* key, const std::string& fallback) {
    // Recorded before anything can fail, so a member of the wrong type or out of range is not
    // reported a second time as unknown.
    known_.insert(key);
    if (!object_)
        return nullptr;
    const auto it = object_->find(key);
    if (it == object_->end()) {
        report_->Add(PathOf(key), "missing, using " + fallback);
        return nullptr;
    }
    return &*it;
}

void DataReader::Number(const char* key, float& value, float low, float high) {
    const std::string fallback = DataNumberText(value);
    const nlohmann::json* member = Find(key, fallback);
    if (!member)
        return;
    // The range test further down is a negated pair of comparisons, so a NaN, which fails both, is
    // refused as well.
    const std::optional<double> number = NumberOf(*member);
    if (!number) {
        report_->Add(PathOf(key), "expected a number, using " + fallback);
        return;
    }
    // Checked in double precision before the conversion, which is undefined for
    // values beyond the float range.
    if (!(*number >= low && *number <= high)) {
        report_->Add(PathOf(key), Shown(*member) + " is out of range " + Bounds(low, high) +
                                      ", using " + fallback);
        return;
    }
    value = static_cast<float>(*number);
}

void DataReader::Whole(const char* key, int& value, int low, int high) {
    const std::string fallback = std::to_string(value);
    const nlohmann::json* member = Find(key, fallback);
    if (!member)
        return;
    const std::optional<double> number = NumberOf(*member);
    // Decided by value and not by JSON type: 8.0 equals its floor and passes, 8.5 has floor 8 and
    // is refused.
    if (!number || std::floor(*number) != *number) {
        report_->Add(PathOf(key), "expected a whole number, using " + fallback);
        return;
    }
    // Tested on the double: converting one that int cannot hold is undefined, so 1e12 has to be
    // turned away before the cast.
    if (!(*number >= low && *number <= high)) {
        report_->Add(PathOf(key), Shown(*member) + " is out of range " + Bounds(low, high) +
                                      ", using " + fallback);
        return;
    }
    value = static_cast<int>(*number);
}

void DataReader::Numbers(const char* key, std::vector<float>& values, float low, float high) {
    const std::string count = std::to_string(values.size());
    const nlohmann::json* member = Find(key, "the built-in list");
    if (!member)
        return;
    if (!member->is_array()) {
        report_->Add(PathOf(key),
                     "expected a list of " + count + " numbers, using the built-in list");
        return;
    }
    // A wrong length does not discard the list. With five built-in values and three entries, the
    // loop reads entries 0 to 2 and values 3 and 4 stay; with seven entries, 5 and 6 are not
    // looked at.
    if (member->size() != values.size()) {
        report_->Add(PathOf(key), std::to_string(member->size()) + " entries instead of " + count +
                                      (member->size() < values.size()
                                           ? "; the missing ones use the built-in figures"
                                           : "; the extra ones are ignored"));
    }
    const std::size_t n = std::min(member->size(), values.size());
    for (std::size_t i = 0; i < n; ++i) {
        const nlohmann::json& entry = (*member)[i];
        const std::string where = PathOf(key) + "[" + std::to_string(i) + "]";
        const std::string fallback = DataNumberText(values[i]);
        const std::optional<double> number = NumberOf(entry);
        if (!number) {
            report_->Add(where, "expected a number, using " + fallback);
        } else if (!(*number >= low && *number <= high)) {
            report_->Add(where, Shown(entry) + " is out of range " + Bounds(low, high) +
                                    ", using " + fallback);
        } else {
            values[i] = static_cast<float>(*number);
        }
    }
}

void DataReader::Text(const char* key, std::string& value) {
    const std::string fallback = "\"" + value + "\"";
    const nlohmann::json* member = Find(key, fallback);
    if (!member)
        return;
    if (!member->is_string()) {
        report_->Add(PathOf(key), "expected a string, using " + fallback);
        return;
    }
    value = member->get<std::string>();
}

void DataReader::Flag(const char* key, bool& value) {
    const std::string fallback = value ? "true" : "false";
    const nlohmann::json* member = Find(key, fallback);
    if (!member)
        return;
    if (!member->is_boolean()) {
        report_->Add(PathOf(key), "expected true or false, using " + fallback);
        return;
    }
    value = member->get<bool>();
}

void DataReader::Choice(const char* key, int& value, const std::vector<const char*>& names) {
    // value may come in as an index that names does not have; the reports then show an empty
    // fallback instead of reading past the list.
    const bool inRange = value >= 0 && static_cast<std::size_t>(value) < names.size();
    const std::string fallback = inRange ? std::string(names[static_cast<std::size_t>(value)]) : "";
    const nlohmann::json* member = Find(key, fallback);
    if (!member)
        return;
    if (member->is_string()) {
        // The match is exact, case included. A value that is no string skips the search and ends
        // in the same report as an unknown name.
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (member->get<std::string>() == names[i]) {
                value = static_cast<int>(i);
                return;
            }
        }
    }
    std::string choices;
    for (const char* name : names)
        choices += (choices.empty() ? "" : ", ") + std::string(name);
    report_->Add(PathOf(key), Shown(*member) + " is not one of " + choices + ", using " + fallback);
}

std::vector<DataReader> DataReader::Entries(const char* key) {
    std::vector<DataReader> entries;
    const nlohmann::json* member = Find(key, "no entries");
    if (!member)
        return entries;
    if (!member->is_array()) {
        report_->Add(PathOf(key), "expected a list, using no entries");
        return entries;
    }
    entries.reserve(member->size());
    // The constructor checks each entry itself, so a number in the list gets its own line, under a
    // path such as key[1], and still yields a reader that keeps the fallbacks.
    for (std::size_t i = 0; i < member->size(); ++i)
        entries.emplace_back(&(*member)[i], PathOf(key) + "[" + std::to_string(i) + "]", *report_);
    return entries;
}

DataReader DataReader::Member(const char* key) {
    const nlohmann::json* member = Find(key, "the built-in figures");
    return DataReader(member, PathOf(key), *report_);
}

void DataReader::Finish() {
    if (finished_)
        return;
    // The destructor calls this again, and the flag keeps the unknown keys from being listed
    // twice.
    finished_ = true;
    if (!object_)
        return;
    for (const auto& [key, value] : object_->items()) {
        if (known_.count(key) == 0)
            report_->Add(PathOf(key), "unknown key, ignored");
    }
}

}  // namespace engine
