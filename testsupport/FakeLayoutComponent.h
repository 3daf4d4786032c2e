/*
 * Answers layout and container calls from public fields, so a test steers a result by assigning a
 * field. InnerQueryInterface passes the interface id to the virtual Face, which reads the flags at
 * query time, so a test can switch a face on or off midway. The logging calls write their entry
 * first and then change state or return the result the test chose. The log is shared by pointer:
 * fakes given the same one record the order of calls across components. SetParent drives the
 * container's Find, RemoveAt and Append, and records the new parent last.
 */
#pragma once
// A component for layout and container tests: position, size, limits and
// visibility set by the test, a parent it joins as components do (appended
// by the container, removed from the old one), and a log of the calls that
// matter to layouts ("<name>.Layout", "<name>.SetBounds 0,0 30x20",
// "<name>.RequestChildSize <child> 40x10"). Which faces it answers is up to
// the test; derived fakes add their own through Face.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/Layout.h"

namespace testsupport {
class FakeLayoutComponent
    : public MultiInterfaceObject<IOstrelComponent, ISizeConstraints, ILayout, IVYNUIVariableSizeConstraints> {
 public:
  using Log = std::vector<std::string>;

  FakeLayoutComponent(std::string name, std::shared_ptr<Log> log) : name(std::move(name)), log(std::move(log)) {}

  // The step through AggregatableObject picks one IUnknown among those the interfaces bring, where
  // a direct conversion would be ambiguous. Face answers IID_IUnknown with the same pointer, so
  // identity comparisons hold.
  IUnknown* AsUnknown() { return static_cast<AggregatableObject*>(this); }

  std::string name;
  std::shared_ptr<Log> log;
  bool answersSizeConstraints = true;
  bool answersLayout = false;
  bool answersVariableLimits = false;
  BOOL visible = TRUE;
  // Stands in for the ancestors: IsShown reads this field and does not ask the parent.
  BOOL parentVisible = TRUE;
  POINT position{};
  SIZE size{20, 20};
  SIZE minSize{1, 1};
  SIZE maxSize{0xFFFF, 0xFFFF};
  HRESULT layoutResult = S_OK;
  HRESULT requestResult = S_OK;
  // A failure code here makes SetBounds log the call but leave position and size as they were.
  HRESULT boundsResult = S_OK;
  IComponentContainer* parent = nullptr;  // not held, as components do


  // The faces the test chose, not every face the fake wears.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    return Answer(Face(iid), out);
  }

  HRESULT STDMETHODCALLTYPE GetParent(IComponentContainer** out) override {
    // Without a parent the caller gets null in `out` together with E_FAIL; otherwise it owns the
    // reference added below.
    if (!out) return E_INVALIDARG;
    *out = parent;
    if (!parent) return E_FAIL;
    parent->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetParent(IComponentContainer* container) override {
    // Setting the same parent again must not remove and re-append the child, which could change
    // its place among its siblings.
    if (container == parent) return S_OK;
    // The old container may hold the last reference, so the fake keeps one of its own until Append
    // is done.
    InterfacePtr<IUnknown> hold(AsUnknown());
    if (parent) {
      InterfacePtr<IChildEnumerator> at;
      // A child the old container does not find is not removed, yet the parent is still forgotten.
      if (SUCCEEDED(parent->Find(AsUnknown(), at.Receive()))) parent->RemoveAt(at.Get());
      parent = nullptr;
    }
    if (!container) return S_OK;
    const HRESULT hr = container->Append(AsUnknown());
    // Recorded only on success: after a failed Append the fake has no parent at all, not the old
    // one.
    if (SUCCEEDED(hr)) parent = container;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE SetVisible(BOOL v) override {
    visible = v;
    return S_OK;
  }
  BOOL STDMETHODCALLTYPE IsVisible() override { return visible; }
  BOOL STDMETHODCALLTYPE IsShown() override { return visible && parentVisible; }
  HRESULT STDMETHODCALLTYPE SetEnabled(BOOL) override { return S_OK; }
  BOOL STDMETHODCALLTYPE IsEnabled() override { return TRUE; }
  BOOL STDMETHODCALLTYPE IsEffectivelyEnabled() override { return TRUE; }
  HRESULT STDMETHODCALLTYPE GetPosition(POINT* p) override {
    if (p) *p = position;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetPosition(POINT p) override {
    Write("SetPosition " + Text(p));
    position = p;
    return S_OK;
  }
  // Logged as a SetPosition with the sum: from 5,5 a move by 2,-1 writes "SetPosition 7,4".
  HRESULT STDMETHODCALLTYPE MoveBy(POINT d) override { return SetPosition(POINT{position.x + d.x, position.y + d.y}); }
  HRESULT STDMETHODCALLTYPE GetSize(SIZE* s) override {
    if (s) *s = size;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSize(SIZE s) override {
    Write("SetSize " + Text(s));
    size = s;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetBounds(POINT p, SIZE s) override {
    Write("SetBounds " + Text(p) + " " + Text(s));
    if (FAILED(boundsResult)) return boundsResult;
    position = p;
    size = s;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetMinSize(SIZE* s) override {
    if (s) *s = minSize;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetMaxSize(SIZE* s) override {
    if (s) *s = maxSize;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetMinSize(SIZE s) override {
    // Limits are stored and reported only; SetSize and SetBounds do not clamp to them.
    Write("SetMinSize " + Text(s));
    minSize = s;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetMaxSize(SIZE s) override {
    Write("SetMaxSize " + Text(s));
    maxSize = s;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Layout() override {
    Write("Layout");
    return layoutResult;
  }
  HRESULT STDMETHODCALLTYPE RequestChildSize(IUnknown* child, SIZE s) override {
    Write("RequestChildSize " + Text(s));
    // The log entry carries only the size, so the child is kept here for the test to compare; a
    // later request replaces it.
    requestedBy = child;
    return requestResult;
  }
  IUnknown* requestedBy = nullptr;

  static std::string Text(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  static std::string Text(SIZE s) { return std::to_string(s.cx) + "x" + std::to_string(s.cy); }

 protected:
  // The face answering `iid`, or null.
  virtual void* Face(REFIID iid) {
    // The result is a void pointer, so each cast must happen here: it moves `this` to the base
    // whose method table the caller will use.
    if (IsEqualIID(iid, IID_IUnknown)) return static_cast<AggregatableObject*>(this);
    if (IsEqualIID(iid, IID_IOstrelComponent)) return static_cast<IOstrelComponent*>(this);
    if (IsEqualIID(iid, IID_ISizeConstraints) && answersSizeConstraints) return static_cast<ISizeConstraints*>(this);
    if (IsEqualIID(iid, IID_ILayout) && answersLayout) return static_cast<ILayout*>(this);
    if (IsEqualIID(iid, IID_IVYNUIVariableSizeConstraints) && answersVariableLimits) {
      return static_cast<IVYNUIVariableSizeConstraints*>(this);
    }
    return nullptr;
  }

  void Write(const std::string& call) {
    if (log) log->push_back(name + "." + call);
  }
};

}  // namespace testsupport
