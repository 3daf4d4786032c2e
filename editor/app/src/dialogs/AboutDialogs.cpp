#include <tuple>

#include "app/App.h"
#include "app/ChangeTracker.h"
#include "app/ControlElements.h"
#include "app/DialogResultElement.h"
#include "app/EditorDialogs.h"
#include "app/ProgramResource.h"
#include "app/RouterEventElement.h"
#include "app/WindowBindingElements.h"
#include "media/MessageTemplate.h"
#include "TrimdeskResources.h"

namespace {

// The program's own notice first, the trademarks last.
constexpr UINT kNotices[] = {IDS_NOTICE_PROGRAM, IDS_NOTICE_1,       IDS_NOTICE_2,         IDS_NOTICE_3,
                             IDS_NOTICE_4,       IDS_NOTICE_PATENTS, IDS_NOTICE_TRADEMARKS};
}  // namespace

void RunAboutDialog(App& app) {
  CDialogBase about(ProgramResource(IDD_ABOUT), app.GetControls()->GetMainDialog());
  // Its parent is the About dialog, from whose button it is opened. It is built once and run at
  // each click.
  CDialogBase copyrights(ProgramResource(IDD_COPYRIGHTS), &about);
  CDialogResultElement aboutResult, copyrightsResult;
  aboutResult.AttachDialog(&about);
  copyrightsResult.AttachDialog(&copyrights);

  CStringHolder title(app.LoadAppString(IDS_ABOUT_TITLE));
  CWindowTextElement titleShown;
  titleShown.text.PointAt(&title);
  titleShown.SetWindow(&about);

  editor::CMessageTemplate version;
  version.SetTemplate(app.LoadAppString(IDS_VERSION_TEXT));
  version.SetArgument(1, app.GetLongName());
  version.SetArgument(2, "Release 9.0");
  version.SetArgument(3, App::GetVersionText());
  CStringHolder versionText(version.Format());
  CQVControl versionItem;
  // The dialog stores just the pointer, so the control must live until the dialog has ended.
  about.AddControl(&versionItem, IDC_ABOUT_VERSION);
  CWindowTextElement versionShown;
  versionShown.text.PointAt(&versionText);
  versionShown.SetWindow(&versionItem);

  editor::CRefString notices;
  for (UINT id : kNotices) {
    // Adds the blank line only after earlier text, so the notices do not start with one.
    if (!notices.IsEmpty()) notices += "\r\n\r\n";
    notices += app.LoadAppString(id);
  }
  CStringHolder noticeText(notices);
  CQVEdit noticeItem;
  copyrights.AddControl(&noticeItem, IDC_COPYRIGHTS_TEXT);
  CWindowTextElement noticeShown;
  noticeShown.text.PointAt(&noticeText);
  noticeShown.SetWindow(&noticeItem);

  CQVLateLoadImageControl picture;
  picture.SetImageResource(ProgramResource(IDB_ABOUT));
  about.AddControl(&picture, IDC_ABOUT_PICTURE);

  CQVButton copyrightsButton;
  about.AddControl(&copyrightsButton, IDC_COPYRIGHTS);
  // The action holds references and runs while the About dialog is modal, so both objects must
  // outlive the DoModalBetweenBatches call below.
  CRouterClickAction openCopyrights([&app, &copyrights] { DoModalBetweenBatches(app.EndOwner(), copyrights); });
  RouterEventElement copyrightsClick(&openCopyrights);
  copyrightsClick.Attach(&copyrightsButton);

  DoModalBetweenBatches(app.EndOwner(), about);
}

void RunPreferencesDialog(App& app) {
  CDialogBase dialog(ProgramResource(IDD_PREFERENCES), app.GetControls()->GetMainDialog());
  CIntegerHolder choice;
  CChangeTracker tracker;
  CQVRadioBtn accurate, quick;
  CRadioButtonElement accurateChoice, quickChoice;
  CDialogResultElement result;
  result.AttachDialog(&dialog);
  // Both radio buttons share one choice, and each stands for its own value, 1 for accurate and 0
  // for quick.
  for (auto [button, element, item, value] :
       {std::tuple{&accurate, &accurateChoice, IDC_ACCURATE, 1}, std::tuple{&quick, &quickChoice, IDC_QUICK, 0}}) {
    dialog.AddControl(button, item);
    element->SetChoiceValue(value);
    element->value.PointAt(&choice);
    element->Attach(button);
  }
  choice.SetValue(app.Values().accuratePreview.GetValue());
  tracker.Watch(choice);
  // Reset after the setting is loaded, so that loading it does not count as a change by the user.
  tracker.Reset();
  // Leaving by another answer than OK discards the copy, and OK without a change writes nothing.
  if (DoModalBetweenBatches(app.EndOwner(), dialog) == IDOK && tracker.IsSet())
    app.Values().accuratePreview.SetValue(choice.GetValue());
}
