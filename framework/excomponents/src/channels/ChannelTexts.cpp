#include "excomponents/channels/ChannelTexts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

std::string TrimmedText(const std::string& text) {
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && space(text[begin])) ++begin;
  while (end > begin && space(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string DurationText(long milliseconds) {
  const long s = milliseconds / 1000;
  char text[32];
  if (s >= 3600) {
    std::snprintf(text, sizeof text, "%0ld:%02ld:%02ld", s / 3600, (s % 3600) / 60, s % 60);
  } else if (s < 60) {
    std::snprintf(text, sizeof text, ":%02ld", s);
  } else {
    std::snprintf(text, sizeof text, "%0ld:%02ld", s / 60, s % 60);
  }
  return text;
}

std::string SizeText(int64_t bytes) {
  char text[48];
  if (bytes >= 1073741824) {
    std::snprintf(text, sizeof text, "%.1fGB", static_cast<double>(bytes) / 1073741824.0);
  } else if (bytes < 0) {
    std::snprintf(text, sizeof text, "%d bytes", static_cast<int>(bytes));
  } else if (bytes >= 1048576) {
    std::snprintf(text, sizeof text, "%.1fMB", static_cast<double>(bytes) / 1048576.0);
  } else if (bytes >= 1024) {
    std::snprintf(text, sizeof text, "%.1fKB", static_cast<double>(bytes) / 1024.0);
  } else {
    std::snprintf(text, sizeof text, "%d bytes", static_cast<int>(bytes));
  }
  return text;
}

std::string PercentText(double value, double minimum, double maximum) {
  if (maximum == 0.0) return "0%";
  const int64_t a = static_cast<int64_t>(value - minimum);
  const int64_t b = static_cast<int64_t>(maximum - minimum);
  if (b == 0) return "0%";
  const int64_t percent = std::clamp<int64_t>(a * 100 / b, 0, 100);
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", static_cast<int>(percent));
  return text;
}
