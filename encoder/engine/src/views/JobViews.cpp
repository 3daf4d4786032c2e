// The job views: refreshes of the windows that show jobs and the work of
// the deferred notifications on the GUI thread.
#include "engine/JobViews.h"

#include "engine/JobBags.h"
#include "engine/JobMedia.h"
#include "engine/JobQueries.h"
#include "engine/KestrinProduct.h"
#include "engine/ManagerOperations.h"
#include "engine/PrefilterSettings.h"
#include "jobmodel/BagString.h"
#include "kestrin/AudioMeterFaces.h"
#include "kestrin/MainWindowManagerFace.h"
#include "kestrin/StatisticsManagerFaces.h"
#include "kestrin/VideoFiltersFaces.h"

namespace {

// Matched as the beginning of the job's status text, so the two wordings must change together, or
// a first pass would count as kind 0.
constexpr char kFirstPassText[] = "Analyzing (1st pass)";

}  // namespace

// Callers hold the queue mutex, as state and statusText are read here. A status such as "Analyzing
// (1st pass)...42%" gives 1, other text of an encoding job 0, a done job 2; a null job and the
// remaining states share 3.
LONG JobProgressKind(const JobRecord* job) {
  if (!job) return 3;
  switch (job->state) {
    case kJobEncoding: return job->statusText.rfind(kFirstPassText, 0) == 0 ? 1 : 0;
    case kJobDone: return 2;
    default: return 3;
  }
}

void JobViews::EncodeStateDisplay() {
  LONG kind;
  {
    // The lock covers just this read. The block ends it before the window calls below, so they run
    // without the queue mutex held.
    std::lock_guard<std::mutex> guard(product_.Queue().Mutex());
    kind = JobProgressKind(product_.SelectedJob());
  }
  if (auto output = product_.Managers().Get<IOutputWindowCalls>(ManagerSlot::kOutput); output.IsSet()) {
    // Kinds 0 and 1 are the two passes of a running encode, so the output window is locked during
    // both and unlocked for kinds 2 and 3.
    output->SetLocked(kind == 0 || kind == 1 ? 1 : 0);
  }
  if (auto main = product_.Managers().Get<IKestrinMainWindowManager>(ManagerSlot::kMain); main.IsSet()) {
    main->SetEncodeState(kind, 1);
  }
}

void JobViews::SelectedJobStartedEncoding(JobRecord* job) { product_.Previews().SelectedJobStartedEncoding(job); }
void JobViews::SelectedJobFinishedEncoding(JobRecord* job) { product_.Previews().SelectedJobFinishedEncoding(job); }
void JobViews::RestartSelectedPreviews() { product_.Previews().RefreshPreviews(); }
void JobViews::StopPreviews() { product_.Previews().StopPreviews(); }

// An index costs a whole RefreshJobViews, which hands the full job list over again; an empty list
// does nothing.
void JobViews::JobsChanged(const std::vector<LONG>& indices) {
  for (LONG index : indices) RefreshJobViews(index);
}

void JobViews::DestinationList() {
  auto main = product_.Managers().Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
  if (!main.IsSet()) return;
  JobRecord* job = product_.SelectedJob();
  if (!job) {
    // Four nulls make two empty ranges, so outputs of an earlier job do not stay listed.
    main->SetOutputs(nullptr, nullptr, nullptr, nullptr);
    return;
  }
  std::vector<ITypedPropertyBag*> outputs;
  // The raw pointers are borrowed from job->outputs, which holds the references during the call.
  // Both ranges passed on end one past their last element.
  for (const auto& output : job->outputs) outputs.push_back(output.Get());
  const JobOutputState* states = job->outputStates.data();
  main->SetOutputs(outputs.data(), outputs.data() + outputs.size(), states, states + job->outputStates.size());
  // The choice comes after SetOutputs because it refers to the list just handed over; the job
  // keeps it in fields[3].
  main->SelectOutput(job->fields[3]);
}

// Brings the windows that follow the selection into line with it: statistics, video filters, gain,
// meters and source properties. Each manager is tested on its own, so a window that is absent does
// not hold up the others.
void JobViews::SelectionChanged() {
  const std::vector<LONG> selection = product_.Selection();
  JobRecord* job = product_.SelectedJob();
  const LONG count = static_cast<LONG>(selection.size());
  auto& managers = product_.Managers();
  if (auto statistics = managers.Get<IKestrinStatisticsWindowManager>(ManagerSlot::kStatistics); statistics.IsSet()) {
    statistics->JobSelectionChanged(count, job);
  }
  product_.PublishVideoFilterSettings();
  // The gain window edits one job's gain, when its input has one.
  if (auto limiter = managers.Get<IKestrinAudioLimiterWindowManager>(ManagerSlot::kAudioLimiter); limiter.IsSet()) {
    float gain = 0.0f;
    LONG enabled = 0;
    // No job, or a chain whose gain can't be read, takes the else branch, so the gain of the job
    // selected before does not stay editable.
    if (job && SUCCEEDED(ReadAudioGain(InputChainOf(*job).Get(), &gain, &enabled))) {
      limiter->SetGain(enabled, gain);
    } else {
      limiter->DisableGain();
    }
  }
  // Several jobs have no one level to show.
  if (auto meters = product_.AudioMeters(); meters.IsSet() && count > 1) {
    meters->Stop();
    meters->ShowStereoLabels();
  }
  // The window is opened before its manager is looked up, so that the lookup finds a manager the
  // opening may have set.
  product_.OpenWindow(kWindowSourceProperties);
  if (auto source = managers.Get<ISelectionWindowCalls>(ManagerSlot::kSourceProperties); source.IsSet()) {
    // Without a job the pointer is empty and the window is handed null; the second argument is 1
    // only when several jobs are selected.
    auto input = job ? FirstInputOf(*job) : InterfacePtr<ITypedPropertyBag>();
    source->SetSelected(input.Get(), count > 1 ? 1 : 0);
  }
}

// All four arguments are pointers carried as LONG_PTR, three texts and the job record. The order
// changes on the way: duration comes first here but last of the texts in AddCaptureInputTexts.
void JobViews::CaptureInput(LONG_PTR duration, LONG_PTR video, LONG_PTR audio, LONG_PTR job) {
  // The poster waits for this work: its texts live until it returns. The
  // input goes to the job about to encode, whichever jobs are selected.
  product_.AddCaptureInputTexts(reinterpret_cast<const char*>(video), reinterpret_cast<const char*>(audio),
                                reinterpret_cast<const char*>(duration), reinterpret_cast<JobRecord*>(job));
}

void JobViews::StatisticsStart() { product_.StartStatistics(); }

void JobViews::StatisticsStop() { product_.StopStatistics(); }

void JobViews::ClearCaptureMenus() {
  if (auto main = product_.Managers().Get<IKestrinMainWindowManager>(ManagerSlot::kMain); main.IsSet()) {
    main->VideoCaptureDeviceChanged(nullptr);
    main->AudioCaptureDeviceChanged(nullptr);
  }
  ReleaseCaptureDialogControl();
}

// The count falls together with the video control, because ShowCaptureDialog subtracts it from
// audio indices; a stale count would shift them.
void JobViews::ReleaseCaptureDialogControl() {
  videoDialogs_.Release();
  videoDialogCount_ = 0;
  audioDialogs_.Release();
}

// A null input, or one without the property bag interface, leaves the bag empty.
// ShowCaptureDialogMenus then returns E_POINTER before it releases anything, so the present menus
// and controls stay.
void JobViews::ShowCaptureMenus(IUnknown* input) {
  InterfacePtr<ITypedPropertyBag> bag;
  if (input) bag.QueryFrom(input);
  ShowCaptureDialogMenus(bag.Get());
}

// Runs once for the video device and once for the audio device. The result tells only whether the
// video dialog names were read: it stays E_FAIL without a video dialogs bag, and trouble on the
// audio side does not show in it.
HRESULT JobViews::ShowCaptureDialogMenus(ITypedPropertyBag* input) {
  if (!input) return E_POINTER;
  auto main = product_.Managers().Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
  HRESULT result = E_FAIL;
  // Each device keeps its own control: with both a video and an audio device
  // an audio dialog must not open the video device's dialog of that place.
  ReleaseCaptureDialogControl();
  for (const bool video : {true, false}) {
    InterfacePtr<ITypedPropertyBag> dialogs;
    if (FAILED(input->GetBag(video ? "videoCaptureDialogs" : "audioCaptureDialogs", dialogs.Receive()))) continue;
    InterfacePtr<ITypedPropertyBag> names;
    const HRESULT listed = dialogs->GetBag("captureDialogNames", names.Receive());
    if (video) result = listed;
    // The names reach the menu before the control is looked for, so a device without a usable
    // control still has its names handed over.
    if (main.IsSet()) {
      video ? main->VideoCaptureDeviceChanged(names.Get()) : main->AudioCaptureDeviceChanged(names.Get());
    }
    InterfacePtr<IUnknown> object;
    InterfacePtr<IKVCaptureDialogControl> control;
    if (FAILED(dialogs->GetObject("captureDialogControl", object.Receive())) ||
        FAILED(control.QueryFrom(object.Get()))) {
      continue;
    }
    if (video) {
      videoDialogs_ = control;
      // The number of video names is where the audio indices begin: with 3 video names, 0 to 2 are
      // video dialogs and 3 is the first audio one.
      videoDialogCount_ = static_cast<LONG>(BagStrings(names.Get()).size());
    } else {
      audioDialogs_ = control;
    }
  }
  return result;
}

// Takes one index running over the video dialogs and then the audio ones. With 3 video names,
// index 4 opens audio dialog 1. When there is no audio control every index goes to the video
// control, and with neither control the call gives E_FAIL.
HRESULT JobViews::ShowCaptureDialog(LONG index, LONG_PTR argument) {
  const bool video = videoDialogs_.IsSet() && (index < videoDialogCount_ || !audioDialogs_.IsSet());
  if (video) return videoDialogs_->ShowDialog(index, argument);
  return audioDialogs_.IsSet() ? audioDialogs_->ShowDialog(index - videoDialogCount_, argument) : E_FAIL;
}

// The index names the job that was refreshed, which need not be the selected one;
// RefreshJobViewsForSelection passes -1 when not exactly one job is selected.
void JobViews::RefreshJobViews(LONG index) {
  auto& managers = product_.Managers();
  const std::vector<LONG> selection = product_.Selection();
  if (auto main = managers.Get<IKestrinMainWindowManager>(ManagerSlot::kMain); main.IsSet()) {
    // The local vectors must outlive the calls below, which get pointers to their beginning and
    // end.
    const std::vector<JobRecord*> jobs = product_.JobPointers();
    main->ShowJobs(jobs.data(), jobs.data() + jobs.size(), index);
    main->SetSelection(selection.data(), selection.data() + selection.size());
    main->RefreshEncodeMenuItems();
  }
  // These windows are opened before the managers are looked up below, so a manager set by the
  // opening is already found in this refresh.
  for (LONG type : {kWindowJobSettings, kWindowOutputs, kWindowInputs, kWindowStatistics}) product_.OpenWindow(type);
  // Each window follows on its own: the output and video filter windows'
  // titles name the job whether or not the job settings window exists.
  auto settings = managers.Get<ISelectionWindowCalls>(ManagerSlot::kJobSettings);
  auto output = managers.Get<IOutputWindowCalls>(ManagerSlot::kOutput);
  auto filters = managers.Get<IKestrinVideoFiltersWindowManager>(ManagerSlot::kVideoFilters);
  // The titles name the selected job, also when the job refreshed is
  // another one (a job opened beside the selection).
  JobRecord* selected = selection.size() == 1 ? product_.Job(selection.front()) : nullptr;
  const std::string name = selected ? StoredJobName(*selected) : std::string();
  const LONG count = static_cast<LONG>(selection.size());
  if (output.IsSet()) output->SetJobName(name.c_str(), count);
  if (filters.IsSet()) filters->JobSelectionChanged(name.c_str(), count);
  if (!settings.IsSet()) return;
  // The settings window is touched only when the refreshed job is the single selected one or
  // nothing is selected. With several jobs selected, or a refresh of another job, it keeps what it
  // shows.
  if (selected && selection.front() == index) settings->SetSelected(selected, 0);
  if (selection.empty()) settings->SetSelected(nullptr, 0);
}

void JobViews::RefreshJobViewsForSelection() {
  const std::vector<LONG> selection = product_.Selection();
  RefreshJobViews(selection.size() == 1 ? selection.front() : -1);
}

// With updateViews false only the previews, meters and readiness are redone, and the lists and
// titles stay. When several jobs are selected, the first one's previews are used.
void JobViews::RefreshSelectedJob(bool updateViews) {
  if (updateViews) {
    RefreshJobViewsForSelection();
    SelectionChanged();
  }
  const std::vector<LONG> selection = product_.Selection();
  JobRecord* job = selection.empty() ? nullptr : product_.Job(selection.front());
  auto meters = product_.AudioMeters();
  if (!job) {
    if (meters.IsSet()) meters->Stop();
    return;
  }
  MediaPreviews& previews = product_.Previews();
  // The stop comes before ShowInputKind, which stores the job's sink host anew, while the stop
  // detaches from the host stored before.
  previews.StopPreviews();
  previews.ShowInputKind(job);
  previews.RefreshOutputPreview();
  ReevaluateJobReadiness(selection.front(), updateViews);
  // Stopping the meters also resets their displays.
  if (meters.IsSet()) meters->Stop();
  // The previews start again as they run for the job's state, which the
  // readiness may have changed.
  if (product_.Queue().StateOf(job) == kJobEncoding) {
    previews.SelectedJobStartedEncoding(job);
  } else {
    previews.RefreshPreviews();
  }
}

// Undoes what runs for a job that loses the selection. The job is passed in explicitly, so its own
// sinks are detached even if the selection has already moved on.
void JobViews::LeaveSelectedJob(JobRecord* job) {
  auto& previews = product_.Previews();
  auto visualization =
      product_.Managers().Get<IKestrinStatisticsVisualizationManager>(ManagerSlot::kStatisticsVisualization);
  if (product_.Queue().StateOf(job) == kJobEncoding) {
    previews.SelectedJobFinishedEncoding(job);
    if (visualization.IsSet()) StatisticsStop();
  } else {
    previews.StopPreviews(job);
  }
  if (visualization.IsSet()) visualization->ReleaseEncodingJob();
  previews.StopCropPreview();
  // Comes last, because stopping the input preview sets a mode of its own on the window and would
  // overwrite "off".
  previews.TurnWindowsOff();
}

// With one job and notify the output window is emptied and filled again; with none or several it
// is only emptied; with one job and no notify it is left as it is.
void JobViews::ShowSelection(JobRecord* first, LONG count, bool notify) {
  auto& managers = product_.Managers();
  if (auto settings = managers.Get<ISelectionWindowCalls>(ManagerSlot::kJobSettings); settings.IsSet()) {
    settings->SetSelected(first, count > 1 ? 1 : 0);
  }
  auto output = managers.Get<IOutputWindowCalls>(ManagerSlot::kOutput);
  // The window lets go of the outputs it showed; one job's come back once
  // the job is set on it. Without notify the caller shows one job's.
  if (count != 1 || !notify) {
    if (count != 1 && output.IsSet()) {
      output->OutputsCleared();
      output->ClearJob();
    }
    return;
  }
  if (output.IsSet()) {
    output->OutputsCleared();
    output->ClearJob();
    output->OutputsAdded();
  }
  if (auto main = managers.Get<IKestrinMainWindowManager>(ManagerSlot::kMain); main.IsSet()) {
    LONG kind;
    {
      // Only the kind is read under the queue mutex; the main window is called after the block has
      // released it.
      std::lock_guard<std::mutex> guard(product_.Queue().Mutex());
      kind = JobProgressKind(first);
    }
    main->SetEncodeState(kind, 0);
  }
  // From here on first must point to a job; only a count of 1 gets this far.
  auto profile = MediaProfileOf(*first);
  InterfacePtr<IKVAudienceCollection> audiences;
  // If the window, the profile or its audiences are lacking, SetJob is skipped and the output
  // window stays cleared from above.
  if (output.IsSet() && profile.IsSet() && SUCCEEDED(profile->GetAudiences(audiences.Receive()))) {
    LONG width, height, video, audio;
    product_.OutputPictureSize(*first, &width, &height, &video, &audio);
    output->SetJob(audiences.Get(), width, height, video, audio, first->state == kJobEncoding ? 1 : 0);
  }
  auto visualization = managers.Get<IKestrinStatisticsVisualizationManager>(ManagerSlot::kStatisticsVisualization);
  if (visualization.IsSet()) visualization->SetEncodingJob(first->sdkJob.Get());
}

// Reports the saved job with a count of 1, whatever the selection is at that moment.
void JobViews::JobSaved(JobRecord* job) {
  if (auto statistics = product_.Managers().Get<IKestrinStatisticsWindowManager>(ManagerSlot::kStatistics);
      statistics.IsSet()) {
    statistics->JobSelectionChanged(1, job);
  }
}
