#pragma once
// The faces of the editing-tools DLL kvto3260 (in the program's "Tools\"
// folder) and its result codes. Entries: SetDLLAccessPath, KSOCreateKVFF2Reader
// (out), KSOCreateKVFile (out, path), KSOCreateKVEdit (out).
//
// Choices this DLL makes where its callers leave them open:
// - Rate type: 2 when the file holds a multi-rate header (an "MDPR" whose MIME
//   type begins with "logical-"), else 1.
// - Pairs: none (count 0).
// - Flag word of every stream header: 0, so every video stream may serve as
//   keyframe stream. The packet-read selector in the stream header is 0: the
//   caller reads with ReadPacket; ReadPacketFlags (selector non-zero) also
//   gives the packet's flags.
// - Audio step: the main audio stream is the first audio stream; step = the
//   time between its first two packets, count 1, so that edit points (its
//   index entries and the step after the last) fall on its packet times.
// - Open reads the header chunks only; the index and packets are read on the
//   first packet request.
// - Clip information: title, author, copyright and description are the four
//   texts of "CONT"; keywords, rating, flags A, B, C and the further value
//   ride in a "KVCL" chunk after the index, which the file's readers never
//   visit: the file ends with its 4-byte size and the id "KVCL". A file without
//   it reads keywords "", rating 0, flags A, B, C 1 and further value 0.
// - Merge texts: one item per line, "milliseconds<TAB>text", times rising; the
//   image map becomes a stream "application/x-qv-imagemap", the events a
//   stream "application/x-qv-tavievent".
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "core/com/Guid.h"
#include "core/dll/ModuleFunction.h"

OSTREL_GUID(IID_IKVFF2Reader, 0x355CF630, 0xADAE, 0x11D3, 0x96, 0x4C, 0x00, 0xD0, 0xB7, 0x06, 0x8A, 0x6E);
OSTREL_GUID(IID_IKVFF2File, 0x649295B0, 0x0C77, 0x11D2, 0xA1, 0xBD, 0x00, 0x60, 0x08, 0x3B, 0xE5, 0x63);
OSTREL_GUID(IID_IKVFile, 0x8D6421D0, 0x3A2A, 0x11D3, 0x87, 0xC5, 0x00, 0xC0, 0xF0, 0x31, 0xC2, 0x66);
OSTREL_GUID(IID_IKVEdit, 0x7010AF10, 0x0B86, 0x11D2, 0xA1, 0xBD, 0x00, 0x60, 0x08, 0x3B, 0xE5, 0x63);
OSTREL_GUID(IID_IKVProgressSink, 0x6F8C5FB0, 0xC1D3, 0x11D2, 0x87, 0x1B, 0x00, 0xC0, 0xF0, 0x31, 0xC2, 0x66);
// The file-properties object's own id (it is handed out by IKVFile slot 6).
OSTREL_MAKER_GUID(IID_IKVFileProperties, 0x7A3C5E10);

namespace kvtools {

inline constexpr HRESULT KV_S_NO_MEDIA_PROPERTIES = static_cast<HRESULT>(0x00040012L);
inline constexpr HRESULT KV_E_NOTHING = static_cast<HRESULT>(0x80040007L);
inline constexpr HRESULT KV_E_FILE = static_cast<HRESULT>(0x80040008L);
inline constexpr HRESULT KV_E_NOT_OPEN = static_cast<HRESULT>(0x80040009L);
inline constexpr HRESULT KV_E_DAMAGED = static_cast<HRESULT>(0x80040081L);
inline constexpr HRESULT KV_E_CANCELLED = static_cast<HRESULT>(0x80040088L);
inline constexpr HRESULT KV_E_DISK_FULL = static_cast<HRESULT>(0x8004008AL);
inline constexpr HRESULT KV_E_END_OF_PACKETS = static_cast<HRESULT>(0x800403CAL);
inline constexpr HRESULT KV_E_BAD_SELECTION = static_cast<HRESULT>(0x800403D0L);
inline constexpr HRESULT KV_E_EMPTY_SELECTION = static_cast<HRESULT>(0x800403D5L);
inline constexpr HRESULT KV_E_IN_USE = static_cast<HRESULT>(0x800403D6L);
// Append of a file whose streams differ; merge text with a bad line.
inline constexpr HRESULT KV_E_STREAMS_DIFFER = static_cast<HRESULT>(0x800403E0L);
inline constexpr HRESULT KV_E_BAD_MERGE_TEXT = static_cast<HRESULT>(0x800403E1L);
// A file to read (the source, a file to append) that is not there; a
// file that cannot be written or replaced is KV_E_FILE.
inline constexpr HRESULT KV_E_NOT_FOUND = static_cast<HRESULT>(0x800403E2L);
// A file larger than the format's 32-bit offsets address
// (editor::kMaxFileSize): refused when opened, and a write that would make
// one stops, leaving the target as it was.
inline constexpr HRESULT KV_E_TOO_LARGE = static_cast<HRESULT>(0x800403E3L);
// A packet larger than the caller's buffer.
inline constexpr HRESULT KV_E_BUFFER_TOO_SMALL = HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);

}  // namespace kvtools

// A stream's media properties as the reader hands them out; the texts and
// data stay valid until the reader closes.
struct KVMediaRecord {
  const char* streamName;
  const char* mimeType;
  const std::uint8_t* typeData;
  std::uint32_t typeDataSize;
  std::uint32_t preroll;
};

struct KVStreamHeader {
  const KVMediaRecord* properties;  // null: the stream has no media properties
  std::uint16_t streamNumber;
  std::uint32_t bitRate;
  std::uint32_t flags;
  std::uint32_t readSelector;
};

// The format reader's stream side.
struct IKVFF2Reader : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Open(const char* path) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE GetRateType(std::uint32_t* type) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE GetPairCount(std::uint32_t* count) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE GetPair(std::uint32_t index, std::uint16_t* first, std::uint16_t* second) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE GetStreamCount(std::uint32_t* count) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE GetStreamHeader(std::uint32_t index, KVStreamHeader* header) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE GetStreamHeaderByNumber(std::uint16_t number, KVStreamHeader* header) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE GetAudioStep(std::uint16_t* stream, double* step, std::uint32_t* count) = 0;  // 11
  // Positions the packet reading at `time` for `stream` (its keyframe at or before).
  virtual HRESULT STDMETHODCALLTYPE SeekStream(std::uint16_t stream, std::uint32_t time) = 0;  // 12
  virtual HRESULT STDMETHODCALLTYPE GetMaxPacketSize(std::uint32_t* size) = 0;  // 13
  // The next packet of any stream into the caller's buffer; KV_E_END_OF_PACKETS at the end.
  virtual HRESULT STDMETHODCALLTYPE ReadPacket(std::uint8_t* buffer, std::uint32_t size, std::uint32_t* length,
                                               std::uint16_t* stream, std::uint32_t* time) = 0;  // 14
  virtual HRESULT STDMETHODCALLTYPE ReadPacketFlags(std::uint8_t* buffer, std::uint32_t size, std::uint32_t* length,
                                                    std::uint16_t* stream, std::uint32_t* time,
                                                    std::uint16_t* flags) = 0;  // 15
};
OSTREL_INTERFACE_ID(IKVFF2Reader, IID_IKVFF2Reader);

// The format reader's file side.
struct IKVFF2File : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Open(const char* path) = 0;  // 3
  // The packed "PROP" chunk (its first index chunk's offset at +38); valid until Close.
  virtual HRESULT STDMETHODCALLTYPE GetPropertiesHeader(const std::uint8_t** bytes, std::uint32_t* size) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;  // 5
};
OSTREL_INTERFACE_ID(IKVFF2File, IID_IKVFF2File);

struct IKVProgressSink : IUnknown {
  // 0 to go on, KV_E_CANCELLED to stop.
  virtual HRESULT STDMETHODCALLTYPE OnProgress(std::uint32_t percent) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Reserved1(std::uint32_t) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE Reserved2(std::uint32_t) = 0;  // 5
};
OSTREL_INTERFACE_ID(IKVProgressSink, IID_IKVProgressSink);

// The file-properties object; getters of text take a buffer and its size and
// always terminate the text.
struct IKVFileProperties : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetTitle(char* text, std::uint32_t size) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE SetTitle(const char* text) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE GetAuthor(char* text, std::uint32_t size) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE SetAuthor(const char* text) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE GetCopyright(char* text, std::uint32_t size) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE SetCopyright(const char* text) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE GetMaxBitRate(std::uint32_t* value) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE GetPacketCount(std::uint32_t* value) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE GetFlagA(std::uint32_t* value) = 0;  // 11
  virtual HRESULT STDMETHODCALLTYPE SetFlagA(std::uint32_t value) = 0;  // 12
  virtual HRESULT STDMETHODCALLTYPE GetFlagB(std::uint32_t* value) = 0;  // 13
  virtual HRESULT STDMETHODCALLTYPE SetFlagB(std::uint32_t value) = 0;  // 14
  virtual HRESULT STDMETHODCALLTYPE GetSelectionStart(std::uint32_t* value) = 0;  // 15
  virtual HRESULT STDMETHODCALLTYPE SetSelectionStart(std::uint32_t value) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE GetSelectionEnd(std::uint32_t* value) = 0;  // 17
  virtual HRESULT STDMETHODCALLTYPE SetSelectionEnd(std::uint32_t value) = 0;  // 18
  virtual HRESULT STDMETHODCALLTYPE GetStart(std::uint32_t* value) = 0;  // 19
  virtual HRESULT STDMETHODCALLTYPE GetLength(std::uint32_t* value) = 0;  // 20
  virtual HRESULT STDMETHODCALLTYPE GetFurtherValue(std::uint32_t* value) = 0;  // 21
  virtual HRESULT STDMETHODCALLTYPE GetHasVideo(std::uint32_t* value) = 0;  // 22
  virtual HRESULT STDMETHODCALLTYPE SetFurtherValue(std::uint32_t value) = 0;  // 23
  virtual HRESULT STDMETHODCALLTYPE GetStreamCount(std::uint32_t* value) = 0;  // 24
  virtual HRESULT STDMETHODCALLTYPE GetVideoSize(std::uint32_t* width, std::uint32_t* height) = 0;  // 25
  virtual HRESULT STDMETHODCALLTYPE GetDescription(char* text, std::uint32_t size) = 0;  // 26
  virtual HRESULT STDMETHODCALLTYPE SetDescription(const char* text) = 0;  // 27
  virtual HRESULT STDMETHODCALLTYPE GetKeywords(char* text, std::uint32_t size) = 0;  // 28
  virtual HRESULT STDMETHODCALLTYPE SetKeywords(const char* text) = 0;  // 29
  virtual HRESULT STDMETHODCALLTYPE GetFlagC(std::uint32_t* value) = 0;  // 30
  virtual HRESULT STDMETHODCALLTYPE SetFlagC(std::uint32_t value) = 0;  // 31
  virtual HRESULT STDMETHODCALLTYPE GetRating(std::uint32_t* value) = 0;  // 32
  virtual HRESULT STDMETHODCALLTYPE SetRating(std::uint32_t value) = 0;  // 33
};
OSTREL_INTERFACE_ID(IKVFileProperties, IID_IKVFileProperties);

// The media-file object.
struct IKVFile : IUnknown {
  // To `path`, or over the file itself when it is null.
  virtual HRESULT STDMETHODCALLTYPE Write(const char* path) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE AttachProgress(IKVProgressSink* sink) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE DetachProgress() = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE GetProperties(IKVFileProperties** properties) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE Append(const char* path) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE MergeImageMap(const char* path) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE MergeEvents(const char* path) = 0;  // 9
};
OSTREL_INTERFACE_ID(IKVFile, IID_IKVFile);

struct IKVEdit : IUnknown {
  // 0x0600: the DLL's version 6.0.
  virtual HRESULT STDMETHODCALLTYPE GetVersion(std::uint32_t* version) = 0;  // 3
  // The text of a result code this DLL returns; E_INVALIDARG for another code.
  virtual HRESULT STDMETHODCALLTYPE GetErrorText(HRESULT code, char* text, std::uint32_t size) = 0;  // 4
};
OSTREL_INTERFACE_ID(IKVEdit, IID_IKVEdit);

// The DLL's entries as callers find them.
using KSOCreateKVFileProc = HRESULT(__cdecl*)(IUnknown** out, const char* path);
using KSOCreateObjectProc = HRESULT(__cdecl*)(IUnknown** out);

// The DLL in the "Tools\" folder beside the program, or beside its folder
// (where the staged build keeps it); null when neither holds it.
inline HMODULE LoadToolsBesideProgram() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  char* slash = std::strrchr(path, '\\');
  if (slash == nullptr) return nullptr;
  for (const char* place : {"Tools\\kvto3260.dll", "..\\Tools\\kvto3260.dll"}) {
    if (static_cast<std::size_t>(slash + 1 - path) + std::strlen(place) >= MAX_PATH) return nullptr;
    std::strcpy(slash + 1, place);
    if (HMODULE module = LoadLibraryA(path)) return module;
  }
  return nullptr;
}

// Creates the media-file object for `path` through the DLL's entry and takes
// its two faces; on failure both are null. The caller releases both.
inline HRESULT OpenToolsFile(HMODULE tools, const char* path, IKVFile** file, IKVFileProperties** properties) {
  *file = nullptr;
  *properties = nullptr;
  auto create = ModuleFunction<KSOCreateKVFileProc>(tools, "KSOCreateKVFile");
  if (!create) return static_cast<HRESULT>(0x80040262L);
  IUnknown* object = nullptr;
  HRESULT result = create(&object, path);
  if (FAILED(result)) return result;
  result = object->QueryInterface(IID_IKVFile, reinterpret_cast<void**>(file));
  object->Release();
  if (SUCCEEDED(result)) result = (*file)->GetProperties(properties);
  if (FAILED(result) && *file) {
    (*file)->Release();
    *file = nullptr;
  }
  return result;
}
