#pragma once
// Private to engine/physics: the allocator Bullet uses in this process.
#include <cstdint>

namespace zb::detail {

/// Routes Bullet's allocations through size-class free lists: blocks up to 4 KiB are recycled
/// instead of going back to the heap, so pairs that come and go (a compound body brushing past
/// others creates and drops collision algorithms) stop costing mallocs once warm. Installed
/// once, before the first Bullet object.
void InstallBulletAllocator();
/// Blocks taken from the system heap so far (fresh chunks and large blocks).
uint64_t BulletHeapAllocations();

}  // namespace zb::detail
