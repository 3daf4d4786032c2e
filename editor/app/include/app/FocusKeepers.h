#pragma once
// Keeps the keyboard focus when a propagation disables the window that held
// it: the focus goes to a chosen window once the propagation is over. While
// any keeper lives, one shared pair of propagation hooks notes the focus
// window before each propagation and hands the focus over after it.
#include <vector>

#include "app/ValueReference.h"
#include "qvgui/QVWindow.h"

class CFocusKeeper : public CDataflowElement {
 public:
  CFocusKeeper();
  ~CFocusKeeper() override;

 protected:
  // The focus window when the current propagation began.
  static CQVWindow* SavedFocus();
  // Receives the focus after the propagation; the last call wins.
  static void SetFocusTarget(CQVWindow* window);
};

// Hands the focus from the watched window to the fallback when the watched
// window's condition falls while it holds the focus.
class CFocusFallbackElement : public CFocusKeeper {
 public:
  CBooleanReference condition{*this};
  CQVWindow* SetWindows(CQVWindow* window, CQVWindow* fallback);
  void OnUpdate() override;

 private:
  CQVWindow* window_ = nullptr;
  CQVWindow* fallback_ = nullptr;
  bool last_ = false;
};

// A disabled member holding the focus hands it to the primary window; the
// primary disabled while holding it hands it back to that member.
class CFocusGroupElement : public CFocusKeeper {
 public:
  HRESULT AddMember(CQVWindow* window, CBooleanValue* condition);
  HRESULT SetPrimary(CQVWindow* window, CBooleanValue* condition);
  void OnUpdate() override;

 private:
  struct Member {
    CQVWindow* window;
    CBooleanValue* condition;
    bool last;
  };
  std::vector<Member> members_;
  CQVWindow* primary_ = nullptr;
  CBooleanValue* primaryCondition_ = nullptr;
  CQVWindow* remembered_ = nullptr;
  bool primaryLast_ = false;
};
