#include "core/ObjectBrokerClient.h"
#include "foundation/EncodingSettings.h"
#include "jobmodel/SettingsFiles.h"

namespace {

// A fresh byte buffer to carry one settings snapshot.
InterfacePtr<IKSOBuffer> NewSnapshotBuffer() {
  InterfacePtr<IKSOBuffer> buffer;
  ObjectBrokerClient::Instance().CreateInstance(IID_IKSOBuffer, IID_IKSOBuffer,
                                                reinterpret_cast<void**>(buffer.Receive()));
  return buffer;
}

}  // namespace

int CopyProperties(IUnknown* destination, IUnknown* source) {
  InterfacePtr<ISettingsSerialize> from, to;
  if (FAILED(from.QueryFrom(source)) || FAILED(to.QueryFrom(destination))) return 0;
  InterfacePtr<IKSOBuffer> buffer = NewSnapshotBuffer();
  if (!buffer.IsSet() || FAILED(from->Write(buffer.Get(), 0))) return 0;
  return SUCCEEDED(to->Read(buffer.Get(), 0, 0)) ? 1 : 0;
}
