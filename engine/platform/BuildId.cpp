/*
 * Finds the build id in the executable's own note segments as loaded in memory, and returns it as
 * hex. The callback appends to a string passed through its data pointer, which stays empty if no
 * note matches.
 */
#include "engine/platform/BuildId.h"

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>

namespace zb {
namespace {

int FindNote(dl_phdr_info* info, size_t, void* data) {
    // The first object listed is the executable itself.
    auto* out = static_cast<std::string*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, p, sizeof note);
            const unsigned char* name = p + sizeof note;
            // Name and descriptor are each padded to four bytes, so a 5-byte name takes 8.
            const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                desc + note.n_descsz <= end) {
                char hex[3];
                for (unsigned k = 0; k < note.n_descsz; ++k) {
                    std::snprintf(hex, sizeof hex, "%02x", desc[k]);
                    out->append(hex);
                }
                return 1;
            }
            p = desc + ((note.n_descsz + 3) & ~3u);
        }
    }
    // A non-zero result ends dl_iterate_phdr, so shared libraries are not searched even when the
    // executable has no id.
    return 1;
}

}  // namespace

std::string ExecutableBuildId() {
    std::string id;
    dl_iterate_phdr(FindNote, &id);
    return id;
}

}  // namespace zb
