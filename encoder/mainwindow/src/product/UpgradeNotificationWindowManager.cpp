/*
 * Asks an update server, through an object from a separately loaded DLL, whether a newer version
 * exists and shows the answer in one window. The automatic check, CheckNow, queries on the calling
 * thread and stays silent without news; the user's check, flagged by RequestCheck, starts from
 * Shown on a worker thread and posts its answer back. Both end in ShowAnswer, which picks a view
 * of text, title and buttons. The view is kept, so that actors which register later still receive
 * it.
 */
#include "mainwindow/UpgradeNotificationWindowManager.h"

#include <cstring>
#include <utility>

#include "core/components/SiteLookups.h"
#include "core/dll/DllAccessPath.h"
#include "foundation/UrlLauncher.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/ProductRegistration.h"
#include "kestrin/RoleNames.h"
#include "mainwindow/ActorTexts.h"
#include "mainwindow/InstallationFolder.h"
#include "mainwindow/MakerProduct.h"
#include "mainwindow/PostedCall.h"

namespace {

constexpr char kUpgradeSection[] = "UpgradeNot";
constexpr char kUpdateHost[] = "update.morvane.example";
constexpr char kUpdatePort[] = "80";
constexpr char kUpdatePath[] = "/tools/update/tools.html";
constexpr char kUpdateProduct[] = "TaviKestrin";

// The order is that of the button numbers: an entry's position is also its place in buttons_ and
// its bit in a view's mask.
constexpr const char* kButtonRoles[] = {"Cancel", "VisitQM", "Okay", "Remind", "NoRemind", "UpgradeInfo"};

// One bit for each button, so a view can name several: buttons 1 and 3 give 2 | 8 = 10.
constexpr unsigned Bit(int button) { return 1u << button; }

}  // namespace

HRESULT UpgradeNotificationWindowManager::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IKestrinWindowManager)) {
    return Answer(static_cast<IKestrinUpgradeNotificationWindowManager*>(this), out);
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

void UpgradeNotificationWindowManager::Shutdown() {
  // The user check's thread holds this object while it runs; the last
  // release may come from it.
  if (worker_.HasHandle() && worker_.GetThreadId() != GetCurrentThreadId()) worker_.Wait();
  window_.Release();
  mainText_.Release();
  infoImage_.Release();
  for (auto& button : buttons_) button.Release();
  // The query object's code lives in the DLL, so it has to go before the DLL is closed. Both
  // follow the wait above because the worker thread uses the object.
  query_.Release();
  dll_.Close();
  preferences_.Release();
  product_.Release();
  factory_.Release();
}

HRESULT UpgradeNotificationWindowManager::SetSite(IUnknown* context) {
  InterfacePtr<IUnknown> product;
  HRESULT hr = RegisterWithProduct(context, static_cast<IKestrinUpgradeNotificationWindowManager*>(this), kUpgradeSection,
                                   factory_, product);
  product_.Release();
  // Kept apart from the registration's result: the product is what carries posted calls to the GUI
  // thread.
  if (product.IsSet()) product_.QueryFrom(product.Get());
  if (FAILED(hr)) return hr;

  query_.Release();
  const std::string dll = InstallationFolder() + "\\resources\\equp3280.dll";
  // The DLL is optional. Without it, or without its entry point, query_ stays empty, SetSite can
  // still succeed, and the checks close the window instead of asking.
  if (dll_.Open(dll.c_str(), DT_NotDef) == DllLoader::kNoError) {
    auto create = reinterpret_cast<QMCreateInstanceProc>(dll_.GetSymbol("QMCreateInstance"));
    InterfacePtr<IUnknown> made;
    if (create && SUCCEEDED(create(made.Receive())) && made.IsSet()) query_.QueryFrom(made.Get());
  }

  preferences_.Release();
  return CreateSiteObject(factory_.Get(), CLSID_PreferencesHandler, preferences_.Receive());
}

HRESULT UpgradeNotificationWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor || !role) return E_FAIL;
  HRESULT hr = E_FAIL;
  if (IsRole(role, "UpgradeNot")) {
    if (FAILED(hr = window_.QueryFrom(actor))) return hr;
    // A window made anew is not open yet.
    windowOpen_ = false;
    if (checkPending_) {
      // The automatic check asked for before the window was there runs once
      // the window is built; the window shows only with news.
      checkPending_ = false;
      InterfacePtr<IDispatchCallback> check = PostedCall::Make(
          static_cast<IKestrinUpgradeNotificationWindowManager*>(this), [this] { CheckNow(); });
      // When the call cannot be posted, the check runs at once rather than being lost.
      if (!product_.IsSet() || !check.IsSet() || FAILED(product_->PostCallback(check.Get()))) CheckNow();
    } else {
      window_->ShowWindow(TRUE);
      // Showing may not bring an activation of its own, so a requested check is started from here
      // as well; windowOpen_ keeps it from starting twice.
      Shown();
    }
  } else if (IsRole(role, "MainText")) {
    hr = mainText_.QueryFrom(actor);
  } else if (IsRole(role, "InfoImg")) {
    infoImage_ = InterfacePtr<IUnknown>(actor);
    hr = S_OK;
  } else {
    // A role that matches no button leaves hr at E_FAIL.
    for (int button = 0; button < kButtonCount; ++button) {
      if (IsRole(role, kButtonRoles[button])) hr = buttons_[button].QueryFrom(actor);
    }
  }
  // Gives the newly registered actor the current text, title or visibility, since actors may
  // arrive after the view was chosen.
  if (SUCCEEDED(hr)) ApplyView();
  return hr;
}

HRESULT UpgradeNotificationWindowManager::UnregisterActor(IUnknown*, const char* role) {
  if (IsRole(role, "UpgradeNot")) window_.Release();
  if (IsRole(role, "MainText")) mainText_.Release();
  if (IsRole(role, "InfoImg")) infoImage_.Release();
  for (int button = 0; button < kButtonCount; ++button) {
    if (IsRole(role, kButtonRoles[button])) buttons_[button].Release();
  }
  return S_OK;
}

HRESULT UpgradeNotificationWindowManager::Show(LONG show) {
  return window_.IsSet() ? window_->ShowWindow(show ? TRUE : FALSE) : E_FAIL;
}

HRESULT UpgradeNotificationWindowManager::CheckNow() {
  if (!window_.IsSet()) {
    // Remembered until the window registers, which then runs the check.
    checkPending_ = true;
    return S_OK;
  }
  if (!query_.IsSet()) {
    CloseWindow();
    return S_OK;
  }
  const bool notify = NotifyUpgrade();
  // The query is answered before the window is touched, so the calling thread waits for it.
  ShowAnswer(false, notify, Ask(VersionToAsk(false, notify)));
  return S_OK;
}

// Only sets the flag; the next opening of the window starts the check.
HRESULT UpgradeNotificationWindowManager::RequestCheck() {
  checkRequested_ = true;
  return S_OK;
}

HRESULT UpgradeNotificationWindowManager::CloseQuery() {
  // Lets the next activation count as a new opening, which can then take up a new request.
  windowOpen_ = false;
  return E_FAIL;
}

HRESULT UpgradeNotificationWindowManager::WindowActivated(long) {
  Shown();
  return S_OK;
}

// Reached from registration and from each activation, but acts once per opening.
void UpgradeNotificationWindowManager::Shown() {
  if (windowOpen_ || !window_.IsSet()) return;
  windowOpen_ = true;
  if (!checkRequested_) return;
  // Cleared before the check starts, so that one request leads to one check.
  checkRequested_ = false;
  // Without the update DLL the check closes the window before it says anything.
  if (!query_.IsSet()) {
    CloseWindow();
    return;
  }
  // The empty title leaves the window's present one, and Cancel is the one button shown while
  // waiting.
  SetView({"Connecting to Morvane...", "", Bit(kCancel)});
  window_->ShowWindow(TRUE);
  if (!StartUserCheck(NotifyUpgrade())) CloseWindow();
}

bool UpgradeNotificationWindowManager::NotifyUpgrade() const {
  BOOL notify = FALSE;
  // A preference that is missing or cannot be read counts as no notification.
  if (!preferences_.IsSet() || FAILED(preferences_->GetBool(kUpgradeSection, "NotifyUpgrade", &notify))) return false;
  return notify != FALSE;
}

// Normally the product's own version. An automatic check with notification off asks with the
// version the user declined, which NoRemind stored, so that the server compares against that one.
// Without a stored version it falls back to the product's.
std::string UpgradeNotificationWindowManager::VersionToAsk(bool user, bool notify) const {
  std::string declined;
  if (!user && !notify && preferences_.IsSet() &&
      FAILED(preferences_->GetString(kUpgradeSection, "LastUpgradeVersion", &declined))) {
    declined.clear();
  }
  return declined.empty() ? kProductVersion : declined;
}

UpgradeNotificationWindowManager::QueryAnswer UpgradeNotificationWindowManager::Ask(const std::string& version) {
  query_->SetServer(kUpdateHost, kUpdatePort, kUpdatePath);
  query_->SetProduct(kUpdateProduct);
  query_->SetVersion(version.c_str());
  // The two texts are copied into the answer before returning, since their pointers may lead into
  // this buffer, which ends with the call.
  char buffer[1024] = {};
  const char* offered = nullptr;
  const char* information = nullptr;
  QueryAnswer answer;
  answer.result = query_->Query(buffer, sizeof(buffer), &offered, &information);
  if (SUCCEEDED(answer.result)) {
    answer.offered = offered ? offered : "";
    answer.information = information ? information : "";
  }
  return answer;
}

bool UpgradeNotificationWindowManager::StartUserCheck(bool notify) {
  // One thread at a time: the version and the flag below are shared with it, so an earlier check
  // must end before they change.
  if (worker_.HasHandle()) worker_.Wait();
  // Read here, before the thread starts, so that the thread does not touch the preferences.
  workerVersion_ = VersionToAsk(true, notify);
  workerNotify_ = notify;
  AddRef();  // released by the thread
  if (worker_.Start(&UserCheck, this, false)) return true;
  // No thread took over the reference, so it is given back here.
  Release();
  return false;
}

DWORD WINAPI UpgradeNotificationWindowManager::UserCheck(void* argument) {
  auto* self = static_cast<UpgradeNotificationWindowManager*>(argument);
  const QueryAnswer answer = self->Ask(self->workerVersion_);
  const bool notify = self->workerNotify_;
  // The window is the GUI thread's: the answer is shown there.
  InterfacePtr<IDispatchCallback> show =
      PostedCall::Make(static_cast<IKestrinUpgradeNotificationWindowManager*>(self),
                       [self, notify, answer] { self->ShowAnswer(true, notify, answer); });
  // If the product is missing or refuses the call, the answer is dropped and the window keeps its
  // waiting text.
  if (self->product_.IsSet() && show.IsSet()) self->product_->PostCallback(show.Get());
  // The posted call's lambda uses self, so this thread lets go of it before its own reference,
  // which may be the last.
  show.Release();
  self->Release();
  return 0;
}

void UpgradeNotificationWindowManager::ShowAnswer(bool user, bool notify, const QueryAnswer& answer) {
  // The window may have closed while the user's check was waiting for its answer.
  if (!window_.IsSet()) return;
  // An automatic check speaks up only for an available upgrade with notification on; the user's
  // check shows failures too.
  if (!user && (!notify || FAILED(answer.result))) {
    CloseWindow();
    return;
  }
  window_->ShowWindow(TRUE);
  if (SUCCEEDED(answer.result)) {
    // Kept for NoRemind, which stores it as the declined version.
    offered_ = answer.offered;
    if (buttons_[kUpgradeInfo].IsSet()) {
      InterfacePtr<IKestrinUrlButtonActor> link;
      if (SUCCEEDED(link.QueryFrom(buttons_[kUpgradeInfo].Get()))) link->SetUrl(answer.information.c_str());
    }
    SetView({"There is an upgrade available for Zelvik Kestrin.  Would you like to upgrade to the latest version?",
             "Upgrade Available", Bit(kUpgradeInfo) | Bit(kRemind) | Bit(kNoRemind)});
  } else if (answer.result == kUpgradeServerUnreachable) {
    SetView({"Zelvik Kestrin is unable to contact the upgrade server at this time.  Please make sure you have an "
             "active internet connection.  For product information, visit " +
                 std::string(kMakerWebSite) + "kestrin/.",
             "Unable to Connect", Bit(kOkay)});
  } else {
    SetView({"You have the most recent version of Zelvik Kestrin", "No Upgrade Available", Bit(kVisitQM) | Bit(kOkay)});
  }
}

void UpgradeNotificationWindowManager::SetView(View view) {
  view_ = std::move(view);
  ApplyView();
}

void UpgradeNotificationWindowManager::ApplyView() {
  // Before the first SetView there is nothing to apply, and the actors keep their layout's own
  // state.
  if (!view_) return;
  SetActorText(mainText_.Get(), view_->text);
  if (!view_->title.empty()) SetWindowTitle(window_.Get(), view_->title);
  for (int button = 0; button < kButtonCount; ++button) {
    // Buttons outside the mask are hidden, so nothing remains from the previous view.
    if (buttons_[button].IsSet()) buttons_[button]->Show((view_->buttons & Bit(button)) ? 1 : 0);
  }
}

void UpgradeNotificationWindowManager::CloseWindow() {
  if (window_.IsSet()) window_->CloseWindow();
}

HRESULT UpgradeNotificationWindowManager::ButtonClicked(IUnknown*, const char* role) {
  if (IsRole(role, "VisitQM")) OpenInDefaultBrowser(kMakerWebSite);
  if (IsRole(role, "Remind") && preferences_.IsSet()) preferences_->SetBool(kUpgradeSection, "NotifyUpgrade", TRUE);
  if (IsRole(role, "NoRemind") && preferences_.IsSet()) {
    // Stored as a pair: with notification off, VersionToAsk goes on to use the declined version.
    preferences_->SetBool(kUpgradeSection, "NotifyUpgrade", FALSE);
    preferences_->SetString(kUpgradeSection, "LastUpgradeVersion", offered_.c_str());
  }
  // The known buttons all close the window, whatever else they did above; an unknown role is
  // accepted without closing it.
  for (const char* button : kButtonRoles) {
    if (IsRole(role, button)) {
      CloseWindow();
      return S_OK;
    }
  }
  return S_OK;
}
