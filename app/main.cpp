#include <cstdio>

int main() {
    std::puts("zipbrawl: headless loop not yet wired");
    return 0;
}
