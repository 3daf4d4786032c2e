// Inputs of jobs on the real product and SDK stand-in: file inputs with
// their failures and automatic outputs, several selected jobs, removing
// inputs, capture inputs over the stand-in's devices and their length.
#include <gtest/gtest.h>

#include <string>

#include "JobPartsFixture.h"
#include "TestText.h"
#include "encsdk/EncodeRunKeys.h"
#include "engine/JobOutputRules.h"
#include "engine/JobQueries.h"
#include "engine/PrefilterRecords.h"
#include "jobmodel/BagString.h"
#include "jobmodel/TimeValueFace.h"

namespace {

using testsupport::MakeText;

// The tail of the message for an unusable input; the tests put "The file ", the path and a space
// in front of it.
constexpr char kUnrecognized[] = "does not contain recognized data for encoding.  See log for details.";

using JobInputs = JobPartsTest;

// The folder argument counts only when the output does not go beside the input. The extension is
// looked for after the last separator, so "D:\me.dia\talk" keeps its folder whole, and just the
// last extension is replaced: "clip.final.mov" gives "clip.final.kv".
TEST(AutoOutputPath, FolderSeparatorAndExtensionRules) {
  struct Case {
    const char* input;
    bool sameDir;
    const char* folder;
    const char* output;
  } cases[] = {
      {"D:\\media\\talk.avi", true, "", "D:\\media\\talk.kv"},
      {"D:\\media\\talk.avi", false, "E:\\out\\", "E:\\out\\talk.kv"},
      {"D:\\media\\talk.avi", false, "E:\\out", "E:\\out\\talk.kv"},   // gave "E:\outtalk.kv"
      {"D:\\media\\talk", true, "", "D:\\media\\talk.kv"},
      {"D:\\me.dia\\talk", false, "E:\\out", "E:\\out\\talk.kv"},      // a '.' of the folder is no extension
      {"D:\\me.dia\\talk", true, "", "D:\\me.dia\\talk.kv"},
      {"D:\\media\\clip.final.mov", true, "", "D:\\media\\clip.final.kv"},
  };
  for (const Case& c : cases) EXPECT_EQ(AutoOutputPath(c.input, c.sameDir, c.folder), c.output) << c.input;
}

// With audiences, the vbr flag chooses between ".kvvb" and ".kv", and one of these is swapped for
// the other where needed. A foreign extension stays and the right one is added after it, as in
// "clip.mpg.kvvb". Case is ignored when matching, so ".KVVB" is left as written. Without audiences
// an existing ".kvvb" is accepted even though vbr is false.
TEST(NormalizedOutputName, ExtensionsFollowTheAudiences) {
  struct Case {
    const char* name;
    bool audiences;
    bool vbr;
    const char* normalized;
  } cases[] = {
      {"C:\\o\\clip.kv", true, true, "C:\\o\\clip.kvvb"},   {"C:\\o\\clip.mpg", true, true, "C:\\o\\clip.mpg.kvvb"},
      {"C:\\o\\clip.KVVB", true, true, "C:\\o\\clip.KVVB"}, {"C:\\o\\clip.kvvb", true, false, "C:\\o\\clip.kv"},
      {"C:\\o\\clip", true, false, "C:\\o\\clip.kv"},       {"C:\\o.d\\clip", true, false, "C:\\o.d\\clip.kv"},
      {"C:\\o\\clip.kvvb", false, false, "C:\\o\\clip.kvvb"}, {"C:\\o\\clip.wav", false, false, "C:\\o\\clip.wav.kv"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormalizedOutputName(c.name, c.audiences, c.vbr), c.normalized) << c.name;
  }
}

TEST_F(JobInputs, AMediaFileBecomesTheInputAndBringsItsAutomaticOutput) {
  const LONG job = NewJob();
  Select({job});
  preferences_->bools["Preferences/AutoOutput"] = TRUE;
  preferences_->bools["Preferences/AutoOutputSameDir"] = FALSE;
  preferences_->strings["Preferences/AutoOutputDir"] = Folder() + "out";  // no trailing "\"
  const std::string media = MakeFile("talk.avi");
  EXPECT_EQ(product_->AddInputFile(media.c_str(), 0), S_OK);
  EXPECT_EQ(InputText(job, "Status"), "Okay");
  EXPECT_EQ(InputText(job, "filename"), media);
  // The output takes its base name from the media file and its folder from the preference, with
  // the separator filled in.
  EXPECT_EQ(OutputFiles(job), std::vector<std::string>{Folder() + "out\\talk.kv"});
  // The new input carries the default audio gain.
  InterfacePtr<IKVFilterChain> chain;
  ASSERT_EQ(chain.QueryFrom(JobAt(job)->inputs.front().Get()), S_OK);
  // The job's input was added through the product, not through GiveInput, so the gain filter found
  // here was put there by AddInputFile.
  EXPECT_EQ(CountPrefilters(chain.Get(), "qm-prefilter-audiogain"), 1u);

  // A job that has a file destination gets no second one.
  EXPECT_EQ(product_->AddInputFile(MakeFile("other.wav").c_str(), 0), S_OK);
  EXPECT_EQ(OutputFiles(job).size(), 1u);
  EXPECT_EQ(CountPrefilters(chain.Get(), "qm-prefilter-audiogain"), 1u);
}

TEST_F(JobInputs, AutomaticOutputFollowsTheStoredBooleans) {
  struct Case {
    BOOL automatic;
    BOOL sameDir;
    bool expected;
  } cases[] = {{TRUE, TRUE, true}, {FALSE, TRUE, false}};
  // Every case starts with a new job, because a file destination left from the case before would
  // itself prevent an automatic output. The second case shows that the same-folder setting has no
  // effect while automatic output is off.
  for (const Case& c : cases) {
    const LONG job = NewJob();
    Select({job});
    preferences_->bools["Preferences/AutoOutput"] = c.automatic;
    preferences_->bools["Preferences/AutoOutputSameDir"] = c.sameDir;
    EXPECT_EQ(product_->AddInputFile(MakeFile("talk.mov").c_str(), 0), S_OK);
    EXPECT_EQ(OutputFiles(job), c.expected ? std::vector<std::string>{Folder() + "talk.kv"}
                                           : std::vector<std::string>{});
  }
}

// The second argument of AddInputFile decides what an unusable file leads to. With 0 the call
// fails and the job is left with an empty file input; with 1 the call succeeds and the job keeps
// the file as an input whose Status is "Error".
TEST_F(JobInputs, AnUnusableFileLeavesAnEmptyFileInputAndAJobMessage) {
  const LONG job = NewJob();
  Select({job});
  preferences_->bools["Preferences/AutoOutput"] = TRUE;
  const std::string text = MakeFile("notes.txt");
  EXPECT_EQ(product_->AddInputFile(text.c_str(), 0), E_FAIL);
  EXPECT_EQ(InputText(job, "pluginType"), "avFileInput");
  EXPECT_EQ(InputText(job, "filename"), "");
  // Automatic output is switched on, yet a file that was refused must not leave a destination
  // behind.
  EXPECT_TRUE(OutputFiles(job).empty());
  ASSERT_EQ(main_->messages.size(), 1u);
  EXPECT_EQ(main_->messages[0].code, static_cast<LONG>(0x80000000));
  EXPECT_EQ(main_->messages[0].text, "The file " + text + " " + kUnrecognized);

  // Without the fallback the job goes on with the unusable input.
  EXPECT_EQ(product_->AddInputFile(text.c_str(), 1), S_OK);
  EXPECT_EQ(InputText(job, "filename"), text);
  EXPECT_EQ(InputText(job, "Status"), "Error");
  EXPECT_EQ(StateOf(job), kJobNew);
}

// There is no job to work on and no path to load, and the call still counts as a success without
// creating a job.
TEST_F(JobInputs, WithNoJobAnEmptyPathDoesNothing) {
  EXPECT_EQ(product_->AddInputFile("", 0), S_OK);
  EXPECT_EQ(product_->JobCount(), 0);
}

TEST_F(JobInputs, AFailingJobStopsTheWorkOnTheJobsAfterItWithoutTakingTheirInputs) {
  // The indexes are 0, 1 and 2 in the order of creation, and the work runs the other way round:
  // job 2 takes the new file, job 1 fails, and job 0 is not reached.
  const LONG jobs[] = {NewJob("a"), NewJob("b"), NewJob("c")};
  const std::string old = MakeFile("old.avi");
  for (LONG job : jobs) GiveInput(job, MakeInput({{"filename", old.c_str()}, {"pluginType", "avFileInput"}}).Get());
  // The middle job cannot take an input: it has no SDK job.
  JobAt(jobs[1])->sdkJob.Release();
  Select({jobs[0], jobs[1], jobs[2]});
  const std::string media = MakeFile("new.avi");
  EXPECT_EQ(product_->AddInputFile(media.c_str(), 0), E_FAIL);
  // Worked on as GetSelectedJobs gives them: the last selected first.
  EXPECT_EQ(InputText(jobs[2], "filename"), media);
  EXPECT_EQ(InputText(jobs[1], "filename"), old);
  EXPECT_EQ(InputText(jobs[0], "filename"), old);
  // The job that failed and the one not reached both get the message, in the order of the work, so
  // the user sees which jobs lack the new file. Job 2 gets none.
  ASSERT_EQ(main_->messages.size(), 2u);
  EXPECT_EQ(main_->messages[0].job, JobAt(jobs[1]));
  EXPECT_EQ(main_->messages[1].job, JobAt(jobs[0]));
  for (const auto& message : main_->messages) {
    EXPECT_EQ(message.code, static_cast<LONG>(0x80000000));
    EXPECT_EQ(message.text, "The file " + media + " " + kUnrecognized);
  }
}

// Cropping belongs to the replaced picture and is dropped with it, while deinterlacing is carried
// over. The input is built with one prefilter of each kind, so that a single replacement shows
// both outcomes.
TEST_F(JobInputs, ANewFileInputKeepsThePrefiltersButCropping) {
  const LONG job = NewJob();
  auto input = MakeInput({{"pluginType", "avFileInput"}});
  for (const char* type : {"inputCroppingPrefilter", "deinterlacePrefilter"}) {
    InterfacePtr<ITypedPropertyBag> record;
    ASSERT_EQ(NewPrefilterRecord(sdk_.Factory(), type, record.Receive()), S_OK);
    // The record is made from its type, but the counts below go by plugin name, so the name has to
    // be set before the record is appended.
    record->SetString("pluginName", std::string(type) == "deinterlacePrefilter" ? "qm-prefilter-deinterlace"
                                                                                : "qm-prefilter-inputcropping");
    ASSERT_EQ(AppendPrefilter(sdk_.Factory(), input.Get(), record.Get()), S_OK);
  }
  GiveInput(job, input.Get());
  Select({job});
  ASSERT_EQ(product_->AddInputFile(MakeFile("a.avi").c_str(), 0), S_OK);
  InterfacePtr<IKVFilterChain> chain;
  // The chain is asked for again after each replacement, because the job then has another input
  // object and an earlier chain would describe the old one.
  ASSERT_EQ(chain.QueryFrom(JobAt(job)->inputs.front().Get()), S_OK);
  EXPECT_EQ(CountPrefilters(chain.Get(), "qm-prefilter-inputcropping"), 0u);
  EXPECT_EQ(CountPrefilters(chain.Get(), "qm-prefilter-deinterlace"), 1u);

  // A null input keeps every prefilter of the one it replaces.
  ASSERT_EQ(product_->AddNullInput("avFileInput", 1), S_OK);
  ASSERT_EQ(chain.QueryFrom(JobAt(job)->inputs.front().Get()), S_OK);
  EXPECT_EQ(CountPrefilters(chain.Get(), "qm-prefilter-deinterlace"), 1u);
  // The gain filter came with the file input before. It is carried over like the rest, and no
  // second one is added.
  EXPECT_EQ(CountPrefilters(chain.Get(), "qm-prefilter-audiogain"), 1u);
}

TEST_F(JobInputs, RemoveInputChecksItsIndexesAndReplacesTheNamedJobsInput) {
  product_->SetSeams(&views_, nullptr, nullptr, nullptr);
  const LONG first = NewJob("first");
  const LONG second = NewJob("second");
  const std::string media = MakeFile("a.avi");
  for (LONG job : {first, second}) {
    GiveInput(job, MakeInput({{"filename", media.c_str()}, {"pluginType", "avFileInput"}}).Get());
  }
  Select({first});
  heard_.Clear();
  EXPECT_EQ(product_->RemoveInput(1, 0, 1, nullptr), E_FAIL);  // at the input count
  // Two jobs exist, so index 2 is the first one past the end.
  LONG past = 2;
  EXPECT_EQ(product_->RemoveInput(0, 0, 1, &past), E_FAIL);
  // The indexes are checked before anything is touched: a refused call must not interrupt previews
  // that are running.
  EXPECT_EQ(heard_.Count("StopPreviews"), 0u);

  // Replacing with a null input works on the job named, not the selected one.
  LONG named = second;
  // The second argument asks for a null input in place of the removed one, so the input keeps its
  // type and loses its file name. The last argument names the job; when it is null, as further
  // down, the selected job is meant.
  EXPECT_EQ(product_->RemoveInput(0, 1, 0, &named), S_OK);
  EXPECT_EQ(InputText(second, "filename"), "");
  EXPECT_EQ(InputText(second, "pluginType"), "avFileInput");
  EXPECT_EQ(InputText(first, "filename"), media);

  EXPECT_EQ(product_->RemoveInput(0, 0, 0, nullptr), S_OK);
  EXPECT_TRUE(JobAt(first)->inputs.empty());
  InterfacePtr<ITypedPropertyBag> none;
  // The input has to be gone from the SDK's job as well as from the product's own list, since the
  // two are kept side by side.
  EXPECT_EQ(JobAt(first)->sdkJob->GetInput(none.Receive()), E_FAIL);
}

TEST_F(JobInputs, CaptureInputsHoldTheirDevicesOrWaitForThem) {
  const LONG first = NewJob("first");
  const LONG second = NewJob("second");
  Select({first});
  EXPECT_EQ(
      product_->AddCaptureInput(0, MakeText("Stand-in Camera").Get(), MakeText("").Get(), MakeText("00:10:00").Get()),
      S_OK);
  EXPECT_EQ(InputText(first, "Status"), "Okay");
  EXPECT_EQ(InputText(first, "audioDeviceID"), "");
  // Ownership is recorded by SDK job, so the owner is compared with the job's sdkJob pointer and
  // not with its index.
  EXPECT_EQ(product_->Devices().OwnerOf("Stand-in Camera").Get(), JobAt(first)->sdkJob.Get());
  EXPECT_EQ(heard_.Count("Main.SetCaptureDeviceUnavailable 0"), 1u);
  EXPECT_EQ(heard_.Count("Main.VideoCaptureDialogs"), 1u);
  InterfacePtr<IUnknown> object;
  InterfacePtr<IKVTimeValue> time;
  ASSERT_EQ(JobAt(first)->inputs.front()->GetObject("duration", object.Receive()), S_OK);
  ASSERT_EQ(time.QueryFrom(object.Get()), S_OK);
  LONGLONG milliseconds = 0;
  time->GetMilliseconds(&milliseconds);
  // The length text "00:10:00" is ten minutes: 10 x 60 x 1000 = 600000 milliseconds.
  EXPECT_EQ(milliseconds, 600000);

  // The dialog control the menus show is the input preview's object.
  EXPECT_EQ(product_->RefreshInputPreview(1), S_OK);
  EXPECT_EQ(product_->RefreshInputPreview(7), E_INVALIDARG);

  Select({second});
  // A camera that another job holds does not make the call fail. The input is still added, its
  // Status tells that it could not start, and the first job remains the owner.
  EXPECT_EQ(product_->AddCaptureInput(0, MakeText("Stand-in Camera").Get(), MakeText("").Get(), MakeText("").Get()),
            S_OK);
  EXPECT_EQ(InputText(second, "Status"), "initializationFailed");
  EXPECT_EQ(product_->Devices().OwnerOf("Stand-in Camera").Get(), JobAt(first)->sdkJob.Get());
  EXPECT_EQ(heard_.Count("Main.SetCaptureDeviceUnavailable 1"), 1u);

  // Removing the first job's input gives the camera back.
  Select({first});
  // The first job has to be selected for this, because a null job pointer makes RemoveInput work
  // on the selection.
  EXPECT_EQ(product_->RemoveInput(0, 0, 1, nullptr), S_OK);
  EXPECT_NE(product_->Devices().OwnerOf("Stand-in Camera").Get(), JobAt(first)->sdkJob.Get());
}

// The menus number both devices' dialogs as one list, the video device's
// first; each opens on its own device.
TEST_F(JobInputs, WithBothDevicesEachDialogOpensOnItsOwnDevice) {
  const LONG job = NewJob();
  Select({job});
  ASSERT_EQ(product_->AddCaptureInput(0, MakeText("Stand-in Camera").Get(), MakeText("Stand-in Microphone").Get(),
                                      MakeText("").Get()),
            S_OK);
  const auto shown = [&](const char* device) {
    InterfacePtr<ITypedPropertyBag> dialogs, record;
    JobAt(job)->inputs.front()->GetBag(device, dialogs.Receive());
    if (dialogs.IsSet()) dialogs->GetBag("shownCaptureDialogs", record.Receive());
    ULONG count = 0;
    if (record.IsSet()) record->GetUInt32("count", &count);
    return BagString(record.Get(), "last") + " x" + std::to_string(count);
  };
  // With both devices present, number 3 falls on the microphone and 1 on the camera, and the list
  // ends at 3, so 4 is refused.
  EXPECT_EQ(product_->RefreshInputPreview(3), S_OK);
  EXPECT_EQ(shown("audioCaptureDialogs"), "Stand-in Microphone Source x1");
  EXPECT_EQ(shown("videoCaptureDialogs"), " x0");
  EXPECT_EQ(product_->RefreshInputPreview(1), S_OK);
  EXPECT_EQ(shown("videoCaptureDialogs"), "Stand-in Camera Source x1");
  EXPECT_EQ(product_->RefreshInputPreview(4), E_INVALIDARG);
  // Still one: neither the camera's dialog nor the refused number opened anything on the
  // microphone.
  EXPECT_EQ(shown("audioCaptureDialogs"), "Stand-in Microphone Source x1");
}

// Goes through three situations in turn: no input, a file input in "Error", and a capture input.
// The length is accepted in the last one alone, where it becomes the input's "duration" object.
TEST_F(JobInputs, CaptureLengthByInputStatus) {
  const LONG job = NewJob();
  Select({job});
  EXPECT_EQ(product_->SetCaptureDuration("00:01:00"), E_FAIL);  // no input
  GiveInput(job, MakeInput({{"pluginType", "avFileInput"}}).Get());
  heard_.Clear();
  EXPECT_EQ(product_->SetCaptureDuration("00:01:00"), E_FAIL);  // "Error": refused, yet refreshed
  EXPECT_EQ(heard_.Count("SourceProperties.slot8"), 1u);

  GiveInput(job, MakeInput({{"videoDeviceID", "Stand-in Capture Box"}, {"pluginType", "captureInput"}}).Get());
  EXPECT_EQ(product_->SetCaptureDuration("00:02:00"), S_OK);
  InterfacePtr<IUnknown> object;
  EXPECT_EQ(JobAt(job)->inputs.front()->GetObject("duration", object.Receive()), S_OK);
  // Text that is not a time is told apart from an input that cannot take a length: E_INVALIDARG
  // here, E_FAIL above.
  EXPECT_EQ(product_->SetCaptureDuration("later"), E_INVALIDARG);
}

}  // namespace

namespace {

TEST_F(JobInputs, ASleepingCaptureJobClaimsItsDevicesForItsRunAndGivesThemBack) {
  const LONG capture = NewJob("capture");
  const LONG holder = NewJob("holder");
  JobAt(capture)->sdkJob->SetUInt32(kEncodeStepKey, 2);
  auto input = MakeInput({{"videoDeviceID", "Stand-in Camera"}, {"pluginType", "captureInput"}});
  InterfacePtr<IKVCaptureInput> control;
  ASSERT_EQ(control.QueryFrom(input.Get()), S_OK);
  // The new input lets go of its devices before the job gets it. That puts it to sleep and leaves
  // the camera free to be recorded for the other job, so the run has to claim it.
  control->GiveBackDevices();
  GiveInput(capture, input.Get());
  // The holder has no input of its own; it owns the camera merely in the product's device record,
  // which is enough to make the run ask for it.
  product_->Devices().SetOwner("Stand-in Camera", JobAt(holder)->sdkJob.Get(), 1);
  ASSERT_EQ(product_->StartEncoding(capture), S_OK);
  ASSERT_TRUE(WaitForRunEnd(capture));
  FlushNotifications();
  EXPECT_EQ(StateOf(capture), kJobDone);
  // The holder was asked to give the camera up; after the run nobody has it.
  EXPECT_TRUE(host_->PumpUntil([&] { return heard_.Count("Main.SetCaptureDeviceUnavailable 1") == 1; }));
  // The camera is not handed back to the holder after the run: the record has no owner at all, and
  // the input sleeps again.
  EXPECT_FALSE(product_->Devices().OwnerOf("Stand-in Camera").IsSet());
  EXPECT_EQ(InputText(capture, "Status"), "Hibernating");
}

// A capture input that could not start is added again before its run: to
// the job about to encode, not to the jobs that are selected meanwhile.
TEST_F(JobInputs, AFailedCaptureStartIsAddedAgainToTheJobThatEncodes) {
  const LONG holder = NewJob("holder");
  const LONG capture = NewJob("capture");
  const LONG file = NewJob("file");
  JobAt(capture)->sdkJob->SetUInt32(kEncodeStepKey, 2);
  Select({holder});
  ASSERT_EQ(product_->AddCaptureInput(0, MakeText("Stand-in Camera").Get(), MakeText("").Get(),
                                      MakeText("00:10:00").Get()),
            S_OK);
  // The holder's input already has the camera at this point, so this second input is added but
  // cannot start, which is the state the run must mend.
  Select({capture});
  ASSERT_EQ(product_->AddCaptureInput(0, MakeText("Stand-in Camera").Get(), MakeText("").Get(),
                                      MakeText("00:00:01").Get()),
            S_OK);
  ASSERT_EQ(InputText(capture, "Status"), "initializationFailed");
  const ITypedPropertyBag* before = JobAt(capture)->inputs.front().Get();
  const std::string media = MakeFile("clip.avi");
  GiveInput(file, MakeInput({{"filename", media.c_str()}, {"pluginType", "avFileInput"}}).Get());
  // The selection is moved to a third job before the run starts. If adding again went by the
  // selection, this job's file input would be replaced by the capture input, and the checks on its
  // type and file name below would fail.
  Select({file});

  ASSERT_EQ(product_->StartEncoding(capture), S_OK);
  ASSERT_TRUE(WaitForRunEnd(capture));
  FlushNotifications();
  EXPECT_EQ(InputText(file, "pluginType"), "avFileInput");
  EXPECT_EQ(InputText(file, "filename"), media);
  EXPECT_EQ(InputText(capture, "pluginType"), "captureInput");
  // Status alone would not prove the point; a different input object shows that the input was made
  // anew and not just restarted.
  EXPECT_NE(JobAt(capture)->inputs.front().Get(), before) << "added again";
}

// Made again once its device is free, a capture input keeps its prefilters.
TEST_F(JobInputs, ARecreatedCaptureInputKeepsItsPrefilters) {
  const LONG holder = NewJob("holder");
  const LONG capture = NewJob("capture");
  Select({holder});
  ASSERT_EQ(product_->AddCaptureInput(0, MakeText("Stand-in Camera").Get(), MakeText("").Get(), MakeText("").Get()),
            S_OK);
  Select({capture});
  ASSERT_EQ(product_->AddCaptureInput(0, MakeText("Stand-in Camera").Get(), MakeText("").Get(), MakeText("").Get()),
            S_OK);
  ASSERT_EQ(InputText(capture, "Status"), "initializationFailed");
  InterfacePtr<IKVFilterChain> chain;
  ASSERT_EQ(chain.QueryFrom(JobAt(capture)->inputs.front().Get()), S_OK);
  InterfacePtr<ITypedPropertyBag> record;
  ASSERT_EQ(NewPrefilterRecord(sdk_.Factory(), "deinterlacePrefilter", record.Receive()), S_OK);
  record->SetString("pluginName", "qm-prefilter-deinterlace");
  // Appended to the input that failed to start, so the filter is found later only if making the
  // input again copies it over.
  ASSERT_EQ(AppendPrefilter(sdk_.Factory(), chain.Get(), record.Get()), S_OK);

  // Selected as the user selects: the product wakes the chosen job's input.
  ASSERT_EQ(product_->SelectJobs(&holder, 1, 0), S_OK);
  ASSERT_EQ(product_->RemoveInput(0, 0, 1, nullptr), S_OK);  // the camera is free again
  // Selecting the job is what triggers the new attempt. The camera was freed one step earlier, so
  // this time the input starts and its Status turns to "Okay".
  ASSERT_EQ(product_->SelectJobs(&capture, 1, 0), S_OK);
  EXPECT_EQ(InputText(capture, "Status"), "Okay");
  ASSERT_EQ(chain.QueryFrom(JobAt(capture)->inputs.front().Get()), S_OK);
  EXPECT_EQ(CountPrefilters(chain.Get(), "qm-prefilter-deinterlace"), 1u);
}

TEST_F(JobInputs, AJobThatCannotTakeTheCaptureInputKeepsItsInput) {
  const LONG job = NewJob();
  const std::string media = MakeFile("kept.avi");
  GiveInput(job, MakeInput({{"filename", media.c_str()}, {"pluginType", "avFileInput"}}).Get());
  // Without an SDK job the new input cannot be set. The old one must therefore stay in the
  // product's list until the new one is accepted, or the job would end up with no input.
  JobAt(job)->sdkJob.Release();
  Select({job});
  EXPECT_EQ(product_->AddCaptureInput(0, MakeText("").Get(), MakeText("").Get(), MakeText("").Get()), E_FAIL);
  EXPECT_EQ(InputText(job, "filename"), media);
}

// A capture input that a failed replacement puts back holds its devices
// again, in the SDK's job as in the product's record: another job cannot
// take its camera.
TEST_F(JobInputs, ACaptureInputPutBackHoldsItsDevicesAgain) {
  const LONG first = NewJob("first");
  const LONG second = NewJob("second");
  Select({first});
  ASSERT_EQ(product_->AddCaptureInput(0, MakeText("Stand-in Camera").Get(), MakeText("").Get(), MakeText("").Get()),
            S_OK);
  ASSERT_EQ(InputText(first, "Status"), "Okay");
  // The length cannot be read as a time, so the replacement fails after the job already had a
  // working capture input. Any result other than S_OK is accepted; what matters is the state that
  // is left behind.
  EXPECT_NE(product_->AddCaptureInput(0, MakeText("Stand-in Camera").Get(), MakeText("").Get(),
                                      MakeText("no such length").Get()),
            S_OK);
  EXPECT_EQ(InputText(first, "Status"), "Okay");
  EXPECT_EQ(product_->Devices().OwnerOf("Stand-in Camera").Get(), JobAt(first)->sdkJob.Get());

  Select({second});
  // Checks the hold from outside: if the input put back had not taken the camera again, this
  // second job would get it and its Status would be "Okay".
  EXPECT_EQ(product_->AddCaptureInput(0, MakeText("Stand-in Camera").Get(), MakeText("").Get(), MakeText("").Get()),
            S_OK);
  EXPECT_EQ(InputText(second, "Status"), "initializationFailed");
  EXPECT_EQ(product_->Devices().OwnerOf("Stand-in Camera").Get(), JobAt(first)->sdkJob.Get());
}

}  // namespace

