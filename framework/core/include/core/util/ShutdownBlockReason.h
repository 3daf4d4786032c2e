#pragma once
// The reason the system shows the user for a window whose program keeps the
// session from ending, given while this object lives. user32 offers it from
// Windows Vista on, so it is looked up where it is; without it nothing is
// shown and the refusal stands all the same.
#include <windows.h>

#include <string>

class ShutdownBlockReason {
 public:
  ShutdownBlockReason(HWND window, const std::wstring& text);
  ~ShutdownBlockReason();
  ShutdownBlockReason(const ShutdownBlockReason&) = delete;
  ShutdownBlockReason& operator=(const ShutdownBlockReason&) = delete;

  const std::wstring& Text() const { return text_; }

 private:
  HWND window_ = nullptr;
  std::wstring text_;
};
