#pragma once
// The file writer: registered with the log system from its start, it writes
// each message that passes its level mask and functional areas to its file,
// one line each: detailed (time, level, source, area, job, text) or short
// (level, text), the fields joined by its separator. Rolling is only kept as
// set. Messages come on the log system's thread; one lock guards the state.
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "core/dll/DllLoader.h"
#include "encoder/LogFileObserverFace.h"
#include "encoder/LogSystemFaces.h"

class FileObserver final : public MultiInterfaceObject<IKSOLogFileObserver, IKSOLogObserver> {
 public:
  ~FileObserver() override;

  // Binds the log system and registers; E_FAIL without it.
  HRESULT Start();

  // IKSOLogFileObserver
  HRESULT STDMETHODCALLTYPE SetFileName(ITextObject* name) override;
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetLevelMask(ULONG mask) override;
  HRESULT STDMETHODCALLTYPE SetFunctionalAreas(ITextObject* areas) override;
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetShortFormat(LONG on) override;
  HRESULT STDMETHODCALLTYPE SetSeparator(char separator) override;
  HRESULT STDMETHODCALLTYPE SetRollSize(LONG megabytes) override;
  HRESULT STDMETHODCALLTYPE SetRollTime(LONG interval, LONG reserved1, LONG enable, LONG reserved2) override;
  HRESULT STDMETHODCALLTYPE SwitchFile(ITextObject* name) override;
  HRESULT STDMETHODCALLTYPE SetPreviousFileName(ITextObject* name) override;
  HRESULT STDMETHODCALLTYPE GetFileName(ITextObject** name) override;
  HRESULT STDMETHODCALLTYPE GetPreviousFileName(ITextObject** name) override;
  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE SetDebug(LONG on) override;

  // IKSOLogObserver
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnLogMessage(const char* source, unsigned long level, long areaCode, const char* areaName,
                                         long time, long reserved, const char* text, const char* job) override;

 private:
  // Under the lock.
  bool Passes(const char* source, unsigned long level, unsigned long code) const;
  void CloseFile();
  void Unregister();

  std::mutex lock_;
  std::string file_;
  std::string previous_;
  ULONG mask_ = 0xFFFFFFFF;
  bool allAreas_ = true;
  std::map<std::string, std::vector<unsigned long>> areas_;
  bool short_ = false;
  char separator_ = '\t';
  bool debug_ = false;
  std::FILE* out_ = nullptr;
  std::unique_ptr<DllLoader> loader_;
  InterfacePtr<ILogSystem> logSystem_;
};
