/*
 * Answers upgrade queries from a settings file and records each call. SetServer, SetProduct and
 * SetVersion only leave a line in the record, so their values have no influence on what Query
 * answers.
 */
#include "UpgradeQuery.h"

#include <cstring>

#include "CallRecord.h"

namespace {

// A std::string cannot be built from a null pointer, so null arguments are replaced before they
// are joined into a record line.
std::string Text(const char* value) { return value ? value : ""; }

std::string Setting(const std::string& file, const char* key) {
  char value[512] = {};
  // The buffer limits a setting to 511 characters; a longer one is cut.
  GetPrivateProfileStringA("Query", key, "", value, sizeof(value), file.c_str());
  return value;
}

}  // namespace

HRESULT UpgradeQuery::SetServer(const char* host, const char* port, const char* path) {
  RecordCall("SetServer " + Text(host) + " " + Text(port) + " " + Text(path));
  return S_OK;
}

HRESULT UpgradeQuery::SetProduct(const char* product) {
  RecordCall("SetProduct " + Text(product));
  return S_OK;
}

HRESULT UpgradeQuery::SetVersion(const char* version) {
  RecordCall("SetVersion " + Text(version));
  return S_OK;
}

HRESULT UpgradeQuery::Query(char* buffer, ULONG size, const char** offered, const char** information) {
  // Recorded before the arguments are checked, so refused calls appear too.
  RecordCall("Query");
  if (!buffer || !offered || !information) return E_POINTER;
  *offered = *information = nullptr;
  const std::string answer = Setting(settingsFile_, "Answer");
  if (answer == "unreachable") return kUpgradeServerUnreachable;
  if (answer.empty() || answer == "none") return E_FAIL;  // no newer version
  std::string address = Setting(settingsFile_, "Information");
  if (address.empty()) address = "http://www.morvane.example/kestrin/upgrade/" + answer + ".html";
  // Both texts, each with its NUL, in the caller's buffer.
  if (answer.size() + address.size() + 2 > size) return E_OUTOFMEMORY;
  std::memcpy(buffer, answer.c_str(), answer.size() + 1);
  std::memcpy(buffer + answer.size() + 1, address.c_str(), address.size() + 1);
  *offered = buffer;
  *information = buffer + answer.size() + 1;
  return S_OK;
}
