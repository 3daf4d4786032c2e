/*
 * Shows the jobs as rows of a grid and keeps the grid's selection and the tray client's in step.
 * SetJobs fills the rows through FillRow, which compares with shown_, a record of what was last
 * written, and touches only cells that differ. SetSelection carries the client's selection to the
 * grid and SelectionChanged carries the user's back, with updating_ keeping the first from setting
 * off the second. The grid must have been taken by TakeControl before jobs or a selection can be
 * set.
 */
#include "mainwindow/JobTrayActor.h"

#include <algorithm>
#include <string>

#include "core/components/SiteLookups.h"
#include "interfaces/HostServices.h"
#include "mainwindow/DisplayTexts.h"

namespace {

// The grid's column order. The icon is column 0, so the text columns start at 1.
struct JobColumn {
  enum : long { kIcon, kName, kState, kStart, kFinish };
};
constexpr LONG kOutputError = 6;

}  // namespace

HRESULT JobTrayActor::SetSite(IUnknown* site) {
  const HRESULT hr = ActorBase::SetSite(site);
  if (FAILED(hr)) return hr;
  errorImage_ = FindImageByName(Context(), "error");
  warnImage_ = FindImageByName(Context(), "warn");
  infoImage_ = FindImageByName(Context(), "info");
  return hr;
}

HRESULT JobTrayActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  if (std::string(Role()) != "JobTray") return S_OK;
  // A newly taken grid has none of the earlier texts, so the record of them must go too, or
  // unchanged cells would be skipped.
  shown_.clear();
  rows_ = 0;
  return grid_.Take(control, JobColumn::kName);
}

void JobTrayActor::OnRegistered(IKSOXmlElement* element) {
  TrayActor::OnRegistered(element);
  if (SUCCEEDED(CreateSiteObject(Context(), IID_IHostServices, dispatcher_.Receive()))) {
    // From here on Deliver receives the host's messages, among them dropped files, until
    // OnUnregistering.
    dispatcher_->Register(this);
  }
}

void JobTrayActor::OnUnregistering() {
  TrayActor::OnUnregistering();
  if (dispatcher_.IsSet()) dispatcher_->Unregister(this);
  dispatcher_.Release();
}

HRESULT JobTrayActor::StopListening(IUnknown* control) {
  const HRESULT hr = TrayActor::StopListening(control);
  // The grid is let go only when the dispatcher is no longer held; until then it stays for the
  // calls that use it.
  if (!dispatcher_.IsSet()) grid_.Drop();
  return hr;
}

HRESULT JobTrayActor::SetJobs(JobRecord* const* first, JobRecord* const* last) {
  if (!grid_.IsSet()) return E_FAIL;
  // A null or reversed range counts as no jobs and empties the grid.
  const ULONG count = first && last > first ? static_cast<ULONG>(last - first) : 0;
  if (count > 0) EnableCommand("SelectAll", true);
  for (ULONG row = 0; row < count; ++row) {
    // A null job leaves its row as it is, and the row still counts.
    if (first[row]) FillRow(static_cast<long>(row), *first[row]);
  }
  bool removed = false;
  // Removed from the end so that the remaining indices hold: going from 5 rows to 3 removes row 4,
  // then row 3.
  for (; rows_ > count; --rows_) {
    grid_.RemoveRow(static_cast<long>(rows_ - 1));
    if (shown_.size() >= rows_) shown_.erase(shown_.begin() + (rows_ - 1));
    removed = true;
  }
  // Set after the filling, because FillRow compares with the old count to recognise rows it has
  // not written yet.
  rows_ = count;
  if (removed) EnableCommand("SelectAll", count != 0);
  return S_OK;
}

void JobTrayActor::Show(long row, long column, const std::string& text) {
  ShownRow& shown = shown_[static_cast<size_t>(row)];
  // The record has no place for the icon, so column 1 is cell 0.
  const size_t cell = static_cast<size_t>(column - 1);
  if (shown.written[cell] && shown.texts[cell] == text) return;
  if (SUCCEEDED(grid_.SetCell(row, column, text.c_str()))) {
    // Remembered only after a successful write, so a failed cell is tried again at the next
    // update.
    shown.texts[cell] = text;
    shown.written[cell] = true;
  }
}

void JobTrayActor::FillRow(long row, JobRecord& job) {
  // Adds one row at most, which suffices because SetJobs fills the rows in ascending order.
  if (row >= grid_.RowCount()) grid_.AppendRow(Context(), kColumns);
  // A row the grid made anew, or one this actor has not written, starts unknown.
  if (shown_.size() <= static_cast<size_t>(row) || static_cast<ULONG>(row) >= rows_) {
    shown_.resize(std::max(shown_.size(), static_cast<size_t>(row) + 1));
    shown_[static_cast<size_t>(row)] = ShownRow{};
  }
  const bool outputFailed = std::any_of(job.outputStates.begin(), job.outputStates.end(),
                                        [](const JobOutputState& output) { return output.state == kOutputError; });
  // The job's own error takes precedence over a failed output, and -1 stands for neither.
  const long image = job.state == kJobError ? errorImage_ : outputFailed ? warnImage_ : -1;
  ShownRow& shown = shown_[static_cast<size_t>(row)];
  if (shown.image != image && SUCCEEDED(grid_.SetImage(row, JobColumn::kIcon, image))) shown.image = image;

  std::string name = JobName(job);
  if (name.empty()) {
    // Kept, so that the job keeps the name it was first shown with.
    name = "Untitled " + std::to_string(row);
    SetJobName(job, name.c_str());
  }
  Show(row, JobColumn::kName, name);
  // Without a state text the cell keeps what it showed before.
  if (const auto state = JobStateText(job)) Show(row, JobColumn::kState, *state);
  Show(row, JobColumn::kStart, JobClockText(job.startTime));
  Show(row, JobColumn::kFinish, JobClockText(job.endTime));
}

HRESULT JobTrayActor::SetSelection(const LONG* first, const LONG* end) {
  if (!grid_.IsSet()) return E_FAIL;
  // A null start gives an empty list, which clears the selection.
  const std::vector<LONG> wanted(first, first ? end : first);
  updating_ = true;
  const std::vector<long> selected = grid_.SelectedRows();
  for (long row : selected) {
    // Only the differences are applied: with rows 1 and 2 selected and 2 and 4 wanted, row 1 is
    // cleared, row 4 is set and row 2 is not touched.
    if (std::find(wanted.begin(), wanted.end(), row) == wanted.end()) grid_.SetSelected(row, false);
  }
  for (LONG index : wanted) {
    if (std::find(selected.begin(), selected.end(), index) == selected.end()) grid_.SetSelected(index, true);
  }
  updating_ = false;
  // Refreshed here because SelectionChanged ignores the changes made above.
  RefreshCommands();
  return S_OK;
}

void JobTrayActor::RefreshCommands() {
  const size_t selected = grid_.SelectedRows().size();
  if (selected == 0) {
    EnableCommand("Delete", false);
    EnableCommand("Duplicate", false);
    return;
  }
  // Delete also needs the focus in the grid, the same condition under which Key acts on the delete
  // key.
  EnableCommand("Delete", grid_.HasFocus() != FALSE);
  EnableCommand("Duplicate", true);
  if (auto* client = TrayClient()) {
    client->SetCommandLabel("Duplicate", selected == 1 ? "&Duplicate Job" : "&Duplicate Jobs");
  }
}

HRESULT JobTrayActor::Deliver(ULONG messageId, ULONG_PTR parameter) {
  auto* client = TrayClient();
  // S_FALSE answers a message that is not handled here.
  if (messageId != kMessageDropFiles || !parameter || !client) return S_FALSE;
  return client->DropFiles(parameter);
}

HRESULT JobTrayActor::SelectionChanged(IUnknown*) {
  auto* client = TrayClient();
  if (updating_ || rows_ == 0 || !client) return S_OK;
  std::vector<long> rows = grid_.SelectedRows();
  std::vector<LONG> jobs(static_cast<size_t>(std::max<LONG>(client->GetSelectedCount(), 0)));
  // Passed in as the room in the list and read back as the number of jobs filled in.
  LONG count = static_cast<LONG>(jobs.size());
  if (!jobs.empty() && FAILED(client->GetSelectedJobs(jobs.data(), &count))) count = 0;
  jobs.resize(static_cast<size_t>(count));
  // Compared without regard to order, so 3 and 1 match 1 and 3. An equal selection is not sent
  // back, which avoids needless rounds between grid and client.
  const bool same = rows.size() == jobs.size() && std::all_of(rows.begin(), rows.end(), [&jobs](long row) {
                      return std::find(jobs.begin(), jobs.end(), row) != jobs.end();
                    });
  if (same) return S_OK;
  const std::vector<LONG> indices(rows.begin(), rows.end());
  return client->SetSelectedJobs(indices.data(), static_cast<LONG>(indices.size()));
}

HRESULT JobTrayActor::Key(ULONG code) {
  auto* client = TrayClient();
  if (code != kKeyDelete || !client || !grid_.HasFocus()) return S_FALSE;
  std::vector<LONG> jobs(static_cast<size_t>(std::max<LONG>(client->GetSelectedCount(), 0)));
  LONG count = static_cast<LONG>(jobs.size());
  // With no selection, or none to be read, the key still counts as handled.
  if (jobs.empty() || FAILED(client->GetSelectedJobs(jobs.data(), &count))) return S_OK;
  client->DeleteJobs(count, jobs.data());
  return S_OK;
}

HRESULT JobTrayActor::ItemActivated(IUnknown*, long index) {
  auto* client = TrayClient();
  return client ? client->ActivateRow(index) : S_OK;
}
