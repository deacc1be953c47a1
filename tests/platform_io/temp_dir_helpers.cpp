// Temporary folders for the file-side tests.

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

#include "temp_dir.h"

namespace iotest {

// Creates and removes a test's scratch folder, writes raw fixture files, runs a body in a forked
// child under limits, and switches a tree between read-only and writable. The child reports only
// through its exit status, so changes it makes to captured variables never reach the parent. The
// folder and permission helpers collect errors in an error_code instead of throwing, which keeps
// both destructors from throwing.
TempDir::TempDir() {
  // mkdtemp replaces the six X characters in place, so the template must be a modifiable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "triptych-io-XXXXXX").string();
  if (char* made = ::mkdtemp(pattern.data())) path_ = made;
  // Open to others, so a test may look at it as an unprivileged user (see RunInChild).
  std::error_code ec;
  std::filesystem::permissions(
      path_,
      std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
          std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
          std::filesystem::perms::others_exec,
      ec);
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void WriteRaw(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace iotest

namespace iotest {

bool RunInChild(const ChildLimits& limits, const std::function<bool()>& body) {
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (limits.fileBytes > 0) {
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing us
      struct rlimit limit {};
      limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(limits.fileBytes);
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    }
    if (limits.unprivileged && ::geteuid() == 0) {
      // The group goes first: once setuid has given up root, the process may no longer change its
      // group.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(4);
    }
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by a signal counts as false, as do exit codes 3 and 4 from a limit that could
  // not be set.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {
void SetWritable(const std::filesystem::path& path, bool writable) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto bits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const auto open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                    fs::perms::others_read | fs::perms::others_exec;
  auto apply = [&](const fs::path& p) {
    if (writable) {
      fs::permissions(p, bits, fs::perm_options::add, ec);
    } else {
      // Read and search bits are added before write bits go, so an unprivileged child can still
      // enter folders and read files.
      fs::permissions(p, open, fs::perm_options::add, ec);
      fs::permissions(p, bits, fs::perm_options::remove, ec);
    }
  };
  apply(path);
  if (fs::is_directory(path, ec)) {
    for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
      apply(it->path());
  }
}
}  // namespace

ReadOnlyGuard::ReadOnlyGuard(std::filesystem::path path) : path_(std::move(path)) {
  SetWritable(path_, false);
}

ReadOnlyGuard::~ReadOnlyGuard() { SetWritable(path_, true); }

}  // namespace iotest
