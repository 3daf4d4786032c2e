#pragma once
// Shared pieces of the host's tests: a report sink that records, a host
// started over the staged build tree with the test plug-in, and the record
// the test plug-in writes.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ComSupport.h"
#include "product/Host.h"
#include "core/util/MessageBoxSeam.h"
#include "LayoutBuilding.h"
#include "interfaces/LayoutFactoryFaces.h"

class LayoutElement;
struct IComponentBuilder;

namespace hosttest {

// Records every message box of this module while it lives, instead of
// showing it; restores the previous handler.
class RecordedReports {
 public:
  RecordedReports();
  ~RecordedReports();
  // "<caption>: <text>" per box, in order, with the text's line breaks
  // written as " | ".
  std::vector<std::string> Lines() const;

 private:
  struct Boxes;
  std::shared_ptr<Boxes> boxes_;
  MessageBoxHandler previous_;
};

// The configuration of a host in the staged tree with ostp3201, osta3201 and
// the test plug-in hstt3201 (from the tests folder).
HostConfiguration TestConfiguration();
// The same with the control library ostc3201, for layouts of real windows
// and controls.
HostConfiguration ControlsTestConfiguration();
// The plug-in lines of that configuration, as a host configuration file
// holds them.
std::string ControlsTestPlugins();

// Starts the host on the configuration, makes its component builder and
// sends the components' error reports to `errors`; a failing step is a test
// failure (call it under ASSERT_NO_FATAL_FAILURE).
void StartBuildingHost(Host& host, const HostConfiguration& configuration, InterfacePtr<IComponentBuilder>& builder,
                       IUnknown* errors);

// The file the test plug-in records into (named by its environment variable
// while this object lives), emptied on construction.
class PluginRecord {
 public:
  PluginRecord();
  ~PluginRecord();
  const std::string& Path() const { return path_; }
  void Clear();
  // The recorded lines with "#n" replaced by the "id" the component #n was
  // configured with, when it was ("Configure <id>" for its own line).
  std::vector<std::string> Lines() const;

 private:
  std::string path_;
};

// Sets an environment variable (for this process and those it starts) while
// it lives.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    SetEnvironmentVariableA(name, value.c_str());
  }
  ~ScopedVariable() { SetEnvironmentVariableA(name_, nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
};

// A temporary file with the given text; removed on destruction.
class TempFile {
 public:
  TempFile(const std::string& suffix, const std::string& text);
  ~TempFile();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A 24-bit BMP file of one colour.
std::string BitmapFile(long width, long height, COLORREF colour);

// The namespace of the framework's plug-ins, which the test plug-in shares.
std::string TestNamespace();

// Loads the layout file through a new layout factory; the load's status.
HRESULT LoadLayoutFile(const std::string& path);

// The component built from the element with this "id" below `element`
// (itself included), or null.
InterfacePtr<IUnknown> BuiltById(LayoutElement* element, const std::string& id);

}  // namespace hosttest
