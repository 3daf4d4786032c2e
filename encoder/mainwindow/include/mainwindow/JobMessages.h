#pragma once
// The messages the product keeps for one job, most severe first: errors
// (bit 31 of the code) before warnings (bit 30) before the rest, the newest
// first within each group. The status pane shows the first.
#include <windows.h>

#include <string>
#include <vector>

struct JobMessage {
  LONG code = 0;
  std::string text;
};

class JobMessages {
 public:
  void Add(LONG code, const char* text);
  // Every message whose code equals `code`.
  void Remove(LONG code);
  bool Empty() const { return messages_.empty(); }
  const JobMessage& First() const { return messages_.front(); }
  const std::vector<JobMessage>& All() const { return messages_; }

 private:
  std::vector<JobMessage> messages_;
};

// The status pane's image of a message: "error", "warn" or "info".
const char* MessageImage(LONG code);
