/*
 * Resolves asset names to files, reads them whole, and writes files by filling a temp file beside
 * the target and renaming it into place. One mutex guards the settings and the cache of found
 * names, and changing the root or the search paths empties that cache. File contents are read and
 * written outside the mutex. Writers of one target are kept apart by a lock on the temp file
 * instead, which also works between processes.
 */
#include "engine/services/file_utils.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include <spdlog/spdlog.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A write may take fewer bytes than offered, so data and size move on by what was taken until
// nothing is left. On false, errno still holds the cause for the caller to log.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the directory entry itself reaches the disk.
void syncDirectory(const fs::path& dir) {
    // The parent of a bare file name is empty and stands for the current directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Opens the temp file and takes it for this writer alone: writers of one file (two processes,
// two threads) share the name, and one that finds it taken waits. A leftover of a crash is
// taken over and emptied. Waking to find the name renamed away (the writer before finished)
// or unlinked (it failed), the writer opens the name anew. -1 with errno on failure.
int takeTempFile(const fs::path& temp) {
    for (;;) {
        // Opened without O_TRUNC, because another writer may be filling this very file. It is
        // emptied only once the lock is held.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return -1;
        int locked;
        // The lock belongs to the open file, not to the process, so two threads that each opened
        // the name also exclude each other.
        do locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        // The lock holds an inode, not a name. Say this writer opened inode 7 and waited while the
        // holder renamed it to the target: the temp name is now free or belongs to inode 9, and
        // writing to 7 would overwrite the finished file in place. Comparing device and inode
        // detects that.
        struct stat held {}, named {};
        if (locked == 0 && ::fstat(fd, &held) == 0) {
            const bool found = ::stat(temp.c_str(), &named) == 0;
            const bool stillNamed = found && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
            if (stillNamed && ::ftruncate(fd, 0) == 0) return fd;
            // Tries again only when the name is gone or leads to another file. Other stat errors,
            // and a failed truncate, end in -1.
            if (!stillNamed && (found || errno == ENOENT)) {
                ::close(fd);
                continue;
            }
        }
        // close may change errno, which the caller turns into the log message.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
}

bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

// $HOME, else the account's home directory.
const char* homeDirectory() {
    const char* home = std::getenv("HOME");
    if (isSet(home)) return home;
    const passwd* account = ::getpwuid(::getuid());
    return account != nullptr ? account->pw_dir : nullptr;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

FileUtils::FileUtils() {
    std::error_code ec;
    // With an error_code, failure gives an empty path instead of an exception.
    resourceRoot_ = fs::current_path(ec);
    writablePath_ = userDataFolder(std::getenv("XDG_DATA_HOME"), homeDirectory());
}

fs::path FileUtils::userDataFolder(const char* xdgDataHome, const char* home) {
    constexpr const char* kGameFolder = "vantry";
    // A relative $XDG_DATA_HOME is invalid and ignored.
    if (isSet(xdgDataHome) && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / kGameFolder;
    // With no home either, the result is the relative path .local/share/vantry.
    return fs::path(isSet(home) ? home : "") / ".local" / "share" / kGameFolder;
}

void FileUtils::setResourceRoot(const fs::path& root) {
    std::lock_guard lock(mutex_);
    resourceRoot_ = root;
    // The kept paths were built from the old root.
    found_.clear();
}

fs::path FileUtils::resourceRoot() const {
    std::lock_guard lock(mutex_);
    return resourceRoot_;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    std::lock_guard lock(mutex_);
    searchPaths_ = std::move(paths);
    found_.clear();
}

void FileUtils::addSearchPath(const std::string& path) {
    std::lock_guard lock(mutex_);
    searchPaths_.push_back(path);
    found_.clear();
}

std::vector<std::string> FileUtils::searchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

void FileUtils::setWritablePath(const fs::path& path) {
    std::lock_guard lock(mutex_);
    writablePath_ = path;
}

std::string FileUtils::writablePath() const {
    fs::path path;
    {
        // Copies under the mutex so that creating folders does not hold up other callers.
        std::lock_guard lock(mutex_);
        path = writablePath_;
    }
    std::error_code ec;
    // A failure is not reported here; the path is returned all the same.
    fs::create_directories(path, ec);
    std::string text = path.string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

void FileUtils::setPopupNotify(bool on) {
    std::lock_guard lock(mutex_);
    popupNotify_ = on;
}

bool FileUtils::isPopupNotify() const {
    std::lock_guard lock(mutex_);
    return popupNotify_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string path = find(name);
    // find has released the mutex by now, which matters because isPopupNotify locks it again and
    // std::mutex is not recursive. isFileExist calls find directly, so a mere test logs nothing.
    if (path.empty() && isPopupNotify()) spdlog::warn("File not found: {}", name);
    return path;
}

std::string FileUtils::find(const std::string& name) const {
    if (name.empty()) return {};
    std::lock_guard lock(mutex_);
    if (auto known = found_.find(name); known != found_.end()) return known->second;
    fs::path asked(name);
    // Absolute names are checked on disk each time and never enter found_.
    if (asked.is_absolute()) return isRegularFile(asked) ? name : std::string();

    // Without search paths, one empty entry makes the resource root itself the only place
    // searched.
    const std::vector<std::string> everywhere{""};
    for (const auto& dir : searchPaths_.empty() ? everywhere : searchPaths_) {
        fs::path base(dir);
        if (base.is_relative()) base = resourceRoot_ / base;
        fs::path candidate = base / asked;
        // With root /game and search path res/HD, "fonts/a.fnt" is kept as
        // /game/res/HD/fonts/a.fnt. Normalising works on the text alone, folding "." and "..".
        if (isRegularFile(candidate)) return found_.emplace(name, candidate.lexically_normal().string()).first->second;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !find(name).empty(); }

std::optional<Bytes> FileUtils::readFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return readFileAtPath(path);
}

std::optional<Bytes> FileUtils::readFileAtPath(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

// The order matters: the data is synced before the rename, so the target's name never leads to
// contents that have not reached the disk, and the folder is synced after it.
bool FileUtils::writeFile(const fs::path& path, const Bytes& data) {
    std::error_code ec;
    // The error is ignored because a missing folder makes opening the temp file fail just below.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // Kept in the target's folder because a rename is atomic only within one file system.
    fs::path temp = path;
    temp += ".tmp";
    int fd = takeTempFile(temp);
    if (fd < 0) {
        spdlog::error("Unable to write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    // Renamed while still held, so the next writer finds the name free or a new file under it.
    bool ok = writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0 && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        // Logged before the unlink, which could change errno. The lock is still held at the
        // unlink, so a waiting writer finds the name gone and opens a new file.
        spdlog::error("Unable to write {}: {}", path.string(), std::strerror(errno));
        ::unlink(temp.c_str());
    }
    ::close(fd);
    if (ok) syncDirectory(path.parent_path());
    return ok;
}

bool FileUtils::writeFile(const fs::path& path, const std::string& data) {
    return writeFile(path, Bytes(data.begin(), data.end()));
}

}  // namespace engine
