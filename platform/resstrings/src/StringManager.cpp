// The manager: a table of module handles by module number.
#include <map>
#include <mutex>

#include "core/com/AggregatableObject.h"
#include "resstrings/StringManagerFace.h"

namespace {

// The table stores bare module handles and takes no reference on them, so a module has to stay
// loaded while it is registered. The mutex guards every access to the table.
class StringManager final : public MultiInterfaceObject<IQVStringManager> {
 public:
  HRESULT STDMETHODCALLTYPE AddModule(HMODULE module, unsigned short number) override {
    std::lock_guard<std::mutex> lock(mutex_);
    modules_[number] = module;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE RemoveModule(HMODULE module) override {
    std::lock_guard<std::mutex> lock(mutex_);
    HRESULT result = S_FALSE;
    // Goes through the whole table, because one module may be registered under several numbers and
    // all of them are to go.
    for (auto it = modules_.begin(); it != modules_.end();) {
      if (it->second == module) {
        it = modules_.erase(it);
        result = S_OK;
      } else {
        ++it;
      }
    }
    return result;
  }

  int STDMETHODCALLTYPE LoadText(unsigned id, char* buffer, int size) override {
    if (buffer == nullptr || size <= 0) return 0;
    // Leaves the caller a terminated string even when the lookup below fails.
    buffer[0] = '\0';
    HMODULE module = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // For id 0x00050012 this looks up module 5, and string 0x12 is loaded from it. The lock ends
      // before the load, so other threads do not wait for it.
      const auto found = modules_.find(static_cast<unsigned short>(id >> 16));
      if (found == modules_.end()) return 0;
      module = found->second;
    }
    return ::LoadStringA(module, id & 0xFFFF, buffer, size);
  }

 private:
  std::mutex mutex_;
  std::map<unsigned short, HMODULE> modules_;
};

}  // namespace

extern "C" HRESULT __cdecl QVCreateInstance(IQVStringManager** manager) {
  if (manager == nullptr) return E_POINTER;
  *manager = nullptr;
  IUnknown* object = nullptr;
  const HRESULT hr = CreateAggregatable<StringManager>(nullptr, &object);
  if (FAILED(hr)) return hr;
  const HRESULT answered = object->QueryInterface(IID_IQVStringManager, reinterpret_cast<void**>(manager));
  // Drops the creation reference. On success the caller keeps the one QueryInterface took; on
  // failure the object is destroyed here.
  object->Release();
  return answered;
}
