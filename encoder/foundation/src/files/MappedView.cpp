/*
 * Presents a read-only window of a file mapping as a buffer. Windows maps only from multiples of
 * its allocation granularity, so Map starts at the boundary before the wanted position and
 * GetBuffer skips the extra bytes. Set and SetSize refuse.
 */
#include "foundation/MappedView.h"

#include "core/Result.h"

DWORD MappedView::Granularity() {
  static const DWORD granularity = [] {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwAllocationGranularity;
  }();
  return granularity;
}

void MappedView::Unmap() {
  // Windows wants the address it returned, so base_ is passed and not the shifted GetBuffer
  // address.
  if (base_) UnmapViewOfFile(base_);
  base_ = nullptr;
  offset_ = 0;
  length_ = 0;
}

HRESULT MappedView::Map(HANDLE mapping, uint64_t position, unsigned length) {
  Unmap();
  if (length == 0 || !mapping) return E_INVALIDARG;
  // With a granularity of 65536, position 70000 starts the view at 65536 with a remainder of 4464,
  // and a length of 100 maps 4564 bytes.
  const uint64_t start = position - position % Granularity();
  const auto remainder = static_cast<unsigned>(position - start);
  void* view = MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(start >> 32), static_cast<DWORD>(start),
                             static_cast<SIZE_T>(length) + remainder);
  if (!view) return ResultFromWin32(GetLastError());
  base_ = static_cast<BYTE*>(view);
  offset_ = remainder;
  length_ = length;
  return S_OK;
}

HRESULT MappedView::Get(BYTE** data, ULONG* length) {
  if (!data || !length) return E_POINTER;
  *data = GetBuffer();
  *length = length_;
  return S_OK;
}

HRESULT MappedView::Set(const BYTE*, ULONG) {
  return KSO_E_WRONGSTATE;
}

HRESULT MappedView::SetSize(ULONG) {
  return KSO_E_WRONGSTATE;
}

BYTE* MappedView::GetBuffer() {
  return base_ ? base_ + offset_ : nullptr;
}
