/*
 * Declares one COM object that shows a file and its properties as two interfaces over the same
 * members. Clip getters and setters work on a private copy of the clip information, while length,
 * bit rate, packet and stream figures come from the headers as last read. Selection marks and
 * queued operations wait in the object until Write consumes them. Callers therefore set everything
 * first and write last.
 */
#pragma once
// The media-file object: a file's clip information and selection, the
// pending append and merges, and the write that applies them.
#include <memory>
#include <string>
#include <vector>

#include "EditJob.h"
#include "HeaderSet.h"
#include "core/com/AggregatableObject.h"
#include "kvtools/KVToolsFaces.h"

namespace kvtools {

class MediaFile : public AddFaces<AggregatableObject, IKVFile, IKVFileProperties> {
 public:
  // KV_E_NOT_FOUND for a missing file, KV_E_IN_USE for one another program holds.
  static HRESULT Create(const char* path, IUnknown** out);

  // A null path writes over the opened file, rereads its headers and clears the selection. Another
  // path leaves the selection set, so a later write cuts the same section again.
  HRESULT STDMETHODCALLTYPE Write(const char* path) override;
  HRESULT STDMETHODCALLTYPE AttachProgress(IKVProgressSink* sink) override;
  HRESULT STDMETHODCALLTYPE DetachProgress() override;
  // Returns this same object with a reference added, which the caller must release; values set
  // through it are the ones Write uses.
  HRESULT STDMETHODCALLTYPE GetProperties(IKVFileProperties** properties) override;
  HRESULT STDMETHODCALLTYPE Append(const char* path) override;
  HRESULT STDMETHODCALLTYPE MergeImageMap(const char* path) override;
  HRESULT STDMETHODCALLTYPE MergeEvents(const char* path) override;

  // The text getters share GetText, which cuts a long text to fit and always terminates it; the
  // setters share SetText, which takes null as an empty text.
  HRESULT STDMETHODCALLTYPE GetTitle(char* text, std::uint32_t size) override { return GetText(clip_.title, text, size); }
  HRESULT STDMETHODCALLTYPE SetTitle(const char* text) override { return SetText(clip_.title, text); }
  HRESULT STDMETHODCALLTYPE GetAuthor(char* text, std::uint32_t size) override { return GetText(clip_.author, text, size); }
  HRESULT STDMETHODCALLTYPE SetAuthor(const char* text) override { return SetText(clip_.author, text); }
  HRESULT STDMETHODCALLTYPE GetCopyright(char* text, std::uint32_t size) override {
    return GetText(clip_.copyright, text, size);
  }
  HRESULT STDMETHODCALLTYPE SetCopyright(const char* text) override { return SetText(clip_.copyright, text); }
  HRESULT STDMETHODCALLTYPE GetMaxBitRate(std::uint32_t* value) override;
  HRESULT STDMETHODCALLTYPE GetPacketCount(std::uint32_t* value) override;
  HRESULT STDMETHODCALLTYPE GetFlagA(std::uint32_t* value) override { return GetValue(clip_.flagA, value); }
  HRESULT STDMETHODCALLTYPE SetFlagA(std::uint32_t value) override { return SetValue(clip_.flagA, value); }
  HRESULT STDMETHODCALLTYPE GetFlagB(std::uint32_t* value) override { return GetValue(clip_.flagB, value); }
  HRESULT STDMETHODCALLTYPE SetFlagB(std::uint32_t value) override { return SetValue(clip_.flagB, value); }
  HRESULT STDMETHODCALLTYPE GetSelectionStart(std::uint32_t* value) override { return GetValue(markIn_, value); }
  HRESULT STDMETHODCALLTYPE SetSelectionStart(std::uint32_t value) override;
  // Gives 0 until a mark-out is set, though Write then takes the file's duration for it.
  HRESULT STDMETHODCALLTYPE GetSelectionEnd(std::uint32_t* value) override { return GetValue(markOut_, value); }
  HRESULT STDMETHODCALLTYPE SetSelectionEnd(std::uint32_t value) override;
  HRESULT STDMETHODCALLTYPE GetStart(std::uint32_t* value) override;
  HRESULT STDMETHODCALLTYPE GetLength(std::uint32_t* value) override;
  HRESULT STDMETHODCALLTYPE GetFurtherValue(std::uint32_t* value) override { return GetValue(clip_.further, value); }
  HRESULT STDMETHODCALLTYPE GetHasVideo(std::uint32_t* value) override;
  HRESULT STDMETHODCALLTYPE SetFurtherValue(std::uint32_t value) override { return SetValue(clip_.further, value); }
  HRESULT STDMETHODCALLTYPE GetStreamCount(std::uint32_t* value) override;
  HRESULT STDMETHODCALLTYPE GetVideoSize(std::uint32_t* width, std::uint32_t* height) override;
  HRESULT STDMETHODCALLTYPE GetDescription(char* text, std::uint32_t size) override {
    return GetText(clip_.description, text, size);
  }
  HRESULT STDMETHODCALLTYPE SetDescription(const char* text) override { return SetText(clip_.description, text); }
  HRESULT STDMETHODCALLTYPE GetKeywords(char* text, std::uint32_t size) override {
    return GetText(clip_.keywords, text, size);
  }
  HRESULT STDMETHODCALLTYPE SetKeywords(const char* text) override { return SetText(clip_.keywords, text); }
  HRESULT STDMETHODCALLTYPE GetFlagC(std::uint32_t* value) override { return GetValue(clip_.flagC, value); }
  HRESULT STDMETHODCALLTYPE SetFlagC(std::uint32_t value) override { return SetValue(clip_.flagC, value); }
  HRESULT STDMETHODCALLTYPE GetRating(std::uint32_t* value) override { return GetValue(clip_.rating, value); }
  HRESULT STDMETHODCALLTYPE SetRating(std::uint32_t value) override { return SetValue(clip_.rating, value); }

 protected:
  // Gives back the reference to an attached sink, which the raw pointer would not release by
  // itself.
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  static HRESULT GetText(const std::string& value, char* text, std::uint32_t size);
  static HRESULT SetText(std::string& value, const char* text);
  // The null check for the numeric getters sits here, so each of them can stay a single call.
  static HRESULT GetValue(std::uint32_t value, std::uint32_t* out);
  static HRESULT SetValue(std::uint32_t& value, std::uint32_t given);
  HRESULT AddOperation(EditOperation::Kind kind, const char* path);
  // Whether the file is one this DLL can edit (a media-format file with its headers whole).
  bool Editable() const { return editable_; }

  std::string path_;
  // Starts as an empty set and is replaced only by a successful reread, so the getters can use it
  // without a null check.
  std::unique_ptr<HeaderSet> headers_ = std::make_unique<HeaderSet>();
  bool editable_ = false;
  // Copied from the headers at opening and edited apart from them; Write sends this copy, not the
  // one in headers_.
  ClipInfo clip_;
  std::uint32_t markIn_ = 0;
  std::uint32_t markOut_ = 0;
  // Kept beside the marks because 0 is a valid mark and cannot stand for "not set".
  bool inSet_ = false, outSet_ = false;
  // In the order of the calls, and the same file may be queued twice.
  std::vector<EditOperation> operations_;
  // A counted reference, taken in AttachProgress and released in DetachProgress; null when nobody
  // listens.
  IKVProgressSink* sink_ = nullptr;
};

}  // namespace kvtools
