#pragma once
// System colours as the display actually shows them (a display with fewer
// colours renders a nearby one). One process-wide cache, sorted by system
// colour index; each entry renders again when the system colour changes.
#include <windows.h>

#include <memory>
#include <vector>

class SysColorEntry {
 public:
  explicit SysColorEntry(int index) : index_(index) {}
  // The rendered colour (0x00BBGGRR), refreshed first.
  COLORREF GetColor();
  int GetIndex() const { return index_; }

 private:
  void Refresh();

  COLORREF rendered_ = 0;
  COLORREF lastValue_ = CLR_INVALID;  // no system colour has this value
  int index_;
};

class SysColorBrushCache {
 public:
  // The entry of a system colour index, made (and rendered) on first use.
  // Entries live until the process ends.
  static SysColorEntry& GetEntry(int index);

 private:
  std::vector<std::unique_ptr<SysColorEntry>> entries_;  // sorted by index
};
