/*
 * Shows log messages as rows of a five-column grid and saves those rows to a text file. SetSite
 * finds the "Log" manager and the level icons, and must come before ListenTo, which registers the
 * grid with that manager. No separate list of messages is kept: AddMessage turns the level into an
 * icon, and SaveToFile compares that icon with icons_ to get the level back.
 */
#include "monitoring/LogMessageGridActor.h"

#include <cstdio>
#include <ctime>

#include "logviewer/LogGridRows.h"
#include "core/attributes/XmlElementBuilding.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "foundation/LogBinding.h"
#include "foundation/ReplacingFile.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/StaticControls.h"
#include "monitoring/ManagerRoles.h"

namespace {

// In order: icon, job, area, text, time. SaveToFile fetches cells 0, 3 and 4 by number, so a new
// order has to be carried over there.
constexpr long kColumns = 5;

// The C library's text of a log time (a 32-bit count of seconds), its
// newline included; empty when the time cannot be shown.
std::string TimeText(LONG time) {
  const std::time_t seconds = static_cast<std::time_t>(time);
  const char* text = std::ctime(&seconds);
  // ctime returns a buffer that later calls overwrite, so the text is copied out at once.
  return text ? text : "";
}

std::string CellText(IUnknown* cell) {
  const auto property = FaceOf<ITextProperty>(cell);
  InterfacePtr<ITextObject> text;
  if (!property.IsSet() || FAILED(property->GetText(text.Receive()))) return {};
  return NarrowText(text.Get());
}

}  // namespace

void LogMessageGridActor::Shutdown() {
  list_.Release();
  grid_.Release();
  rows_.Release();
  manager_.Release();
  ActorBase::Shutdown();
}

HRESULT LogMessageGridActor::SetSite(IUnknown* site) {
  HRESULT hr = ActorBase::SetSite(site);
  if (FAILED(hr)) return hr;
  InterfacePtr<IManagerRegistry> registry;
  InterfacePtr<IUnknown> manager;
  hr = CreateSiteObject(site, CLSID_ManagerRegistry, registry.Receive());
  if (SUCCEEDED(hr)) hr = registry->FindManager("Log", manager.Receive());
  if (SUCCEEDED(hr)) hr = manager_.QueryFrom(manager.Get());
  if (FAILED(hr)) return hr;
  // The names stand in the order of the level constants with which IconOf indexes icons_; kLines
  // in SaveToFile relies on the same order.
  static constexpr const char* kNames[kIcons] = {"log_diag", "log_info", "log_warn", "log_error"};
  for (int icon = 0; icon < kIcons; ++icon) icons_[icon] = FindImageByName(site, kNames[icon]);
  return S_OK;
}

HRESULT LogMessageGridActor::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  // Counted before anything can fail and for controls of any role, because StopListening counts
  // down for each control without asking which it was.
  ++attachments_;
  HRESULT hr = ActorBase::ListenTo(control, element);
  if (FAILED(hr)) return hr;
  std::string role;
  // A control with another role, or none, is accepted but not used as the grid.
  if (!ReadComponentAttribute(control, "role", &role) || role != kRole) return S_OK;
  if (FAILED(hr = list_.QueryFrom(control)) || FAILED(hr = grid_.QueryFrom(control)) ||
      FAILED(hr = rows_.QueryFrom(control))) {
    return hr;
  }
  if (!manager_.IsSet()) return E_FAIL;
  hr = manager_->RegisterActor(static_cast<IKestrinLogMessageGrid*>(this), kRole);
  registered_ = SUCCEEDED(hr);
  return hr;
}

HRESULT LogMessageGridActor::StopListening(IUnknown* control) {
  const HRESULT hr = ActorBase::StopListening(control);
  list_.Release();
  grid_.Release();
  rows_.Release();
  // Only the last control to leave ends the registration, and only if there was one. Clearing
  // registered_ first keeps a nested call from unregistering twice.
  if (attachments_ > 0 && --attachments_ == 0 && registered_ && manager_.IsSet()) {
    registered_ = false;
    manager_->UnregisterActor(nullptr, kRole);
  }
  return hr;
}

// The first field with a bit set wins: 0x01000010 has informational and diagnostic bits and gets
// the informational icon. A level with no bit in these fields gives -1.
long LogMessageGridActor::IconOf(ULONG level) const {
  if (level & 0x7F000000) return icons_[kInformational];
  if (level & 0xF0) return icons_[kDiagnostic];
  if (level & 0xFF0000) return icons_[kWarning];
  if (level & 0xFF00) return icons_[kError];
  return -1;
}

HRESULT LogMessageGridActor::AddMessage(ULONG level, const char* area, LONG time, const char* job,
                                        const char* text) {
  // With no grid attached the message is dropped and still reported as S_OK, as are failures to
  // build or add the row.
  if (!grid_.IsSet() || !rows_.IsSet()) return S_OK;
  InterfacePtr<IKSOXmlElement> entry;
  InterfacePtr<IComponentContainer> children;
  HRESULT hr = CreateXmlElement(Context(), "New Row", entry.Receive());
  if (SUCCEEDED(hr)) hr = children.QueryFrom(entry.Get());
  for (long column = 0; column < kColumns && SUCCEEDED(hr); ++column) {
    InterfacePtr<IKSOXmlElement> cell;
    hr = CreateXmlElement(Context(), "New Subcolumn", cell.Receive());
    if (SUCCEEDED(hr)) hr = children->Append(cell.Get());
  }
  // Taken before the add, since the scroll test below needs the number of older rows.
  const long count = grid_->GetRowCount();
  long index = -1;
  if (FAILED(hr) || FAILED(grid_->AddCellDataEntry(entry.Get(), &index))) return S_OK;

  // Follows the newest row only while the row before it was the last in view.
  const auto component = FaceOf<IOstrelComponent>(grid_.Get());
  SIZE size{};
  if (component.IsSet() && SUCCEEDED(component->GetSize(&size))) {
    const long inView = LogGridRowsInView(size.cy);
    // A grid 120 pixels high shows (120 - 20) / 20 = 5 rows. With 8 older rows and row 3 on top, 3
    // + 5 equals 8, so it scrolls to row 4 and the new row 8 comes in last. If the user has
    // scrolled up, the sum falls short and the view stays put.
    if (rows_->GetFirstVisibleRow() + inView == count) {
      long first = count - inView + 1;
      rows_->ScrollToRow(&first);
    }
  }

  InterfacePtr<IComponentContainer> cells;
  if (FAILED(grid_->GetRow(index, cells.Receive()))) return S_OK;
  // The first entry only fills the place of the icon column, which takes an image instead of text.
  const std::string texts[kColumns] = {"", job ? job : "", area ? area : "", text ? text : "", TimeText(time)};
  for (long column = 0; column < kColumns; ++column) {
    InterfacePtr<IUnknown> cell;
    if (FAILED(cells->GetAt(column, cell.Receive()))) continue;
    if (column == 0) {
      // Without an icon the cell stays as it is, and SaveToFile leaves the row out.
      if (const long icon = IconOf(level); icon != -1) {
        if (auto image = FaceOf<IImageProperty>(cell.Get()); image.IsSet()) image->SetImage(icon);
      }
    } else if (auto property = FaceOf<ITextProperty>(cell.Get()); property.IsSet()) {
      property->SetText(NewText(texts[column]).Get());
    }
  }
  return S_OK;
}

HRESULT LogMessageGridActor::SaveToFile(const char* path) {
  if (!path) return E_POINTER;
  static constexpr const char* kLines[kIcons] = {"Diagnostic\t %s\t %s\n", "Informational\t %s\t %s\n",
                                                 "Warning\t %s\t %s\n", "Error\t %s\t %s\n"};
  const HRESULT hr = WriteReplacingFile(path, "w", [this](std::FILE* file) {
    // With no grid the count is 0, and the file is written empty.
    const long rows = grid_.IsSet() ? grid_->GetRowCount() : 0;
    for (long row = 0; row < rows; ++row) {
      InterfacePtr<IComponentContainer> cells;
      InterfacePtr<IUnknown> iconCell, textCell, timeCell;
      if (FAILED(grid_->GetRow(row, cells.Receive())) || FAILED(cells->GetAt(0, iconCell.Receive())) ||
          FAILED(cells->GetAt(3, textCell.Receive())) || FAILED(cells->GetAt(4, timeCell.Receive()))) {
        // A row whose cells cannot be fetched is left out without failing the save.
        continue;
      }
      long icon = -1;
      if (auto image = FaceOf<IImageProperty>(iconCell.Get()); !image.IsSet() || FAILED(image->GetImage(&icon))) {
        continue;
      }
      for (int level = 0; level < kIcons; ++level) {
        // The test for -1 keeps a row without an icon from matching an icons_ entry that is itself
        // -1.
        if (icon == -1 || icon != icons_[level]) continue;
        std::fprintf(file, kLines[level], CellText(textCell.Get()).c_str(), CellText(timeCell.Get()).c_str());
        // One line a row, even if two levels share an image; the first match then counts.
        break;
      }
    }
    return true;
  });
  if (FAILED(hr)) {
    SetLogLocation("ceqlogmessagegridactor", __LINE__);
    LogMessage(kLogError, kLogAreaEncoderUI, "Couldn't open file %s to write Log Viewer messages.", path);
    return E_FAIL;
  }
  return S_OK;
}
