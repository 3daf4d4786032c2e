/*
 * Fills the output list of a job and reports what the user does with it. SetOutputs walks the
 * property bags, FillRow turns each into an icon, a name and a status line built by
 * OutputStatusText, and surplus rows are then removed. The file names met during one pass are kept
 * in seenFiles_, so a second output with the same target is marked as a duplicate. In the other
 * direction, selection changes, the delete key and item activation go to the tray client as row
 * indexes, while updating_ mutes the reports caused by SelectOutput itself.
 */
#include "mainwindow/OutputTrayActor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/components/SiteLookups.h"
#include "jobmodel/BagString.h"
#include "jobmodel/DestinationFace.h"

namespace {

struct OutputColumn {
  enum : long { kIcon, kName, kStatus };
};

// The cast makes these negative LONG values, so they compare equal to the signed value carried in
// JobOutputState.
constexpr LONG kConnectionLost = static_cast<LONG>(0x80040044);
constexpr LONG kAuthenticationFailure = static_cast<LONG>(0x800400CE);

enum OutputStatus : LONG {
  kReady = 0,
  kWriting = 1,
  kMerging = 2,
  kBroadcasting = 3,
  kReconnecting = 4,
  kListening = 5,
  kFailed = 6,
  kComplete = 7,
};

// No background colour (above 0xFFFFFF).
constexpr COLORREF kNoColour = 0xFF000000;

// A string that is present but empty still counts; a null bag, a failed read or a null value does
// not.
bool HasString(ITypedPropertyBag* bag, const char* key) {
  const char* value = nullptr;
  return bag && SUCCEEDED(bag->GetString(key, &value)) && value;
}

bool IsType(const std::string& type, const char* name) { return _stricmp(type.c_str(), name) == 0; }

}  // namespace

// The duplicate mark wins over any state, even a failure. What state.value means depends on the
// state: a percentage while merging, an error code after a failure, and it is not read otherwise.
std::string OutputStatusText(ITypedPropertyBag* output, const JobOutputState& state, bool server, bool duplicate) {
  if (duplicate) return " Duplicate File Destination";
  switch (state.state) {
    case kReady:
      return server && BagString(output, "password").empty() ? " No password entered" : " Ready";
    case kWriting:
      return server ? "Initalized" : " Writing...";
    case kMerging: {
      char text[48];
      std::snprintf(text, sizeof(text), " Merging... %u%%", static_cast<unsigned>(state.value));
      return text;
    }
    case kBroadcasting: return server ? " Broadcasting..." : "";
    case kReconnecting: return server ? " Reconnecting..." : "";
    case kListening: return server ? " Listening..." : "";
    case kFailed:
      if (state.value == kConnectionLost) return " Connection Lost";
      if (state.value == kAuthenticationFailure) return " Authentication Failure";
      // The run's finished work, which the user looks for beside the output.
      if (HasString(output, kKeptOutputKey)) {
        const std::string kept = BagString(output, kKeptOutputKey);
        // Keeps the part after the last backslash, so "C:\out\a.mp4" becomes "a.mp4". Without a
        // backslash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
        return " Error, finished file kept as " + kept.substr(kept.find_last_of('\\') + 1);
      }
      return " Error";
    case kComplete: return " Complete";
    default: return "";
  }
}

HRESULT OutputTrayActor::SetSite(IUnknown* site) {
  const HRESULT hr = ActorBase::SetSite(site);
  if (FAILED(hr)) return hr;
  fileImage_ = FindImageByName(Context(), "FileOutput");
  serverImage_ = FindImageByName(Context(), "ServerOutput");
  errorImage_ = FindImageByName(Context(), "error");
  warnImage_ = FindImageByName(Context(), "warn");
  return hr;
}

HRESULT OutputTrayActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  // Controls with another role are accepted without being used, so the grid is taken from the
  // OutputTray role alone.
  if (std::strcmp(Role(), "OutputTray") != 0) return S_OK;
  return grid_.Take(control, OutputColumn::kIcon);
}

void OutputTrayActor::OnUnregistering() {
  TrayActor::OnUnregistering();
  grid_.Drop();
}

// The range is half open, and a null first pointer or an empty range clears the list. When states
// is given it must hold one entry per output; when it is null, each row gets a default state.
HRESULT OutputTrayActor::SetOutputs(ITypedPropertyBag* const* first, ITypedPropertyBag* const* last,
                                    const JobOutputState* states) {
  if (!grid_.IsSet()) return E_FAIL;
  // Duplicates are judged within one pass, so names left from the previous pass would mark
  // unchanged outputs as duplicates of themselves.
  seenFiles_.clear();
  const ULONG count = first && last > first ? static_cast<ULONG>(last - first) : 0;
  for (ULONG row = 0; row < count; ++row) {
    FillRow(static_cast<long>(row), first[row], states ? states[row] : JobOutputState{});
  }
  // Removal runs from the bottom so the remaining indexes stay valid. Going from 5 rows to 3
  // removes row 4, then row 3.
  for (; rows_ > count; --rows_) grid_.RemoveRow(static_cast<long>(rows_ - 1));
  rows_ = count;
  return S_OK;
}

void OutputTrayActor::FillRow(long row, ITypedPropertyBag* output, const JobOutputState& state) {
  if (row >= grid_.RowCount()) grid_.AppendRow(Context(), kColumns);
  const std::string type = BagString(output, "pluginType");
  const bool file = IsType(type, "fileDestination");
  bool duplicate = false;
  std::string name;
  if (file) {
    const std::string target = BagString(output, "filename");
    // The first output with a given target stays normal and the later ones are flagged. The
    // comparison uses the requested file name, not the actual one shown in the row.
    duplicate = std::find(seenFiles_.begin(), seenFiles_.end(), target) != seenFiles_.end();
    seenFiles_.push_back(target);
    name = HasString(output, "actualOutputFilename") ? BagString(output, "actualOutputFilename") : target;
    const size_t slash = name.rfind('\\');
    if (slash != std::string::npos) name = name.substr(slash + 1);
  } else {
    name = BagString(output, "name");
  }
  bool server = false;
  // The type name alone is not enough: the bag must also answer for CLSID_KVDestination. The
  // interface is fetched just as a test and let go at the end of this block.
  if (output && (IsType(type, "k4PushServer") || IsType(type, "pushServer") || IsType(type, "pullServer"))) {
    InterfacePtr<IUnknown> settings;
    server = SUCCEEDED(output->QueryInterface(CLSID_KVDestination, reinterpret_cast<void**>(settings.Receive())));
  }

  // The duplicate warning comes before the error icon, in the same order as OutputStatusText, so
  // icon and text agree.
  const long image = duplicate ? warnImage_ : state.state == kFailed ? errorImage_ : file ? fileImage_ : serverImage_;
  grid_.SetImage(row, OutputColumn::kIcon, image);
  grid_.SetCell(row, OutputColumn::kName, name.c_str());
  const std::string status = OutputStatusText(output, state, server, duplicate);
  if (!status.empty()) grid_.SetCell(row, OutputColumn::kStatus, status.c_str());

  // Failed outputs in red; a duplicate's status on yellow.
  const COLORREF font = state.state == kFailed ? 255 : 0;
  grid_.SetColours(row, OutputColumn::kName, font, kNoColour);
  grid_.SetColours(row, OutputColumn::kStatus, duplicate ? 0x010101 : font, duplicate ? 0xEEEE : kNoColour);
}

HRESULT OutputTrayActor::SelectOutput(LONG index) {
  const std::vector<long> selected = grid_.SelectedRows();
  // Nothing is touched when the row already leads the selection or the index is outside the grid;
  // the Delete command is brought up to date in either case.
  if ((selected.empty() || selected.front() != index) && index >= 0 && index < grid_.RowCount()) {
    // ClearSelection and SetSelected can come back through SelectionChanged, and the flag keeps
    // the client from hearing of an empty selection in between.
    updating_ = true;
    grid_.ClearSelection();
    grid_.SetSelected(index, true);
    updating_ = false;
  }
  EnableCommand("Delete", !grid_.SelectedRows().empty());
  return S_OK;
}

HRESULT OutputTrayActor::GetSelectedOutput(LONG* index) {
  if (!index) return E_POINTER;
  const std::vector<long> selected = grid_.SelectedRows();
  // Succeeds for exactly one selected row; none or several give E_FAIL, which SelectionChanged
  // reports as -1 and Key takes as nothing to delete.
  if (selected.size() != 1) return E_FAIL;
  *index = selected.front();
  return S_OK;
}

HRESULT OutputTrayActor::SelectionChanged(IUnknown*) {
  auto* client = TrayClient();
  if (updating_ || !client) return S_OK;
  LONG row = -1;
  return client->SelectedOutputChanged(SUCCEEDED(GetSelectedOutput(&row)) ? row : -1);
}

HRESULT OutputTrayActor::Key(ULONG code) {
  auto* client = TrayClient();
  LONG row = -1;
  // S_FALSE leaves the key unused. The focus test keeps a delete typed in another control from
  // removing an output.
  if (code != kKeyDelete || !client || !grid_.HasFocus() || FAILED(GetSelectedOutput(&row))) return S_FALSE;
  client->RemoveOutput(row);
  return S_OK;
}

HRESULT OutputTrayActor::ItemActivated(IUnknown*, long index) {
  auto* client = TrayClient();
  return client ? client->ActivateOutput(index) : S_OK;
}
