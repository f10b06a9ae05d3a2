#include "platform/credential_storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "foundation/log.hpp"
#include "platform/desktop/desktop_platform.hpp"

// The token lives in a file of its own that only the user may read. A new token is written
// to a private temporary file and renamed over the old one, so a crash leaves either token
// whole. Log lines name the failure, never the token.
namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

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
    std::string temporary = target.string() + ".XXXXXX";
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
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno != ENOENT) gameLog().error("Unable to read the stored token: {}", std::strerror(errno));
        return "";
    }
    std::string token;
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            gameLog().error("Unable to read the stored token: {}", std::strerror(errno));
            return "";
        }
        if (got == 0) return token;
        token.append(buffer, static_cast<std::size_t>(got));
    }
}

bool CredentialStorage::setToken(const std::string& token) {
    auto path = platform::desktop::credentialFile();
    if (path.empty()) {
        gameLog().error("Unable to store the token: no credential folder is set");
        return false;
    }
    if (!replaceFile(path, token)) {
        gameLog().error("Unable to store the token: {}", std::strerror(errno));
        return false;
    }
    return true;
}
