#pragma once
// Radio groups: a container's set of toggle members of which at most one is on.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IRadioGroup, 0x93AF3DE0, 0xDE5F, 0x11D3, 0x94, 0xF8, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_IRadioGroupMember, 0xD1A85CA2, 0x6645, 0x4AB0, 0xBC, 0x08, 0x06, 0x55, 0x8D, 0xF8, 0x12, 0xC3);

struct IRadioGroup : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddMember(IUnknown* member) = 0;     // 3
  virtual HRESULT STDMETHODCALLTYPE RemoveMember(IUnknown* member) = 0;  // 4
  // 5: the member that is on, AddRef'd; E_FAIL when none is.
  virtual HRESULT STDMETHODCALLTYPE GetChecked(IUnknown** member) = 0;
  // 6: a member was switched on (checked non-zero) or off.
  virtual HRESULT STDMETHODCALLTYPE MemberChecked(IUnknown* member, BOOL checked) = 0;
  // 7: the group's destructor: every member leaves. The group's memory belongs
  // to the component that owns it.
  virtual void STDMETHODCALLTYPE DestroyGroup(unsigned flags) = 0;
};

struct IRadioGroupMember : IUnknown {
  // 3: E_FAIL when the member has no group; the group is AddRef'd.
  virtual HRESULT STDMETHODCALLTYPE GetGroup(IRadioGroup** group) = 0;
  // 4: joins the group of the nearest ancestor answering IRadioGroup when that
  // is `group`; null leaves the current group.
  virtual HRESULT STDMETHODCALLTYPE SetGroup(IRadioGroup* group) = 0;
};

OSTREL_INTERFACE_ID(IRadioGroup, IID_IRadioGroup);
OSTREL_INTERFACE_ID(IRadioGroupMember, IID_IRadioGroupMember);
