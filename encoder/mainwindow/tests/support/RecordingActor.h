/*
 * Stands in for many kinds of window control with a single class, so a test can register it under
 * whatever role it needs. Fields set by the test supply the answers, while calls made on the actor
 * become text through the Record overloads and are collected in calls. The two directions are
 * mostly separate: a setter such as SetState logs its argument and leaves the field that GetState
 * answers from alone. The exceptions are the edit text, which SetText replaces, and the added menu
 * items, which follow AddMenuItem and RemoveMenuItem.
 */
#pragma once
// One actor for every role of the main window, for tests: it answers the
// faces the main window manager keeps and records each call as a line
// ("SetTitle Zelvik Kestrin Plus", "Enable 0", "EnableMenuItems 1 RecentJobs",
// "SetImageByName warn", ...). Its menu keeps the items added to it; its
// media window answers the video size and scale a test sets.
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "kestrin/AudioMeterFaces.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/MediaActors.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/WindowActorFaces.h"
#include "mainwindow/JobControlFaces.h"
#include "mainwindow/JobTrayFaces.h"
#include "mainwindow/OutputTrayFaces.h"

// Where several faces declare a method with the same signature, one override serves them all. The
// log then shows which method was called but not through which face.
class RecordingActor final
    : public MultiInterfaceObject<IKestrinBasicWindowActor, IKestrinStaticTextActor, IKestrinStaticImageActor,
                                  IKestrinButtonActor, IKestrinMenuActor, IKestrinGridColumnTracker,
                                  IKestrinJobTrayActor, IKestrinOutputTrayActor, IKestrinEncodeControls,
                                  IKestrinMediaWindowActor, IKestrinRadioButtonActor, IKestrinCheckBoxActor,
                                  IKestrinEditTextActor, IKestrinBasicComponentActor, IKestrinDropListActor,
                                  IKestrinUrlButtonActor, IKestrinResizingMenuActor, IKestrinAudioLevelActor> {
 public:
  // A control driven through its control face alone is driven as a button.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    // Going through the button face gives the cast one definite path to the control face. Other
    // ids, and a null out, pass on to the base class.
    if (out && IsEqualIID(iid, IID_IKestrinControlActor)) return Answer(static_cast<IKestrinButtonActor*>(this), out);
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }
  // Oldest first. The actor itself does not empty the list, so a test interested only in later
  // calls has to clear it.
  std::vector<std::string> calls;
  std::vector<std::string> menuItems;  // added to the menu, in order, whatever their group
  long videoWidth = 0;
  long videoHeight = 0;
  double scale = 1.0;
  // Refresh hands out this value and the next through its two pointers.
  LONG encodeEnabled = 0;
  LONG stopEnabled = 0;
  // Below 0, GetSelectedOutput fails and leaves the index unwritten. SelectOutput is only logged
  // and does not change this field.
  LONG selectedOutput = -1;
  LONG outputRows = 0;
  LONG rowAtPoint = -1;  // the tray row under any point; -1 none
  BOOL hasFocus = FALSE;
  // SetState does not update it; a test plays the user's click by setting it directly.
  long state = 0;        // the toggle's state
  std::string text;      // the edit field's text, as the user left it
  // What a tray or a meter reports as its place in the window; none while
  // its size is empty.
  POINT paneAt{};
  SIZE paneSize{};

  // The last call that starts with `prefix`, or "" when none.
  std::string Last(const std::string& prefix) const;
  // Compares whole lines, arguments included: after "Enable 0", asking for "Enable" gives false.
  bool Saw(const std::string& call) const;

  // IKestrinBasicWindowActor
  HRESULT STDMETHODCALLTYPE ShowWindow(BOOL show) override { return Record("ShowWindow", show); }
  HRESULT STDMETHODCALLTYPE CloseWindow() override { return Record("CloseWindow"); }
  HRESULT STDMETHODCALLTYPE FixMinimumSize() override { return Record("FixMinimumSize"); }
  HRESULT STDMETHODCALLTYPE GetWindow(IWindow**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTitle(ITextObject* text) override { return Record("SetTitle", text); }
  HRESULT STDMETHODCALLTYPE GetTitle(ITextObject**) override { return E_NOTIMPL; }
  BOOL STDMETHODCALLTYPE IsVisible() override { return TRUE; }
  BOOL STDMETHODCALLTYPE IsTopmostWindow() override { return FALSE; }
  long STDMETHODCALLTYPE GetActivationValue() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetHideOnClose(BOOL hide) override { return Record("SetHideOnClose", hide); }

  // IKestrinStaticTextActor (and the edit field's SetText)
  // The text set is the text read back.
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* value) override;
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** value) override;
  // Logged under its own name, apart from Enable below, so a test has to look for the one its
  // control's face uses.
  HRESULT STDMETHODCALLTYPE SetEnabled(ULONG flag) override { return Record("SetEnabled", flag); }
  HRESULT STDMETHODCALLTYPE SetVisible(ULONG flag) override { return Record("SetVisible", flag); }

  // IKestrinStaticImageActor
  HRESULT STDMETHODCALLTYPE SetImageByName(const char* name) override { return Record("SetImageByName", name); }
  HRESULT STDMETHODCALLTYPE GetBackgroundColor(COLORREF*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetBackgroundColor(COLORREF) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowWhole(ULONG) override { return E_NOTIMPL; }

  // IKestrinButtonActor (and the component actor's Show and Enable)
  HRESULT STDMETHODCALLTYPE Enable(ULONG flag) override { return Record("Enable", flag); }
  HRESULT STDMETHODCALLTYPE Show(ULONG flag) override { return Record("Show", flag); }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableWhole(ULONG flag) override { return Record("EnableWhole", flag); }
  BOOL STDMETHODCALLTYPE IsEnabled() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }

  // IKestrinUrlButtonActor
  HRESULT STDMETHODCALLTYPE SetUrl(const char* url) override { return Record("SetUrl", url); }

  // IKestrinMenuActor: items are found by their role only.
  HRESULT STDMETHODVCALLTYPE EnableMenuItems(long state, long count, ...) override;
  HRESULT STDMETHODVCALLTYPE CheckMenuItems(long state, long count, ...) override;
  // The elementName is neither kept nor logged. The item is filed under parentRole, and later
  // calls find it by that group and its position there.
  HRESULT STDMETHODCALLTYPE AddMenuItem(const char* name, const char* elementName, const char* parentRole) override;
  HRESULT STDMETHODCALLTYPE RemoveMenuItem(ULONG position, const char* elementName, const char* parentRole) override;
  HRESULT STDMETHODCALLTYPE RenameMenuItem(ULONG, const char*, const char*, const char*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMenuItemText(const char* role, const char* text) override;
  // Counts the items of all groups together, while the positions given to RemoveMenuItem and
  // GetMenuItemText start at 0 in each group.
  long STDMETHODCALLTYPE GetAddedItemCount() override { return static_cast<long>(menuItems.size()); }
  // A position past the group's last item gives E_FAIL and creates no text, so a caller can walk a
  // group until the first failure.
  HRESULT STDMETHODCALLTYPE GetMenuItemText(ULONG position, const char*, const char*, ITextObject** text) override;

  // IKestrinGridColumnTracker
  HRESULT STDMETHODCALLTYPE RestoreColumnWidths() override { return Record("RestoreColumnWidths"); }
  HRESULT STDMETHODCALLTYPE SaveColumnWidths() override { return Record("SaveColumnWidths"); }

  // The trays
  HRESULT STDMETHODCALLTYPE SetSelection(const LONG* first, const LONG* end) override;
  // Only the length of the range is kept, as in "SetJobs 3". The records are not read, so the log
  // cannot tell which jobs were passed or in what order.
  HRESULT STDMETHODCALLTYPE SetJobs(JobRecord* const* first, JobRecord* const* last) override {
    return Record("SetJobs", static_cast<ULONG>(last - first));
  }
  LONG STDMETHODCALLTYPE GetRowCount() override { return outputRows; }
  // The row is written even on failure, where it holds the negative value.
  HRESULT STDMETHODCALLTYPE RowAtPoint(LONG, LONG, LONG* row) override {
    *row = rowAtPoint;
    return rowAtPoint < 0 ? E_FAIL : S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPopupPoint(POINT* at, SIZE* size) override { return Pane(at, size); }
  BOOL STDMETHODCALLTYPE HasFocus() override { return hasFocus; }
  HRESULT STDMETHODCALLTYPE TakeFocus(LONG flag) override { return Record("TakeFocus", flag); }
  // Only the number of outputs reaches the log; the bags and the states beside them are ignored.
  HRESULT STDMETHODCALLTYPE SetOutputs(ITypedPropertyBag* const* first, ITypedPropertyBag* const* last,
                                       const JobOutputState*) override {
    return Record("SetOutputs", static_cast<ULONG>(last - first));
  }
  // The index passes through ULONG, so -1 is logged as "SelectOutput 4294967295". The same holds
  // for the other signed values sent to that overload, such as those of Notify, SelectIndex and
  // SetState.
  HRESULT STDMETHODCALLTYPE SelectOutput(LONG index) override { return Record("SelectOutput", index); }
  HRESULT STDMETHODCALLTYPE Notify(LONG value) override { return Record("Notify", value); }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSelectedOutput(LONG* index) override;
  BOOL STDMETHODCALLTYPE Reserved13() override { return FALSE; }
  BOOL STDMETHODCALLTYPE Reserved14() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE Reserved15() override { return E_NOTIMPL; }

  // IKestrinResizingMenuActor
  HRESULT STDMETHODCALLTYPE GetRegion(RECT*) override { return E_NOTIMPL; }
  // The edges are formatted as signed numbers, so a left edge of -5 stays "-5" in the line.
  HRESULT STDMETHODCALLTYPE SetRegion(LONG left, LONG top, LONG right, LONG bottom) override {
    return Record("SetRegion " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right) + " " +
                  std::to_string(bottom));
  }

  // IKestrinAudioLevelActor
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  // Shares paneAt and paneSize with GetPopupPoint, so one actor cannot report different places as
  // a tray and as a meter.
  HRESULT STDMETHODCALLTYPE GetMeterArea(POINT* at, SIZE* size) override { return Pane(at, size); }

  // IKestrinEncodeControls
  HRESULT STDMETHODCALLTYPE Refresh(LONG* encode, LONG* stop) override;

  // IKestrinMediaWindowActor
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown*) override { return Record("SetSource"); }
  HRESULT STDMETHODCALLTYPE SetDisplay(IUnknown*) override { return Record("SetDisplay"); }
  // The input bag is left out of the line, and overlay is cut to 32 bits.
  HRESULT STDMETHODCALLTYPE SetInput(ITypedPropertyBag*, LONG_PTR overlay) override {
    return Record("SetInput", static_cast<ULONG>(overlay));
  }
  // Logged as "Mode", and the next two methods as "Kind" and "Image": a search of the log has to
  // use these words, not the method names.
  HRESULT STDMETHODCALLTYPE SetDisplaySecond(LONG_PTR mode) override { return Record("Mode", static_cast<ULONG>(mode)); }
  HRESULT STDMETHODCALLTYPE SetDisplayFirst(LONG_PTR kind) override { return Record("Kind", static_cast<ULONG>(kind)); }
  // The integer is taken as the address of a C string and copied at once, so it must point to
  // terminated text that is alive during the call. A 0 is logged as "Image " with nothing after
  // it.
  HRESULT STDMETHODCALLTYPE SetMediaValue(LONG_PTR image) override {
    return Record("Image", reinterpret_cast<const char*>(image));
  }
  HRESULT STDMETHODCALLTYPE GetScaleFactor(double* factor) override;
  HRESULT STDMETHODCALLTYPE GetVideoSize(long* width, long* height) override;

  // The radio button and check box actors
  HRESULT STDMETHODCALLTYPE SetState(long state) override { return Record("SetState", static_cast<ULONG>(state)); }
  long STDMETHODCALLTYPE GetState() override { return state; }

  // IKestrinEditTextActor
  HRESULT STDMETHODCALLTYPE ProgramChange(ULONG flag) override { return Record("ProgramChange", flag); }
  HRESULT STDMETHODCALLTYPE SetEditMode(ULONG) override { return S_OK; }
  // Of the three SetSelection overloads this one, with two numbers, leaves no trace in the log.
  // The tray's range and the drop list's single index both write "SetSelection", and one selected
  // row looks the same from either.
  HRESULT STDMETHODCALLTYPE SetSelection(long, long) override { return S_OK; }
  long STDMETHODCALLTYPE GetMaxCharacters() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetReadOnly(BOOL readOnly) override { return Record("SetReadOnly", readOnly); }
  HRESULT STDMETHODCALLTYPE Reserved13(ULONG) override { return S_OK; }

  // IKestrinDropListActor
  HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement*) override { return Record("AddItem"); }
  HRESULT STDMETHODCALLTYPE CountItem(ULONG, ULONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveItem(long index) override { return Record("RemoveItem", static_cast<ULONG>(index)); }
  HRESULT STDMETHODCALLTYPE UncountItem() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveSelectedItem() override { return Record("RemoveSelectedItem"); }
  HRESULT STDMETHODCALLTYPE RemoveAllItems() override { return Record("RemoveAllItems"); }
  HRESULT STDMETHODCALLTYPE SelectIndex(long index) override { return Record("SelectIndex", static_cast<ULONG>(index)); }
  // Formatted as a signed number, unlike SelectIndex, so clearing with -1 reads "SetSelection -1".
  HRESULT STDMETHODCALLTYPE SetSelection(long index) override {
    return Record("SetSelection " + std::to_string(index));
  }
  // An empty selection is a success with -1 here but a failure in GetSelectedText, so callers of
  // this one must check the index. Neither follows an earlier SetSelection or SelectIndex.
  HRESULT STDMETHODCALLTYPE GetSelection(long* index) override {
    *index = -1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSelectedText(ITextObject**, long* index) override {
    *index = -1;
    return E_FAIL;
  }
  // No text is ever found, whatever AddItem was given before.
  long STDMETHODCALLTYPE FindItem(ITextObject*, long, BOOL, BOOL) override { return -1; }

 private:
  // The place in menuItems of the item at `position` of the group.
  size_t ItemOf(ULONG position, const char* parentRole) const;
  // Fails only when both sides are 0, and then leaves both out values alone. A size of 0 by 20
  // still counts as a place.
  HRESULT Pane(POINT* at, SIZE* size) const {
    if (paneSize.cx == 0 && paneSize.cy == 0) return E_FAIL;
    *at = paneAt;
    *size = paneSize;
    return S_OK;
  }
  HRESULT Record(const std::string& call);
  // Null text becomes an empty argument, and the space stays: "SetUrl ". Calls without any
  // argument, such as "CloseWindow", have no trailing space.
  HRESULT Record(const char* call, const char* text) { return Record(std::string(call) + " " + (text ? text : "")); }
  HRESULT Record(const char* call, ULONG value) { return Record(std::string(call) + " " + std::to_string(value)); }
  HRESULT Record(const char* call, ITextObject* text);
  // Runs parallel to menuItems, and AddMenuItem and RemoveMenuItem change both together. A test
  // that edits menuItems directly would shift names against groups.
  std::vector<std::string> itemParents_;  // the group of each of menuItems
};
