#pragma once
// The common "focus" attribute: "initial" makes the component its window's
// initial focus; "default", "cancel" and "auto" are accepted as they are
// (buttons take those roles from their own "style"); other words are
// reported as invalid values.
#include "core/components/ComponentObject.h"

// Nothing without the attribute; the component's failure to answer
// IFocusable when it has one; S_OK otherwise.
HRESULT ApplyFocusAttribute(ComponentObject& component, IKSOXmlElement* element);
