#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace zb {

/// FNV-1a, 64 bits: the checksum of cache files and the hash of cache keys.
inline uint64_t Fnv1a64(std::string_view bytes, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

/// A cache file of plain values: written whole to a temporary file that is renamed over the old
/// one, and read back only when its tag, length and checksum agree, so a torn or foreign file
/// reads as a miss (the caller makes the content again) and never as data.
class CacheBlob {
public:
    template <class T>
    void Put(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        _bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void PutString(std::string_view s) {
        Put(static_cast<uint64_t>(s.size()));
        _bytes.append(s);
    }
    template <class T>
    void PutVector(const std::vector<T>& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Put(static_cast<uint64_t>(v.size()));
        _bytes.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
    }

    template <class T>
    bool Get(T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (_bytes.size() - _read < sizeof v) return false;
        std::memcpy(&v, _bytes.data() + _read, sizeof v);
        _read += sizeof v;
        return true;
    }
    bool GetString(std::string& s, size_t maxLength = 4096) {
        uint64_t n = 0;
        if (!Get(n) || n > maxLength || _bytes.size() - _read < n) return false;
        s.assign(_bytes.data() + _read, n);
        _read += n;
        return true;
    }
    template <class T>
    bool GetVector(std::vector<T>& v, size_t maxCount) {
        uint64_t n = 0;
        if (!Get(n) || n > maxCount || (_bytes.size() - _read) / sizeof(T) < n) return false;
        v.resize(n);
        std::memcpy(v.data(), _bytes.data() + _read, n * sizeof(T));
        _read += n * sizeof(T);
        return true;
    }
    bool atEnd() const { return _read == _bytes.size(); }

    /// Writes tag, payload and checksum; false (nothing replaced) when the disk refuses.
    bool Save(const std::filesystem::path& file, std::string_view tag) const {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        const std::filesystem::path tmp = file.string() + ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            const uint64_t sum = Fnv1a64(_bytes, Fnv1a64(tag));
            const uint64_t size = _bytes.size();
            out.write(tag.data(), static_cast<std::streamsize>(tag.size()));
            out.write(reinterpret_cast<const char*>(&size), sizeof size);
            out.write(_bytes.data(), static_cast<std::streamsize>(_bytes.size()));
            out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
            if (!out.flush()) {
                std::filesystem::remove(tmp, ec);
                return false;
            }
        }
        std::filesystem::rename(tmp, file, ec);
        if (ec) std::filesystem::remove(tmp, ec);
        return !ec;
    }
    /// Reads a file Save wrote with the same tag; false when it is missing, torn or foreign.
    bool Load(const std::filesystem::path& file, std::string_view tag, uint64_t maxBytes) {
        _bytes.clear();
        _read = 0;
        std::ifstream in(file, std::ios::binary);
        std::string head(tag.size(), '\0');
        uint64_t size = 0, sum = 0;
        if (!in.read(head.data(), static_cast<std::streamsize>(head.size())) || head != tag) return false;
        if (!in.read(reinterpret_cast<char*>(&size), sizeof size) || size > maxBytes) return false;
        _bytes.resize(size);
        if (!in.read(_bytes.data(), static_cast<std::streamsize>(size))) return false;
        if (!in.read(reinterpret_cast<char*>(&sum), sizeof sum) || sum != Fnv1a64(_bytes, Fnv1a64(tag)))
            return false;
        return in.peek() == std::char_traits<char>::eof();
    }

private:
    std::string _bytes;
    size_t _read = 0;
};

}  // namespace zb
