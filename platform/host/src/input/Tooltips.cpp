/*
 * Shows tooltips by keeping a list of tools in step with the system tooltip controls that display
 * them. Register finds or creates the control of the target's top-level window and adds a tool to
 * it; Relay then feeds that control the mouse messages it needs to time and place the tip.
 * Removal, by target, by window or altogether, goes through Remove, which takes the tool out of
 * both the control and the list.
 */
#include "input/Tooltips.h"

#include <commctrl.h>

#include <algorithm>

#include "core/text/TextFunctions.h"
#include "core/windows/ComponentPlacement.h"
#include "core/windows/HostWindow.h"

namespace {

// The control knows a tool by its hwnd and uId together, so every message about a tool has to
// carry the same pair it was added with.
TTTOOLINFOW ToolInfo(HWND window, UINT_PTR id, bool native) {
  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  info.hwnd = window;
  info.uId = id;
  info.uFlags = native ? TTF_IDISHWND : 0;
  return info;
}

}  // namespace

Tooltips& Tooltips::Instance() {
  static Tooltips tooltips;
  return tooltips;
}

HWND Tooltips::ControlOf(HWND topLevel) const {
  for (const auto& [window, control] : controls_) {
    if (window == topLevel) return control;
  }
  return nullptr;
}

HWND Tooltips::ControlFor(HWND window) {
  const HWND topLevel = GetAncestor(window, GA_ROOT);
  if (HWND control = ControlOf(topLevel); control && IsWindow(control)) return control;
  // Runs once per process; a failure is remembered too, and no control is created after it.
  static const bool initialised = [] {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    return InitCommonControlsEx(&classes) != FALSE;
  }();
  if (!initialised) return nullptr;
  const HWND control = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, topLevel, nullptr,
                                       nullptr, nullptr);
  if (control) {
    // An entry can still be here with a control that no longer exists. It is dropped so that
    // ControlOf, which returns the first match, finds the new one.
    controls_.erase(std::remove_if(controls_.begin(), controls_.end(),
                                   [topLevel](const auto& entry) { return entry.first == topLevel; }),
                    controls_.end());
    controls_.emplace_back(topLevel, control);
  }
  return control;
}

HRESULT Tooltips::Register(IUnknown* target, ITextObject* text) {
  if (!target || !text) return E_INVALIDARG;
  std::wstring chars = TextChars(text);
  const auto existing = std::find_if(tools_.begin(), tools_.end(),
                                     [target](const Tool& tool) { return SameComponent(tool.target.Get(), target); });
  // A known target keeps its tool, id and control; just the text changes, in the list and in the
  // control.
  if (existing != tools_.end()) {
    existing->text = std::move(chars);
    TTTOOLINFOW info = ToolInfo(existing->window, existing->id, existing->native);
    info.lpszText = existing->text.data();
    SendMessageW(existing->control, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    return S_OK;
  }

  Tool tool{};
  tool.target.QueryFrom(target);
  tool.text = std::move(chars);
  RECT bounds{};
  if (const HWND native = NativeWindowOf(target)) {
    tool.native = true;
    tool.id = reinterpret_cast<UINT_PTR>(native);
    // A native target is registered under its parent with its own handle as the id. Without a
    // parent it stands in for both.
    tool.window = GetParent(native) ? GetParent(native) : native;
  } else if (!LocateInHostWindow(target, &tool.window, &bounds)) {
    return E_FAIL;
  } else {
    tool.id = nextId_++;
  }
  tool.control = ControlFor(tool.window);
  if (!tool.control) return E_FAIL;
  TTTOOLINFOW info = ToolInfo(tool.window, tool.id, tool.native);
  info.rect = bounds;
  info.lpszText = tool.text.data();
  // The tool joins the list after the control has accepted it, so a failed registration leaves no
  // entry behind.
  if (!SendMessageW(tool.control, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) return E_FAIL;
  tools_.push_back(std::move(tool));
  return S_OK;
}

std::vector<Tooltips::Tool>::iterator Tooltips::Remove(std::vector<Tool>::iterator tool,
                                                       std::vector<InterfacePtr<IUnknown>>& removed) {
  TTTOOLINFOW info = ToolInfo(tool->window, tool->id, tool->native);
  if (IsWindow(tool->control)) SendMessageW(tool->control, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  removed.push_back(std::move(tool->target));
  return tools_.erase(tool);
}

HRESULT Tooltips::Unregister(IUnknown* target) {
  const auto found = std::find_if(tools_.begin(), tools_.end(),
                                  [target](const Tool& tool) { return SameComponent(tool.target.Get(), target); });
  if (!target || found == tools_.end()) return S_FALSE;
  // Destroyed on return, after the erase, so a release that comes back into this class meets a
  // consistent list.
  std::vector<InterfacePtr<IUnknown>> removed;
  Remove(found, removed);
  return S_OK;
}

void Tooltips::Relay(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND control = ControlOf(GetAncestor(window, GA_ROOT));
  if (!control) return;
  // Components without a window can move or resize unnoticed by the control, so their rectangles
  // are refreshed before the move is relayed and tested against them. Native tools need none of
  // this, as the control follows their window.
  if (message == WM_MOUSEMOVE) {
    for (Tool& tool : tools_) {
      HWND host = nullptr;
      RECT bounds{};
      if (tool.native || tool.window != window || !LocateInHostWindow(tool.target.Get(), &host, &bounds)) continue;
      TTTOOLINFOW info = ToolInfo(tool.window, tool.id, false);
      info.rect = bounds;
      SendMessageW(control, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
    }
  }
  MSG relayed{window, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
  SendMessageW(control, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void Tooltips::WindowGone(HWND window) {
  // Declared first so that it is destroyed last: targets are released when both lists are finished
  // with.
  std::vector<InterfacePtr<IUnknown>> removed;
  for (auto tool = tools_.begin(); tool != tools_.end();) {
    // A native tool lists its parent as the window, so the loss of the native window itself shows
    // in the id.
    const bool gone = tool->window == window || (tool->native && tool->id == reinterpret_cast<UINT_PTR>(window));
    tool = gone ? Remove(tool, removed) : std::next(tool);
  }
  for (auto entry = controls_.begin(); entry != controls_.end();) {
    if (entry->first != window) {
      ++entry;
      continue;
    }
    if (IsWindow(entry->second)) DestroyWindow(entry->second);
    entry = controls_.erase(entry);
  }
}

void Tooltips::Clear() {
  std::vector<InterfacePtr<IUnknown>> removed;
  while (!tools_.empty()) Remove(tools_.begin(), removed);
  // The tools went first, while their controls could still take TTM_DELTOOLW.
  for (const auto& [window, control] : controls_) {
    if (IsWindow(control)) DestroyWindow(control);
  }
  controls_.clear();
}
