// kvcutbench: what cutting a media file to 90 % through the editing-tools DLL
// costs beside copying it with plain ReadFile/WriteFile in 64 KiB blocks.
//   kvcutbench <file> [runs]
// Run it on a file from kvgen (say 1 GB: kvgen big.kv 5400000
// video/x-qv-tavivideo,40,4000,25 audio/x-qv-taviaudio,100,1200,1); a first
// copy warms the page cache, then the medians of the runs are printed: wall
// time, and the processor time of the thread doing the work (user and
// system), which a machine busy with other work disturbs far less.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "core/util/CommandLineFile.h"
#include "core/util/FileBeside.h"
#include "core/util/ThreadTime.h"
#include "core/util/ToolOutput.h"
#include "kvtools/KVToolsFaces.h"

namespace {

double Now() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return double(count.QuadPart) / double(frequency.QuadPart);
}

struct Sample {
  double wall;
  double processor;
};

// Wall and processor seconds of `work`.
template <class Work>
Sample Measure(Work work) {
  const double wall = Now(), processor = ThreadProcessorSeconds();
  work();
  return Sample{Now() - wall, ThreadProcessorSeconds() - processor};
}

// Into a file not there yet: the name is the program's own, which it removed.
bool PlainCopy(const std::string& from, const std::string& to) {
  HANDLE in = CreateFileA(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE out = CreateFileA(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  bool ok = in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE;
  std::vector<char> block(64 * 1024);
  for (DWORD got = 0, put = 0; ok;) {
    ok = ReadFile(in, block.data(), static_cast<DWORD>(block.size()), &got, nullptr);
    if (!ok || got == 0) break;
    ok = WriteFile(out, block.data(), got, &put, nullptr) && put == got;
  }
  if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  return ok;
}

HRESULT Cut(HMODULE tools, const std::string& from, const std::string& to) {
  IKVFile* file = nullptr;
  IKVFileProperties* properties = nullptr;
  HRESULT result = OpenToolsFile(tools, from.c_str(), &file, &properties);
  std::uint32_t length = 0;
  if (SUCCEEDED(result)) result = properties->GetLength(&length);
  // 90 % of the file, from 5 % to 95 %.
  if (SUCCEEDED(result)) result = properties->SetSelectionStart(length / 20);
  if (SUCCEEDED(result)) result = properties->SetSelectionEnd(length - length / 20);
  if (SUCCEEDED(result)) result = file->Write(to.c_str());
  if (properties) properties->Release();
  if (file) file->Release();
  return result;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

// Wide arguments: a file whose name the ANSI code page cannot spell is read
// by its short name; its copy and cut are named after it.
int wmain(int argc, wchar_t** wide) {
  if (argc < 2) {
    ToolPrintf(stderr, "usage: kvcutbench <file> [runs]\n");
    return 2;
  }
  const CommandLineFile file = FileToRead(wide[1]);
  if (!file.refusal.empty()) {
    ToolPrintf(stderr, "kvcutbench: %s\n", file.refusal.c_str());
    return 1;
  }
  const std::string source = file.path;
  const int runs = argc > 2 ? std::max(1, static_cast<int>(std::wcstol(wide[2], nullptr, 10))) : 3;
  HMODULE tools = LoadToolsBesideProgram();
  if (!tools) {
    ToolPrintf(stderr, "kvcutbench: kvto3260.dll is not in the Tools folder\n");
    return 1;
  }
  // Names the program makes itself beside the source, never a user's file.
  const std::string copied = MakeFileBeside(source, "copy"), cut = MakeFileBeside(source, "cut");
  const auto removeOwn = [&] {
    for (const std::string& own : {copied, cut}) {
      if (!own.empty()) DeleteFileA(own.c_str());
    }
  };
  if (copied.empty() || cut.empty() || !DeleteFileA(copied.c_str()) || !PlainCopy(source, copied)) {
    ToolPrintf(stderr, "kvcutbench: cannot copy %s\n", ShownName(wide[1]).c_str());
    removeOwn();
    return 1;
  }
  std::vector<double> copyWall, copyProcessor, cutWall, cutProcessor;
  for (int run = 0; run < runs; ++run) {
    // Both write a file that does not exist yet. Writing over one would let
    // the copy reuse the old file's memory at once, while the cut keeps the
    // old file whole until its new one is complete.
    DeleteFileA(copied.c_str());
    const Sample copy = Measure([&] { PlainCopy(source, copied); });
    DeleteFileA(cut.c_str());
    HRESULT result = S_OK;
    const Sample cutting = Measure([&] { result = Cut(tools, source, cut); });
    if (FAILED(result)) {
      ToolPrintf(stderr, "kvcutbench: the cut failed (0x%08lX)\n", static_cast<unsigned long>(result));
      removeOwn();
      return 1;
    }
    copyWall.push_back(copy.wall);
    copyProcessor.push_back(copy.processor);
    cutWall.push_back(cutting.wall);
    cutProcessor.push_back(cutting.processor);
  }
  removeOwn();
  const double copyMedian = Median(copyWall), cutMedian = Median(cutWall);
  const double copyBusy = Median(copyProcessor), cutBusy = Median(cutProcessor);
  ToolPrintf(stdout, "medians of %d runs                 wall      processor\n", runs);
  ToolPrintf(stdout, "copy (64 KiB ReadFile/WriteFile): %.3f s   %.3f s\n", copyMedian, copyBusy);
  ToolPrintf(stdout, "cut to 90 %% through kvto3260:     %.3f s   %.3f s\n", cutMedian, cutBusy);
  ToolPrintf(stdout, "ratio cut/copy: %.2f wall, %.2f processor (target at most 1.5)\n", cutMedian / copyMedian,
              cutBusy / copyBusy);
  return cutMedian / copyMedian <= 1.5 && cutBusy / copyBusy <= 1.5 ? 0 : 1;
}
