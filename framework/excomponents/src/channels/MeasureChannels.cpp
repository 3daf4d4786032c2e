/*
 * Shows a clip's length or a file's size as text in a grid cell. The length channel formats a
 * number of milliseconds taken straight from the row. The size channel learns in ListenTo whether
 * its layout names a field with a byte count or one with a file name, and OnRowField then reads
 * the count or measures the file before writing the text.
 */
#include "excomponents/channels/MeasureChannels.h"

#include <windows.h>

#include "core/attributes/AttributeValues.h"
#include "excomponents/channels/ChannelTexts.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/EditTextFace.h"

namespace {

// The size of the file named relative to the program's folder; "file://"
// anywhere in the name is dropped. False when it cannot be opened.
bool MeasureFile(const char* name, int64_t* size) {
  char folder[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, folder, MAX_PATH);
  std::string path(folder, length);
  // Keeps the folder with its closing backslash: "C:\app\main.exe" becomes "C:\app\", and the name
  // "clips\a.wav" then gives "C:\app\clips\a.wav". Without a backslash, npos + 1 is 0 and the
  // whole path is erased.
  path.erase(path.find_last_of('\\') + 1);
  path += name;
  for (size_t at; (at = path.find("file://")) != std::string::npos;) path.erase(at, 7);
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER bytes{};
  const bool measured = GetFileSizeEx(file, &bytes) != FALSE;
  CloseHandle(file);
  *size = bytes.QuadPart;
  return measured;
}

}  // namespace

HRESULT GridTextClipLengthChannel::OnRowField(long row, const char* field, IKSOXmlElement* rowElement) {
  HRESULT hr = CheckRowField(field, rowElement);
  if (FAILED(hr)) return hr;
  long milliseconds = 0;
  if (FAILED(rowElement->GetAttributeInt(field, &milliseconds))) return E_FAIL;
  return WriteText(row, field, DurationText(milliseconds));
}

HRESULT GridTextFileSizeChannel::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  const HRESULT attached = AttachChannel(control, element, false);
  if (FAILED(attached)) return attached;
  HRESULT hr = S_OK;
  // The first entry with a known role decides and ends the reading, so later entries have no
  // effect. An entry lacking its role or name also ends it, without an error, and leaves the mode
  // as it was.
  ForEachChildElement(element, [&](IKSOXmlElement* child, const std::string&) {
    ShortString role;
    ShortString name;
    if (FAILED(GetAttributeString(child, "role", role)) || FAILED(GetAttributeString(child, "name", name))) {
      hr = S_OK;
      return false;
    }
    if (_stricmp(role.c_str(), "numbytes") == 0) {
      countField_ = name.c_str();
      byFile_ = false;
      hr = S_OK;
      return false;
    }
    if (_stricmp(role.c_str(), "urltofile") == 0) {
      fileField_ = name.c_str();
      byFile_ = true;
      hr = S_OK;
      return false;
    }
    // Another role: the reading goes on, and fails when nothing follows.
    hr = E_FAIL;
    return true;
  });
  return hr;
}

HRESULT GridTextFileSizeChannel::OnRowField(long row, const char* field, IKSOXmlElement* rowElement) {
  HRESULT hr = CheckRowField(field, rowElement);
  if (FAILED(hr)) return hr;
  InterfacePtr<ITextProperty> target;
  // Resolved before the size is known, so that a missing cell is reported as a failure; WriteText
  // resolves the target again for the writing itself.
  hr = ResolveTarget(row, field, &target);
  if (FAILED(hr)) return hr;
  int64_t size = 0;
  if (byFile_) {
    ShortString name;
    if (FAILED(GetAttributeString(rowElement, fileField_.c_str(), name)) || !MeasureFile(name.c_str(), &size)) {
      // An unreadable size is not an error for the row: the cell keeps the text it has.
      return S_OK;
    }
  } else {
    long count = 0;
    if (FAILED(rowElement->GetAttributeInt(countField_.c_str(), &count))) return S_OK;
    // The field is an unsigned 32-bit count: -1 is 4294967295 bytes.
    size = static_cast<int64_t>(static_cast<uint32_t>(count));
  }
  return WriteText(row, field, SizeText(size));
}
