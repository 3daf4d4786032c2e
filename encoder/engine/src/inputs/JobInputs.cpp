// The inputs of the selected jobs: a media file, capture devices or an
// empty input of a type; removing an input; the capture length; the input
// preview's capture dialogs.
#include <algorithm>

#include "EngineLog.h"
#include "engine/JobBags.h"
#include "engine/JobOutputRules.h"
#include "engine/JobQueries.h"
#include "engine/KestrinProduct.h"
#include "engine/ManagerOperations.h"
#include "engine/PrefilterRecords.h"
#include "foundation/EncodingSettings.h"
#include "engine/BusyCursor.h"
#include "engine/EngineHelpers.h"
#include "jobmodel/FilterChainFace.h"
#include "jobmodel/TimeValueFace.h"
#include "kestrin/MainWindowManagerFace.h"
#include "kestrin/VideoFiltersFaces.h"

namespace {

// Both codes have the top bit set, hence the casts to the signed LONG. An input that is taken
// clears both messages from its job, and AddInputFile puts the first one on when it fails.
constexpr LONG kInputUnusable = static_cast<LONG>(0x80000000);
constexpr LONG kInputMissing = static_cast<LONG>(0x80000001);
constexpr char kCroppingPrefilter[] = "qm-prefilter-inputcropping";
constexpr char kUnrecognizedFormat[] =
    "The file %s does not contain recognized data for encoding.  See log for details.";

// A null input gives an unset pointer, so callers can pass a job's previous input without a test
// and ask IsSet on the answer.
InterfacePtr<IKVFilterChain> ChainOf(ITypedPropertyBag* input) {
  InterfacePtr<IKVFilterChain> chain;
  if (input) chain.QueryFrom(input);
  return chain;
}

}  // namespace

// The factory is tested here and not in NewInput, which uses it straight away. Callers therefore
// make their settings bag first and go on to NewInput only if that worked.
HRESULT CKestrinProduct::NewBag(InterfacePtr<ITypedPropertyBag>* bag) {
  if (!jobFactory_.IsSet()) return E_FAIL;
  InterfacePtr<IUnknown> made;
  const HRESULT hr = jobFactory_->CreateInstance(IID_ITypedPropertyBag, made.Receive());
  return SUCCEEDED(hr) ? bag->QueryFrom(made.Get()) : hr;
}

// Success means an input object was made, not that its source can be used: an input that failed to
// start is told by its "Status" text, which callers read afterwards.
HRESULT CKestrinProduct::NewInput(ITypedPropertyBag* settings, InterfacePtr<IKVFilterChain>* input) {
  InterfacePtr<IUnknown> made;
  const HRESULT hr = jobFactory_->CreateFromProperties(CLSID_KVInput, settings, made.Receive(), 1, 0);
  return SUCCEEDED(hr) ? input->QueryFrom(made.Get()) : hr;
}

HRESULT CKestrinProduct::AddDefaultAudioGain(IKVFilterChain* chain, double gain) {
  if (!chain) return E_INVALIDARG;
  const ULONG count = chain->GetFilterCount();
  for (ULONG index = 0; index < count; ++index) {
    InterfacePtr<ITypedPropertyBag> entry;
    if (SUCCEEDED(chain->GetFilter(index, entry.Receive())) &&
        BagTextIs(entry.Get(), "pluginType", "audioGainPrefilter"))
      return E_FAIL;
  }
  InterfacePtr<ITypedPropertyBag> record;
  HRESULT hr = NewPrefilterRecord(jobFactory_.Get(), "audioGainPrefilter", record.Receive());
  if (SUCCEEDED(hr)) hr = record->SetDouble("gain", gain);
  if (SUCCEEDED(hr)) hr = record->SetBool("enabled", TRUE);
  return SUCCEEDED(hr) ? AppendPrefilter(jobFactory_.Get(), chain, record.Get()) : hr;
}

// Replaces the whole list, so a job holds one input afterwards, or none when input is null. The
// queue mutex is taken here and is a plain std::mutex, so a caller must not hold it already. The
// sdk job is not touched; callers keep it in step with their own SetInput.
void CKestrinProduct::SetJobInput(JobRecord* job, ITypedPropertyBag* input) {
  std::lock_guard<std::mutex> guard(queue_.Mutex());
  job->inputs.clear();
  if (input) job->inputs.emplace_back(input);
}

// Reverses a copy of the selection, so 0, 2, 5 is worked through as 5, 2, 0. Being a copy, it does
// not move when the selection changes during the work.
std::vector<LONG> CKestrinProduct::SelectedJobsLastFirst() {
  std::vector<LONG> indices = Selection();
  std::reverse(indices.begin(), indices.end());
  return indices;
}

// Without an output window or a job, *result keeps its value, so callers set it beforehand.
// Otherwise the window's own answer overwrites it.
void CKestrinProduct::TellOutputInputSize(JobRecord* job, HRESULT* result, bool reset) {
  auto output = managers_.Get<IOutputWindowCalls>(ManagerSlot::kOutput);
  if (!output.IsSet() || !job) return;
  LONG width = 0, height = 0, video = 0, audio = 0;
  OutputPictureSize(*job, &width, &height, &video, &audio);
  if (reset) output->ResetOutputSize();
  *result = output->SetInputSize(width, height, video, audio);
}

// Gives the size of the picture that reaches the output, and 1 or 0 for video and audio. An
// enabled cropping wins over the input's own size: a 1920 by 1080 input cropped to 1280 by 720
// gives 1280 by 720, and 1920 by 1080 again once the cropping is disabled.
void CKestrinProduct::OutputPictureSize(const JobRecord& job, LONG* width, LONG* height, LONG* video, LONG* audio) {
  auto input = FirstInputOf(job);
  *width = *height = *video = *audio = 0;
  // The four values are zeroed before this return, so a job without an input reads as zero size
  // with neither medium.
  if (!input.IsSet()) return;
  const std::string status = BagString(input.Get(), "Status");
  // A failed input keeps both flags at 0 whatever it claims to have, which also rules out its own
  // size below.
  if (status != "Error" && status != "initializationFailed") {
    BOOL flag = FALSE;
    if (SUCCEEDED(input->GetBool("hasVideo", &flag))) *video = flag ? 1 : 0;
    flag = FALSE;
    if (SUCCEEDED(input->GetBool("hasAudio", &flag))) *audio = flag ? 1 : 0;
  }
  InterfacePtr<ITypedPropertyBag> cropping;
  BOOL enabled = FALSE;
  ULONG value = 0;
  // The three tests run in order: cropping is read only after FindPrefilter found it. A missing,
  // unreadable or disabled cropping falls through to the input's own size.
  if (SUCCEEDED(FindPrefilter(ChainOf(input.Get()).Get(), kCroppingPrefilter, cropping.Receive(), nullptr)) &&
      SUCCEEDED(cropping->GetBool("enabled", &enabled)) && enabled) {
    if (SUCCEEDED(cropping->GetUInt32("width", &value))) *width = static_cast<LONG>(value);
    if (SUCCEEDED(cropping->GetUInt32("height", &value))) *height = static_cast<LONG>(value);
  } else if (*video) {
    if (SUCCEEDED(input->GetUInt32("inputWidth", &value))) *width = static_cast<LONG>(value);
    if (SUCCEEDED(input->GetUInt32("inputHeight", &value))) *height = static_cast<LONG>(value);
  }
}

// Gives each selected job an input made from path. With noFallback 0, an input that cannot be read
// is swapped for one with an empty file name and the call fails; with noFallback set, the
// unreadable input is accepted. An empty path with nothing selected does nothing, so no job is
// made for it.
HRESULT CKestrinProduct::AddInputFile(const char* path, LONG noFallback) {
  if (!path) return E_POINTER;
  ENGINE_LOG(kLogDiagnostic, "Adding input file %s.", path);
  BusyCursor busy(cursorService_.Get());
  bool created = false;
  if (Selection().empty()) {
    if (!*path) return S_OK;
    const HRESULT hr = CreateDefaultJob(1);
    if (FAILED(hr)) return hr;
    // Remembered so that the failure branch takes away the job made here, and never one that was
    // there before.
    created = true;
  }
  const std::vector<LONG> indices = SelectedJobsLastFirst();
  const bool onlyOne = indices.size() == 1;
  auto main = managers_.Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
  HRESULT result = S_OK;
  // The selection is read again on each turn because calls in the body can change it, while the
  // indices come from the copy. The second test keeps turn inside that copy should the selection
  // grow.
  for (size_t turn = 0; turn < Selection().size() && turn < indices.size(); ++turn) {
    const LONG index = indices[turn];
    LONG jobIndex = index;
    JobRecord* job = Job(index);
    InterfacePtr<IKVFilterChain> input;
    InterfacePtr<ITypedPropertyBag> previousInput;
    std::string status;
    // After one job has failed, the jobs that follow are not tried with the file; they just get
    // the message at the end of the turn.
    if (SUCCEEDED(result)) {
      InterfacePtr<ITypedPropertyBag> settings;
      result = job ? NewBag(&settings) : E_FAIL;
      if (SUCCEEDED(result)) result = settings->SetString("filename", path);
      if (SUCCEEDED(result)) result = settings->SetString("pluginType", "avFileInput");
      if (SUCCEEDED(result)) result = NewInput(settings.Get(), &input);
      if (SUCCEEDED(result)) {
        const char* read = nullptr;
        const bool readable = SUCCEEDED(input->GetString("Status", &read)) && read;
        status = readable ? read : "";
        // A status that cannot be read counts as a failure, the same as the two failure texts.
        if ((!readable || status == "initializationFailed" || status == "Error") && !noFallback) {
          // The inner call walks the selection itself and gives its jobs the empty file input. Its
          // 1 stops a further fallback, so the nesting ends there. It must come before the message
          // below is added, since a job that takes its input has that message removed.
          AddInputFile("", 1);
          result = E_FAIL;
          if (onlyOne) views_->StopPreviews();
        }
      }
      if (SUCCEEDED(result)) {
        // This reference keeps the old input alive after RemoveInput has emptied the job, both for
        // copying its prefilters and for putting it back.
        previousInput = FirstInputOf(*job);
        if (auto previous = ChainOf(previousInput.Get()); previous.IsSet()) {
          // Cropping is dropped from the copy: the old input stays whole
          // for a job that cannot take the new one.
          CopyPrefilters(previous.Get(), input.Get());
          RemoveAllPrefilters(input.Get(), kCroppingPrefilter);
          // Empties the sdk job and the record, and releases the devices of a capture input.
          // Notify is 0 because the views are refreshed once, further down, when the new input is
          // in place.
          RemoveInput(0, 0, 0, &jobIndex);
        }
      }
      if (input.IsSet()) AddDefaultAudioGain(input.Get(), 0.0);
      if (SUCCEEDED(result)) {
        result = job->sdkJob.IsSet() ? job->sdkJob->SetInput(input.Get()) : E_FAIL;
        // A job that cannot take the new input keeps the one it had.
        SetJobInput(job, SUCCEEDED(result) ? input.Get() : previousInput.Get());
        // RemoveInput set the sdk job's input to null, so restoring the record alone would leave
        // the two with different inputs.
        if (FAILED(result) && previousInput.IsSet() && job->sdkJob.IsSet()) job->sdkJob->SetInput(previousInput.Get());
      }
      // An output file is proposed only for an input that started and a job without a file
      // destination, so a destination the user already has is not joined by a second one.
      if (SUCCEEDED(result) && status != "initializationFailed" && status != "Error" &&
          CountFileDestinations(*job) == 0) {
        if (std::string output; AutomaticOutputPath(path, &output)) AddDestinationFile(output.c_str(), &jobIndex);
      }
      if (SUCCEEDED(result)) {
        if (main.IsSet()) {
          main->RemoveJobMessages(job, kInputUnusable);
          main->RemoveJobMessages(job, kInputMissing);
        }
        views_->DestinationList();
        views_->ReevaluateJobReadiness(index, true);
        views_->RefreshJobViews(index);
        views_->RefreshSelectedJob(true);
      }
    }
    if (FAILED(result)) {
      const std::string text = FillIn(kUnrecognizedFormat, path);
      if (created) {
        // The job made above is the last in the list: with 4 jobs now, it is index 3. Its error
        // goes to the main window's own text, because a message added to the job would vanish with
        // it.
        const LONG last = JobCount() - 1;
        RemoveJobs(1, &last, 0, 1);
        if (main.IsSet()) main->ShowErrorText(text.c_str());
        break;
      }
      if (main.IsSet() && job) main->AddJobMessage(job, kInputUnusable, text.c_str());
    } else if (onlyOne) {
      // With several jobs selected the output window is left alone. This call replaces result with
      // the window's answer.
      TellOutputInputSize(job, &result, true);
    }
  }
  return result;
}

// Both capture entry points only narrow their texts and pass them on in the order video, audio,
// duration.
HRESULT CKestrinProduct::AddCaptureInput(LONG, ITextObject* video, ITextObject* audio, ITextObject* duration) {
  return AddCaptureInputTexts(NarrowText(video), NarrowText(audio), NarrowText(duration));
}

HRESULT CKestrinProduct::AddCaptureSource(ITextObject*, ITextObject* videoDevice, ITextObject* audioDevice,
                                          ITextObject* liveDuration) {
  return AddCaptureInputTexts(NarrowText(videoDevice), NarrowText(audioDevice), NarrowText(liveDuration));
}

// Gives capture inputs to the selected jobs, or to target alone, selected or not. An empty device
// or duration text leaves its key out of the settings. The first failure ends the work: that job
// gets its old input back, jobs already done keep the new one, and a job made here is removed.
HRESULT CKestrinProduct::AddCaptureInputTexts(const std::string& video, const std::string& audio,
                                              const std::string& duration, JobRecord* target) {
  auto main = managers_.Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
  if (main.IsSet()) main->RefreshMainWindow();
  BusyCursor busy(cursorService_.Get());
  HRESULT result = S_OK;
  bool created = false;
  std::vector<LONG> indices;
  if (target) {
    indices.push_back(IndexOf(target));
    // A negative index means target is not in the job list, so there is nothing to work on.
    if (indices.front() < 0) return E_FAIL;
  } else {
    if (Selection().empty()) {
      // Nothing selected and no device named: no job is made, and this is not an error.
      if (video.empty() && audio.empty()) return S_OK;
      result = CreateDefaultJob(1);
      created = SUCCEEDED(result);
    }
    indices = SelectedJobsLastFirst();
  }
  // The selected job's views follow only when it is the one job worked on.
  const bool onlyOne = target ? Selection() == indices : indices.size() == 1;
  // A target skips the selection test, since its job is worked on even when nothing is selected.
  for (size_t turn = 0; SUCCEEDED(result) && (target || turn < Selection().size()) && turn < indices.size(); ++turn) {
    const LONG index = indices[turn];
    JobRecord* job = Job(index);
    ENGINE_LOG(kLogDiagnostic1, "Adding input capture device: Audio:%s Video:%s.", audio.c_str(), video.c_str());
    InterfacePtr<ITypedPropertyBag> settings;
    result = job ? NewBag(&settings) : E_FAIL;
    if (SUCCEEDED(result) && !audio.empty()) result = settings->SetString("audioDeviceID", audio.c_str());
    if (SUCCEEDED(result) && !video.empty()) result = settings->SetString("videoDeviceID", video.c_str());
    if (SUCCEEDED(result)) result = settings->SetString("pluginType", "captureInput");
    if (SUCCEEDED(result) && !duration.empty()) {
      InterfacePtr<IUnknown> made;
      InterfacePtr<IKVTimeValue> time;
      // The duration is stored as a time object, not as text. A text that SetText refuses fails
      // the turn, and the restoring branch below then puts the old input back.
      result = jobFactory_->CreateInstance(CLSID_KVTimeValue, made.Receive());
      if (SUCCEEDED(result)) result = time.QueryFrom(made.Get());
      if (SUCCEEDED(result)) result = time->SetText(duration.c_str());
      if (SUCCEEDED(result)) result = settings->SetObject("duration", time.Get());
    }
    if (SUCCEEDED(result) && onlyOne) {
      views_->ClearCaptureMenus();
      views_->StopPreviews();
    }
    // The old input gives its devices back for the new one, which may use
    // them, but stays whole until the new one is set: a job that cannot take
    // the new input keeps it.
    InterfacePtr<ITypedPropertyBag> previousInput = job ? FirstInputOf(*job) : InterfacePtr<ITypedPropertyBag>();
    // Matches the condition under which RemoveInput gives devices back. It is read before that
    // call, and tells the failure branch whether there are devices to reclaim.
    const bool previousGivesBack = BagTextIs(previousInput.Get(), "pluginType", "captureInput") &&
                                   BagTextIs(previousInput.Get(), "Status", "Okay");
    // Runs even when result has already failed, which is harmless to the job because the failure
    // branch sets previousInput again.
    if (ChainOf(previousInput.Get()).IsSet()) {
      LONG jobIndex = index;
      RemoveInput(0, 0, 0, &jobIndex);
    }
    InterfacePtr<IKVFilterChain> input;
    if (SUCCEEDED(result)) {
      if (auto output = managers_.Get<IOutputWindowCalls>(ManagerSlot::kOutput); output.IsSet()) {
        // A refusal by the output window counts as a failure of this job, so no new input is made
        // and the old one returns.
        result = output->ResetOutputSize();
      }
      if (SUCCEEDED(result)) result = NewInput(settings.Get(), &input);
    }
    const char* status = nullptr;
    // The device entries, the unavailable notice and the dialog menus are handled only when
    // onlyOne holds, and only once the new input has a readable status.
    if ((!video.empty() || !audio.empty()) && onlyOne && SUCCEEDED(result) &&
        SUCCEEDED(input->GetString("Status", &status)) && status) {
      IUnknown* owner = job->sdkJob.Get();
      // An input that failed to start is not an error here: it still becomes the job's input. The
      // difference is that its devices are entered through Acquire instead of SetOwner, the main
      // window is told they are unavailable, and the capture menus are cleared.
      const bool failedStart = std::string(status) == "initializationFailed";
      for (const std::string* name : {&audio, &video}) {
        // An input with just one device leaves the other name empty, and an empty name must not
        // reach the device list.
        if (name->empty()) continue;
        if (failedStart) {
          owner->AddRef();  // Acquire takes a reference over
          devices_.Acquire(name->c_str(), owner, 1);
        } else {
          devices_.SetOwner(name->c_str(), owner, 1);
        }
      }
      if (main.IsSet()) main->SetCaptureDeviceUnavailable(failedStart ? 1 : 0);
      if (failedStart) {
        views_->ClearCaptureMenus();
      } else {
        jobViews_.ShowCaptureDialogMenus(input.Get());
      }
    }
    if (SUCCEEDED(result)) {
      // RemoveInput has emptied the job by now, but previousInput still holds the old prefilters.
      // The cropping is dropped because it was set for the old picture.
      if (auto previous = ChainOf(previousInput.Get()); previous.IsSet()) {
        CopyPrefilters(previous.Get(), input.Get());
        RemoveAllPrefilters(input.Get(), kCroppingPrefilter);
      }
    }
    if (input.IsSet()) AddDefaultAudioGain(input.Get(), 0.0);
    if (SUCCEEDED(result)) result = job->sdkJob.IsSet() ? job->sdkJob->SetInput(input.Get()) : E_FAIL;
    if (FAILED(result)) {
      // Undoes RemoveInput in its parts: the record's list, the sdk job's input, and the devices
      // if they had been given back. Leaving one out would put the record, the sdk job and the
      // device list at odds.
      if (previousInput.IsSet()) {
        SetJobInput(job, previousInput.Get());
        if (job->sdkJob.IsSet()) job->sdkJob->SetInput(previousInput.Get());
        if (previousGivesBack) ReclaimCaptureDevices(job, previousInput.Get());
      }
      break;
    }
    // The record takes the new input only after the sdk job has accepted it.
    SetJobInput(job, input.Get());
    if (onlyOne) views_->RefreshSelectedJob(true);
    if (main.IsSet()) {
      main->RemoveJobMessages(job, kInputUnusable);
      main->RemoveJobMessages(job, kInputMissing);
    }
    views_->ReevaluateJobReadiness(index, true);
    views_->RefreshJobViews(index);
    if (onlyOne) TellOutputInputSize(job, &result, true);
  }
  // Applies only to the job made for an empty selection, which is the last in the list.
  if (FAILED(result) && created) {
    const LONG last = JobCount() - 1;
    RemoveJobs(1, &last, 0, 1);
  }
  return result;
}

// Works on the first selected job; -1 asks AddNullInputTo to make a new job.
HRESULT CKestrinProduct::AddNullInput(const char* pluginType, LONG notify) {
  const std::vector<LONG> selection = Selection();
  return AddNullInputTo(selection.empty() ? -1 : selection.front(), pluginType, notify);
}

// The new input has a plugin type and no source. It takes over the old input's prefilters, here
// including the cropping, and notify decides whether the views are told. A negative index makes a
// default job and works on that.
HRESULT CKestrinProduct::AddNullInputTo(LONG index, const char* pluginType, LONG notify) {
  if (!pluginType) return E_POINTER;
  ENGINE_LOG(kLogDiagnostic1, "Product class adding null input with type: %s", pluginType);
  HRESULT result = S_OK;
  bool created = false;
  if (index < 0) {
    result = CreateDefaultJob(1);
    created = SUCCEEDED(result);
    // The new job stands at the end of the list, so the index moves from -1 to the last position
    // for the rest of the method.
    if (created) index = JobCount() - 1;
  }
  JobRecord* job = Job(index);
  InterfacePtr<IKVFilterChain> input;
  if (SUCCEEDED(result)) {
    InterfacePtr<ITypedPropertyBag> settings;
    result = job ? NewBag(&settings) : E_FAIL;
    if (SUCCEEDED(result)) result = settings->SetString("pluginType", pluginType);
    if (SUCCEEDED(result)) result = NewInput(settings.Get(), &input);
  }
  if (job) {
    // The prefilters have to be copied before SetJobInput empties the list, which is where the old
    // input is read from.
    if (auto previous = ChainOf(FirstInputOf(*job).Get()); previous.IsSet() && input.IsSet()) {
      CopyPrefilters(previous.Get(), input.Get());
    }
    SetJobInput(job, nullptr);
  }
  if (!Selection().empty()) views_->StopPreviews();
  // job needs no test: result can be a success here only if the job was found above.
  if (SUCCEEDED(result)) result = job->sdkJob.IsSet() ? job->sdkJob->SetInput(input.Get()) : E_FAIL;
  if (SUCCEEDED(result)) SetJobInput(job, input.Get());
  if (SUCCEEDED(result) && notify) {
    views_->ReevaluateJobReadiness(index, true);
    views_->RefreshJobViews(index);
  } else if (created) {
    RemoveJobs(1, &index, 0, 0);
  }
  views_->ClearCaptureMenus();
  // The job may have been removed just above, so its pointer is used only if the list still has it
  // at this index.
  if (SUCCEEDED(result) && job && Job(index) == job) {
    if (auto output = managers_.Get<IOutputWindowCalls>(ManagerSlot::kOutput); output.IsSet()) {
      LONG width = 0, height = 0, video = 0, audio = 0;
      OutputPictureSize(*job, &width, &height, &video, &audio);
      result = output->SetInputSize(width, height, video, audio);
    }
  }
  // The selected job's empty input shows nothing until the selection
  // handler starts over.
  if (const std::vector<LONG> selection = Selection(); !selection.empty() && selection.front() == index) {
    previews_.TurnWindowsOff();
  }
  if (notify) views_->SelectionChanged();
  return result;
}

// A null jobIndex means the first selected job. With replaceWithNull the job ends up with an empty
// input of the same plugin type, otherwise with none. Callers about to set another input pass 0
// for notify, to spare the views an in-between state.
HRESULT CKestrinProduct::RemoveInput(LONG inputIndex, LONG replaceWithNull, LONG notify, LONG* jobIndex) {
  const std::vector<LONG> selection = Selection();
  const LONG index = jobIndex ? *jobIndex : selection.empty() ? -1 : selection.front();
  JobRecord* job = Job(index);
  if (!job || inputIndex < 0 || static_cast<size_t>(inputIndex) >= job->inputs.size()) return E_FAIL;
  // Previews stop before the devices are given back, so that they are not still running on a
  // released device.
  views_->StopPreviews();
  InterfacePtr<ITypedPropertyBag> input = job->inputs[inputIndex];
  if (BagTextIs(input.Get(), "pluginType", "captureInput")) {
    // The capture menus go only when this job is the whole selection.
    if (selection.size() == 1 && selection.front() == index) views_->ClearCaptureMenus();
    // A capture input with status Okay gives its devices back, and the unavailable notice is
    // withdrawn. With another status, only the job's ownership entries are removed.
    if (BagTextIs(input.Get(), "Status", "Okay")) {
      GiveBackCaptureDevices(input.Get());
      if (auto main = managers_.Get<IKestrinMainWindowManager>(ManagerSlot::kMain); main.IsSet()) {
        main->SetCaptureDeviceUnavailable(0);
      }
    } else {
      devices_.RemoveOwner(job->sdkJob.Get());
    }
  }
  HRESULT result = S_OK;
  if (replaceWithNull) {
    // The type is copied first, because AddNullInputTo empties the list it is read from.
    const std::string type = BagString(job->inputs.front().Get(), "pluginType");
    result = AddNullInputTo(index, type.c_str(), notify);
    if (FAILED(result)) return result;
  } else {
    // The sdk job and the record are emptied together, so neither keeps an input the other has
    // lost.
    if (job->sdkJob.IsSet()) job->sdkJob->SetInput(nullptr);
    SetJobInput(job, nullptr);
  }
  // Readiness is worked out again even without notify, since a job that lost its input may no
  // longer be ready.
  views_->ReevaluateJobReadiness(index, notify != 0);
  if (notify) {
    views_->RefreshJobViews(index);
    if (!selection.empty() && selection.front() == index) previews_.TurnInputWindowOff();
    if (auto output = managers_.Get<IOutputWindowCalls>(ManagerSlot::kOutput); output.IsSet()) {
      result = output->ResetOutputSize();
    }
    views_->SelectionChanged();
  }
  return result;
}

// Works on the first selected job and goes by its input's status. An input that is Okay or failed
// to start has its duration changed in place; a hibernating one is replaced by a new capture
// input. The views are refreshed in either case.
HRESULT CKestrinProduct::SetCaptureDuration(const char* duration) {
  const std::vector<LONG> selection = Selection();
  JobRecord* job = selection.empty() ? nullptr : Job(selection.front());
  InterfacePtr<ITypedPropertyBag> input;
  if (!job || !job->sdkJob.IsSet() || FAILED(job->sdkJob->GetInput(input.Receive())) || !input.IsSet()) {
    return E_FAIL;
  }
  const std::string status = BagString(input.Get(), "Status");
  HRESULT result = E_FAIL;
  if (status == "Okay" || status == "initializationFailed") {
    InterfacePtr<IUnknown> made;
    InterfacePtr<IKVTimeValue> time;
    result = jobFactory_->CreateInstance(CLSID_KVTimeValue, made.Receive());
    if (SUCCEEDED(result)) result = time.QueryFrom(made.Get());
    // A null duration is passed on as an empty text.
    if (SUCCEEDED(result)) result = time->SetText(duration ? duration : "");
    if (SUCCEEDED(result)) result = input->SetObject("duration", time.Get());
  } else if (status == "Hibernating") {
    // The devices come from the settings the user gave. Their IDs are turned into device names
    // first, with 1 asking for the audio device and 0 for the video device.
    InterfacePtr<ITypedPropertyBag> user;
    input->GetBag("userSpecifiedPropBag", user.Receive());
    const std::string audio = CaptureDeviceName(BagString(user.Get(), "audioDeviceID"), 1);
    const std::string video = CaptureDeviceName(BagString(user.Get(), "videoDeviceID"), 0);
    AddCaptureInputTexts(video, audio, duration ? duration : "");
  }
  views_->ReevaluateJobReadiness(selection.front(), true);
  views_->RestartSelectedPreviews();
  ShowSelectedSource();
  return result;
}

// Makes a new input with the old one serving as its settings, copies the prefilters over and swaps
// it in. On false the record's list is as it was.
bool CKestrinProduct::RecreateCaptureInput(JobRecord* job, ITypedPropertyBag* input) {
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKVFilterChain> remade;
  if (!job || !input || !jobFactory_.IsSet() || !job->sdkJob.IsSet() ||
      FAILED(jobFactory_->CreateFromProperties(CLSID_KVInput, input, made.Receive(), 0, 0)) ||
      FAILED(remade.QueryFrom(made.Get()))) {
    return false;
  }
  if (auto previous = ChainOf(input); previous.IsSet()) CopyPrefilters(previous.Get(), remade.Get());
  if (FAILED(job->sdkJob->SetInput(remade.Get()))) return false;
  // The queue mutex covers just the list change, not the work of making the input. Unlike
  // SetJobInput, this replaces the first entry and leaves others in place.
  std::lock_guard<std::mutex> guard(queue_.Mutex());
  if (job->inputs.empty()) {
    job->inputs.emplace_back(remade.Get());
  } else {
    job->inputs.front() = InterfacePtr<ITypedPropertyBag>(remade.Get());
  }
  return true;
}

// Shows the capture dialog numbered value. If the device refuses while the input preview runs, the
// previews are stopped and the dialog is tried once more. Without capture dialogs the result is
// E_FAIL, yet the views are still refreshed.
HRESULT CKestrinProduct::RefreshInputPreview(LONG_PTR value) {
  // The output window shows the picture's size: a dialog that changes it
  // (a device's format) starts the window's size over.
  auto output = managers_.Get<IOutputWindowCalls>(ManagerSlot::kOutput);
  // The job and its size are noted before the dialog opens, to compare with afterwards: 640 by 480
  // turning into 1280 by 720 resets the output window, while an unchanged size leaves it alone.
  const std::vector<LONG> before = Selection();
  JobRecord* sized = output.IsSet() && !before.empty() ? Job(before.front()) : nullptr;
  LONG width = 0, height = 0, video = 0, audio = 0;
  if (sized) OutputPictureSize(*sized, &width, &height, &video, &audio);
  // The preview object is the control of the selected input's capture dialogs.
  // Its argument is the value the host argument gave at start-up, which
  // gives none.
  constexpr LONG_PTR kPreviewArgument = 0;
  const bool held = jobViews_.HasCaptureDialogs();
  HRESULT result = held ? jobViews_.ShowCaptureDialog(static_cast<LONG>(value), kPreviewArgument) : E_FAIL;
  if (FAILED(result) && held) {
    // A device busy with the input preview may refuse its dialog.
    const bool previewed = previews_.InputPreviewRunning();
    views_->StopPreviews();
    // Whether the preview ran was asked before it was stopped. If it did not run, stopping it
    // freed nothing and a second try would be pointless.
    if (previewed) result = jobViews_.ShowCaptureDialog(static_cast<LONG>(value), kPreviewArgument);
  }
  views_->RefreshSelectedJob(true);
  if (SUCCEEDED(result) && sized) {
    LONG newWidth = 0, newHeight = 0;
    OutputPictureSize(*sized, &newWidth, &newHeight, &video, &audio);
    // Kept apart from result, so that the output window's answer does not change what is reported
    // about the dialog.
    HRESULT told = S_OK;
    if (newWidth != width || newHeight != height) TellOutputInputSize(sized, &told, true);
  }
  ShowSelectedSource();
  return result;
}

// With nothing selected the window gets a null input, which is passed on as it is. The 1 tells it
// that more than one job is selected, though the input is that of the first.
void CKestrinProduct::ShowSelectedSource() {
  auto source = managers_.Get<ISelectionWindowCalls>(ManagerSlot::kSourceProperties);
  if (!source.IsSet()) return;
  const std::vector<LONG> selection = Selection();
  JobRecord* job = selection.empty() ? nullptr : Job(selection.front());
  auto first = job ? FirstInputOf(*job) : InterfacePtr<ITypedPropertyBag>();
  source->SetSelected(first.Get(), selection.size() > 1 ? 1 : 0);
}

// The index only goes to the log; the same windows open for each input.
HRESULT CKestrinProduct::EditInput(LONG index) {
  ENGINE_LOG(kLogDiagnostic1, "Product class received Edit Input message for input %i", static_cast<int>(index));
  OpenWindow(kWindowInputs);
  if (auto filters = managers_.Get<IKestrinVideoFiltersWindowManager>(ManagerSlot::kVideoFilters); filters.IsSet()) {
    filters->ShowWindow(1);
  }
  return S_OK;
}

// An index outside the job's inputs is ignored and the earlier choice stays; the answer is S_OK
// even then.
HRESULT CKestrinProduct::SelectInput(LONG index) {
  JobRecord* job = SelectedJob();
  if (job && index >= 0 && static_cast<size_t>(index) < job->inputs.size()) job->fields[1] = index;
  return S_OK;
}
