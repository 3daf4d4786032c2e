#pragma once
// "listentry": the panel of one list item, with its background and frame
// (the container area's drawing and layout manager).
//
// Attributes: those of the container area; a "label" needs a "font".
#include "excomponents/areas/ContainerArea.h"

class ListEntry final : public ContainerArea {
 public:
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
};
