/*
 * Runs the modal dialog that edits the document's descriptive texts and its content rating. The
 * document's values are copied into local holders, the fields and the rating list work on those
 * copies, and a tracker notes whether the user changed one. The document is written only after OK
 * with a change, so a cancelled dialog leaves it as it was.
 */
#include <iterator>

#include "app/App.h"
#include "app/ChangeTracker.h"
#include "app/ControlElements.h"
#include "app/DialogResultElement.h"
#include "app/EditFieldElement.h"
#include "app/EditorDialogs.h"
#include "TrimdeskResources.h"

namespace {
// The clip values the dialog edits, by text box.
struct ClipText {
  int item;
  // A pointer to member, so the table can be constant and is applied to the document at hand.
  CAppValue<editor::CRefString> DocumentValues::*value;
  // The id of a resource from which the limit is read, not the limit itself.
  UINT maxLength;
};
constexpr ClipText kClipTexts[] = {
    {IDC_TITLE, &DocumentValues::title, IDS_TITLE_LENGTH},
    {IDC_AUTHOR, &DocumentValues::author, IDS_AUTHOR_LENGTH},
    {IDC_COPYRIGHT, &DocumentValues::copyright, IDS_COPYRIGHT_LENGTH},
    {IDC_KEYWORDS, &DocumentValues::keywords, IDS_KEYWORDS_LENGTH},
    {IDC_DESCRIPTION, &DocumentValues::description, IDS_DESCRIPTION_LENGTH},
};
constexpr int kTextCount = static_cast<int>(std::size(kClipTexts));
}  // namespace

void RunClipInfoDialog(App& app) {
  DocumentValues& document = app.Values();
  CDialogBase dialog(QVResourceId(kQVProgramModule, IDD_CLIP_INFO), app.GetControls()->GetMainDialog());
  CStringHolder texts[kTextCount];
  CIntegerHolder rating;
  CChangeTracker tracker;
  CQVEdit edits[kTextCount];
  CEditFieldElement fields[kTextCount];
  CQVPopupList ratings;
  CPopupListElement ratingList;
  CDialogResultElement result;

  for (int i = 0; i < kTextCount; ++i) {
    dialog.AddControl(&edits[i], kClipTexts[i].item);
    fields[i].SetMode(CEditFieldElement::kText);
    fields[i].SetCommitMode(CEditFieldElement::kCommitOnChange);
    // The fallback of -1 makes SetMaxLength set a limit of 0 and use the default read size.
    fields[i].SetMaxLength(app.LoadAppNumber(kClipTexts[i].maxLength, -1));
    fields[i].text.PointAt(&texts[i]);
    fields[i].SetWindow(&edits[i]);
  }
  dialog.AddControl(&ratings, IDC_RATING);
  ratingList.items.PointAt(&document.ratings);
  ratingList.selection.PointAt(&rating);
  ratingList.Attach(&ratings);
  result.AttachDialog(&dialog);

  for (int i = 0; i < kTextCount; ++i) {
    texts[i].SetValue((document.*kClipTexts[i].value).GetValue());
    // Marks the holder dirty even if the loaded text equals what it already held.
    texts[i].SetDirty(1);
    tracker.Watch(texts[i]);
  }
  rating.SetValue(document.contentRating.GetValue());
  rating.SetDirty(1);
  tracker.Watch(rating);
  // Comes after the loading, so that only later edits set the tracker.
  tracker.Reset();

  if (DoModalBetweenBatches(app.EndOwner(), dialog) != IDOK || !tracker.IsSet()) return;
  // One change writes all the values back, untouched ones included.
  for (int i = 0; i < kTextCount; ++i) (document.*kClipTexts[i].value).SetValue(texts[i].GetValue());
  document.contentRating.SetValue(rating.GetValue());
}
