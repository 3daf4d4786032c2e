/*
 * Registers a shutdown block reason for a window for as long as the object lives. The user32
 * functions are looked up at run time, and without them the object does nothing.
 */
#include "core/util/ShutdownBlockReason.h"

#include "core/dll/SystemFunction.h"

namespace {
using ReasonCreate = BOOL(WINAPI*)(HWND, LPCWSTR);
using ReasonDestroy = BOOL(WINAPI*)(HWND);
}  // namespace

ShutdownBlockReason::ShutdownBlockReason(HWND window, const std::wstring& text) : text_(text) {
  static const auto create = SystemFunction<ReasonCreate>("user32.dll", "ShutdownBlockReasonCreate");
  // Set only on success, so the destructor withdraws only a registered reason.
  if (create && window && create(window, text.c_str())) window_ = window;
}

ShutdownBlockReason::~ShutdownBlockReason() {
  static const auto destroy = SystemFunction<ReasonDestroy>("user32.dll", "ShutdownBlockReasonDestroy");
  if (destroy && window_) destroy(window_);
}
