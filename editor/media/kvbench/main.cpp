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
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "core/util/CommandLineFile.h"
#include "core/util/ToolOutput.h"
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
bool ReadLikeTheReader(editor::CBufferedFile& file, std::uint64_t& bytes) {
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

// The file is closed after the clock stops, as the opened reader is
// destroyed after it: a close is a round trip to the Wine server (up to
// 0.09 ms), which was counted on the side of the plain reads alone.
double TimePlainReads(const char* path, std::uint64_t& bytes) {
  const double start = Now();
  editor::CBufferedFile file(path, 0x8000, 0);
  ReadLikeTheReader(file, bytes);
  return Now() - start;
}

double Best(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const std::size_t middle = times.size() / 2;
  return times.size() % 2 != 0 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

}  // namespace

// Wide arguments: a file whose name the ANSI code page cannot spell is read
// by its short name.
int wmain(int argc, wchar_t** wide) {
  if (argc < 2) {
    ToolPrintf(stderr, "usage: kvbench <file> [runs]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(static_cast<int>(std::wcstol(wide[2], nullptr, 10)), 1) : 5;
  // A device (COM1, a pipe) would block the first read.
  const CommandLineFile file = FileToRead(wide[1]);
  if (!file.refusal.empty()) {
    ToolPrintf(stderr, "kvbench: %s\n", file.refusal.c_str());
    return 1;
  }
  const std::string shown = ShownName(wide[1]);
  const char* const path = file.path.c_str();
  std::uint64_t bytes = 0;
  if (editor::CBufferedFile first(path, 0x8000, 0); !ReadLikeTheReader(first, bytes)) {
    ToolPrintf(stderr, "kvbench: cannot read %s as a media file\n", shown.c_str());
    return 1;
  }
  editor::UseFoldersBesideProgram();
  // Each kind is timed in runs of its own, each run after one of its kind.
  // Taken in turn, the opening came after the tables, whose library code
  // and memory had pushed the opening's out of the processor's caches, and
  // the plain reads after the opening, which had just read the same bytes.
  std::vector<double> open, plain, tables;
  std::size_t records = 0;
  for (int run = 0; run < runs; ++run) {
    const double start = Now();
    std::unique_ptr<editor::CKVStreamReader> reader = editor::OpenMediaFile(path);
    open.push_back(Now() - start);
    if (!reader) {
      ToolPrintf(stderr, "kvbench: %s does not open\n", shown.c_str());
      return 1;
    }
    records = 0;
    for (std::uint16_t slot = 0; slot < reader->GetStreamCount(); ++slot) records += reader->GetIndex(slot)->size();
  }
  for (int run = 0; run < runs; ++run) plain.push_back(TimePlainReads(path, bytes));
  for (int run = 0; run < runs; ++run) {
    const double start = Now();
    editor::CKVEditPointTable table;
    const HRESULT read = table.Read(path);
    tables.push_back(Now() - start);
    if (FAILED(read)) {
      ToolPrintf(stderr, "kvbench: the edit-point tables of %s do not read (0x%08lX)\n", shown.c_str(),
                   static_cast<unsigned long>(read));
      return 1;
    }
  }
  ToolPrintf(stdout, "file size: %lld bytes; index records: %zu; bytes read on opening: %llu\n",
              static_cast<long long>(editor::CBufferedFile(path, 0x8000, 0).GetSize()), records,
              static_cast<unsigned long long>(bytes));
  // On a busy machine single runs stray; the median and the best both tell.
  const double openBest = Best(open), plainBest = Best(plain), openMedian = Median(open), plainMedian = Median(plain);
  ToolPrintf(stdout, "open with headers and keyframe index: %.3f ms median, %.3f ms best (of %d)\n", openMedian * 1000,
              openBest * 1000, runs);
  ToolPrintf(stdout, "same reads through the buffered file: %.3f ms median, %.3f ms best (of %d)\n", plainMedian * 1000,
              plainBest * 1000, runs);
  ToolPrintf(stdout, "ratio: %.2f of the medians, %.2f of the best (target: at most 2)\n", openMedian / plainMedian,
              openBest / plainBest);
  const double tablesMedian = Median(tables), tablesBest = Best(tables);
  ToolPrintf(stdout, "edit-point tables read:               %.3f ms median, %.3f ms best (of %d)\n", tablesMedian * 1000,
              tablesBest * 1000, runs);
  ToolPrintf(stdout, "ratio to the opening: %.2f of the medians, %.2f of the best (target: at most 2)\n",
              tablesMedian / openMedian, tablesBest / openBest);
  return openMedian / plainMedian <= 2 && tablesMedian / openMedian <= 2 ? 0 : 1;
}
