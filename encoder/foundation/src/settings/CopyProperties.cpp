/*
 * Copies settings between two objects by writing the source into a memory buffer and reading that
 * into the destination, giving 1 or 0.
 */
#include "foundation/ByteBuffer.h"
#include "foundation/EncodingSettings.h"
#include "jobmodel/SettingsFiles.h"

int CopyProperties(IUnknown* destination, IUnknown* source) {
  InterfacePtr<ISettingsSerialize> from, to;
  if (FAILED(from.QueryFrom(source)) || FAILED(to.QueryFrom(destination))) return 0;
  InterfacePtr<IKSOBuffer> buffer;
  if (FAILED(ByteBuffer::Create(0, buffer.Receive()))) return 0;
  if (FAILED(from->Write(buffer.Get(), 0))) return 0;
  // The destination is first changed here, so the earlier failures leave it as it was.
  return SUCCEEDED(to->Read(buffer.Get(), 0, 0)) ? 1 : 0;
}
