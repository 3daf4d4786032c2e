#pragma once
// Loading layout files, and opening a window from a named layout of a loaded
// layout document.
#include <windows.h>

#include "interfaces/ComponentContainer.h"
#include "interfaces/LayoutFactory.h"
#include "interfaces/ObjectFactory.h"

// Hands the file's translation file (when its name has one) to the host's
// translation loader, then loads the file; the target is told the outcome.
HRESULT LoadLayoutFile(IKSOObjectFactory* context, const char* file, ILayoutLoadTarget* target);

// Builds the named layout's components under `parent` (null: the host's
// top-level container), before `insertBefore` when given. The layout's first
// window or dialog element (depth first) gets "_vyn_modal" = `modal`; a
// non-zero `showCommand` shows the window. `window` (optional) receives the
// built window.
HRESULT CreateLayoutWindow(IKSOObjectFactory* context, IUnknown* document, const char* layoutName, long modal,
                           IComponentContainer* parent, IUnknown* insertBefore, int showCommand, IUnknown** window);

// A modeless top-level window of the named layout, left as the layout makes it.
HRESULT OpenLayoutWindow(IKSOObjectFactory* context, IUnknown* document, const char* layoutName,
                         IUnknown** window);
