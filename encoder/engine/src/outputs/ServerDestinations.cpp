// The selected job's server destinations as the server destination window
// adds them, their order, their names, and the server template window's
// requests that the product passes on.
#include <cstdio>
#include <cstring>

#include "EngineLog.h"
#include "engine/JobBags.h"
#include "engine/JobOutputRules.h"
#include "engine/JobPartManagerCalls.h"
#include "engine/KestrinProduct.h"
#include "engine/ManagerOperations.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/SettingsFileList.h"
#include "kestrin/MainWindowManagerFace.h"
#include "kestrin/WindowManager.h"

namespace {

// Counted in chars, and the number that UniqueDestinationName adds to a repeated name has to fit
// inside it too.
constexpr size_t kMaxDestinationName = 255;

// Writes keys in order while they succeed; the first failure.
class KeyWriter {
 public:
  // The bag is borrowed, not referenced, so it must outlive the writer.
  explicit KeyWriter(ITypedPropertyBag* bag) : bag_(bag) {}
  KeyWriter& Text(const char* key, const std::string& value) {
    return Step([&] { return bag_->SetString(key, value.c_str()); });
  }
  KeyWriter& Number(const char* key, ULONG value) { return Step([&] { return bag_->SetUInt32(key, value); }); }
  KeyWriter& Flag(const char* key, LONG value) {
    return Step([&] { return bag_->SetBool(key, value ? TRUE : FALSE); });
  }
  HRESULT Result() const { return result_; }

 private:
  template <class Write>
  KeyWriter& Step(Write write) {
    // Once a write has failed, the later ones are skipped and the first error is kept. Keys
    // written before the failure stay in the bag.
    if (SUCCEEDED(result_)) result_ = write();
    return *this;
  }
  ITypedPropertyBag* bag_;
  HRESULT result_ = S_OK;
};

// The output at index `skipped` is left out of the comparison. With -1 no index matches, so the
// whole list is compared.
bool NameTaken(const std::vector<InterfacePtr<ITypedPropertyBag>>& outputs, LONG skipped,
               const std::string& candidate) {
  for (size_t index = 0; index < outputs.size(); ++index) {
    if (static_cast<LONG>(index) != skipped && BagTextIs(outputs[index].Get(), "name", candidate.c_str())) return true;
  }
  return false;
}

}  // namespace

// Tries the name itself first, then the name with " (2)", " (3)" and so on until no other output
// has it. A job holding "Live" and "Live (2)" turns a new "Live" into "Live (3)". The output at
// editedDestination_ is not counted, so a destination being edited can keep its own name.
HRESULT CKestrinProduct::UniqueDestinationName(const std::string& name, std::string* unique) {
  JobRecord* job = SelectedJob();
  if (!job) return E_FAIL;
  const std::string base = name.substr(0, kMaxDestinationName);
  std::string candidate = base;
  for (unsigned n = 2; NameTaken(job->outputs, editedDestination_, candidate); ++n) {
    // A base of 255 chars loses its last four to " (2)" and keeps 251; from " (10)" on it keeps
    // 250. A short base is not cut, as substr stops at its end. Each round gives a different
    // candidate, so the loop ends once the finite list of outputs is used up.
    const std::string suffix = " (" + std::to_string(n) + ")";
    // The number always shows: a long name gives way to it.
    candidate = base.substr(0, kMaxDestinationName - suffix.size()) + suffix;
  }
  *unique = candidate;
  return S_OK;
}

// The common path of the three Add...Server methods. It fills a bag with the name and the keys
// that `write` sets, has the job factory build a destination from it, appends that to the SDK
// profile and then to the job's outputs, refreshes the views and tells the output window. `write`
// is called before this returns, so the callers' lambdas may capture their locals by reference.
HRESULT CKestrinProduct::AddServerDestination(const std::string& name, const std::string& display,
                                              const std::function<HRESULT(ITypedPropertyBag*)>& write,
                                              bool refreshAlways) {
  // With nothing selected a default job is created first, and SelectedJob is asked after that.
  if (Selection().empty()) {
    const HRESULT hr = CreateDefaultJob(1);
    if (FAILED(hr)) return hr;
  }
  JobRecord* job = SelectedJob();
  auto profile = job ? MediaProfileOf(*job) : InterfacePtr<IKVMediaProfile>();
  InterfacePtr<ITypedPropertyBag> bag;
  std::string unique;
  // From here errors are carried along in hr instead of returned, because the refresh further down
  // can be due even after a failure.
  HRESULT hr = profile.IsSet() ? NewBag(&bag) : E_FAIL;
  // Remembered now, since hr may still turn into a failure: a destination that fails after this
  // point is still followed by a refresh.
  const bool bagMade = SUCCEEDED(hr);
  if (SUCCEEDED(hr)) hr = UniqueDestinationName(name, &unique);
  if (SUCCEEDED(hr)) hr = bag->SetString("name", unique.c_str());
  if (SUCCEEDED(hr)) hr = write(bag.Get());
  InterfacePtr<ITypedPropertyBag> destination;
  if (SUCCEEDED(hr)) {
    InterfacePtr<IUnknown> made;
    // The bag only describes the destination. The object the factory makes from it is what the
    // profile and the job's list receive, and `destination` keeps it alive after `made` goes out
    // of scope.
    hr = jobFactory_->CreateFromProperties(CLSID_KVDestination, bag.Get(), made.Receive(), 1, 0);
    if (SUCCEEDED(hr)) hr = destination.QueryFrom(made.Get());
    if (SUCCEEDED(hr)) hr = profile->AppendDestination(destination.Get());
  }
  if (SUCCEEDED(hr)) {
    // A server added without a name shows its display text instead: the host for the push servers,
    // "Pull Server" for the pull server.
    if (unique.empty()) destination->SetString("name", display.c_str());
    // Appended after the profile has accepted the destination, so a refused one never reaches the
    // job's list. Both lists must keep the same order, because MoveDestination uses one index for
    // both.
    AppendOutput(job, destination.Get());
  }
  // With refreshAlways false the views are left alone when the job had no profile or the bag could
  // not be made, as nothing has changed then.
  if (refreshAlways || bagMade) {
    const std::vector<LONG> selection = Selection();
    // The selection is read again because a default job may have been created above; -1 stands for
    // no selection.
    const LONG index = selection.empty() ? -1 : selection.front();
    views_->DestinationList();
    views_->ReevaluateJobReadiness(index, true);
    previews_.RefreshOutputPreview();
    views_->RefreshJobViews(index);
  }
  if (SUCCEEDED(hr)) {
    // A missing output window is no error. When there is one, its result becomes the result of the
    // whole call.
    if (auto output = managers_.Get<IOutputWindowCalls>(ManagerSlot::kOutput); output.IsSet()) {
      hr = output->OutputAdded(display.c_str());
    }
  }
  return hr;
}

// Adds the destination with the host as both address and display text, then brings the job's
// message about variable bit rate up to date.
HRESULT CKestrinProduct::AddStandardServer(ITextObject* name, ITextObject* address, ULONG port,
                                           ITextObject* transport, ITextObject* username, ITextObject* password,
                                           LONG savePassword, ITextObject* path, ITextObject* streamname) {
  const std::string host = NarrowText(address);
  ENGINE_LOG(kLogDiagnostic, "Adding standard server %s:%u as destination.", host.c_str(), static_cast<unsigned>(port));
  HRESULT hr = AddServerDestination(
      NarrowText(name), host,
      [&](ITypedPropertyBag* bag) {
        // The temporary writer lives until the end of this statement, long enough for the chained
        // references and for Result to copy the code out.
        return KeyWriter(bag)
            .Text("pluginType", "k4PushServer")
            .Text("pluginName", "qm-server-k4")
            .Text("address", host)
            .Text("path", NarrowText(path))
            .Number("port", port)
            .Text("transport", NarrowText(transport))
            .Text("username", NarrowText(username))
            .Text("password", NarrowText(password))
            .Flag("savePassword", savePassword)
            .Text("streamname", NarrowText(streamname))
            .Result();
      },
      true);
  // Asked for after the add, because that call may have created the job.
  JobRecord* job = SelectedJob();
  auto main = managers_.Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
  if (SUCCEEDED(hr) && job && main.IsSet()) {
    // A legacy push server cannot carry a variable bit rate.
    if (JobIsVBR(job->sdkJob.Get())) {
      main->AddJobMessage(job, kLegacyPushWithVbr, kLegacyPushText);
    } else {
      // Also clears a message left from an earlier add, when the job still had a variable bit
      // rate.
      main->RemoveJobMessages(job, kLegacyPushWithVbr);
    }
  }
  return hr;
}

// Writes the keys in two groups with a writer each. The host serves as display text, so an unnamed
// destination takes it as its name.
HRESULT CKestrinProduct::AddAdvancedPushServer(ITextObject* name, ITextObject* streamname, ITextObject* path,
                                               ITextObject* authType, ITextObject* address, ULONG port,
                                               ULONG endPort, ITextObject* transport, ITextObject* username,
                                               ITextObject* password, LONG savePassword, LONG enableTCPReconnect,
                                               ULONG TCPReconnectInterval, ULONG metadataResendInterval,
                                               ULONG statisticsUpdateInterval, ITextObject* listenAddress,
                                               LONG allowResends, ULONG fecPercent, ULONG fecOffset,
                                               ULONG multicastTTL) {
  const std::string host = NarrowText(address);
  // Converted once because it is used twice: it is stored as "transport", and it picks the key for
  // the host. "udp/multicast" puts the host under "multicastAddress", other transports put it
  // under "address".
  const std::string transportText = NarrowText(transport);
  ENGINE_LOG(kLogDiagnostic, "Adding Advanced Push server %s as destination.", host.c_str());
  return AddServerDestination(
      NarrowText(name), host,
      [&](ITypedPropertyBag* bag) {
        // The address group first: without its address the destination
        // would be reported as added while it can reach nothing.
        const HRESULT first =
            KeyWriter(bag)
                .Text("pluginType", "pushServer")
                .Text("pluginName", "qm-server-vlt")
                .Text("authType", NarrowText(authType))
                .Text(transportText == "udp/multicast" ? "multicastAddress" : "address", host)
                .Text("path", NarrowText(path))
                .Number("port", port)
                .Number("endPort", endPort)
                .Text("transport", transportText)
                .Text("username", NarrowText(username))
                .Text("password", NarrowText(password))
                .Flag("savePassword", savePassword)
                .Result();
        // The second writer starts from S_OK again, so a failure of the first group has to be
        // returned here or it would be lost.
        if (FAILED(first)) return first;
        return KeyWriter(bag)
            .Flag("enableTCPReconnect", enableTCPReconnect)
            .Number("TCPReconnectInterval", TCPReconnectInterval)
            .Number("metadataResendInterval", metadataResendInterval)
            .Number("statisticsUpdateInterval", statisticsUpdateInterval)
            .Text("listenAddress", NarrowText(listenAddress))
            .Flag("allowResends", allowResends)
            .Number("fecPercent", fecPercent)
            .Number("fecOffset", fecOffset)
            .Number("multicastTTL", multicastTTL)
            .Text("streamname", NarrowText(streamname))
            .Result();
      },
      false);
}

// This kind of server has no remote address, just a listen address and port, so a fixed text takes
// the place of the host in the display.
HRESULT CKestrinProduct::AddAdvancedPullServer(ITextObject* name, ITextObject* streamname, ITextObject* path,
                                               ITextObject* listenAddress, ULONG listenPort, ITextObject* password,
                                               LONG savePassword, ULONG serverTimeout) {
  ENGINE_LOG(kLogDiagnostic, "Adding Advanced Pull server as destination.");
  return AddServerDestination(
      NarrowText(name), "Pull Server",
      [&](ITypedPropertyBag* bag) {
        return KeyWriter(bag)
            .Text("pluginType", "pullServer")
            .Text("pluginName", "qm-server-vlt")
            .Text("path", NarrowText(path))
            .Text("listenAddress", NarrowText(listenAddress))
            .Number("listenPort", listenPort)
            .Text("password", NarrowText(password))
            .Flag("savePassword", savePassword)
            .Number("serverTimeout", serverTimeout)
            .Text("streamname", NarrowText(streamname))
            .Result();
      },
      true);
}

HRESULT CKestrinProduct::ShowServerDestinationWindow() {
  // A new destination: no name of the job's destinations is spared.
  editedDestination_ = -1;
  // The window has to be opened before its manager is asked for below.
  OpenWindow(kWindowServerDestination);
  auto manager = managers_.Get<IUnknown>(ManagerSlot::kServerDestination);
  InterfacePtr<IKestrinWindowManager> window;
  const HRESULT hr = manager.IsSet() ? window.QueryFrom(manager.Get()) : E_FAIL;
  if (FAILED(hr)) return hr;
  reinterpret_cast<IShownWindowManager*>(window.Get())->Show(1);
  return S_OK;
}

HRESULT CKestrinProduct::EditServerDestination(IKVMediaProfile* profile, LONG index, LONG_PTR callerData) {
  // The server destination window edits it; the template window only
  // edits templates.
  OpenWindow(kWindowServerDestination);
  if (auto window = managers_.Get<IServerDestinationWindowCalls>(ManagerSlot::kServerDestination); window.IsSet()) {
    window->EditDestination(profile, index, callerData);
  }
  // Set before the dialog runs, so a name check made meanwhile skips this destination and does not
  // number its own name. ShowServerDestinationWindow sets it back to -1.
  editedDestination_ = index;
  windows_.RunDialog(kWindowServerDestination, callerData);
  return S_OK;
}

HRESULT CKestrinProduct::ShowServerTemplateWindow(LONG_PTR owner) {
  OpenWindow(kWindowServerTemplate);
  windows_.RunDialog(kWindowServerTemplate, owner);
  return S_OK;
}

// This and the next two methods pass the call on to the template window's manager without opening
// the window, and fail when there is no manager.
HRESULT CKestrinProduct::FindServerTemplate(const char* name, IUnknown** found) {
  auto manager = managers_.Get<IServerTemplateWindowCalls>(ManagerSlot::kServerTemplate);
  return manager.IsSet() ? manager->FindServerTemplate(name, found) : E_FAIL;
}

HRESULT CKestrinProduct::AddServerTemplate(const char* name, IUnknown* serverTemplate) {
  auto manager = managers_.Get<IServerTemplateWindowCalls>(ManagerSlot::kServerTemplate);
  return manager.IsSet() ? manager->AddServerTemplate(name, serverTemplate) : E_FAIL;
}

// Without a template window manager the answer is 0, so no name counts as taken.
LONG CKestrinProduct::IsServerTemplateNameInUse(const char* name) {
  auto manager = managers_.Get<IServerTemplateWindowCalls>(ManagerSlot::kServerTemplate);
  return manager.IsSet() ? manager->IsServerTemplateNameInUse(name) : 0;
}

// Moves a destination within the SDK profile and then repeats the move in the job's outputs and
// outputStates, so one index keeps meaning the same destination in all three.
HRESULT CKestrinProduct::MoveDestination(LONG from, LONG to) {
  JobRecord* job = SelectedJob();
  auto profile = job ? MediaProfileOf(*job) : InterfacePtr<IKVMediaProfile>();
  if (!profile.IsSet()) return E_FAIL;
  const LONG count = static_cast<LONG>(job->outputs.size());
  // Both positions must lie between 0 and count - 1, so an empty list refuses every move.
  if (from < 0 || from >= count || to < 0 || to >= count) return E_FAIL;
  // The profile goes first: when it refuses, the job's own lists are still untouched.
  const HRESULT hr = profile->MoveDestination(from, to);
  if (FAILED(hr)) return hr;
  {
    // Both vectors change under one lock, so another holder of the queue's mutex cannot see
    // outputs and states out of step.
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    auto output = std::move(job->outputs[from]);
    job->outputs.erase(job->outputs.begin() + from);
    // `to` is the final position, counted after the erase. Moving 0 to 2 in A B C D leaves B C D
    // and then gives B C A D; moving 3 to 1 gives A D B C. With `to` at count - 1 this inserts at
    // the end.
    job->outputs.insert(job->outputs.begin() + to, std::move(output));
    // The range check above looked at outputs alone, so outputStates must hold one entry for each
    // output.
    const JobOutputState state = job->outputStates[from];
    job->outputStates.erase(job->outputStates.begin() + from);
    job->outputStates.insert(job->outputStates.begin() + to, state);
  }
  // Called after the lock is released, so the refresh does not run while this thread holds the
  // mutex.
  views_->DestinationList();
  return S_OK;
}

namespace {

// The server destination window, made to exist first.
template <class Call>
HRESULT WithServerWindow(CKestrinProduct& product, Call call) {
  product.OpenWindow(kWindowServerDestination);
  auto manager = product.Managers().Get<IServerDestinationWindowCalls>(ManagerSlot::kServerDestination);
  // The call gets a borrowed pointer that `manager` keeps alive until it returns; without a
  // manager the call is not made.
  return manager.IsSet() ? call(manager.Get()) : E_FAIL;
}

}  // namespace

// This and the next two methods carry changes of the templates over to the server destination
// window's list, opening that window if needed.
HRESULT CKestrinProduct::TemplateAdded(const char* name) {
  return WithServerWindow(*this, [&](IServerDestinationWindowCalls* window) { return window->AppendTemplateName(name); });
}

HRESULT CKestrinProduct::TemplateRemoved(LONG position) {
  return WithServerWindow(*this, [&](IServerDestinationWindowCalls* window) { return window->RemoveTemplateItem(position); });
}

// Inserts the name at the position and removes nothing itself.
HRESULT CKestrinProduct::TemplateRenamed(const char* name, LONG position) {
  return WithServerWindow(*this,
                          [&](IServerDestinationWindowCalls* window) { return window->InsertTemplateName(name, position); });
}

// On success of the creation the caller owns a reference to the lister and has to release it.
// Until then *lister stays null.
HRESULT CKestrinProduct::ListSettingsFiles(IUnknown** lister, const char* folder) {
  if (!lister) return E_POINTER;
  *lister = nullptr;
  if (!jobFactory_.IsSet()) return E_FAIL;
  InterfacePtr<IUnknown> made;
  InterfacePtr<ISettingsFileList> list;
  HRESULT hr = jobFactory_->CreateInstance(CLSID_SettingsFileList, made.Receive());
  if (SUCCEEDED(hr)) hr = list.QueryFrom(made.Get());
  if (FAILED(hr)) return hr;
  *lister = list.Get();
  (*lister)->AddRef();
  // The lister has been handed over already, so the caller holds it even when reading the folder
  // fails.
  return list->ReadFolder(folder);
}
