/*
 * Plays the layout services from tables the test fills. Load and FindLayout look names up in those
 * tables, and the builder makes a FakeWindow for each build; requests are logged for the test to
 * check.
 */
#include "FakeLayoutServices.h"

#include "startup/FactoryObjects.h"

void FakeLayoutFactory::AddFile(const char* fileName, IUnknown* document) {
  files_[fileName] = InterfacePtr<IUnknown>(document);
}

void FakeLayoutFactory::AddLayout(const char* layoutName, IKSOXmlElement* element) {
  layouts_[layoutName] = InterfacePtr<IKSOXmlElement>(element);
}

// Returns S_OK even for an unknown file; the failure reaches only the target, which is called
// before Load returns.
HRESULT FakeLayoutFactory::Load(ULONG flags, IKSOBuffer* fileName, ILayoutLoadTarget* target) {
  const std::string name = BufferText(fileName).c_str();
  loads.push_back(name);
  const auto file = files_.find(name);
  if (file == files_.end()) {
    target->OnLayoutFileLoaded(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), nullptr);
  } else {
    target->OnLayoutFileLoaded(S_OK, file->second.Get());
  }
  return S_OK;
}

// Looks up by name alone, whichever document is passed, and leaves the out pointer untouched on a
// miss.
HRESULT FakeLayoutFactory::FindLayout(IUnknown* documentOrElement, const char* name, IKSOXmlElement** element) {
  lookups.push_back(name);
  const auto layout = layouts_.find(name);
  if (layout == layouts_.end()) return E_FAIL;
  return layout->second.CopyTo(element);
}

HRESULT FakeTranslationLoader::SetTranslationFile(IKSOBuffer* fileName) {
  files.push_back(BufferText(fileName).c_str());
  return S_OK;
}

HRESULT FakeWindow::GetWindowObject(IUnknown** window) {
  return QueryInterface(IID_IWindow, reinterpret_cast<void**>(window));
}

HRESULT FakeComponentBuilder::BuildBefore(IUnknown* insertBefore, IComponentContainer* parent,
                                          IKSOXmlElement* element, IUnknown** component) {
  InterfacePtr<IUnknown> window;
  CreateAggregatable<FakeWindow>(nullptr, window.Receive());
  // The cast goes through AggregatableObject because the IUnknown handed out by creation belongs
  // to that base, not to one of the window's interfaces.
  auto* fake = static_cast<FakeWindow*>(static_cast<AggregatableObject*>(window.Get()));
  builds.push_back({insertBefore, parent, element, fake});
  // The log entry holds a raw pointer, which stays valid because the window is kept here.
  windows_.push_back(window);
  window.AddRefTo(component);
  return S_OK;
}

HRESULT FakeComponentBuilder::Build(IComponentContainer* parent, IKSOXmlElement* element, IUnknown** component) {
  return BuildBefore(nullptr, parent, element, component);
}
