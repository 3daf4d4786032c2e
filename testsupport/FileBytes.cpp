/*
 * Reads a file whole, and sets a file's length by moving its end instead of writing bytes.
 */
#include "FileBytes.h"

#include <windows.h>

#include <fstream>
#include <iterator>

namespace testsupport {

std::string ReadFileBytes(const std::string& path) {
  // Binary mode keeps line ends and a Ctrl-Z byte as they are.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ExtendOverAHole(const std::string& path, std::uint64_t size) {
  // A missing file is not created.
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  // SetEndOfFile cuts or extends at the file pointer, which must therefore move first.
  const bool extended = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  return extended;
}

}  // namespace testsupport
