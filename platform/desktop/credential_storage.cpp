#include "platform/credential_storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/log.hpp"
#include "platform/desktop/desktop_platform.hpp"

// The token lives in a file of its own that only the user may read. A new token is written
// to a private temporary file and renamed over the old one, so a crash leaves either token
// whole. Log lines name the failure, never the token.
namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
// Far above any token the server hands out; a larger file is not one the game wrote.
constexpr std::size_t kMaxTokenBytes = 4096;
constexpr std::string_view kTemporarySuffix = ".XXXXXX";

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closing can report a failed write-back, so the writer checks it.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

bool replaceFile(const std::filesystem::path& target, std::string_view data) {
    std::string temporary = target.string() + std::string(kTemporarySuffix);
    // mkstemp creates the file for the owner alone; fchmod pins it to 0600 whatever the umask.
    FileDescriptor file(::mkstemp(temporary.data()));
    if (file.get() < 0) return false;
    bool ok = ::fchmod(file.get(), kOwnerOnly) == 0 && writeAll(file.get(), data) && ::fsync(file.get()) == 0 &&
              file.close() && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // The new token is in place either way; this only makes the rename outlast a power cut.
    syncFolder(target.parent_path());
    return true;
}

}  // namespace

std::string CredentialStorage::getToken() {
    auto path = platform::desktop::credentialFile();
    if (path.empty()) return "";
    // No following a link planted in the token's place, and no waiting on a FIFO for a writer.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (file.get() < 0) {
        if (errno != ENOENT) gameLog().error("Unable to read the stored token: {}", std::strerror(errno));
        return "";
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_size > static_cast<off_t>(kMaxTokenBytes)) {
        gameLog().error("Refused the stored token: not a regular file of the user's of at most {} bytes",
                        kMaxTokenBytes);
        return "";
    }
    // One byte more than a token may hold tells a file that grew since fstat.
    std::string token(kMaxTokenBytes + 1, '\0');
    std::size_t size = 0;
    while (size < token.size()) {
        ssize_t got = ::read(file.get(), token.data() + size, token.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            gameLog().error("Unable to read the stored token: {}", std::strerror(errno));
            return "";
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    if (size > kMaxTokenBytes) {
        gameLog().error("Refused the stored token: larger than {} bytes", kMaxTokenBytes);
        return "";
    }
    token.resize(size);
    return token;
}

bool CredentialStorage::setToken(const std::string& token) {
    auto path = platform::desktop::credentialFile();
    if (path.empty()) {
        gameLog().error("Unable to store the token: no credential folder is set");
        return false;
    }
    if (token.size() > kMaxTokenBytes) {
        gameLog().error("Unable to store the token: larger than {} bytes", kMaxTokenBytes);
        return false;
    }
    if (!replaceFile(path, token)) {
        gameLog().error("Unable to store the token: {}", std::strerror(errno));
        return false;
    }
    return true;
}

void platform::desktop::detail::removeStaleTokenFiles(const std::filesystem::path& tokenFile) {
    // A crash between writing a new token and renaming it leaves the temporary file behind,
    // holding a live token.
    const std::string base = tokenFile.filename().string();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(tokenFile.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        const bool temporary = name.size() == base.size() + kTemporarySuffix.size() && name.starts_with(base) &&
                               name[base.size()] == kTemporarySuffix.front();
        if (!temporary || entry.symlink_status(error).type() == std::filesystem::file_type::directory) continue;
        if (::unlink(entry.path().c_str()) != 0)
            gameLog().error("Unable to remove a stale temporary token file: {}", std::strerror(errno));
    }
}
