#pragma once
// The broker's byte buffer. One zero byte always follows the bytes, so the
// data pointer is never null and a text stored without its NUL still ends.
#include <vector>

#include "core/com/AggregatableObject.h"
#include "interfaces/Buffer.h"

class BrokerBuffer final : public MultiInterfaceObject<IKSOBuffer> {
 public:
  HRESULT STDMETHODCALLTYPE Get(BYTE** data, ULONG* length) override;
  HRESULT STDMETHODCALLTYPE Set(const BYTE* data, ULONG length) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULONG length) override;
  ULONG STDMETHODCALLTYPE GetSize() override;
  BYTE* STDMETHODCALLTYPE GetBuffer() override;

 private:
  std::vector<BYTE> storage_ = std::vector<BYTE>(1, 0);  // the bytes and the guard byte
};
