/*
 * Links the two server managers and logs what passes between them. RegisterManager picks out the
 * template manager and the destination manager by name; template requests then go to the first and
 * template notices to the second. Until they register, requests answer E_FAIL or 0 and notices are
 * only logged. The three methods that add a server turn their arguments into a map of strings and
 * end in Add, which may refuse, may extend the profile, and then records the map.
 */
#pragma once
// The product as the server managers meet it: it hands out the encoder SDK
// stand-in's job factory and settings lister, records every destination added
// (the values passed, under the keys the destination would hold), the moves,
// removals and selections of destinations and what it is told of templates,
// and passes the template requests on to the registered template manager and
// the template notices to the registered destination manager, as the
// encoder's product does.
#include <map>
#include <string>
#include <vector>

#include "audiences/ServerWindowFaces.h"
#include "core/com/AggregatableObject.h"
#include "core/text/ShortString.h"
#include "core/text/TextFunctions.h"
#include "jobmodel/JobFactoryFace.h"
#include "jobmodel/MediaProfileFace.h"
#include "jobmodel/SettingsFileList.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/RegistrationOnlyManagerHost.h"

class RecordingServerProduct final
    : public MultiInterfaceObject<IKestrinServerDestinations, IKestrinServerTemplates, RegistrationOnlyManagerHost> {
 public:
  using Added = std::map<std::string, std::string>;

  explicit RecordingServerProduct(IKVJobFactory* factory) : factory_(factory) {}

  std::vector<std::string> registered;
  // One map for each accepted destination, in the order added. MoveDestination and
  // RemoveDestination only log, so they do not reorder or shorten this.
  std::vector<Added> added;
  std::vector<std::string> calls;  // moves, removals, selections, template notices, windows
  // A test sets a failure code here to make the three add calls fail with it.
  HRESULT addResult = S_OK;
  // When set, each destination added joins its end, as the job's does.
  InterfacePtr<IKVMediaProfile> profile;

  // From now on the product has no job factory to hand out.
  void RefuseFactory() { factory_.Release(); }

  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory** factory) override {
    if (!factory) return E_POINTER;
    *factory = nullptr;
    return factory_.IsSet() ? factory_.CopyTo(factory) : E_FAIL;
  }
  // Leaves "help" in the log, whereas OpenWindow below leaves no trace.
  HRESULT STDMETHODCALLTYPE ShowHelp() override { return Note("help"); }
  HRESULT STDMETHODCALLTYPE OpenWindow(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown*) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE ShowServerDestinationWindow() override { return Note("show destination window"); }
  HRESULT STDMETHODCALLTYPE AddStandardServer(ITextObject* name, ITextObject* address, ULONG port,
                                              ITextObject* transport, ITextObject* username, ITextObject* password,
                                              LONG savePassword, ITextObject* path, ITextObject* streamname) override {
    // The pluginType value is not an argument; it shows which of the three add methods was called.
    // The password is recorded as passed, whatever savePassword says.
    return Add({{"pluginType", "k4PushServer"}, {"name", T(name)}, {"address", T(address)}, {"port", N(port)},
                {"transport", T(transport)}, {"username", T(username)}, {"password", T(password)},
                {"savePassword", N(savePassword)}, {"path", T(path)}, {"streamname", T(streamname)}});
  }
  HRESULT STDMETHODCALLTYPE AddAdvancedPushServer(
      ITextObject* name, ITextObject* streamname, ITextObject* path, ITextObject* authType, ITextObject* address,
      ULONG port, ULONG endPort, ITextObject* transport, ITextObject* username, ITextObject* password,
      LONG savePassword, LONG enableTCPReconnect, ULONG TCPReconnectInterval, ULONG metadataResendInterval,
      ULONG statisticsUpdateInterval, ITextObject* listenAddress, LONG allowResends, ULONG fecPercent,
      ULONG fecOffset, ULONG multicastTTL) override {
    // Each key is spelled like its parameter and numbers become decimal text, so a port of 8080 is
    // found as "8080" under "port".
    return Add({{"pluginType", "pushServer"}, {"name", T(name)}, {"streamname", T(streamname)}, {"path", T(path)},
                {"authType", T(authType)}, {"address", T(address)}, {"port", N(port)}, {"endPort", N(endPort)},
                {"transport", T(transport)}, {"username", T(username)}, {"password", T(password)},
                {"savePassword", N(savePassword)}, {"enableTCPReconnect", N(enableTCPReconnect)},
                {"TCPReconnectInterval", N(TCPReconnectInterval)},
                {"metadataResendInterval", N(metadataResendInterval)},
                {"statisticsUpdateInterval", N(statisticsUpdateInterval)}, {"listenAddress", T(listenAddress)},
                {"allowResends", N(allowResends)}, {"fecPercent", N(fecPercent)}, {"fecOffset", N(fecOffset)},
                {"multicastTTL", N(multicastTTL)}});
  }
  HRESULT STDMETHODCALLTYPE AddAdvancedPullServer(ITextObject* name, ITextObject* streamname, ITextObject* path,
                                                  ITextObject* listenAddress, ULONG listenPort, ITextObject* password,
                                                  LONG savePassword, ULONG serverTimeout) override {
    // A pull server has listenAddress and listenPort in place of address and port, and no
    // transport or username. Looking those keys up with find shows that they are absent.
    return Add({{"pluginType", "pullServer"}, {"name", T(name)}, {"streamname", T(streamname)}, {"path", T(path)},
                {"listenAddress", T(listenAddress)}, {"listenPort", N(listenPort)}, {"password", T(password)},
                {"savePassword", N(savePassword)}, {"serverTimeout", N(serverTimeout)}});
  }
  HRESULT STDMETHODCALLTYPE ShowServerTemplateWindow(LONG_PTR) override { return Note("show template window"); }
  HRESULT STDMETHODCALLTYPE FindServerTemplate(const char* name, IUnknown** found) override {
    // The manager's own result is passed back unchanged, so E_FAIL can come from it or from there
    // being no manager.
    return templates_.IsSet() ? templates_->FindServerTemplate(name, found) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE AddServerTemplate(const char* name, IUnknown* serverTemplate) override {
    return templates_.IsSet() ? templates_->AddServerTemplate(name, serverTemplate) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE MoveDestination(LONG from, LONG to) override {
    return Note("move " + std::to_string(from) + " " + std::to_string(to));
  }
  LONG STDMETHODCALLTYPE IsServerTemplateNameInUse(const char* name) override {
    // With no template manager registered the answer is 0, so no name counts as taken.
    return templates_.IsSet() ? templates_->IsServerTemplateNameInUse(name) : 0;
  }
  HRESULT STDMETHODCALLTYPE RemoveDestination(LONG index) override { return Note("remove " + std::to_string(index)); }
  HRESULT STDMETHODCALLTYPE SelectDestination(LONG index) override { return Note("select " + std::to_string(index)); }

  HRESULT STDMETHODCALLTYPE TemplateAdded(const char* name) override {
    // The destination manager is told before the line is logged, so anything it logs here in
    // response comes first. Its result is not passed on.
    if (destinations_.IsSet()) destinations_->AppendTemplateName(name);
    return Note(std::string("template added ") + name);
  }
  HRESULT STDMETHODCALLTYPE TemplateRemoved(LONG position) override {
    // The position is forwarded unchanged, so both managers must number the templates alike.
    if (destinations_.IsSet()) destinations_->RemoveTemplateItem(position);
    return Note("template removed " + std::to_string(position));
  }
  HRESULT STDMETHODCALLTYPE TemplateRenamed(const char* name, LONG position) override {
    if (destinations_.IsSet()) destinations_->InsertTemplateName(name, position);
    // The log puts the position before the name, the reverse of the argument order: "Main" at 2
    // gives "template renamed 2 Main".
    return Note("template renamed " + std::to_string(position) + " " + name);
  }
  HRESULT STDMETHODCALLTYPE ListSettingsFiles(IUnknown** lister, const char* folder) override {
    InterfacePtr<IUnknown> made;
    InterfacePtr<ISettingsFileList> list;
    HRESULT hr = factory_->CreateInstance(CLSID_SettingsFileList, made.Receive());
    if (SUCCEEDED(hr)) hr = list.QueryFrom(made.Get());
    // The folder is read before the object is handed out, so the caller receives a filled list. If
    // any step fails, its error is returned and lister is not written.
    if (SUCCEEDED(hr)) hr = list->ReadFolder(folder);
    // made and list refer to the same object; the caller gets it as a plain IUnknown and must
    // query for the face it needs.
    return SUCCEEDED(hr) ? made.CopyTo(lister) : hr;
  }

  HRESULT STDMETHODCALLTYPE RegisterManager(IUnknown* manager, const char* name) override {
    if (!manager || !name) return E_FAIL;
    registered.emplace_back(name);
    // These exact names decide the routing. A manager registered under another name is recorded
    // but gets no requests or notices.
    if (std::string(name) == "ServerTemplateWindowManager") templates_.QueryFrom(manager);
    if (std::string(name) == "ServerDestinationWindowManager") destinations_.QueryFrom(manager);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UnregisterManager(const char*) override { return S_OK; }

  // The managers are let go before they are destroyed.
  void Forget() {
    // After this, requests and notices behave as they did before the managers registered. The log
    // and the recorded destinations stay.
    templates_.Release();
    destinations_.Release();
  }

 private:
  static std::string T(ITextObject* text) {
    ShortString value;
    // A null text skips the conversion, so an argument left out still gets its key in the map.
    if (text) TextToShortString(text, value);
    return value.c_str();
  }
  // Signed arguments are converted to ULONG on the way in, so a LONG of -1 is recorded as
  // "4294967295".
  static std::string N(ULONG value) { return std::to_string(value); }
  HRESULT Add(Added values) {
    // Comes first so that a refused destination changes neither the profile nor the record.
    if (FAILED(addResult)) return addResult;
    if (profile.IsSet()) {
      InterfacePtr<IUnknown> made;
      InterfacePtr<ITypedPropertyBag> destination;
      // Both steps must succeed before the profile is extended. If one fails, the destination is
      // still recorded below and the call returns S_OK.
      if (SUCCEEDED(factory_->CreateInstance(IID_ITypedPropertyBag, made.Receive())) &&
          SUCCEEDED(destination.QueryFrom(made.Get()))) {
        // Only the name is copied to the profile's destination; the other values are found in the
        // record alone. This has to run before the move below, which empties the map.
        destination->SetString("name", values["name"].c_str());
        profile->AppendDestination(destination.Get());
      }
    }
    added.push_back(std::move(values));
    return S_OK;
  }
  HRESULT Note(const std::string& call) {
    // Shared by the logging methods, so the lines stand in the order the calls arrived.
    calls.push_back(call);
    return S_OK;
  }

  // Released by RefuseFactory, after which GetJobFactory answers E_FAIL.
  InterfacePtr<IKVJobFactory> factory_;
  // Set by RegisterManager and released by Forget, as is the destination manager below. Both are
  // tested before each use.
  InterfacePtr<IKestrinServerTemplateWindowManager> templates_;
  InterfacePtr<IKestrinServerDestinationWindowManager> destinations_;
};
