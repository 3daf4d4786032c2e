#pragma once
// The common controls whose items a layout names in one ';'-separated text:
// "nativeheadercontrol" (SysHeader32 with buttons; "Text" gives the column
// titles, each 10 pixels wide a character, at most 60), "nativetabcontrol"
// (SysTabControl32; "text" gives the tab captions) and "nativetreecontrol"
// (SysTreeView32 with buttons and lines; "text" gives the root items,
// "showselectionalways" keeps the selection shown without the focus).
// Besides: the native controls' common attributes.
#include "controls/native/NativeControl.h"

class NativeItemControl : public NativeControl {
 public:
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

 protected:
  NativeItemControl() = default;

  struct Window {
    DWORD exStyle;
    const char* className;
    DWORD style;
  };
  virtual Window ChooseWindow(IKSOXmlElement* element) = 0;
  virtual const char* ItemsAttribute() const { return "text"; }
  // Inserts one item at `index`.
  virtual void InsertItem(long index, const std::string& text) = 0;
};

class NativeHeaderControl final : public NativeItemControl {
 public:
  static constexpr long kWidthPerCharacter = 10;
  static constexpr long kMaxWidth = 60;

 protected:
  Window ChooseWindow(IKSOXmlElement* element) override;
  const char* ItemsAttribute() const override { return "Text"; }
  void InsertItem(long index, const std::string& text) override;
};

class NativeTabControl final : public NativeItemControl {
 protected:
  Window ChooseWindow(IKSOXmlElement* element) override;
  void InsertItem(long index, const std::string& text) override;
};

class NativeTreeControl final : public NativeItemControl {
 protected:
  Window ChooseWindow(IKSOXmlElement* element) override;
  void InsertItem(long index, const std::string& text) override;
};
