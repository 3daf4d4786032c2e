/*
 * Keeps one code and its detail per thread; a new note replaces the last, and another code reads
 * back empty.
 */
#include "ErrorDetail.h"

namespace kvtools {

namespace {

struct Noted {
  HRESULT code = S_OK;
  std::string detail;
};

Noted& LastNoted() {
  thread_local Noted noted;
  return noted;
}

}  // namespace

void NoteErrorDetail(HRESULT code, const std::string& detail) { LastNoted() = Noted{code, detail}; }

std::string ErrorDetailFor(HRESULT code) { return LastNoted().code == code ? LastNoted().detail : std::string(); }

}  // namespace kvtools
