// The commands of the main dialog's menu, accelerators and buttons, with the
// navigation, mark and seek operations they share.
#include "app/App.h"
#include "app/EditorDialogs.h"
#include "kvtools/KVToolsFaces.h"
#include "TrimdeskResources.h"

using editor::CFileSpec;

// The range test comes before end_.AdmitCommand(), so an id outside ID_FILE_SAVE_AS to
// ID_TOOLS_MERGE_EVENTS never reaches that gate. It compares the numeric values of the resource
// ids: a new command numbered outside the two bounds would be dropped here even with a case of its
// own below.
void App::OnMenuCommand(int id) {
  if (id < ID_FILE_SAVE_AS || id > ID_TOOLS_MERGE_EVENTS || !end_.AdmitCommand()) return;
  switch (id) {
    case ID_FILE_SAVE_AS: SaveFileAs(); break;
    case ID_FILE_EXIT: ExitApplication(); break;
    case ID_FILE_NEW:
      // Each step runs only if the one before succeeded, so Cancel in the save question or a
      // failed save leaves the document open. NewDocument closes once more, which by then finds no
      // temporary document left to remember.
      if (SUCCEEDED(QuerySaveChanges()) && SUCCEEDED(CloseDocument())) NewDocument();
      break;
    case ID_FILE_OPEN: OpenFileCommand(CFileSpec()); break;
    case ID_FILE_SAVE:
      // SaveFile does not clamp for itself and refuses marks outside 0 to duration, whereas
      // SaveFileAs does its own clamping.
      ClampMarks();
      SaveFile();
      break;
    case ID_HELP_TOPICS: ShowHelp(103); break;
    case ID_HELP_ABOUT: RunAboutDialog(*this); break;
    case ID_HELP_INDEX: ShowHelp(101); break;
    case ID_FILE_APPEND: RunPendingEdit(kAppend); break;
    case ID_JUMP_MARK_IN:
    case ID_JUMP_MARK_OUT:
    case ID_PREVIOUS_EDIT_POINT:
    case ID_NEXT_EDIT_POINT:
    case ID_PREVIOUS_KEYFRAME:
    case ID_NEXT_KEYFRAME:
      ClampMarks();
      Navigate(id);
      break;
    case ID_TOOLS_CLIP_INFO: RunClipInfoDialog(*this); break;
    case ID_TOOLS_STREAM_INFO: RunStreamInfoDialog(*this); break;
    case ID_TOOLS_PREFERENCES: RunPreferencesDialog(*this); break;
    case ID_TOOLS_MERGE_IMAGE_MAPS: RunPendingEdit(kMergeImageMap); break;
    case ID_TOOLS_MERGE_EVENTS: RunPendingEdit(kMergeEvents); break;
  }
}

// Stores the chosen path in the pending value of its kind and lets RunEditOperation do the work;
// SaveDocument there applies whatever pending values are set, and CloseDocument empties them
// again.
void App::RunPendingEdit(PendingEdit kind) {
  struct Edit {
    Controls::FileDialog dialog;
    CFileValue DocumentValues::*pending;
    UINT title;
    UINT failure;
  };
  static const Edit kEdits[] = {
      {Controls::kOpenMediaFile, &DocumentValues::fileToAppend, IDS_APPENDING, IDS_APPEND_FAILED},
      {Controls::kOpenImageMap, &DocumentValues::imageMapToMerge, IDS_MERGING_IMAGE_MAP, IDS_MERGE_IMAGE_MAP_FAILED},
      {Controls::kOpenEvents, &DocumentValues::eventsToMerge, IDS_MERGING_EVENTS, IDS_MERGE_EVENTS_FAILED},
  };
  // The kind is the index, so the rows must stand in the order of the PendingEdit values.
  const Edit& edit = kEdits[kind];
  ClampMarks();
  CFileSpec chosen;
  // Returning before the pending value is written keeps a dismissed dialog from leaving an edit
  // that a later save would apply.
  if (!controls_ || FAILED(controls_->RunFileDialog(edit.dialog, chosen, preferences_.projectFolder))) return;
  (values_.*edit.pending).SetSpec(chosen);
  const HRESULT hr = RunEditOperation(LoadAppString(edit.title).c_str(), chosen.GetFileName().c_str());
  if (SUCCEEDED(hr) || hr == kvtools::KV_E_CANCELLED) return;
  // Only an append asks the editing library for a text about the code; the merges show their fixed
  // string, which is also what an append falls back to when no text can be had.
  if (kind == kAppend) {
    char text[2048] = {};
    if (FAILED(GetEditErrorText(hr, text, sizeof text))) {
      ShowMessageById(edit.failure, 0);
    } else {
      ShowMessage(text, 0);
    }
  } else {
    ShowMessageById(edit.failure, 0);
  }
}

// The two information buttons go through OnMenuCommand and so pass AdmitCommand twice, once here
// and once there.
void App::OnButtonCommand(int id) {
  if (!end_.AdmitCommand()) return;
  switch (id) {
    case IDC_CLIP_INFO: OnMenuCommand(ID_TOOLS_CLIP_INFO); break;
    case IDC_STREAM_INFO: OnMenuCommand(ID_TOOLS_STREAM_INFO); break;
    case IDC_PLAY: {
      ClampMarks();
      const auto position = static_cast<unsigned>(values_.position.GetValue());
      // At or past the end, playing starts over: with a duration of 5000, position 4999 plays from
      // 4999 and position 5000 from 0.
      const ULONG start = position < static_cast<unsigned>(values_.duration.GetValue()) ? position : 0;
      if (previewer_ && SUCCEEDED(previewer_->Play(start, 0))) SetPlayState(2);
      break;
    }
    case IDC_STOP: {
      // Must be read before SetPlayState(1) below overwrites the state.
      const bool playing = values_.playState.GetValue() == 2;
      const bool paused = previewer_ && SUCCEEDED(previewer_->Stop());
      SetPlayState(1);
      // The player answers with the time it paused at only after this.
      awaitingStopTime_ = playing && paused;
      break;
    }
    case IDC_PREVIOUS_EDIT_POINT:
    case IDC_NEXT_EDIT_POINT:
    case IDC_PREVIOUS_KEYFRAME:
    case IDC_NEXT_KEYFRAME:
      ClampMarks();
      Navigate(id);
      break;
    case IDC_PLAY_SELECTION:
      ClampMarks();
      // The accurate way plays a file cut for the purpose; the other plays the open file between
      // the marks.
      if (values_.accuratePreview.GetValue()) {
        PlaySelectionAccurate();
      } else if (previewer_ &&
                 SUCCEEDED(previewer_->Play(static_cast<ULONG>(values_.markIn.GetValue()),
                                            static_cast<ULONG>(values_.markOut.GetValue())))) {
        SetPlayState(2);
      }
      break;
    case IDC_MARK_IN:
    case IDC_MARK_OUT: SetMarkAtPosition(id); break;
  }
}

// Brings each value into 0 to duration on its own: with a duration of 5000, a mark-out of 6200
// becomes 5000 and a position of -3 becomes 0. The order of the marks is not checked, so
// HasValidSelection is still needed afterwards.
void App::ClampMarks() {
  const int duration = values_.duration.GetValue();
  // Only a value out of range is written: a write marks the document
  // modified.
  for (CAppValue<int>* value : {&values_.markIn, &values_.markOut, &values_.position}) {
    const int time = value->GetValue();
    if (time < 0) value->SetValue(0);
    else if (time > duration) value->SetValue(duration);
  }
}

// Serves menu ids and button ids alike. Callers clamp first, so that a negative position is not
// turned into a huge one by the unsigned casts. The last argument of the two find functions is 0
// for backwards and 1 for forwards.
void App::Navigate(int id) {
  const editor::CKVEditPointTable* table = table_.get();
  const auto position = static_cast<std::uint32_t>(values_.position.GetValue());
  std::uint32_t target = 0;
  switch (id) {
    case ID_JUMP_MARK_IN: target = static_cast<std::uint32_t>(values_.markIn.GetValue()); break;
    case ID_JUMP_MARK_OUT: target = static_cast<std::uint32_t>(values_.markOut.GetValue()); break;
    case ID_PREVIOUS_EDIT_POINT:
    case IDC_PREVIOUS_EDIT_POINT: target = editor::FindAdjacentEditPoint(table, position, 0); break;
    case ID_NEXT_EDIT_POINT:
    case IDC_NEXT_EDIT_POINT: target = editor::FindAdjacentEditPoint(table, position, 1); break;
    case ID_PREVIOUS_KEYFRAME:
    case IDC_PREVIOUS_KEYFRAME: target = editor::FindAdjacentKeyframe(table, position, 0); break;
    case ID_NEXT_KEYFRAME:
    case IDC_NEXT_KEYFRAME: target = editor::FindAdjacentKeyframe(table, position, 1); break;
  }
  // Seeking to the time already shown is skipped, which also saves a write to the position.
  // Compared as double, a signed -1 and an unsigned 4294967295 stay different.
  if (static_cast<double>(target) != static_cast<double>(values_.position.GetValue()))
    SeekTo(static_cast<int>(target));
}

void App::SeekTo(int time) {
  // The time asked for is shown, not the keyframe the preview seeks to.
  awaitingStopTime_ = false;
  const int duration = values_.duration.GetValue();
  const int clamped = time < 0 ? 0 : (time > duration ? duration : time);
  ShowInPreview(clamped);
  values_.position.SetValue(clamped);
}

// Moves only the picture and leaves the position value alone, which is why RestorePreview can use
// it to show the current position again. A keyframe found at 2000 gives a seek to 2001, or to the
// duration if that is smaller.
void App::ShowInPreview(int time) {
  const int duration = values_.duration.GetValue();
  // The preview shows the keyframe's picture: one past the keyframe found.
  ULONG previewTime = static_cast<ULONG>(time);
  double found = 0;
  // KV_S_NO_POINT counts as success and needs its own test: without it, found would still be 0 and
  // the preview would go to time 1 instead of the time asked for.
  const HRESULT hr = table_ ? table_->SearchKeyframes(time, &found, 3) : E_FAIL;
  if (SUCCEEDED(hr) && hr != editor::KV_S_NO_POINT) {
    const auto after = static_cast<long long>(found + 1.0);
    previewTime = static_cast<ULONG>(after < duration ? after : duration);
  }
  if (previewer_) previewer_->Seek(previewTime);
}

// Moves the other mark along when the two would cross. With marks 1000 and 3000, setting mark-in
// at 4000 puts both at 4000; HasValidSelection rejects such an empty selection until one of them
// is moved.
void App::SetMarkAtPosition(int buttonId) {
  const int position = values_.position.GetValue();
  if (buttonId == IDC_MARK_IN) {
    values_.markIn.SetValue(position);
    if (values_.markOut.GetValue() < position) values_.markOut.SetValue(position);
  } else if (buttonId == IDC_MARK_OUT) {
    values_.markOut.SetValue(position);
    if (position < values_.markIn.GetValue()) values_.markIn.SetValue(position);
  }
}

// While the play state is 2 a changed position causes no seek, so playback is not pulled back to
// it.
void App::OnPositionCommitted() {
  if (table_ && values_.playState.GetValue() != 2) SeekTo(values_.position.GetValue());
}

// Mark-in must be strictly before mark-out: 0 to 5000 of 5000 is valid, 2000 to 2000 is not. With
// no document all three values are 0 and the answer is false.
bool App::HasValidSelection() {
  const int in = values_.markIn.GetValue(), out = values_.markOut.GetValue();
  return 0 <= in && in < out && out <= values_.duration.GetValue();
}

// Repeats the search Navigate would make and enables the button only if it leads somewhere, and
// only in play state 1 with a table loaded.
bool App::IsNavigationEnabled(int buttonId) {
  const editor::CKVEditPointTable* table = table_.get();
  if (!table || values_.playState.GetValue() != 1) return false;
  const bool editPoints = buttonId == IDC_PREVIOUS_EDIT_POINT || buttonId == IDC_NEXT_EDIT_POINT;
  if (editPoints ? !table->HasEditPoints() : !table->HasKeyframes()) return false;
  const bool next = buttonId == IDC_NEXT_EDIT_POINT || buttonId == IDC_NEXT_KEYFRAME;
  const auto position = static_cast<std::uint32_t>(values_.position.GetValue());
  const std::uint32_t found = editPoints ? editor::FindAdjacentEditPoint(table, position, next)
                                         : editor::FindAdjacentKeyframe(table, position, next);
  // A point at the very end does not count as a next one: at position 3000 of 5000, a result of
  // 5000 leaves the button disabled.
  if (next) return position < found && found < static_cast<std::uint32_t>(values_.duration.GetValue());
  return found < position;
}
