// Times programs from process start to the first complete paint of their
// window, in alternating runs, and prints the medians and their ratio.
//
//   paintbench <pairs> <child windows> "<first command>" "<second command>"
//
// A window counts as painted complete when the process has a visible
// top-level window with a menu, at least the given number of visible child
// windows (all descendants), and neither it nor any child has an update
// region left. Each process is ended once it got there (or after 30 s).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Search {
  DWORD process;
  HWND window;
};

BOOL CALLBACK FindTopWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search->process || !IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
  if (!GetMenu(window)) return TRUE;
  search->window = window;
  return FALSE;
}

struct ChildState {
  int visible = 0;
  bool pending = false;
};

BOOL CALLBACK InspectChild(HWND child, LPARAM parameter) {
  auto* state = reinterpret_cast<ChildState*>(parameter);
  if (!IsWindowVisible(child)) return TRUE;
  ++state->visible;
  if (GetUpdateRect(child, nullptr, FALSE)) state->pending = true;
  return TRUE;
}

bool PaintedComplete(DWORD process, int children) {
  Search search{process, nullptr};
  EnumWindows(FindTopWindow, reinterpret_cast<LPARAM>(&search));
  if (!search.window || GetUpdateRect(search.window, nullptr, FALSE)) return false;
  ChildState state;
  EnumChildWindows(search.window, InspectChild, reinterpret_cast<LPARAM>(&state));
  return state.visible >= children && !state.pending;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds from CreateProcess to the first complete paint; -1 when the
// program did not start or did not get there in time.
double TimeOne(const std::string& command, int children) {
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "cannot start: %s\n", command.c_str());
    return -1;
  }
  double elapsed = -1;
  for (;;) {
    QueryPerformanceCounter(&now);
    if (PaintedComplete(process.dwProcessId, children)) {
      elapsed = Seconds(start, now, frequency) * 1000.0;
      break;
    }
    if (Seconds(start, now, frequency) > 30.0 || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
    Sleep(1);
  }
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return elapsed;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: paintbench <pairs> <child windows> \"<first command>\" \"<second command>\"\n");
    return 2;
  }
  const int pairs = std::atoi(argv[1]);
  const int children = std::atoi(argv[2]);
  if (pairs <= 0 || children < 0) {
    std::fprintf(stderr, "paintbench: pairs must be above 0, child windows 0 or above\n");
    return 2;
  }
  const std::string commands[2] = {argv[3], argv[4]};
  std::vector<double> times[2];
  for (int pair = 0; pair < pairs; ++pair) {
    // Alternate which one goes first, so neither always runs after the other.
    for (int turn = 0; turn < 2; ++turn) {
      const int which = (pair + turn) % 2;
      const double ms = TimeOne(commands[which], children);
      if (ms < 0) {
        std::fprintf(stderr, "paintbench: no complete paint from %s\n", commands[which].c_str());
        return 1;
      }
      times[which].push_back(ms);
    }
  }
  const double first = Median(times[0]);
  const double second = Median(times[1]);
  std::printf("first:  median %.1f ms over %d runs  (%s)\n", first, pairs, commands[0].c_str());
  std::printf("second: median %.1f ms over %d runs  (%s)\n", second, pairs, commands[1].c_str());
  std::printf("ratio first / second: %.2f\n", first / second);
  return 0;
}
