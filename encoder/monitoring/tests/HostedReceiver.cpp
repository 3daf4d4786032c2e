/*
 * Runs the log receiver inside a started host and drives it from the test's thread. The
 * constructor starts the host and finds the log system's test entries; StartReceiver and BuildGrid
 * may then come in either order. A check logs with Log, calls Settle, and reads ShownMessages or
 * SavedLines. Log hands a message to the log system, which delivers it to the receiver, and the
 * flushes posted for the grid run when PumpMessages dispatches them, so without Settle a check may
 * read too early. Teardown stops the receiver first and destroys the host last.
 */
#include "HostedReceiver.h"

#include <windows.h>

#include <fstream>

#include "InlineXml.h"
#include "TestStage.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "core/dll/ModuleFunction.h"
#include "core/text/TextFunctions.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/NativeWindow.h"
#include "interfaces/ServiceRegistry.h"
#include "monitoring/DispatchWindowOpener.h"

// Returns at once, dispatching nothing, when `quietMs` is 0; under a stream of messages with no
// gap that long it does not return.
void PumpMessages(DWORD quietMs) {
  ULONGLONG quietSince = GetTickCount64();
  while (GetTickCount64() - quietSince < quietMs) {
    MSG message;
    bool any = false;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
      any = true;
    }
    if (any) quietSince = GetTickCount64();
    else Sleep(1);
  }
}

HostedReceiver::HostedReceiver() {
  HostConfiguration configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
  for (auto& entry : configuration.folders) {
    if (entry.first == "DT_EncSDK") entry.second = folder_.File("EncSDK");
  }
  host_ = std::make_unique<Host>();
  EXPECT_EQ(host_->Start(configuration), S_OK);
  InterfacePtr<IServiceRegistry> services;
  EXPECT_EQ(services.QueryFrom(host_->ApplicationSite()), S_OK);
  // Both classes are declared before either is created, so that a later CreateSiteObject and the
  // grid's actor list reach the same shared object.
  services->Declare(CLSID_PreferencesHandler);
  services->Declare(CLSID_LogReceiver);
  EXPECT_EQ(CreateSiteObject(host_->ApplicationSite(), CLSID_PreferencesHandler, preferences_.Receive()), S_OK);
  EXPECT_EQ(DispatchWindowOpener::Create(host_->ApplicationSite(), opener_.Receive()), S_OK);
  // The log binding of PreferencesFolder loaded the stand-in already.
  const HMODULE logSystem = GetModuleHandleA("eqlo3290.dll");
  EXPECT_NE(logSystem, nullptr);
  inject_ = ModuleFunction<InjectLogMessageProc>(logSystem, "InjectLogMessage");
  drain_ = ModuleFunction<DrainLogMessagesProc>(logSystem, "DrainLogMessages");
}

HostedReceiver::~HostedReceiver() {
  // Stopped before its window goes; the pump below then runs what was already posted while the
  // receiver, grid and opener still exist.
  if (receiver_.IsSet()) receiver_->StopReceiving();
  if (const auto native = FaceOf<INativeWindow>(window_.Get()); native.IsSet() && native->GetWindow()) {
    DestroyWindow(native->GetWindow());
  }
  PumpMessages(20);
  // The fixture's own references go before the services are removed and the host is destroyed, so
  // that none of them outlives the host.
  grid_.Release();
  window_.Release();
  receiver_.Release();
  preferences_.Release();
  opener_.Release();
  if (host_ && host_->Services()) host_->Services()->RemoveAll();
  host_.reset();
}

HRESULT HostedReceiver::StartReceiver() {
  EXPECT_EQ(CreateSiteObject(host_->ApplicationSite(), CLSID_LogReceiver, receiver_.Receive()), S_OK);
  return receiver_.IsSet() ? receiver_->Initialize(opener_.Get()) : E_FAIL;
}

void HostedReceiver::BuildGrid(int rows, const std::string& secondColumnChannels) {
  // 20 for the header and 20 a row: five rows make a height of 120.
  const std::string height = std::to_string(20 + 20 * rows);
  const auto column = [](const std::string& channels) {
    return "<o:gridcolumn width=\"190\" height=\"20\" minsize=\"1,1\" maxsize=\"1000,4000\"><o:subgridcolumn>"
           "<o:statictext height=\"20\"/><actors>" +
           channels + "</actors></o:subgridcolumn></o:gridcolumn>";
  };
  const std::string columns =
      column("<o:gridtextfieldchannel><field name=\"Message\" table=\"log\"/></o:gridtextfieldchannel>") +
      (secondColumnChannels.empty() ? "" : column(secondColumnChannels));
  testsupport::InlineXml xml(
      "<o:window xmlns:o=\"http://ns.zelvik.example/ui/ostrel.v1\" title=\"log\" width=\"400\" height=\"" + height +
      "\"><o:grid id=\"messages\" left=\"0\" top=\"0\" width=\"400\" height=\"" + height +
      "\"><gridheader height=\"20\"/><gridrow height=\"20\"/>" +
      columns + "<actors><LogReceiver/></actors></o:grid></o:window>");
  InterfacePtr<IComponentBuilder> builder;
  // A failed ASSERT leaves only this method, so a caller that must stop as well wraps the call in
  // ASSERT_NO_FATAL_FAILURE.
  ASSERT_EQ(CreateSiteObject(host_->ApplicationSite(), CLSID_ComponentBuilder, builder.Receive()), S_OK);
  ASSERT_EQ(builder->Build(host_->Services(), xml.Get(), window_.Receive()), S_OK);
  InterfacePtr<IOstrelComponent> grid;
  ASSERT_EQ(FindDescendantByAttribute("id", "messages", window_.Get(), grid.Receive()), S_OK);
  grid_ = FaceOf<IUnknown>(grid.Get());
}

void HostedReceiver::Log(const std::string& text, unsigned long level, long area, const char* source,
                         const char* job) {
  ASSERT_NE(inject_, nullptr);
  // The fixed time, 1700000000, falls in the middle of November 2023, so tests can compare year
  // and month.
  inject_(source, level, area, "Encoder UI", 1700000000, text.c_str(), job);
}

void HostedReceiver::Settle() {
  ASSERT_NE(drain_, nullptr);
  // Drained first: pumping before the last delivery could miss the flush it causes.
  ASSERT_EQ(drain_(10000), S_OK);
  PumpMessages(60);
}

std::vector<std::string> HostedReceiver::ShownMessages(long index) {
  std::vector<std::string> texts;
  InterfacePtr<IGridColumn> column;
  InterfacePtr<ISubGridColumn> sub;
  const auto grid = FaceOf<IGrid>(grid_.Get());
  if (!grid.IsSet() || FAILED(grid->GetColumn(index, column.Receive())) ||
      FAILED(column->GetSubColumn(0, sub.Receive()))) {
    return texts;
  }
  const long first = FaceOf<IGridElement>(grid_.Get())->GetFirstVisibleRow();
  // Starts at row 0 when the grid reports a negative first row, and ends at the first row that has
  // no cell.
  for (long row = std::max(0L, first); row < grid->GetRowCount(); ++row) {
    InterfacePtr<IUnknown> cell;
    if (FAILED(sub->GetCell(row, cell.Receive()))) break;
    InterfacePtr<ITextObject> text;
    FaceOf<ITextProperty>(cell.Get())->GetText(text.Receive());
    texts.push_back(NarrowText(text.Get()));
  }
  return texts;
}

std::vector<std::string> HostedReceiver::SavedLines() {
  const std::string path = folder_.File("saved.txt");
  EXPECT_EQ(receiver_->SaveToFile(path.c_str()), S_OK);
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}
