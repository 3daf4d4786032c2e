#pragma once
// The application's document values. Unlike a holder, every set of one of
// these propagates, even of the value it already has; the modified flag is
// the notifier of the clip values, so a change to any of them marks the
// document modified.
#include <functional>

#include "app/StringListNodes.h"
#include "app/ValueReference.h"
#include "media/FileSpec.h"

template <typename Value>
class CAppValue : public CVariableOf<Value> {
 public:
  explicit CAppValue(const Value& value = Value{}) : value_(value) {}
  Value GetValue() const override { return value_; }
  void SetValue(const Value& value) override {
    value_ = value;
    this->SetDirty(1);
    this->Notify();
  }

 private:
  Value value_;
};

// Set by any change of the values it watches.
class CModifiedFlag : public CAppValue<bool>, public IDataflowNotifier {
 public:
  void Watch(CDataflowNode& node) { node.SetNotifier(this); }
  void OnNodeChanged() override { SetValue(true); }
};

// A file as a value: its path is the text value, empty for none.
class CFileValue : public CAppValue<editor::CRefString> {
 public:
  editor::CFileSpec GetSpec() const { return editor::CFileSpec(GetValue()); }
  void SetSpec(const editor::CFileSpec& spec) { SetValue(spec.GetPath()); }
  bool IsSet() const { return !GetValue().IsEmpty(); }
};

// An action that calls a function of the application.
class CCallbackAction : public CActionElement {
 public:
  explicit CCallbackAction(std::function<void(int)> call) : call_(std::move(call)) {}
  void Invoke(int argument) override { call_(argument); }

 private:
  std::function<void(int)> call_;
};

// A boolean the application computes from the values it depends on.
class CComputedFlag : public CBooleanValue {
 public:
  explicit CComputedFlag(std::function<bool()> compute) : compute_(std::move(compute)) {}
  bool GetValue() const override { return compute_(); }
  HRESULT DependOn(CDataflowNode* node) { return Connect(node); }

 private:
  std::function<bool()> compute_;
};

// Everything the document holds that the networks show or change.
struct DocumentValues {
  CFileValue currentFile;
  CAppValue<bool> temporary;
  CModifiedFlag modified;
  CFileValue temporaryDocument;
  CAppValue<editor::CRefString> title, author, copyright, keywords, description;
  CAppValue<int> contentRating;
  CAppValue<int> flagA{1}, flagB{1};
  CAppValue<bool> flagC;
  CAppValue<int> markIn, markOut, position, duration;
  CAppValue<int> hasVideo, videoWidth, videoHeight, furtherValue;
  CAppValue<editor::CRefString> videoInfo, debugText;
  CAppValue<double> viewScale{1.0}, viewOrigin;
  CAppValue<int> playState{1};
  CAppValue<int> accuratePreview{1};
  CFileValue fileToAppend, imageMapToMerge, eventsToMerge;
  // The content-rating texts, index = rating.
  CStringList ratings;
};
