// The test plug-in of layouts/equi-components.xml: one actor for the demo's
// buttons and masked fields. A button runs what its role names through the
// components of equi3290, made by class id as the encoder's managers make
// them ("input": several input files; "output": an output file, with a
// destination lookup that refuses "taken.kv"; "roles": the role dialog of
// the same layout file); a field's text changes are recorded. Each outcome
// is a line in the file EQUI_DEMO_LOG names; EQUI_DEMO_FOLDER is where the
// file dialogs start, EQUI_DEMO_LAYOUT the layout file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/com/FaceOf.h"
#include "core/text/TextFunctions.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Events.h"
#include "interfaces/ModalDialog.h"
#include "kestrin/DestinationLookup.h"
#include "kestrin/FileDialogFaces.h"
#include "kestrin/LayoutWindowOpening.h"
#include "startup/ActorBase.h"
#include "startup/PluginModule.h"

namespace {

OSTREL_GUID(CLSID_ComponentsDemoActor, 0x5C1E2A90, 0x3B7D, 0x4E21, 0x9A, 0x44, 0x0D, 0x6B, 0x52, 0x7E, 0x11, 0xC3);

void Record(const std::string& line) {
  const char* path = std::getenv("EQUI_DEMO_LOG");
  if (!path || !*path) return;
  if (FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

std::string Environment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

// The product's lookup for the demo: the selected job writes "taken.kv".
class DemoLookup final : public MultiInterfaceObject<IKestrinDestinationLookup> {
 public:
  HRESULT STDMETHODCALLTYPE CheckFileName(const char* path) override {
    const std::size_t length = path ? std::strlen(path) : 0;
    return length >= 8 && lstrcmpiA(path + length - 8, "taken.kv") == 0 ? E_FAIL : S_OK;
  }
};

class ComponentsDemoActor final : public ActorWith<IActivateListener, ITextListener> {
 public:
  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override {
    std::string role;
    ReadComponentAttribute(sender, "role", &role);
    if (role == "input") return RunFileDialog(CLSID_InputFileDialog, "input");
    if (role == "output") return RunFileDialog(CLSID_OutputFileDialog, "output");
    if (role == "roles") {
      long code = 0;
      const HRESULT hr = CreateLayoutWindowEx(Context(), nullptr, Environment("EQUI_DEMO_LAYOUT", "").c_str(),
                                              "roledialog", &code, 0, true, nullptr, WindowKind::Window, nullptr);
      Record("roles " + std::to_string(hr) + " " + std::to_string(code));
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE TextChanged(IUnknown* sender) override {
    std::string role;
    ReadComponentAttribute(sender, "role", &role);
    InterfacePtr<ITextObject> text;
    if (const auto edit = FaceOf<ITextProperty>(sender); edit.IsSet()) edit->GetText(text.Receive());
    Record("text " + role + " \"" + NarrowText(text.Get()) + "\"");
    return S_OK;
  }

 private:
  HRESULT RunFileDialog(REFCLSID classId, const std::string& what) {
    InterfacePtr<IUnknown> object;
    if (!Context() || FAILED(Context()->CreateInstance(classId, object.Receive()))) {
      Record(what + " cannot be made");
      return S_OK;
    }
    const auto file = FaceOf<IFileDialog>(object.Get());
    const auto modal = FaceOf<IModalDialog>(object.Get());
    InterfacePtr<ITextObject> formats;
    InterfacePtr<ITextObject> folder;
    CreateTextFromString("Media:*.kv;*.avi:|All Formats::", formats.Receive());
    CreateTextFromString(Environment("EQUI_DEMO_FOLDER", "C:\\").c_str(), folder.Receive());
    file->SetFilterFromFormats(formats.Get());
    file->SetInitialDirectory(folder.Get());
    if (const auto input = FaceOf<IInputFileDialog>(object.Get()); input.IsSet()) input->SetMultiSelect(1);
    if (const auto output = FaceOf<IOutputFileDialog>(object.Get()); output.IsSet()) {
      output->SetDestinationLookup(lookup_.Get());
    }
    long outcome = 0;
    modal->Run(&outcome);
    std::string line = what + " " + std::to_string(outcome);
    if (const auto input = FaceOf<IInputFileDialog>(object.Get()); input.IsSet()) {
      long count = 0;
      const char* const* paths = nullptr;
      input->GetPaths(&count, &paths);
      for (long i = 0; i < count; ++i) line += std::string(" ") + paths[i];
    } else if (const auto result = FaceOf<IFileDialogResult>(object.Get()); result.IsSet() && outcome == 1) {
      InterfacePtr<ITextObject> name;
      CreateTextFromString("", name.Receive());
      result->GetFileName(name.Get());
      line += " " + NarrowText(name.Get());
    }
    Record(line);
    return S_OK;
  }

  InterfacePtr<IUnknown> lookup_{static_cast<IKestrinDestinationLookup*>(new DemoLookup)};
};

using Row = ComponentRegistrationRow;
const Row kComponentTable[] = {
    Row::Class(CLSID_ComponentsDemoActor, &CreateAggregatable<ComponentsDemoActor>),
    Row::ComponentName("ComponentsDemoActor"),
    Row::End(),
};

}  // namespace

const PluginDefinition kPluginDefinition = {kComponentTable, "Components demo", "equidemo", 1};
