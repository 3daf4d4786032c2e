// ostc3201's registration table. Rows keep the component order of the full
// table; classes not yet built are left out until they exist.
#include "ControlTable.h"

#include "controls/BareNativeWindow.h"
#include "controls/LockedComponent.h"

namespace {
using Row = ControlRegistrationRow;
}  // namespace

const ControlRegistrationRow kControlTable[] = {
    Row::Class(CLSID_BareNativeWindow, &CreateLockedComponent<BareNativeWindow>),
    Row::End(),
};
