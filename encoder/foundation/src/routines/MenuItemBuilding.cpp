/*
 * Builds a menu item in two stages: it describes the item as an XML element in the framework's
 * name space, then has a component builder turn that element into a component under the given
 * container.
 */
#include <string>

#include "core/components/SiteLookups.h"
#include "core/attributes/XmlElementBuilding.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/Plugin.h"
#include "kestrin/LayoutWindowOpening.h"

HRESULT CreateMenuItemComponent(IUnknown* container, IKSOObjectFactory* context, const char* text,
                                const char* actorName, const char* role, const char* kind,
                                const char* imageName) {
  InterfacePtr<IComponentContainer> parent;
  if (!container || FAILED(parent.QueryFrom(container))) return E_FAIL;
  // `kind` must not be null, since it is appended to a string here.
  const std::string typeName = std::string(kOstrelNamespace) + ":" + kind;
  InterfacePtr<IKSOXmlElement> element;
  HRESULT hr = CreateXmlElement(context, typeName.c_str(), element.Receive());
  if (FAILED(hr)) return hr;
  // The results of setting attributes are not checked, so an attribute that cannot be set does not
  // stop the build.
  SetAttributeString(context, element.Get(), "text", text);
  SetAttributeString(context, element.Get(), "actor", actorName);
  SetAttributeString(context, element.Get(), "role", role);
  if (imageName) {
    // Only a "menuitem", in any letter case, takes a single image. The other kinds have an on and
    // an off state, and both get the same image.
    if (lstrcmpiA(kind, "menuitem") == 0) {
      SetAttributeString(context, element.Get(), "enabledimg", imageName);
    } else {
      SetAttributeString(context, element.Get(), "enabledonimg", imageName);
      SetAttributeString(context, element.Get(), "enabledoffimg", imageName);
    }
  }
  InterfacePtr<IComponentBuilder> builder;
  hr = CreateSiteObject(context, CLSID_ComponentBuilder, builder.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> built;
  return builder->Build(parent.Get(), element.Get(), built.Receive());
}
