/*
 * Gives a fake a whole product to inherit from, so that it has to write only the operations its
 * tests care about. Nothing here keeps state, logs a call or writes through an out parameter: a
 * caller that ignores the result goes on with its own variables unchanged. RecordingProduct takes
 * this struct as one of its faces and overrides part of it; whatever it leaves alone still answers
 * from here.
 */
#pragma once
// Every operation of the product's face answering "not here" (E_NOTIMPL, 0
// or no text): the fakes of the main window tests override what they record.
#include "kestrin/ProductFaces.h"

// There is no reference counting and no QueryInterface in this struct; the class that mixes it in
// has to bring them, as RecordingProduct does by combining it with AggregatableObject. Each
// signature has to match the interface exactly, and override turns a mismatch into a compile
// error.
struct ProductFaceDefaults : IKestrinProduct {
  // The factory pointer stays as the caller had it, so the result must be checked before the
  // pointer is used. RecordingProduct's version clears it first.
  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowHelp() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenWindow(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE StartUp(IUnknown*, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowPreferences(LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowServerDestination(LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowAbout(LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LaunchAudioMixer() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowAudioLimiter() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowSourceProperties() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowServerTemplates(LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowAudienceTemplates(LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowLog() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowStatistics() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ToggleToolWindows() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowUpgradeNotification() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleaseCaptureDevices() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE StartEncoding(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueueJob(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DequeueJob(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE StopJob(LONG) override { return E_NOTIMPL; }
  // The numbered reserved entries need a body too: one left pure virtual would keep every fake
  // built on this struct abstract.
  HRESULT STDMETHODCALLTYPE Reserved26() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InterruptJob(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ClearPendingJobs() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CloseAllJobs() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddDestinationFile(const char*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EditDestination(LONG, LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EditOutput(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveDestination(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SelectDestination(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved35() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddInputFile(const char*, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddInputFileAsJob(const char*, LONG, LONG, LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddCaptureInput(LONG, ITextObject*, ITextObject*, ITextObject*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddNullInput(const char*, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCaptureDuration(const char*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved41() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved42() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RefreshInputPreview(LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EditInput(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveInput(LONG, LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SelectInput(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved47() override { return E_NOTIMPL; }
  // A LONG answer is no HRESULT. The 0 means "no" or "none" to the caller, while SUCCEEDED applied
  // to it would be true, so the two kinds of default must not be tested in the same way.
  LONG STDMETHODCALLTYPE IsSelectedJobEncoding() override { return 0; }
  HRESULT STDMETHODCALLTYPE CreateDefaultJob(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenJobFile(const char*, LONG*, LONG, const char*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SelectJobs(const LONG*, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowJobSettings() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveJobs(LONG, const LONG*, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DuplicateJob(LONG) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetSelectedJobCount() override { return 0; }
  // Neither the array nor the count is written. A caller that skips the check would take the count
  // it passed in for the number of selected jobs.
  HRESULT STDMETHODCALLTYPE GetSelectedJobs(LONG*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEncodingJobIndex(LONG*) override { return E_NOTIMPL; }
  // The same 0 comes back for every index, in range or not. A fake with real jobs should override
  // this together with GetStartRequested and GetJobRecord, so that the three agree about one job.
  LONG STDMETHODCALLTYPE GetJobState(LONG) override { return 0; }
  LONG STDMETHODCALLTYPE GetStartRequested(LONG) override { return 0; }
  // Null, not an empty string, so code that builds a std::string from it has to check first.
  // RecordingProduct answers "" for a job without a name.
  const char* STDMETHODCALLTYPE GetJobFileName(LONG) override { return nullptr; }
  HRESULT STDMETHODCALLTYPE SetJobFileName(LONG, const char*, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SerializeJob(LONG) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE IsEncoding() override { return 0; }
  LONG STDMETHODCALLTYPE IsQueueBusy() override { return 0; }
  LONG STDMETHODCALLTYPE IsJobSelected(LONG) override { return 0; }
  LONG STDMETHODCALLTYPE ReturnsOne() override { return 0; }
  LONG STDMETHODCALLTYPE SelectedJobHasAudiences() override { return 0; }
  LONG STDMETHODCALLTYPE CountSelectedFileDestinations() override { return 0; }
  LONG STDMETHODCALLTYPE CountSelectedServerDestinations() override { return 0; }
  LONG STDMETHODCALLTYPE GetInputCount(LONG) override { return 0; }
  // The record pointer is left unwritten on this failure, whereas RecordingProduct sets it to null
  // when the index is out of range.
  HRESULT STDMETHODCALLTYPE GetJobRecord(LONG, JobRecord**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMonitoredAudience(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetInputMonitor(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOutputMonitor(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAudioMonitor(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAudioMonitorForPass(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ForwardAudioVisualization0() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ForwardAudioVisualization1() override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetInputMonitor() override { return 0; }
  LONG STDMETHODCALLTYPE GetOutputMonitor() override { return 0; }
  // Point and size stay untouched in both rectangle queries, so a caller must not lay anything out
  // from them after the failure.
  HRESULT STDMETHODCALLTYPE GetInputPreviewRectangle(POINT*, SIZE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOutputPreviewRectangle(POINT*, SIZE*) override { return E_NOTIMPL; }
  // Declared LONG, unlike SaveJobAs below, so the default is 0 and not E_NOTIMPL.
  LONG STDMETHODCALLTYPE SaveAsDefaultJob() override { return 0; }
  LONG STDMETHODCALLTYPE RestoreDefaultJob() override { return 0; }
  LONG STDMETHODCALLTYPE CanEditSelectedJob() override { return 0; }
  HRESULT STDMETHODCALLTYPE SaveJobAs(LONG, const char*) override { return E_NOTIMPL; }
};
// Ties the struct to the id of the interface it implements, so a class that lists
// ProductFaceDefaults as a face, as RecordingProduct does through AddFaces, can be asked for it by
// IID_IKestrinProduct.
OSTREL_INTERFACE_ID(ProductFaceDefaults, IID_IKestrinProduct);
