/*
 * Stands in for the parent of a component under test: children are kept as identity pointers in a
 * vector, and Find, Append and RemoveAt are logged. Removal takes two steps: Find turns a child
 * into a position object that carries its index, and RemoveAt erases at that index. Many other
 * slots just answer E_NOTIMPL. FakeContainer joins this list with the parent's own component state
 * and window, which tests set directly or through the interface.
 */
#pragma once
// Containers for tests: a child list to embed, and a stand-alone parent.
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/NativeWindow.h"

namespace testsupport {

// A child list (every slot of IComponentContainer but IUnknown's) for test
// objects that provide IUnknown themselves, with a log of the calls a
// component makes on its parent ("Find", "RemoveAt", "Append").
class FakeChildList : public IComponentContainer {
 public:
  // Each entry is written before the arguments are checked, so a refused call shows up here too.
  std::vector<std::string> calls;
  // A failing value makes Append log the call, return this value and leave the list as it was.
  HRESULT appendResult = S_OK;
  std::vector<InterfacePtr<IUnknown>> children;

  BOOL STDMETHODCALLTYPE IsEmpty() override { return children.empty(); }
  long STDMETHODCALLTYPE GetCount() override { return static_cast<long>(children.size()); }
  HRESULT STDMETHODCALLTYPE EnumerateFromFirst(IChildEnumerator**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumerateFromEnd(IChildEnumerator**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Find(IUnknown* child, IChildEnumerator** position) override {
    calls.push_back("Find");
    if (!child || !position) return E_INVALIDARG;
    // The search goes by COM identity, so the child may be passed as any of its faces. One that is
    // not in the list gives E_FAIL, and *position is not written.
    const long index = IndexOf(child);
    if (index < 0) return E_FAIL;
    *position = new Position(this, index);
    (*position)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAt(long index, IUnknown** child) override {
    // This also covers the empty list: GetFirst asks for index 0 with a count of 0, GetLast for
    // index -1, and both get E_INVALIDARG.
    if (!child || index < 0 || index >= GetCount()) return E_INVALIDARG;
    return children[index].CopyTo(child);
  }
  HRESULT STDMETHODCALLTYPE GetFirst(IUnknown** child) override { return GetAt(0, child); }
  HRESULT STDMETHODCALLTYPE GetLast(IUnknown** child) override { return GetAt(GetCount() - 1, child); }
  HRESULT STDMETHODCALLTYPE InsertBefore(IChildEnumerator*, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Prepend(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Append(IUnknown* child) override {
    calls.push_back("Append");
    if (!child) return E_INVALIDARG;
    if (FAILED(appendResult)) return appendResult;
    InterfacePtr<IUnknown> identity;
    // COM promises one fixed pointer per object for IUnknown alone, so this is the pointer to
    // store if IndexOf is to compare entries by address.
    identity.QueryFrom(child);
    // Duplicates are not refused: a child appended twice has two entries, and Find gives the
    // first.
    children.push_back(identity);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Replace(IChildEnumerator*, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveAt(IChildEnumerator* position) override {
    calls.push_back("RemoveAt");
    // The cast checks nothing: the position must be one that Find made. The owner test then turns
    // down a position of another list.
    auto* at = static_cast<Position*>(position);
    if (!at || at->owner != this || at->index >= GetCount()) return E_INVALIDARG;
    // Positions hold a bare index and are not adjusted. With A, B, C in the list, the position of
    // B is 1; once A is erased, 1 means C, and the old position of C, 2, is refused. Take a new
    // position after each change.
    children.erase(children.begin() + at->index);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveFirst() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveLast() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveAll() override {
    children.clear();
    return S_OK;
  }
  void STDMETHODCALLTYPE DestroyCollection(unsigned) override { children.clear(); }
  BOOL STDMETHODCALLTYPE CanAdd(IUnknown*) override { return TRUE; }
  HRESULT STDMETHODCALLTYPE OnAdded(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnRemoved(IUnknown*) override { return S_OK; }

 private:
  // A position in the list: only the index matters.
  class Position final : public MultiInterfaceObject<IChildEnumerator> {
   public:
    Position(FakeChildList* o, long i) : owner(o), index(i) {}
    // A plain pointer without a reference: the list must outlive its positions, since GetCurrent
    // reads the child through it.
    FakeChildList* owner;
    long index;
    HRESULT STDMETHODCALLTYPE Next() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Previous() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Skip(long) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SkipBack(long) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE MoveFirst() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE MoveEnd() override { return E_NOTIMPL; }
    BOOL STDMETHODCALLTYPE IsValid() override { return TRUE; }
    BOOL STDMETHODCALLTYPE HasCurrent() override { return TRUE; }
    HRESULT STDMETHODCALLTYPE GetCurrent(IUnknown** child) override { return owner->GetAt(index, child); }
    BOOL STDMETHODCALLTYPE IsSamePosition(IChildEnumerator*) override { return FALSE; }
    HRESULT STDMETHODCALLTYPE Clone(IChildEnumerator**) override { return E_NOTIMPL; }
  };

  // Returns the first match, or -1 when the child is not in the list.
  long IndexOf(IUnknown* child) {
    InterfacePtr<IUnknown> identity;
    identity.QueryFrom(child);
    for (size_t i = 0; i < children.size(); ++i) {
      if (children[i].Get() == identity.Get()) return static_cast<long>(i);
    }
    return -1;
  }
};

}  // namespace testsupport

// Listed among an object's faces, the list answers IComponentContainer.
OSTREL_INTERFACE_ID(testsupport::FakeChildList, IID_IComponentContainer);

namespace testsupport {

// A parent for tests: the child list, and the parent's own IOstrelComponent
// state (shown, enabled, position, its own parent) and native window.
class FakeContainer final : public MultiInterfaceObject<IOstrelComponent, INativeWindow, FakeChildList> {
 public:
  // The caller owns the one reference taken here and must release it.
  static FakeContainer* Create() {
    auto* container = new FakeContainer;
    container->AddRef();
    return container;
  }

  // The interface bases each bring their own IUnknown, so a direct conversion would be ambiguous;
  // going through AggregatableObject picks one.
  IUnknown* AsUnknown() { return static_cast<AggregatableObject*>(this); }
  BOOL shown = TRUE;
  BOOL enabled = TRUE;
  POINT position{};
  IComponentContainer* parent = nullptr;  // not held
  HWND window = nullptr;

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    // The extended id is answered with the plain IOstrelComponent pointer, so both ids lead to the
    // same methods and state.
    if (out && IsEqualIID(iid, IID_IOstrelComponentEx)) return Answer(static_cast<IOstrelComponent*>(this), out);
    // Without a window the object does not offer INativeWindow; the same query is answered once
    // `window` is set, directly or by AttachWindow.
    if (out && IsEqualIID(iid, IID_INativeWindow) && !window) return Answer(nullptr, out);
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }

  HRESULT STDMETHODCALLTYPE GetParent(IComponentContainer** out) override {
    if (!out) return E_INVALIDARG;
    *out = parent;
    // With no parent the caller gets a null pointer and E_FAIL, not a success with null.
    if (!parent) return E_FAIL;
    parent->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetParent(IComponentContainer* p) override {
    // No reference is taken: a parent that holds its children would otherwise form a cycle with
    // them. The test keeps the parent alive.
    parent = p;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetVisible(BOOL v) override {
    shown = v;
    return S_OK;
  }
  BOOL STDMETHODCALLTYPE IsVisible() override { return shown; }
  // Reports this object's own flag; the parent's state is not consulted. IsEffectivelyEnabled does
  // the same with `enabled`.
  BOOL STDMETHODCALLTYPE IsShown() override { return shown; }
  HRESULT STDMETHODCALLTYPE SetEnabled(BOOL e) override {
    enabled = e;
    return S_OK;
  }
  BOOL STDMETHODCALLTYPE IsEnabled() override { return enabled; }
  BOOL STDMETHODCALLTYPE IsEffectivelyEnabled() override { return enabled; }
  HRESULT STDMETHODCALLTYPE GetPosition(POINT* p) override {
    *p = position;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetPosition(POINT p) override {
    position = p;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE MoveBy(POINT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSize(SIZE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSize(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetBounds(POINT, SIZE) override { return E_NOTIMPL; }

  HWND STDMETHODCALLTYPE GetWindow() override { return window; }
  HRESULT STDMETHODCALLTYPE AttachWindow(HWND w) override {
    // Just the handle is stored: no window is created here, and DetachWindow destroys none.
    window = w;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DetachWindow() override {
    window = nullptr;
    return S_OK;
  }
};

}  // namespace testsupport
