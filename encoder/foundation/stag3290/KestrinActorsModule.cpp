// stag3290, the encoder UI's actors and the registry of its window managers.
// The table keeps the row order of the component ordinals; its creators hand
// out a requested interface.
#include "stag3290/KestrinActorsModule.h"

#include "kestrin/ButtonActor.h"
#include "kestrin/EqLockableLayout.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/WindowActors.h"

namespace {
using Row = InterfaceRegistrationRow;

const Row kComponentTable[] = {
    Row::Class(CLSID_ButtonActor, &CreateForInterface<ButtonActor>),
    Row::ComponentName("ButtonActor"),
    Row::Class(CLSID_CloseWindowActor, &CreateForInterface<CloseWindowActor>),
    Row::ComponentName("CloseWindowActor"),
    Row::Class(CLSID_WindowActor, &CreateForInterface<WindowActor>),
    Row::ComponentName("WindowActor"),
    Row::Class(CLSID_BasicWindowActor, &CreateForInterface<BasicWindowActor>),
    Row::ComponentName("BasicWindowActor"),
    Row::Class(CLSID_WindowActor, &CreateForInterface<WindowActor>),
    Row::ComponentName("WindowActor"),
    Row::Class(CLSID_EqLockableLayout, &CreateForInterface<EqLockableLayout>),
    Row::ComponentName("eqlockablelayout"),
    Row::Class(CLSID_ManagerRegistry, &CreateForInterface<ManagerRegistry>),
    Row::End(),
};
}  // namespace

const PluginDefinitionOf<InterfaceCreator> kKestrinActorsDefinition = {kComponentTable, "Kestrin Actors",
                                                                       "kestrinactors", 1};
