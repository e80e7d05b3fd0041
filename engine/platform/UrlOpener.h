#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zb {

/// How web addresses are handed to the system.
struct UrlOpenerSettings {
    /// Program and leading arguments; the address is appended as one more argument.
    std::vector<std::string> launcher = {"xdg-open"};
};

/// Opens web addresses in the system browser by starting the launcher with an argument vector
/// (fork and exec, never a shell), without waiting for it. Only http and https addresses are
/// accepted: they come from configuration, which is not trusted.
class UrlOpener {
public:
    explicit UrlOpener(UrlOpenerSettings settings = {}) : _settings(std::move(settings)) {}

    /// An http(s) address of at most 2048 bytes without spaces or control characters.
    static bool IsAllowed(std::string_view url);
    /// The argument vector Open would run.
    std::vector<std::string> Arguments(const std::string& url) const;
    /// Starts the launcher; false (logged) when the address is refused or the program cannot be
    /// started. The launcher runs detached: it is never waited for and leaves no zombie.
    bool Open(const std::string& url) const;

private:
    UrlOpenerSettings _settings;
};

}  // namespace zb
