/*
 * Runs the preferences dialog: controls register by role name, are filled from the preferences
 * store and are written back when OK is pressed. Refresh carries values from store to controls,
 * and UpdateEnabling works out which of them can be used. Apply goes the other way, through
 * Validate, ConfigureFileWriter, StoreFileLogging and StoreFolders in that order. The manager also
 * runs the log file writer, started from the stored settings in SetSite. logging_ follows the log
 * check box and can differ from the stored "disable" until OK, and that difference tells
 * ConfigureFileWriter whether to start or stop the writer.
 */
#include "monitoring/PreferencesWindowManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "core/components/SiteLookups.h"
#include "core/util/MessageBoxSeam.h"
#include "core/util/MoveOver.h"
#include "interfaces/FileDialogs.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/FileDialogFaces.h"
#include "kestrin/LogReceiverFace.h"
#include "kestrin/LogWindowFaces.h"
#include "kestrin/ProductRegistration.h"
#include "monitoring/AreaList.h"
#include "monitoring/DebugMarker.h"
#include "monitoring/FileChoice.h"
#include "monitoring/ManagerRoles.h"

namespace {

constexpr char kFileLogging[] = "fileLogging";
constexpr char kPaths[] = "paths";
constexpr char kPreferences[] = "Preferences";
constexpr char kOutputDirMacro[] = "%OUTPUTDIR%";
constexpr char kTempMacro[] = "%TEMP%";
constexpr char kInvalidValue[] = "Invalid Value";

enum class Kind { kWindow, kPage, kRadio, kCheck, kEdit, kButton, kAreas, kDropList };

struct RoleKind {
  const char* role;
  Kind kind;
};

const RoleKind kRoles[] = {
    {"PreferencesWindow", Kind::kWindow},   {"FilePage", Kind::kPage},
    {"LogFilePage", Kind::kPage},           {"LogViewerPage", Kind::kPage},
    {"SameLocation", Kind::kRadio},         {"Other", Kind::kRadio},
    {"CreateOutput", Kind::kCheck},         {"FileLocation", Kind::kEdit},
    {"BrowseFileOutput", Kind::kButton},    {"AudienceTemplateDir", Kind::kEdit},
    {"ServerTemplateDir", Kind::kEdit},     {"TempDir", Kind::kEdit},
    {"SameTempLocation", Kind::kRadio},     {"OtherTempLocation", Kind::kRadio},
    {"EnableLogCheck", Kind::kCheck},       {"LogFileEdit", Kind::kEdit},
    {"LogFileLocationBtn", Kind::kButton},  {"DetailedFormat", Kind::kRadio},
    {"ShortFormat", Kind::kRadio},          {"ErrorLevelCheck", Kind::kCheck},
    {"WarnLevelCheck", Kind::kCheck},       {"InfoLevelCheck", Kind::kCheck},
    {"DiagLevelCheck", Kind::kCheck},       {"AllFuncAreaRadio", Kind::kRadio},
    {"SomeFuncAreaRadio", Kind::kRadio},    {"FuncAreaFilterGrid", Kind::kAreas},
    {"LogRollCheck", Kind::kCheck},         {"SizeRollRadio", Kind::kRadio},
    {"TimeRollRadio", Kind::kRadio},        {"LogRollSizeEdit", Kind::kEdit},
    {"TimeRollList", Kind::kDropList},      {"LogViewerCacheLimit", Kind::kEdit},
};

// Returns the table's own entry, so RegisterActor can use entry->role as the key in actors_ and
// lookups with the literals in this code meet the same spelling. Null means a role this manager
// does not handle.
const RoleKind* FindRole(const char* role) {
  for (const RoleKind& entry : kRoles) {
    if (IsRole(role, entry.role)) return &entry;
  }
  return nullptr;
}

// Must agree with the casts made through Actor, because the pointer stored under a role is the one
// queried with this id. A new kind needs a case here and, if it can be greyed out, one in
// EnableRole.
const GUID& FaceOfKind(Kind kind) {
  switch (kind) {
    case Kind::kWindow: return IID_IKestrinBasicWindowActor;
    case Kind::kPage: return IID_IKestrinBasicComponentActor;
    case Kind::kRadio: return IID_IKestrinRadioButtonActor;
    case Kind::kCheck: return IID_IKestrinCheckBoxActor;
    case Kind::kEdit: return IID_IKestrinEditTextActor;
    case Kind::kButton: return IID_IKestrinButtonActor;
    case Kind::kAreas: return IID_IKestrinFuncAreaFilter;
    case Kind::kDropList: return IID_IKestrinDropListActor;
  }
  return IID_IUnknown;
}

// The pairs of radio buttons: choosing one clears the other.
const char* const kRadioPairs[][2] = {
    {"SameLocation", "Other"},        {"SameTempLocation", "OtherTempLocation"},
    {"DetailedFormat", "ShortFormat"}, {"AllFuncAreaRadio", "SomeFuncAreaRadio"},
    {"SizeRollRadio", "TimeRollRadio"},
};

// The levels of the log file: their check boxes, words in "category" (in
// the order OK writes them) and level masks.
struct FileLevel {
  const char* role;
  const char* word;
  ULONG mask;
};
// The masks do not overlap, so checked levels can be joined with OR: error and warning give 0xFF00
// | 0xFF0000 = 0xFFFF00. Each word is searched for as a substring of "category", so no word may be
// contained in another.
const FileLevel kFileLevels[] = {
    {"ErrorLevelCheck", "error", 0xFF00},
    {"WarnLevelCheck", "warning", 0xFF0000},
    {"InfoLevelCheck", "informational", 0x7F000000},
    {"DiagLevelCheck", "diagnostic", 0xF0},
};

// "TimeRollList" index by "rollTimeIntervalType", and the writer's code.
struct RollInterval {
  const char* name;
  LONG code;
};
const RollInterval kRollIntervals[] = {
    {"monthly", kRollMonthly}, {"weekly", kRollWeekly}, {"daily", kRollDaily}, {"hourly", kRollHourly}};

// The drop list and kRollIntervals share this index, so the list's items must stand in the table's
// order: "daily" gives 2. Letter case matters. An unknown or empty name gives -1, which Refresh
// passes to the list and StartFileWriter takes as no time rule.
long RollIntervalIndex(const std::string& name) {
  for (size_t index = 0; index < std::size(kRollIntervals); ++index) {
    if (name == kRollIntervals[index].name) return static_cast<long>(index);
  }
  return -1;
}

// The log file's separator: one character as it is, or a backslash escape.
char SeparatorOf(const std::string& text) {
  if (text.size() == 1) return text[0];
  // The preferences hold an escape as two characters: a backslash followed by n becomes one line
  // feed.
  if (text.size() == 2 && text[0] == '\\') {
    static constexpr char kEscapes[][2] = {{'"', '"'},  {'\'', '\''}, {'?', '?'},  {'\\', '\\'},
                                           {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'}};
    for (const auto& escape : kEscapes) {
      if (text[1] == escape[0]) return escape[1];
    }
  }
  // An empty text, a longer one or an escape not in the table falls back to a tab.
  return '\t';
}

std::string Unsigned(long value) {
  char text[16];
  // A 32-bit value needs at most ten digits, so 16 bytes hold the text and its terminator. A
  // negative number shows as its unsigned counterpart: -1 becomes 4294967295.
  std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(value));
  return text;
}

bool EqualsNoCase(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b) == 0; }

std::string WithBackslash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

void Warn(const char* text) { ShowMessageBox(nullptr, text, kInvalidValue, MB_OK | MB_ICONWARNING); }

// Why the log writer could not write the log file, or null: it would drop
// every message without a word.
const char* LogFileFault(const std::string& file) {
  const DWORD attributes = GetFileAttributesA(file.c_str());
  // A file that does not exist yet also gives INVALID_FILE_ATTRIBUTES, and that is no fault here:
  // the checks go on to its folder.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return "is a folder";
  if (IsReadOnlyFile(file)) return "is read-only";
  const size_t slash = file.find_last_of("\\/");
  // A bare file name has no folder part to look up, so it passes.
  if (slash == std::string::npos) return nullptr;
  // The slash stays on the folder: for "C:\a.log" this asks about "C:\", whereas "C:" alone would
  // mean the current directory of that drive.
  const DWORD folder = GetFileAttributesA(file.substr(0, slash + 1).c_str());
  if (folder == INVALID_FILE_ATTRIBUTES || !(folder & FILE_ATTRIBUTE_DIRECTORY)) return "is in a folder that does not exist";
  return nullptr;
}

}  // namespace

PreferencesWindowManager::~PreferencesWindowManager() = default;

void PreferencesWindowManager::Shutdown() {
  // The previous file name is read from the writer and put into the preferences, so this has to
  // come before the writer stops and before preferences_ is released.
  if (writer_.IsLive()) {
    StorePreviousFileName();
    writer_.Stop();
  }
  actors_.clear();
  preferences_.Release();
  access_.Release();
  factory_.Release();
}

// ---- Controls by role

template <class Face>
Face* PreferencesWindowManager::Actor(const char* role) const {
  // The cast is unchecked. It holds because RegisterActor stored the pointer it queried for the
  // role's kind, so Face must be that kind's interface or a base of it. A role with no registered
  // control gives null.
  const auto found = actors_.find(role);
  return found == actors_.end() ? nullptr : static_cast<Face*>(found->second.Get());
}

bool PreferencesWindowManager::Selected(const char* role) const {
  // Check boxes and radio buttons share the toggle actor's table.
  auto* toggle = Actor<IKestrinToggleActor>(role);
  // A control that is not registered reads as off. Callers that must tell "off" from "absent" look
  // in actors_ themselves.
  return toggle && toggle->GetState() != 0;
}

void PreferencesWindowManager::Select(const char* role, bool on) {
  if (auto* toggle = Actor<IKestrinToggleActor>(role)) toggle->SetState(on ? 1 : 0);
}

std::string PreferencesWindowManager::EditText(const char* role) const {
  auto* edit = Actor<IKestrinEditTextActor>(role);
  InterfacePtr<ITextObject> text;
  // Empty stands for an empty field, a missing control and a failed read alike.
  if (!edit || FAILED(edit->GetText(text.Receive()))) return {};
  return NarrowText(text.Get());
}

void PreferencesWindowManager::SetEditText(const char* role, const std::string& text) {
  if (auto* edit = Actor<IKestrinEditTextActor>(role)) edit->SetText(NewText(text).Get());
}

void PreferencesWindowManager::EnableRole(const char* role, bool on) {
  const RoleKind* entry = FindRole(role);
  if (!entry || !actors_.count(role)) return;
  // Enabling is reached through a different interface for each group of kinds, so the table's kind
  // picks the cast. Windows and pages are left alone.
  switch (entry->kind) {
    case Kind::kRadio:
    case Kind::kCheck: Actor<IKestrinToggleActor>(role)->SetEnabled(on); break;
    case Kind::kEdit:
    case Kind::kButton:
    case Kind::kDropList: Actor<IKestrinControlActor>(role)->Enable(on); break;
    case Kind::kAreas: Actor<IKestrinFuncAreaFilter>(role)->Enable(on); break;
    default: break;
  }
}

// ---- Site and actors

HRESULT PreferencesWindowManager::SetSite(IUnknown* context) {
  factory_.Release();
  if (!context) return E_INVALIDARG;
  HRESULT hr = RegisterWithProduct(context, static_cast<IKestrinPreferencesWindowManager*>(this),
                                   "PreferencesWindowManager", factory_, access_);
  if (SUCCEEDED(hr)) hr = CreateSiteObject(context, CLSID_PreferencesHandler, preferences_.Receive());
  if (FAILED(hr)) return hr;
  // Runs last because it reads preferences_ without testing it. It returns nothing, so a log
  // writer that cannot be created does not make SetSite fail.
  StartFileWriter();
  return S_OK;
}

HRESULT PreferencesWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor) return E_FAIL;
  const RoleKind* entry = FindRole(role);
  // A control with an unknown role is accepted and ignored, so a window can hold controls this
  // manager has no use for.
  if (!entry) return S_OK;
  InterfacePtr<IUnknown> face;
  const HRESULT hr = actor->QueryInterface(FaceOfKind(entry->kind), reinterpret_cast<void**>(face.Receive()));
  // The old entry goes before the query result is looked at. If the new control lacks the
  // interface, the role is left empty instead of pointing at the control it replaced.
  actors_.erase(entry->role);
  if (FAILED(hr)) return hr;
  actors_[entry->role] = face;
  // Just the new control is filled, so controls that registered earlier keep what the user may
  // have changed in them. Windows and pages have no value to load.
  if (entry->kind != Kind::kWindow && entry->kind != Kind::kPage) Refresh(entry->role);
  return S_OK;
}

HRESULT PreferencesWindowManager::UnregisterActor(IUnknown*, const char* role) {
  if (role) actors_.erase(role);
  return S_OK;
}

HRESULT PreferencesWindowManager::ShowManagedWindow(LONG show) {
  auto* window = Actor<IKestrinBasicWindowActor>("PreferencesWindow");
  return window ? window->ShowWindow(show != 0) : E_FAIL;
}

// ---- From the preferences to the controls

void PreferencesWindowManager::Refresh(const char* only) {
  if (!preferences_.IsSet()) return;
  // With a null role every control is loaded; otherwise only the named one. The values several
  // controls depend on are read in either case.
  auto wants = [only](const char* role) { return !only || IsRole(only, role); };
  auto text = [this](const char* section, const char* key) {
    std::string value;
    preferences_->GetString(section, key, &value);
    return value;
  };
  auto flag = [this](const char* section, const char* key, BOOL otherwise) {
    BOOL value = otherwise;
    preferences_->GetBool(section, key, &value);
    return value != FALSE;
  };

  // Starts as TRUE, so logging counts as off if the read leaves the variable untouched.
  BOOL disabled = TRUE;
  preferences_->GetBool(kFileLogging, "disable", &disabled);
  // Reloaded on each call, whichever control was asked for. This is also how Cancel takes back an
  // unsaved change of the log check box.
  logging_ = disabled == FALSE;
  if (wants("EnableLogCheck")) Select("EnableLogCheck", logging_);
  if (wants("LogFileEdit")) SetEditText("LogFileEdit", text(kFileLogging, "filename"));
  if (wants("LogRollCheck")) Select("LogRollCheck", flag(kFileLogging, "enableRolling", FALSE));
  // A stored type that is neither "size" nor "time" leaves both radio buttons clear.
  const std::string rollType = text(kFileLogging, "rollType");
  if (wants("SizeRollRadio")) Select("SizeRollRadio", rollType == "size");
  if (wants("TimeRollRadio")) Select("TimeRollRadio", rollType == "time");
  if (wants("LogRollSizeEdit")) {
    long size = 0;
    preferences_->GetInt(kFileLogging, "sizeRollSize", &size);
    SetEditText("LogRollSizeEdit", Unsigned(size));
  }
  if (wants("TimeRollList")) {
    if (auto* list = Actor<IKestrinDropListActor>("TimeRollList")) {
      list->SetSelection(RollIntervalIndex(text(kFileLogging, "rollTimeIntervalType")));
    }
  }
  if (wants("FuncAreaFilterGrid")) {
    if (auto* grid = Actor<IKestrinFuncAreaFilter>("FuncAreaFilterGrid")) {
      const std::string areas = text(kFileLogging, "functionalArea");
      // The stored word "all", in any letter case, is passed on as an empty list, not as the name
      // of an area.
      CheckListedAreas(grid, EqualsNoCase(areas, "all") ? std::string() : areas);
    }
  }
  const std::string format = text(kFileLogging, "format");
  if (wants("DetailedFormat")) Select("DetailedFormat", format == "detailed");
  if (wants("ShortFormat")) Select("ShortFormat", format == "short");
  const std::string category = text(kFileLogging, "category");
  for (const FileLevel& level : kFileLevels) {
    // For "error,diagnostic" the first and last boxes are checked and the other two cleared.
    if (wants(level.role)) Select(level.role, category.find(level.word) != std::string::npos);
  }
  const bool filtering = flag(kFileLogging, "filterFunctionalArea", FALSE);
  if (wants("AllFuncAreaRadio")) Select("AllFuncAreaRadio", !filtering);
  if (wants("SomeFuncAreaRadio")) Select("SomeFuncAreaRadio", filtering);
  const bool sameFolder = flag(kPreferences, "AutoOutputSameDir", TRUE);
  if (wants("SameLocation")) Select("SameLocation", sameFolder);
  if (wants("Other")) Select("Other", !sameFolder);
  if (wants("CreateOutput")) Select("CreateOutput", flag(kPreferences, "AutoOutput", TRUE));
  if (wants("FileLocation")) SetEditText("FileLocation", text(kPreferences, "AutoOutputDir"));
  if (wants("AudienceTemplateDir")) {
    // Remembered so that Validate can put the path back when the user empties the field.
    audienceFolder_ = text(kPaths, "audiences");
    SetEditText("AudienceTemplateDir", audienceFolder_);
  }
  if (wants("ServerTemplateDir")) {
    serverFolder_ = text(kPaths, "servers");
    SetEditText("ServerTemplateDir", serverFolder_);
  }
  const std::string temp = text(kPaths, "tempDir");
  if (wants("TempDir")) {
    std::string shown = temp;
    // The macro for the output folder is not a path the user could edit, so the field stays empty
    // and the "SameTempLocation" button carries the choice.
    if (temp == kOutputDirMacro) {
      shown.clear();
    } else if (temp == kTempMacro) {
      char folder[MAX_PATH + 1] = {};
      // GetTempPathA returns the length it wrote, or 0 on failure, which leaves the field empty.
      // The real folder is shown in place of the macro, so an OK with "OtherTempLocation" selected
      // stores that folder and no longer "%TEMP%".
      shown.assign(folder, GetTempPathA(MAX_PATH, folder));
    }
    SetEditText("TempDir", shown);
  }
  if (wants("SameTempLocation")) Select("SameTempLocation", temp == kOutputDirMacro);
  // Any value but the output folder macro selects this button, including an empty one and
  // "%TEMP%".
  if (wants("OtherTempLocation")) Select("OtherTempLocation", temp != kOutputDirMacro);
  if (wants("LogViewerCacheLimit")) {
    long size = kCacheDefault;
    preferences_->GetInt("Log", "ViewerCacheSize", &size);
    SetEditText("LogViewerCacheLimit", Unsigned(size));
  }
  // Comes after the values are loaded, because it decides from the state of the buttons and boxes
  // and not from the preferences.
  UpdateEnabling();
}

// Works from the controls as they stand, so it must be called after any change to them.
// "EnableLogCheck" is not in these lists: it has to stay usable to turn logging on again.
void PreferencesWindowManager::UpdateEnabling() {
  const bool on = logging_;
  const bool rolling = Selected("LogRollCheck");
  for (const char* role : {"DetailedFormat", "ShortFormat", "LogFileEdit", "LogFileLocationBtn", "AllFuncAreaRadio",
                           "SomeFuncAreaRadio", "LogRollCheck"}) {
    EnableRole(role, on);
  }
  for (const FileLevel& level : kFileLevels) EnableRole(level.role, on);
  // A dependent control needs its whole chain. With logging on, "LogRollCheck" checked and
  // "SizeRollRadio" selected, "LogRollSizeEdit" is enabled and "TimeRollList" is not; clearing
  // "LogRollCheck" disables both of them and both radio buttons.
  EnableRole("FuncAreaFilterGrid", on && Selected("SomeFuncAreaRadio"));
  EnableRole("SizeRollRadio", on && rolling);
  EnableRole("TimeRollRadio", on && rolling);
  EnableRole("LogRollSizeEdit", on && rolling && Selected("SizeRollRadio"));
  EnableRole("TimeRollList", on && rolling && Selected("TimeRollRadio"));
  const bool automatic = Selected("CreateOutput");
  EnableRole("SameLocation", automatic);
  EnableRole("Other", automatic);
  EnableRole("FileLocation", automatic && Selected("Other"));
  EnableRole("BrowseFileOutput", automatic && Selected("Other"));
  EnableRole("TempDir", Selected("OtherTempLocation"));
}

// ---- The file writer

ULONG PreferencesWindowManager::CheckedLevelMask() const {
  ULONG mask = 0;
  for (const FileLevel& level : kFileLevels) {
    if (Selected(level.role)) mask |= level.mask;
  }
  return mask;
}

std::string PreferencesWindowManager::AreaChoice() const {
  auto* grid = Actor<IKestrinFuncAreaFilter>("FuncAreaFilterGrid");
  InterfacePtr<ITextObject> text;
  if (!grid || FAILED(grid->GetSelectionText(text.Receive()))) return {};
  return NarrowText(text.Get());
}

std::string PreferencesWindowManager::StoredFileAreas() const {
  BOOL filtering = FALSE;
  std::string areas;
  preferences_->GetBool(kFileLogging, "filterFunctionalArea", &filtering);
  // The stored list can outlast the filter, because OK leaves it in place when all areas are
  // chosen. The flag therefore decides first, and a list that cannot be read also means "all".
  if (!filtering || FAILED(preferences_->GetString(kFileLogging, "functionalArea", &areas))) return "all";
  return areas;
}

void PreferencesWindowManager::StorePreviousFileName() {
  InterfacePtr<ITextObject> previous;
  // writer_ is used without a test, so callers must first know that it is live.
  if (preferences_.IsSet() && SUCCEEDED(writer_->GetPreviousFileName(previous.Receive()))) {
    preferences_->SetString(kFileLogging, "previousFilename", NarrowText(previous.Get()).c_str());
  }
}

void PreferencesWindowManager::StartFileWriter() {
  BOOL disabled = TRUE;
  preferences_->GetBool(kFileLogging, "disable", &disabled);
  if (disabled) return;
  // Set before the writer is created, so the dialog state still says logging is on if creation
  // fails.
  logging_ = true;
  if (FAILED(writer_.Create())) return;
  std::string value;
  auto text = [this, &value](const char* key) {
    // The buffer is shared by all calls. Without clearing it, a read that fails and leaves it
    // untouched would return the text of the key before.
    value.clear();
    preferences_->GetString(kFileLogging, key, &value);
    return value;
  };
  auto flag = [this](const char* key) {
    BOOL on = FALSE;
    preferences_->GetBool(kFileLogging, key, &on);
    return on != FALSE;
  };
  writer_->SetDebug(DebugMarkerPresent() ? 1 : 0);
  const std::string category = text("category");
  ULONG mask = 0;
  for (const FileLevel& level : kFileLevels) {
    if (category.find(level.word) != std::string::npos) mask |= level.mask;
  }
  writer_->SetLevelMask(mask);
  writer_->SetFunctionalAreas(NewText(StoredFileAreas()).Get());
  if (flag("enableRolling")) {
    const std::string rollType = text("rollType");
    if (rollType == "size") {
      long size = 0;
      preferences_->GetInt(kFileLogging, "sizeRollSize", &size);
      writer_->SetRollSize(size);
    } else if (rollType == "time") {
      // An unknown interval name gives -1, and then no time rule is set. "hourly" gives index 3
      // and so kRollHourly.
      if (const long index = RollIntervalIndex(text("rollTimeIntervalType")); index >= 0) {
        writer_->SetRollTime(kRollIntervals[index].code, 0, 1, 0);
      }
    }
  }
  // Any stored format other than "detailed", even none, means the short one.
  writer_->SetShortFormat(text("format") != "detailed" ? 1 : 0);
  // Kept in the member because ConfigureFileWriter hands it to a writer it creates later.
  separator_ = SeparatorOf(text("formatSeparator"));
  writer_->SetSeparator(separator_);
  writer_->SetPreviousFileName(NewText(text("previousFilename")).Get());
  // The name goes in after the filters, rolling rule, format, separator and previous name, so the
  // writer has its whole setup when it learns its file. ConfigureFileWriter keeps to the same
  // order for a new writer.
  writer_->SetFileName(NewText(text("filename")).Get());
  StorePreviousFileName();
}

// Compares the stored "disable" with logging_ to see what the user changed, so it must run before
// StoreFileLogging overwrites that value. Off to on creates a writer, on to off stops it, and on
// to on switches the file if the name was edited.
void PreferencesWindowManager::ConfigureFileWriter() {
  BOOL disabled = TRUE;
  preferences_->GetBool(kFileLogging, "disable", &disabled);
  const bool wasOn = disabled == FALSE;
  bool created = false;
  if (logging_ && !wasOn) {
    created = SUCCEEDED(writer_.Create());
    // Held back until the end of the method, where the new writer already has its filters and
    // format.
    pendingFile_ = EditText("LogFileEdit");
  } else if (!logging_ && wasOn) {
    writer_.Stop();
  } else if (logging_ && writer_.IsLive()) {
    InterfacePtr<ITextObject> current;
    writer_->GetFileName(current.Receive());
    const std::string edited = EditText("LogFileEdit");
    // The name is compared with the writer's current one, so an OK that changed something else
    // does not switch files.
    if (edited != NarrowText(current.Get())) {
      pendingFile_ = edited;
      writer_->SwitchFile(NewText(pendingFile_).Get());
    }
  }
  if (!logging_) return;
  const bool detailed = Selected("DetailedFormat");
  // Stored even if the writer could not be created. With logging off the method has already
  // returned, and the stored format stays as it was.
  preferences_->SetString(kFileLogging, "format", detailed ? "detailed" : "short");
  if (!writer_.IsLive()) return;
  writer_->SetShortFormat(detailed ? 0 : 1);
  writer_->SetLevelMask(CheckedLevelMask());
  writer_->SetFunctionalAreas(NewText(Selected("SomeFuncAreaRadio") ? AreaChoice() : "all").Get());
  if (Selected("LogRollCheck")) {
    writer_->SetRollSize(std::atoi(EditText("LogRollSizeEdit").c_str()));
    if (!Selected("SizeRollRadio")) {
      long index = -1;
      if (auto* list = Actor<IKestrinDropListActor>("TimeRollList")) list->GetSelection(&index);
      // The index starts at -1 and stays there without a list, so the bounds check keeps the table
      // from being read outside its four entries.
      if (index >= 0 && index < static_cast<long>(std::size(kRollIntervals))) {
        writer_->SetRollTime(kRollIntervals[index].code, 0, 1, 0);
      }
    }
  }
  // A writer that was already running got its new name through SwitchFile above and still has its
  // separator.
  if (created) {
    writer_->SetSeparator(separator_);
    writer_->SetFileName(NewText(pendingFile_).Get());
  }
}

void PreferencesWindowManager::StoreFileLogging() {
  preferences_->SetBool(kFileLogging, "disable", logging_ ? FALSE : TRUE);
  // The file name is taken from the writer, not from the edit field. Once logging is turned off no
  // writer is live, and the stored name is kept for the next time.
  if (writer_.IsLive()) {
    InterfacePtr<ITextObject> file;
    if (SUCCEEDED(writer_->GetFileName(file.Receive()))) {
      preferences_->SetString(kFileLogging, "filename", NarrowText(file.Get()).c_str());
    }
    StorePreviousFileName();
  }
  preferences_->SetBool(kFileLogging, "enableRolling", Selected("LogRollCheck"));
  // "size" is also what is stored when neither radio button is selected.
  preferences_->SetString(kFileLogging, "rollType", Selected("TimeRollRadio") ? "time" : "size");
  preferences_->SetInt(kFileLogging, "sizeRollSize", std::atoi(EditText("LogRollSizeEdit").c_str()));
  long index = -1;
  if (auto* list = Actor<IKestrinDropListActor>("TimeRollList")) list->GetSelection(&index);
  const bool listed = index >= 0 && index < static_cast<long>(std::size(kRollIntervals));
  // No selection is stored as an empty name, which RollIntervalIndex turns back into -1 on the
  // next load.
  preferences_->SetString(kFileLogging, "rollTimeIntervalType", listed ? kRollIntervals[index].name : "");
  const bool some = Selected("SomeFuncAreaRadio");
  preferences_->SetBool(kFileLogging, "filterFunctionalArea", some);
  // Written only while the filter is on, so choosing all areas does not wipe the list the user
  // picked earlier.
  if (some) preferences_->SetString(kFileLogging, "functionalArea", AreaChoice().c_str());
  std::string category;
  for (const FileLevel& level : kFileLevels) {
    if (!Selected(level.role)) continue;
    // The comma goes before each word but the first: error and informational checked give
    // "error,informational".
    if (!category.empty()) category += ',';
    category += level.word;
  }
  preferences_->SetString(kFileLogging, "category", category.c_str());
}

// ---- OK

bool PreferencesWindowManager::Validate() {
  // All checks run even after one fails, so the user hears about every problem from a single OK. A
  // field or choice that was reset still refuses this OK, which lets the user see the new state
  // first.
  bool valid = true;
  if (Selected("Other") && EditText("FileLocation").empty()) {
    Warn("You have designated 'Other' for your default destination file location, but not indicated a path. The "
         "radio button selection will be reset to 'Same location as source file'.");
    Select("SameLocation", true);
    Select("Other", false);
    valid = false;
  }
  // EditText also returns empty for a control that is not registered, so without this test a
  // missing field would bring up the warning.
  if (actors_.count("AudienceTemplateDir") && EditText("AudienceTemplateDir").empty()) {
    Warn("You have not designated a location for audience templates. The path has been reset to the previously "
         "specified path.");
    SetEditText("AudienceTemplateDir", audienceFolder_);
    valid = false;
  }
  if (actors_.count("ServerTemplateDir") && EditText("ServerTemplateDir").empty()) {
    Warn("You have not designated a location for server templates. The path has been reset to the previously "
         "specified path.");
    SetEditText("ServerTemplateDir", serverFolder_);
    valid = false;
  }
  if (Selected("OtherTempLocation") && EditText("TempDir").empty()) {
    Warn("You have designated 'Other' for temporary files, but not indicated a path. This radio button selection "
         "will be reset to 'Same location as destination file'.");
    Select("SameTempLocation", true);
    Select("OtherTempLocation", false);
    valid = false;
  }
  // The name stays for the user to change (or the file to be made
  // writable, the folder made).
  if (logging_ && actors_.count("EnableLogCheck")) {
    const std::string file = EditText("LogFileEdit");
    if (const char* fault = LogFileFault(file)) {
      Warn(("The log file " + file + " " + fault + " and cannot be written. Choose another log file.").c_str());
      valid = false;
    }
  }
  // The resets above may have moved radio buttons that other fields depend on.
  if (!valid) UpdateEnabling();
  return valid;
}

void PreferencesWindowManager::StoreFolders() {
  preferences_->SetBool(kPreferences, "AutoOutputSameDir", Selected("SameLocation"));
  preferences_->SetBool(kPreferences, "AutoOutput", Selected("CreateOutput"));
  preferences_->SetString(kPreferences, "AutoOutputDir", EditText("FileLocation").c_str());
  preferences_->SetString(kPaths, "audiences", EditText("AudienceTemplateDir").c_str());
  preferences_->SetString(kPaths, "servers", EditText("ServerTemplateDir").c_str());
  // The macro is stored, not a folder, so the choice stays tied to the output location. Refresh
  // recognises the same text.
  const std::string temp = Selected("OtherTempLocation") ? EditText("TempDir") : kOutputDirMacro;
  preferences_->SetString(kPaths, "tempDir", temp.c_str());
  // Without the field, its text would read as empty, turn into 0 and be stored as the lowest
  // limit, so the stored value is left alone.
  if (!actors_.count("LogViewerCacheLimit")) return;
  // The receiver keeps between 1 and 100,000 messages: the field shows
  // what was stored.
  long size = std::atoi(EditText("LogViewerCacheLimit").c_str());
  // Text that is no number becomes 0 and is raised to 1, and 250000 is cut to 100000.
  size = std::min(std::max(size, kCacheMinimum), kCacheMaximum);
  InterfacePtr<IKestrinLogReceiver> receiver;
  // The limit is stored below even when the receiver cannot be reached.
  if (SUCCEEDED(CreateSiteObject(factory_.Get(), CLSID_LogReceiver, receiver.Receive()))) receiver->SetCacheSize(size);
  preferences_->SetInt("Log", "ViewerCacheSize", size);
  SetEditText("LogViewerCacheLimit", Unsigned(size));
}

HRESULT PreferencesWindowManager::Apply() {
  if (!preferences_.IsSet()) return E_FAIL;
  // Nothing is applied before every field passed: a refused OK leaves the
  // writer and the file as they were, for Cancel to keep.
  if (!Validate()) return S_FALSE;
  // If the log page's controls are not registered, they would all read as off or empty, and
  // storing them would overwrite the log settings.
  if (actors_.count("EnableLogCheck")) {
    ConfigureFileWriter();
    StoreFileLogging();
  }
  StoreFolders();
  const HRESULT hr = preferences_->Save();
  // The window closes even if saving failed; the failure is visible only in the returned code.
  if (auto* window = Actor<IKestrinBasicWindowActor>("PreferencesWindow")) window->CloseWindow();
  return hr;
}

// ---- Events

HRESULT PreferencesWindowManager::StateChanged(long state, const char* role) {
  // Only the flag and the enabling follow the box at once. The writer itself is started or stopped
  // on OK.
  if (IsRole(role, "EnableLogCheck")) logging_ = state != 0;
  if (state != 0) {
    for (const auto& pair : kRadioPairs) {
      for (int side = 0; side < 2; ++side) {
        // The other side of the pair is 1 - side. Only a button being switched on gets here, so
        // clearing its partner cannot start a second round that clears the first.
        if (IsRole(role, pair[side])) Select(pair[1 - side], false);
      }
    }
    if (writer_.IsLive() && IsRole(role, "AllFuncAreaRadio")) writer_->SetFunctionalAreas(NewText("all").Get());
    if (writer_.IsLive() && IsRole(role, "SomeFuncAreaRadio")) {
      writer_->SetFunctionalAreas(NewText(AreaChoice()).Get());
    }
  }
  UpdateEnabling();
  return S_OK;
}

HRESULT PreferencesWindowManager::SelectionChanged(const char* role, long index) {
  if (!IsRole(role, "categorylist")) return E_FAIL;
  static constexpr const char* kPages[] = {"FilePage", "LogFilePage", "LogViewerPage"};
  // An index outside the three pages, such as -1, keeps the current page in view.
  if (index < 0 || index >= static_cast<long>(std::size(kPages))) return S_OK;
  for (long page = 0; page < static_cast<long>(std::size(kPages)); ++page) {
    // Index 1 shows "LogFilePage" and hides the other two; a page that has not registered is
    // skipped.
    if (auto* actor = Actor<IKestrinBasicComponentActor>(kPages[page])) actor->Show(page == index);
  }
  return S_OK;
}

HRESULT PreferencesWindowManager::ButtonClicked(IUnknown*, const char* role) {
  if (IsRole(role, "okay")) {
    // A refused OK needs nothing more here, because Validate has told the user and the window is
    // still open.
    Apply();
  } else if (IsRole(role, "Cancel")) {
    // The area radios reach a running writer at once: it goes back to the
    // stored choice with the radios.
    if (writer_.IsLive() && preferences_.IsSet()) writer_->SetFunctionalAreas(NewText(StoredFileAreas()).Get());
    // Reloads every control and logging_, so reopening the window does not show the abandoned
    // edits.
    Refresh(nullptr);
    if (auto* window = Actor<IKestrinBasicWindowActor>("PreferencesWindow")) window->CloseWindow();
  } else if (IsRole(role, "Help")) {
    if (access_.IsSet()) access_->ShowHelp();
  } else if (IsRole(role, "LogFileLocationBtn")) {
    ChooseLogFile();
  } else if (IsRole(role, "RestoreCacheLimitDefault")) {
    RestoreCacheLimit();
  } else {
    // Any other role is looked up among the folder buttons, and one not listed there does nothing.
    BrowseFolder(role);
  }
  return S_OK;
}

void PreferencesWindowManager::ChooseLogFile() {
  std::string stored;
  if (preferences_.IsSet()) preferences_->GetString(kFileLogging, "filename", &stored);
  const size_t slash = stored.find_last_of('\\');
  // "C:\logs\a.log" splits at 8 into "C:\logs\" and "a.log". Without a backslash the split is 0:
  // no folder, and the whole text is the file name.
  const size_t split = slash == std::string::npos ? 0 : slash + 1;
  FileChoice choice;
  choice.classId = &CLSID_SaveFileDialog;
  choice.title = "Select Log File";
  choice.initialFolder = stored.substr(0, split);
  choice.initialFile = stored.substr(split);
  choice.defaultExtension = "log";
  std::string path;
  if (ChooseFile(factory_.Get(), choice, &path) != S_OK) return;
  // The running writer is not touched here; it changes files when OK finds that the field differs
  // from its current name.
  pendingFile_ = path;
  SetEditText("LogFileEdit", path);
}

void PreferencesWindowManager::BrowseFolder(const char* role) {
  // The button, the picker's title, the field it fills and whether the
  // folder is kept with its backslash (template files are joined to it).
  static constexpr struct {
    const char* button;
    const char* title;
    const char* field;
    bool backslash;
  } kBrowsers[] = {
      {"BrowseFileOutput", "Select Automatic Output File Directory", "FileLocation", true},
      {"AudienceLocation", "Select Audience Template File Directory", "AudienceTemplateDir", true},
      {"ServerLocation", "Select Server Template File Directory", "ServerTemplateDir", true},
      {"TempLocation", "Select Temp Directory", "TempDir", false},
  };
  for (const auto& browser : kBrowsers) {
    if (!IsRole(role, browser.button)) continue;
    FileChoice choice;
    choice.classId = &CLSID_FolderBrowseDialog;
    choice.title = browser.title;
    choice.initialFolder = EditText("ServerTemplateDir");
    std::string folder;
    // Any result but S_OK leaves the field as it was.
    if (ChooseFile(factory_.Get(), choice, &folder) != S_OK) return;
    SetEditText(browser.field, browser.backslash ? WithBackslash(folder) : folder);
    return;
  }
}

void PreferencesWindowManager::RestoreCacheLimit() {
  InterfacePtr<IKestrinLogReceiver> receiver;
  if (SUCCEEDED(CreateSiteObject(factory_.Get(), CLSID_LogReceiver, receiver.Receive()))) {
    receiver->SetCacheSize(kCacheDefault);
  }
  SetEditText("LogViewerCacheLimit", Unsigned(kCacheDefault));
  // Takes effect without waiting for OK, so Cancel reloads the default and does not bring the old
  // limit back.
  if (preferences_.IsSet()) preferences_->SetInt("Log", "ViewerCacheSize", kCacheDefault);
}
