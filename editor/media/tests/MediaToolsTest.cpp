#include "media/MediaTools.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "MediaFileSupport.h"
#include "TestStage.h"
#include "media/HeaderChunks.h"

namespace editor {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs a staged program and gives its exit code and standard output.
int RunProgram(const std::string& commandLine, std::string& output) {
  output.clear();
  // cmd strips the outer quotes of a line that starts with one.
  FILE* pipe = _popen(("\"" + commandLine + "\"").c_str(), "rb");
  if (pipe == nullptr) return -1;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  return _pclose(pipe);
}

std::string Program(const char* name) { return "\"" + testsupport::StageFolder() + "bin\\" + name + "\""; }

TEST(MediaTools, WhatKvgenWasToldIsWhatKvdumpPrints) {
  const std::string path = TempFile("kv_media_tools.kv");
  std::string output;
  ASSERT_EQ(RunProgram(Program("kvgen.exe") + " \"" + path + "\" 6000 video/x-qv-tavivideo,40,1400,25 audio/x-qv-taviaudio,100,600,1 2>&1", output), 0)
      << output;
  ASSERT_EQ(RunProgram(Program("kvdump.exe") + " \"" + path + "\" 2>&1", output), 0) << output;
  for (const char* line : {"Headers: 5", "Packet count: 210", "Stream count: 2", "Total: 210",
                           "Stream 0: video/x-qv-tavivideo packets 150 keyframes 6 bytes 210000 first 0 last 5960",
                           "Stream 1: audio/x-qv-taviaudio packets 60 keyframes 60 bytes 36000 first 0 last 5900",
                           "Slot 0: 6 records", "MIME type: audio/x-qv-taviaudio"}) {
    EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
  }

  // A damaged file: non-zero exit and a message.
  Bytes bytes = ReadFileBytes(path);
  bytes[18 + 46] = 0x7F;  // the properties header's stream count
  WriteFileBytes(path, bytes);
  EXPECT_EQ(RunProgram(Program("kvdump.exe") + " \"" + path + "\" 2>&1", output), 1);
  EXPECT_NE(output.find("kvdump: the properties header announces"), std::string::npos) << output;
  EXPECT_EQ(RunProgram(Program("kvgen.exe") + " \"" + path + "\" 1000 video,0,10,1 2>&1", output), 2);
  EXPECT_NE(output.find("kvgen: interval and keyEvery must be positive"), std::string::npos) << output;
  std::remove(path.c_str());
}

TEST(MediaTools, StreamDescriptionsAreChecked) {
  struct Case {
    const char* text;
    bool ok;
  };
  for (const Case& c : {Case{"video/x,40,1400,25", true}, Case{"video/x,40,65523,1", true}, Case{"video/x,40,65524,1", false},
                        Case{"video/x,40,1400", false}, Case{",40,1,1", false}, Case{"v,-4,1,1", false}, Case{"v,4,1,0", false},
                        Case{"v,4,x,1", false}}) {
    StreamDescription stream;
    std::string error;
    EXPECT_EQ(ParseStreamDescription(c.text, stream, error), c.ok) << c.text;
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
}

// Where the counts and sizes of a generated file lie, to set them to their maxima.
struct CountField {
  const char* name;
  std::size_t offset;
  int width;
};

std::vector<CountField> CountFields(const Bytes& file) {
  CKVProperties props;
  props.Unpack(file.data() + 18, 50);
  const std::size_t firstMdpr = 18 + 50;
  const std::size_t data = props.GetDataOffset();
  const std::size_t index = props.GetIndexOffset();
  return {
      {"header count", 14, 4},
      {"properties size", 18 + 4, 4},
      {"properties packet count", 18 + 26, 4},
      {"properties stream count", 18 + 46, 2},
      {"properties index offset", 18 + 38, 4},
      {"stream header size", firstMdpr + 4, 4},
      {"stream name length", firstMdpr + 40, 1},
      {"type data length", firstMdpr + 42 + file[firstMdpr + 40] + file[firstMdpr + 41 + file[firstMdpr + 40]], 4},
      {"data packet count", data + 10, 4},
      {"first packet length", data + 18 + 2, 2},
      {"index record count", index + 10, 4},
      {"next index offset", index + 16, 4},
  };
}

int EnvNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// Mutates generated files and opens, dumps and reads each to the end. The
// run is bounded; KV_FUZZ_SEEDS and KV_FUZZ_ITERATIONS lengthen it.
TEST(MediaFuzz, DamagedFilesGiveErrorsNeverCrashesOrHangs) {
  const std::string original = TempFile("kv_media_fuzz_source.kv");
  const std::string path = TempFile("kv_media_fuzz.kv");
  ASSERT_EQ(GenerateMediaFile(original.c_str(), SmallClip(2000)), S_OK);
  const Bytes clean = ReadFileBytes(original);
  std::string text, error;
  ASSERT_EQ(DumpMediaFile(original.c_str(), true, text, error), S_OK) << error;

  for (const CountField& field : CountFields(clean)) {
    SCOPED_TRACE(field.name);
    Bytes bytes = clean;
    ASSERT_LE(field.offset + field.width, bytes.size());
    for (int i = 0; i < field.width; ++i) bytes[field.offset + i] = 0xFF;
    WriteFileBytes(path, bytes);
    EXPECT_EQ(DumpMediaFile(path.c_str(), true, text, error), E_FAIL);
    EXPECT_FALSE(error.empty());
  }

  const int seeds = EnvNumber("KV_FUZZ_SEEDS", 1);
  const int iterations = EnvNumber("KV_FUZZ_ITERATIONS", 150);
  for (int seed = 1; seed <= seeds; ++seed) {
    std::mt19937 random(seed);
    for (int i = 0; i < iterations; ++i) {
      Bytes bytes = clean;
      const int kind = i % 3;
      if (kind == 0) {
        for (int flips = 1 + random() % 8; flips > 0; --flips) bytes[random() % bytes.size()] ^= 1 << (random() % 8);
      } else if (kind == 1) {
        bytes.resize(random() % bytes.size());
      } else {
        // Any 4 bytes of the structure set to all ones.
        const std::size_t at = random() % (bytes.size() - 4);
        for (int b = 0; b < 4; ++b) bytes[at + b] = 0xFF;
      }
      WriteFileBytes(path, bytes);
      SCOPED_TRACE(testing::Message() << "seed " << seed << " iteration " << i);
      const HRESULT result = DumpMediaFile(path.c_str(), true, text, error);
      // A truncated file has lost at least its last index record.
      if (kind == 1) {
        EXPECT_EQ(result, E_FAIL) << bytes.size();
      }
    }
  }
  std::remove(path.c_str());
  std::remove(original.c_str());
}

}  // namespace
}  // namespace editor
