#pragma once
// Binds an edit box to a number or a text. The box is rewritten only when
// the value differs from what the user's text already says, and the user's
// text is committed either on every change (commit mode 1) or when the box
// loses the focus or a command is about to run (commit mode 0).
//
// Inputs: the number (mode 0) or the text (mode 1); the length limit.
#include <string>

#include "app/ValueReference.h"
#include "app/WindowElement.h"
#include "qvgui/QVControls.h"

// The edit's text, at most `maxLength` characters; a length of 0 or less
// (one the resources did not give) reads up to 16384.
std::string ReadEditText(const CQVEdit& edit, int maxLength);
// The limit to give the edit for a length: 0, the edit's own, for 0 or less.
inline int EditLimitFor(int maxLength) { return maxLength > 0 ? maxLength : 0; }

class CEditFieldElement : public CWindowElement {
 public:
  enum Mode { kNumber = 0, kText = 1 };
  enum CommitMode { kCommitOnLeave = 0, kCommitOnChange = 1 };

  CIntegerReference number{*this};
  CStringReference text{*this};

  CEditFieldElement();
  void SetMode(int mode) { mode_ = mode; }
  void SetCommitMode(int commitMode) { commitMode_ = commitMode; }
  // At most n characters typed and read back; n of 0 or less (a length the
  // resources did not give) means the edit's own limit and reads up to
  // 16384 characters.
  void SetMaxLength(int n);
  void SetWindow(CQVEdit* edit);

  using CWindowElement::Update;
  void Update(int onlyChanged) override { Refresh(onlyChanged); }
  void Refresh(int onlyChanged);
  // Takes the box's text into the value; in number mode with commit mode 0
  // a text that is not a number is replaced by the value's.
  void Commit();
  void OnControlEvent(CQVEvent& event) override;
  void OnEvent60000() override;

 protected:
  UINT EventTypes() const override { return kQVWindowEvent | kQVControlEvent; }

 private:
  CQVEdit* Edit() const { return static_cast<CQVEdit*>(GetControl()); }
  void Show(const std::string& shown);

  int mode_ = kNumber;
  int commitMode_ = kCommitOnLeave;
  std::string cached_;
  bool hasCached_ = false;
  CIntegerHolder limit_{0};
};
