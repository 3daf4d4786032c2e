/*
 * Splits a Windows path into lengths for drive, folder, separator, name, dot and extension, which
 * lie end to end in path_. Parse works them out once, and the getters cut their substrings from
 * them, so a change to path_ must be followed by Parse. "C:\dir\file.txt" gives 2, 4, 1, 4, 1 and
 * 3, together its 15 characters.
 */
#include "media/FileSpec.h"

#include <cstring>

#include "core/text/Dbcs.h"

namespace editor {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A run of separators followed by a run of other characters.
struct Component {
  int start;
  int separators;
  int nameLength;
};

}  // namespace

CFileSpec& CFileSpec::Assign(const CFileSpec& other) {
  if (this == &other) return *this;
  path_ = other.empty_ ? CRefString() : other.path_;
  Parse();
  return *this;
}

HRESULT CFileSpec::SetPath(const char* path) {
  path_ = path;
  Parse();
  return S_OK;
}

void CFileSpec::Parse() {
  empty_ = false;
  wellFormed_ = true;
  folderOnly_ = false;
  absolute_ = true;
  driveLength_ = folderLength_ = separatorLength_ = nameLength_ = dot_ = extensionLength_ = 0;
  const char* p = path_.c_str();
  const int length = path_.GetLength();
  if (length == 0) {
    empty_ = true;
    folderOnly_ = true;
    wellFormed_ = false;
    return;
  }
  if (length >= 2 && p[1] == ':') driveLength_ = 2;
  // A bare "C:" names the drive's current folder, so it is not absolute.
  if (driveLength_ == length) {
    absolute_ = false;
    folderOnly_ = true;
    return;
  }

  Component components[kMaxComponents] = {};
  int count = 0;
  for (int at = driveLength_; at < length;) {
    // With too many components the path is marked malformed, and the lengths after the drive stay
    // 0.
    if (count == kMaxComponents) {
      wellFormed_ = false;
      return;
    }
    Component& c = components[count++];
    c.start = at;
    while (at < length && IsSeparator(p[at])) ++at;
    c.separators = at - c.start;
    const int nameStart = at;
    while (at < length && !IsSeparator(p[at])) at = static_cast<int>(DbcsCharNext(p + at) - p);
    // A double-byte step may end beyond the string, so the position is pulled back.
    if (at > length) at = length;
    c.nameLength = at - nameStart;
  }

  int first = 0;
  if (components[0].separators > 1) {
    // A leading pair of separators marks a network path: in "\\server\share" the 8 characters of
    // "\\server" take the drive's place and parsing goes on with "\share".
    if (driveLength_ == 0 && components[0].separators == 2) {
      driveLength_ = components[0].separators + components[0].nameLength;
      first = 1;
    } else {
      wellFormed_ = false;
      return;
    }
  }
  const int remaining = count - first;
  if (remaining == 0) {
    folderOnly_ = true;
    return;
  }
  const Component& head = components[first];
  if (head.separators > 1) {
    wellFormed_ = false;
    return;
  }
  // "C:file.txt" has no separator after the drive and is therefore relative.
  absolute_ = head.separators == 1 || IsSeparator(p[0]);

  const Component& last = components[count - 1];
  folderOnly_ = last.nameLength == 0;
  if (remaining == 1) {
    // The root separator counts as folder, so "C:\file.txt" keeps "C:\" as its folder instead of a
    // bare drive.
    folderLength_ = last.separators;
  } else {
    folderLength_ = last.start - driveLength_;
    separatorLength_ = last.separators;
  }
  if (folderOnly_) return;

  nameLength_ = last.nameLength;
  const char* name = p + NameStart();
  const char* dotAt = nullptr;
  for (const char* q = name; q < name + last.nameLength; q = DbcsCharNext(q)) {
    // The last dot wins: "a.tar.gz" splits into name "a.tar" and extension "gz".
    if (*q == '.') dotAt = q;
  }
  if (dotAt != nullptr) {
    dot_ = 1;
    nameLength_ = static_cast<int>(dotAt - name);
    extensionLength_ = last.nameLength - nameLength_ - 1;
  }
}

CFileSpec CFileSpec::GetFolder() const {
  // A plain "file.txt" has neither drive nor folder and yields an empty spec.
  if (empty_ || driveLength_ + folderLength_ == 0) return CFileSpec();
  return CFileSpec(path_.Left(driveLength_ + folderLength_));
}

CRefString CFileSpec::GetFileName() const {
  if (empty_ || folderOnly_) return CRefString();
  return path_.Substring(NameStart(), nameLength_ + dot_ + extensionLength_);
}

CRefString CFileSpec::GetURL() const {
  if (path_.IsEmpty()) return CRefString();
  CRefString url = "file://" + path_;
  url.Replace("\\", "/", 1);
  return url;
}

bool CFileSpec::IsSamePath(const CFileSpec& other) const { return IsSamePathAs(other.path_.c_str()); }

bool CFileSpec::IsSamePathAs(const char* path) const { return _stricmp(path_.c_str(), path != nullptr ? path : "") == 0; }

}  // namespace editor
