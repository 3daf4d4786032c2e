/*
 * Wraps audio and video codec DLLs behind small classes that resolve the exported functions by
 * name and hold one codec handle each. Load must succeed first, as it fills the entries record;
 * Open then creates the handle that the flavor and name queries need, and Close gives it back. A
 * DLL that lacks a required function is closed again and its entries are cleared, so that a later
 * Open fails and does not call into it.
 */
#include "media/CodecDlls.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "media/FourCC.h"

namespace editor {

namespace {

struct EntrySlot {
  const char* name;
  void* slot;  // the address of a function pointer of the entries record
};

// Resolves every named entry into its slot; false at the first one missing.
bool ResolveEntries(DllLoader& loader, std::initializer_list<EntrySlot> slots) {
  for (const EntrySlot& entry : slots) {
    void* address = loader.GetSymbol(entry.name);
    if (address == nullptr) return false;
    // The slots have different function pointer types, so the address is copied as bytes through
    // the untyped slot pointer.
    std::memcpy(entry.slot, &address, sizeof address);
  }
  return true;
}

}  // namespace

// The id "lpcJ" is the one whose DLL is not named after it: its file is "14_43260.dll".
std::string AudioCodecDll::FileStem(std::uint32_t id) {
  const std::string text = FourCCText(id);
  return text == "lpcJ" ? "14_4" : text;
}

// Looks for the LibraryType text in the version resource, under the first language listed there. A
// file without a version resource or without that text is not a helper.
bool AudioCodecDll::IsCodecHelper(const char* path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  if (size == 0) return false;
  std::vector<char> info(size);
  if (!GetFileVersionInfoA(path, 0, size, info.data())) return false;
  WORD* translation = nullptr;
  UINT length = 0;
  // At least one pair of language and code page has to be there, since both words are read below.
  if (!VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) ||
      length < 2 * sizeof(WORD)) {
    return false;
  }
  // Zero-padded: a language below 0x1000 would otherwise begin with a blank
  // and never name its block.
  char query[64];
  // Language 0x0409 with code page 0x04B0 gives "\StringFileInfo\040904b0\LibraryType".
  std::snprintf(query, sizeof query, "\\StringFileInfo\\%08lx\\LibraryType",
                (static_cast<unsigned long>(translation[0]) << 16) | translation[1]);
  char* type = nullptr;
  if (!VerQueryValueA(info.data(), query, reinterpret_cast<void**>(&type), &length) || type == nullptr) return false;
  // The comparison stops after the value's own length, so a shortened or empty value could match;
  // the second test demands the full word.
  return std::strncmp(type, "TACodecHelper", length) == 0 && length >= std::strlen("TACodecHelper");
}

HRESULT AudioCodecDll::Load(std::uint32_t id) {
  id_ = id;
  const std::string name = FileStem(id) + "3260.dll";
  const char* folder = GetDllAccessPath().GetPathForType(kCodecsDllType);
  // Tested on the file before the DLL is opened. S_FALSE tells the caller that this is a helper
  // and not a failed load.
  if (IsCodecHelper(((folder != nullptr ? folder : "") + name).c_str())) return S_FALSE;
  if (loader_.Open(name.c_str(), kCodecsDllType) != DllLoader::kNoError) return E_FAIL;
  Entries& e = entries_;
  // Older codecs count their flavors without the codec handle.
  e.flavorCount2 = reinterpret_cast<TAGetNumberOfFlavors2Proc>(loader_.GetSymbol("TAGetNumberOfFlavors2"));
  e.flavorCount = reinterpret_cast<TAGetNumberOfFlavorsProc>(loader_.GetSymbol("TAGetNumberOfFlavors"));
  // Either of the two counting functions will do, but each entry in the list is required.
  const bool resolved =
      (e.flavorCount2 != nullptr || e.flavorCount != nullptr) &&
      ResolveEntries(loader_, {{"TAOpenCodec2", &e.open}, {"TACloseCodec", &e.close}, {"TASetPwd", &e.setPassword},
                               {"TAGetFlavorProperty", &e.flavorProperty}, {"TASetFlavor", &e.setFlavor},
                               {"TAInitEncoder", &e.initEncoder}, {"TAEncode", &e.encode},
                               {"TAFreeEncoder", &e.freeEncoder}, {"TAInitDecoder", &e.initDecoder},
                               {"TADecode", &e.decode}, {"TAFlush", &e.flush}, {"TAFreeDecoder", &e.freeDecoder}});
  if (!resolved) {
    loader_.Close();
    // The pointers lead into the DLL just closed. With them cleared, Open sees a null entry and
    // returns E_FAIL.
    entries_ = {};
    return E_FAIL;
  }
  return S_OK;
}

// Opening twice keeps the first handle and counts nothing, so a single Close ends it.
HRESULT AudioCodecDll::Open() {
  if (entries_.open == nullptr) return E_FAIL;
  if (codec_ != nullptr) return S_OK;
  return entries_.open(&codec_, GetDllAccessPath().GetPathForType(kCodecsDllType));
}

void AudioCodecDll::Close() {
  if (codec_ != nullptr) entries_.close(codec_);
  codec_ = nullptr;
}

// The newer function is preferred and takes the handle; the older takes none. Without an open
// codec the count is 0, which callers cannot tell from a codec without flavors.
std::uint16_t AudioCodecDll::FlavorCount() {
  if (codec_ == nullptr) return 0;
  return entries_.flavorCount2 != nullptr ? entries_.flavorCount2(codec_) : entries_.flavorCount();
}

HRESULT AudioCodecDll::FlavorProperty(std::uint16_t flavor, std::uint16_t property, const void** data,
                                      std::uint32_t* size) {
  if (codec_ == nullptr) return E_FAIL;
  return entries_.flavorProperty(codec_, flavor, property, data, size);
}

// With a DLL name given, only that file is tried. Otherwise the name is made from the code in two
// ways: for "TV20" first "TV203260.DLL", then "TA32TV20.DLL".
HRESULT VideoCodecDll::Load(std::uint32_t id, const char* dllName, std::uint32_t flavors) {
  id_ = id;
  flavors_ = flavors;
  std::string code = FourCCText(id);
  if (dllName != nullptr) {
    if (loader_.Open(dllName, kCodecsDllType) != DllLoader::kNoError) return E_FAIL;
  } else if (loader_.Open((code + "3260.DLL").c_str(), kCodecsDllType) != DllLoader::kNoError &&
             loader_.Open(("TA32" + code + ".DLL").c_str(), kCodecsDllType) != DllLoader::kNoError) {
    return E_FAIL;
  }
  Entries& e = entries_;
  if (!ResolveEntries(loader_, {{"QVCodec_Open", &e.open},
                                {"QVCodec_Close", &e.close},
                                {"QVCodec_StreamOpen", &e.streamOpen},
                                {"QVStream_Close", &e.streamClose},
                                {"QVStream_SetDataCallback", &e.setDataCallback},
                                {"QVStream_GetStreamHeaderSize", &e.getStreamHeaderSize},
                                {"QVStream_GetStreamHeader", &e.getStreamHeader},
                                {"QVStream_Input", &e.input},
                                {"QVStream_SetOutputPacketSize", &e.setOutputPacketSize},
                                {"QVStream_GetInputBufferSize", &e.getInputBufferSize},
                                {"QVStream_GetProperty", &e.getProperty},
                                {"QVStream_SetProperty", &e.setProperty},
                                {"QVStream_GetIQVUnknown", &e.getUnknown},
                                {"QVCodec_GetUIName", &e.getUIName}})) {
    loader_.Close();
    entries_ = {};
    return E_FAIL;
  }
  return S_OK;
}

// Creates the handle on the first call and hands out the same one afterwards. It still belongs to
// this object, so a caller must not close it; a null argument just opens the codec.
HRESULT VideoCodecDll::Open(QVCodecHandle* codec) {
  if (entries_.open == nullptr) return E_FAIL;
  if (codec_ == nullptr) {
    const HRESULT hr = entries_.open(&codec_);
    if (FAILED(hr)) return hr;
  }
  if (codec != nullptr) *codec = codec_;
  return S_OK;
}

void VideoCodecDll::Close() {
  if (codec_ != nullptr) entries_.close(codec_);
  codec_ = nullptr;
}

HRESULT VideoCodecDll::GetName(char* buffer, std::uint32_t size) {
  if (buffer == nullptr) return E_INVALIDARG;
  if (size == 0) return E_INVALIDARG;
  // Emptied before anything can fail, so a caller that ignores the result still reads a valid,
  // empty text when the codec is not open.
  buffer[0] = '\0';
  if (codec_ == nullptr) return E_FAIL;
  // The codec is never told of more than kNameSize bytes, however large the buffer is.
  return entries_.getUIName(codec_, buffer, size < kNameSize ? size : kNameSize);
}

}  // namespace editor
