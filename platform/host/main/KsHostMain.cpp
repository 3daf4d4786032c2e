// kshost: the host program. Loads the plug-ins named by its configuration,
// creates the product and runs it with the command line's options.
//
//   kshost [-hostconfig <file>] [-<option> [<value>]]...
//
// Without -hostconfig the configuration is read from kshost.cfg beside the
// program when that file exists; otherwise the staged build tree is used.
#include <windows.h>

#include <string>
#include <vector>

#include "product/CommandLineOptions.h"
#include "product/Host.h"
#include "product/HostConfiguration.h"
#include "product/HostReports.h"
#include "product/EndUnderWay.h"
#include "core/com/Result.h"
#include "core/util/AnsiPath.h"

namespace {

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return FolderOf(path);
}

}  // namespace

// Wide arguments: the ANSI command line spells by best fit what its code
// page cannot, and so names another file. Every argument reaches the host
// and the product as code-page text: a file named by a name the code page
// cannot spell (-x, -hostconfig, -JOBFILE) goes by its short name, and any
// other such argument is refused.
int wmain(int argc, wchar_t** wide) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    std::string argument;
    if (!ExactAnsiPath(wide[i], argument)) {
      ReportHostError("Invalid command line", "The ANSI code page cannot spell the argument \"" + argument +
                                                  "\", and no file of that name has a short name to go by");
      return 2;
    }
    arguments.push_back(argument);
  }
  CommandLineOptions options;
  std::string error;
  if (FAILED(options.Parse(arguments, error))) {
    ReportHostError("Invalid command line", error);
    return 2;
  }

  const std::string folder = ProgramFolder();
  HostConfiguration configuration = HostConfiguration::Defaults(folder);
  const std::string configFile = options.hostConfig.empty() ? folder + "kshost.cfg" : options.hostConfig;
  const HRESULT read = configuration.ApplyFile(configFile, error);
  if (FAILED(read) && !(read == KSO_E_CANTOPEN && options.hostConfig.empty())) {
    ReportHostError("Invalid host configuration", error);
    return 2;
  }

  Host host;
  if (FAILED(host.Start(configuration))) return 1;
  // The user's session ends with the run ended and written: the host takes
  // down what is left, as after a close, and the process ends there.
  EndUnderWay::SetProcessEnd([&host] {
    host.Shutdown();
    ExitProcess(0);
  });
  const int exitCode = host.RunProduct(configuration.product, options);
  host.Shutdown();
  return exitCode;
}
