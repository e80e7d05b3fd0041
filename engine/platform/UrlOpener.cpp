/*
 * Checks a web address and starts the configured launcher with it in a detached process. Open
 * forks a short-lived child, which forks the process that runs the launcher. The parent reaps the
 * child at once, then learns from a pipe whether the exec worked, so it waits for the launcher to
 * start but not to finish.
 */
#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"

namespace zb {

bool UrlOpener::IsAllowed(std::string_view url) {
    if (url.size() > 2048) return false;
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty()) return false;
    // The unsigned type keeps bytes from 0x80 up, as in UTF-8 text, from comparing as negative and
    // being refused as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

std::vector<std::string> UrlOpener::Arguments(const std::string& url) const {
    std::vector<std::string> args = _settings.launcher;
    args.push_back(url);
    return args;
}

bool UrlOpener::Open(const std::string& url) const {
    if (!IsAllowed(url)) {
        Log::Warning("open url: refused address '" + url.substr(0, 200) + "'");
        return false;
    }
    if (_settings.launcher.empty()) {
        Log::Warning("open url: no launcher configured");
        return false;
    }
    std::vector<std::string> args = Arguments(url);
    // The pointers refer into args, which must stay unchanged until the exec. Building the list
    // before the fork also avoids allocating in the child, where another thread's heap lock could
    // be held forever.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int pipefd[2];
    if (pipe2(pipefd, O_CLOEXEC) != 0) {
        Log::Warning(std::string("open url: pipe failed: ") + std::strerror(errno));
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        close(pipefd[0]);
        close(pipefd[1]);
        Log::Warning(std::string("open url: fork failed: ") + std::strerror(errno));
        return false;
    }
    if (child == 0) {
        // Fork twice so the launcher is adopted by init and never becomes our zombie.
        close(pipefd[0]);
        pid_t grandchild = fork();
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        // A session of its own detaches the launcher from the game's terminal and its signals.
        setsid();
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            if (devnull > STDERR_FILENO) close(devnull);
        }
        execvp(argv[0], argv.data());
        int err = errno;
        ssize_t ignored = write(pipefd[1], &err, sizeof err);
        (void)ignored;
        _exit(127);
    }
    // The parent's copy of the write end has to go, or the read below would never see end of file.
    close(pipefd[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execErr = 0;
    ssize_t n;
    // A successful exec gives end of file, so n is 0; a failed one delivers exactly one int
    // holding errno.
    while ((n = read(pipefd[0], &execErr, sizeof execErr)) < 0 && errno == EINTR) {
    }
    close(pipefd[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Warning("open url: could not start the launcher");
        return false;
    }
    if (n == static_cast<ssize_t>(sizeof execErr)) {
        Log::Warning("open url: cannot run '" + args[0] + "': " + std::strerror(execErr));
        return false;
    }
    return true;
}

}  // namespace zb
