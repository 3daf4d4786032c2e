// The shipped images, mutated with fixed seeds and loaded through the host's
// image names as a layout's images are: every mutant loads within the image
// limits or is refused with one report naming its file; nothing crashes or
// grows without bound. OSTREL_IMAGE_FUZZ_SEEDS and OSTREL_IMAGE_FUZZ_ITERATIONS
// make the run longer (the README names the command).
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "SourceTree.h"
#include "interfaces/ImageServiceFace.h"
#include "images/ImageCatalog.h"
#include "images/ImageLimits.h"
#include "images/ImageStore.h"

namespace {

long Setting(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atol(value) : fallback;
}

// Every .bmp file under the folder and its subfolders.
void FindBitmaps(const std::string& folder, std::vector<std::string>* files) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "/*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      FindBitmaps(path, files);
    } else if (name.size() > 4 && name.substr(name.size() - 4) == ".bmp") {
      files->push_back(path);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// One mutation of a BMP file: the header fields take hostile values, bytes
// flip, and the file is cut or grown.
std::string Mutate(std::string bytes, std::mt19937& random) {
  static const size_t kFields[] = {2, 10, 14, 18, 22, 26, 28, 30, 34, 46, 54, 58};
  const std::uint32_t size = static_cast<std::uint32_t>(bytes.size());
  const std::uint32_t hostile[] = {0,          1,          0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 30000,
                                   20000,      16385,      size,       size + 1,   size - 1,   12,
                                   40,         124,        1,          2,          3,          0xFFFF};
  const int edits = 1 + static_cast<int>(random() % 4);
  for (int edit = 0; edit < edits && !bytes.empty(); ++edit) {
    switch (random() % 5) {
      case 0: {  // a header field
        const size_t at = kFields[random() % std::size(kFields)];
        const std::uint32_t value = hostile[random() % std::size(hostile)];
        const size_t width = random() % 2 ? 4 : 2;
        for (size_t i = 0; i < width && at + i < bytes.size(); ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
        break;
      }
      case 1:  // a byte of the headers
        bytes[random() % std::min<size_t>(bytes.size(), 64)] ^= static_cast<char>(1 << (random() % 8));
        break;
      case 2:  // any byte
        bytes[random() % bytes.size()] = static_cast<char>(random());
        break;
      case 3:  // cut short
        bytes.resize(random() % bytes.size());
        break;
      default:  // grown with noise
        bytes.append(random() % 64, static_cast<char>(random()));
        break;
    }
  }
  return bytes;
}

SIZE_T PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  K32GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                          sizeof counters);
  return counters.PrivateUsage;
}

TEST(ImageFuzz, MutatedShippedImagesLoadWithinTheLimitsOrAreReported) {
  std::vector<std::string> shipped;
  const std::string images = SourceTreePath("layouts/images");
  FindBitmaps(images, &shipped);
  ASSERT_FALSE(shipped.empty()) << images;
  std::vector<std::string> originals;
  for (const std::string& path : shipped) originals.push_back(ReadAll(path));

  const long seeds = Setting("OSTREL_IMAGE_FUZZ_SEEDS", 1);
  const long iterations = Setting("OSTREL_IMAGE_FUZZ_ITERATIONS", 400);
  hosttest::TempFile mutant(".bmp", "");
  const SIZE_T before = PrivateBytes();
  long loaded = 0;
  long refused = 0;
  for (long seed = 1; seed <= seeds; ++seed) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    for (long iteration = 0; iteration < iterations; ++iteration) {
      const size_t pick = random() % originals.size();
      const std::string bytes = Mutate(originals[pick], random);
      std::ofstream(mutant.Path(), std::ios::binary | std::ios::trunc) << bytes;
      const std::string name = "fuzz." + std::to_string(seed) + "." + std::to_string(iteration);
      ImageCatalog::Instance().Add(name, mutant.Path());

      hosttest::RecordedReports reports;
      long id = -1;
      const HRESULT hr = ImageCatalog::Instance().Lookup(name.c_str(), &id);
      const std::string trace = "seed " + std::to_string(seed) + ", iteration " + std::to_string(iteration) +
                                ", from " + shipped[pick];
      if (SUCCEEDED(hr)) {
        RECT rect{};
        ASSERT_EQ(ImageStore::Instance().GetRect(id, &rect), S_OK) << trace;
        EXPECT_TRUE(ImageSizeAllowed(rect.right, rect.bottom)) << trace;
        EXPECT_TRUE(reports.Lines().empty()) << trace;
        ImageStore::Instance().Free(id);
        ++loaded;
      } else {
        EXPECT_EQ(hr, kImageFileBad) << trace;
        const std::vector<std::string> lines = reports.Lines();
        ASSERT_EQ(lines.size(), 1u) << trace;
        EXPECT_NE(lines[0].find(mutant.Path()), std::string::npos) << trace << ": " << lines[0];
        ++refused;
      }
      ASSERT_LT(PrivateBytes(), before + (256u << 20)) << trace;
    }
  }
  // Both outcomes occur, so the mutations reach the checks and the decoder.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
