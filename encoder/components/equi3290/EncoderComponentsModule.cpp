// equi3290, the encoder UI's own components. Its table keeps the row order of
// the component ordinals; the classes made only by class id have no element
// name.
#include "eqcomponents/EQEditText.h"
#include "eqcomponents/InputFileDialog.h"
#include "eqcomponents/MaskedEditText.h"
#include "eqcomponents/ModalHelper.h"
#include "eqcomponents/OutputFileDialog.h"
#include "eqcomponents/Palette.h"
#include "eqcomponents/VideoWindow.h"
#include "startup/PluginModule.h"

namespace {
using Row = ComponentRegistrationRow;

const Row kComponentTable[] = {
    Row::Class(CLSID_VideoWindow, &CreateAggregatable<VideoWindow>),
    Row::ComponentName("videowindow"),
    Row::Class(CLSID_ModalHelper, &CreateAggregatable<ModalHelper>),
    Row::Class(CLSID_EQEditText, &CreateAggregatable<EQEditText>),
    Row::ComponentName("eqedittext"),
    Row::Class(CLSID_MaskedEditText, &CreateAggregatable<MaskedEditText>),
    Row::ComponentName("maskededittext"),
    Row::Class(CLSID_Palette, &CreateAggregatable<Palette>),
    Row::ComponentName("palette"),
    Row::Class(CLSID_OutputFileDialog, &CreateAggregatable<OutputFileDialog>),
    Row::Class(CLSID_InputFileDialog, &CreateAggregatable<InputFileDialog>),
    Row::End(),
};
}  // namespace

const PluginDefinition kPluginDefinition = {kComponentTable, "Morvane Tools' Controls", "equicomp", 1};
