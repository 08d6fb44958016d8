/*
 * Holds preferences in a sorted map that mirrors one JSON file. The constructor loads the file
 * once; after that reads come from memory, and each setter or effective delete rewrites the whole
 * file through Save. With an empty path both Load and Save do nothing, so the map works alone.
 */
#include "engine/core/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/Storage.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void Preferences::Load() {
    if (file_.empty())
        return;
    const auto text = ReadWholeFile(file_);
    if (!text)
        return;
    // The false argument turns off exceptions: bad input yields a discarded value, which fails the
    // object test below.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object())
        return;  // a damaged file reads as no preferences
    for (const auto& [key, value] : json.items()) {
        // Other kinds, such as fractions, booleans and nested objects, are not loaded, so the next
        // save drops them from the file.
        if (value.is_number_integer()) {
            values_[key] = value.get<int>();
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
        }
    }
}

std::string Preferences::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            json[key] = *i;
        } else {
            json[key] = std::get<std::string>(value);
        }
    }
    return json.dump();
}

void Preferences::Save() const {
    if (!file_.empty())
        AtomicWriteFile(file_, ToJson());
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    // No conversion between types: a key holding the string "3" gives defaultValue here, although
    // HasKey reports true.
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
    // Replaces whatever was stored, even a string, so a key has one type at a time.
    values_[key] = value;
    Save();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Save();
}

void Preferences::DeleteKey(const std::string& key) {
    // Deleting an absent key leaves the file untouched.
    if (values_.erase(key) != 0)
        Save();
}

void Preferences::DeleteAll() {
    values_.clear();
    Save();
}

}  // namespace engine
