/*
 * Loads layout files and builds windows from the layouts in them. LoadLayoutFile names the
 * translation file, then has the layout factory load the file for a target. CreateLayoutWindow
 * finds a layout by name in a document, marks its element with the modal value, builds the
 * component and shows its window. OpenLayoutWindow does the same with the defaults for parent,
 * position and show command.
 */
#include "startup/LayoutWindow.h"

#include "core/InterfacePtr.h"
#include "core/SiteLookups.h"
#include "interfaces/ComponentBuilder.h"
#include "interfaces/HostServices.h"
#include "interfaces/LayoutFactory.h"
#include "interfaces/Window.h"
#include "startup/FactoryObjects.h"
#include "startup/ModalMarkSink.h"
#include "startup/TranslationFileName.h"

namespace {

// Depth first, parents before children, until the sink is done. Children are
// the element's child elements, reached through its container face.
void ApplyDepthFirst(IKSOXmlElement* element, ModalMarkSink& sink) {
  sink.Apply(element);
  InterfacePtr<IComponentContainer> children;
  // An element without a container face is a leaf. The sink is asked first, so nothing below a
  // marked element is visited.
  if (sink.IsDone() || FAILED(children.QueryFrom(element))) return;
  const long count = children->GetCount();
  for (long index = 0; index < count && !sink.IsDone(); ++index) {
    InterfacePtr<IUnknown> child;
    InterfacePtr<IKSOXmlElement> childElement;
    if (SUCCEEDED(children->GetAt(index, child.Receive())) && SUCCEEDED(childElement.QueryFrom(child.Get()))) {
      ApplyDepthFirst(childElement.Get(), sink);
    }
  }
}

// A built object that offers no window on this path is passed over without an error, so the build
// still counts as a success.
void ShowWindowObject(IUnknown* window, int showCommand) {
  InterfacePtr<ILayoutWindow> layoutWindow;
  InterfacePtr<IUnknown> windowObject;
  InterfacePtr<IWindow> face;
  if (SUCCEEDED(layoutWindow.QueryFrom(window)) &&
      SUCCEEDED(layoutWindow->GetWindowObject(windowObject.Receive())) &&
      SUCCEEDED(face.QueryFrom(windowObject.Get()))) {
    face->Show(showCommand);
  }
}

// The translation is optional: a layout loads without one.
void SetTranslationFile(IKSOObjectFactory* context, const char* file) {
  ShortString translationFile;
  InterfacePtr<IXmlFileLoader> loader;
  InterfacePtr<IKSOBuffer> name;
  if (SUCCEEDED(MakeTranslationFileName(file, translationFile)) &&
      SUCCEEDED(CreateSiteObject(context, CLSID_XmlFileLoader, loader.Receive())) &&
      SUCCEEDED(CreateTextBuffer(context, translationFile.c_str(), name.Receive()))) {
    loader->SetTranslationFile(name.Get());
  }
}

}  // namespace

HRESULT LoadLayoutFile(IKSOObjectFactory* context, const char* file, ILayoutLoadTarget* target) {
  if (!file || !target) return E_INVALIDARG;
  // Comes before the load, so that the translation file is named by the time the layout is read.
  SetTranslationFile(context, file);
  InterfacePtr<ILayoutFactory> factory;
  HRESULT hr = CreateSiteObject(context, CLSID_LayoutFactory, factory.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IKSOBuffer> fileName;
  hr = CreateTextBuffer(context, file, fileName.Receive());
  if (FAILED(hr)) return hr;
  // The document reaches the caller through the target, not through this return value.
  return factory->Load(0, fileName.Get(), target);
}

HRESULT CreateLayoutWindow(IKSOObjectFactory* context, IUnknown* document, const char* layoutName, long modal,
                           IComponentContainer* parent, IUnknown* insertBefore, int showCommand, IUnknown** window) {
  // Cleared first, so that each failing return below leaves the caller a null window.
  if (window) *window = nullptr;
  if (!context || !layoutName) return E_INVALIDARG;

  InterfacePtr<IComponentContainer> container(parent);
  // Without a parent the new window goes into the container of the host services.
  if (!container.IsSet() && FAILED(CreateSiteObject(context, IID_IHostServices, container.Receive()))) {
    return E_FAIL;
  }

  InterfacePtr<ILayoutFactory> layouts;
  HRESULT hr = CreateSiteObject(context, CLSID_LayoutFactory, layouts.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IComponentBuilder> builder;
  hr = CreateSiteObject(context, CLSID_ComponentBuilder, builder.Receive());
  if (FAILED(hr)) return hr;

  InterfacePtr<IKSOXmlElement> element;
  hr = layouts->FindLayout(document, layoutName, element.Receive());
  if (FAILED(hr)) return hr;

  ModalMarkSink sink(modal);
  // The mark must be on the element before the builder gets it, or the build would not see it. A
  // modal value of 0 is written as well, not left out.
  ApplyDepthFirst(element.Get(), sink);

  InterfacePtr<IUnknown> built;
  // With insertBefore the component is placed ahead of that sibling; without it the builder gets
  // just the container.
  hr = insertBefore ? builder->BuildBefore(insertBefore, container.Get(), element.Get(), built.Receive())
                    : builder->Build(container.Get(), element.Get(), built.Receive());
  if (FAILED(hr)) return hr;
  ShowWindowObject(built.Get(), showCommand);
  // The caller gets a reference of its own, which it must release; the local one ends with this
  // method.
  if (window) built.AddRefTo(window);
  return hr;
}

HRESULT OpenLayoutWindow(IKSOObjectFactory* context, IUnknown* document, const char* layoutName,
                         IUnknown** window) {
  return CreateLayoutWindow(context, document, layoutName, 0, nullptr, nullptr, 0, window);
}
