#pragma once
// The encoder's questions about ending, as the user sees them shown.
#include <windows.h>

constexpr char kSaveQuestionTitle[] = "Zelvik Kestrin Plus";
constexpr char kStillEncodingTitle[] = "Job Still Encoding";

// The close's save question: the window of the main window's bare title that
// `main` owns (the main window itself bears that title alone once no job is
// selected); null when none is shown.
HWND ShownCloseWarning(HWND main);
// The same over the running encoder's main window.
HWND ShownSaveQuestion();
// "Job Still Encoding", shown.
HWND ShownStillEncoding();
