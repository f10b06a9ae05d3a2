#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Small typed values kept across runs in one file of the writable folder. Every change is
// written through at once (atomically), so nothing needs flushing and a crash loses nothing
// already set. Main thread only.
class KeyValueStore {
public:
    using Value = std::variant<bool, std::int32_t, double, std::string>;

    // The game's store: "store.kv" in the writable folder at the time of the first call.
    static KeyValueStore& instance();

    explicit KeyValueStore(std::filesystem::path file);

    // Binds the store to another file and reads it (an absent file is an empty store).
    void open(std::filesystem::path file);
    const std::filesystem::path& file() const { return file_; }

    // A missing key, or one stored with another type, yields the default.
    bool getBool(const std::string& key, bool defaultValue = false) const;
    std::int32_t getInt(const std::string& key, std::int32_t defaultValue = 0) const;
    double getDouble(const std::string& key, double defaultValue = 0.0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;

    // Strings are binary: any byte, NUL included, survives.
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, std::int32_t value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);

    // Entries sorted by key; the same contents always give the same bytes.
    static std::string encode(const std::map<std::string, Value>& entries);
    // Reads what encode wrote. A damaged file keeps the entries before the damage.
    static std::map<std::string, Value> decode(const std::string& text);

private:
    template <typename T>
    T get(const std::string& key, T defaultValue) const;
    void set(const std::string& key, Value value);

    std::filesystem::path file_;
    std::map<std::string, Value> entries_;
};

}  // namespace engine
