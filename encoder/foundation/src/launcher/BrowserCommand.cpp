/*
 * Builds a browser command line by replacing "%1", or "-nohome" when there is no "%1", with a URL
 * or a file path. It returns false if neither is found or the result is longer than kMaxCommand.
 */
#include <cstdio>
#include <string>

#include "foundation/UrlLauncher.h"

namespace {

constexpr size_t kMaxCommand = 512;

// Characters that would end or split the URL on a command line.
std::string PercentEncode(const std::string& url) {
  std::string encoded;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // A space becomes %20 and a quote %22. A percent sign passes unchanged, so a URL that is
    // already encoded is not encoded twice.
    if (byte <= 0x20 || byte == 0x7F || c == '"') {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      encoded += escape;
    } else {
      encoded += c;
    }
  }
  return encoded;
}

}  // namespace

bool MakeBrowserCommand(const std::string& command, const std::string& argument, bool isPath, std::string& result) {
  size_t place = command.find("%1");
  size_t placeLength = 2;
  if (place == std::string::npos) {
    place = command.find("-nohome");
    placeLength = 7;
  }
  if (place == std::string::npos) return false;
  std::string inserted = argument;
  if (!isPath) {
    inserted = PercentEncode(argument);
  } else if (!argument.empty()) {
    // A path may contain spaces, so it gets quotes unless the command already has them on both
    // sides of the placeholder.
    const bool quoted = place > 0 && command[place - 1] == '"' && command.compare(place + placeLength, 1, "\"") == 0;
    if (!quoted) inserted = "\"" + argument + "\"";
  }
  result = command.substr(0, place) + inserted + command.substr(place + placeLength);
  return result.size() <= kMaxCommand;
}
