// kvbench: how much opening a media file and building its keyframe index
// costs beside the same reads through the buffered file alone, and how much
// the editor's keyframe and edit-point tables (file information and index,
// through the editing-tools DLL) cost beside that opening.
//   kvbench <file> [runs]
// Run it on a file from kvgen (say 1 GB); the first run warms the page cache.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "media/BufferedFile.h"
#include "media/EditPointTable.h"
#include "media/FileReader.h"
#include "media/HeaderChunks.h"
#include "media/ProgramFolders.h"

namespace {

double Now() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return double(count.QuadPart) / double(frequency.QuadPart);
}

// The bytes the reader reads when it opens the file: the headers up to the
// first packet, then the index chunks from the index offset to the end.
bool ReadLikeTheReader(const char* path, std::uint64_t& bytes) {
  editor::CBufferedFile file(path, 0x8000, 0);
  std::int32_t size = 18 + 50;
  const std::uint8_t* head = file.ReadAt(size, 0, 0);
  if (head == nullptr || size != 68) return false;
  editor::CKVProperties props;
  props.Unpack(head + 18, 50);
  file.Release(head);
  const std::int64_t ranges[2][2] = {{0, props.GetDataOffset() + 18}, {props.GetIndexOffset(), file.GetSize()}};
  bytes = 0;
  for (const auto& range : ranges) {
    file.Seek(range[0], 0);
    for (std::int64_t at = range[0]; at < range[1];) {
      std::int32_t chunk = static_cast<std::int32_t>(std::min<std::int64_t>(range[1] - at, 1 << 16));
      const std::uint8_t* data = file.Fill(chunk);
      if (data == nullptr) return false;
      bytes += chunk;
      at += chunk;
      file.Release(data);
    }
  }
  return true;
}

double Best(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const std::size_t middle = times.size() / 2;
  return times.size() % 2 != 0 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kvbench <file> [runs]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(std::atoi(argv[2]), 1) : 5;
  std::uint64_t bytes = 0;
  // A device (COM1, a pipe) would block the first read.
  if (!editor::IsRegularFile(argv[1]) || !ReadLikeTheReader(argv[1], bytes)) {
    std::fprintf(stderr, "kvbench: cannot read %s as a media file\n", argv[1]);
    return 1;
  }
  editor::UseFoldersBesideProgram();
  std::vector<double> open, plain, tables;
  std::size_t records = 0;
  for (int run = 0; run < runs; ++run) {
    double start = Now();
    std::unique_ptr<editor::CKVStreamReader> reader = editor::OpenMediaFile(argv[1]);
    const double opened = Now() - start;
    if (!reader) {
      std::fprintf(stderr, "kvbench: %s does not open\n", argv[1]);
      return 1;
    }
    records = 0;
    for (std::uint16_t slot = 0; slot < reader->GetStreamCount(); ++slot) records += reader->GetIndex(slot)->size();
    reader.reset();
    start = Now();
    ReadLikeTheReader(argv[1], bytes);
    plain.push_back(Now() - start);
    open.push_back(opened);
    start = Now();
    editor::CKVEditPointTable table;
    const HRESULT read = table.Read(argv[1]);
    tables.push_back(Now() - start);
    if (FAILED(read)) {
      std::fprintf(stderr, "kvbench: the edit-point tables of %s do not read (0x%08lX)\n", argv[1],
                   static_cast<unsigned long>(read));
      return 1;
    }
  }
  std::printf("file size: %lld bytes; index records: %zu; bytes read on opening: %llu\n",
              static_cast<long long>(editor::CBufferedFile(argv[1], 0x8000, 0).GetSize()), records,
              static_cast<unsigned long long>(bytes));
  // On a busy machine single runs stray; the median and the best both tell.
  const double openBest = Best(open), plainBest = Best(plain), openMedian = Median(open), plainMedian = Median(plain);
  std::printf("open with headers and keyframe index: %.3f ms median, %.3f ms best (of %d)\n", openMedian * 1000,
              openBest * 1000, runs);
  std::printf("same reads through the buffered file: %.3f ms median, %.3f ms best (of %d)\n", plainMedian * 1000,
              plainBest * 1000, runs);
  std::printf("ratio: %.2f of the medians, %.2f of the best (target: at most 2)\n", openMedian / plainMedian,
              openBest / plainBest);
  const double tablesMedian = Median(tables), tablesBest = Best(tables);
  std::printf("edit-point tables read:               %.3f ms median, %.3f ms best (of %d)\n", tablesMedian * 1000,
              tablesBest * 1000, runs);
  std::printf("ratio to the opening: %.2f of the medians, %.2f of the best (target: at most 2)\n",
              tablesMedian / openMedian, tablesBest / openBest);
  return openMedian / plainMedian <= 2 && tablesMedian / openMedian <= 2 ? 0 : 1;
}
