#pragma once
// Finding the components of a built window in tests: depth first, by a
// test, by "role", and the text a component shows.
#include <functional>
#include <string>

#include "core/com/InterfacePtr.h"

InterfacePtr<IUnknown> FindComponent(IUnknown* root, const std::function<bool(IUnknown*)>& match);
InterfacePtr<IUnknown> FindByRole(IUnknown* root, const char* role);
// Its ITextProperty text; "<none>" without one.
std::string ComponentText(IUnknown* component);
