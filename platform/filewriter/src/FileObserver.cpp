/*
 * Listens to the log system and appends the messages that pass its filters to a text file. Start
 * loads the log system's DLL and registers the object; from then on OnLogMessage filters, formats
 * and writes under lock_, using the settings the setters store under the same lock. The setters
 * record their call before taking lock_, so the record's lock and lock_ are not held together. The
 * file opens at the first message that passes, not when it is named.
 */
#include "FileObserver.h"

#include <cstdlib>
#include <ctime>

#include "CallRecord.h"
#include "core/dll/DllAccessPath.h"
#include "core/text/TextFunctions.h"
#include "core/util/MoveOver.h"

namespace {

using GetLogSystemProc = HRESULT(__cdecl*)(ILogSystem** system);

constexpr unsigned long kDebugOnly = 0x2;

HRESULT HandOutText(const std::string& value, ITextObject** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return CreateTextFromString(value.c_str(), out);
}

// The first matching group wins, so a level with bits in several takes the most severe name:
// 0x10100 is "Error", not "Warning". Bits outside the three groups, such as 0x2, give
// "Diagnostic".
const char* LevelName(unsigned long level) {
  if (level & 0xFF00) return "Error";
  if (level & 0xFF0000) return "Warning";
  if (level & 0x7F000000) return "Informational";
  return "Diagnostic";
}

std::string LocalTime(long seconds) {
  // Going through unsigned long keeps seconds beyond the signed 32-bit range positive: with a
  // 32-bit long, -1 becomes 4294967295 where time_t is wider. A time that cannot be converted
  // leaves the text empty.
  const std::time_t time = static_cast<std::time_t>(static_cast<unsigned long>(seconds));
  char text[32] = {};
  if (const std::tm* local = std::localtime(&time)) std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", local);
  return text;
}

}  // namespace

FileObserver::~FileObserver() {
  // Unregistering comes first, so the file is closed once this object is off the observer list.
  Unregister();
  CloseFile();
}

HRESULT FileObserver::Start() {
  auto loader = std::make_unique<DllLoader>();
  if (loader->Open("eqlo3290.dll", DT_NotDef) != DllLoader::kNoError) return E_FAIL;
  const auto entry = reinterpret_cast<GetLogSystemProc>(loader->GetSymbol("KSOGetLogSystemInterface"));
  if (!entry || FAILED(entry(logSystem_.Receive())) || !logSystem_.IsSet()) return E_FAIL;
  // Kept from here on even if registering fails below; Unregister, at the latest from the
  // destructor, lets go of both the interface and the DLL.
  loader_ = std::move(loader);
  InterfacePtr<IKSOLogObserverRegistry> registry;
  HRESULT hr = logSystem_->GetObserverRegistry(registry.Receive());
  if (SUCCEEDED(hr)) hr = registry->Register(static_cast<IKSOLogObserver*>(this), 0, 0, 1);
  return hr;
}

void FileObserver::Unregister() {
  // Makes a second call harmless, as when the destructor runs after Stop.
  if (!logSystem_.IsSet()) return;
  InterfacePtr<IKSOLogObserverRegistry> registry;
  if (SUCCEEDED(logSystem_->GetObserverRegistry(registry.Receive()))) {
    // Must be the same interface pointer as given to Register, since each base of this object can
    // have its own address.
    registry->Unregister(static_cast<IKSOLogObserver*>(this), 0);
  }
  // The interface's code lives in the loaded DLL, so it has to be released before the loader goes.
  logSystem_.Release();
  loader_.reset();
}

void FileObserver::CloseFile() {
  if (out_) std::fclose(out_);
  out_ = nullptr;
}

HRESULT FileObserver::SetFileName(ITextObject* name) {
  const std::string file = NarrowText(name);
  RecordCall("SetFileName " + file);
  std::lock_guard<std::mutex> guard(lock_);
  // Naming "a.log" and then "b.log" makes "a.log" the previous file; naming "b.log" again keeps
  // it. A first name leaves a previous name set earlier untouched, whereas SwitchFile would
  // replace it with the empty current name.
  if (!file_.empty() && file != file_) previous_ = file_;
  // Closing even for an unchanged name makes the next message open the file again, in append mode,
  // so earlier lines stay.
  CloseFile();
  file_ = file;
  return S_OK;
}

HRESULT FileObserver::SwitchFile(ITextObject* name) {
  const std::string file = NarrowText(name);
  RecordCall("SwitchFile " + file);
  std::lock_guard<std::mutex> guard(lock_);
  if (file != file_) previous_ = file_;
  CloseFile();
  file_ = file;
  return S_OK;
}

HRESULT FileObserver::SetPreviousFileName(ITextObject* name) {
  const std::string file = NarrowText(name);
  RecordCall("SetPreviousFileName " + file);
  std::lock_guard<std::mutex> guard(lock_);
  previous_ = file;
  return S_OK;
}

HRESULT FileObserver::GetFileName(ITextObject** name) {
  std::lock_guard<std::mutex> guard(lock_);
  return HandOutText(file_, name);
}

HRESULT FileObserver::GetPreviousFileName(ITextObject** name) {
  std::lock_guard<std::mutex> guard(lock_);
  return HandOutText(previous_, name);
}

HRESULT FileObserver::SetLevelMask(ULONG mask) {
  char line[48];
  std::snprintf(line, sizeof line, "SetLevelMask 0x%lx", mask);
  RecordCall(line);
  std::lock_guard<std::mutex> guard(lock_);
  mask_ = mask;
  return S_OK;
}

HRESULT FileObserver::SetFunctionalAreas(ITextObject* areas) {
  const std::string text = NarrowText(areas);
  RecordCall("SetFunctionalAreas " + text);
  std::lock_guard<std::mutex> guard(lock_);
  areas_.clear();
  // Only the exact text "all" lifts the filter; an empty text leaves no area listed, so nothing
  // passes.
  allAreas_ = text == "all";
  // "source:code" pairs joined by ","; a pair without both parts is skipped.
  for (size_t start = 0; !allAreas_ && start < text.size();) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    const size_t colon = pair.find(':');
    if (colon != std::string::npos && colon > 0 && colon + 1 < pair.size()) {
      // "core:12,net:,core:7" gives core the codes 12 and 7 and skips "net:". A code that is not a
      // number is read as 0.
      areas_[pair.substr(0, colon)].push_back(std::strtoul(pair.c_str() + colon + 1, nullptr, 10));
    }
    start = end + 1;
  }
  return S_OK;
}

HRESULT FileObserver::SetShortFormat(LONG on) {
  RecordCall("SetShortFormat " + std::to_string(on));
  std::lock_guard<std::mutex> guard(lock_);
  short_ = on != 0;
  return S_OK;
}

HRESULT FileObserver::SetSeparator(char separator) {
  // Recorded as a number, so a tab reads "SetSeparator 9"; the cast keeps characters above 127
  // from showing as negative.
  RecordCall("SetSeparator " + std::to_string(static_cast<unsigned char>(separator)));
  std::lock_guard<std::mutex> guard(lock_);
  separator_ = separator;
  return S_OK;
}

HRESULT FileObserver::SetRollSize(LONG megabytes) {
  RecordCall("SetRollSize " + std::to_string(megabytes));
  return S_OK;
}

HRESULT FileObserver::SetRollTime(LONG interval, LONG reserved1, LONG enable, LONG reserved2) {
  RecordCall("SetRollTime " + std::to_string(interval) + " " + std::to_string(reserved1) + " " +
             std::to_string(enable) + " " + std::to_string(reserved2));
  return S_OK;
}

HRESULT FileObserver::Stop() {
  RecordCall("Stop");
  // Done before lock_ is taken, so the log system is not called with the lock held.
  Unregister();
  std::lock_guard<std::mutex> guard(lock_);
  CloseFile();
  return S_OK;
}

HRESULT FileObserver::SetDebug(LONG on) {
  RecordCall("SetDebug " + std::to_string(on));
  std::lock_guard<std::mutex> guard(lock_);
  debug_ = on != 0;
  return S_OK;
}

// The mask and the debug switch apply even when all areas are let through. A level of 0 shares no
// bit with the mask and never passes.
bool FileObserver::Passes(const char* source, unsigned long level, unsigned long code) const {
  if (!(level & mask_)) return false;
  // One debug bit is enough to hold a message back: level 0x101 passes here, 0x103 waits for
  // SetDebug.
  if ((level & kDebugOnly) && !debug_) return false;
  if (allAreas_) return true;
  const auto found = areas_.find(source ? source : "");
  if (found == areas_.end()) return false;
  for (const unsigned long listed : found->second) {
    if (listed == code) return true;
  }
  return false;
}

HRESULT FileObserver::OnLogMessage(const char* source, unsigned long level, long areaCode, const char* areaName,
                                   long time, long, const char* text, const char* job) {
  std::lock_guard<std::mutex> guard(lock_);
  if (file_.empty() || !Passes(source, level, static_cast<unsigned long>(areaCode))) return S_OK;
  // As Windows refuses to: Wine run as root opens a read-only file for writing.
  if (!out_ && IsReadOnlyFile(file_)) return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
  // A failed open drops this message but is tried again at the next one.
  if (!out_) out_ = std::fopen(file_.c_str(), "a");
  if (!out_) return S_OK;
  // A one-character string, so that + joins text instead of adding numbers; a separator of 0 joins
  // the fields with nothing between.
  const char separator[2] = {separator_, 0};
  std::string line;
  if (!short_) {
    line = LocalTime(time) + separator + LevelName(level) + separator + (source ? source : "") + separator +
           (areaName ? areaName : "") + separator + (job ? job : "") + separator;
  } else {
    line = std::string(LevelName(level)) + separator;
  }
  line += text ? text : "";
  std::fprintf(out_, "%s\n", line.c_str());
  // Hands each line to the system at once, so the file can be read while it is still open here.
  std::fflush(out_);
  return S_OK;
}
