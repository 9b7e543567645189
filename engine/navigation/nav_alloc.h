// Recast's and Detour's allocations go through here, so a door-carve rebuild takes its memory
// from kept storage: each rebuild worker has an arena, emptied after every tile, for Recast's
// working buffers, and Detour's blocks (tile data, its scratch) come back to per-size free lists
// when a tile is replaced. What does not fit falls back to malloc and is counted.
#pragma once
#include <cstddef>
#include <cstdint>

namespace engine::navdetail {

/// While one lives on a thread, Recast allocates from that thread's arena; on leaving, the
/// arena is empty again. Whatever Recast made in it must not outlive the scope.
class ArenaScope {
public:
    ArenaScope();
    ~ArenaScope();
    ArenaScope(const ArenaScope&) = delete;
    ArenaScope& operator=(const ArenaScope&) = delete;

private:
    size_t mark_;
};

/// Gives the calling thread its arena now (a rebuild later finds it ready).
void warmArena();
/// Puts `perClass` free blocks in every Detour size class up to `largest` bytes, so the first
/// tiles rebuilt after a load find storage.
void warmDetourBlocks(size_t largest, int perClass);
/// False under the address sanitizer: every block then goes to malloc, so it sees each one.
bool keepsStorage();
/// Times the libraries' allocators went to malloc (arena full, no kept block, or outside any
/// rebuild), since the program started.
uint64_t libraryMallocs();

} // namespace engine::navdetail
