/*
 * Gives the numeric interface version and turns a result code into a readable sentence.
 * GetErrorText takes the fixed text from the table and adds, in brackets, the detail noted through
 * ErrorDetail for that code. The detail is kept per thread, so the text must be asked for on the
 * thread where the call failed.
 */
#include "EditObject.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ErrorDetail.h"

namespace kvtools {

namespace {

struct CodeText {
  HRESULT code;
  const char* text;
};

constexpr CodeText kTexts[] = {
    {KV_E_NOTHING, "There is no file to work on."},
    {KV_E_FILE, "The file could not be opened or written."},
    {KV_E_NOT_OPEN, "The file is not open."},
    {KV_E_DAMAGED, "The file is damaged or not of a type that can be edited."},
    {KV_E_CANCELLED, "The operation was cancelled."},
    {KV_E_DISK_FULL, "The file could not be written: the disk is full."},
    {KV_E_END_OF_PACKETS, "The end of the file's packets was reached."},
    {KV_E_BAD_SELECTION, "The selection's end does not follow its start."},
    {KV_E_EMPTY_SELECTION, "The selection holds no packets: mark a longer section."},
    {KV_E_IN_USE, "The file is locked or in use by another program."},
    {KV_E_STREAMS_DIFFER, "The file to append does not have the same streams as this file."},
    {KV_E_BAD_MERGE_TEXT, "The text file to merge has a bad line."},
    {KV_E_NOT_FOUND, "The file does not exist."},
    {KV_E_TOO_LARGE, "The file is larger than a media file can be: its offsets address 4,294,967,295 bytes at most."},
    {KV_E_BUFFER_TOO_SMALL, "A packet is larger than the buffer given for it."},
    {E_OUTOFMEMORY, "Not enough memory is available."},
    {E_INVALIDARG, "An argument is not valid."},
    {E_POINTER, "A needed pointer is missing."},
};

}  // namespace

HRESULT EditObject::GetVersion(std::uint32_t* version) {
  if (!version) return E_POINTER;
  *version = 0x0600;
  return S_OK;
}

// The result always ends in a null: at most size - 1 characters are copied, so a size of 5 keeps
// the first four. Truncation still returns S_OK.
HRESULT EditObject::GetErrorText(HRESULT code, char* text, std::uint32_t size) {
  if (!text || size == 0) return E_POINTER;
  for (const CodeText& entry : kTexts) {
    if (entry.code != code) continue;
    std::string message = entry.text;
    const std::string detail = ErrorDetailFor(code);
    if (!detail.empty()) message += " (" + detail + ")";
    const std::size_t length = std::min<std::size_t>(message.size(), size - 1);
    std::memcpy(text, message.data(), length);
    text[length] = '\0';
    return S_OK;
  }
  // A code outside the table gives an empty string, so the caller's buffer is readable even on
  // this failure.
  text[0] = '\0';
  return E_INVALIDARG;
}

}  // namespace kvtools
