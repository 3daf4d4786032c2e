#pragma once
// The host's layout services as a product sees them: the layout factory (a
// synchronous load of known files), the translation loader and the component
// builder, whose windows record how they are shown.
#include <map>
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "interfaces/WindowFace.h"

class FakeLayoutFactory final : public MultiInterfaceObject<ILayoutFactory> {
 public:
  // A file that loads into `document`, and a layout definition of it.
  void AddFile(const char* fileName, IUnknown* document);
  void AddLayout(const char* layoutName, IKSOXmlElement* element);

  // Tells the target at once: the document of a known file, else a failure.
  HRESULT STDMETHODCALLTYPE Load(ULONG flags, IKSOBuffer* fileName, ILayoutLoadTarget* target) override;
  HRESULT STDMETHODCALLTYPE FindLayout(IUnknown* documentOrElement, const char* name,
                                       IKSOXmlElement** element) override;

  std::vector<std::string> loads;    // file names, in order
  std::vector<std::string> lookups;  // layout names, in order

 private:
  std::map<std::string, InterfacePtr<IUnknown>> files_;
  std::map<std::string, InterfacePtr<IKSOXmlElement>> layouts_;
};

class FakeTranslationLoader final : public MultiInterfaceObject<IXmlFileLoader> {
 public:
  HRESULT STDMETHODCALLTYPE SetTranslationFile(IKSOBuffer* fileName) override;

  std::vector<std::string> files;
};

// A built window: its own window object, recording the show commands.
class FakeWindow final : public MultiInterfaceObject<ILayoutWindow, IWindow> {
 public:
  HRESULT STDMETHODCALLTYPE GetWindowObject(IUnknown** window) override;

  HRESULT STDMETHODCALLTYPE Activated(BOOL active) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnSized(SIZE size) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetShowStateNotify(long state) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryClose(BOOL* allow) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Activate(BOOL active) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetShowState(long state) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Show(int showCommand) override {
    shows.push_back(showCommand);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UseBackgroundRegion(long imageId) override { return E_NOTIMPL; }

  std::vector<int> shows;
};

struct BuildCall {
  IUnknown* insertBefore;
  IComponentContainer* parent;
  IKSOXmlElement* element;
  FakeWindow* window;  // what the build handed out
};

class FakeComponentBuilder final : public MultiInterfaceObject<IComponentBuilder> {
 public:
  HRESULT STDMETHODCALLTYPE BuildBefore(IUnknown* insertBefore, IComponentContainer* parent,
                                        IKSOXmlElement* element, IUnknown** component) override;
  HRESULT STDMETHODCALLTYPE Build(IComponentContainer* parent, IKSOXmlElement* element,
                                  IUnknown** component) override;
  HRESULT STDMETHODCALLTYPE BuildChildren(IComponentContainer* container, IKSOXmlElement* element,
                                          IUnknown** result) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE BuildChildrenWithSite(IComponentContainer* parent, IKSOXmlElement* element,
                                                  IKSOObjectFactory* site) override {
    return E_NOTIMPL;
  }

  std::vector<BuildCall> builds;

 private:
  std::vector<InterfacePtr<IUnknown>> windows_;  // keeps every built window for inspection
};
