#include "SpareTimes.h"

#include <mutex>

namespace editor {

namespace {

// At most this many pieces of storage and this many entries in all: a very
// large index leaves no more than a few megabytes behind.
constexpr std::size_t kMaxPieces = 8;
constexpr std::size_t kMaxEntries = std::size_t{1} << 20;

struct Spares {
  std::mutex mutex;
  std::vector<std::vector<std::uint32_t>> pieces;
  std::size_t entries = 0;
};

Spares& TheSpares() {
  // Never destroyed: tables in static objects may give their storage back late.
  static Spares* spares = new Spares;
  return *spares;
}

}  // namespace

std::vector<std::uint32_t> TakeSpareTimes(std::size_t count) {
  Spares& spares = TheSpares();
  std::lock_guard<std::mutex> lock(spares.mutex);
  for (auto piece = spares.pieces.begin(); piece != spares.pieces.end(); ++piece) {
    if (piece->capacity() < count) continue;
    std::vector<std::uint32_t> taken = std::move(*piece);
    spares.pieces.erase(piece);
    spares.entries -= taken.capacity();
    return taken;
  }
  return {};
}

void GiveSpareTimes(std::vector<std::uint32_t>& times) {
  std::vector<std::uint32_t> given = std::move(times);
  times.clear();
  if (given.capacity() == 0) return;
  Spares& spares = TheSpares();
  std::lock_guard<std::mutex> lock(spares.mutex);
  if (spares.pieces.size() >= kMaxPieces || spares.entries + given.capacity() > kMaxEntries) return;
  spares.entries += given.capacity();
  spares.pieces.push_back(std::move(given));
}

}  // namespace editor
