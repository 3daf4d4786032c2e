/*
 * Ties the document's values to the main dialog's controls, menus, title and keyboard focus by
 * building a network of elements that the passed list owns. Event callbacks and text boxes are
 * wired first, then the flags computed from the values, and last the enabling and focus rules that
 * point at those flags. An early return leaves the elements made so far in the list. Callbacks and
 * flags refer to the App and its values, so the App has to outlive the list; its destructor drops
 * the list first.
 */
#include "app/MainDialogNetwork.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/DialogResultElement.h"
#include "app/EditFieldElement.h"
#include "app/EnableElement.h"
#include "app/FocusKeepers.h"
#include "app/LogicNodes.h"
#include "app/StringNodes.h"
#include "app/TimeElements.h"
#include "app/WindowBindingElements.h"
#include "app/ZoomElement.h"
#include "TrimdeskResources.h"

namespace {
// Makes elements owned by the network's list.
class Builder {
 public:
  explicit Builder(CDataflowElementList& owner) : owner_(owner) {}

  template <typename Element, typename... Args>
  Element* Make(Args&&... args) {
    // Once anything has failed, later calls allocate nothing and return null, so several Make
    // calls may share one Ok() check, provided it comes before the first use of their pointers.
    if (FAILED(result_)) return nullptr;
    auto* element = new (std::nothrow) Element(std::forward<Args>(args)...);
    // The list owns the element only if AddUnique succeeds. Otherwise it is still ours to delete,
    // and deleting null does nothing.
    if (!element || FAILED(owner_.AddUnique(element))) {
      delete element;
      result_ = E_OUTOFMEMORY;
      return nullptr;
    }
    return element;
  }

  // A condition computed from the values it reads.
  CComputedFlag* Flag(std::initializer_list<CDataflowNode*> inputs, std::function<bool()> compute) {
    // The inputs have to name every node that compute reads, because the flag learns of changes
    // only through them.
    CComputedFlag* flag = Make<CComputedFlag>(std::move(compute));
    for (CDataflowNode* input : inputs) {
      // A failure here still returns a non-null flag, so callers must ask Ok() and not test the
      // pointer.
      if (flag && FAILED(flag->DependOn(input))) result_ = E_OUTOFMEMORY;
    }
    return flag;
  }

  HRESULT Result() const { return result_; }
  bool Ok() const { return SUCCEEDED(result_); }

 private:
  CDataflowElementList& owner_;
  HRESULT result_ = S_OK;
};

// The order matters: the position in this table is cast to CTitleTextNode::Template when the title
// is set up.
constexpr UINT kTitleTemplates[] = {IDS_TITLE_UNTITLED, IDS_TITLE_UNTITLED_MODIFIED, IDS_TITLE_PLAIN,
                                    IDS_TITLE_PLAIN_MODIFIED, IDS_TITLE_NAMED, IDS_TITLE_NAMED_MODIFIED};
}  // namespace

// Falls back to ':' and '.' unless the user's locale supplies a separator of exactly one
// character, since the time boxes take a single char.
void GetLocaleSeparators(char* timeSeparator, char* decimalSeparator) {
  *timeSeparator = ':';
  *decimalSeparator = '.';
  char text[8] = {};
  // The returned length counts the terminating null, so 2 means one character. A separator of two
  // characters returns 3, a failed call 0, and both keep the default.
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, sizeof text) == 2) *decimalSeparator = text[0];
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIME, text, sizeof text) == 2) *timeSeparator = text[0];
}

HRESULT BuildMainDialogNetwork(App& app, CDataflowElementList& owner) {
  Builder b(owner);
  DocumentValues& v = app.Values();
  Controls& c = *app.GetControls();
  CMainDialog* dialog = c.GetMainDialog();

  // App::OnDialogEvent exits on code 0 and, on code 3, starts accepting dropped files and opens
  // the stored command line.
  auto* events = b.Make<CCallbackAction>([&app](int code) { app.OnDialogEvent(code); });
  auto* result = b.Make<CDialogResultElement>();
  if (!b.Ok()) return b.Result();
  result->AttachMainWindow(dialog);
  result->action.PointAt(events);

  auto* buttons = b.Make<CCallbackAction>([&app](int id) { app.OnButtonCommand(id); });
  auto* clicks = b.Make<CClickElement>();
  if (!b.Ok()) return b.Result();
  for (int id : {1205, 1206, 1215, 1216, 1228, 1230, 1224, 1220, 1221, 1222, 1223}) clicks->AddWindow(&c.Button(id));
  clicks->action.PointAt(buttons);

  const std::pair<int, UINT> tips[] = {{IDC_PREVIOUS_EDIT_POINT, IDS_TIP_PREVIOUS_EDIT_POINT},
                                       {IDC_NEXT_EDIT_POINT, IDS_TIP_NEXT_EDIT_POINT},
                                       {IDC_PREVIOUS_KEYFRAME, IDS_TIP_PREVIOUS_KEYFRAME},
                                       {IDC_NEXT_KEYFRAME, IDS_TIP_NEXT_KEYFRAME}};
  for (const auto& [id, text] : tips) {
    auto* tip = b.Make<CTooltipElement>();
    if (!b.Ok()) return b.Result();
    tip->SetWindow(&c.Button(id));
    // The fallback text is used when the string resource cannot be loaded or is empty.
    tip->text.SetValue(app.LoadAppString(text, "default tooltip"));
  }

  auto* menu = b.Make<CCallbackAction>([&app](int id) { app.OnMenuCommand(id); });
  auto* commands = b.Make<CWindowEventElement>();
  if (!b.Ok()) return b.Result();
  commands->SetWindow(dialog);
  commands->action.PointAt(menu);

  const std::tuple<int, CAppValue<editor::CRefString>*, UINT> clipBoxes[] = {
      {IDC_TITLE, &v.title, IDS_TITLE_LENGTH},
      {IDC_AUTHOR, &v.author, IDS_AUTHOR_LENGTH},
      {IDC_COPYRIGHT, &v.copyright, IDS_COPYRIGHT_LENGTH},
      {IDC_KEYWORDS, &v.keywords, IDS_KEYWORDS_LENGTH},
      {IDC_DESCRIPTION, &v.description, IDS_DESCRIPTION_LENGTH}};
  for (const auto& [id, value, length] : clipBoxes) {
    auto* field = b.Make<CEditFieldElement>();
    if (!b.Ok()) return b.Result();
    field->SetMode(CEditFieldElement::kText);
    field->SetCommitMode(CEditFieldElement::kCommitOnChange);
    // The limit is kept as text in a string resource: "100" gives 100, and text that does not
    // begin with a number gives -1.
    field->SetMaxLength(app.LoadAppNumber(length, -1));
    field->text.PointAt(value);
    field->SetWindow(&c.Edit(id));
  }

  char timeSeparator = ':', decimalSeparator = '.';
  GetLocaleSeparators(&timeSeparator, &decimalSeparator);
  // One holder serves all three time boxes as their maximum length.
  auto* timeLength = b.Make<CIntegerHolder>(15);
  auto* positionCommitted = b.Make<CCallbackAction>([&app](int) { app.OnPositionCommitted(); });
  if (!b.Ok()) return b.Result();
  const std::pair<int, CAppValue<int>*> timeBoxes[] = {
      {IDC_MARK_IN_TIME, &v.markIn}, {IDC_MARK_OUT_TIME, &v.markOut}, {IDC_POSITION, &v.position}};
  // The marks' boxes, whose commit changes the document.
  std::vector<CTimeEntryElement*> markBoxes;
  for (const auto& [id, value] : timeBoxes) {
    auto* entry = b.Make<CTimeEntryElement>();
    if (!b.Ok()) return b.Result();
    // Filled in table order, so markBoxes[0] is the mark-in box and markBoxes[1] the mark-out box;
    // savable below relies on both being there. The position is left out because it is not among
    // the values whose change marks the document modified.
    if (id != IDC_POSITION) markBoxes.push_back(entry);
    entry->SetTimeSeparator(timeSeparator);
    entry->SetDecimalSeparator(decimalSeparator);
    entry->SetClampToMaximum(true);
    entry->maxLength.PointAt(timeLength);
    // Pointing at the duration, not copying it, lets the limit follow whichever document is open.
    entry->maximum.PointAt(&v.duration);
    entry->value.PointAt(value);
    // Only a committed position has to seek; a committed mark just changes its value.
    if (id == IDC_POSITION) entry->committed.PointAt(positionCommitted);
    entry->Attach(&c.Edit(id));
  }

  auto* lengthText = b.Make<CTimeTextElement>();
  auto* lengthShown = b.Make<CWindowTextElement>();
  if (!b.Ok()) return b.Result();
  lengthText->time.PointAt(&v.duration);
  lengthText->reference.PointAt(&v.duration);
  lengthText->SetSeparators(timeSeparator, decimalSeparator);
  lengthShown->text.PointAt(lengthText);
  lengthShown->SetWindow(&c.Plain(IDC_LENGTH));
  for (auto [id, text] : {std::pair{IDC_VIDEO_INFO, &v.videoInfo}, std::pair{IDC_DEBUG_TEXT, &v.debugText}}) {
    auto* shown = b.Make<CWindowTextElement>();
    if (!b.Ok()) return b.Result();
    shown->text.PointAt(text);
    shown->SetWindow(&c.Plain(id));
  }

  auto* title = b.Make<CTitleTextNode>();
  auto* titleShown = b.Make<CWindowTextElement>();
  if (!b.Ok()) return b.Result();
  title->modified.PointAt(&v.modified);
  // A document made by an edit has no name of its own yet.
  title->untitled.PointAt(&v.temporary);
  title->path.PointAt(&v.currentFile);
  // A string that fails to load leaves an empty template, as no fallback is passed.
  for (int i = 0; i < CTitleTextNode::kTemplateCount; ++i)
    title->SetTemplate(static_cast<CTitleTextNode::Template>(i), app.LoadAppString(kTitleTemplates[i]));
  titleShown->text.PointAt(title);
  titleShown->SetWindow(dialog);

  auto* present = b.Make<CDocumentPresentNode>();
  if (!b.Ok()) return b.Result();
  present->fileName.PointAt(&v.currentFile);
  // Capturing v by reference binds to the App's values themselves and not to a local of this
  // function, so the copies kept inside the flags stay good after it returns.
  auto isPlaying = [&v] { return v.playState.GetValue() == 2; };
  // With a document present, play state 2 makes ready false and stoppable true, and state 1 the
  // reverse. Without a document both are false.
  CComputedFlag* ready = b.Flag({present, &v.playState}, [=] { return present->GetValue() && !isPlaying(); });
  CComputedFlag* stoppable = b.Flag({present, &v.playState}, [=] { return present->GetValue() && isPlaying(); });
  auto* partial = b.Make<CSelectionTestElement>();
  if (!b.Ok()) return b.Result();
  partial->in.PointAt(&v.markIn);
  partial->out.PointAt(&v.markOut);
  partial->length.PointAt(&v.duration);
  // The Ok() check above also covers ready, which this function reads through its pointer.
  CComputedFlag* playable = b.Flag({ready, partial}, [=] { return ready->GetValue() && partial->GetValue(); });
  // A mark typed and not yet committed counts as the change its commit,
  // before the command, will make: the menu shows Save without taking it.
  const auto typed = [markBoxes] {
    // The lambda holds its own copy of the vector, because the flag calls it long after the local
    // one is gone. The boxes themselves belong to the list.
    return std::any_of(markBoxes.begin(), markBoxes.end(), [](const CTimeEntryElement* box) {
      return box->HoldsTypedTime();
    });
  };
  // The mark boxes are inputs so that typing alone can change the result. With modified false, a
  // time typed in a mark box still gives true; a temporary document gives false even when
  // modified, leaving it to Save As, which needs only ready.
  CComputedFlag* savable = b.Flag({ready, &v.modified, &v.temporary, markBoxes[0], markBoxes[1]}, [=, &v] {
    return ready->GetValue() && (v.modified.GetValue() || typed()) && !v.temporary.GetValue();
  });
  // Does not ask for a document, so opening a file and the preferences are available before there
  // is one.
  CComputedFlag* idle = b.Flag({&v.playState}, [=] { return !isPlaying(); });
  auto* enable = b.Make<CEnableElement>();
  if (!b.Ok()) return b.Result();
  // The flags were checked together just above, so from here on none of them is null.
  for (int id : {1215, 1205, 1206}) enable->AddWindow(ready, &c.Button(id));
  for (int id : {1024, 1025, 1027, 1095, 1130, 1225, 1229, 1231}) enable->AddWindow(ready, &c.Edit(id));
  for (int item : {1067, 1068, 1069, 1217, 1218, 1219}) enable->AddDialogItem(ready, dialog, item);
  enable->AddWindow(stoppable, &c.Button(IDC_STOP));
  // These follow present and not ready, so marks can also be set while the preview is playing.
  for (int id : {IDC_MARK_IN, IDC_MARK_OUT}) enable->AddWindow(present, &c.Button(id));
  enable->AddWindow(playable, &c.Button(IDC_PLAY_SELECTION));
  const std::pair<int, int> navigation[] = {{IDC_PREVIOUS_EDIT_POINT, ID_PREVIOUS_EDIT_POINT},
                                            {IDC_NEXT_EDIT_POINT, ID_NEXT_EDIT_POINT},
                                            {IDC_PREVIOUS_KEYFRAME, ID_PREVIOUS_KEYFRAME},
                                            {IDC_NEXT_KEYFRAME, ID_NEXT_KEYFRAME}};
  for (const auto& [button, command] : navigation) {
    // These flags belong to the App, not to the list. Button and menu command share one flag and
    // so cannot disagree.
    enable->AddWindow(&app.NavigationEnabled(button), &c.Button(button));
    enable->AddMenuItem(&app.NavigationEnabled(button), dialog, command);
  }
  for (int command : {ID_FILE_OPEN, ID_TOOLS_PREFERENCES}) enable->AddMenuItem(idle, dialog, command);
  enable->AddMenuItem(playable, dialog, ID_PLAY_SELECTION);
  enable->AddMenuItem(savable, dialog, ID_FILE_SAVE);
  for (int command : {ID_FILE_SAVE_AS, ID_FILE_APPEND, ID_JUMP_MARK_IN, ID_JUMP_MARK_OUT, ID_TOOLS_STREAM_INFO,
                      ID_TOOLS_CLIP_INFO, ID_TOOLS_MERGE_IMAGE_MAPS, ID_TOOLS_MERGE_EVENTS})
    enable->AddMenuItem(ready, dialog, command);

  auto* focus = b.Make<CFocusGroupElement>();
  if (!b.Ok()) return b.Result();
  // The conditions for Play and Stop are never both true, since one needs the preview stopped and
  // the other playing.
  focus->AddMember(&c.Button(IDC_PLAY), ready);
  focus->AddMember(&c.Button(IDC_PLAY_SELECTION), playable);
  focus->SetPrimary(&c.Button(IDC_STOP), stoppable);
  const std::pair<int, int> fallbacks[] = {{IDC_PREVIOUS_EDIT_POINT, IDC_NEXT_EDIT_POINT},
                                           {IDC_NEXT_EDIT_POINT, IDC_PREVIOUS_EDIT_POINT},
                                           {IDC_PREVIOUS_KEYFRAME, IDC_NEXT_KEYFRAME},
                                           {IDC_NEXT_KEYFRAME, IDC_PREVIOUS_KEYFRAME}};
  for (const auto& [watched, fallback] : fallbacks) {
    auto* keeper = b.Make<CFocusFallbackElement>();
    if (!b.Ok()) return b.Result();
    // This is the same flag that enables the watched button, paired with the button for the
    // opposite direction as the place for focus to go.
    keeper->condition.PointAt(&app.NavigationEnabled(watched));
    keeper->SetWindows(&c.Button(watched), &c.Button(fallback));
  }
  return b.Result();
}
