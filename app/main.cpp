/*
 * Turns the arguments into options and runs the game with them; bad arguments exit with 2, help
 * with 0, otherwise the game's own result is returned.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    zb::ParseResult parsed = zb::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "zipbrawl: %s\n%s", parsed.error.c_str(), zb::UsageText().c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(zb::UsageText().c_str(), stdout);
        return 0;
    }
    zb::GameApp app(*parsed.options);
    return app.Run();
}
