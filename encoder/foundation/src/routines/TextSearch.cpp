/*
 * Searches text backwards, comparing character by character, and reserves room in a text object.
 */
#include "kestrin/ActorRoutines.h"

long ReverseFindText(const TextRef& text, ITextObject* other, long start) {
  const long length = text.GetLength();
  const long wanted = other ? other->GetLength() : 0;
  if (!other || wanted > length) return -1;
  // The last place where the text still fits: 5 characters searched for 2 start at 3. `start` can
  // only move this back.
  long position = length - wanted;
  if (start != kNoPosition && start < position) position = start;
  for (; position >= 0; --position) {
    long matched = 0;
    while (matched < wanted && text.GetAt(position + matched) == other->GetAt(matched)) ++matched;
    // An empty text matches at once, at the starting position.
    if (matched == wanted) return position;
  }
  return -1;
}

HRESULT ReserveText(const TextRef& text, long size) {
  return text.Get() ? text.Get()->Reserve(size) : S_OK;
}
