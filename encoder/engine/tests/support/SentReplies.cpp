#include "SentReplies.h"

void CALLBACK CountReply(HWND, UINT, ULONG_PTR replies, LRESULT result) {
  auto* counted = reinterpret_cast<Replies*>(replies);
  --counted->pending;
  if (result) ++counted->trueAnswers;
}
