#pragma once
// The replies to a message sent to every window at once
// (SendMessageCallback, as Wine's session end sends it), counted as they
// reach the sending thread.
#include <windows.h>

#include <vector>

struct Replies {
  int pending = 0;
  int trueAnswers = 0;
};

// The callback whose data is the Replies counted into.
void CALLBACK CountReply(HWND, UINT, ULONG_PTR replies, LRESULT result);

// `message` sent to each of `windows` at once, the replies counted into
// `replies` (which must outlive them) as this thread takes its messages.
void SendToEvery(const std::vector<HWND>& windows, UINT message, WPARAM wParam, LPARAM flags, Replies& replies);

// Takes this thread's messages (the replies' callbacks among them) until
// every reply has come or `limitMs` have passed; whether every reply came.
bool TakeReplies(const Replies& replies, DWORD limitMs);
