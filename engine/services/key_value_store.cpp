/*
 * Keeps typed values in a sorted map and mirrors them to one file. Opening a store decodes the
 * file into the map; getters read only the map, and a setter that changes something encodes the
 * whole map and writes it out. After a header line, each record is a type letter, a
 * length-prefixed key and a length-prefixed value, so neither needs escaping.
 */
#include "engine/services/key_value_store.hpp"

#include <charconv>
#include <optional>
#include <string_view>

#include <spdlog/spdlog.h>

#include "engine/services/file_utils.hpp"

namespace engine {

namespace {

// Must match at the start of a file; if it is changed, decode treats existing files as unknown and
// starts empty.
constexpr std::string_view kHeader = "vantry-store 1\n";
// Indexed with the variant's index, so reordering the alternatives of Value would mislabel
// records. The letters must also match the cases in parseValue.
constexpr std::string_view kTypeCodes = "bids";  // in the order of the Value alternatives

std::string valueText(const KeyValueStore::Value& value) {
    switch (value.index()) {
        case 0: return std::get<bool>(value) ? "1" : "0";
        case 1: return std::to_string(std::get<std::int32_t>(value));
        case 2: {
            char buf[32];
            // Without a precision, to_chars writes the shortest text that reads back as exactly
            // the same double, independent of the locale.
            auto res = std::to_chars(buf, buf + sizeof buf, std::get<double>(value));
            return std::string(buf, res.ptr);
        }
        default: return std::get<std::string>(value);
    }
}

// Accepts the text only if the number uses all of it and fits the type: "12x", "+5", an empty text
// and an out-of-range value all give nothing.
template <typename T>
std::optional<T> parseNumber(std::string_view text) {
    T out{};
    auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return out;
}

std::optional<KeyValueStore::Value> parseValue(char type, std::string_view text) {
    switch (type) {
        case 'b':
            if (text == "0" || text == "1") return KeyValueStore::Value(text == "1");
            return std::nullopt;
        case 'i':
            if (auto n = parseNumber<std::int32_t>(text)) return KeyValueStore::Value(*n);
            return std::nullopt;
        case 'd':
            if (auto d = parseNumber<double>(text)) return KeyValueStore::Value(*d);
            return std::nullopt;
        case 's': return KeyValueStore::Value(std::string(text));
        default: return std::nullopt;
    }
}

// Reads "<length>:<bytes>" at pos and moves past it.
std::optional<std::string_view> readField(std::string_view text, std::size_t& pos) {
    std::size_t colon = text.find(':', pos);
    if (colon == std::string_view::npos) return std::nullopt;
    auto length = parseNumber<std::size_t>(text.substr(pos, colon - pos));
    // A colon was found, so the right side cannot wrap, whereas adding a huge length to the
    // position could. For "3:abc" read from 0, the colon is at 1 and 5 - 1 - 1 = 3 bytes remain,
    // so length 3 just fits and pos becomes 5.
    if (!length || *length > text.size() - colon - 1) return std::nullopt;
    pos = colon + 1 + *length;
    // A view into the caller's text, usable only as long as that text exists.
    return text.substr(colon + 1, *length);
}

// Writes "<length>:<bytes>", as readField reads it.
void appendField(std::string& out, std::string_view field) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, field.size()).ptr);
    out += ':';
    out += field;
}

// Leaves pos on the mismatching byte, which decode then reports as the place of the damage.
bool expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store(FileUtils::instance().writablePath() + "store.kv");
    return store;
}

KeyValueStore::KeyValueStore(std::filesystem::path file) { open(std::move(file)); }

void KeyValueStore::open(std::filesystem::path file) {
    file_ = std::move(file);
    // Cleared before reading, so that an absent or unreadable file does not leave the previous
    // file's entries behind.
    entries_.clear();
    std::error_code ec;
    // With the error code, a failed check does not throw; it counts as an absent file.
    if (!std::filesystem::exists(file_, ec)) return;
    auto data = FileUtils::readFileAtPath(file_);
    if (!data) {
        spdlog::error("Unable to read the stored settings at {}", file_.string());
        return;
    }
    entries_ = decode(std::string(data->begin(), data->end()));
}

std::string KeyValueStore::encode(const std::map<std::string, Value>& entries) {
    std::string out(kHeader);
    for (const auto& [key, value] : entries) {
        // An int 3 stored under "lives" becomes the line "i 5:lives 1:3".
        out += kTypeCodes[value.index()];
        out += ' ';
        appendField(out, key);
        out += ' ';
        appendField(out, valueText(value));
        out += '\n';
    }
    return out;
}

std::map<std::string, KeyValueStore::Value> KeyValueStore::decode(const std::string& data) {
    std::map<std::string, Value> entries;
    std::string_view text(data);
    if (!text.starts_with(kHeader)) {
        // Empty data also lacks the header but is not worth an error; it simply means no entries.
        if (!text.empty()) spdlog::error("Stored settings have an unknown format; starting empty");
        return entries;
    }
    std::size_t pos = kHeader.size();
    while (pos < text.size()) {
        char type = text[pos++];
        std::optional<std::string_view> key, valueField;
        std::optional<Value> value;
        // The chain stops at the first failure, so each optional is filled before it is
        // dereferenced. An unknown type letter is noticed only in parseValue, at the end of the
        // record.
        bool ok = expect(text, pos, ' ') && (key = readField(text, pos)) && expect(text, pos, ' ') &&
                  (valueField = readField(text, pos)) && expect(text, pos, '\n') &&
                  (value = parseValue(type, *valueField));
        if (!ok) {
            spdlog::error("Stored settings damaged at byte {}; keeping the {} entries before it", pos,
                          entries.size());
            break;
        }
        // The key is copied out of the view. If a key occurs twice, the later record wins.
        entries[std::string(*key)] = std::move(*value);
    }
    return entries;
}

template <typename T>
T KeyValueStore::get(const std::string& key, T defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    // Types must match exactly: a value stored as an int and read as a double gives the default,
    // with no conversion.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void KeyValueStore::set(const std::string& key, Value value) {
    auto it = entries_.find(key);
    // Setting an equal value skips the write. The comparison includes the type, so replacing int 1
    // with double 1.0 counts as a change.
    if (it != entries_.end() && it->second == value) return;
    entries_[key] = std::move(value);
    FileUtils::writeFile(file_, encode(entries_));
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const { return get(key, defaultValue); }
std::int32_t KeyValueStore::getInt(const std::string& key, std::int32_t defaultValue) const {
    return get(key, defaultValue);
}
double KeyValueStore::getDouble(const std::string& key, double defaultValue) const { return get(key, defaultValue); }
std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    return get(key, defaultValue);
}

// The parameter type of each setter decides which alternative is stored, and with it the type
// letter in the file and the getter that will find the value.
void KeyValueStore::setBool(const std::string& key, bool value) { set(key, value); }
void KeyValueStore::setInt(const std::string& key, std::int32_t value) { set(key, value); }
void KeyValueStore::setDouble(const std::string& key, double value) { set(key, value); }
void KeyValueStore::setString(const std::string& key, const std::string& value) { set(key, value); }

}  // namespace engine
