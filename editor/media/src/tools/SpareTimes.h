#pragma once
// Storage for time tables, kept when a table goes and handed to the next.
// The tables of a large index run to a few hundred kilobytes, and fresh
// memory costs a page fault per page at its first touch, more than reading
// the records; the editor reads one file's tables again at each reopening.
#include <cstdint>
#include <vector>

namespace editor {

// Storage of at least `count` entries when some is kept (its contents are
// left), else empty storage.
std::vector<std::uint32_t> TakeSpareTimes(std::size_t count);
// Keeps the storage (a bounded amount) for a later table; `times` is left empty.
void GiveSpareTimes(std::vector<std::uint32_t>& times);

}  // namespace editor
