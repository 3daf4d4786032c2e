#pragma once
// Keeps windows, dialog items and menu items enabled exactly while their
// conditions hold. Each target is added once; an update re-applies only the
// conditions that changed, a window becoming ready (60000) all of them.
#include <vector>

#include "app/BridgedElement.h"

class CEnableElement : public CBridgedElement {
 public:
  ~CEnableElement() override;
  // E_INVALIDARG for a null window or condition or a target already added.
  HRESULT AddWindow(CBooleanValue* condition, CQVWindow* window);
  HRESULT AddDialogItem(CBooleanValue* condition, CQVWindow* parent, int item);
  HRESULT AddMenuItem(CBooleanValue* condition, CQVWindow* window, int command);
  int GetCount() const { return static_cast<int>(entries_.size()); }

  void Refresh(int onlyChanged);
  void OnUpdate() override { Refresh(1); }
  void OnEvent60000() override { Refresh(0); }

 private:
  enum Kind { kWindow = 0, kDialogItem = 1, kMenuItem = 2 };
  struct Entry {
    CBooleanValue* condition;
    Kind kind;
    CQVWindow* window;
    int item;
  };
  HRESULT Add(const Entry& entry);
  static void Apply(const Entry& entry);

  std::vector<Entry> entries_;
};
