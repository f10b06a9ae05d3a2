#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// Where the game's files are found and where it may write. Asset names are relative
// ("fonts/x.ttf") and resolved against the ordered search paths; relative search paths
// ("res/HD") are themselves relative to the resource root.
class FileUtils {
public:
    static FileUtils& instance();

    void setResourceRoot(const std::filesystem::path& root);
    std::filesystem::path resourceRoot() const;

    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path);
    std::vector<std::string> searchPaths() const;

    // Ends with a '/', so callers may append a file name directly. Created on demand.
    // Until set, the user's data folder (userDataFolder with this process's environment).
    void setWritablePath(const std::filesystem::path& path);
    std::string writablePath() const;

    // When on, a file that is looked up for use (not merely tested for) and not found is logged.
    void setPopupNotify(bool on);
    bool isPopupNotify() const;

    // The first existing file for the name (absolute names are taken as they are);
    // empty when there is none. What a name resolved to is kept until the search paths or the
    // resource root change; a name not found is looked for again each time.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Reads the file the name resolves to, whole and binary.
    std::optional<Bytes> readFile(const std::string& name) const;
    static std::optional<Bytes> readFileAtPath(const std::filesystem::path& path);

    // Replaces the file atomically: temp file, fsync, rename. A crash at any point leaves
    // either the old or the new contents, never a torn file. Writers racing on one file take
    // turns: each succeeds, and the last one's contents stay.
    static bool writeFile(const std::filesystem::path& path, const Bytes& data);
    static bool writeFile(const std::filesystem::path& path, const std::string& data);

    // The game's folder among the user's data files, after the XDG base directories:
    // $XDG_DATA_HOME/vantry when that is absolute, else <home>/.local/share/vantry. Null or
    // empty arguments count as unset.
    static std::filesystem::path userDataFolder(const char* xdgDataHome, const char* home);

private:
    FileUtils();
    std::string find(const std::string& name) const;

    mutable std::mutex mutex_;
    // Relative names already found: every label and picture asks for its file again.
    mutable std::unordered_map<std::string, std::string> found_;
    std::filesystem::path resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::filesystem::path writablePath_;
    bool popupNotify_ = true;
};

}  // namespace engine
