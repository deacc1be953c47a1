// Bounded whole-file reads and crash-safe replacement of files.

#include "platform/io/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Reads use one descriptor that is opened, checked for kind and size, then read to the end, so the
// checks and the bytes concern the same file even if the path is renamed meanwhile. Writes build a
// complete sibling file and rename it over the target, since a rename within one folder swaps the
// name in one step. The sibling's name carries this mark and the writer's process id, which the
// clean-up parses back to tell an abandoned file from one still being written.
constexpr std::string_view kTempMark = ".tmp-";

std::string ErrnoText(int code) { return std::strerror(code); }

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

std::string SizeText(std::size_t bytes) {
  if (bytes >= (1u << 20)) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10)) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

FileRead Refused(ReadStatus status, const fs::path& path, const std::string& why) {
  FileRead out;
  out.status = status;
  out.error = "cannot read " + path.string() + ": " + why;
  return out;
}

// Closes a descriptor on every way out.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// A write may take only part of the data, so the loop carries on from there: of 10 bytes with 4
// accepted, the next call gets bytes 4 to 9. When this returns false, errno still holds the
// reason.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes a rename in `folder` durable. Some file systems cannot flush a folder (EINVAL);
// the rename itself has then happened and is as durable as that file system allows.
bool SyncFolder(const fs::path& folder, std::string& error) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open the folder to flush it: " + ErrnoText(errno);
    return false;
  }
  int rc = ::fsync(fd);
  // Saved before the close, which may overwrite errno.
  int code = errno;
  ::close(fd);
  if (rc != 0 && code != EINVAL && code != EROFS) {
    error = "flushing the folder failed: " + ErrnoText(code);
    return false;
  }
  return true;
}

// The writing process of a temporary file, from its name ("x.tmp-<pid>-<n>"); 0 if none.
long TempOwner(std::string_view fileName) {
  // The last mark counts, so a target whose own name contains the mark still yields the right
  // owner: "a.tmp-x.tmp-42-0" gives 42.
  std::size_t at = fileName.rfind(kTempMark);
  if (at == std::string_view::npos) return 0;
  std::string_view rest = fileName.substr(at + kTempMark.size());
  long pid = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  // A dash must follow the number: "x.tmp-42-0" gives 42, while "x.tmp-42" and "x.tmp-abc" give 0
  // and so do not count as temporary files.
  if (ec != std::errc() || end == rest.data() || end == rest.data() + rest.size() || *end != '-')
    return 0;
  return pid;
}

bool ProcessRuns(long pid) {
  // For kill, zero and negative ids mean process groups, so they must not reach it.
  if (pid <= 0) return false;
  if (pid == static_cast<long>(::getpid())) return true;
  // Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but may
  // not be signalled by this one.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

int RemoveLeftoversIn(const fs::path& folder, int depth) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindEc;
    // This looks at a link itself, not its target, so a linked folder is not entered and a link is
    // not taken for a regular file.
    const fs::file_status status = it->symlink_status(kindEc);
    if (kindEc) continue;
    if (fs::is_directory(status)) {
      // With a depth of 1 the direct sub-folders are searched, but not the folders inside them.
      if (depth > 0) removed += RemoveLeftoversIn(it->path(), depth - 1);
      continue;
    }
    const std::string name = it->path().filename().string();
    if (!fs::is_regular_file(status) || !IsTempFileName(name) || ProcessRuns(TempOwner(name)))
      continue;
    std::error_code removeEc;
    if (fs::remove(it->path(), removeEc)) {
      log::Warning("files: removed " + it->path().string() +
                   ", left behind by a write that did not finish");
      ++removed;
    }
  }
  return removed;
}

}  // namespace

FileRead ReadFile(const fs::path& path, std::size_t limit) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    const int code = errno;
    if (code == ENOENT || code == ENOTDIR)
      return Refused(ReadStatus::Missing, path, "there is no such file");
    return Refused(ReadStatus::Failed, path, ErrnoText(code));
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return Refused(ReadStatus::Failed, path, ErrnoText(errno));
  if (!S_ISREG(info.st_mode))
    return Refused(ReadStatus::NotRegular, path, std::string("it is ") + KindOf(info.st_mode));
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > limit) {
    return Refused(ReadStatus::TooLarge, path,
                   "it holds " +
                       SizeText(static_cast<std::size_t>(std::min<std::uint64_t>(size, SIZE_MAX))) +
                       ", more than the " + SizeText(limit) + " allowed");
  }

  FileRead out;
  out.bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  // One byte more than the size told: a file still growing is noticed, not cut short.
  std::uint8_t probe = 0;
  // For a 5-byte file the first pass asks for 5 bytes; once they are in, the next asks for one
  // byte into `probe` and expects 0, the end of the file. An empty file starts with the probe.
  for (;;) {
    std::uint8_t* into = done < out.bytes.size() ? out.bytes.data() + done : &probe;
    const std::size_t want = done < out.bytes.size() ? out.bytes.size() - done : 1;
    ssize_t n = ::read(file.fd, into, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Refused(ReadStatus::Failed, path, ErrnoText(errno));
    }
    if (n == 0) break;
    if (into == &probe) {
      return Refused(ReadStatus::Failed, path, "it changed size while being read");
    }
    done += static_cast<std::size_t>(n);
  }
  out.bytes.resize(done);  // shrank while being read: what is there now
  out.status = ReadStatus::Ok;
  return out;
}

bool WriteFileAtomic(const fs::path& path, std::span<const std::uint8_t> bytes, std::string* error,
                     std::size_t limit) {
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = "cannot write " + path.string() + ": " + why;
    return false;
  };
  if (path.filename().empty()) return fail("no file name");
  if (bytes.size() > limit) {
    return fail(SizeText(bytes.size()) + " is more than the " + SizeText(limit) +
                " a file may hold");
  }
  const fs::path folder = path.parent_path();
  // A pipe, a device or a link in the way is replaced like a file (the rename swaps the
  // name, never writes into what it pointed at); a folder cannot be.
  struct stat target {};
  // A failing lstat, as for a file that does not exist yet, is no obstacle here. Because links are
  // not followed, a link to a folder counts as a link and can be replaced.
  if (::lstat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) return fail("it is a folder");

  // A name no other writer, thread or process, uses at the same time.
  static std::atomic<unsigned> counter{0};
  fs::path temp = path;
  temp += std::string(kTempMark) + std::to_string(::getpid()) + "-" +
          std::to_string(counter.fetch_add(1));
  // O_EXCL makes the open fail if the name is already taken, even by a link, so an existing file
  // is not written into.
  Descriptor file{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
  if (file.fd < 0) return fail("cannot create " + temp.string() + ": " + ErrnoText(errno));

  // An empty `why` means success so far, and the rename runs only while it is empty. The flush
  // comes before the rename so that the new name cannot reach the disk ahead of its contents.
  std::string why;
  if (!WriteAll(file.fd, bytes)) {
    why = ErrnoText(errno);
  } else if (::fsync(file.fd) != 0) {
    why = "flushing failed: " + ErrnoText(errno);
  }
  // Closed by hand because close can report a delayed write error, which must be known before the
  // rename. The descriptor is then set to -1, or the destructor would close the same number again,
  // by then perhaps another file's.
  const int closed = ::close(file.fd);
  file.fd = -1;
  if (why.empty() && closed != 0) why = ErrnoText(errno);
  if (why.empty() && ::rename(temp.c_str(), path.c_str()) != 0) why = ErrnoText(errno);
  if (!why.empty()) {
    ::unlink(temp.c_str());
    return fail(why + "; the old file is kept");
  }
  if (!SyncFolder(folder, why)) return fail(why);
  return true;
}

bool WriteTextFileAtomic(const fs::path& path, std::string_view text, std::string* error,
                         std::size_t limit) {
  return WriteFileAtomic(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                         error, limit);
}

bool IsTempFileName(std::string_view fileName) { return TempOwner(fileName) != 0; }

int RemoveTempLeftovers(const fs::path& folder, int depth) {
  return RemoveLeftoversIn(folder, depth);
}

}  // namespace engine
