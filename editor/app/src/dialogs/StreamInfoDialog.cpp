/*
 * Shows the properties of the current file in a modal dialog and offers them as text for the
 * clipboard. The file is read first and turned into strings, then controls are bound to those
 * strings, and the same strings are joined again for copying. Everything lives on this function's
 * stack, so it all lasts until the modal call returns.
 */
#include <tuple>
#include <utility>
#include <memory>
#include <new>

#include "app/App.h"
#include "app/ClipboardElement.h"
#include "app/DialogResultElement.h"
#include "app/EditorDialogs.h"
#include "app/RouterEventElement.h"
#include "app/WindowBindingElements.h"
#include "media/KVFileInfo.h"
#include "TrimdeskResources.h"

namespace {
// Only audio and video lines carry rates and a codec; the other kinds show just their number and
// type.
editor::CRefString StreamLine(const editor::CKVFileInfo& info, int index) {
  const long number = info.GetStreamNumber(index);
  const long bitRate = info.GetStreamBitrate(index), preroll = info.GetStreamPreroll(index);
  const long rate = info.GetStreamRate(index);
  const char* codec = info.GetStreamCodecName(index);
  editor::CRefString line;
  switch (info.GetStreamType(index)) {
    case editor::KVFileInfoStream::kAudio:
      // A missing codec name is shown as '', because a null pointer must not reach %s.
      line.Format("Stream %ld: Audio: bitrate=%ld, preroll=%ld, sampling rate=%ld, codec='%s'", number, bitRate, preroll,
                  rate, codec ? codec : "");
      break;
    case editor::KVFileInfoStream::kVideo:
      line.Format("Stream %ld: Video: bitrate=%ld, preroll=%ld, frame rate=%ld, codec='%s'", number, bitRate, preroll,
                  rate, codec ? codec : "");
      break;
    case editor::KVFileInfoStream::kImageMap: line.Format("Stream %ld: Image Maps", number); break;
    case editor::KVFileInfoStream::kEvents: line.Format("Stream %ld: Events", number); break;
    // A type this editor does not know reads as unknown.
    default: line.Format("Stream %ld: Unknown", number); break;
  }
  return line;
}
}  // namespace

void RunStreamInfoDialog(App& app) {
  std::unique_ptr<editor::CKVFileInfo> info(new (std::nothrow) editor::CKVFileInfo);
  // Covers both a failed allocation and a file that cannot be read; no dialog opens in either
  // case.
  if (!info || FAILED(info->Load(app.Values().currentFile.GetValue().c_str()))) {
    app.ShowMessageById(IDS_STREAM_INFO_FAILED, 0);
    return;
  }
  const editor::CRefString none = app.LoadAppString(IDS_NO_VIDEO);
  CStringHolder audio(info->HasAudio() ? info->GetAudioFormat() : app.LoadAppString(IDS_NO_AUDIO));
  CStringHolder video(info->HasVideo() ? info->GetVideoQuality() : none);
  editor::CRefString sizeText = none;
  if (info->HasVideo()) {
    editor::VideoSize size{};
    info->GetVideoSize(size);
    // The casts match the %u conversions, which a variable argument list cannot check. A width of
    // 320 and height of 240 read "320x240".
    sizeText.Format("%ux%u", static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
  }
  CStringHolder videoSize(sizeText);
  const UINT typeStrings[] = {IDS_FILE_TYPE_UNKNOWN, IDS_FILE_TYPE_SINGLE, IDS_FILE_TYPE_MULTI};
  const std::uint32_t rateType = info->GetRateType();
  // The rate type indexes the table of three strings, so 3 or more gives an empty text instead of
  // a read past its end.
  CStringHolder fileType(rateType < 3 ? app.LoadAppString(typeStrings[rateType]) : editor::CRefString());
  CStringList audiences, streams;
  for (int i = 0; i < info->GetAudienceCount(); ++i) audiences.Add(info->GetAudience(i));
  // The audience box thus has at least one line, while the stream box is left empty for a file
  // without streams.
  if (audiences.GetCount() == 0) audiences.Add(app.LoadAppString(IDS_NO_INFO).c_str());
  for (int i = 0; i < info->GetStreamCount(); ++i) streams.Add(StreamLine(*info, i).c_str());
  // All that is shown has been put into holders and lists by now, so the reader need not stay
  // alive while the dialog is open. Nothing below may use info.
  info.reset();

  // Elements are declared after the dialog, controls and texts they point at, so they are
  // destroyed before them. Keep that order when adding one.
  CDialogBase dialog(QVResourceId(kQVProgramModule, IDD_STREAM_INFO), app.GetControls()->GetMainDialog());
  CDialogResultElement result;
  result.AttachDialog(&dialog);
  const std::pair<int, CStringHolder*> shown[] = {
      {IDC_AUDIO_MODE, &audio}, {IDC_VIDEO_MODE, &video}, {IDC_VIDEO_SIZE, &videoSize}, {IDC_FILE_TYPE, &fileType}};
  CQVControl statics[4];
  CWindowTextElement staticTexts[4];
  for (int i = 0; i < 4; ++i) {
    dialog.AddControl(&statics[i], shown[i].first);
    staticTexts[i].text.PointAt(shown[i].second);
    staticTexts[i].SetWindow(&statics[i]);
  }
  CListJoinNode audienceText, streamText;
  audienceText.SetList(&audiences);
  streamText.SetList(&streams);
  CQVEdit audienceBox, streamBox;
  CWindowTextElement audienceShown, streamShown;
  for (auto [box, element, text, item] : {std::tuple{&audienceBox, &audienceShown, &audienceText, IDC_AUDIENCES},
                                          std::tuple{&streamBox, &streamShown, &streamText, IDC_STREAMS}}) {
    dialog.AddControl(box, item);
    element->text.PointAt(text);
    element->SetWindow(box);
  }

  // The copied text starts with the file's path, which has no control of its own here, followed by
  // the four properties, the audiences and the streams. Two audiences and three streams make 1 + 4
  // + 2 + 3 = 10 entries.
  CStringList lines;
  lines.Add(app.Values().currentFile.GetValue().c_str());
  for (CStringHolder* text : {&audio, &video, &videoSize, &fileType}) lines.Add(text->GetValue().c_str());
  for (CStringList* list : {&audiences, &streams}) {
    for (int i = 0; i < list->GetCount(); ++i) lines.Add(list->Text(i));
  }
  CListJoinNode clipboardText;
  clipboardText.SetList(&lines);
  CClipboardElement clipboard;
  clipboard.text.PointAt(&clipboardText);
  CQVButton copyButton;
  dialog.AddControl(&copyButton, IDC_COPY_TO_CLIPBOARD);
  // The reference to the local clipboard element is good because clicks arrive only while the
  // modal call below is running.
  CRouterClickAction copy([&clipboard] { clipboard.Copy(); });
  RouterEventElement copyClick(&copy);
  copyClick.Attach(&copyButton);

  DoModalBetweenBatches(app.EndOwner(), dialog);
}
