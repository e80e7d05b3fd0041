#pragma once
#include <functional>

namespace zb {

class Localization;
class World;

/// One callback on the language change of a world's localisation table, removed again by Stop
/// or on destruction. Does nothing where the world has no table.
class LanguageListener {
public:
    LanguageListener() = default;
    LanguageListener(const LanguageListener&) = delete;
    LanguageListener& operator=(const LanguageListener&) = delete;
    ~LanguageListener() { Stop(); }

    /// The table of `world`, or nullptr; replaces an earlier callback.
    Localization* Listen(const World& world, std::function<void()> onChange);
    void Stop();

private:
    Localization* _localization = nullptr;
    int _id = 0;
};

}  // namespace zb
