/*
 * Gives the host's tests their surroundings: configurations over the staged tree, temporary files,
 * a bitmap built in memory, and recorders for message boxes and plug-in calls. The recorders and
 * temporary files work by lifetime: the constructor installs a handler, an environment variable or
 * a file, and the destructor takes it away, so they must outlive the code under test. The
 * remaining functions carry a layout from file to components: load it, start a host with a
 * builder, then look up what was built by id.
 */
#include "HostTestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "BrokerObjects.h"
#include "HostTestPlugin.h"
#include "LayoutElement.h"
#include "building/LayoutFactory.h"
#include "TestStage.h"
#include "core/components/SiteLookups.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/Plugin.h"
#include "interfaces/ServiceRegistry.h"

namespace hosttest {

struct RecordedReports::Boxes {
  std::mutex mutex;
  std::vector<std::string> lines;
};

// The handler holds its own reference to the boxes, so a call that arrives late still has
// somewhere to write. Nested recorders must be destroyed in reverse order, since each puts back
// the handler it found.
RecordedReports::RecordedReports() : boxes_(std::make_shared<Boxes>()) {
  previous_ = SetMessageBoxHandler([boxes = boxes_](HWND, const char* text, const char* caption, UINT flags) {
    std::string line = std::string(caption) + ": " + text;
    // The replacement holds no line break, so the loop ends once the last one is gone.
    for (size_t at; (at = line.find('\n')) != std::string::npos;) line.replace(at, 1, " | ");
    std::lock_guard<std::mutex> lock(boxes->mutex);
    boxes->lines.push_back(line);
    return DefaultMessageBoxAnswer(flags);
  });
}

RecordedReports::~RecordedReports() {
  SetMessageBoxHandler(previous_);
}

std::vector<std::string> RecordedReports::Lines() const {
  std::lock_guard<std::mutex> lock(boxes_->mutex);
  return boxes_->lines;
}

HostConfiguration TestConfiguration() {
  HostConfiguration configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
  std::string error;
  configuration.Apply("plugin ostp 0 1\nplugin osta 0 1\nplugin hstt 0 1 " + testsupport::StagedFolder("tests"),
                      testsupport::StageFolder(), error);
  return configuration;
}

std::string ControlsTestPlugins() {
  return "plugin ostc 0 1\nplugin ostp 0 1\nplugin osta 0 1\nplugin hstt 0 1 " + testsupport::StagedFolder("tests") +
         "\n";
}

HostConfiguration ControlsTestConfiguration() {
  HostConfiguration configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
  std::string error;
  configuration.Apply(ControlsTestPlugins(), testsupport::StageFolder(), error);
  return configuration;
}

namespace {

// The process id keeps parallel test runs apart, and the counter keeps files of one run apart.
std::string TempPath(const std::string& suffix) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  static int counter = 0;
  return std::string(folder) + "hosttest-" + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(++counter) + suffix;
}

}  // namespace

// One record at a time: a second would take over the variable, and whichever is destroyed first
// unsets it for both.
PluginRecord::PluginRecord() : path_(TempPath(".record")) {
  Clear();
  SetEnvironmentVariableA(kHostTestRecordVariable, path_.c_str());
}

PluginRecord::~PluginRecord() {
  SetEnvironmentVariableA(kHostTestRecordVariable, nullptr);
  DeleteFileA(path_.c_str());
}

void PluginRecord::Clear() {
  std::ofstream(path_, std::ios::trunc);
}

std::vector<std::string> PluginRecord::Lines() const {
  std::vector<std::string> lines;
  std::ifstream file(path_);
  // Ids are gathered over the whole file before any line is rewritten, so a component is named
  // even in lines that precede its "Configure" line.
  std::map<std::string, std::string> ids;
  for (std::string line; std::getline(file, line);) {
    std::smatch configured;
    if (std::regex_match(line, configured, std::regex("Configure (#\\d+) (\\S+)"))) {
      ids[configured[1]] = configured[2];
    }
    lines.push_back(line);
  }
  for (std::string& line : lines) {
    std::string named;
    std::smatch serial;
    // Matching goes on in the remainder only, so an inserted id is not searched again. The digits
    // match greedily: "#12" is looked up whole, not as "#1". A number without an id stays as it
    // is.
    std::string rest = line;
    while (std::regex_search(rest, serial, std::regex("#\\d+"))) {
      const auto id = ids.find(serial.str());
      named += serial.prefix().str() + (id != ids.end() ? id->second : serial.str());
      rest = serial.suffix().str();
    }
    // "Configure <id> <id>" says no more than "Configure <id>".
    line = std::regex_replace(named + rest, std::regex("^Configure (\\S+) \\1$"), "Configure $1");
  }
  return lines;
}

TempFile::TempFile(const std::string& suffix, const std::string& text) : path_(TempPath(suffix)) {
  std::ofstream(path_, std::ios::binary) << text;
}

TempFile::~TempFile() {
  DeleteFileA(path_.c_str());
}

// A 24-bit BMP file of one colour.
std::string BitmapFile(long width, long height, COLORREF colour) {
  // BMP rows are padded to a multiple of four bytes: width 3 gives 9 and stays at 12, width 5
  // gives 15 and becomes 16.
  const long stride = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + stride * height;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  std::string row(stride, '\0');
  for (long x = 0; x < width; ++x) {
    row[x * 3] = static_cast<char>(GetBValue(colour));
    row[x * 3 + 1] = static_cast<char>(GetGValue(colour));
    row[x * 3 + 2] = static_cast<char>(GetRValue(colour));
  }
  // Rows are identical, so the bottom-up order of a BMP with positive height does not matter.
  for (long y = 0; y < height; ++y) bytes += row;
  return bytes;
}

std::string TestNamespace() {
  return kOstrelNamespace;
}

HRESULT LoadLayoutFile(const std::string& path) {
  InterfacePtr<LayoutFactory> factory;
  InterfacePtr<RecordingLoadTarget> target;
  InterfacePtr<IKSOBuffer> name;
  if (FAILED(MakeObject(factory)) || FAILED(MakeObject(target)) || FAILED(MakeTextBuffer(path, name.Receive()))) {
    return E_OUTOFMEMORY;
  }
  // The outcome is read from the target, which the factory reports to, not from the return value
  // of Load.
  factory->Load(0, name.Get(), target.Get());
  return target->status;
}

void StartBuildingHost(Host& host, const HostConfiguration& configuration, InterfacePtr<IComponentBuilder>& builder,
                       IUnknown* errors) {
  ASSERT_EQ(S_OK, host.Start(configuration));
  ASSERT_EQ(S_OK, CreateSiteObject(host.ApplicationSite(), CLSID_ComponentBuilder, builder.Receive()));
  InterfacePtr<IServiceRegistry> registry;
  ASSERT_EQ(S_OK, registry.QueryFrom(host.ApplicationSite()));
  registry->RegisterInstance(CLSID_ErrorReportService, errors);
}

// Searches depth first, an element before its children, so the first match in document order wins.
// A matching element without a component gives null, and the caller's loop then goes on to its
// siblings.
InterfacePtr<IUnknown> BuiltById(LayoutElement* element, const std::string& id) {
  const std::string* own = element->FindAttribute("id");
  if (own != nullptr && *own == id) {
    InterfacePtr<IUnknown> component;
    element->GetComponent(component.Receive());
    return component;
  }
  for (LayoutElement* child : element->ChildElements()) {
    if (auto found = BuiltById(child, id); found.IsSet()) return found;
  }
  return {};
}

}  // namespace hosttest
