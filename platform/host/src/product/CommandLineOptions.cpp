/*
 * Parses command line words into name and value pairs, then packs them into a property list for
 * the product. Parse starts from empty results, but on an error the options read before the bad
 * word remain.
 */
#include "product/CommandLineOptions.h"

#include "BrokerObjects.h"

namespace {

constexpr char kHostConfigOption[] = "hostconfig";

// A lone "-" is no name, so it can be a value, while "-5" after an option starts a new one.
bool IsName(const std::string& word) {
  return word.size() > 1 && word[0] == '-';
}

}  // namespace

HRESULT CommandLineOptions::Parse(const std::vector<std::string>& arguments, std::string& error) {
  options.clear();
  hostConfig.clear();
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (!IsName(arguments[i])) {
      error = "Unexpected command line argument - " + arguments[i];
      return E_INVALIDARG;
    }
    const std::string name = arguments[i].substr(1);
    std::string value;
    if (i + 1 < arguments.size() && !IsName(arguments[i + 1])) value = arguments[++i];
    if (name == kHostConfigOption) {
      hostConfig = value;
      continue;
    }
    bool replaced = false;
    for (auto& option : options) {
      if (option.first == name) {
        // Replacing in place keeps the option's first position.
        option.second = value;
        replaced = true;
      }
    }
    if (!replaced) options.emplace_back(name, value);
  }
  return S_OK;
}

HRESULT CommandLineOptions::MakeOptionsObject(IKSOPropertyList** out) const {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  InterfacePtr<IKSOPropertyList> list;
  HRESULT hr = CreateBrokerObject(IID_IKSOPropertyList, list.Receive());
  for (const auto& option : options) {
    InterfacePtr<IKSOBuffer> value;
    // After the first failure hr skips the remaining steps, and the caller's pointer stays null.
    if (SUCCEEDED(hr)) hr = MakeTextBuffer(option.second, value.Receive());
    if (SUCCEEDED(hr)) hr = list->SetPropertyCString(option.first.c_str(), value.Get());
  }
  if (SUCCEEDED(hr)) list.CopyTo(out);
  return hr;
}
