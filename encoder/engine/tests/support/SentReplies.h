#pragma once
// The replies to a message sent to every window at once
// (SendMessageCallback, as Wine's session end sends it), counted as they
// reach the sending thread.
#include <windows.h>

struct Replies {
  int pending = 0;
  int trueAnswers = 0;
};

// The callback whose data is the Replies counted into.
void CALLBACK CountReply(HWND, UINT, ULONG_PTR replies, LRESULT result);
